#pragma once

#include "frame/AddCreditBaseComponent.h"
#include "frame/looks/ScrollBarLAF.h"

/** The working list of the session types step: one row per session type chosen for the
    current studio, each with a remove button. */
class RecordingStudioTable : public juce::Component, public juce::ActionBroadcaster
{
public:
    class StudioRow : public juce::Component
    {
    public:
        StudioRow (RecordingStudioTable& table,
                   const juce::String& studioName,
                   const juce::String& sessionType,
                   int index);

        void paint (juce::Graphics&) override {}
        void resized() override;

        const juce::String studioName;
        const juce::String sessionType;
        int index;
        juce::Label nameLabel;
        juce::Label typeLabel;
        juce::ImageButton removeButton;

    private:
        RecordingStudioTable& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StudioRow)
    };

    RecordingStudioTable();
    ~RecordingStudioTable() override;

    void paint (juce::Graphics&) override {}
    void resized() override {}

    void clear();
    void addRowComponent (const juce::String& studio, const juce::String& type);

    /** The rows' session types, in row order. */
    juce::StringArray getSessionTypes() const;

    ScrollBarLAF scrollBarLook;
    juce::Viewport viewport;
    juce::Component content;
    juce::OwnedArray<StudioRow> rows;
    int rowCounter = 0;

private:
    void removeRow (int index);
    void restack();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingStudioTable)
};

/** The step that records which kinds of session took place at the current studio: the chosen
    session types are listed and, on Next, kept on the studio record ("TypeOfSessionList", where
    the record has one). It is shown only when the stored "currentComponent" names it. */
class RecordingStudioComponent : public AddCreditBaseComponent, public juce::ActionListener
{
public:
    RecordingStudioComponent (juce::ValueTree& root,
                              juce::UndoManager& firstUndoManager,
                              juce::UndoManager& secondUndoManager);

    /** Closing the window keeps the listed types on the record, through the second undo manager. */
    ~RecordingStudioComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override;
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void actionListenerCallback (const juce::String&) override {}

    /** The screen's picture with its heading and question, over the backdrop. */
    class ScreenPicture : public juce::Component
    {
    public:
        ScreenPicture();
        void paint (juce::Graphics&) override;

        juce::Image picture;
    };

    ScreenPicture screenPicture;
    juce::ComboBox sessionTypeBox;
    RecordingStudioTable sessionTypeList;
    juce::Label studioNameLabel;
    juce::Label currentStudioLabel;

private:
    juce::ValueTree findStudioRecord() const;
    juce::ValueTree findStudioEntry() const;
    void storeRows (juce::UndoManager*);
    void sessionTypeChosen();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingStudioComponent)
};
