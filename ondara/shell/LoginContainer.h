#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "ProfileImageDownloadThread.h"
#include "web/AccountActionThread.h"

/** The panel behind the sign-in form: a white rounded card with the maker's logo at the top. */
class LoginFormBase : public juce::Component
{
public:
    LoginFormBase();
    ~LoginFormBase() override;

    void paint (juce::Graphics& g) override;

    std::unique_ptr<juce::Drawable> logo;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoginFormBase)
};

/** The sign-in form: e-mail, password, "Keep me logged in", "LOG IN" and the link to the
    account-creation page. */
class LoginForm : public LoginFormBase
{
public:
    class CreateAccountLabelTheme : public brvn::LightTheme
    {
    public:
        juce::Font getLabelFont (juce::Label& label) override;
    };

    LoginForm();
    ~LoginForm() override;

    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    brvn::Label emailCaption { "EMAIL", false, false };
    brvn::Label passwordCaption { "PASSWORD", false, false };
    brvn::MirolaTextEditor emailEditor { false, 18.0f };
    brvn::MirolaTextEditor passwordEditor { false, 18.0f };
    juce::ToggleButton staySignedInToggle { "Keep me logged in" };
    brvn::PrimaryActionButton signInButton { "LOG IN" };
    juce::Label accountCaption { {}, "Don't have an account?" };
    std::unique_ptr<juce::HyperlinkButton> accountLink;
    int captionWidth = 0;
    int rowWidth = 0;

    /** Opens the account-creation page in the browser (the account link's click). */
    void openAccountPage();

private:
    CreateAccountLabelTheme accountCaptionTheme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoginForm)
};

/** The sign-in page: while visible it covers the whole main window, dimmed, with the form in
    the middle. It signs in (or resumes a stored session), stores the accepted session, starts
    the profile picture and tells its listener; it never hides itself. */
class LoginContainer : public juce::Component,
                       public juce::Button::Listener,
                       public juce::TextEditor::Listener,
                       public juce::ApplicationCommandTarget
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A sign-in or the check of a stored session was accepted and stored. */
        virtual void login() = 0;

        /** Asked before the accepted sign-in of this user is stored: false keeps the page on
            the sign-in form and starts no session. */
        virtual bool maySignIn (const brvn::User&) { return true; }
    };

    class LoginTheme : public brvn::LightTheme
    {
    public:
        LoginTheme();

        juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
        void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown) override;
        juce::Font getLabelFont (juce::Label& label) override;
    };

    static constexpr int loginCommandId = AccountActionThread::loginCommandId;

    LoginContainer (Listener* listener,
                    juce::ApplicationCommandTarget* mainCommandTarget,
                    juce::ApplicationCommandManager& commandManager);
    ~LoginContainer() override;

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    /** Fills the form with these and signs in, as a click of "LOG IN" does. */
    void signIn (const juce::String& email, const juce::String& password, bool staySignedIn);

    /** Takes the finished account request's reply (command 257). */
    void login();

    /** Empties the password field (and the password kept for the request). */
    void clearPassword();

    /** At every sign-out: the password goes, the last user's record is forgotten and a
        download of their picture still under way is broken off. After a Logout the form is
        as the program starts it (no e-mail, "Keep me logged in" on), so that the next person
        finds nothing of theirs; after the service ended the session (keepAddress) the e-mail
        and the toggle stay for their owner, whose documents are kept for them too. */
    void forgetSignedOutUser (bool keepAddress);

    LoginForm& getForm() noexcept { return *form; }
    bool isResumingStoredSession() const noexcept { return resumingStoredSession; }

private:
    Listener* listener = nullptr;
    juce::ApplicationCommandTarget* mainCommandTarget = nullptr;

public:
    ProfileImageManager profileImageManager;
    juce::ApplicationCommandManager& commandManager;
    std::unique_ptr<LoginForm> form;
    brvn::OwnedRequest<AccountActionThread> thread;
    /** The user of the last accepted sign-in, with the local path of the profile picture. */
    brvn::User user;

private:
    juce::String lastEmail, encodedPassword;
    bool resumingStoredSession = false;
    LoginTheme theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoginContainer)
};
