#pragma once

#include "ExportSendPopupComponent.h"
#include "QXBaseBackground.h"

/** The export and send screen over the menu: names the project, writes it to a ".rin" file and
    slides up the send pop-up (with the sign-in screen above it while signed out). */
class ExportSendComponent : public ImportExportComponentBase
{
public:
    ExportSendComponent (juce::ValueTree& root,
                         juce::UndoManager& firstUndoManager,
                         juce::UndoManager& secondUndoManager);
    ~ExportSendComponent() override;

    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    /** The project line: "\"song\" shared by artist", or "\"Untitled\" shared by Unknown" when
        both are empty. */
    void loadComponentsDataFromValueTree();

    class ExportSendBackground : public QXBaseBackground
    {
    };

    ExportSendBackground background;
    juce::Label titleLabel;
    juce::Label headingLabel;
    juce::Label projectLabel;
    juce::ImageButton exportButton;
    juce::ImageButton sendButton;
    juce::ImageButton menuButton;
    juce::ImageButton homeButton;
    juce::ComponentAnimator animator;
    ExportSendPopupComponent sendPopup;

private:
    void exportToFile();
    void openSendPopup();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExportSendComponent)
};
