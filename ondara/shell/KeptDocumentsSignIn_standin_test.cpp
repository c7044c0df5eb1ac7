/*
 * Checks what becomes of an edited document that a forced sign-out left open when a different user
 * signs in. One fixture, main window and editor serve the whole run, so each refused round ends by
 * clearing the modified flag and closing the documents. A round edits, signs out, prepares an
 * answer to the save prompt, types the other user's sign-in and then compares session, document
 * and file with what was noted before. The answer has to be prepared first, because the prompt
 * opens while messages are being pumped.
 */
#include "ShellTestFixture.h"

#include "web/UserSession.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
namespace
{
/** Clicks through a window's peer, where the window system sends them, and typing into a field. */
struct PeerInput
{
    explicit PeerInput (juce::Component& w) : window (w) {}

    /** From inside a box's modal loop nothing is pumped: the loop is running already. */
    void click (juce::Component& target, bool pump = true)
    {
        // Each click is stamped one second after the time the last one returned, so that clicks in
        // a row do not merge into a double click.
        time = brvn::widgetTests::clickThroughPeer (window, target, time + 1000);

        if (pump)
            pumpFor (40);
    }

    /** A click into the field, then the keys straight to it: with no window manager the
        virtual display may give the keyboard to no window after a box's window has closed. */
    void typeInto (juce::TextEditor& field, const juce::String& text)
    {
        click (field);
        field.grabKeyboardFocus();
        // Selects everything first, so the typed text replaces what the field holds. A refused
        // sign-in leaves the address standing, and the next one would otherwise be typed into it.
        field.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));

        for (auto c : text)
            field.keyPressed (juce::KeyPress ((int) c, {}, c));

        pumpFor (10);
    }

    juce::Component& window;
    juce::int64 time = juce::Time::currentTimeMillis();
};

/** Clicks the button of this text in the box through the box's window. */
void clickButton (juce::Component& box, const juce::String& buttonText)
{
    // A box without such a button is left untouched; the prompt then stays open and the checks
    // after it fail.
    for (auto* child : box.getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (child);
            button != nullptr && button->getButtonText() == buttonText)
        {
            PeerInput (box).click (*button, false);
            return;
        }
    }
}

/** The buttons of the save prompt, read before it is answered. */
juce::String buttonsOf (juce::ComponentPeer& peer)
{
    // Each text is followed by a bar, so two buttons read as "Save|Don't Save|" and a third would
    // show as a further part. A window that is no AlertBox gives an empty text, which fails the
    // comparison as well.
    juce::String texts;

    if (auto* box = dynamic_cast<brvn::AlertBox*> (&peer.getComponent()))
        for (auto* button : box->getButtonsInSlotOrder())
            texts << button->getButtonText() << "|";

    return texts;
}
} // namespace

/** The documents a forced sign-out kept open are never handed to another user: they are saved
    or discarded before anyone else's session starts. */
class KeptDocumentsSignInTest final : public juce::UnitTest
{
public:
    KeptDocumentsSignInTest() : juce::UnitTest ("Kept documents at another user's sign-in", "ondara") {}

    void runTest() override
    {
        beginTest ("the prompt offers only Save and Don't Save; closing it or a save that does not happen returns to "
                   "sign-in with the documents kept for their owner");

        ShellTestFixture fixture;
        SignedInMainWindow w (fixture);
        w.window.setSize (1280, 900);
        expect (w.signedIn, "the owner signed in");

        auto& main = w.main;
        auto& editor = main.getEditor();
        auto& state = editor.editorState;
        const auto owner = brvn::standin::accounts::demoAccount();
        // Starts as a copy of the owner's account, so whatever is not set below is the same for
        // both. The id is what the later session checks tell them apart by.
        auto other = owner;
        other.id = "2002";
        other.email = "rene@mirola.test";
        other.password = "rene-password";
        other.firstName = "Rene";
        brvn::standin::accounts::addAccount (fixture.service, other);

        PeerInput user (w.window);
        // Signs in the way a user does, through clicks and keys. The form is looked up on each
        // call, and the typed values are compared before the click, so that a lost key is reported
        // here and not as a failed sign-in.
        auto signInThroughForm = [&] (const brvn::standin::accounts::Account& account)
        {
            auto& form = *main.loginContainer->form;
            user.typeInto (form.emailEditor, str (account.email));
            user.typeInto (form.passwordEditor, str (account.password));
            expectEquals (form.emailEditor.getText(), str (account.email), "typed");
            expect (form.passwordEditor.getText() == str (account.password), "the password typed");
            // An open modal box would swallow the click on the button.
            expect (juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0,
                    "nothing blocks the form");
            user.click (form.signInButton);
            // Either sign is enough: a fast answer may have ended the thread before this line, and
            // then the journal already holds the request.
            expect (main.loginContainer->thread.isThreadRunning() || fixture.service.journal().size() > 0,
                    "LOG IN started the sign-in");
        };

        auto forcedSignOut = [&]
        {
            main.startSignOutKeepingDocuments();
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000), "signed out, documents kept");
            // The result is not checked here. This only gives open boxes time to close, and
            // signInThroughForm() insists that none is left.
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
        };

        // The prompt opens once the typed sign-in has been answered: on a loaded machine that
        // may take longer than the helper's usual three seconds.
        const int answerWithinTicks = 1500;

        const auto file = ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("kept.rin"), "Kept Song");
        // Kept for comparison after every refusal, two of which press Save and must still leave
        // the file alone.
        const auto onDisk = file.loadFileAsString();

        {
            enum class Refusal
            {
                escape,
                closeWindow,
                saveCheckFails,
                saveAsCancelled
            };

            struct Case
            {
                Refusal refusal;
                const char* what;
            };

            // The first two turn the prompt down. The last two answer Save, but the save itself
            // then comes to nothing, which has to end the same way.
            const Case cases[] = {
                { Refusal::escape, "Escape" },
                { Refusal::closeWindow, "the prompt's window closed" },
                { Refusal::saveCheckFails, "Save stopped by the save check" },
                { Refusal::saveAsCancelled, "Save, then Cancel in Save As" },
            };

            for (const auto& c : cases)
            {
                const juce::String what (c.what);

                if (c.refusal == Refusal::saveAsCancelled)
                    editor.createNewRin(); // never saved: Save asks where
                else
                    editor.loadRinFileWithWarnings (file, true, false);

                auto& recording = state.editorRin.rin.recording;
                // The missing title is what sets the save-check case apart; the other three carry
                // a title and count as edited through it.
                recording.title = c.refusal == Refusal::saveCheckFails ? juce::String() : juce::String ("Edited Song");
                recording.artist_name = "Kept Artist";
                expect (state.editorRin.hasBeenModified.get(), what + ": edited");
                // Path and title are noted before the sign-out and compared twice, once after the
                // refusal and once after the owner is back.
                const auto shown = ShellTestFixture::shownPath (main);
                const auto titleBefore = recording.title.get();

                forcedSignOut();

                // Shared with the answer, which outlives this turn when the prompt never comes.
                const auto buttons = std::make_shared<juce::String>();
                // Copied, because the answer may outlive this round of the loop and must not refer
                // to its variables.
                const auto refusal = c.refusal;
                // Turns null when the window is deleted, which may happen before a late answer
                // runs.
                juce::Component::SafePointer<juce::Component> window (&w.window);
                actOnBox (
                    "Save changes",
                    [buttons, window, refusal] (juce::ComponentPeer& peer)
                    {
                        *buttons = buttonsOf (peer);

                        if (refusal == Refusal::escape && window != nullptr)
                            saveWindowShot (*window, "ondara_kept_documents_prompt");

                        if (refusal == Refusal::escape)
                            peer.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
                        else if (refusal == Refusal::closeWindow)
                            peer.handleUserClosingWindow();
                        else
                            clickButton (peer.getComponent(), "Save");
                    },
                    answerWithinTicks);

                // Set up before anything can open a file dialog. The last case reads from the
                // recorded requests that Save As really was asked for.
                w.dialogs.cancelNext();
                // Emptied so that the wait for one request below counts this sign-in and not an
                // earlier one.
                fixture.service.clearJournal();
                signInThroughForm (other);

                // The sign-in request is answered; the prompt comes and goes.
                expect (fixture.service.waitForRequests (1, 5000), what + ": the sign-in was sent");
                pumpFor (500);
                pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; },
                           3000);

                // Also proves that the prompt came at all: without it the text would still be
                // empty.
                expectEquals (*buttons, juce::String ("Save|Don't Save|"), what);
                expect (main.loginContainer->isVisible(), what + ": back on the sign-in form");
                expect (! brvn::SessionManager::getActiveUser().isSignedIn(), what + ": nobody is signed in");
                // Built anew in each round, so it shows what is stored and not what the form
                // remembers.
                const UserSession session;
                expectEquals (session.getUserId(), juce::String(), what + ": no session stored");
                expectEquals (session.getSessionToken(), juce::String(), what);
                expectEquals (main.header->nameLabel.getText(), juce::String(), what);
                expectEquals (ShellTestFixture::shownPath (main), shown, what + ": the document is still open");
                expectEquals (state.editorRin.rin.recording.title.get(), titleBefore, what + ": with its edits");
                expect (state.editorRin.hasBeenModified.get(), what + ": still unsaved");
                expectEquals (file.loadFileAsString(), onDisk, what + ": the file is untouched");
                // login() clears the password on a refusal but leaves the address in its field.
                expectEquals (main.loginContainer->form->passwordEditor.getText(), juce::String());

                if (c.refusal == Refusal::saveAsCancelled)
                    expectEquals (
                        w.dialogs.requests.getLast().title, juce::String ("Select File to Save RIN As..."), what);

                // An alert still open would block the form for the owner's sign-in that follows.
                closeAlerts();

                // Still the owner's: signing in again goes on with it, asking nothing.
                {
                    AnsweringBoxes boxes;
                    signInThroughForm (owner);
                    expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }, 8000),
                            what + ": the owner signed in");
                    pumpFor (100);
                    // No question may be asked, since the documents belong to the user coming
                    // back. The titles go into the message so that a failure names the box that
                    // appeared.
                    expectEquals (boxes.questions, 0, what + ": " + boxes.titles.joinIntoString ("|"));
                }

                expectEquals (ShellTestFixture::shownPath (main), shown, what);
                expectEquals (state.editorRin.rin.recording.title.get(), titleBefore, what);
                expect (state.editorRin.hasBeenModified.get(), what);

                // Put away before the next case, as the owner would.
                state.editorRin.hasBeenModified = false;
                editor.closeAllLoadedRins (false);
            }
        }

        beginTest ("Save writes the kept document and signs the other user in, with the documents closed");
        {
            // This document comes from a file and has a title, unlike the two Save cases above
            // that failed, so Save can finish without asking for a place.
            editor.loadRinFileWithWarnings (file, true, false);
            state.editorRin.rin.recording.title = "Saved For Its Owner";
            forcedSignOut();

            const auto asked = std::make_shared<bool> (false);
            actOnBox (
                "Save changes",
                [asked] (juce::ComponentPeer& peer)
                {
                    *asked = true;
                    clickButton (peer.getComponent(), "Save");
                },
                answerWithinTicks);
            signInThroughForm (other);
            // The form hides only when the save went through and the sign-in was let in; a refusal
            // would leave it showing until the time runs out.
            expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }, 8000), "the other user signed in");
            pumpFor (100);
            expect (*asked, "the kept document was offered for saving");

            expectEquals (brvn::SessionManager::getActiveUser().userId, str (other.id));
            expectEquals (UserSession().getUserId(), str (other.id));
            expect (! editor.hasLoadedRins(), "closed for the next user");
            expect (! state.editorRin.hasBeenModified.get());
            // Decoded from the disk, because the editor has closed the document and could no
            // longer show what was saved.
            expectEquals (brvn::RinXmlDecoder::decodeFile (file).rin.recording.title.get(),
                          juce::String ("Saved For Its Owner"),
                          "the owner's edits are in the file");
        }
    }
};

static KeptDocumentsSignInTest keptDocumentsSignInTest;
} // namespace ondara::testing
