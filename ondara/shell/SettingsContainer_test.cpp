/*
 * Drives a real settings page through its buttons and checks the alerts, the file requests and
 * what ends up on disk. File choosers and question boxes get their answers in advance, and the
 * profile list and the session live in a temporary folder. The sections depend on their order:
 * import leaves Alma and Ben in the list, the refusal and export sections count on those two, and
 * the deletion then empties it. A section moved or removed can therefore break the ones after it.
 */
#include "SettingsContainer.h"
#include "ShellTestHelpers.h"
#include "web/UserSession.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara::testing
{
class SettingsContainerTest final : public juce::UnitTest
{
public:
    SettingsContainerTest() : juce::UnitTest ("Settings page", "ondara") {}

    // Builds a profile whose participant has a name of its own: "Alma" gives a profile called Alma
    // with the participant name "Alma Person". The nullptr passed to setProperty means that the
    // change is not recorded for undo.
    static brvn::LocalProfile profileNamed (const juce::String& name)
    {
        brvn::Participant participant (nullptr);
        participant.tree.setProperty ("name", name + " Person", nullptr);
        return brvn::LocalProfile (name, participant);
    }

    // Writes the format that the page imports. With no names the file holds just the root element,
    // which serves as the empty list at the start of the test.
    static void writeProfileFile (const juce::File& file, const juce::StringArray& names)
    {
        juce::XmlElement root ("LOCAL_PROFILE_LIST");

        // The root element takes ownership of each child, hence the release.
        for (auto& name : names)
            root.addChildElement (profileNamed (name).tree.createXml().release());

        file.replaceWithText (root.toString());
    }

    void runTest() override
    {
        brvn::LightTheme theme;
        juce::LookAndFeel::setDefaultLookAndFeel (&theme);

        // Declared before the objects that use its files, so it is destroyed after them.
        const brvn::testing::TemporaryFolder temporary ("settings-page");
        const auto& folder = temporary.getFolder();
        InMemoryCredentialStore credentials;
        // The folder panel creates its UserSession without arguments, so the default location has
        // to be redirected before the first toggle is clicked.
        const UserSession::ScopedDefaultLocation sessionLocation (folder.getChildFile ("sessioncfg"), credentials);

        brvn::LocalProfileManager profiles;
        profiles.profileFile = folder.getChildFile ("LocalProfiles.brv");
        // The file has to exist before loadDocument reads it, and later saves are checked by
        // reading the same file again.
        writeProfileFile (profiles.profileFile, {});
        profiles.loadDocument (profiles.profileFile);

        // The page's file dialogs, answered here with the file the test puts ready.
        brvn::FileDialogs::ScriptedAnswers dialogs;
        auto& requests = dialogs.requests;
        // Lets a section write "answer = file" to queue the reply for the next file dialog. The
        // assignment has to come before the click that opens the dialog, and each dialog needs its
        // own.
        struct Answer
        {
            brvn::FileDialogs::ScriptedAnswers& dialogs;
            Answer& operator= (const juce::File& file)
            {
                dialogs.answerNext ({ file });
                return *this;
            }
        } answer { dialogs };

        SettingsContainer page (profiles);
        page.setSize (1000, 700);
        page.addToDesktop (0);

        // Reads the file with a second manager, so the result shows what was saved and not merely
        // what the page's own manager holds in memory.
        auto storedNames = [&]
        {
            brvn::LocalProfileManager reread;
            reread.loadDocument (profiles.profileFile);
            return reread.getProfileNames().joinIntoString (",");
        };

        beginTest ("export and delete with no profiles only say so: no chooser, no question");
        {
            for (auto* button : { &page.profilesPanel.exportButton, &page.profilesPanel.deleteButton })
            {
                button->triggerClick();
                // triggerClick only posts the click; the handler runs once the message loop is
                // pumped.
                pumpFor (30);
                expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("No profiles found"));
                expectEquals (newestAlertMessage(),
                              juce::String ("No participant profiles were found on this computer."));
                closeAlerts();
            }

            // An export that opened its chooser despite the empty list would have left a request
            // here.
            expect (requests.isEmpty());
        }

        beginTest ("import adds the profiles of a profile file, skips names already saved and reports it");
        {
            const auto file = folder.getChildFile ("incoming.brv");

            // The second round imports the same two names again. It must still report success, and
            // the stored list must stay "Alma,Ben" without duplicates.
            for (const auto round : { 1, 2 })
            {
                writeProfileFile (file, { "Alma", "Ben" });
                answer = file;
                page.profilesPanel.importButton.triggerClick();
                expect (pumpUntil ([] { return ! openAlerts().isEmpty(); }));
                expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("Completed"));
                expectEquals (newestAlertMessage(), juce::String ("The profiles were successfully imported"));
                closeAlerts();
                expectEquals (storedNames(), juce::String ("Alma,Ben"), "round " + juce::String (round));
            }

            expectEquals (requests.getLast().title, juce::String ("Select Profiles To Import..."));
            expectEquals (requests.getLast().filePatterns, juce::String ("*.brv"));
            // The mode is openFiles but a single choice is expected, which matches the page
            // passing on only the first file.
            expect (requests.getLast().mode == brvn::FileDialogRequest::Mode::openFiles
                    && ! requests.getLast().allowMultiple);
        }

        beginTest ("a file that is not XML, not a profile list, or hostile is refused at once, and nothing is lost");
        {
            const auto file = folder.getChildFile ("broken.brv");
            // Nests 100000 elements, about 700,000 characters in all, so a reader that recurses
            // without a limit would run out of stack.
            const auto deep =
                juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000);
            // The cases cover plain text, a wrong root, a processing instruction, deep nesting,
            // entity definitions and bytes that are not valid UTF-8. Entity b would expand to
            // eight times ten letters, 80 in all. Several cases carry a readable profile, so a
            // partial import would show up as an extra stored name. The type is std::string so
            // that the bytes reach the file unchanged.
            const std::string cases[] = {
                "this is not XML",
                "<RIN><LOCAL_PROFILE profile_name=\"Zed\"/></RIN>",
                // JUCE's own parser never returns from a processing instruction before text.
                "<LOCAL_PROFILE_LIST><LOCAL_PROFILE profile_name=\"Zed\"/><?a ?>x</LOCAL_PROFILE_LIST>",
                ("<LOCAL_PROFILE_LIST>" + deep + "</LOCAL_PROFILE_LIST>").toStdString(),
                "<!DOCTYPE LOCAL_PROFILE_LIST [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                "<LOCAL_PROFILE_LIST><LOCAL_PROFILE profile_name=\"&b;\"/></LOCAL_PROFILE_LIST>",
                "<LOCAL_PROFILE_LIST><LOCAL_PROFILE profile_name=\"Z\xff\xfe\"/></LOCAL_PROFILE_LIST>",
            };
            const auto storedBefore = profiles.profileFile.loadFileAsString();

            for (const auto& content : cases)
            {
                // The first 60 characters are enough to tell which case failed without printing
                // the very long one.
                const auto label = juce::String (content.substr (0, 60));
                file.replaceWithData (content.data(), content.size());
                answer = file;
                // Created anew for each case, so a line logged for an earlier file cannot satisfy
                // the check on this one.
                const brvn::testing::ScopedLogCapture log;
                const auto start = juce::Time::getMillisecondCounter();
                page.profilesPanel.importButton.triggerClick();
                expect (pumpUntil ([] { return ! openAlerts().isEmpty(); }), label);
                // The counter is unsigned, so the difference stays right even if it wraps around
                // between the two readings.
                expect (juce::Time::getMillisecondCounter() - start < 5000, label + ": refused at once");
                expectEquals (
                    openAlertTitles().joinIntoString ("|"), juce::String ("Profiles could not be imported"), label);
                expectEquals (
                    newestAlertMessage(),
                    juce::String ("The file is not a profile file, or it is damaged. No profile was imported."),
                    label);
                expect (log.getLines().joinIntoString ("\n").contains ("cannot be imported"), label);
                closeAlerts();
                expectEquals (storedNames(), juce::String ("Alma,Ben"), label);
                expectEquals (
                    profiles.profileFile.loadFileAsString(), storedBefore, label + ": the stored file is untouched");
                expect (file.existsAsFile(), label + ": the chosen file stays");
            }
        }

        beginTest ("export writes the whole list as a profile file; a file that cannot be written is reported");
        {
            const auto target = folder.getChildFile ("exported.brv");
            answer = target;
            page.profilesPanel.exportButton.triggerClick();
            // A successful export shows nothing to wait for, so the test pumps for a fixed time
            // and then checks that no alert is open.
            pumpFor (50);
            expect (openAlerts().isEmpty());
            expectEquals (requests.getLast().title, juce::String ("Select File To Save Profiles..."));
            expect (requests.getLast().mode == brvn::FileDialogRequest::Mode::saveFile
                    && requests.getLast().warnAboutOverwriting);

            // Reads the export independently of the page: the right root with two children, Alma
            // and Ben.
            const auto written = juce::parseXML (target);
            expect (written != nullptr && written->hasTagName ("LOCAL_PROFILE_LIST")
                    && written->getNumChildElements() == 2);

            answer = folder.getChildFile ("no-such-folder").getChildFile ("x").getChildFile ("exported.brv");
            // With a plain file in the place of the parent folder, the folders below it cannot be
            // created, so the write has to fail.
            folder.getChildFile ("no-such-folder").replaceWithText ("a file where a folder should be");
            page.profilesPanel.exportButton.triggerClick();
            expect (pumpUntil ([] { return ! openAlerts().isEmpty(); }));
            expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("Profiles could not be exported"));
            closeAlerts();
        }

        beginTest ("delete asks first: Cancel keeps the profiles, Delete removes and saves them");
        {
            // The question returns its answer directly to deleteProfiles, so the reply has to be
            // arranged before the click.
            answerNextBox ("Cancel");
            page.profilesPanel.deleteButton.triggerClick();
            pumpFor (100);
            expectEquals (profiles.getProfileNames().size(), 2);

            answerNextBox ("Delete");
            page.profilesPanel.deleteButton.triggerClick();
            expect (pumpUntil ([] { return openAlertTitles().contains ("Profiles have been deleted"); }));
            closeAlerts();
            // Checks the list in memory, and the next line the saved file, since deletion changes
            // the first and saves the second afterwards.
            expectEquals (profiles.getProfileNames().size(), 0);
            expectEquals (storedNames(), juce::String());
        }

        beginTest ("the folder toggles record the default folder; choosing one with \"...\" alone records nothing");
        {
            auto& panel = page.defaultFolderPanel;
            // Opens a new session for each reading, so it sees only what a click has really
            // written.
            auto stored = [] { return UserSession().getRinDirectory(); };

            panel.chosenFolderToggle.triggerClick();
            pumpFor (30);
            expectEquals (stored(), juce::String(), "an empty path field stores an empty folder");
            expect (juce::parseXML (UserSession::getDefaultFile()) != nullptr);

            // The browse button fills the text field but must leave the stored folder empty, as
            // the toggle was last clicked with no text in the field.
            answer = folder;
            panel.browseButton.triggerClick();
            pumpFor (30);
            expectEquals (panel.folderEditor.getText(), folder.getFullPathName());
            expectEquals (stored(), juce::String());
            expect (requests.getLast().mode == brvn::FileDialogRequest::Mode::chooseFolder);

            // The toggle is already on from its first click; clicking it again must still record
            // the path now in the field.
            panel.chosenFolderToggle.triggerClick();
            pumpFor (30);
            expectEquals (stored(), folder.getFullPathName());

            panel.homeFolderToggle.triggerClick();
            pumpFor (30);
            expectEquals (stored(), juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName());
            // Turning on the home toggle has to switch the other one off through their shared
            // radio group.
            expect (! panel.chosenFolderToggle.getToggleState());
        }

        beginTest ("a page 200 px high gives the profiles panel 100 px and the folder panel none");
        {
            page.setSize (1000, 200);
            expectEquals (page.profilesPanel.getBounds().toString(), juce::String ("50 50 900 100"));
            expectEquals (page.defaultFolderPanel.getHeight(), 0);
            // Back at 700 px there is room for everything: the folder panel starts at 50 + 125 +
            // 25 = 200 and has its full 175 px.
            page.setSize (1000, 700);
            expectEquals (page.defaultFolderPanel.getBounds().toString(), juce::String ("50 200 900 175"));
            expectEquals (page.getName(), juce::String ("Settings"));
        }

        closeAlerts();
        page.removeFromDesktop();
        // The theme is a local object, so it must stop being the default before this function ends
        // and destroys it.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
};

// Constructing a juce::UnitTest adds it to JUCE's list of tests, so this object is what makes the
// test available to a runner.
static SettingsContainerTest settingsContainerTest;
} // namespace ondara::testing
