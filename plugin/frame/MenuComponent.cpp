#include "MenuComponent.h"

#include "Artwork.h"
#include "Navigation.h"
#include "Palette.h"
#include "SignedInUserWatch.h"
#include "core/PluginStateTree.h"

#include <brvn_gui/brvn_gui.h>

MenuComponent::MenuComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : ImportExportComponentBase (root, first, second), logoImage (artwork::image ("menu_logo_png")),
      aboutComponent (root), loadConfirmation (*this, root, first, second)
{
    struct Item
    {
        juce::ImageButton& button;
        const char* image;
        std::function<void()> action;
    };

    const Item items[] = {
        { exportSendButton,
          "menu_export_send_png",
          [this] { navigation::showSibling (*this, navigation::ids::exportSend); } },
        { loadButton, "menu_load_png", [this] { loadConfirmation.setVisible (true); } },
        { aboutButton, "menu_about_png", [this] { aboutComponent.setVisible (true); } },
        { signOutButton, "menu_log_out_png", [this] { startLogoutThread(); } },
        { signInButton, "menu_log_in_png", [this] { navigation::showSibling (*this, navigation::ids::login); } },
        { closeButton,
          "close_cross_png",
          [this]
          {
              animator.animateComponent (
                  this, { -getParentWidth(), 0, getParentWidth(), getParentHeight() }, 1.0f, 150, false, 0.0, 1.0);
          } },
    };

    for (const auto& item : items)
    {
        artwork::setImages (item.button, item.image, nullptr, palette::mouseOverOverlay);
        item.button.onClick = item.action;
        addAndMakeVisible (item.button);
    }

    addChildComponent (aboutComponent);
    addChildComponent (loadConfirmation);

    loadComponentsDataFromValueTree();
}

MenuComponent::~MenuComponent() = default;

void MenuComponent::paint (juce::Graphics& g)
{
    g.fillAll (palette::accent);
    g.drawImage (logoImage, 118, 28, 193, 33, 0, 0, 386, 67);
}

void MenuComponent::resized()
{
    exportSendButton.setBounds (58, 130, 99, 28);
    loadButton.setBounds (58, 186, 35, 28);
    aboutButton.setBounds (58, 241, 44, 28);
    signOutButton.setBounds (88, 612, 276, 46);
    signInButton.setBounds (88, 612, 276, 46);
    closeButton.setBounds (377, 38, 17, 17);
}

void MenuComponent::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == PluginStateIds::loadFromRINRefreshToggle || property == PluginStateIds::isLoggedIn)
        loadComponentsDataFromValueTree();
}

void MenuComponent::loadComponentsDataFromValueTree()
{
    const auto loggedIn = static_cast<bool> (stateTree[PluginStateIds::isLoggedIn]);
    signOutButton.setVisible (loggedIn);
    signInButton.setVisible (! loggedIn);
}

void MenuComponent::startLogoutThread()
{
    const auto user = sessionFile.getUserData();
    logoutThread->email = user.email;
    logoutThread->token = user.token;

    // The server may never hear of it (no connection, a cancel): the login is forgotten here
    // all the same, so the plug-in never goes on with a login the user asked to end.
    logoutThread->onComplete = [this]
    {
        sessionFile.clearUserData();
        StoredSignIn::changedTo ({});
        stateTree.setProperty (PluginStateIds::isLoggedIn, false, nullptr);
    };

    logoutThread->launch();
}

//==============================================================================
MenuComponent::LoadConfirmationPopup::LoadConfirmationPopup (MenuComponent& menu,
                                                             juce::ValueTree& root,
                                                             juce::UndoManager& first,
                                                             juce::UndoManager& second)
    : PopupBaseComponent (root, first, second), owner (menu)
{
    semiBoldFont.setHeight (32.0f);
    regularFont.setHeight (24.0f);
    cancelButton.setVisible (false);

    artwork::setImages (yesButton, "yes_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (yesButton);
    yesButton.onClick = [this] { exportThenImport(); };

    artwork::setImages (noButton, "no_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (noButton);
    noButton.onClick = [this]
    {
        setVisible (false);
        importRin();
    };

    titleLabel.setText ("EXPORT CURRENT PROJECT", juce::dontSendNotification);
    titleLabel.setFont (semiBoldFont);
    titleLabel.setJustificationType (juce::Justification::centredTop);
    titleLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x00ffffff));
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (titleLabel);

    questionLabel.setText (
        "Do you want to export your current project before importing another? Importing will overwrite your current project.",
        juce::dontSendNotification);
    questionLabel.setFont (regularFont);
    questionLabel.setJustificationType (juce::Justification::centredTop);
    questionLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x00a4a4a4));
    questionLabel.setColour (juce::Label::textColourId, palette::secondaryText);
    addAndMakeVisible (questionLabel);
}

MenuComponent::LoadConfirmationPopup::~LoadConfirmationPopup() = default;

void MenuComponent::LoadConfirmationPopup::resized()
{
    yesButton.setBounds (323, 647, 26, 32);
    noButton.setBounds (103, 647, 21, 32);
    titleLabel.setBounds (0, 23, getWidth(), 50);
    questionLabel.setBounds (58, 80, getWidth() - 116, 500);
}

void MenuComponent::LoadConfirmationPopup::importRin() { owner.importRin (&owner.loadButton); }

void MenuComponent::LoadConfirmationPopup::exportThenImport()
{
    setVisible (false);

    // The file holds the project as it was at the click.
    owner.saveRinAsync (owner.convertValueTreeToRin(),
                        [&menu = owner] (SaveOutcome outcome)
                        {
                            // A cancelled save still lets the user go on: the open dialog can be cancelled too.
                            // A backup that could not be written must not be followed by the overwrite.
                            if (outcome == SaveOutcome::failed)
                            {
                                menu.showBubbleMessage (exportFailedMessage,
                                                        menu.loadButton,
                                                        BubbleMessages::untilClicked,
                                                        juce::BubbleComponent::below);
                                return;
                            }

                            menu.loadConfirmation.importRin();
                        });
}
