#pragma once

namespace brvn
{
/** The in-window prompt: covers the whole content of the window, dims it and shows a white
    rounded panel in the middle. Owners add it to the window's top-level component, size it to
    cover that component, call centrePanel() and delete it to close it. While shown nothing
    under it can be clicked. */
class PopoverComponent : public juce::Component
{
public:
    PopoverComponent (int panelWidth, int panelHeight);
    ~PopoverComponent() override;

    /** Centres the panel on the new parent (integer halves; it may stick out of a small one). */
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;

    /** Centres the panel on the popover's own bounds. */
    void centrePanel();

    /** Adds the popover to the top-level component of `anyComponentOfThePage`, covering it, and
        centres the panel. Does nothing when that component is null. */
    void showOver (juce::Component* anyComponentOfThePage);

    juce::Rectangle<int> getPanelBounds() const { return { panelX, panelY, panelWidth, panelHeight }; }

    int panelX = 0, panelY = 0;
    int panelWidth = 0, panelHeight = 0;
    juce::Colour backgroundColour { 0xd9000000 };
    juce::Colour panelColour { 0xffffffff };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopoverComponent)
};
} // namespace brvn
