/*
 * Sends the open project to the e-mail address typed into a sliding panel. A click on the send
 * button runs send(), which checks the form of the address, then startSendProjectThread(), which
 * needs a stored login of the user on show before it fills and launches the request.
 * sendFinished() turns the outcome into a bubble, the login screen or nothing, and records it in
 * hasBeenSent and updatedSinceLastSend on the state tree. The field and the button's enabled state
 * go together: a change of user empties the one and disables the other.
 */
#include "ExportSendPopupComponent.h"

#include "Artwork.h"
#include "Navigation.h"
#include "Palette.h"
#include "core/PluginStateTree.h"

#include <brvn_mirola_core/brvn_mirola_core.h>

ExportSendPopupComponent::ExportSendPopupComponent (juce::ValueTree& root,
                                                    juce::UndoManager& first,
                                                    juce::UndoManager& second)
    : ImportExportComponentBase (root, first, second), backgroundImage (artwork::image ("send_panel_png"))
{
    bubbleFont.setHeight (30.0f);

    textBoxLAF.setColour (juce::TextEditor::backgroundColourId, palette::fieldBackground);
    textBoxLAF.setColour (juce::TextEditor::outlineColourId, palette::accent);
    textBoxLAF.setColour (juce::TextEditor::focusedOutlineColourId, palette::secondaryText);

    emailField.setTextToShowWhenEmpty ("Enter", palette::secondaryText);
    emailField.setLookAndFeel (&textBoxLAF);
    emailField.setJustification (juce::Justification::centredLeft);
    emailField.setFont (bubbleFont);
    emailField.setIndents (15, 0);
    // Only an empty field blocks the button; the form of the address is checked in send(), after
    // the click.
    emailField.onTextChange = [this] { sendButton.setEnabled (emailField.getText().isNotEmpty()); };
    addAndMakeVisible (emailField);

    artwork::setImages (closeButton, "close_cross_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (closeButton);
    closeButton.onClick = [this] {
        // A top edge at the parent's height puts the panel just below what the parent shows. It is
        // moved, not hidden, so isVisible() stays true after closing.
        animator.animateComponent (this, { 38, getParentHeight(), 375, 318 }, 1.0f, 150, false, 1.0, 1.0);
    };

    artwork::setImages (sendButton, "send_button_png", "send_button_over_png", juce::Colours::transparentBlack, 0.6f);
    sendButton.setEnabled (false);
    addAndMakeVisible (sendButton);
    sendButton.onClick = [this] { send(); };
}

// The field only points to textBoxLAF, and JUCE wants that link cut before the look-and-feel is
// destroyed.
ExportSendPopupComponent::~ExportSendPopupComponent() { emailField.setLookAndFeel (nullptr); }

void ExportSendPopupComponent::paint (juce::Graphics& g)
{
    // The source area is drawn at half size (786 x 674 to 393 x 337). At the panel's 375 x 318 the
    // last 18 columns and 19 rows are clipped.
    g.drawImage (backgroundImage, 0, 0, 393, 337, 18, 0, 786, 674);
}

void ExportSendPopupComponent::resized()
{
    closeButton.setBounds (343, 43, 11, 11);
    sendButton.setBounds (114, 200, 137, 56);
    emailField.setBounds (31, 110, 313, 58);
}

void ExportSendPopupComponent::showBubbleMessage (const juce::String& text,
                                                  juce::Component& target,
                                                  int milliseconds,
                                                  juce::BubbleComponent::BubblePlacement placement)
{
    bubbles.show (text, target, bubbleFont, milliseconds, placement);
}

void ExportSendPopupComponent::send()
{
    // A malformed address stops here, before any request, and stays in the field to be corrected.
    if (! juce::URL::isProbablyAnEmailAddress (emailField.getText()))
    {
        showBubbleMessage (notAnEmail, emailField, BubbleMessages::untilClicked, juce::BubbleComponent::below);
        return;
    }

    startSendProjectThread();
}

// Does not check the address itself; send() does that first.
void ExportSendPopupComponent::startSendProjectThread()
{
    // "isLoggedIn" can be stale (the login was cleared elsewhere): a send without identification
    // could only fail, so the user is asked to sign in instead.
    const brvn::SessionPersistenceFile storedLogin (brvn::corvina::productName);

    if (! storedLogin.containsUserData())
    {
        StoredSignIn::changedTo ({});
        stateTree.setProperty (PluginStateIds::isLoggedIn, false, nullptr);
        showLoginScreen();
        return;
    }

    // Another instance signed another user in: the recipient typed was the last user's, and
    // the project goes out only under the login of the user this window shows.
    if (! userWatch.isStillShownUser())
        return;

    // Without a CreditGroup child this is an invalid tree, whose properties read as empty strings,
    // so the title and artist go out empty.
    const auto creditGroup = stateTree.getChildWithName (PluginStateIds::CreditGroup);
    sendThread->title = creditGroup[PluginStateIds::song].toString();
    sendThread->artistName = creditGroup[PluginStateIds::artist].toString();
    sendThread->albumTitle = {};
    sendThread->project = brvn::CloudProjectJSON::fromRIN (convertValueTreeToRin());
    sendThread->receivingEmail = emailField.getText();

    // These identify the sender; receivingEmail above is the recipient.
    const auto user = storedLogin.getUserData();
    sendThread->email = user.email;
    sendThread->token = user.token;

    // Set before launch(), so the request cannot finish without its handler.
    sendThread->onComplete = [this] { sendFinished(); };
    sendThread->launch();
}

void ExportSendPopupComponent::sendFinished()
{
    if (sendThread->wasCancelled)
        return;

    // Tested ahead of the general failure below, so a refused login leads to the login screen
    // without a failure bubble.
    if (brvn::isSessionRefused (sendThread->statusCode))
    {
        stateTree.setProperty (PluginStateIds::hasBeenSent, false, nullptr);
        brvn::signOutAfterRefusal (stateTree);
        showLoginScreen();
        return;
    }

    if (sendThread->wasSuccessful())
    {
        showBubbleMessage (brvn::requestTexts::projectSent, sendButton, 3000, juce::BubbleComponent::above);

        // The processor marks the project changed after every other write, so this one goes last.
        stateTree.setProperty (PluginStateIds::hasBeenSent, true, nullptr);
        stateTree.setProperty (PluginStateIds::updatedSinceLastSend, false, nullptr);
        return;
    }

    showBubbleMessage (brvn::requestTexts::failureText (sendThread.get()),
                       sendButton,
                       BubbleMessages::untilClicked,
                       juce::BubbleComponent::above);

    // The service may have taken the project all the same: an unreadable answer changes nothing.
    if (! sendThread->hasUnreadableReply())
        stateTree.setProperty (PluginStateIds::hasBeenSent, false, nullptr);
}

// Does nothing while the pop-up has no parent.
void ExportSendPopupComponent::showLoginScreen()
{
    // The pop-up lies in the export and send screen, which lies in the editor.
    if (auto* screen = getParentComponent())
        navigation::showSibling (*screen, navigation::ids::login);
}
