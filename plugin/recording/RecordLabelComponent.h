#pragma once

#include "frame/QXBaseComponent.h"
#include "frame/looks/ScrollBarLAF.h"

/** The record-label search: a search field over the plug-in's list of registered labels, up to
    20 matching rows to pick from, and a row that adds the typed name as a label that is not on
    the list. It tells its listener what was chosen with these action messages:
    "enable next", "disable next", "label registered with Mirola" and
    "label not registered with Mirola". */
class LabelNameSearchTable : public juce::Component, public juce::ActionBroadcaster
{
public:
    /** One result row: a tick box and the label's name. */
    class LabelRow : public juce::Component
    {
    public:
        LabelRow (LabelNameSearchTable& owner, const juce::String& name, int rowIndex);
        ~LabelRow() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        TextBoxLAF toggleLook;
        juce::Label nameLabel;
        juce::ToggleButton toggle;
        const juce::String labelName;
        const int index;

    private:
        LabelNameSearchTable& table;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelRow)
    };

    /** Reads the plug-in's own list. */
    LabelNameSearchTable();

    /** Reads the list from these bytes instead (one name a line). */
    LabelNameSearchTable (const void* listData, size_t listSize);

    ~LabelNameSearchTable() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows the labels containing the text, ignoring case: at most 20 in list order, or only
        the label equal to it, wherever it stands in the list. */
    void searchRoles (const juce::String& text);

    void addRowComponent (int index, const juce::String& name);

    /** Shows a stored label name and tells the listener whether it is on the list. */
    void loadLabelName (const juce::String& name);

    const juce::StringArray& getLabels() const noexcept { return labels; }

    TextBoxLAF toggleLook;
    ScrollBarLAF scrollBarLook;
    juce::Viewport viewport;
    juce::Component rowHolder;
    juce::OwnedArray<LabelRow> rows;
    juce::ImageButton clearButton;
    juce::TextEditor searchEditor;
    juce::Label addLabel;
    juce::ToggleButton addToggle;

    juce::String selectedLabelName;
    bool isNextEnabled = false;
    bool isUnregisteredLabel = false;

private:
    void build();
    void rowClicked (LabelRow&);
    void addClicked();
    void clearClicked();
    void searchTextChanged();
    void showAddRow (const juce::String& text);
    void layOutRows();

    juce::StringArray labels;
    juce::Image searchIcon;
    juce::Image header;
    juce::Font rowFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelNameSearchTable)
};

/** The recording flow's first screen: a record label or indie, and for a label which one,
    picked from the plug-in's list (registered) or typed in as a new name (unregistered). */
class RecordLabelComponent : public QXBaseComponent, public juce::ActionListener
{
public:
    RecordLabelComponent (juce::ValueTree& root,
                          juce::UndoManager& firstUndoManager,
                          juce::UndoManager& secondUndoManager);

    /** Closing the window writes the choice once more, through the second undo manager, when
        it is not the one the screen loaded. */
    ~RecordLabelComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override {}
    void handleHomeButtonClick() override;
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;

    /** Next and Home: writes the answer when it is not the one loaded (or staged), and keeps
        what was staged for good. */
    void commitAnswer();
    void actionListenerCallback (const juce::String&) override;

    /** Writes "recordLabelName", "isLabel" and "hasUnregisteredRecordLabel", each only where
        its answer differs from the stored one; the second undo manager's history is cleared
        first when no undo manager is given. */
    void saveParameters (juce::UndoManager* undoManager = nullptr);

    /** Next is disabled only while Record Label is ticked and no label is chosen. */
    void enableNextLogic();

    juce::Label titleLabel;
    juce::Label questionLabel;
    juce::Label recordLabelLabel;
    juce::Label indieLabel;
    juce::ToggleButton recordLabelToggle;
    juce::ToggleButton indieToggle;
    LabelNameSearchTable labelTable;

private:
    /** The choice on show: nothing, Indie, or a label with its name and whether it was added. */
    juce::String shownAnswer() const;

    juce::String loadedAnswer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordLabelComponent)
};
