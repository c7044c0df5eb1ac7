#pragma once

#include "BubbleMessages.h"
#include "QXBaseBackground.h"
#include "SignedInUserWatch.h"
#include "looks/TextBoxLAF.h"
#include "web/OnDemandRequest.h"
#include "web/PluginRequests.h"

/** The sign-in overlay: e-mail and password, LOG IN, CREATE ACCOUNT and CANCEL. A sign-in that
    the service accepts stores the login, sets "isLoggedIn", empties both fields and hides the
    screen (a sign-out empties them too); a refused one keeps what was typed,
    forgets any stored login and says so; a cancelled one changes nothing. The screen never
    names itself as the current one, and when the root names it (the profile search did), the
    screen under it becomes the current one once it hides. */
class LoginComponent : public juce::Component
{
public:
    explicit LoginComponent (juce::ValueTree& root);
    ~LoginComponent() override;

    void resized() override;
    void parentSizeChanged() override;

    /** Checks the input (a password of at least 6 characters, a plausible address; both told
        at once) and starts the sign-in. */
    void loginProcess();
    void startLoginThread();

    void showBubbleMessage (const juce::String& text,
                            juce::Component& target,
                            int milliseconds,
                            juce::BubbleComponent::BubblePlacement placement);

    /** The background and the logo mark above the title. */
    class LoginBackground : public QXBaseBackground
    {
    public:
        LoginBackground();
        void paint (juce::Graphics&) override;

        const juce::Image logo;
    };

    /** Opens a web page in the user's browser; false when none could be started. Tests
        replace it. */
    std::function<bool (const juce::URL&)> openWebPage;

    inline static const juce::String incorrectPassword { "Incorrect Password" };
    inline static const juce::String incorrectEmail { "Incorrect Email" };

    OnDemandRequest<brvn::LoginThread> loginThread { *this };
    brvn::SessionPersistenceFile sessionFile { brvn::corvina::productName };
    TextBoxLAF textBoxLAF;
    juce::ValueTree& rootTree;
    juce::Font font;
    LoginBackground background;
    juce::Label titleLabel;
    juce::TextEditor emailField;
    juce::TextEditor passwordField;
    juce::ImageButton signInButton;
    juce::ImageButton createAccountButton;
    juce::ImageButton cancelButton;
    BubbleMessages bubbles { *this };

private:
    /** Whoever signed in or out, the next person finds neither address nor password here. */
    void clearFields();

    /** Set while a refused sign-in forgets the stored login: the person who typed is still
        there to try again. */
    bool keepFieldsForRetry = false;
    SignedInUserWatch userWatch { rootTree,
                                  [this]
                                  {
                                      if (! keepFieldsForRetry)
                                          clearFields();
                                  } };

    void close();
    void loginFinished();
    void openAccountPage();
    void updateSignInButton();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoginComponent)
};
