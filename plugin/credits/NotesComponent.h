#pragma once

#include "frame/looks/TextBoxLAF.h"

/** The notes of one credit, in a panel over the credit list (a credit row's notes action opens
    it). SAVE keeps the text for good; CLOSE drops unsaved typing and goes back to the list. When
    the window closes with the panel open, what it holds is staged in the second undo manager, so
    the next window shows it and its CLOSE undoes it. */
class NotesComponent : public juce::Component, public juce::ValueTree::Listener
{
public:
    NotesComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);
    ~NotesComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    /** The notes box's text into the loaded credit's "notes": through the second undo manager
        when true, else without one. Nothing when that credit is gone. */
    void saveNotes (bool throughScreenUndoManager);
    void loadComponentsDataFromValueTree();

    /** Writes the text (and tick) entered while the panel is on show and the tree does not hold
        yet into the step's transaction, as closing the window does; CLOSE still takes it back. */
    void stageInput();

    /** SAVE is enabled while the text differs from the notes saved for good (the credit's notes
        before anything the panel staged). */
    void enableNextLogic();

    TextBoxLAF boxLAF;
    juce::ValueTree& rootTree;
    juce::UndoManager& creditUndoManager;
    juce::UndoManager& screenUndoManager;
    juce::Image frameImage;
    juce::TextEditor notesBox;
    juce::Label titleLabel;
    juce::Label informationLabel;
    juce::ImageButton closeButton;
    juce::ImageButton saveButton;

private:
    juce::ValueTree loadedCredit() const;
    void close();

    // The credit the panel loaded: closing the window writes back into that one only.
    juce::String loadedCreditUuid;

    /** The notes as the tree holds them in the box's form: as loaded, saved or last staged. */
    juce::String shownNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotesComponent)
};
