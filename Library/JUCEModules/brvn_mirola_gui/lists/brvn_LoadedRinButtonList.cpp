/*
 * Shows the loaded files as a column of selectable rows and keeps each row's caption, marker and
 * cross in step with selection and pointer. The list creates and owns the rows and puts them in
 * its own radio group, so selecting one turns the others off. Adding or removing a row first lets
 * the page around the viewport lay itself out, then stacks the rows again. The cross's visibility
 * is shared state: the mouse handlers, buttonStateChanged() and paint() set it in turn, so a
 * change to one affects the others.
 */
namespace brvn
{
LoadedRinButton::RecentProjectTheme::~RecentProjectTheme() = default;

juce::Font LoadedRinButton::RecentProjectTheme::getLabelFont (juce::Label&)
{
    auto font = fonts::montserratRegular();
    font.setHeight (16.0f);
    return font;
}

LoadedRinButton::LoadedRinButton (juce::ValueTree rinFileTree, bool withRemoveButton)
    : LightToggleButton ({}), rinFile (rinFileTree, nullptr)
{
    setLookAndFeel (&recentProjectTheme);

    if (withRemoveButton)
    {
        removeButton = std::make_unique<SvgButton> (
            iconData::XLight_svg, iconData::XLightOver_svg, iconData::XLightDown_svg, false);
        addChildComponent (*removeButton);
        removeButton->addMouseListener (&crossExitListener, false);
    }
}

LoadedRinButton::~LoadedRinButton()
{
    // crossExitListener is declared after removeButton and so is destroyed before it; without this
    // the cross would briefly hold a dangling listener.
    if (removeButton != nullptr)
        removeButton->removeMouseListener (&crossExitListener);

    // The row must let go of recentProjectTheme before that member is destroyed.
    setLookAndFeel (nullptr);
}

void LoadedRinButton::updateTextForModificationState (bool modified) const
{
    const auto fileName = juce::File::createFileWithoutCheckingPath (rinFile.path.get()).getFileName();
    label->setText (modified ? fileName + "*" : fileName, juce::dontSendNotification);
}

void LoadedRinButton::mouseEnter (const juce::MouseEvent& e)
{
    if (removeButton != nullptr)
        removeButton->setVisible (true);

    LightToggleButton::mouseEnter (e);
}

void LoadedRinButton::mouseMove (const juce::MouseEvent& e)
{
    // A change of hover state can run buttonStateChanged(), which hides the cross of an unselected
    // row again; the next move brings it back.
    if (removeButton != nullptr && ! removeButton->isVisible())
        removeButton->setVisible (true);

    LightToggleButton::mouseMove (e);
}

void LoadedRinButton::mouseExit (const juce::MouseEvent& e)
{
    // Still inside: the pointer has moved onto a child such as the cross.
    const auto position = e.getEventRelativeTo (this).getPosition();
    // The event may come through crossExitListener in the cross's coordinates, hence the
    // conversion to the row's.
    if (getLocalBounds().contains (position))
        return;

    if (removeButton != nullptr)
        removeButton->setVisible (false);

    LightToggleButton::mouseExit (e);
}

juce::Rectangle<int> LoadedRinButton::getTrackNumberArea() const
{
    // Width 300 gives 17 pixels, width 30 gives 7, and width 20 gives 0 instead of a negative
    // width.
    return { 23, 0, juce::jmin (juce::jmax (getWidth() - 23, 0), 17), getHeight() };
}

void LoadedRinButton::paint (juce::Graphics& g)
{
    // Selecting a row shows its cross even when the pointer is elsewhere; this hides it at the
    // next repaint. Passing true counts the children, so a pointer on the cross keeps it.
    if (removeButton != nullptr && removeButton->isVisible() && ! isMouseOver (true))
        removeButton->setVisible (false);

    g.fillAll (getToggleState() ? theme::accentColour.withMultipliedAlpha (0.25f) : juce::Colours::transparentWhite);

    auto font = fonts::montserratSemiBold();
    font.setHeight (12.0f);
    g.setFont (font);
    g.setColour (theme_v2::subMenuFgPassive);
    g.drawFittedText (rinFile.track_number.get(), getTrackNumberArea(), juce::Justification::centredLeft, 1);
}

void LoadedRinButton::resized()
{
    const auto crossWidth = juce::jmin (getWidth(), 23);

    if (removeButton != nullptr)
        removeButton->setBounds (0, 0, crossWidth, getHeight());

    label->setBounds (crossWidth + 17, 0, juce::jmax (getWidth() - crossWidth - 17, 0), getHeight());
}

void LoadedRinButton::buttonStateChanged()
{
    if (removeButton != nullptr)
        removeButton->setVisible (getToggleState());

    // Only the selected file carries the marker.
    if (! getToggleState() && label->getText().endsWith ("*"))
        updateTextForModificationState (false);
}

//==============================================================================
LoadedRinButtonList::LoadedRinButtonList (bool withRemoveButtons)
    : ViewportChild ({}), showRemoveButtons (withRemoveButtons)
{
    // A group of its own, so that two lists never share one; 0 would mean no group at all.
    while (buttonGroupId == 0)
        buttonGroupId = juce::Random::getSystemRandom().nextInt();
}

LoadedRinButtonList::~LoadedRinButtonList() { buttons.clear(); }

LoadedRinButton* LoadedRinButtonList::addNewRinButton (juce::ValueTree& rinFileTree)
{
    auto* row = buttons.add (new LoadedRinButton (rinFileTree, showRemoveButtons));
    row->setRadioGroupId (buttonGroupId);
    row->updateTextForModificationState (false);
    addAndMakeVisible (row);

    // The page may leave the list's size unchanged, and then no resized() would follow by itself,
    // so the rows are placed explicitly.
    layOutPage();
    resized();
    return row;
}

void LoadedRinButtonList::removeRinButton (int index)
{
    if (juce::isPositiveAndBelow (index, buttons.size()))
        buttons.remove (index);

    layOutPage();
    resized();
}

void LoadedRinButtonList::layOutPage()
{
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* page = viewport->getParentComponent())
            page->resized();
}

void LoadedRinButtonList::resized()
{
    auto area = getLocalBounds();

    // The last rows get what is left: a height of 50 gives rows of 20, 20 and 10, and further ones
    // 0.
    for (auto* row : buttons)
        row->setBounds (area.removeFromTop (rowHeight));
}

int LoadedRinButtonList::getDesiredHeight() { return rowHeight * buttons.size(); }
} // namespace brvn
