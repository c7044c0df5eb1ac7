#include "bridge/BridgeTestFixtures.h"
#include "testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
using brvn::pluginTests::EditorFixture;

/** The export and send screen shown over the menu, on a full project. */
struct OpenExportScreen : EditorFixture
{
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
        return brvn::testing::pumpUntil ([&] { return screen().bubbles.getShownTexts().contains (text); }, 2000);
    }
};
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
            const auto expected = rinBridge::convertValueTreeToRin (fixture.root());

            fixture.click (fixture.screen().exportButton);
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
            const auto notAFolder = fixture.folder.write ("plain.txt", "a file, not a folder");
            fixture.dialogs.answerNext ({ notAFolder.getChildFile ("x.rin") });
            fixture.click (fixture.screen().exportButton);
            expect (fixture.bubbleShows ("Failed to export to .rin file"));
            expect (! notAFolder.getChildFile ("x.rin").exists());

            OpenExportScreen cancelled;
            cancelled.dialogs.cancelNext();
            cancelled.click (cancelled.screen().exportButton);
            brvn::testing::pumpFor (100);
            expectEquals (cancelled.dialogs.requests.size(), 1);
            expect (cancelled.screen().bubbles.getShownTexts().isEmpty());
            expectEquals (cancelled.folder.getFolder().getNumberOfChildFiles (juce::File::findFiles), 0);
        }

        beginTest ("the project line follows song and artist, hidden or not");
        {
            EditorFixture fixture;
            fixture.open();
            auto& screen = fixture.childAs<ExportSendComponent> (ids::exportSend);
            auto creditGroup = fixture.root().getChildWithName (PluginStateIds::CreditGroup);
            expectEquals (screen.projectLabel.getText(), juce::String ("\"Untitled\" shared by Unknown"));

            creditGroup.setProperty (PluginStateIds::song, "Night Drive", nullptr);
            expectEquals (screen.projectLabel.getText(), juce::String ("\"Night Drive\" shared by "));
            creditGroup.setProperty (PluginStateIds::artist, "The Vans", nullptr);
            expectEquals (screen.projectLabel.getText(), juce::String ("\"Night Drive\" shared by The Vans"));
        }

        beginTest ("home goes back to the wizard screen; the send pop-up keeps its place and text");
        {
            OpenExportScreen fixture;
            fixture.root().setProperty (PluginStateIds::isLoggedIn, true, nullptr);
            auto& popup = fixture.screen().sendPopup;
            expect (popup.getPosition() == juce::Point<int> (38, 700));

            fixture.click (fixture.screen().sendButton);
            expect (brvn::testing::pumpUntil (
                [&] { return popup.getBounds() == juce::Rectangle<int> (38, 397, 375, 318); }, 1000));
            expect (! fixture.child (ids::login).isVisible());
            expect (! popup.sendButton.isEnabled());
            fixture.type (popup.emailField, "a");
            expect (popup.sendButton.isEnabled());

            fixture.click (fixture.screen().homeButton);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen);

            fixture.child (ids::menu).setVisible (true);
            fixture.click (fixture.childAs<MenuComponent> (ids::menu).exportSendButton);
            expect (popup.isVisible() && popup.getY() == 397);
            expectEquals (popup.emailField.getText(), juce::String ("a"));

            fixture.click (popup.closeButton);
            expect (brvn::testing::pumpUntil ([&] { return popup.getY() == 700; }, 1000));
            expectEquals (popup.emailField.getText(), juce::String ("a"));
        }
    }
};

static ExportSendComponentTest exportSendComponentTest;
