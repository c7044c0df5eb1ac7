/*
 * Drives the real main window through a sign-in and a sign-out and watches the picture on the
 * header's button. The form is filled in and its button clicked, then pumpUntil runs the message
 * loop until the page hides and the picture changes. The second test starts from the signed-in
 * state the first leaves, so their order matters.
 */
#include "ShellTestFixture.h"

namespace ondara::testing
{
/** The sign-in page, the picture and the sign-out inside the real main window. */
class ShellPagesFlowTest final : public juce::UnitTest
{
public:
    ShellPagesFlowTest() : juce::UnitTest ("Shell pages in the main window", "ondara") {}

    // True as soon as one sampled pixel is strong in blue but weak in green. White fails on its
    // green of 255, and a grey has equal channels, so blue above 200 puts green above 120 too.
    static bool showsDemoPicture (HeaderComponent& header)
    {
        const auto image = header.profileImageButton.getNormalImage();

        if (! image.isValid())
            return false;

        // The stand-in's picture is purple and white squares; the default is grey.
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2)
                if (auto c = image.getPixelAt (x, y); c.getAlpha() > 200 && c.getBlue() > 200 && c.getGreen() < 120)
                    return true;

        return false;
    }

    void runTest() override
    {
        // Declared before the window so that it is destroyed after it: the folders it redirects
        // outlast the window.
        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        window.setVisible (true);
        auto& main = *window.mainComponent;
        auto& login = *main.loginContainer;
        const auto account = brvn::standin::accounts::demoAccount();

        beginTest ("after a sign-in from the form the header shows the user's picture from the file store");
        {
            expect (! showsDemoPicture (*main.header));
            auto& form = login.getForm();
            form.emailEditor.setText (str (account.email));
            form.passwordEditor.setText (str (account.password));
            form.signInButton.triggerClick();

            expect (pumpUntil ([&] { return ! login.isVisible(); }), "signed in");
            expect (pumpUntil ([&] { return showsDemoPicture (*main.header); }), "the picture is shown");
            expect (juce::File (login.user.localProfileImageFile).existsAsFile());
            expect (form.passwordEditor.isEmpty());
        }

        beginTest ("signing out returns to the sign-in page with an empty password field and the default picture");
        {
            // The sign-in left this field empty, so without new text the check below would pass
            // even if signing out cleared nothing.
            login.getForm().passwordEditor.setText ("typed but never sent");
            main.header->logoutButton.triggerClick();
            expect (pumpUntil ([&] { return login.isVisible(); }), "signed out");
            expect (login.getForm().passwordEditor.isEmpty());
            expect (! showsDemoPicture (*main.header));
            expect (login.getBounds() == main.getLocalBounds());
        }
    }
};

static ShellPagesFlowTest shellPagesFlowTest;
} // namespace ondara::testing
