#include "ShellTestFixture.h"

#include "StandInProjects.h"
#include "StandInUploads.h"
#include "editor/EditorContentComponent.h"
#include "exports/ExportsTestSupport.h"
#include "participants/ParticipantEditorContainer.h"
#include "publishing/CloudProjectsComponent.h"
#include "publishing/IndieDashboardComponent.h"
#include "publishing/PublishingTestWindow.h"
#include "publishing/UploadTestSupport.h"
#include "unions/UnionFormTestSupport.h"
#include "web/HttpRequestThread.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;
using brvn::standin::accounts::Account;

/** A route of the stand-in whose requests wait, each on its server thread, until the test
    releases them with the reply to give (then and later). Released with a 404 at the latest
    when it goes, so that the service can stop. */
class HeldRoute
{
public:
    HeldRoute (brvn::standin::CloudStandIn& service, const std::string& method, const std::string& path)
    {
        service.route (method,
                       path,
                       [held = held] (const brvn::standin::RecordedRequest&, brvn::standin::CloudStandIn&)
                       {
                           std::unique_lock<std::mutex> lock (held->mutex);
                           ++held->waiting;
                           held->changed.wait_for (lock, std::chrono::seconds (20), [&] { return held->released; });
                           return held->reply;
                       });
    }

    ~HeldRoute() { release (Reply::json (404, R"({"message":"Not found."})")); }

    bool isHolding() const
    {
        const std::lock_guard<std::mutex> lock (held->mutex);
        return held->waiting > 0 && ! held->released;
    }

    void release (Reply reply)
    {
        {
            const std::lock_guard<std::mutex> lock (held->mutex);

            if (held->released)
                return;

            held->reply = std::move (reply);
            held->released = true;
        }

        held->changed.notify_all();
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        int waiting = 0;
        bool released = false;
        Reply reply;
    };

    std::shared_ptr<State> held = std::make_shared<State>();
};

/** A 16 x 16 PNG of one colour. */
std::string onePicture (juce::Colour colour)
{
    juce::Image image (juce::Image::RGB, 16, 16, true);
    image.clear (image.getBounds(), colour);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

/** The requests of the journal to a path ending so, under the user id they were sent with. */
juce::StringArray requestsTo (const brvn::standin::CloudStandIn& service, const juce::String& pathEnd)
{
    juce::StringArray found;

    for (const auto& request : service.journal())
        if (str (request.path).endsWith (pathEnd))
            found.add (str (request.method) + " " + str (request.header ("quillon-user-id")));

    return found;
}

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

/** What one user chose, typed or was shown is never shown to, or sent for, the next one: after a
    Logout and after the service ended the session (401), the second user finds the send form,
    the new-recording wizard and the other forms empty, the sign-in form, the session store,
    the header's picture and the received-projects marker their own; a reply to the first
    user that comes after they signed out reaches nobody. */
class UserChangeFormsTest final : public juce::UnitTest
{
public:
    UserChangeFormsTest() : juce::UnitTest ("Forms at another user's sign-in", "ondara") {}

    void runTest() override
    {
        for (const auto forced : { false, true })
            testHandOver (forced);

        testLateReplies();
        testProblemReport();

        for (const auto forced : { false, true })
            testNextUserStartsInWizard (forced);
    }

private:
    // What the field held is selected first, so that the text replaces it.
    static void typeOver (juce::TextEditor& field, const juce::String& text)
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
    }

    bool signInThroughForm (MainComponent& main, const Account& account)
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
    }

    bool logOut (MainComponent& main)
    {
        WindowInput::click (main.header->logoutButton);
        const auto out = pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000);
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
        return out;
    }

    /** The service ends the user's session: the list of their published recordings, asked for
        again, is answered 401, and the program signs out keeping the documents. */
    bool endSessionByService (brvn::standin::CloudStandIn& service, MainComponent& main, const Account& account)
    {
        service.scriptNext (
            Reply::json (401, R"({"message":"Unauthenticated."})"), "GET", "/api/recordings/users/" + account.id);
        WindowInput::click (main.navigationBar->uploadButton);
        pumpUntil ([&] { return main.getCurrentPage() == main.upload.get(); }, 3000);
        WindowInput::click (main.upload->menu.uploadButton);
        pumpFor (50);
        WindowInput::click (main.upload->menu.publishedButton);
        const auto out = pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000);
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
        closeAlerts();
        return out;
    }

    /** The colour in the middle of the header's picture; none for the drawn default one. */
    static std::optional<juce::Colour> headerPicture (MainComponent& main)
    {
        const auto image = main.header->profileImageButton.getNormalImage();

        if (! image.isValid() || image.getWidth() != 16)
            return {};

        return image.getPixelAt (8, 8);
    }

    /** Polls at once for the signed-in user and waits for the list the poll asked for. */
    static void pollNow (brvn::standin::CloudStandIn& service, MainComponent& main)
    {
        const auto before = requestsTo (service, "/corvina/ondara/list").size();
        main.pollingThread.addTimeSliceClient (&main.getCloudProjects().receivedProjectNotifier, 0);
        pumpUntil ([&] { return requestsTo (service, "/corvina/ondara/list").size() > before; }, 5000);
        pumpFor (300);
    }

    void testHandOver (bool forced)
    {
        const juce::String how (forced ? "forced sign-out" : "Logout");
        beginTest ("after a " + how
                   + ": the second user's forms, sign-in form, session, picture and news are their own and nothing "
                     "of the first user's is sent");

        ShellTestFixture fixture;
        auto& service = fixture.service;
        const auto first = brvn::standin::accounts::demoAccount();

        // The second user's picture ends as the first one's does, in another folder of the store.
        auto second = brvn::standin::accounts::secondAccount();
        second.thumbnailPath = "profiles/2002/avatar-thumb.png";
        brvn::standin::accounts::addAccount (service, second);
        service.putFile (second.thumbnailPath, onePicture (juce::Colours::green));

        // Each has a project received from the other.
        const auto forFirst =
            brvn::standin::projects::addTransfer (service, second.id, first.email, "For Dana", "R", "", "{}");
        const auto forSecond =
            brvn::standin::projects::addTransfer (service, first.id, second.email, "For Rene", "D", "", "{}");
        expect (forFirst > 0 && forSecond > 0);

        SignedInMainWindow w (fixture);
        w.window.setSize (1280, 900);
        pumpFor (100);
        expect (w.signedIn, "the first user signed in");

        auto& main = w.main;
        auto& editor = main.getEditor();
        auto& cloud = main.getCloudProjects();
        auto& form = cloud.sendProjects;
        auto& window = w.window;
        auto& login = *main.loginContainer->form;
        auto& dot = main.navigationBar->cloudProjectsButton.showNotificationDot;

        const auto folder = fixture.folder.getChildFile ("songs");
        const auto firstSong = ShellTestFixture::writeRinFile (folder.getChildFile ("first.rin"), "First Song");
        const auto secondSong = ShellTestFixture::writeRinFile (folder.getChildFile ("second.rin"), "Second Song");

        auto ctrlN = [&]
        {
            // On the clock of the other clicks: a click timed before the last one is not taken.
            WindowInput::time() =
                brvn::widgetTests::clickThroughPeer (window, *main.navigationBar, WindowInput::time());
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

        auto openCloudProjects = [&]
        {
            WindowInput::click (main.navigationBar->cloudProjectsButton);
            return pumpUntil ([&] { return main.getCurrentPage() == &cloud; }, 3000);
        };

        auto openSendForm = [&]
        {
            openCloudProjects();
            WindowInput::click (cloud.menu.sendButton);
            return pumpUntil ([&] { return cloud.viewport.getViewedComponent() == &form; }, 3000);
        };

        // The news of a received project, looked at: the dot goes and stays gone.
        auto lookAtReceived = [&] (const juce::String& whose)
        {
            expect (pumpUntil ([&] { return dot; }, 5000), how + ": " + whose + " is told of their project");
            openCloudProjects();
            WindowInput::click (cloud.menu.receivedButton);
            pumpFor (100);
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 5000);
            pumpFor (100);
            expect (! dot, how + ": " + whose + " has looked");
        };

        auto fillSendForm = [&] (const juce::File& song, const juce::String& recipient)
        {
            w.dialogs.answerNext ({ song });
            WindowInput::click (form.fileSelector.selectButton);
            pumpUntil ([&] { return form.fileSelector.recordingTable->rows.size() == 1; }, 3000);
            WindowInput::type (form.emailEditor.editor, recipient);
            return pumpUntil ([&] { return form.sendButton.isEnabled(); }, 3000);
        };

        // The first user: a new recording's details typed and not committed with "Next >", and a
        // file and a recipient on the send form. The other pages' forms too.
        {
            expect (pumpUntil ([&] { return headerPicture (main).has_value(); }, 5000), how + ": the first picture");

            expect (ctrlN(), how + ": Ctrl+N is taken");
            expect (pumpUntil ([&] { return wizard() != nullptr; }, 3000), how + ": the wizard is shown");
            WindowInput::type (*wizard()->mainArtistField.editor, "First Artist");
            WindowInput::type (*wizard()->songNameField.editor, "Untold Song");
            WindowInput::type (*wizard()->songGenreField.editor, "Fado");
            expectEquals (wizardTexts(), juce::String ("First Artist|Untold Song||Fado"), how);

            expect (openSendForm(), how + ": the send form is shown");
            expect (fillSendForm (firstSong, str (second.email)), how + ": the first user's form is complete");
            saveWindowShot (window, "ondara_user_change_first_send_form");
            lookAtReceived ("the first user");
            expect (openSendForm(), how + ": the send form again");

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
            expect (logOut (main), how + ": signed out");
        }

        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
        closeAlerts();

        // What the first user sent (or tried to) is theirs: only what comes after counts.
        service.clearJournal();

        // Signed out: nothing of the first user's stays behind the sign-in form either.
        expect (form.state.rins.isEmpty() && form.state.receivingEmail.isEmpty(), how + ": the state is empty");
        expectEquals (form.emailEditor.editor.getText(), juce::String(), how);

        // The sign-in form: a Logout leaves it as it starts; after the service ended the
        // session the address stays for its owner, whose documents wait too.
        expectEquals (login.passwordEditor.getText(), juce::String(), how + ": no password");
        expectEquals (login.emailEditor.getText(), forced ? str (first.email) : juce::String(), how + ": the address");
        // (The first user signed in without "Keep me logged in".)
        expect (
            login.staySignedInToggle.getToggleState() != forced,
            how + (forced ? ": \"Keep me logged in\" as its owner left it" : ": \"Keep me logged in\" as it starts"));
        expectEquals (fixture.store.getSessionToken(), juce::String(), how + ": no session token is kept");
        expect (! headerPicture (main).has_value(), how + ": no picture in the header");
        expectEquals (main.header->nameLabel.getText(), juce::String(), how + ": no name in the header");
        saveWindowShot (window, "ondara_user_change_signed_out_" + juce::String (forced ? "forced" : "logout"));

        {
            AnsweringBoxes boxes;
            expect (signInThroughForm (main, second), how + ": the second user signed in");
            expectEquals (boxes.questions, 0, how + ": nothing to ask, " + boxes.titles.joinIntoString ("|"));
        }

        expectEquals (brvn::SessionManager::getActiveUser().userId, str (second.id), how);
        expectEquals (fixture.store.getSessionToken(),
                      str (service.getState ("session." + second.id)),
                      how + ": the store holds the second user's session only");

        // The second user's own picture, not the first one's kept under the same name.
        expect (pumpUntil ([&] { return headerPicture (main) == juce::Colours::green; }, 5000),
                how + ": the second user's picture");

        // The wizard, on the editor the second user starts on, and for Ctrl+N.
        expect (main.getCurrentPage() == &editor, how + ": the second user starts on the editor");
        expectEquals (main.header->titleLabel.getText(), editor.getName(), how + ": under the editor's title");
        expect (! main.header->badgeLabel.isVisible(), how + ": with no badge");
        expectEquals (wizardTexts(), juce::String ("|||"), how + ": the wizard is empty");
        saveWindowShot (window, "ondara_user_change_second_wizard_" + juce::String (forced ? "forced" : "logout"));
        expect (ctrlN(), how + ": Ctrl+N is taken");
        pumpFor (100);
        expectEquals (wizardTexts(), juce::String ("|||"), how + ": Ctrl+N gives an empty wizard");

        // Their own news, which the first user's having looked at does not hide.
        lookAtReceived ("the second user");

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
        // (To themselves: what the first user receives next is the test's last question.)
        WindowInput::type (form.emailEditor.editor, str (second.email));
        expect (! form.sendButton.isEnabled(), how + ": no file, no SEND");

        // The second user's own choice goes, and only that.
        w.dialogs.answerNext ({ secondSong });
        WindowInput::click (form.fileSelector.selectButton);
        expect (pumpUntil ([&] { return form.sendButton.isEnabled(); }, 3000), how);
        WindowInput::click (form.sendButton);
        expect (pumpUntil ([] { return openAlertTitles().contains ("Project Sent"); }, 8000), how + ": sent");
        closeAlerts();
        expectEquals (sendsOf (service).joinIntoString ("; "),
                      str (second.id) + " " + str (second.email) + " Second Song",
                      how + ": only the second user's choice, under their id");

        // The other pages' forms and lists.
        expectEquals (cloud.sentDashboard.searchField.getText(), juce::String(), how + ": sent search");
        expect (cloud.sentDashboard.projects.isEmpty() || ! cloud.sentDashboard.isShowing(), how);
        auto& upload = *main.upload;
        expectEquals (upload.entriesContainer.searchField->getText(), juce::String(), how + ": entries search");
        expectEquals (upload.uploadContainer.additionalEmailsComponent.emailEditor.getText(),
                      juce::String(),
                      how + ": upload notice addresses");

        // The first user again: what they looked at is still looked at, whatever the second did.
        expect (logOut (main), how + ": the second user signed out");
        expectEquals (fixture.store.getSessionToken(), juce::String(), how + ": no session token is kept");
        expect (signInThroughForm (main, first), how + ": the first user signed in again");
        pollNow (service, main);
        expect (! dot, how + ": the first user is not told again of a project they have looked at");
        expect (pumpUntil ([&]
                           { return headerPicture (main).has_value() && headerPicture (main) != juce::Colours::green; },
                           5000),
                how + ": the first user's own picture");
    }

    /** A document the first user began in the start wizard, with its details committed by
        "Next >" and on another tab, is discarded at the change of user: the second user starts
        on the new-recording wizard, empty, as a new user does. */
    void testNextUserStartsInWizard (bool forced)
    {
        const juce::String how (forced ? "after a forced sign-out" : "after a Logout");
        beginTest ("the next user starts on an empty new-recording wizard when the last one's begun document is "
                   "discarded, "
                   + how);

        ShellTestFixture fixture;
        auto& service = fixture.service;
        auto second = brvn::standin::accounts::secondAccount();
        second.thumbnailPath = {};
        brvn::standin::accounts::addAccount (service, second);

        SignedInMainWindow w (fixture);
        w.window.setSize (1280, 900);
        pumpFor (100);
        expect (w.signedIn, how);
        auto& main = w.main;
        auto& editor = main.getEditor();
        auto wizard = [&] { return editor.content.recordingEditor->wizard.get(); };

        expect (main.getCurrentPage() == &editor && wizard() != nullptr, how + ": the first user starts on the wizard");

        if (wizard() == nullptr)
            return;

        WindowInput::type (*wizard()->mainArtistField.editor, "First Artist");
        WindowInput::type (*wizard()->songNameField.editor, "Begun Song");
        WindowInput::click (wizard()->nextButton);
        expect (pumpUntil ([&] { return wizard() == nullptr; }, 3000), how + ": Next > shows the document");
        expectEquals (editor.editorState.editorRin.rin.recording.title.get(), juce::String ("Begun Song"), how);
        WindowInput::click (*editor.navigationMenu.buttons[1]);
        pumpFor (100);

        if (forced)
        {
            // A request of the editor's page answered 401: the program signs out as it does
            // then, keeping the document for its owner.
            HttpRequestThreadHelpers::forceLogout (&editor, 0, brvn::SessionManager::getUserChangeCount());
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000), how + ": signed out");
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
            closeAlerts();
            expectEquals (editor.editorState.editorRin.rin.recording.title.get(),
                          juce::String ("Begun Song"),
                          how + ": kept for its owner");
        }

        {
            AnsweringBoxes dontSave ({ "Don't Save" });

            if (! forced)
                expect (logOut (main), how + ": signed out");

            expect (signInThroughForm (main, second), how + ": the second user signed in");
            expectEquals (dontSave.titles.joinIntoString ("|"), juce::String ("Save changes"), how + ": asked once");
        }

        pumpFor (200);
        expect (main.getCurrentPage() == &editor, how + ": on the editor");
        expectEquals (editor.editorState.selectedTab.get(), 1, how + ": on the recording's tab");
        expect (wizard() != nullptr && wizard()->isShowing(), how + ": the new-recording wizard is shown");
        expectEquals (editor.editorState.editorRin.rin.recording.title.get(), juce::String(), how + ": no document");

        if (auto* shown = wizard())
            for (auto* field : { &shown->mainArtistField, &shown->songNameField })
                expectEquals (field->editor->getText(), juce::String(), how + ": an empty wizard");

        saveWindowShot (w.window, "ondara_user_change_next_user_wizard_" + juce::String (forced ? "forced" : "logout"));
    }

    /** The problem report the second user sends after their upload failed holds the log of
        their own session: nothing of what the first user signed in with, looked at or searched
        for, whichever way they left. */
    void testProblemReport()
    {
        for (const auto forced : { false, true })
        {
            const juce::String how (forced ? "after a forced sign-out" : "after a Logout");
            beginTest ("the second user's problem report holds nothing of the first user's session, " + how);

            ShellTestFixture fixture;
            auto& service = fixture.service;
            const auto first = brvn::standin::accounts::demoAccount();
            auto second = brvn::standin::accounts::secondAccount();
            second.thumbnailPath = {};
            brvn::standin::accounts::addAccount (service, second);
            const auto folder = fixture.folder.getChildFile ("songs");
            const auto rin = ShellTestFixture::writeRinFile (folder.getChildFile ("published.rin"));
            brvn::standin::uploads::publish (
                service,
                first.id,
                R"({"title":"Lullaby Only Dana Knows","artist_name":"Ann","is_public":"1","lyrics":"hush now"})",
                rin.loadFileAsString().toStdString());

            SignedInWindow ui (fixture);
            expect (ui.signedIn && ui.shownByClick, how);
            auto& main = ui.main;
            auto& upload = *main.upload;

            // The first user looks at their published songs and searches them.
            WindowInput::click (upload.menu.publishedButton);
            pumpUntil ([&] { return upload.entriesContainer.recordingsList.getNumRows() == 1; }, 8000);
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 5000);
            expect (fixture.logText().contains ("Lullaby Only Dana Knows"),
                    how + ": the first user's session is logged");

            if (forced)
                expect (endSessionByService (service, main, first), how + ": signed out");
            else
                expect (logOut (main), how + ": signed out");

            expect (signInThroughForm (main, second), how + ": the second user signed in");
            WindowInput::click (main.navigationBar->uploadButton);
            pumpUntil ([&] { return main.getCurrentPage() == &upload; }, 3000);
            WindowInput::click (upload.menu.uploadButton);
            pumpFor (100);

            auto& wizard = ui.wizard();
            ui.dialogs.answerNext (
                { ShellTestFixture::writeRinFile (folder.getChildFile ("second.rin"), "Rene's Own") });
            WindowInput::click (ui.files().selectButton);
            expect (waitForFilesRead (ui.files()), how + ": the second user's file is read");

            service.clearJournal();
            service.scriptNext (Reply::json (500, R"({"message":"Server Error"})"), "POST", "/api/surge/recordings");
            BoxAnswerer offer ("An unidentified problem occurred", "Send");

            for (auto* toggle : { &wizard.termsComponent.agreeToTermsToggle,
                                  &wizard.termsComponent.thirdPartyUseToggle,
                                  &wizard.termsComponent.consentToggle })
                WindowInput::click (*toggle, { 10, toggle->getHeight() / 2 });

            WindowInput::click (wizard.uploadActionButton);
            waitForFilesRead (ui.files());

            if (wizard.verificationComponent.isVisible())
            {
                WindowInput::click (wizard.verificationComponent.authorizingAgentToggle, { 12, 15 });
                WindowInput::click (wizard.verificationComponent.okButton);
            }

            auto sentLog = [&]() -> std::optional<brvn::standin::RecordedRequest>
            {
                for (const auto& request : service.journal())
                    if (str (request.path).endsWith ("/log"))
                        return request;

                return {};
            };

            expect (pumpUntil ([&] { return sentLog().has_value(); }, 10000), how + ": the report is sent");
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 5000);

            if (const auto log = sentLog())
            {
                const auto text = partText (*log, "log");
                expectEquals (
                    str (log->header ("quillon-user-id")), str (second.id), how + ": sent by the second user");
                expect (text.contains ("surge/recordings"), how + ": the second user's upload is in it");

                for (const auto& firstUsers :
                     { str (first.email), juce::String ("Lullaby Only Dana Knows"), juce::String ("hush now") })
                    expect (! text.contains (firstUsers), how + ": nothing of the first user's: " + firstUsers);
            }

            closeAlerts();
        }
    }

    /** Replies to the first user that come once they have signed out and the second has signed
        in: none is shown to the second user, written into their document or folder, sent on
        under their id, or signs them out, and nothing waits for them. */
    void testLateReplies()
    {
        const auto first = brvn::standin::accounts::demoAccount();
        auto second = brvn::standin::accounts::secondAccount();
        second.thumbnailPath = {};

        enum class Request
        {
            picture,
            lookUp,
            download,
            report,
            unionForm
        };

        struct Case
        {
            const char* what;
            Request request;
            int status; // of the reply the first user's request gets
        };

        const Case cases[] = {
            { "the first user's picture, which arrives after their Logout", Request::picture, 200 },
            { "the first user's profile search, answered that nobody has the address", Request::lookUp, 404 },
            { "the first user's profile search, answered that their session has ended", Request::lookUp, 401 },
            { "the first user's download of a published recording, which ends after the second signed in",
              Request::download,
              200 },
            { "the first user's report, whose document comes after the second signed in", Request::report, 200 },
            { "the first user's report, whose download fails after the second signed in", Request::report, 500 },
            { "the first user's AFM B4 form, whose document comes after the second signed in",
              Request::unionForm,
              200 },
        };

        for (const auto& c : cases)
        {
            const juce::String what (c.what);
            beginTest (what);

            ShellTestFixture fixture;
            auto& service = fixture.service;
            brvn::standin::accounts::addAccount (service, second);
            const auto api = brvn::standin::accounts::apiPath (service);
            const auto folder = fixture.folder.getChildFile ("songs");
            const auto rinText =
                ShellTestFixture::writeRinFile (folder.getChildFile ("published.rin")).loadFileAsString().toStdString();

            // Each has a published recording.
            for (const auto& id : { first.id, second.id })
                brvn::standin::uploads::publish (
                    service, id, R"({"title":"Song )" + id + R"(","artist_name":"Ann","is_public":"1"})", rinText);

            const std::map<Request, std::pair<std::string, std::string>> routes {
                { Request::picture, { "GET", "/files/" + first.thumbnailPath } },
                { Request::lookUp, { "POST", api + "profile/lookup" } },
                { Request::download, { "GET", "/files/rin/*" } },
                { Request::report, { "GET", "/files/reports/*" } },
                { Request::unionForm, { "GET", "/files/reports/*" } },
            };
            HeldRoute held (service, routes.at (c.request).first, routes.at (c.request).second);

            SignedInMainWindow w (fixture);
            w.window.setSize (1280, 900);
            pumpFor (100);
            expect (w.signedIn, what);

            auto& main = w.main;
            auto& editor = main.getEditor();
            auto* container = dynamic_cast<ParticipantEditorContainer*> (editor.content.participants.page.get());
            auto* header =
                dynamic_cast<ParticipantEditorContainer::HeaderComponent*> (editor.content.participants.header.get());
            expect (container != nullptr && header != nullptr);

            if (container == nullptr || header == nullptr)
                continue;

            auto participants = [&] { return editor.editorState.editorRin.rin.participantList.tree.getNumChildren(); };
            auto noWindowUp = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; };

            // A look-up of an address on the participants page of the user's own file.
            auto lookUp = [&] (const juce::String& fileName, const juce::String& address)
            {
                editor.loadRinFileWithWarnings (
                    ShellTestFixture::writeRinFile (folder.getChildFile (fileName)), true, false);
                WindowInput::click (*editor.navigationMenu.buttons[1]);
                pumpFor (50);
                WindowInput::click (header->addParticipantButton->button);
                pumpUntil ([&] { return container->newParticipantWizard != nullptr; }, 2000);

                if (auto* wizard = container->newParticipantWizard.get())
                {
                    WindowInput::type (*wizard->emailEditor, address);
                    pumpUntil ([&] { return wizard->nextButton->isEnabled(); }, 2000);
                    WindowInput::click (*wizard->nextButton);
                }
            };

            // "Download RIN File" of the user's published recording, into a folder of theirs.
            auto download = [&] (const juce::String& into)
            {
                WindowInput::click (main.navigationBar->uploadButton);
                pumpUntil ([&] { return main.getCurrentPage() == main.upload.get(); }, 3000);
                WindowInput::click (main.upload->menu.publishedButton);
                auto& list = main.upload->entriesContainer.recordingsList;
                pumpUntil ([&] { return list.getNumRows() == 1 && noWindowUp(); }, 8000);
                expectEquals (list.getNumRows(), 1, what + ": the user's own recording is listed");

                if (auto* row = list.getRowView (0))
                {
                    const auto target = fixture.folder.getChildFile (into);
                    target.createDirectory();
                    w.dialogs.answerNext ({ target });
                    row->actionsBox.setSelectedId (RecordingEntry::downloadRinFile, juce::sendNotificationAsync);
                    pumpFor (50);
                }
            };

            // The exports page's report of a recording (type 4), or its AFM B4 form of a session,
            // into a folder of the user's.
            const brvn::testing::TemporaryFolder sessionFiles;
            const juce::Array<juce::File> sessionRins {
                unionFormTests::writeRin (sessionFiles, "b.rin", "Second Song", "Dawn", "2", unionFormTests::afmBand()),
                unionFormTests::writeRin (sessionFiles, "a.rin", "First Song", "Dawn", "1", unionFormTests::afmBand())
            };
            auto& wizard = main.getExports();

            auto chooseType = [&] (int typeId)
            {
                pumpUntil (noWindowUp, 5000);
                WindowInput::click (main.navigationBar->settingsButton);
                WindowInput::click (main.navigationBar->exportsButton);
                pumpUntil ([&] { return main.getCurrentPage() == &wizard; }, 3000);

                if (auto* button = wizard.typeSelection->findButton (typeId))
                    WindowInput::click (*button, { 12, button->getHeight() / 2 });

                WindowInput::click (wizard.typeSelection->nextButton);
                pumpFor (50);
            };

            auto reportFolder = [&] (const juce::String& folderName)
            {
                const auto target = fixture.folder.getChildFile (folderName);
                target.createDirectory();
                return target;
            };

            auto generate = [&] (Request request, const juce::File& into)
            {
                if (request == Request::report)
                {
                    chooseType (4);
                    w.dialogs.answerNext ({ folder.getChildFile ("published.rin") });
                    WindowInput::click (wizard.fileSelection->fileSelector.selectButton);
                    pumpFor (50);
                    w.dialogs.answerNext ({ into });
                    WindowInput::click (wizard.fileSelection->folderSelector.changeButton);
                    pumpFor (50);
                    WindowInput::click (wizard.fileSelection->generateButton);
                    return;
                }

                wizard.report.files = sessionRins;
                chooseType (18);

                if (auto* page = wizard.unionFormGenerator.get())
                {
                    unionFormTests::completeAfmForm (*page, "RP-" + brvn::SessionManager::getActiveUser().userId);
                    w.dialogs.answerNext ({ into });
                    WindowInput::click (page->operationsMenu->exportButton);
                }
            };

            const auto firstReports = reportFolder ("first user's reports");
            // Boxes that would tell of a report are answered and counted, as a user closes them.
            BoxAnswerer generated ("Report generated", "Close");
            BoxAnswerer notGenerated ("Could not generate report", "Close");
            const auto reportBoxes = [&] { return generated.messages.size() + notGenerated.messages.size(); };

            if (c.request == Request::lookUp)
                lookUp ("first.rin", "who.is.this@elsewhere.test");
            else if (c.request == Request::download)
                download ("first user's downloads");
            else if (c.request == Request::report || c.request == Request::unionForm)
                generate (c.request, firstReports);

            expect (pumpUntil ([&] { return held.isHolding(); }, 5000), what + ": the request is under way");
            // The request's window has gone: the download runs on without one.
            expect (pumpUntil (noWindowUp, 5000), what + ": no window up");

            // The address of the held request, which the log of the next user's session must not name.
            juce::String heldAddress;
            const auto heldPath = str (routes.at (c.request).second).upToLastOccurrenceOf ("*", false, false);

            for (const auto& request : service.journal())
                if (str (request.method) == str (routes.at (c.request).first)
                    && str (request.path).startsWith (heldPath))
                    heldAddress = str (request.path);

            expect (heldAddress.isNotEmpty(), what);
            expect (logOut (main), what);

            // A picture can arrive while nobody is signed in; the other answers are given after
            // the second user has signed in.
            if (c.request == Request::picture)
            {
                held.release (Reply::text (200, brvn::standin::accounts::demoProfileImage(), "image/png"));
                pumpFor (500);
            }

            expect (signInThroughForm (main, second), what + ": the second user signed in");
            service.clearJournal();

            if (c.request == Request::picture)
            {
                pumpFor (300);
                expect (! headerPicture (main).has_value(),
                        what + ": the second user, who has no picture, is shown none");
                expect (! fixture.logText().contains (heldAddress), what + ": nothing of it in the second user's log");
            }
            else
            {
                editor.loadRinFileWithWarnings (
                    ShellTestFixture::writeRinFile (folder.getChildFile ("second.rin")), true, false);
                pumpFor (100);
                const auto before = participants();

                held.release (c.status == 401   ? Reply::json (401, R"({"message":"Unauthenticated."})")
                              : c.status == 404 ? Reply::json (404, R"({"message":"No profile was found."})")
                              : c.status == 500 ? Reply::json (500, R"({"message":"Server Error"})")
                                                : Reply::text (200, rinText, "application/octet-stream"));

                // Past the 2000 ms after which a refused session signs out.
                pumpFor (c.status == 401 ? 2800 : 800);
                expectEquals (participants(), before, what + ": nothing added to their document");
                expect (! fixture.logText().contains (heldAddress), what + ": nothing of it in the second user's log");
                expect (! fixture.logText().contains (str (first.email)),
                        what + ": nothing of the first user's session in the second user's log");
                expectEquals (requestsTo (service, "/profile/invite").joinIntoString ("; "),
                              juce::String(),
                              what + ": no invitation under their id");
                expect (! main.loginContainer->isVisible(), what + ": still signed in");
                expectEquals (brvn::SessionManager::getActiveUser().userId, str (second.id), what);
                expectEquals (openAlertTitles().joinIntoString ("|"), juce::String(), what + ": no alert");
                expectEquals (reportBoxes(),
                              0,
                              what + ": no report box: " + generated.messages.joinIntoString ("|")
                                  + notGenerated.messages.joinIntoString ("|"));
                expectEquals (firstReports.getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                                  | juce::File::ignoreHiddenFiles),
                              0,
                              what + ": nothing comes into the first user's folder");

                // Their own request goes, under their id, and reports to them.
                service.clearJournal();

                if (c.request == Request::lookUp)
                {
                    lookUp ("second-again.rin", "someone.else@elsewhere.test");
                    expect (pumpUntil (
                                [&] {
                                    return requestsTo (service, "/profile/lookup").contains ("POST " + str (second.id));
                                },
                                5000),
                            what + ": the second user's own look-up is sent: "
                                + requestsTo (service, "/profile/lookup").joinIntoString ("; "));
                    pumpFor (300);
                }
                else if (c.request == Request::report || c.request == Request::unionForm)
                {
                    const auto secondReports = reportFolder ("second user's reports");
                    generate (c.request, secondReports);
                    expect (pumpUntil ([&] { return reportBoxes() == 1; }, 8000),
                            what + ": the second user is told of their own report");
                    expectEquals (generated.messages.size(), c.status == 200 ? 1 : 0, what);
                    expectEquals (
                        secondReports.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles),
                        c.status == 200 ? 1 : 0,
                        what + ": into their own folder");
                    expect (requestsTo (service, "/report-generator/request").contains ("POST " + str (second.id)),
                            what + ": asked for under their id");
                }
                else
                {
                    download ("second user's downloads");
                    expect (pumpUntil ([] { return openAlertTitles().size() > 0; }, 8000), what);
                    expectEquals (openAlertTitles().joinIntoString ("|"),
                                  juce::String ("Completed"),
                                  what + ": the second user's own download");
                    const auto journal = service.journal();
                    expect (std::any_of (journal.begin(),
                                         journal.end(),
                                         [&] (const auto& request)
                                         {
                                             return request.path.find ("rin/recording/") != std::string::npos
                                                    && request.header ("quillon-user-id") == second.id;
                                         }),
                            what + ": asked for under their id");
                }

                closeAlerts();
            }

            saveWindowShot (
                w.window, "ondara_user_change_late_" + juce::String ((int) c.request) + "_" + juce::String (c.status));
            closeAlerts();
        }
    }
};

static UserChangeFormsTest userChangeFormsTest;
} // namespace ondara::testing
