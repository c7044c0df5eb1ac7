#include "ImportExportComponentBase.h"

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

void ImportExportComponentBase::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

//==============================================================================
ImportExportComponentBase::ImportResult ImportExportComponentBase::importRinFile (const juce::File& file)
{
    ImportResult result;
    auto decoded = brvn::RinXmlDecoder::decodeFile (file);
    result.warningFlags = decoded.warningFlags;

    if (! decoded.decoded)
    {
        result.message = importFailedMessage;
        return result;
    }

    convertRinToValueTreeAndReplace (decoded.rin);
    firstUndoManager.clearUndoHistory();
    secondUndoManager.clearUndoHistory();
    showScreen (creditScreenComponentId);
    result.imported = true;
    return result;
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

    juce::Component::SafePointer<juce::Component> target (reportTarget != nullptr ? reportTarget : this);

    brvn::FileDialogs::showAsync (request,
                                  [safeThis = juce::Component::SafePointer<ImportExportComponentBase> (this),
                                   target] (const juce::Array<juce::File>& files)
                                  {
                                      if (safeThis == nullptr || files.isEmpty() || files.getFirst() == juce::File())
                                          return;

                                      const auto result = safeThis->importRinFile (files.getFirst());

                                      if (! result.imported && target != nullptr)
                                          safeThis->showBubbleMessage (
                                              result.message, *target, 6000, juce::BubbleComponent::below);
                                  });
}

brvn::FileDialogRequest ImportExportComponentBase::makeRinSaveRequest()
{
    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::saveFile;
    request.title = brvn::RinFileChooser::selectRinFilesTitle;
    request.filePatterns = "*.rin";
    request.warnAboutOverwriting = true;
    request.useNativeDialog = true;
    return request;
}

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
