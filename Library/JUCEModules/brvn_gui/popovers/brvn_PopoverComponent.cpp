/*
 * Keeps a centred panel rectangle that paint() fills over a full-size backdrop. showOver()
 * attaches to the top-level component, which already triggers parentHierarchyChanged(), then sets
 * the bounds and centres again from them.
 */
namespace brvn
{
PopoverComponent::PopoverComponent (int width, int height) : panelWidth (width), panelHeight (height) {}

PopoverComponent::~PopoverComponent() = default;

void PopoverComponent::parentHierarchyChanged()
{
    if (auto* parent = getParentComponent())
    {
        panelX = parent->getWidth() / 2 - panelWidth / 2;
        panelY = parent->getHeight() / 2 - panelHeight / 2;
        repaint();
        resized();
    }
}

void PopoverComponent::centrePanel()
{
    panelX = getX() + getWidth() / 2 - panelWidth / 2;
    panelY = getY() + getHeight() / 2 - panelHeight / 2;
    // resized() is called by hand because the panel can move without a size change, and a subclass
    // may lay out its content by the panel.
    repaint();
    resized();
}

void PopoverComponent::showOver (juce::Component* anyComponentOfThePage)
{
    if (anyComponentOfThePage == nullptr)
        return;

    auto* top = anyComponentOfThePage->getTopLevelComponent();
    top->addAndMakeVisible (this);
    setBounds (0, 0, top->getWidth(), top->getHeight());
    centrePanel();
}

void PopoverComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (panelColour);
    g.fillRoundedRectangle (getPanelBounds().toFloat(), 30.0f);
}
} // namespace brvn
