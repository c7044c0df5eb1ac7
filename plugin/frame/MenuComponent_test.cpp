/*
 * Checks the menu's slide, the screens it opens, its login buttons and its LOAD flow inside an
 * editor. Most tests start from OpenMenu, which fills the state, opens the editor and clicks the
 * menu open. File dialogs take their answers from a queue that a test fills before it clicks, and
 * the recorded requests tell how many dialogs were asked for and in which order. Slides, exports
 * and imports finish through the message loop, so a test first waits for one visible result and
 * then checks the rest.
 */
#include "bridge/BridgeTestFixtures.h"
#include "testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
using brvn::pluginTests::EditorFixture;

/** The editor on the credit list of a full project, with the menu open. */
struct OpenMenu : EditorFixture
{
    OpenMenu()
    {
        // The project and the current screen are set before open(), because
        // navigation::showOnOpening() picks the first screen from the root.
        pluginState::replaceContent (root(), bridgeFixtures::makeFullProject());
        root().setProperty (PluginStateIds::currentComponent, ids::creditScreen, nullptr);
        open();
        // The point is the centre of the bounds QXBaseComponent::resized() gives menuButton: 362 +
        // 28 / 2 = 376 and 29 + 26 / 2 = 42.
        window.click (child (ids::creditScreen), { 376, 42 }); // the screen's menu button
        // Waits until the slide has reached the left edge, so that later clicks do not meet a
        // moving menu.
        brvn::testing::pumpUntil ([this] { return menu().getX() == 0; });
    }

    MenuComponent& menu() { return childAs<MenuComponent> (ids::menu); }
    juce::String song()
    {
        // Looked up from the root on each call, since an import replaces the groups and a kept
        // handle would go on showing the old song.
        return root().getChildWithName (PluginStateIds::CreditGroup)[PluginStateIds::song].toString();
    }

    /** A RIN file of another project. */
    juce::File otherProjectFile()
    {
        auto other = bridgeFixtures::makeFullProject();
        other.getChildWithName (PluginStateIds::CreditGroup).setProperty (PluginStateIds::song, "Other Song", nullptr);
        // The export is given undo managers of its own, which keeps the fixture's history out of
        // it.
        juce::UndoManager first, second;
        const auto file = folder.getChildFile ("other.rin");
        const auto written = ImportExportComponentBase (other, first, second).exportRinFile (file);
        jassert (written);
        // In release builds jassert drops its expression, which would leave the variable unused.
        juce::ignoreUnused (written);
        return file;
    }
};
} // namespace

class MenuComponentTest final : public juce::UnitTest
{
public:
    MenuComponentTest() : juce::UnitTest ("Plug-in menu", "corvina") {}

    void runTest() override
    {
        beginTest ("the menu slides in over the wizard screen and out to the left, staying visible there");
        {
            EditorFixture fixture;
            fixture.open();
            auto& menu = fixture.childAs<MenuComponent> (ids::menu);
            expect (! menu.isVisible());

            fixture.window.click (fixture.child (ids::creditScreen), { 376, 42 });
            expect (menu.isVisible());
            // Read straight after the click: the animation has made the menu visible, but the
            // message loop has not yet run to move it all the way.
            expect (menu.getX() < 0, "it moves, it does not jump");
            // The slide ends at the size of the editor, 451 x 700. It takes 150 ms, so the limit
            // of 1000 ms leaves ample room.
            expect (brvn::testing::pumpUntil ([&] { return menu.getBounds() == juce::Rectangle<int> (0, 0, 451, 700); },
                                              1000));

            fixture.click (menu.closeButton);
            // The closed menu rests one window width to the left: 0 - 451 = -451, which puts its
            // right edge at 0.
            expect (brvn::testing::pumpUntil ([&] { return menu.getX() == -451; }, 1000));
            expect (menu.isVisible() && fixture.child (ids::creditScreen).isVisible());
            // The menu is no wizard screen, so neither opening nor closing it may change the
            // recorded screen.
            expectEquals (fixture.root()[PluginStateIds::currentComponent].toString(), ids::creditScreen);
        }

        beginTest (
            "EXPORT / SEND and LOG IN show their screens above the menu; ABOUT and its logo lead back to the wizard");
        {
            OpenMenu fixture;
            auto& menu = fixture.menu();

            fixture.click (menu.exportSendButton);
            // Comparing the joined list fails on a child too many as well as on one that is
            // missing or out of order.
            expectEquals (fixture.visibleChildren().joinIntoString (","),
                          ids::creditScreen + "," + ids::menu + "," + ids::exportSend);
            fixture.click (fixture.childAs<ExportSendComponent> (ids::exportSend).menuButton);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen + "," + ids::menu);

            fixture.click (menu.signInButton);
            expectEquals (fixture.visibleChildren().joinIntoString (","),
                          ids::creditScreen + "," + ids::menu + "," + ids::login);
            fixture.click (fixture.childAs<LoginComponent> (ids::login).cancelButton);

            fixture.click (menu.aboutButton);
            expect (menu.aboutComponent.isVisible());
            // The about page is a member of the menu and is therefore asked directly; these bounds
            // make it cover the whole menu.
            expect (menu.aboutComponent.getBounds() == juce::Rectangle<int> (0, 0, 451, 700));
            expectEquals (menu.aboutComponent.versionLabel.getText(), juce::String ("Version 4.0"));
            fixture.click (menu.aboutComponent.cancelButton);
            expect (! menu.aboutComponent.isVisible() && menu.isVisible());

            fixture.click (menu.aboutButton);
            fixture.click (menu.aboutComponent.logoButton);
            // Unlike the cancel button, which returns to the menu, the logo takes the menu away
            // too.
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen);
            expectEquals (fixture.root()[PluginStateIds::currentComponent].toString(), ids::creditScreen);

            // Hidden while open, it comes back at once where it was.
            fixture.window.click (fixture.child (ids::creditScreen), { 376, 42 });
            expect (menu.isVisible() && menu.getX() == 0 && ! menu.aboutComponent.isVisible());
        }

        beginTest ("LOG IN and LOG OUT follow isLoggedIn, also while the menu is closed and after an import");
        {
            OpenMenu fixture;
            auto& menu = fixture.menu();
            expect (menu.signInButton.isVisible() && ! menu.signOutButton.isVisible());

            // Hidden first, to show that the buttons follow the property itself and are not just
            // refreshed when the menu is shown.
            menu.setVisible (false);
            // A ValueTree calls its listeners inside setProperty(), so the buttons can be checked
            // at once without waiting.
            fixture.root().setProperty (PluginStateIds::isLoggedIn, true, nullptr);
            expect (menu.signOutButton.isVisible() && ! menu.signInButton.isVisible());
            fixture.root().setProperty (PluginStateIds::currentComponent, ids::samples, nullptr);
            expect (menu.signOutButton.isVisible());

            // The import replaces project data, yet the login flag set above has to outlive it.
            expect (menu.importRinFile (fixture.otherProjectFile()).imported);
            expect (menu.signOutButton.isVisible() && ! menu.signInButton.isVisible());
            // Changed once more after the import, to show that the menu still reacts to the same
            // root.
            fixture.root().setProperty (PluginStateIds::isLoggedIn, false, nullptr);
            expect (menu.signInButton.isVisible() && ! menu.signOutButton.isVisible());
        }

        beginTest ("LOAD, YES: the project goes to a file first, then the chosen file replaces it");
        {
            OpenMenu fixture;
            auto& menu = fixture.menu();
            const auto backup = fixture.folder.getChildFile ("backup.rin");
            // Queued in the order the dialogs will ask: first where to save the current project,
            // then which file to load.
            fixture.dialogs.answerNext ({ backup });
            fixture.dialogs.answerNext ({ fixture.otherProjectFile() });
            // Stages an edit in the second undo manager, so that it has history. The canUndo()
            // check at the end would find that history if the import left it there.
            fixture.processor.getSecondUndoManager().beginNewTransaction();
            fixture.root()
                .getChildWithName (PluginStateIds::LyricsGroup)
                .setProperty (PluginStateIds::lyrics, "staged", &fixture.processor.getSecondUndoManager());

            fixture.click (menu.loadButton);
            expect (menu.loadConfirmation.isVisible());
            expectEquals (menu.loadConfirmation.titleLabel.getText(), juce::String ("EXPORT CURRENT PROJECT"));
            fixture.click (menu.loadConfirmation.yesButton);
            // The song changes only at the end of the chain, after both dialogs and the export, so
            // everything below can be checked without further waiting.
            expect (brvn::testing::pumpUntil ([&] { return fixture.song() == "Other Song"; }));

            expectEquals (fixture.dialogs.requests.size(), 2);
            const auto& save = fixture.dialogs.requests.getReference (0);
            // Request 0 is the save and request 1 the open dialog, which proves that the export
            // was asked for before the load.
            expect (save.mode == brvn::FileDialogRequest::Mode::saveFile && save.warnAboutOverwriting);
            expectEquals (save.title, juce::String ("Select RIN File(s)"));
            expectEquals (save.filePatterns, juce::String ("*.rin"));
            expect (fixture.dialogs.requests.getReference (1).mode == brvn::FileDialogRequest::Mode::openFiles);

            const auto written = brvn::RinXmlDecoder::decodeFile (backup);
            expect (written.decoded);
            // Compared with a fresh full project, to show that the backup holds the participants
            // from before the load.
            expectEquals (bridgeFixtures::participantSummary (written.rin),
                          bridgeFixtures::participantSummary (
                              rinBridge::convertValueTreeToRin (bridgeFixtures::makeFullProject())));

            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen);
            expectEquals (fixture.root()[PluginStateIds::currentComponent].toString(), ids::creditScreen);
            expect (! fixture.processor.getSecondUndoManager().canUndo(), "undo never brings the old project back");
        }

        beginTest ("LOAD, YES with an export that fails says so and imports nothing; NO imports at once");
        {
            OpenMenu fixture;
            auto& menu = fixture.menu();
            // A path below a plain file cannot be created, which makes the export fail without
            // relying on folder permissions.
            const auto notAFolder = fixture.folder.write ("plain.txt", "a file, not a folder");
            fixture.dialogs.answerNext ({ notAFolder.getChildFile ("backup.rin") });
            // Stays in the queue when the export fails, since no open dialog is asked for then;
            // the NO click further down uses it.
            fixture.dialogs.answerNext ({ fixture.otherProjectFile() });

            fixture.click (menu.loadButton);
            fixture.click (menu.loadConfirmation.yesButton);
            expect (brvn::testing::pumpUntil (
                [&] { return menu.bubbles.getShownTexts().contains ("Failed to export to .rin file"); }));
            // Only the save was asked for. The count reaches 2 after NO, whose single dialog is
            // the one for opening a file.
            expectEquals (fixture.dialogs.requests.size(), 1);
            expectEquals (fixture.song(), juce::String ("Night Drive"));
            expect (menu.isVisible() && ! menu.loadConfirmation.isVisible());

            fixture.click (menu.loadButton);
            fixture.click (menu.loadConfirmation.noButton);
            expect (brvn::testing::pumpUntil ([&] { return fixture.song() == "Other Song"; }));
            expectEquals (fixture.dialogs.requests.size(), 2);
            // Request 0 is the failed save from before, so index 1 belongs to NO and shows that it
            // skips the export.
            expect (fixture.dialogs.requests.getReference (1).mode == brvn::FileDialogRequest::Mode::openFiles);
            expect (! menu.isVisible());
        }

        beginTest ("LOAD of a file that is not a RIN document says so and changes nothing");
        {
            OpenMenu fixture;
            auto& menu = fixture.menu();
            // The unclosed tag makes this malformed XML, so the import has to fail while reading
            // it.
            fixture.dialogs.answerNext ({ fixture.folder.write ("broken.rin", "<RIN><not closed") });
            // A snapshot of the whole tree, taken just before the clicks, so that a change to any
            // property or group would show, the current screen included.
            const auto before = fixture.root().toXmlString();

            fixture.click (menu.loadButton);
            fixture.click (menu.loadConfirmation.noButton);
            expect (brvn::testing::pumpUntil (
                [&] { return menu.bubbles.getShownTexts().contains ("Failed to import .rin file"); }));
            expectEquals (fixture.root().toXmlString(), before);
            // After a failed load the menu stays open, whereas a successful one leaves only the
            // credit list.
            expect (menu.isVisible());
        }

        beginTest (
            "LOAD of a file of two recordings imports the first and says over the credit list what was left out");
        {
            const auto fixtures = juce::SystemStats::getEnvironmentVariable ("BRVN_RIN_FIXTURES", {});

            if (fixtures.isEmpty())
            {
                logMessage ("Skipped: BRVN_RIN_FIXTURES names no folder of test files");
                // Leaves runTest() altogether, so a test added below this one would be skipped too
                // whenever the folder is not set.
                return;
            }

            OpenMenu fixture;
            auto& menu = fixture.menu();
            fixture.dialogs.answerNext ({ juce::File (fixtures).getChildFile ("foreign/values/two-sides.rin") });

            fixture.click (menu.loadButton);
            fixture.click (menu.loadConfirmation.noButton);
            expect (brvn::testing::pumpUntil ([&] { return fixture.song() == "Tide Song"; }));

            GenericMessageComponent* overlay = nullptr;

            // The message overlay has no component ID, so navigation::findChild() cannot reach it
            // and it is looked up by type.
            for (auto* c : fixture.editor->getChildren())
                if (auto* found = dynamic_cast<GenericMessageComponent*> (c))
                    overlay = found;

            expect (overlay != nullptr && overlay->isVisible());

            // A failed expect() is recorded and the test goes on, so the pointer has to be checked
            // again before it is used.
            if (overlay != nullptr)
            {
                expectEquals (overlay->titleLabel.getText(), ImportExportComponentBase::partlyImportedTitle);
                // The file holds two recordings and the first is imported, which leaves 2 - 1 = 1
                // to report, named by its title.
                expectEquals (overlay->messageLabel.getText(),
                              juce::String ("Only the first recording of two-sides.rin was imported. Not imported: 1 "
                                            "more recording (\"Low Water\"), 1 more musical work and 1 more project."));
            }

            expect (fixture.child (ids::creditScreen).isVisible());
            fixture.screenshot ("corvina_import_first_recording_only");

            if (overlay != nullptr)
                fixture.click (overlay->okButton);

            // A missing overlay has already been reported above and is not counted as a second
            // failure here.
            expect (overlay == nullptr || ! overlay->isVisible());
        }
    }
};

static MenuComponentTest menuComponentTest;
