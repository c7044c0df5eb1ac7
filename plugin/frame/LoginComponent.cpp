#include "LoginComponent.h"

#include "Artwork.h"
#include "Navigation.h"
#include "Palette.h"
#include "core/PluginStateTree.h"

#include <brvn_fonts/brvn_fonts.h>
#include <brvn_gui/brvn_gui.h>
#include <brvn_rin/brvn_rin.h>

LoginComponent::LoginBackground::LoginBackground() : logo (artwork::image ("login_logo_png")) {}

void LoginComponent::LoginBackground::paint (juce::Graphics& g)
{
    QXBaseBackground::paint (g);
    g.drawImage (logo, 195, 61, 72, 70, 0, 0, 145, 140);
}

LoginComponent::LoginComponent (juce::ValueTree& root)
    : openWebPage (brvn::webBrowser::launch), rootTree (root), font (brvn::fonts::sairaCondensedRegular())
{
    addAndMakeVisible (background);

    font.setHeight (44.0f);
    titleLabel.setFont (font);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText ("LOGIN", juce::dontSendNotification);
    addAndMakeVisible (titleLabel);

    artwork::setImages (
        signInButton, "login_button_png", "login_button_over_png", juce::Colours::transparentBlack, 0.6f);
    signInButton.onClick = [this] { loginProcess(); };
    signInButton.setEnabled (false);
    addAndMakeVisible (signInButton);

    font.setHeight (30.0f);

    const auto setUpField = [this] (juce::TextEditor& field, const juce::String& placeholder)
    {
        field.setTextToShowWhenEmpty (placeholder, palette::secondaryText);
        field.setLookAndFeel (&textBoxLAF);
        field.setFont (font);
        field.setColour (juce::TextEditor::backgroundColourId, palette::fieldBackground);
        field.setColour (juce::TextEditor::outlineColourId, palette::accent);
        field.setColour (juce::TextEditor::focusedOutlineColourId, palette::secondaryText);
        field.setJustification (juce::Justification::centredLeft);
        field.setIndents (15, 0);
        field.onTextChange = [this] { updateSignInButton(); };
        addAndMakeVisible (field);
    };

    setUpField (emailField, "Enter Email");
    passwordField.setPasswordCharacter ((juce::juce_wchar) 0x2022);
    setUpField (passwordField, "Enter Password");
    passwordField.onReturnKey = [this] { loginProcess(); };

    artwork::setImages (cancelButton, "cancel_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (cancelButton);
    cancelButton.onClick = [this] { close(); };

    artwork::setImages (createAccountButton, "create_account_png", nullptr, palette::mouseOverOverlay);
    createAccountButton.onClick = [this] { openAccountPage(); };
    addAndMakeVisible (createAccountButton);
}

LoginComponent::~LoginComponent()
{
    emailField.setLookAndFeel (nullptr);
    passwordField.setLookAndFeel (nullptr);
}

void LoginComponent::resized()
{
    titleLabel.setBounds (0, 149, getWidth(), 44);
    emailField.setBounds (68, 222, 313, 74);
    passwordField.setBounds (68, 314, 313, 74);
    signInButton.setBounds (126, 490, 200, 60);
    createAccountButton.setBounds (163, 584, 125, 33);
    cancelButton.setBounds (58, 645, 48, 28);
}

void LoginComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

void LoginComponent::updateSignInButton()
{
    signInButton.setEnabled (emailField.getText().isNotEmpty() && passwordField.getText().isNotEmpty());
}

void LoginComponent::loginProcess()
{
    const auto passwordTooShort = passwordField.getText().length() < 6;

    if (passwordTooShort)
        showBubbleMessage (
            incorrectPassword, passwordField, BubbleMessages::untilClicked, juce::BubbleComponent::below);

    if (! juce::URL::isProbablyAnEmailAddress (emailField.getText()))
    {
        showBubbleMessage (incorrectEmail, emailField, BubbleMessages::untilClicked, juce::BubbleComponent::below);
        return;
    }

    if (passwordTooShort)
        return;

    loginThread->email = emailField.getText();
    loginThread->password = brvn::LoginThread::encodePassword (passwordField.getText());
    startLoginThread();
}

void LoginComponent::startLoginThread()
{
    loginThread->onComplete = [this] { loginFinished(); };
    loginThread->launch();
}

void LoginComponent::loginFinished()
{
    // The user gave up waiting: neither a failure nor a reason to forget a stored login.
    if (loginThread->wasCancelled)
        return;

    if (loginThread->wasSuccessful())
    {
        const auto user = brvn::CorvinaUser::fromJSON (loginThread->responseJson);
        sessionFile.writeUserData (user);
        StoredSignIn::changedTo (user.email);
        rootTree.setProperty (PluginStateIds::isLoggedIn, true, nullptr);
        close();
        return;
    }

    // An answer that cannot be read says nothing about the login kept so far.
    if (! loginThread->hasUnreadableReply())
    {
        const juce::ScopedValueSetter<bool> keep (keepFieldsForRetry, true);
        sessionFile.clearUserData();
        StoredSignIn::changedTo ({});
        rootTree.setProperty (PluginStateIds::isLoggedIn, false, nullptr);
    }

    showBubbleMessage (brvn::requestTexts::failureText (loginThread.get()),
                       signInButton,
                       BubbleMessages::untilClicked,
                       juce::BubbleComponent::above);
}

void LoginComponent::clearFields()
{
    // setText, not clear(): a clear() made while a request window was up came back when it closed.
    emailField.setText ({}, false);
    passwordField.setText ({}, false);
    updateSignInButton();
}

void LoginComponent::close()
{
    setVisible (false);
    navigation::overlayClosed (*this, rootTree);
}

void LoginComponent::openAccountPage()
{
    const juce::URL page (brvn::urls::createAccountPage());

    if (openWebPage != nullptr && openWebPage (page))
        return;

    showBubbleMessage ("No web browser could be opened.\nVisit " + page.toString (false) + " to create an account.",
                       createAccountButton,
                       BubbleMessages::untilClicked,
                       juce::BubbleComponent::above);
}

void LoginComponent::showBubbleMessage (const juce::String& text,
                                        juce::Component& target,
                                        int milliseconds,
                                        juce::BubbleComponent::BubblePlacement placement)
{
    bubbles.show (text, target, font, milliseconds, placement);
}
