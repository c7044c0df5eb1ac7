#include "ImportExportComponentBase.h"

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

ImportExportComponentBase::~ImportExportComponentBase()
{
    stateTree.removeListener (this);

    // Bubbles delete themselves when they have faded; any still showing go with their parent.
    for (auto& bubble : bubbles)
        delete bubble.getComponent();
}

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
    bubbles.removeIf ([] (const auto& bubble) { return bubble == nullptr; });

    auto* bubble = new juce::BubbleMessageComponent (500);
    addChildComponent (bubble);
    bubbles.add (bubble);

    bubble->setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff000000));
    bubble->setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff8500d1));
    bubble->setAllowedPlacement (placement);

    juce::AttributedString attributedText;
    attributedText.append (text, bubbleFont, juce::Colours::white);

    bubble->showAt (getLocalArea (&target, target.getLocalBounds()), attributedText, timeoutMs, true, true);
}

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

bool ImportExportComponentBase::exportRinFile (const juce::File& file) const
{
    return brvn::RinXmlEncoder::writeToFile (convertValueTreeToRin(), file);
}

void ImportExportComponentBase::showScreen (const juce::String& componentId)
{
    if (auto* editor = getParentComponent())
    {
        for (auto* screen : editor->getChildren())
            screen->setVisible (false);

        for (auto* screen : editor->getChildren())
            if (screen->getComponentID() == componentId)
                screen->setVisible (true);
    }

    stateTree.setProperty (PluginStateIds::currentComponent, componentId, nullptr);
}
