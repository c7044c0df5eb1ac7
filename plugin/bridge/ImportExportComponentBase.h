#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "RinBridge.h"
#include "frame/BubbleMessages.h"

#include <brvn_gui/brvn_gui.h>
#include "frame/looks/ComboBoxLAF.h"
#include "frame/looks/TextBoxLAF.h"

class GenericMessageComponent;

/** Base of the screens that export, send or import the project (the menu, the export/send
    screen and the send pop-up): the two conversions over the processor's state tree, the
    ".rin" file entry points and the plug-in's bubble messages. */
class ImportExportComponentBase : public juce::Component, public juce::ValueTree::Listener
{
public:
    ImportExportComponentBase (juce::ValueTree& stateTree,
                               juce::UndoManager& firstUndoManager,
                               juce::UndoManager& secondUndoManager);
    ~ImportExportComponentBase() override;

    /** Every panel fills the component it lies in. */
    void parentSizeChanged() override;

    /** A new document from the state tree, which is only read. */
    brvn::Rin convertValueTreeToRin() const;

    /** Replaces the state tree's content with the document's, without undo manager, and flips
        `loadFromRINRefreshToggle` so that open screens reload. */
    void convertRinToValueTreeAndReplace (const brvn::Rin& rin);

    /** Shows the text in a bubble pointing at the target (a component inside this one), removed
        after timeoutMs or at the next click. */
    void showBubbleMessage (const juce::String& text,
                            juce::Component& target,
                            int timeoutMs,
                            juce::BubbleComponent::BubblePlacement placement);

    //==============================================================================
    struct ImportResult
    {
        bool imported = false;
        int warningFlags = 0; ///< the reader's warnings; the import goes ahead with them
        juce::String message; ///< what went wrong when nothing was imported
        juce::String notKept; ///< what the file holds beyond its first recording, in words; "" for nothing
    };

    /** Reads the file and, only when it could be read as a RIN document, replaces the project
        with it, clears both undo histories (their steps point into the replaced project) and
        shows the credit list. A file that cannot be read leaves the project, the screen and
        both undo histories as they were. */
    ImportResult importRinFile (const juce::File& file);

    /** After an import of a file that holds more than its first recording: its name and what was
        left out of the project (ImportResult::notKept). */
    static juce::String partlyImportedMessage (const juce::File& file, const juce::String& notKept);
    inline static const juce::String partlyImportedTitle { "NOT EVERYTHING WAS IMPORTED" };

    /** The import entry: asks for one ".rin" file and imports it. When it cannot be read, or
        holds more than its first recording, the user is told in a bubble at reportTarget (this
        component when null). */
    void importRin (juce::Component* reportTarget = nullptr);

    /** The save dialog of a ".rin" export: "Select RIN File(s)", "*.rin", asking before an
        existing file is replaced, proposing proposedFile. */
    static brvn::FileDialogRequest makeRinSaveRequest (const juce::File& proposedFile = {});

    /** The file a save dialog proposes for the project: the recording's title (or "Untitled")
        with ".rin", in the user's documents folder. */
    juce::File proposeRinFile() const;

    /** The file a name chosen in the save dialog stands for: ".rin" is added to a name typed
        without an extension, so that the open dialogs offer the file. */
    static juce::File withRinExtension (const juce::File& chosen);

    enum class SaveOutcome
    {
        cancelled,
        written,
        failed
    };

    /** Asks where to save the document (makeRinSaveRequest with proposeRinFile), then writes it
        there, asking first when the ".rin" name added to the chosen one is an existing file.
        onDone runs on the message thread afterwards, only while this panel exists. */
    void saveRinAsync (const brvn::Rin& document, std::function<void (SaveOutcome)> onDone);

    /** Writes the project as a RIN file; false when the file could not be written. */
    bool exportRinFile (const juce::File& file) const;

    inline static const juce::String creditScreenComponentId { "CreditScreenComponent" };
    inline static const juce::String importFailedMessage { "Failed to import .rin file" };
    inline static const juce::String exportSucceededMessage { "Export to .rin file successful!" };
    inline static const juce::String exportFailedMessage { "Failed to export to .rin file" };

    /** The bubbles this panel shows. */
    BubbleMessages bubbles { *this };

protected:
    /** Hides every screen of the editor (this component's parent), shows the one with this
        component ID and records it as the root's `currentComponent`. */
    void showScreen (const juce::String& componentId);

    // Before every member of a subclass, so the widgets that use them go first.
    TextBoxLAF textBoxLAF;
    ComboBoxLAF comboBoxLAF;
    juce::ValueTree& stateTree;
    juce::UndoManager& firstUndoManager;
    juce::UndoManager& secondUndoManager;
    juce::Font bubbleFont;
    juce::Font semiBoldFont;

private:
    /** The editor's message overlay (a sibling of this component), or none. */
    GenericMessageComponent* findMessageOverlay() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImportExportComponentBase)
};
