/*
 * Drives the export and send screen through a real editor, with clicks and typing, and checks
 * files, bubbles and visible screens. Most file dialogs are answered by the fixture, which also
 * records each request; one test instead operates the dialog's own window under a temporary home
 * folder. Since exports, bubbles and animations finish in later messages, the checks pump the
 * message loop until a condition holds or a time limit passes. An answer for a dialog has to be
 * queued before the click that opens it.
 */
#include "bridge/BridgeTestFixtures.h"
#include "testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
using brvn::pluginTests::EditorFixture;

/** The export and send screen shown over the menu, on a full project. */
struct OpenExportScreen : EditorFixture
{
    // The project and the current screen are set before open(), so the editor is built on them.
    // The export screen is then reached by a click on the menu's button, as a user would reach it.
    OpenExportScreen()
    {
        pluginState::replaceContent (root(), bridgeFixtures::makeFullProject());
        root().setProperty (PluginStateIds::currentComponent, ids::creditScreen, nullptr);
        open();
        child (ids::menu).setBounds (0, 0, 451, 700);
        child (ids::menu).setVisible (true);
        click (childAs<MenuComponent> (ids::menu).exportSendButton);
    }

    ExportSendComponent& screen() { return childAs<ExportSendComponent> (ids::exportSend); }

    bool bubbleShows (const juce::String& text)
    {
        // The bubble comes from a callback after the click, so messages must run first. A bubble
        // that never comes costs the full two seconds and gives false.
        return brvn::testing::pumpUntil ([&] { return screen().bubbles.getShownTexts().contains (text); }, 2000);
    }
};

/** A home folder of the test's own, with a documents folder, for as long as the object lives. */
struct ScopedHome
{
    // The old value is read while the members are initialised, before the body replaces HOME for
    // the whole process. The order of the fields matters: documents is built from home.
    ScopedHome() : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
    {
        documents.createDirectory();
        setenv ("HOME", home.getFolder().getFullPathName().toRawUTF8(), 1);
    }

    // Runs before the members are destroyed, so HOME no longer names the temporary folder when
    // that object goes.
    ~ScopedHome() { setenv ("HOME", previous.toRawUTF8(), 1); }

    juce::String previous;
    brvn::testing::TemporaryFolder home { "corvinahome" };
    juce::File documents { home.getFolder().getChildFile ("Documents") };
};

/** The dialog window on show, once it is there: the file dialog or a question over it. */
template <typename Dialog>
Dialog* waitForModal()
{
    Dialog* found = nullptr;
    brvn::testing::pumpUntil (
        [&]
        {
            // The cast also selects by type: when waiting for an AlertWindow, a file dialog that
            // is still the current modal component does not end the wait.
            found = dynamic_cast<Dialog*> (juce::Component::getCurrentlyModalComponent());
            return found != nullptr;
        },
        5000);
    // Gives the new window another 100 ms of messages before the test types or clicks in it.
    brvn::widgetTests::pump (100);
    return found;
}

/** The file name box of the save dialog on show, found by the name it proposes. */
juce::TextEditor* nameBoxProposing (juce::Component& dialog, const juce::String& proposed)
{
    // Matching on the text tells the name box from other editors in the dialog. The result is null
    // when none shows exactly that text.
    return dynamic_cast<juce::TextEditor*> (
        brvn::widgetTests::findComponent (dialog,
                                          [&] (juce::Component& c)
                                          {
                                              auto* box = dynamic_cast<juce::TextEditor*> (&c);
                                              return box != nullptr && box->isShowing() && box->getText() == proposed;
                                          }));
}

/** Writes a picture of a top-level window into BRVN_SCREENSHOT_DIR, when set. */
void screenshotOf (juce::Component& window, const juce::String& name)
{
    const auto folderName = juce::SystemStats::getEnvironmentVariable ("BRVN_SCREENSHOT_DIR", {});

    if (folderName.isEmpty())
        return;

    const auto target = juce::File (folderName).getChildFile (name + ".png");
    // JUCE's file stream appends to an existing file, so a picture from an earlier run has to go
    // first.
    target.deleteFile();
    juce::FileOutputStream out (target);
    juce::PNGImageFormat().writeImageToStream (window.createComponentSnapshot (window.getLocalBounds()), out);
}
} // namespace

class ExportSendComponentTest final : public juce::UnitTest
{
public:
    ExportSendComponentTest() : juce::UnitTest ("Plug-in export and send screen", "corvina") {}

    void runTest() override
    {
        beginTest ("export writes the project as it was at the click; its re-export is identical");
        {
            OpenExportScreen fixture;
            const auto file = fixture.folder.getChildFile ("Night Drive.rin");
            fixture.dialogs.answerNext ({ file });
            // Converted before the click, so it records the state that the export has to match.
            const auto expected = rinBridge::convertValueTreeToRin (fixture.root());

            fixture.click (fixture.screen().exportButton);
            // Waiting for the bubble also makes sure the file is complete before it is decoded
            // below.
            expect (fixture.bubbleShows ("Export to .rin file successful!"));

            const auto& request = fixture.dialogs.requests.getReference (0);
            expect (request.mode == brvn::FileDialogRequest::Mode::saveFile && request.warnAboutOverwriting);
            expectEquals (request.title, juce::String ("Select RIN File(s)"));

            const auto decoded = brvn::RinXmlDecoder::decodeFile (file);
            expect (decoded.decoded);
            expectEquals (bridgeFixtures::participantSummary (decoded.rin),
                          bridgeFixtures::participantSummary (expected));

            const auto again = fixture.folder.getChildFile ("again.rin");
            expect (brvn::RinXmlEncoder::writeToFile (decoded.rin, again));
            // Two exports differ in their creation time, so both texts are cut after that tag and
            // then after the end of its line. Only what follows the timestamp line is compared.
            expectEquals (again.loadFileAsString()
                              .fromFirstOccurrenceOf ("<MessageCreatedDateTime>", false, false)
                              .fromFirstOccurrenceOf ("\n", false, false),
                          file.loadFileAsString()
                              .fromFirstOccurrenceOf ("<MessageCreatedDateTime>", false, false)
                              .fromFirstOccurrenceOf ("\n", false, false));
        }

        beginTest ("an export that cannot be written says so and leaves no file; a cancel does nothing");
        {
            OpenExportScreen fixture;
            // A plain file stands where the folder should be, so nothing can be created beneath it
            // and the write has to fail.
            const auto notAFolder = fixture.folder.write ("plain.txt", "a file, not a folder");
            fixture.dialogs.answerNext ({ notAFolder.getChildFile ("x.rin") });
            fixture.click (fixture.screen().exportButton);
            expect (fixture.bubbleShows ("Failed to export to .rin file"));
            expect (! notAFolder.getChildFile ("x.rin").exists());

            // A fresh fixture starts with no requests, bubbles or files, so the checks below see
            // the cancelled export alone.
            OpenExportScreen cancelled;
            cancelled.dialogs.cancelNext();
            cancelled.click (cancelled.screen().exportButton);
            // There is no event to wait for when nothing should happen, so a bubble gets 100 ms in
            // which it could appear.
            brvn::testing::pumpFor (100);
            // One request proves that the dialog was really asked for, and that the silence comes
            // from the cancel.
            expectEquals (cancelled.dialogs.requests.size(), 1);
            expect (cancelled.screen().bubbles.getShownTexts().isEmpty());
            expectEquals (cancelled.folder.getFolder().getNumberOfChildFiles (juce::File::findFiles), 0);
        }

        beginTest ("Export proposes the title; a name typed without an extension becomes <name>.rin, asked about "
                   "when it exists");
        {
            // Declared before the fixture, so HOME is changed before the editor opens and restored
            // only after the editor is gone.
            const ScopedHome home;
            OpenExportScreen fixture;
            const auto live = home.documents.getChildFile ("Live Take.rin");

            /** Export, the dialog driven through its window: the name typed, then Save. */
            const auto exportAs = [&] (const juce::String& typed) -> juce::Component*
            {
                // The last export's bubble goes first, so that each outcome is told by its own.
                fixture.click (fixture.screen().projectLabel);
                expect (brvn::testing::pumpUntil ([&] { return fixture.screen().bubbles.getShownTexts().isEmpty(); },
                                                  3000));
                fixture.dialogs.showNextInOwnDialog();
                fixture.click (fixture.screen().exportButton);
                auto* dialog = waitForModal<juce::Component>();

                if (dialog == nullptr)
                    return nullptr;

                auto* nameBox = nameBoxProposing (*dialog, "Night Drive.rin");
                expect (nameBox != nullptr, "the title is proposed");

                if (nameBox == nullptr)
                    return nullptr;

                screenshotOf (*dialog->getTopLevelComponent(), "export-dialog");
                nameBox->grabKeyboardFocus();
                // The typed name must replace the proposal; without the selection it would be
                // inserted into "Night Drive.rin".
                nameBox->selectAll();
                brvn::widgetTests::typeInItsWindow (*nameBox, typed);
                expectEquals (nameBox->getText(), typed);

                if (auto* save = brvn::widgetTests::findButton (*dialog, "Save"))
                    brvn::widgetTests::clickInItsWindow (*save);

                // Save may already have closed the dialog, so callers only compare this pointer
                // with null and do not use the object.
                return dialog;
            };

            expect (exportAs ("Live Take") != nullptr);
            expect (fixture.bubbleShows ("Export to .rin file successful!"));
            // Both halves matter: the extension was added, and no file with the bare typed name
            // was left beside it.
            expect (live.existsAsFile() && ! home.documents.getChildFile ("Live Take").exists());
            expect (brvn::RinXmlDecoder::decodeFile (live).decoded);
            expectEquals (fixture.dialogs.requests.getLast().initialLocation.getFullPathName(),
                          home.documents.getChildFile ("Night Drive.rin").getFullPathName());

            // The dialog asked about "Live Take"; the file that would be replaced is asked about too.
            for (const auto* answer : { "Cancel", "Overwrite" })
            {
                // This text is not a RIN document, so decoding fails as long as the old file is in
                // place and succeeds once an export has replaced it.
                live.replaceWithText ("kept");
                exportAs ("Live Take");
                auto* question = waitForModal<juce::AlertWindow>();
                expect (question != nullptr, answer);

                if (question == nullptr)
                    break;

                expectEquals (question->getName(), juce::String ("File already exists"));
                screenshotOf (*question, "export-overwrite-question");
                brvn::widgetTests::clickInItsWindow (*brvn::widgetTests::findButton (*question, answer));
                brvn::widgetTests::pump (200);

                const auto replaced = juce::String (answer) == "Overwrite";
                // One comparison covers both answers. For "Cancel" replaced is false, so the
                // bubble must stay away for the whole wait; for "Overwrite" it must appear.
                expect (replaced == fixture.bubbleShows ("Export to .rin file successful!"), answer);
                expect (replaced == brvn::RinXmlDecoder::decodeFile (live).decoded, answer);
                // After "Cancel" the old content must be intact, not merely undecodable.
                expect (replaced || live.loadFileAsString() == "kept", answer);
            }

            // A name with an extension of its own is written as typed.
            exportAs ("Live Take.xml");
            expect (fixture.bubbleShows ("Export to .rin file successful!"));
            expect (home.documents.getChildFile ("Live Take.xml").existsAsFile());
        }

        beginTest ("the project line follows song and artist, hidden or not");
        {
            EditorFixture fixture;
            fixture.open();
            auto& screen = fixture.childAs<ExportSendComponent> (ids::exportSend);
            auto creditGroup = fixture.root().getChildWithName (PluginStateIds::CreditGroup);
            // This fixture loads no project, so song and artist are both empty and the fallback
            // line shows.
            expectEquals (screen.projectLabel.getText(), juce::String ("\"Untitled\" shared by Unknown"));

            creditGroup.setProperty (PluginStateIds::song, "Night Drive", nullptr);
            // One filled property is enough to leave the fallback, even though the artist's place
            // stays blank.
            expectEquals (screen.projectLabel.getText(), juce::String ("\"Night Drive\" shared by "));
            creditGroup.setProperty (PluginStateIds::artist, "The Vans", nullptr);
            expectEquals (screen.projectLabel.getText(), juce::String ("\"Night Drive\" shared by The Vans"));
        }

        beginTest ("home goes back to the wizard screen; the send pop-up keeps its place and text");
        {
            OpenExportScreen fixture;
            // Signed in, so that the send button opens the pop-up without the sign-in screen over
            // it.
            fixture.root().setProperty (PluginStateIds::isLoggedIn, true, nullptr);
            auto& popup = fixture.screen().sendPopup;
            // The parked position: y 700 is the height of the area, so the pop-up begins right
            // below it.
            expect (popup.getPosition() == juce::Point<int> (38, 700));

            fixture.click (fixture.screen().sendButton);
            // The slide takes 150 ms of timer messages, well within the limit of one second.
            expect (brvn::testing::pumpUntil (
                [&] { return popup.getBounds() == juce::Rectangle<int> (38, 397, 375, 318); }, 1000));
            expect (! fixture.child (ids::login).isVisible());
            // The button depends on the e-mail field: disabled while it is empty, enabled after a
            // single character.
            expect (! popup.sendButton.isEnabled());
            fixture.type (popup.emailField, "a");
            expect (popup.sendButton.isEnabled());

            fixture.click (fixture.screen().homeButton);
            // Home has to hide the menu as well as the export screen, which leaves the wizard
            // screen as the one visible child.
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen);

            fixture.child (ids::menu).setVisible (true);
            fixture.click (fixture.childAs<MenuComponent> (ids::menu).exportSendButton);
            // Hiding and showing the screen does not park the pop-up again, so it is in place
            // without a second click on send.
            expect (popup.isVisible() && popup.getY() == 397);
            expectEquals (popup.emailField.getText(), juce::String ("a"));

            fixture.click (popup.closeButton);
            expect (brvn::testing::pumpUntil ([&] { return popup.getY() == 700; }, 1000));
            expectEquals (popup.emailField.getText(), juce::String ("a"));
        }
    }
};

// The base class's constructor adds each test object to JUCE's global list, so this instance is
// what lets a runner find the test.
static ExportSendComponentTest exportSendComponentTest;
