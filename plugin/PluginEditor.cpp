/*
 * Stacks the plug-in's screens as hidden children, opens the one the state tree names, and copies
 * the user's input into that tree four times a second. The ids set on the children link tree and
 * window: the tree holds a name, and navigation looks the child up by it. Each timer tick is one
 * stageInput() call, so a state taken between two ticks can lag the user's last keys by about a
 * quarter of a second.
 */
#include "PluginEditor.h"
#include "core/PluginProcessor.h"
#include "frame/Navigation.h"

MirolaAudioProcessorEditor::MirolaAudioProcessorEditor (MirolaAudioProcessor& owner,
                                                        juce::ValueTree& stateToEdit,
                                                        juce::UndoManager& firstUndo,
                                                        juce::UndoManager& secondUndo)
    : juce::AudioProcessorEditor (owner), processor (owner), state (stateToEdit), firstUndoManager (firstUndo),
      secondUndoManager (secondUndo)
{
    namespace ids = navigation::ids;

    // Added later lies above: the exit pop-up over the credit wizard, the menu over every
    // wizard screen, the export and sign-in screens over the menu, and the delete pop-up, the
    // message overlay and the notes screen over everything.
    const std::pair<juce::Component*, const juce::String*> children[] = {
        { &unionComponent, &ids::unionScreen },
        { &recordLabelComponent, &ids::recordLabel },
        { &sessionComponent, &ids::session },
        { &creditSessionComponent, &ids::creditSession },
        { &samplesComponent, &ids::samples },
        { &recordingInfo1Component, &ids::recordingInfo1 },
        { &creditScreenComponent, &ids::creditScreen },
        { &addCreditScreenSearchComponent, &ids::addCreditSearch },
        { &addCreditRolesComponent, &ids::addCreditRoles },
        { &roleStudioDisplayComponent, &ids::roleStudioDisplay },
        { &addStudioRolesComponent, &ids::addStudioRoles },
        { &recordingStudioComponent, &ids::recordingStudio },
        { &unionInfoComponent, &ids::unionInfo },
        { &songwriterComponent, &ids::songwriter },
        { &exitCreditScreen, &ids::exitCredit },
        { &recordingInfo3Component, &ids::recordingInfo3 },
        { &lyricsComponent, &ids::lyrics },
        { &menuComponent, &ids::menu },
        { &exportSendComponent, &ids::exportSend },
        { &loginComponent, &ids::login },
        { &deleteCreditScreen, &ids::deleteCredit },
        { &genericMessageComponent, nullptr },
        { &notesComponent, &ids::notes },
    };

    for (const auto& [child, componentId] : children)
    {
        addChildComponent (child);

        // The message overlay has no id, so the tree cannot name it as the current component;
        // showMessage() brings it up.
        if (componentId != nullptr)
            child->setComponentID (*componentId);
    }

    // Runs after the loop because the screen is found by its component id. The setSize() that
    // follows calls resized(), which places the menu.
    navigation::showOnOpening (*this, state);
    setSize (451, 700);

    // The host may have handed over its state before there was a window to report a refusal in, so
    // the reason is asked for here.
    if (const auto reason = processor.getRefusalReason(); reason.isNotEmpty())
        showRefusedProject (reason);

    // A host saves from a thread of its own, which never touches the tree: the state it takes
    // is the one of the last turn, so input reaches it within a moment.
    startTimer (250);
}

void MirolaAudioProcessorEditor::stageInput()
{
    for (auto* child : getChildren())
        if (auto* screen = dynamic_cast<QXBaseComponent*> (child))
            screen->stageInputOnShow();

    notesComponent.stageInput();

    if (lyricsComponent.isVisible())
        lyricsComponent.stageInput();
}

void MirolaAudioProcessorEditor::showRestoredProject()
{
    // A restored name whose child is already visible leaves the window untouched, overlays
    // included. An unknown or hidden name goes on to the full reset below.
    const auto named = state[PluginStateIds::currentComponent].toString();

    if (auto* shown = navigation::findChild (this, named); shown != nullptr && shown->isVisible())
        return;

    // Pop-ups and overlays are hidden as well, so nothing raised over the earlier project stays
    // above the restored step.
    for (auto* child : getChildren())
        child->setVisible (false);

    navigation::showOnOpening (*this, state);
}

void MirolaAudioProcessorEditor::showRefusedProject (const juce::String& reason)
{
    const auto kept = processor.isKeepingRefusedState();
    genericMessageComponent.showMessage (
        refusedProjectTitle,
        "The credits the host's project holds could not be read: " + reason + "."
            + (kept ? " They stay in the host's project as they are until you change something here."
                    : " The credits shown are the ones you had."),
        true);
}

// The body runs before the members are destroyed, so no tick can call stageInput() on screens that
// are gone.
MirolaAudioProcessorEditor::~MirolaAudioProcessorEditor() { stopTimer(); }

void MirolaAudioProcessorEditor::paint (juce::Graphics&) {}

// Parks the menu just left of the window: at 451 by 700 its bounds are (-451, 0, 451, 700).
void MirolaAudioProcessorEditor::resized() { menuComponent.setBounds (-getWidth(), 0, getWidth(), getHeight()); }
