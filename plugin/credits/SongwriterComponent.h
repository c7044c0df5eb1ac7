#pragma once

#include "SongWriterTableWidget.h"
#include "fields/DateEditor.h"
#include "frame/AddCreditBaseComponent.h"
#include "frame/PopupBaseComponent.h"

/** The credit wizard's last step for a songwriter, composer or lyricist: the date of birth and
    the music publishers with PRO and split. DONE writes them into the current credit, registers
    new publishers in the project's PublisherGroup and hands the credit back to the list. */
class SongwriterComponent : public AddCreditBaseComponent, public juce::ActionListener
{
public:
    SongwriterComponent (juce::ValueTree& root,
                         juce::UndoManager& firstUndoManager,
                         juce::UndoManager& secondUndoManager);

    /** Closing the window with this step on show stages the date and the publishers into the
        credit it loaded, through the second undo manager. */
    ~SongwriterComponent() override;

    /** The entry of one publisher. */
    class SongwriterPopup : public PopupBaseComponent
    {
    public:
        SongwriterPopup (SongwriterComponent& owner,
                         juce::ValueTree& root,
                         juce::UndoManager& firstUndoManager,
                         juce::UndoManager& secondUndoManager);
        ~SongwriterPopup() override;

        void resized() override;
        void handleCancelButtonClick() override;

        /** The add button needs a name and a split; the PRO may be empty. */
        void enableNextLogic();

        /** The leading part of the text that reads as a decimal number ("12.5.3" gives 12.5,
            "." gives 0). */
        static float leadingNumber (const juce::String& text);

        juce::Label titleLabel;
        juce::Label namePrompt;
        juce::TextEditor nameField;
        juce::Label proPrompt;
        juce::TextEditor proField;
        juce::Label splitPrompt;
        juce::TextEditor splitField;
        juce::Label percentLabel;
        juce::ImageButton addButton;

    private:
        void addPublisher();

        SongwriterComponent& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongwriterPopup)
    };

    void resized() override;
    void handleNextButtonClick() override {}
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override;
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void actionListenerCallback (const juce::String&) override {}
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    juce::Label titleLabel;
    juce::Label datePrompt;
    DateEditor dateField;
    SongWriterTableWidget publisherTable;
    SongwriterPopup publisherPopup;
    juce::ImageButton addButton;
    juce::ImageButton doneButton;

private:
    void save();
    void writePublishers (juce::ValueTree songwriter, juce::UndoManager*);
    void clearDate();

    // The credit whose data the step shows.
    juce::String loadedCreditUuid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongwriterComponent)
};
