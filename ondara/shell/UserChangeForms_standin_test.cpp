#include "ShellTestFixture.h"

#include "editor/EditorContentComponent.h"
#include "publishing/CloudProjectsComponent.h"
#include "publishing/IndieDashboardComponent.h"
#include "publishing/UploadTestSupport.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;
using brvn::standin::accounts::Account;

/** The send requests of the journal: the user id they were sent under, the recipient and the
    song. */
juce::StringArray sendsOf (const brvn::standin::CloudStandIn& service)
{
    juce::StringArray sends;

    for (const auto& request : service.journal())
    {
        if (request.method != "POST" || ! str (request.path).endsWith ("/corvina/ondara/send"))
            continue;

        const auto body = brvn::json::parse (str (request.body));
        sends.add (str (request.header ("quillon-user-id")) + " " + body["receiving_email"].toString() + " "
                   + body["title"].toString());
    }

    return sends;
}
} // namespace

/** What one user chose or typed is never shown to, or sent for, the next one: after a Logout and
    after the service ended the session (401), the second user finds the send form, the
    new-recording wizard and the other forms empty. */
class UserChangeFormsTest final : public juce::UnitTest
{
public:
    UserChangeFormsTest() : juce::UnitTest ("Forms at another user's sign-in", "ondara") {}

    void runTest() override
    {
        for (const auto forced : { false, true })
            testHandOver (forced);
    }

private:
    void testHandOver (bool forced)
    {
        const juce::String how (forced ? "forced sign-out" : "Logout");
        beginTest ("after a " + how
                   + ": the second user's send form and new-recording wizard are empty and nothing of the "
                     "first user's is sent");

        ShellTestFixture fixture;
        auto& service = fixture.service;
        const auto second = brvn::standin::accounts::secondAccount();
        brvn::standin::accounts::addAccount (service, second);

        SignedInMainWindow w (fixture);
        w.window.setSize (1280, 900);
        pumpFor (100);
        expect (w.signedIn, "the first user signed in");

        auto& main = w.main;
        auto& editor = main.getEditor();
        auto& cloud = main.getCloudProjects();
        auto& form = cloud.sendProjects;
        auto& window = w.window;

        const auto folder = fixture.folder.getChildFile ("songs");
        const auto firstSong = ShellTestFixture::writeRinFile (folder.getChildFile ("first.rin"), "First Song");
        const auto secondSong = ShellTestFixture::writeRinFile (folder.getChildFile ("second.rin"), "Second Song");

        auto ctrlN = [&]
        {
            brvn::widgetTests::clickThroughPeer (window, *main.navigationBar, juce::Time::currentTimeMillis());
            pumpFor (30);
            auto* peer = window.getPeer();
            const auto used =
                peer != nullptr && peer->handleKeyPress (juce::KeyPress ('n', juce::ModifierKeys::commandModifier, 0));
            pumpFor (100);
            return used;
        };

        auto wizard = [&] { return editor.content.recordingEditor->wizard.get(); };
        auto wizardTexts = [&]
        {
            auto* shown = wizard();

            if (shown == nullptr)
                return juce::String ("(no wizard)");

            juce::StringArray texts;

            for (auto* field :
                 { &shown->mainArtistField, &shown->songNameField, &shown->songVersionField, &shown->songGenreField })
                texts.add (field->editor->getText());

            return texts.joinIntoString ("|");
        };

        auto openSendForm = [&]
        {
            WindowInput::click (main.navigationBar->cloudProjectsButton);
            pumpUntil ([&] { return main.getCurrentPage() == &cloud; }, 3000);
            WindowInput::click (cloud.menu.sendButton);
            return pumpUntil ([&] { return cloud.viewport.getViewedComponent() == &form; }, 3000);
        };

        auto fillSendForm = [&] (const juce::File& song, const juce::String& recipient)
        {
            w.dialogs.answerNext ({ song });
            WindowInput::click (form.fileSelector.selectButton);
            pumpUntil ([&] { return form.fileSelector.recordingTable->rows.size() == 1; }, 3000);
            WindowInput::type (form.emailEditor.editor, recipient);
            return pumpUntil ([&] { return form.sendButton.isEnabled(); }, 3000);
        };

        // What the field held is selected first, so that the text replaces it.
        auto typeOver = [&] (juce::TextEditor& field, const juce::String& text)
        {
            WindowInput::click (field);

            // With no window manager, a box's window that has closed may leave the keyboard
            // with no window: the click then placed the caret without the focus.
            if (! field.hasKeyboardFocus (true))
                field.grabKeyboardFocus();

            if (auto* peer = field.getPeer())
            {
                peer->handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));

                for (auto c : text)
                    peer->handleKeyPress (juce::KeyPress ((int) c, {}, c));
            }

            pumpFor (30);
        };

        auto signInThroughForm = [&] (const Account& account)
        {
            auto& login = *main.loginContainer->form;
            typeOver (login.emailEditor, str (account.email));
            typeOver (login.passwordEditor, str (account.password));
            expectEquals (login.emailEditor.getText(), str (account.email), "typed");
            WindowInput::click (login.signInButton);
            const auto in = pumpUntil ([&] { return ! main.loginContainer->isVisible(); }, 8000);
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
            pumpFor (100);
            return in;
        };

        // The first user: a new recording's details typed and not committed with "Next >", and a
        // file and a recipient on the send form. The other pages' forms too.
        {
            expect (ctrlN(), how + ": Ctrl+N is taken");
            expect (pumpUntil ([&] { return wizard() != nullptr; }, 3000), how + ": the wizard is shown");
            WindowInput::type (*wizard()->mainArtistField.editor, "First Artist");
            WindowInput::type (*wizard()->songNameField.editor, "Untold Song");
            WindowInput::type (*wizard()->songGenreField.editor, "Fado");
            expectEquals (wizardTexts(), juce::String ("First Artist|Untold Song||Fado"), how);

            expect (openSendForm(), how + ": the send form is shown");
            expect (fillSendForm (firstSong, str (second.email)), how + ": the first user's form is complete");
            saveWindowShot (window, "ondara_user_change_first_send_form");

            cloud.sentDashboard.searchField.setText ("First", false);
            auto& upload = *main.upload;
            upload.entriesContainer.searchField->setText ("First", false);
            upload.uploadContainer.additionalEmailsComponent.emailEditor.setText ("first-notice@mirola.test", false);
        }

        service.clearJournal();

        if (forced)
        {
            // The service has ended the session: the next request is answered 401, and the
            // program signs out on its own, keeping the documents for their owner.
            service.scriptNext (Reply::json (401, R"({"message":"Unauthenticated."})"), "POST");
            WindowInput::click (form.sendButton);
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000), how + ": signed out");
        }
        else
        {
            WindowInput::click (main.header->logoutButton);
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000), how + ": signed out");
        }

        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
        closeAlerts();

        // What the first user sent (or tried to) is theirs: only what comes after counts.
        service.clearJournal();

        // Signed out: nothing of the first user's stays behind the sign-in form either.
        expect (form.state.rins.isEmpty() && form.state.receivingEmail.isEmpty(), how + ": the state is empty");
        expectEquals (form.emailEditor.editor.getText(), juce::String(), how);

        {
            AnsweringBoxes boxes;
            expect (signInThroughForm (second), how + ": the second user signed in");
            expectEquals (boxes.questions, 0, how + ": nothing to ask, " + boxes.titles.joinIntoString ("|"));
        }

        expectEquals (brvn::SessionManager::getActiveUser().userId, str (second.id), how);

        // The wizard, on the editor the second user starts on, and for Ctrl+N.
        expect (main.getCurrentPage() == &editor, how + ": the second user starts on the editor");
        expectEquals (main.header->titleLabel.getText(), editor.getName(), how + ": under the editor's title");
        expect (! main.header->badgeLabel.isVisible(), how + ": with no badge");
        expectEquals (wizardTexts(), juce::String ("|||"), how + ": the wizard is empty");
        saveWindowShot (window, "ondara_user_change_second_wizard_" + juce::String (forced ? "forced" : "logout"));
        expect (ctrlN(), how + ": Ctrl+N is taken");
        pumpFor (100);
        expectEquals (wizardTexts(), juce::String ("|||"), how + ": Ctrl+N gives an empty wizard");

        // The send form.
        expect (openSendForm(), how);
        expect (form.fileSelector.recordingTable->rows.isEmpty(), how + ": no file listed");
        expect (form.fileSelector.albumTable->rows.isEmpty(), how + ": no release listed");
        expectEquals (form.emailEditor.editor.getText(), juce::String(), how + ": no recipient");
        expect (form.emailEditor.editor.findColour (juce::TextEditor::outlineColourId) != juce::Colours::red,
                how + ": the field as it starts");
        expect (! form.sendButton.isEnabled(), how + ": SEND is disabled");
        saveWindowShot (window, "ondara_user_change_second_send_form_" + juce::String (forced ? "forced" : "logout"));

        // Clicking SEND as it is sends nothing.
        WindowInput::click (form.sendButton);
        pumpFor (300);
        expect (sendsOf (service).isEmpty(), how + ": " + sendsOf (service).joinIntoString ("; "));

        // Typing a recipient alone is not enough: the first user's file is not there to send.
        WindowInput::type (form.emailEditor.editor, str (brvn::standin::accounts::demoAccount().email));
        expect (! form.sendButton.isEnabled(), how + ": no file, no SEND");

        // The second user's own choice goes, and only that.
        w.dialogs.answerNext ({ secondSong });
        WindowInput::click (form.fileSelector.selectButton);
        expect (pumpUntil ([&] { return form.sendButton.isEnabled(); }, 3000), how);
        WindowInput::click (form.sendButton);
        expect (pumpUntil ([] { return openAlertTitles().contains ("Project Sent"); }, 8000), how + ": sent");
        closeAlerts();
        expectEquals (sendsOf (service).joinIntoString ("; "),
                      str (second.id) + " " + str (brvn::standin::accounts::demoAccount().email) + " Second Song",
                      how + ": only the second user's choice, under their id");

        // The other pages' forms and lists.
        expectEquals (cloud.sentDashboard.searchField.getText(), juce::String(), how + ": sent search");
        expect (cloud.sentDashboard.projects.isEmpty() || ! cloud.sentDashboard.isShowing(), how);
        auto& upload = *main.upload;
        expectEquals (upload.entriesContainer.searchField->getText(), juce::String(), how + ": entries search");
        expectEquals (upload.uploadContainer.additionalEmailsComponent.emailEditor.getText(),
                      juce::String(),
                      how + ": upload notice addresses");
        expect (! main.navigationBar->cloudProjectsButton.showNotificationDot, how);
    }
};

static UserChangeFormsTest userChangeFormsTest;
} // namespace ondara::testing
