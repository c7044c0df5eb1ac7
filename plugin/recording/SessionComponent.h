#pragma once

#include "SessionsTable.h"
#include "frame/QXBaseComponent.h"

/** The recording flow's union sessions screen, shown when a credit is a union member: the
    project's one list of union sessions (studio, start and end time), edited in a table; the
    credit wizard's session step edits the same list. Next and Home commit the rows, Cancel drops
    them. */
class SessionComponent : public QXBaseComponent, public juce::ActionListener
{
public:
    class SessionPopupComponent : public SessionPopup
    {
    public:
        SessionPopupComponent (SessionComponent& owner,
                               juce::ValueTree& root,
                               juce::UndoManager& first,
                               juce::UndoManager& second);
    };

    SessionComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);

    /** Closing the window writes the rows into the list through the second undo manager when
        they are no longer the rows the table loaded. */
    ~SessionComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override;
    void handleHomeButtonClick() override;
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void actionListenerCallback (const juce::String&) override;

    /** Writes the rows into the project's session list; the second undo manager's history is
        cleared first when no undo manager is given. */
    void saveParameters (juce::UndoManager* undoManager = nullptr);

    SessionTableHeaderImage header;
    juce::Label titleLabel;
    juce::Label sectionLabel;
    juce::ImageButton addButton;
    SessionsTable table;
    SessionPopupComponent popup;

private:
    void listChanged (const juce::ValueTree& parent);

    bool isWriting = false;
    // The rows as the table last loaded or wrote them: a table that still shows them holds no
    // input.
    juce::StringArray loadedRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionComponent)
};

/** What both session screens show: the title, the band with its section label, the add button
    and the table, with the pop-up over them. */
namespace sessionScreen
{
void setUp (juce::Component& screen,
            juce::Label& titleLabel,
            juce::Label& sectionLabel,
            juce::ImageButton& addButton,
            const juce::Font& semiBoldFont);

void layOut (juce::Component& screen,
             juce::Component& header,
             juce::Label& titleLabel,
             juce::Label& sectionLabel,
             juce::ImageButton& addButton,
             SessionsTable& table,
             juce::Component& popup);
} // namespace sessionScreen
