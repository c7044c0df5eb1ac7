#pragma once

namespace brvn
{
/** One row of the loaded-files list: the track number and the file name of a loaded RIN file,
    a "*" while the selected file has unsaved changes, and an optional round cross that the
    owner connects to removing the file. */
class LoadedRinButton : public LightToggleButton
{
public:
    /** Montserrat Regular 16 for the caption. */
    class RecentProjectTheme : public LightThemeNoOverlay
    {
    public:
        ~RecentProjectTheme() override;
        juce::Font getLabelFont (juce::Label& label) override;
    };

    /** Views the "RIN_FILE" node without undo manager. */
    LoadedRinButton (juce::ValueTree rinFileTree, bool withRemoveButton);
    ~LoadedRinButton() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonStateChanged() override;

    /** The caption becomes the file name, with "*" after it when `modified`. */
    void updateTextForModificationState (bool modified) const;

    /** The area the track number is drawn into. */
    juce::Rectangle<int> getTrackNumberArea() const;

    RinFile rinFile;
    std::unique_ptr<SvgButton> removeButton;

private:
    /** The row hears of the pointer leaving its cross too: the framework tells only the cross,
        which would leave the row highlighted with its cross showing after the pointer left
        over the cross. */
    struct CrossExitListener : public juce::MouseListener
    {
        explicit CrossExitListener (LoadedRinButton& r) : row (r) {}
        void mouseExit (const juce::MouseEvent& e) override { row.mouseExit (e); }
        LoadedRinButton& row;
    };

    RecentProjectTheme recentProjectTheme;
    CrossExitListener crossExitListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadedRinButton)
};

/**
    A vertical list with one row per loaded ".rin" file, 20 pixels a row, whose rows form a
    radio group of their own. It watches no tree: its owner adds a row for each "RIN_FILE"
    child appended to the loaded-files list and removes the row at the index of a removed
    child, so the rows keep the children's order.
*/
class LoadedRinButtonList : public ViewportChild
{
public:
    static constexpr int rowHeight = 20;

    explicit LoadedRinButtonList (bool showRemoveButtons);
    ~LoadedRinButtonList() override;

    /** The list keeps the row; the owner connects its clicks and its cross. */
    LoadedRinButton* addNewRinButton (juce::ValueTree& rinFileTree);

    /** An index out of range removes nothing; the page is laid out again either way. */
    void removeRinButton (int index);

    void resized() override;
    int getDesiredHeight() override;

    int getButtonGroupId() const noexcept { return buttonGroupId; }

    juce::OwnedArray<LoadedRinButton> buttons;

private:
    /** Lets the page around the nearest viewport read the new desired height. */
    void layOutPage();

    int buttonGroupId = 0;
    bool showRemoveButtons = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadedRinButtonList)
};
} // namespace brvn
