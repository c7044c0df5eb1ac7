#include "LoginContainer.h"
#include "web/UserSession.h"

namespace
{
void logLoginEvent (const juce::String& message)
{
    juce::Logger::writeToLog ("Login Event\n    " + message);
}
} // namespace

LoginContainer::LoginContainer (Listener* loginListener, juce::ApplicationCommandTarget* mainTarget,
                                juce::ApplicationCommandManager& commandManager)
    : thread (this, this, AccountActionThread::none),
      listener (loginListener),
      mainCommandTarget (mainTarget)
{
    setOpaque (false);
    commandManager.registerAllCommandsForTarget (this);

    emailEditor.setTextToShowWhenEmpty ("E-mail", juce::Colours::grey);
    passwordEditor.setTextToShowWhenEmpty ("Password", juce::Colours::grey);

    for (auto* child : std::initializer_list<juce::Component*> { &emailEditor, &passwordEditor, &staySignedInToggle, &signInButton })
        addAndMakeVisible (child);

    signInButton.setColour (juce::TextButton::buttonColourId, brvn::theme::accentColour);
    signInButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    staySignedInToggle.setColour (juce::ToggleButton::textColourId, brvn::theme::darkGreyText);
    signInButton.onClick = [this]
    { signIn (emailEditor.getText(), passwordEditor.getText(), staySignedInToggle.getToggleState()); };
    passwordEditor.onReturnKey = [this] { signInButton.triggerClick(); };

    const UserSession session;

    if (session.getSessionPersistence())
    {
        thread.action = AccountActionThread::check;
        resumingStoredSession = true;
        launch();
    }
}

LoginContainer::~LoginContainer()
{
    thread.stopThread (1000);
}

void LoginContainer::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::lightGreyBackground);
    g.setColour (brvn::theme::whiteBackground);
    g.fillRoundedRectangle (getLocalBounds().withSizeKeepingCentre (450, 500).toFloat(), 30.0f);
}

void LoginContainer::resized()
{
    auto form = getLocalBounds().withSizeKeepingCentre (450, 500);
    const auto cy = form.getCentreY();
    const auto x = form.getX() + 20;
    const auto f = form.getWidth() - 40;

    emailEditor.setBounds (x, cy - 35, f, 30);
    passwordEditor.setBounds (x, cy + 20, f, 30);
    staySignedInToggle.setBounds (x, cy + 75, 165, 50);
    signInButton.setBounds (x + f - 100, cy + 75, 100, 50);
}

void LoginContainer::signIn (const juce::String& email, const juce::String& password, bool staySignedIn)
{
    staySignedInToggle.setToggleState (staySignedIn, juce::dontSendNotification);

    const auto utf8 = password.toRawUTF8();
    thread.action = AccountActionThread::login;
    thread.email = email;
    thread.password = juce::Base64::toBase64 (utf8, std::strlen (utf8));
    launch();
}

void LoginContainer::launch()
{
    logLoginEvent ("Starting login request thread");
    thread.launchThread (juce::Thread::Priority::normal);
}

void LoginContainer::login()
{
    logLoginEvent ("Login thread finished.");

    UserSession session;

    if (thread.statusCode == 200 && thread.responseCode == 200)
    {
        user = thread.user;
        session.setUserId (user.userId);
        session.setSessionToken (user.token);
        session.setSessionPersistence (resumingStoredSession || staySignedInToggle.getToggleState());
        session.write();
        resumingStoredSession = false;

        brvn::SessionManager::setActiveUser (user);

        if (listener != nullptr)
            listener->login();

        return;
    }

    session.setUserId ({});
    session.setSessionToken ({});
    session.setSessionPersistence (false);
    session.write();
    brvn::SessionManager::clearActiveUser();
    resumingStoredSession = false;

    const auto message = thread.responseMessage.isNotEmpty()
                             ? thread.responseMessage
                             : juce::String ("Make sure the Internet connection is active, and try again.");
    brvn::AlertWindow::alert ({ "A problem occurred during login", message, "OK", {}, {} },
                              static_cast<juce::Component*> (this), this);
    passwordEditor.clear();
}

juce::ApplicationCommandTarget* LoginContainer::getNextCommandTarget()
{
    return mainCommandTarget;
}

void LoginContainer::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.add (loginCommandId);
}

void LoginContainer::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID == loginCommandId)
        result.setInfo ("Login", "Log in using the entered information", "General", 0);
}

bool LoginContainer::perform (const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    if (info.commandID != loginCommandId)
        return false;

    login();
    return true;
}
