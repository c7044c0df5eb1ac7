#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "web/AccountActionThread.h"

/** The sign-in page: while visible it covers the main window. It signs in (or resumes a stored
    session), stores the accepted session and tells its listener. */
class LoginContainer : public juce::Component,
                       public juce::ApplicationCommandTarget
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A sign-in or the check of a stored session was accepted and stored. */
        virtual void login() = 0;
    };

    static constexpr int loginCommandId = AccountActionThread::loginCommandId;

    LoginContainer (Listener* listener, juce::ApplicationCommandTarget* mainCommandTarget,
                    juce::ApplicationCommandManager& commandManager);
    ~LoginContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Sends a sign-in request for the e-mail and password (sent as the service expects them). */
    void signIn (const juce::String& email, const juce::String& password, bool staySignedIn);

    /** Takes the finished account request's reply (command 257). */
    void login();

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    /** The user of the last accepted sign-in, with the local path of the profile picture. */
    brvn::User user;
    AccountActionThread thread;

    juce::TextEditor emailEditor, passwordEditor { {}, (juce::juce_wchar) 0x2022 };
    juce::ToggleButton staySignedInToggle { "Keep me logged in" };
    juce::TextButton signInButton { "Login" };

private:
    void launch();

    Listener* listener = nullptr;
    juce::ApplicationCommandTarget* mainCommandTarget = nullptr;
    bool resumingStoredSession = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoginContainer)
};
