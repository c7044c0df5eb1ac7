#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How the editor's children find and show one another. Every screen, pop-up and overlay is a
    direct child of the editor whose component ID is its class name; the visible wizard screen
    is the one the root's "currentComponent" names. */
namespace navigation
{
/** The component IDs of the editor's children. */
namespace ids
{
inline const juce::String unionScreen { "UnionComponent" };
inline const juce::String recordLabel { "RecordLabelComponent" };
inline const juce::String session { "SessionComponent" };
inline const juce::String creditSession { "CreditSessionComponent" };
inline const juce::String samples { "SamplesComponent" };
inline const juce::String recordingInfo1 { "RecordingInfo1Component" };
inline const juce::String creditScreen { "CreditScreenComponent" };
inline const juce::String addCreditSearch { "AddCreditScreenSearchComponent" };
inline const juce::String addCreditRoles { "AddCreditRolesComponent" };
inline const juce::String unionInfo { "UnionInfoComponent" };
inline const juce::String recordingStudio { "RecordingStudioComponent" };
inline const juce::String songwriter { "SongwriterComponent" };
inline const juce::String roleStudioDisplay { "RoleStudioDisplayComponent" };
inline const juce::String addStudioRoles { "AddStudioRolesComponent" };
inline const juce::String exitCredit { "ExitCreditScreen" };
inline const juce::String recordingInfo3 { "RecordingInfo3Component" };
inline const juce::String lyrics { "LyricsComponent" };
inline const juce::String menu { "MenuComponent" };
inline const juce::String exportSend { "ExportSendComponent" };
inline const juce::String login { "LoginComponent" };
inline const juce::String deleteCredit { "DeleteCreditScreen" };
inline const juce::String notes { "NotesComponent" };
} // namespace ids

/** The screens that cover the whole window by themselves: the wizard screens and the lyrics
    screen. Every other child (menu, overlays, pop-ups, the notes screen) lies over one of them. */
bool coversWindow (const juce::String& componentId);

/** The first child of parent with this component ID (exact comparison); null when none or
    when the ID is empty. */
juce::Component* findChild (juce::Component* parent, const juce::String& componentId);

/** The first child of component's parent with this component ID; null when none. */
juce::Component* findSibling (juce::Component& component, const juce::String& componentId);

/** Makes the sibling with this ID visible, over what shows; nothing when there is none. */
void showSibling (juce::Component& component, const juce::String& componentId);

/** Hides every child of the editor, shows the one with this ID and records the ID as the root's
    "currentComponent" without undo manager. Nothing happens when no child has the ID, so the
    window is never left blank. */
void showScreen (juce::Component* editor, juce::ValueTree& root, const juce::String& componentId);

/** What a newly opened editor shows: the child that "currentComponent" names (the credit list
    when the property is missing), over the credit list when that child does not cover the
    window; only the credit list when no child has that ID. Writes nothing. */
void showOnOpening (juce::Component& editor, const juce::ValueTree& root);

/** Called when an overlay that the root may name as "currentComponent" has hidden itself: when
    it is named there, the visible screen under it becomes the current one (the credit list
    when none is visible), so the window is never left without a screen. */
void overlayClosed (juce::Component& overlay, juce::ValueTree& root);
} // namespace navigation
