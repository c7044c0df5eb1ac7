/*
 * Shows the current song and artist and offers two ways out for the project: a file export and a
 * send pop-up. The project line is filled at construction and again whenever a relevant tree
 * property changes. An export converts the tree at once, and its outcome comes back through a
 * callback that picks the bubble. The pop-up is a hidden child parked below the screen until the
 * animator slides it in.
 */
#include "ExportSendComponent.h"
#include "frame/ParentArea.h"

#include "Artwork.h"
#include "Navigation.h"
#include "Palette.h"
#include "core/PluginStateTree.h"

#include <brvn_gui/brvn_gui.h>

ExportSendComponent::ExportSendComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : ImportExportComponentBase (root, first, second), sendPopup (root, first, second)
{
    addAndMakeVisible (background);

    // The label takes its own copy of the font, so the height must be set before setFont.
    semiBoldFont.setHeight (32.0f);
    addAndMakeVisible (titleLabel);
    titleLabel.setFont (semiBoldFont);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText ("EXPORT / SEND", juce::dontSendNotification);

    bubbleFont.setHeight (28.0f);
    headingLabel.setText ("Current Recording", juce::dontSendNotification);
    headingLabel.setFont (bubbleFont);
    headingLabel.setJustificationType (juce::Justification::left);
    headingLabel.setColour (juce::Label::textColourId, palette::heading);
    addAndMakeVisible (headingLabel);

    projectLabel.setFont (bubbleFont);
    projectLabel.setJustificationType (juce::Justification::left);
    projectLabel.setColour (juce::Label::textColourId, palette::secondaryLine);
    addAndMakeVisible (projectLabel);

    // With a threshold of 0.6, clicks on the faint or transparent edges of the bar picture do not
    // count.
    artwork::setImages (exportButton, "export_bar_png", "export_bar_over_png", juce::Colours::transparentBlack, 0.6f);
    addAndMakeVisible (exportButton);
    exportButton.onClick = [this] { exportToFile(); };

    artwork::setImages (sendButton, "send_bar_png", "send_bar_over_png", juce::Colours::transparentBlack, 0.6f);
    addAndMakeVisible (sendButton);
    sendButton.onClick = [this] { openSendPopup(); };

    artwork::setImages (menuButton, "menu_bars_png", "menu_bars_over_png", juce::Colours::transparentBlack);
    addAndMakeVisible (menuButton);
    // Hides only this screen, which leaves the menu beneath it in view; the home button below
    // hides both.
    menuButton.onClick = [this] { setVisible (false); };

    artwork::setImages (homeButton, "logo_mark_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (homeButton);
    homeButton.onClick = [this]
    {
        setVisible (false);

        if (auto* menu = navigation::findSibling (*this, navigation::ids::menu))
            menu->setVisible (false);
    };

    // Added without being made visible; the animation in openSendPopup shows it.
    addChildComponent (sendPopup);
    loadComponentsDataFromValueTree();
}

ExportSendComponent::~ExportSendComponent() = default;

void ExportSendComponent::resized()
{
    titleLabel.setBounds (0, 84, parentArea::width (*this), 32);
    headingLabel.setBounds (80, 144, 271, 36);
    projectLabel.setBounds (80, 184, 271, 36);
    exportButton.setBounds (48, 234, 366, 56);
    sendButton.setBounds (48, 305, 366, 56);
    menuButton.setBounds (362, 29, 28, 26);
    homeButton.setBounds (57, 23, 36, 35);
    // Starting at y equal to the parent's height puts the pop-up just past the bottom edge, ready
    // to slide up.
    sendPopup.setBounds (38, parentArea::height (*this), 375, 318);
}

// The changed tree itself is not looked at: a matching property name is enough, and the reload
// reads everything again from the credit group.
void ExportSendComponent::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == PluginStateIds::loadFromRINRefreshToggle || property == PluginStateIds::artist
        || property == PluginStateIds::song)
        loadComponentsDataFromValueTree();
}

void ExportSendComponent::loadComponentsDataFromValueTree()
{
    const auto creditGroup = stateTree.getChildWithName (PluginStateIds::CreditGroup);
    const auto artist = creditGroup[PluginStateIds::artist].toString();
    const auto song = creditGroup[PluginStateIds::song].toString();

    // The fallback needs both to be empty. With the song "Night Drive" and no artist the line
    // reads "Night Drive" in quotes, then "shared by" with nothing after it.
    const auto line = artist.isNotEmpty() || song.isNotEmpty() ? "\"" + song + "\" shared by " + artist
                                                               : juce::String ("\"Untitled\" shared by Unknown");
    projectLabel.setText (line, juce::dontSendNotification);
}

void ExportSendComponent::exportToFile()
{
    // The file holds the project as it was at the click.
    saveRinAsync (convertValueTreeToRin(),
                  [this] (SaveOutcome outcome)
                  {
                      // A cancelled dialog stays silent, success shows for three seconds and a
                      // failure remains until the next click.
                      if (outcome != SaveOutcome::cancelled)
                          showBubbleMessage (outcome == SaveOutcome::written ? exportSucceededMessage
                                                                             : exportFailedMessage,
                                             exportButton,
                                             outcome == SaveOutcome::written ? 3000 : BubbleMessages::untilClicked,
                                             juce::BubbleComponent::below);
                  });
}

void ExportSendComponent::openSendPopup()
{
    // Moves the pop-up itself rather than a snapshot of it, which also makes it visible at once.
    // The slide takes 150 ms; if the pop-up is already in place, nothing moves.
    animator.animateComponent (&sendPopup, { 38, 397, 375, 318 }, 1.0f, 150, false, 0.0, 1.0);

    // The pop-up slides up even while signed out, so it is already waiting when the sign-in screen
    // closes.
    if (! static_cast<bool> (stateTree[PluginStateIds::isLoggedIn]))
        navigation::showSibling (*this, navigation::ids::login);
}
