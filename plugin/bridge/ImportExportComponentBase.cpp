/*
 * Carries a project between the plug-in's state tree and ".rin" files, together with the dialogs
 * and messages around that. An import goes from the file dialog to importRinFile, which decodes,
 * checks that the result can be stored, and only then replaces the tree, clears both undo
 * histories and changes the screen. An export builds a document from the tree and encodes it to a
 * given file, while saveRinAsync first asks the user for a place. The tree and both undo managers
 * are held by reference and must outlive the component. Dialog answers arrive after the opening
 * call has returned, so the callbacks hold the component through a SafePointer.
 */
#include "ImportExportComponentBase.h"

#include "core/PluginStateTree.h"
#include "frame/GenericMessageComponent.h"
#include "frame/Navigation.h"

#include <brvn_fonts/brvn_fonts.h>
#include <brvn_gui/brvn_gui.h>

ImportExportComponentBase::ImportExportComponentBase (juce::ValueTree& tree,
                                                      juce::UndoManager& first,
                                                      juce::UndoManager& second)
    : stateTree (tree), firstUndoManager (first), secondUndoManager (second),
      bubbleFont (brvn::fonts::sairaCondensedRegular().withHeight (28.0f)),
      semiBoldFont (brvn::fonts::sairaCondensedSemiBold())
{
    // JUCE keeps listeners per ValueTree object, not per shared content, so the destructor has to
    // remove this one through the same object.
    stateTree.addListener (this);
}

ImportExportComponentBase::~ImportExportComponentBase() { stateTree.removeListener (this); }

brvn::Rin ImportExportComponentBase::convertValueTreeToRin() const
{
    return rinBridge::convertValueTreeToRin (stateTree);
}

void ImportExportComponentBase::convertRinToValueTreeAndReplace (const brvn::Rin& rin)
{
    rinBridge::convertRinToValueTreeAndReplace (stateTree, rin);
}

void ImportExportComponentBase::showBubbleMessage (const juce::String& text,
                                                   juce::Component& target,
                                                   int timeoutMs,
                                                   juce::BubbleComponent::BubblePlacement placement)
{
    bubbles.show (text, target, bubbleFont, timeoutMs, placement);
}

// Only the size follows the parent; the position stays as it was set.
void ImportExportComponentBase::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

//==============================================================================
ImportExportComponentBase::ImportResult ImportExportComponentBase::importRinFile (const juce::File& file)
{
    ImportResult result;
    auto decoded = brvn::RinXmlDecoder::decodeFile (file);
    // Copied before the early returns, so that a failed import reports the reader's warnings too.
    result.warningFlags = decoded.warningFlags;
    result.notKept = decoded.notKept;

    if (! decoded.decoded)
    {
        result.message = importFailedMessage;
        return result;
    }

    // A project larger than the plug-in restores would be refused at the host's next restore.
    if (const auto why = pluginState::whyNotStorable (rinBridge::convertRinToValueTree (decoded.rin, stateTree));
        why.isNotEmpty())
    {
        // The reason follows the fixed text after a colon, as in "Failed to import .rin file: its
        // lyrics are ...".
        result.message = importFailedMessage + ": " + why;
        return result;
    }

    // The project changes from here on, so a check that can refuse the file belongs above this
    // line.
    convertRinToValueTreeAndReplace (decoded.rin);
    firstUndoManager.clearUndoHistory();
    secondUndoManager.clearUndoHistory();
    showScreen (creditScreenComponentId);
    result.imported = true;
    return result;
}

// Looks only at the parent's direct children and takes the first match; an overlay nested deeper
// is not found. Without a parent the result is null, and importRin falls back to a bubble.
GenericMessageComponent* ImportExportComponentBase::findMessageOverlay() const
{
    if (auto* parent = getParentComponent())
        for (auto* sibling : parent->getChildren())
            if (auto* overlay = dynamic_cast<GenericMessageComponent*> (sibling))
                return overlay;

    return nullptr;
}

juce::String ImportExportComponentBase::partlyImportedMessage (const juce::File& file, const juce::String& notKept)
{
    return "Only the first recording of " + file.getFileName() + " was imported. Not imported: " + notKept + ".";
}

void ImportExportComponentBase::importRin (juce::Component* reportTarget)
{
    // Asynchronous: hosts of the plug-in dislike modal loops.
    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::openFiles;
    request.title = brvn::RinFileChooser::selectRinFilesTitle;
    request.filePatterns = "*.rin";
    request.allowMultiple = false;
    request.useNativeDialog = true;

    // Held apart from the panel because the target may be another component, which can be deleted
    // on its own while the dialog is open.
    juce::Component::SafePointer<juce::Component> target (reportTarget != nullptr ? reportTarget : this);

    brvn::FileDialogs::showAsync (request,
                                  [safeThis = juce::Component::SafePointer<ImportExportComponentBase> (this),
                                   target] (const juce::Array<juce::File>& files)
                                  {
                                      // A cancelled dialog may answer with no files or with an
                                      // empty File; both end here silently. The pointer test comes
                                      // first because everything below uses the panel.
                                      if (safeThis == nullptr || files.isEmpty() || files.getFirst() == juce::File())
                                          return;

                                      const auto result = safeThis->importRinFile (files.getFirst());
                                      auto message = result.imported ? juce::String() : result.message;

                                      if (result.notKept.isNotEmpty())
                                      {
                                          message = partlyImportedMessage (files.getFirst(), result.notKept);

                                          // The credit list is shown by now: the editor's message
                                          // overlay says it there.
                                          if (auto* overlay = safeThis->findMessageOverlay())
                                          {
                                              overlay->showMessage (partlyImportedTitle, message, true);
                                              return;
                                          }
                                      }

                                      // A complete import leaves the message empty, so it ends
                                      // without a bubble.
                                      if (message.isNotEmpty() && target != nullptr)
                                          safeThis->showBubbleMessage (message,
                                                                       *target,
                                                                       BubbleMessages::untilClicked,
                                                                       juce::BubbleComponent::below);
                                  });
}

brvn::FileDialogRequest ImportExportComponentBase::makeRinSaveRequest (const juce::File& proposedFile)
{
    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::saveFile;
    request.title = brvn::RinFileChooser::selectRinFilesTitle;
    request.initialLocation = proposedFile;
    request.filePatterns = "*.rin";
    request.warnAboutOverwriting = true;
    request.useNativeDialog = true;
    return request;
}

juce::File ImportExportComponentBase::proposeRinFile() const
{
    // A missing credit group reads as an empty title. Characters that file names cannot hold are
    // dropped, so "Day/Night?" is proposed as "DayNight.rin".
    auto name = juce::File::createLegalFileName (
        stateTree.getChildWithName (PluginStateIds::CreditGroup)[PluginStateIds::song].toString().trim());

    if (name.isEmpty())
        name = "Untitled";

    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto folder =
        documents.isDirectory() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // The extension is appended to the name, not exchanged, so the title "Mr. Blue" keeps its
    // second word.
    return folder.getChildFile (name + ".rin");
}

juce::File ImportExportComponentBase::withRinExtension (const juce::File& chosen)
{
    // "Mr. Blue" has no extension: one is a dot followed by letters and digits only.
    const auto extension = chosen.getFileExtension().substring (1);
    // containsOnly is true for an empty text, hence the separate test for one. "Mr. Blue" yields "
    // Blue", whose space fails, and becomes "Mr. Blue.rin"; "song." yields nothing and becomes
    // "song..rin"; "song.xml" stays as typed.
    const auto hasExtension =
        extension.isNotEmpty()
        && extension.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return hasExtension ? chosen : chosen.getSiblingFile (chosen.getFileName() + ".rin");
}

void ImportExportComponentBase::saveRinAsync (const brvn::Rin& document, std::function<void (SaveOutcome)> onDone)
{
    using Self = juce::Component::SafePointer<ImportExportComponentBase>;

    // Each outcome is reported through this one function, which drops it when the panel has gone
    // or no callback was given. The writing itself does not depend on the panel: a file chosen
    // after the panel was deleted is still written.
    const auto finish = [self = Self (this), onDone] (SaveOutcome outcome)
    {
        if (self != nullptr && onDone != nullptr)
            onDone (outcome);
    };

    // The proposed name comes from the state tree's title, not from the document passed in.
    brvn::FileDialogs::showAsync (
        makeRinSaveRequest (proposeRinFile()),
        [document, finish] (const juce::Array<juce::File>& files)
        {
            if (files.isEmpty() || files.getFirst() == juce::File())
                return finish (SaveOutcome::cancelled);

            const auto chosen = files.getFirst();
            const auto target = withRinExtension (chosen);
            // Captures by value because the overwrite question is answered after this callback has
            // returned, when its locals no longer exist.
            const auto write = [document, target, finish] {
                finish (brvn::RinXmlEncoder::writeToFile (document, target) ? SaveOutcome::written
                                                                            : SaveOutcome::failed);
            };

            // The dialog asked about the name as typed; the file written has another one.
            if (target == chosen || ! target.exists())
                return write();

            // Reached when "Song" was typed and "Song.rin" exists: the dialog could only ask about
            // "Song".
            juce::AlertWindow::showAsync (
                juce::MessageBoxOptions()
                    .withIconType (juce::MessageBoxIconType::WarningIcon)
                    .withTitle (TRANS ("File already exists"))
                    .withMessage (
                        TRANS ("There's already a file called: FLNM").replace ("FLNM", target.getFullPathName())
                        + "\n\n" + TRANS ("Are you sure you want to overwrite it?"))
                    .withButton (TRANS ("Overwrite"))
                    .withButton (TRANS ("Cancel")),
                [write, finish] (int result)
                {
                    // 1 stands for the first button, "Overwrite"; any other result leaves the
                    // existing file alone.
                    if (result == 1)
                        write();
                    else
                        finish (SaveOutcome::cancelled);
                });
        });
}

// Takes the name as it is: no extension is added and no question is asked about an existing file.
bool ImportExportComponentBase::exportRinFile (const juce::File& file) const
{
    return brvn::RinXmlEncoder::writeToFile (convertValueTreeToRin(), file);
}

void ImportExportComponentBase::showScreen (const juce::String& componentId)
{
    // Without a window (a panel on its own) the screen to show next time is still recorded.
    if (getParentComponent() == nullptr)
        stateTree.setProperty (PluginStateIds::currentComponent, componentId, nullptr);
    else
        navigation::showScreen (getParentComponent(), stateTree, componentId);
}
