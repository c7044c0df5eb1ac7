/*
 * Draws the sign-in form and takes a sign-in from the click to a stored session. LoginContainer
 * copies address and password into its account thread and launches it; login(), reached through
 * the loginCommandId command, then reads the thread's result. On success it asks the listener
 * whether this user may come in, stores the session and tells the listener. On failure it empties
 * the stored session and shows an alert. A stored session marked to persist skips the form: the
 * constructor launches the thread itself, and resumingStoredSession tells login() so.
 */
#include "LoginContainer.h"
#include "MainCommandIds.h"
#include "AlertMessages.h"
#include "web/UserSession.h"

namespace
{
// The maker's logo: the purple disc with the white "M" strokes, and the word mark under it.
const char* const makerLogoSvg = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 240 130" width="240" height="130">
  <defs>
    <linearGradient id="disc" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#c257ff"/>
      <stop offset="1" stop-color="#7a00c2"/>
    </linearGradient>
  </defs>
  <circle cx="120" cy="48" r="44" fill="url(#disc)"/>
  <path d="M92 70 L92 28 L120 54 L148 28 L148 70" fill="none" stroke="#ffffff" stroke-width="9"
        stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="120" cy="74" r="5" fill="#ffffff"/>
  <text x="120" y="122" text-anchor="middle" font-family="Montserrat, sans-serif" font-size="26"
        font-weight="bold" letter-spacing="6" fill="#333434">MIROLA</text>
</svg>
)svg";

void logLoginEvent (const juce::String& message) { juce::Logger::writeToLog ("Login Event\n    " + message); }

/** A sign-in's request starts: what the log holds so far is the application's own, and what
    comes belongs to whoever signs in. */
void logSignInStart()
{
    brvn::AppLogger::keepApplicationEntries();
    logLoginEvent ("Starting login request thread");
}

// sizeInBytes() counts the closing zero, which must not be encoded: "abc" reports 4, so 3 bytes go
// in and "YWJj" comes out.
juce::String encodePassword (const juce::String& password)
{
    const auto utf8 = password.toUTF8();
    return juce::Base64::toBase64 (utf8.getAddress(), utf8.sizeInBytes() - 1);
}

} // namespace

//==============================================================================
LoginFormBase::LoginFormBase() : logo (brvn::SvgButton::createDrawableFromSvg (makerLogoSvg)) {}

LoginFormBase::~LoginFormBase() = default;

void LoginFormBase::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (brvn::theme::whiteBackground);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 30.0f);

    // Without a usable drawing the form simply shows no logo. At 450 by 500 the logo gets 380 by
    // 130 pixels from (35, 35), since the height counts only up to 200; the outer jmax calls keep
    // a tiny form from giving a negative size.
    if (logo != nullptr)
        logo->drawWithin (
            g,
            juce::Rectangle<int> (35, 35, juce::jmax (0, w - 70), juce::jmax (0, juce::jmin (h, 200) - 70)).toFloat(),
            juce::RectanglePlacement::centred,
            1.0f);
}

//==============================================================================
juce::Font LoginForm::CreateAccountLabelTheme::getLabelFont (juce::Label& label)
{
    return brvn::LightTheme::getLabelFont (label).withHeight (20.0f);
}

// The link is given an empty URL, so its own click handling has nothing to open and onClick does
// the work.
LoginForm::LoginForm() : accountLink (std::make_unique<juce::HyperlinkButton> ("Create one here", juce::URL()))
{
    // The page opens through the program's checked launcher, not the framework's.
    accountLink->onClick = [this] { openAccountPage(); };

    passwordEditor.setPasswordCharacter ((juce::juce_wchar) 0x2022);
    staySignedInToggle.setClickingTogglesState (true);

    addAndMakeVisible (emailEditor);
    addAndMakeVisible (passwordEditor);
    addAndMakeVisible (emailCaption);
    addAndMakeVisible (passwordCaption);
    addAndMakeVisible (staySignedInToggle);
    staySignedInToggle.setToggleState (true, juce::dontSendNotification);
    addAndMakeVisible (signInButton);
    addAndMakeVisible (accountCaption);
    accountCaption.setJustificationType (juce::Justification::centredLeft);
    accountCaption.setLookAndFeel (&accountCaptionTheme);
    addAndMakeVisible (*accountLink);

    // Measured with the same font the caption is drawn in, or the widths below would not fit the
    // text.
    const auto rowFont = accountCaptionTheme.getLabelFont (accountCaption);
    accountLink->setFont (rowFont, false, juce::Justification::centredLeft);
    accountLink->setColour (juce::HyperlinkButton::textColourId, brvn::theme::accentColour);

    // Both widths are rounded up so that a fraction of a pixel does not cut the text. rowWidth
    // includes the blank between caption and link.
    captionWidth = (int) std::ceil (rowFont.getStringWidthFloat (accountCaption.getText()));
    rowWidth =
        (int) std::ceil (rowFont.getStringWidthFloat (accountCaption.getText() + " " + accountLink->getButtonText()));
}

// The label must let go of the theme first, as a component may not keep a look-and-feel that has
// been destroyed.
LoginForm::~LoginForm() { accountCaption.setLookAndFeel (nullptr); }

void LoginForm::openAccountPage()
{
    const juce::URL page (brvn::urls::createAccountPage());

    if (brvn::webBrowser::launch (page))
        return;

    // Names the address in the message, so the user can still open the page by hand.
    brvn::AlertWindow::browserLaunchFailureAlert (
        "Visit " + page.toString (false) + " to create an account.", brvn::AlertWindow::findOverlayTarget (this), this);
}

bool LoginForm::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    // Return with a modifier held is not taken; false passes the key on to the parent component.
    if (key.getKeyCode() == juce::KeyPress::returnKey
        && ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown() || modifiers.isCommandDown()))
    {
        signInButton.triggerClick();
        return true;
    }

    return false;
}

void LoginForm::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // At 450 by 500 the column is 410 wide and starts at x 20. With cy at 250 the address field
    // lies at y 215 and the password field at y 270.
    const auto f = w - 40;
    const auto x = w / 2 - f / 2;
    const auto cy = h / 2;

    emailCaption.setBounds (x, cy - 60, f, 25);
    emailEditor.setBounds (x, cy - 35, f, 30);
    passwordCaption.setBounds (x, cy - 5, f, 25);
    passwordEditor.setBounds (x, cy + 20, f, 30);

    const auto t = juce::jmin (f, 165);
    staySignedInToggle.setBounds (x, cy + 75, t, 50);

    // The toggle takes its share first and the button gets what is left, up to 100: with 410 to
    // share they are 165 and 100 wide, and the button starts at x 330.
    const auto b = juce::jmin (f - t, 100);
    signInButton.setBounds (x + f - b, cy + 75, b, 50);

    // Centres caption and link as one row. Whole-number halving can leave a spare pixel: a
    // rowWidth of 301 in 450 gives m 74 and a 302, and the link receives it.
    const auto m = (w - rowWidth) / 2;
    const auto a = juce::jmax (0, w - 2 * m);
    const auto rowSpace = juce::jmax (0, h - 100);
    const auto r = juce::jmin (rowSpace, 30);
    // At a height of 500 this is 400 + 50 - 30 = 420, so the row ends 50 above the lower edge. In
    // a form too low for a full row, r shrinks with the space.
    const auto y = rowSpace + 50 - r;
    const auto k = juce::jmin (a, captionWidth);
    accountCaption.setBounds (m, y, k, r);
    accountLink->setBounds (m + k, y, a - k, r);
}

//==============================================================================
LoginContainer::LoginTheme::LoginTheme()
{
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    setColour (juce::Label::textColourId, brvn::theme::darkGreyText);
    setColour (juce::TextButton::buttonColourId, brvn::theme::accentColour);
    setColour (juce::TextButton::textColourOffId, brvn::theme::whiteBackground);
    setColour (juce::TextEditor::backgroundColourId, juce::Colours::lightgrey);
    setColour (juce::TextEditor::outlineColourId, juce::Colours::lightgrey);
}

juce::Font LoginContainer::LoginTheme::getTextButtonFont (juce::TextButton& button, int)
{
    if (dynamic_cast<brvn::ColouredButton*> (&button) != nullptr)
        return brvn::fonts::alteDinBold().withHeight (20.0f);

    return brvn::fonts::montserratSemiBold().withHeight (20.0f);
}

juce::Font LoginContainer::LoginTheme::getLabelFont (juce::Label&)
{
    return brvn::fonts::montserratRegular().withHeight (18.0f);
}

void LoginContainer::LoginTheme::drawToggleButton (juce::Graphics& g,
                                                   juce::ToggleButton& button,
                                                   bool isHighlighted,
                                                   bool isDown)
{
    const auto h = (float) button.getHeight();
    const auto w = button.getWidth();
    // A toggle 50 high gives a font of 20 and a tick box of 22, placed 14 from the top; the text
    // then starts at x 32.
    const auto fontSize = juce::jmin (0.75f * h, 20.0f);
    const auto tick = 1.1f * fontSize;
    const auto enabled = button.isEnabled();

    drawTickBox (
        g, button, 4.0f, (h - tick) * 0.5f, tick, tick, button.getToggleState(), enabled, isHighlighted, isDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (brvn::fonts::montserratRegular().withHeight (fontSize));

    // Comes after setColour(), which would otherwise replace the reduced opacity again.
    if (! enabled)
        g.setOpacity (0.5f);

    const auto textX = juce::roundToInt (tick) + 10;
    g.drawFittedText (button.getButtonText(),
                      textX,
                      0,
                      juce::jmax (0, w - textX - 2),
                      button.getHeight(),
                      juce::Justification::centredLeft,
                      10);
}

//==============================================================================
LoginContainer::LoginContainer (Listener* loginListener,
                                juce::ApplicationCommandTarget* mainTarget,
                                juce::ApplicationCommandManager& manager)
    : listener (loginListener), mainCommandTarget (mainTarget), commandManager (manager),
      form (std::make_unique<LoginForm>()), thread (this, this, AccountActionThread::none)
{
    form->emailEditor.addListener (this);
    form->passwordEditor.addListener (this);
    form->signInButton.addListener (this);

    setOpaque (false);
    setLookAndFeel (&theme);
    commandManager.registerAllCommandsForTarget (this);
    addAndMakeVisible (*form);

    const UserSession session;

    // Only a session stored with this mark is resumed. Any other leaves the form waiting for
    // input.
    if (session.session != nullptr && UserSession::getChildText (*session.session, "ShouldPersist") == "true")
    {
        thread.action = AccountActionThread::check;
        logSignInStart();
        // Set before the launch, so that it is in place whenever login() runs.
        resumingStoredSession = true;
        thread.launchThread (juce::Thread::Priority::normal);
    }
}

LoginContainer::~LoginContainer()
{
    // The theme is a member, so the component lets go of it before it is destroyed. The thread
    // holds pointers to this object and is stopped here, while the members still exist.
    setLookAndFeel (nullptr);
    form.reset();
    brvn::stopThreadAndWait (thread, ApiWrapper::stopWaitMs);
}

void LoginContainer::visibilityChanged() { resized(); }

void LoginContainer::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xd9000000)); }

void LoginContainer::resized()
{
    // The form is null once the destructor has reset it. In a window of 1280 by 900 it lies at
    // (415, 200).
    if (form != nullptr)
        form->setBounds (getWidth() / 2 - 225, getHeight() / 2 - 250, 450, 500);
}

void LoginContainer::buttonClicked (juce::Button* button)
{
    if (button != &form->signInButton)
        return;

    lastEmail = form->emailEditor.getText();
    encodedPassword = encodePassword (form->passwordEditor.getText());

    // The thread gets its own values before it is launched, so typing during the request changes
    // nothing in it.
    thread.action = AccountActionThread::login;
    thread.email = lastEmail;
    thread.password = encodedPassword;

    logSignInStart();
    thread.launchThread (juce::Thread::Priority::normal);
}

// Fills in the form and then takes the same path as a click. The toggle has to be set too, because
// login() reads it when the answer is in.
void LoginContainer::signIn (const juce::String& email, const juce::String& password, bool staySignedIn)
{
    form->emailEditor.setText (email, false);
    form->passwordEditor.setText (password, false);
    form->staySignedInToggle.setToggleState (staySignedIn, juce::dontSendNotification);
    buttonClicked (&form->signInButton);
}

void LoginContainer::textEditorReturnKeyPressed (juce::TextEditor&) { form->signInButton.triggerClick(); }

void LoginContainer::clearPassword()
{
    encodedPassword.clear();
    brvn::clearText (form->passwordEditor);
}

// Removes what the last user left behind and stops a picture download still under way. With
// keepAddress the address and the toggle stay, ready for the same person to sign in again.
void LoginContainer::forgetSignedOutUser (bool keepAddress)
{
    clearPassword();
    user = {};
    profileImageManager.downloadThread.stopRequest();

    if (keepAddress)
        return;

    lastEmail.clear();
    brvn::clearText (form->emailEditor);
    form->staySignedInToggle.setToggleState (true, juce::dontSendNotification);
}

void LoginContainer::login()
{
    logLoginEvent ("Login thread finished.");

    UserSession session;

    // Both codes have to be 200; either one alone is treated as a failed sign-in.
    if (thread.statusCode == 200 && thread.responseCode == 200)
    {
        // Refused (another user's unsaved work is still open): no session starts, the form stays.
        if (listener != nullptr && ! listener->maySignIn (thread.user))
        {
            // Leaves before anything is written, so neither the user nor the stored session
            // changes. The address stays in its field, unlike after a failure.
            logLoginEvent ("Sign-in not started: the documents kept open were neither saved nor discarded.");
            clearPassword();
            resumingStoredSession = false;
            return;
        }

        // Taken over only now that the listener has agreed; until then the new user exists in the
        // thread alone.
        user = thread.user;
        profileImageManager.startProfileImageStep (
            user,
            [target = mainCommandTarget]
            {
                if (target != nullptr)
                    target->invoke (juce::ApplicationCommandTarget::InvocationInfo (MainCommandIds::setProfileImage),
                                    false);
            });

        session.setUserId (user.userId);
        session.setSessionToken (user.token);
        // A resumed session stays persistent whatever the toggle shows, since nobody used the form
        // for it.
        session.setSessionPersistence (resumingStoredSession || form->staySignedInToggle.getToggleState());
        session.write();

        // Whoever sits down next must not find the password waiting in the field.
        clearPassword();

        resumingStoredSession = false;

        // Called last, when the session is stored and the password is gone, so the listener finds
        // everything in its final state.
        if (listener != nullptr)
            listener->login();

        return;
    }

    lastEmail.clear();
    encodedPassword.clear();

    // Overwrites the stored session as well, so that the next start finds no mark to persist and
    // does not try the same failed session again.
    session.setUserId ({});
    session.setSessionToken ({});
    session.setSessionPersistence (false);
    session.write();

    brvn::SessionManager::clearActiveUser();
    resumingStoredSession = false;

    // The service's own words first; otherwise what became of the request.
    const auto outcome =
        thread.outcome == brvn::RequestOutcome::succeeded ? brvn::RequestOutcome::noConnection : thread.outcome;
    // A request can succeed and still be turned down with no words from the service. The outcome
    // was changed to noConnection above for that case, so the fallback text does not speak of
    // success.
    const auto message = thread.responseMessage.isNotEmpty()
                             ? thread.responseMessage
                             : alertText::requests::outcomeMessage (alertText::requests::Request::signIn, outcome);
    brvn::AlertWindow::alert (
        { "A problem occurred during login", message, "OK", {}, {} }, static_cast<juce::Component*> (this), this);

    brvn::clearText (form->emailEditor);
    brvn::clearText (form->passwordEditor);
}

//==============================================================================
juce::ApplicationCommandTarget* LoginContainer::getNextCommandTarget() { return findFirstTargetParentComponent(); }

void LoginContainer::getAllCommands (juce::Array<juce::CommandID>& commands) { commands.add (loginCommandId); }

void LoginContainer::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID == loginCommandId)
        result.setInfo ("Login", "Log in using the entered information", "General", 0);
}

bool LoginContainer::perform (const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    // False lets the command go on to the next target, which getNextCommandTarget() finds among
    // the parents.
    if (info.commandID != loginCommandId)
        return false;

    login();
    return true;
}
