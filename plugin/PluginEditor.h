#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "credits/AddCreditRolesComponent.h"
#include "credits/AddCreditScreenSearchComponent.h"
#include "credits/CreditScreenComponent.h"
#include "credits/DeleteCreditScreen.h"
#include "credits/ExitCreditScreen.h"
#include "credits/NotesComponent.h"
#include "credits/SongwriterComponent.h"
#include "credits/UnionComponent.h"
#include "credits/UnionInfoComponent.h"
#include "frame/ExportSendComponent.h"
#include "frame/GenericMessageComponent.h"
#include "frame/LoginComponent.h"
#include "frame/MenuComponent.h"
#include "recording/AddStudioRolesComponent.h"
#include "recording/CreditSessionComponent.h"
#include "recording/LyricsComponent.h"
#include "recording/RecordLabelComponent.h"
#include "recording/RecordingInfo1Component.h"
#include "recording/RecordingInfo3Component.h"
#include "recording/RecordingStudioComponent.h"
#include "recording/RoleStudioDisplayComponent.h"
#include "recording/SamplesComponent.h"
#include "recording/SessionComponent.h"

class MirolaAudioProcessor;

/** The plug-in's window. It builds every screen, pop-up and overlay once, as hidden children
    named by their class names, and shows the one that the root's "currentComponent" names; the
    screens then move between one another by those names. It works on the processor's state
    tree and its two undo managers, which outlive it: the host deletes the editor before the
    processor. */
class MirolaAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    MirolaAudioProcessorEditor (MirolaAudioProcessor&,
                                juce::ValueTree& state,
                                juce::UndoManager& firstUndoManager,
                                juce::UndoManager& secondUndoManager);

    /** The screens write the input the user gave on the step on show into the step's own
        transaction of the second undo manager as they go (the processor begins one whenever
        the window moves to another step), so that the step's Cancel in any later window undoes
        it with the rest of the step. */
    ~MirolaAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Writes what the user entered on the step or panel on show into the state, as closing
        the window would (see QXBaseComponent): the window does so a moment after input, and
        the processor before a save on the message thread, so that every state handed to the
        host holds it. */
    void stageInput();

    /** After the host restored a project into the open window (its undo, or a project opened
        again): shows the step that project was left on, as a window opened on it would, unless
        it is the one on show, so that what the user enters next is written to that step. */
    void showRestoredProject();

    /** Says that the state the host gave was refused, and why. */
    void showRefusedProject (const juce::String& reason);

    inline static const juce::String refusedProjectTitle { "PROJECT NOT LOADED" };

private:
    void timerCallback() override { stageInput(); }

    MirolaAudioProcessor& processor;
    juce::ValueTree& state;
    juce::UndoManager& firstUndoManager;
    juce::UndoManager& secondUndoManager;

    // The declaration order is the construction order (destruction in reverse); the stacking
    // order is set in the constructor. The search screen is handed the message overlay, which
    // is built after it: it only keeps the reference until the window is built.
    UnionComponent unionComponent { state, firstUndoManager, secondUndoManager };
    RecordLabelComponent recordLabelComponent { state, firstUndoManager, secondUndoManager };
    SessionComponent sessionComponent { state, firstUndoManager, secondUndoManager };
    CreditSessionComponent creditSessionComponent { state, firstUndoManager, secondUndoManager };
    SamplesComponent samplesComponent { state, firstUndoManager, secondUndoManager };
    RecordingInfo1Component recordingInfo1Component { state, firstUndoManager, secondUndoManager };
    CreditScreenComponent creditScreenComponent { state, firstUndoManager, secondUndoManager };
    AddCreditScreenSearchComponent addCreditScreenSearchComponent { state,
                                                                    firstUndoManager,
                                                                    secondUndoManager,
                                                                    genericMessageComponent };
    AddCreditRolesComponent addCreditRolesComponent { state, firstUndoManager, secondUndoManager };
    UnionInfoComponent unionInfoComponent { state, firstUndoManager, secondUndoManager };
    RecordingStudioComponent recordingStudioComponent { state, firstUndoManager, secondUndoManager };
    SongwriterComponent songwriterComponent { state, firstUndoManager, secondUndoManager };
    RoleStudioDisplayComponent roleStudioDisplayComponent { state, firstUndoManager, secondUndoManager };
    AddStudioRolesComponent addStudioRolesComponent { state, firstUndoManager, secondUndoManager };
    ExitCreditScreen exitCreditScreen { state, firstUndoManager, secondUndoManager };
    RecordingInfo3Component recordingInfo3Component { state, firstUndoManager, secondUndoManager };
    LyricsComponent lyricsComponent { state, firstUndoManager, secondUndoManager };
    MenuComponent menuComponent { state, firstUndoManager, secondUndoManager };
    ExportSendComponent exportSendComponent { state, firstUndoManager, secondUndoManager };
    LoginComponent loginComponent { state };
    DeleteCreditScreen deleteCreditScreen { state, firstUndoManager, secondUndoManager };
    GenericMessageComponent genericMessageComponent;
    NotesComponent notesComponent { state, firstUndoManager, secondUndoManager };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirolaAudioProcessorEditor)
};
