/*
 * Runs one upload wizard in a real window and drives it as a user would, pressing its buttons and
 * reading back rows, labels and the inputs prepared for an upload. The sections share the wizard,
 * the temporary folder and a few small RIN files, so what one section leaves behind is where the
 * next starts; most therefore begin by selecting files afresh. File choosers and message boxes are
 * answered by replies queued before the press that opens them. Since clicks and file reading
 * finish on later turns of the message loop, the helpers pump the loop before anything is checked.
 */
#include "UploadContainer.h"
#include "UploadTestSupport.h"
#include "shell/ShellTestHelpers.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara::testing
{
/** The wizard's pages on their own: rows, pictures, notes, the panels and the checks' inputs. */
class UploadPagesTest final : public juce::UnitTest
{
public:
    // The second argument is the category, by which a JUCE test runner can pick out a group of
    // tests.
    UploadPagesTest() : juce::UnitTest ("Upload pages", "ondara") {}

    void runTest() override
    {
        // Declared first and so destroyed last: the files stay on disk until the wizard and the
        // window are gone.
        brvn::testing::TemporaryFolder temp;
        const auto folder = temp.getFolder();
        juce::ApplicationCommandManager commands;
        // Replies for file choosers are queued here, and the requests made are kept, so a section
        // can also check how a chooser was opened.
        brvn::FileDialogs::ScriptedAnswers dialogs;

        brvn::widgetTests::TestWindow window (1200, 900);
        UploadContainer wizard (commands);
        window.addAndMakeVisible (wizard);
        wizard.setBounds (0, 0, 1200, 900);
        window.show();
        auto& page = wizard.selectFilesComponent;

        // The first and second fields are the recording's title and artist, the third and fourth
        // the album's title and artist. Files a and b share the album Sky by Ann, while c belongs
        // to an album of the same title by Bo; the sections on grouping and on liner notes depend
        // on that clash.
        const auto a = writeRinFile (folder, "a.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "", {} });
        const auto b = writeRinFile (folder, "b.rin", { "Green", "Ann", "Sky", "Ann", "2", "", "", {} });
        const auto c = writeRinFile (folder, "c.rin", { "Red", "Bo", "Sky", "Bo", "1", "", "", {} });
        // Text that cannot be read as a RIN. It still has to get a recording row and a release
        // row, named after the file.
        const auto broken = folder.getChildFile ("broken.rin");
        broken.replaceWithText ("nothing");

        // A click is delivered on a later turn of the message loop.
        auto press = [] (juce::Button& button)
        {
            button.triggerClick();
            brvn::widgetTests::pump (60);
        };

        auto select = [&] (juce::Array<juce::File> files)
        {
            // The reply must be waiting before the press, because the click handler opens the
            // chooser.
            dialogs.answerNext (files);
            press (page.selectButton);
            expect (waitForFilesRead (page), "the files are read");
        };

        beginTest ("heights, rows per file and per release, shading, singles, and a file that does not read");
        {
            // The heights with nothing selected. The last section expects 975 again once the
            // wizard has been emptied.
            expectEquals (page.getDesiredHeight(), 150);
            expectEquals (wizard.getDesiredHeight(), 975);

            const auto rain = writeRinFile (folder, "rain.rin", { "Rain", "Cy", "", "", "1", "", "2020-01-01", {} });
            // Same title and artist as rain.rin but without its number and date, and selected
            // after Snow. It must still join Rain's release row, so neither those fields nor
            // adjacent positions decide the grouping.
            const auto rainAgain = writeRinFile (folder, "rain2.rin", { "Rain", "Cy", "", "", "", "", "", {} });
            const auto snow = writeRinFile (folder, "snow.rin", { "Snow", "Cy", "", "", "1", "", "2021-01-01", {} });

            select ({ a, b, c, broken, rain, snow, rainAgain });
            // Seven files give seven recording rows, the unreadable one included, but five release
            // rows: a with b, c, broken, rain with rainAgain, and snow.
            expectEquals (page.recordingEntries.size(), 7);
            juce::StringArray names, titles;

            for (auto* row : page.releaseEntries)
            {
                // The label is what the user sees and the title is what matching uses. They differ
                // for a single, whose label is made from the recording's title while its release
                // title stays empty.
                names.add (row->nameLabel.getText());
                titles.add (row->releaseTitle);
            }

            expectEquals (names.joinIntoString ("|"),
                          juce::String ("Sky|Sky|broken (Single)|Rain (Single)|Snow (Single)"),
                          "Sky by Ann, Sky by Bo, then each recording without an album under its own title");
            // Five titles joined by four bars; the last three are empty because those releases
            // have no album.
            expectEquals (titles.joinIntoString ("|"), juce::String ("Sky|Sky|||"), "what the files are matched by");
            // A recording row carries its file's full path as component ID, which keeps files of
            // the same name in different folders apart.
            expectEquals (page.recordingEntries[0]->getComponentID(), a.getFullPathName());
            logMessage ("Screenshot of the rows: "
                        + saveWindowShot (window, "ondara_upload_singles").getFullPathName());

            // Shading alternates from the top, starting with a shaded row: 0, 2, 4 and 6 are
            // shaded.
            for (int i = 0; i < 7; ++i)
                expect (page.recordingEntries[i]->isShaded == (i % 2 == 0));

            // Row 3 is Rain, a release without an album title, so the notes panel has to fall back
            // on the row's label for its heading.
            press (page.releaseEntries[3]->addLinerNotesButton.button);
            expectEquals (page.descriptionComponent.titleLabel.getText(),
                          juce::String ("Edit liner notes for 'Rain (Single)':"));
            press (page.descriptionComponent.cancelButton);

            select ({ a, b });
            // Two recording rows and one release row: 100 + 70 + 250 = 420. That is 270 more than
            // the empty page, and the wizard grows by the same 270, from 975 to 1245.
            expectEquals (page.getDesiredHeight(), 50 * 2 + 70 * 1 + 250);
            expectEquals (wizard.getDesiredHeight(), 1245);

            dialogs.cancelNext();
            press (page.selectButton);
            brvn::widgetTests::pump (50);
            expectEquals (page.selectedFiles.size(), 2, "a cancelled chooser keeps the selection");
        }

        beginTest ("pictures: a recording row keeps one, a release row many with a +N tile; removing takes the last");
        {
            // These references belong to the rows of the current selection. Nothing in this
            // section selects or removes a file, which could replace the rows and leave the
            // references dangling.
            auto& recording = *page.recordingEntries[0];
            auto& release = *page.releaseEntries[0];
            juce::Array<juce::File> pictures;

            // Nine files with different hues, so the tiles can be told apart in the screenshot.
            for (int i = 0; i < 9; ++i)
                pictures.add (writePicture (
                    folder, "p" + juce::String (i) + ".png", juce::Colour::fromHSV (i / 9.0f, 0.8f, 0.9f, 1.0f)));

            recording.addImage (pictures[0]);
            recording.addImage (pictures[1]);
            expectEquals (recording.images.size(), 1, "attaching replaces the recording's picture");
            expect (recording.images[0].file == pictures[1]);
            expectEquals (recording.imageComponents.size(), 1);

            for (auto& p : pictures)
                release.addImage (p);

            // A tenth picture that repeats the first. Release rows keep duplicates, and both
            // entries get the same hash because they come from the same file.
            release.addImage (pictures[0]);
            expectEquals (release.images.size(), 10);
            expectEquals (release.images[9].hash, release.images[0].hash, "the same file twice has one key");
            // Of ten pictures seven tiles are shown, and the extra tile counts the other three: 7
            // + 3 = 10.
            int visible = 0;
            for (auto* t : release.imageComponents)
                visible += t->isVisible() ? 1 : 0;
            expectEquals (visible, 7);
            expect (release.additionalImagesComponent.isVisible());
            expectEquals (release.additionalImagesComponent.numAdditionalImages, 3);

            // The name ends in .png but the content is no image, so decoding fails after the name
            // has been accepted. The row must still have something valid to draw.
            const auto notPicture = folder.getChildFile ("text.png");
            notPicture.replaceWithText ("not a picture");
            recording.addImage (notPicture);
            expect (recording.imageComponents[0]->getImage().isValid(), "a placeholder stands in");

            wizard.setTopLeftPosition (0, 0);
            brvn::widgetTests::pump (50);
            logMessage ("Screenshot of the rows: " + saveWindowShot (window, "ondara_upload_rows").getFullPathName());

            // Ten less eight leaves two, which fit in the visible tiles, so the +N tile has to
            // disappear again.
            for (int i = 0; i < 8; ++i)
                release.removeLastImage();

            expectEquals (release.images.size(), 2);
            expect (! release.additionalImagesComponent.isVisible());
            // Three removals for two pictures: the last one meets an empty list.
            release.removeLastImage();
            release.removeLastImage();
            release.removeLastImage();
            expectEquals (release.images.size(), 0, "nothing to remove does nothing");

            // Cancelling the picture chooser still asks for credits, through the wizard's command.
            dialogs.cancelNext();
            // Lets pending messages run first, so that the check for open alerts below describes a
            // settled state and a box seen later comes from the press.
            brvn::testing::pumpFor (20);
            expectEquals (ondara::testing::openAlerts().size(), 0);
            // Queued before the press, since the box for credits opens while the press is being
            // handled.
            answerNextBox ("Skip");
            press (recording.attachImageButton.button);
            expect (pumpUntil ([] { return ondara::testing::openAlerts().isEmpty(); }, 3000));
            // The latest request is the picture chooser. It allows one file because a recording
            // row holds one picture.
            expectEquals (dialogs.requests.getLast().title, juce::String ("Select Image"));
            expect (! dialogs.requests.getLast().allowMultiple);
        }

        beginTest ("liner notes survive a change of selection; saving one release's notes fills every same title");
        {
            // Gives two release rows with the same title: row 0 is Sky by Ann and row 1 is Sky by
            // Bo.
            select ({ a, b, c });
            press (page.releaseEntries[0]->addLinerNotesButton.button);
            expect (page.descriptionComponent.isVisible());
            expectEquals (page.descriptionComponent.titleLabel.getText(), juce::String ("Edit liner notes for 'Sky':"));
            page.descriptionComponent.editor.setText ("Notes for Sky");
            press (page.descriptionComponent.saveButton);
            expect (! page.descriptionComponent.isVisible());

            // Notes are saved by album title alone, so the text entered for Ann's Sky must also
            // reach Bo's. The artist's name is passed as the message, to show which entry failed.
            for (auto& d : page.albumDescriptions)
                if (d.albumTitle == "Sky")
                    expectEquals (d.description, juce::String ("Notes for Sky"), d.artistName);

            // Row 2 is c, the sole file of Sky by Bo, so removing it takes that release row away
            // as well.
            press (page.recordingEntries[2]->removeRinButton.button);
            expectEquals (page.selectedFiles.size(), 2);
            expectEquals (page.releaseEntries.size(), 1);
            select ({ a, b, c });
            // Saved through row 0 but opened through row 1, after Bo's row was removed and made
            // again. The text can therefore come only from the page's stored descriptions, not
            // from a row.
            press (page.releaseEntries[1]->addLinerNotesButton.button);
            expectEquals (
                page.descriptionComponent.editor.getText(), juce::String ("Notes for Sky"), "kept across rebuilds");
            // Cancelling also empties the editor, so one release's text does not linger when the
            // panel opens for another.
            press (page.descriptionComponent.cancelButton);
            expectEquals (page.descriptionComponent.editor.getText(), juce::String());

            // The picture is on row 0 and the file removed is row 1. Row 0 loses its picture too,
            // since pictures belong to the rows and do not outlive a removal.
            page.recordingEntries[0]->addImage (writePicture (folder, "x.png", juce::Colours::red));
            press (page.recordingEntries[1]->removeRinButton.button);
            expectEquals (page.recordingEntries[0]->images.size(), 0, "removing a file drops every row's pictures");
        }

        beginTest ("the agreements enable UPLOAD; the verification overlay asks again every time");
        {
            auto& terms = wizard.termsComponent;
            expect (! wizard.uploadActionButton.isEnabled());
            expect (terms.termsEditor.getText().contains ("MIROLA TERMS"), "the terms text");

            // All three toggles are needed. The button is checked after two, after three, and
            // after one is unticked again, so that enabling is shown to be reversible.
            press (terms.agreeToTermsToggle);
            press (terms.thirdPartyUseToggle);
            expect (! wizard.uploadActionButton.isEnabled(), "two of three");
            press (terms.consentToggle);
            expect (wizard.uploadActionButton.isEnabled(), "all three");
            press (terms.thirdPartyUseToggle);
            expect (! wizard.uploadActionButton.isEnabled(), "one unticked");

            auto& verification = wizard.verificationComponent;
            verification.setVisible (true);
            // With no method chosen, OK must neither verify nor close the overlay.
            press (verification.okButton);
            expect (verification.isVisible() && verification.warningLabel.isVisible(), "no method: the warning");
            // Pressing the second toggle has to switch the first off and replace the method's
            // text.
            press (verification.authorizingAgentToggle);
            press (verification.publishedDetailsToggle);
            expect (! verification.authorizingAgentToggle.getToggleState(), "one radio group");
            expectEquals (verification.verificationMethod, juce::String ("published_details"));
            logMessage ("Screenshot of the verification overlay: "
                        + saveWindowShot (window, "ondara_upload_verification").getFullPathName());
            press (verification.cancelButton);
            // Showing the overlay again starts a new question: the verified state and the warning
            // are reset, while the method chosen earlier is kept.
            verification.setVisible (true);
            expect (! verification.isVerified() && ! verification.warningLabel.isVisible(), "asked again");
            expectEquals (verification.verificationMethod, juce::String ("published_details"), "the text is kept");
            verification.setVisible (false);
        }

        beginTest ("the upload's inputs: flags, the e-mail text, the verification text, rows' pictures");
        {
            select ({ a, b });
            page.recordingEntries[1]->addImage (writePicture (folder, "r.png", juce::Colours::red));
            page.releaseEntries[0]->addImage (writePicture (folder, "s.png", juce::Colours::blue));
            // Spaces, a backslash and a line break around the addresses, which must all be gone
            // from the list that is sent.
            wizard.additionalEmailsComponent.emailEditor.setText (" a@x.test, b\\@x.test,\n c@x.test");
            // Set directly, because this section is about how the method is turned into JSON and
            // not about the toggles.
            wizard.verificationComponent.verificationMethod = "authorizing_agent";

            // Both values are tried because one flag is inverted: private on means a public flag
            // of "0", whereas locking on gives "1".
            for (const bool on : { false, true })
            {
                wizard.optionsComponent.makePrivateOption.toggle.setToggleState (on, juce::dontSendNotification);
                wizard.optionsComponent.lockEditingOption.toggle.setToggleState (on, juce::dontSendNotification);
                // Copies the wizard's controls into the upload thread's fields, which the rest of
                // the section reads; the thread is not launched here.
                wizard.setUploadOptions();
                expectEquals (wizard.uploadThread.isPublicFlag, juce::String (on ? "0" : "1"));
                expectEquals (wizard.uploadThread.isLockedFlag, juce::String (on ? "1" : "0"));
            }

            // These are the values after the second of two calls. The image counts are still 1, so
            // preparing an upload again does not add the same pictures twice.
            const auto& thread = wizard.uploadThread;
            expectEquals (brvn::json::parse (thread.emailsJson)["emails"].toString(),
                          juce::String ("a@x.test,b@x.test,c@x.test"));
            expect (! thread.emailsJson.containsAnyOf ("\r\n"));
            // The method's name becomes the member's name, with "1" as its value.
            expectEquals (brvn::json::parse (thread.verificationJson)["authorizing_agent"].toString(),
                          juce::String ("1"));
            // Row 0 has no picture and adds no entry. Recording pictures are tied to their RIN by
            // file name, without the folder, and release pictures by album title.
            expectEquals (thread.recordingImages.size(), 1);
            expectEquals (thread.recordingImages[0].rinFileName, juce::String ("b.rin"));
            expectEquals (thread.albumImages.size(), 1);
            expectEquals (thread.albumImages[0].albumTitle, juce::String ("Sky"));
            expectEquals (thread.rinFiles.size(), 2);
        }

        beginTest ("credits go to the first row with waiting pictures; Skip drops the waiting ones");
        {
            select ({ a });
            auto& recording = *page.recordingEntries[0];
            auto& release = *page.releaseEntries[0];
            // Earlier sections may have recorded credits, so the checks compare with this count
            // and not with zero.
            const auto before = wizard.imageAttributions.size();
            const auto r = writePicture (folder, "rr.png", juce::Colours::red);
            const auto s = writePicture (folder, "ss.png", juce::Colours::green);

            // Put straight into the waiting lists, which gives both kinds of row a waiting picture
            // without going through a chooser.
            recording.filesAwaitingAttribution.add (r);
            release.filesAwaitingAttribution.add (s);
            wizard.attributionComponent.setVisible (true);
            // The recording's picture keeps waiting after CANCEL, which is why the next OK can
            // still credit it.
            press (wizard.attributionComponent.cancelButton);
            expectEquals (wizard.imageAttributions.size(), before, "CANCEL records nothing");

            wizard.attributionComponent.setVisible (true);
            wizard.attributionComponent.attributionEditor.editor->setText ("Photo: Ed");
            // One OK credits one row's pictures: the count rises by one, under the recording
            // picture's full path, although the release is waiting too.
            press (wizard.attributionComponent.okButton);
            expectEquals (wizard.imageAttributions.size(), before + 1);
            expectEquals (wizard.imageAttributions.getLast().imageKey, r.getFullPathName(), "recording rows first");
            expectEquals (wizard.attributionComponent.attributionEditor.editor->getText(), juce::String(), "emptied");
            expectEquals (release.filesAwaitingAttribution.size(), 1, "the release's picture keeps waiting");

            answerNextBox ("Skip");
            // Called directly, with the Skip reply already queued, to clear the release's waiting
            // picture without recording a credit.
            wizard.promptForImageAttribution();
            expectEquals (release.filesAwaitingAttribution.size(), 0);
        }

        beginTest ("commands 1025 then 1024; any other is not performed");
        {
            juce::Array<juce::CommandID> ids;
            wizard.getAllCommands (ids);
            // The comparison covers the order as well as the numbers. Returning false from perform
            // tells JUCE's command manager that this target did not handle the command.
            expect (ids == juce::Array<juce::CommandID> ({ 1025, 1024 }));
            expect (! wizard.perform (juce::ApplicationCommandTarget::InvocationInfo (1026)));
        }

        beginTest ("taken off its page and put back, as when the dashboard shows its other page, the wizard is empty");
        {
            select ({ a, b });
            // Every input checked below is first given a value that differs from its empty state,
            // so a reset that missed one would show.
            page.releaseEntries[0]->addImage (writePicture (folder, "t.png", juce::Colours::green));
            wizard.additionalEmailsComponent.emailEditor.setText ("a@x.test");
            wizard.optionsComponent.makePrivateOption.toggle.setToggleState (true, juce::dontSendNotification);
            wizard.optionsComponent.lockEditingOption.toggle.setToggleState (true, juce::dontSendNotification);
            brvn::widgetTests::pump (50);

            // Changes the wizard's parent twice without destroying it. The checks look at the
            // state after both steps, not at which of them did the emptying.
            window.removeChildComponent (&wizard);
            window.addAndMakeVisible (wizard);
            brvn::widgetTests::pump (50);

            expectEquals (page.selectedFiles.size(), 0);
            expectEquals (page.recordingEntries.size() + page.releaseEntries.size(), 0);
            expectEquals (wizard.additionalEmailsComponent.emailEditor.getText(), juce::String());
            expect (! wizard.optionsComponent.makePrivateOption.toggle.getToggleState());
            expect (! wizard.optionsComponent.lockEditingOption.toggle.getToggleState());
            expectEquals (wizard.getDesiredHeight(), 975);
        }

        // Leaves no box open for tests that run after this one, then detaches the wizard while
        // both it and the window still exist.
        closeAlerts();
        window.removeAllChildren();
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list, so this object is what lets a
// runner find the test.
static UploadPagesTest uploadPagesTest;
} // namespace ondara::testing
