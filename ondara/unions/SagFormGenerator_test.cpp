/*
 * Drives the form page as a user would, from loading RIN files through clicks, choices and typing
 * to the export callback. Loading fills the recordings and offers the studios; choosing a studio
 * builds the vocalist rows and offers the producers; the session and vocalist details can then be
 * completed and exported. The checks compare the state, the widgets showing it, and the alerts and
 * dots for missing data. Some updates arrive through the message loop, so tests settle, pump or
 * wait before checking. Two files written at the start are reused by most pages.
 */
#include "SagFormGenerator.h"
#include "UnionFormTestSupport.h"
#include "shell/ShellTestHelpers.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace
{
using namespace brvn::widgetTests;
using namespace unionFormTests;

// A small cast that loads and can be exported after editing: a studio, a vocalist tied to it by
// the fourth value, and a producer. The fifth value is the SSN, left empty here, and the sixth is
// the date. The refusal tests below leave out one of these parts at a time.
std::vector<Person> crew (const juce::String& studio = "Studio One")
{
    return { { studio, "Studio", "Tracking", {}, {}, {} },
             { "Vee Singer", "Voice", "Lead Vocals", studio, "", "2021-03-05" },
             { "Pat Producer", "Production", "Producer", {}, {}, {} } };
}

// The 1000 is the page height on which the numbers of the layout test rest. Files given here are
// loaded without going through the dialog.
struct Page : FormPageFixture<SagFormGenerator>
{
    explicit Page (const juce::Array<juce::File>& files = {}) : FormPageFixture (1000, files) {}
};

// Folds the form into one string so that a test can compare before and after. The file count is
// appended because the request object has no key for the loaded files, and a change to that list
// alone would otherwise go unnoticed.
juce::String describeForm (const SagFormGeneratorState& state)
{
    return juce::JSON::toString (state.toJSON(), true) + "|" + juce::String (state.rinFileList.size());
}
} // namespace

class SagFormGeneratorTest final : public juce::UnitTest
{
public:
    SagFormGeneratorTest() : juce::UnitTest ("SAG-AFTRA form page", "sag_form") {}

    void runTest() override
    {
        brvn::testing::TemporaryFolder folder;
        // Declared after the folder and before any page, so it outlives the pages and is gone
        // before the folder it points into is destroyed.
        ondara::runtimeFiles::ScopedDataFolder dataFolder (folder.getChildFile ("data"));

        // Picked first but carrying track number 2, while the other file has track number 1.
        // Selection order and track order therefore differ, and the checks can tell which of the
        // two a list follows.
        const auto first = writeRin (folder, "b.rin", "Second Song", "Dawn", "2", crew());
        // Vee has an SSN but no date here, and a date but no SSN in the first file, so a merged
        // row needs both files. Bo appears only here, and Lone Voice belongs to Studio Two, so
        // choosing Studio One must leave that vocalist out.
        const auto second = writeRin (folder,
                                      "a.rin",
                                      "First Song",
                                      "Dawn",
                                      "1",
                                      { { "Studio One", "Studio", "Tracking", {}, {}, {} },
                                        { "Vee Singer", "Voice", "Lead Vocals", "Studio One", "123456789", {} },
                                        { "Bo Backing", "Voice", "Lead Vocals", "Studio One", "", {} },
                                        { "Lone Voice", "Voice", "Lead Vocals", "Studio Two", "", {} },
                                        { "Studio Two", "Studio", "Tracking", {}, {}, {} },
                                        { "Pat Producer", "Production", "Producer", {}, {}, {} } });

        beginTest (
            "a user loads two files, picks the studio and fills the session and the vocalists up to the export step");
        {
            Page page;
            expect (page.generator.contentComponent->activeComponent == page.generator.sessionEditor.get());
            expect (page.generator.navigationMenu->sessionDetailsButton.getToggleState());

            juce::Array<juce::File> told;
            page.generator.onFilesChanged = [&] (const juce::Array<juce::File>& files) { told = files; };

            brvn::FileDialogs::ScriptedAnswers answers;
            // The answer has to be queued before the click, because the load button asks for files
            // while the click is being handled.
            answers.answerNext ({ first, second });
            page.window.click (page.generator.operationsMenu->loadButton);

            expectEquals (answers.requests.size(), 1);
            expectEquals (answers.requests[0].title, juce::String ("Select RIN File(s)"));
            expect (answers.requests[0].allowMultiple);
            expectEquals (told.size(), 2);

            auto& state = page.generator.state;
            expectEquals (state.rinFileList.size(), 2);
            // The file list is sorted by track number, so a.rin comes first although it was picked
            // second. The recordings below keep the order of selection, so an index into one list
            // must not be used for the other.
            expectEquals (state.rinFileList.getObjects().getReference (0).track_number.get(), juce::String ("1"));
            expectEquals (state.recordingList.getObjects().getReference (0).title.get(), juce::String ("Second Song"));
            expectEquals (state.recordingList.getObjects().getReference (0).num_minutes.get(), juce::String ("03"));
            expectEquals (state.release_name.get(), juce::String ("Dawn"));
            expectEquals (state.record_co.get(), juce::String ("Northern Records"));
            expectEquals (itemTexts (page.studioBox()).joinIntoString ("|"), juce::String ("Studio One|Studio Two"));
            expectEquals (page.studioBox().getTextWhenNothingSelected(), juce::String ("Select studio"));
            expectEquals (page.generator.loadedRinsComponent->rinButtonList->buttons.size(), 2);

            // The progress evaluation is deferred, so the step index is up to date only once the
            // page has settled.
            page.settle();
            expectEquals (page.stepIndex(), 1);

            expect (choose (page.studioBox(), "Studio One"));
            // Vee is in both files and Bo in one, which makes three entries for Studio One but two
            // rows.
            expectEquals (state.professionalList.size(), 2);
            const auto vee = state.professionalList.getObjects().getReference (0);
            expectEquals (vee.name.get(), juce::String ("Vee Singer"));
            // The digits are the numbers of the recordings the person sings on: 0 for the first
            // file picked and 1 for the second. The SSN comes from the second file, so a later
            // file fills what an earlier one left empty.
            expectEquals (vee.recording_ids.get(), juce::String ("01"));
            expectEquals (vee.ssn.get(), juce::String ("123456789"));
            expectEquals (vee.address.get(), juce::String ("1 Main Street, Apt 4"));
            expectEquals (state.recording_date.get(), juce::String ("2021-03-05"));
            expectEquals (state.record_co_city.get(), juce::String ("Nashville"));
            // The field is read as well as the state, since an editor that missed the change would
            // show an empty city while the export carried the right one.
            expectEquals (page.session().studioEditor.cityField.component.getText(), juce::String ("Nashville"));

            auto& producerBox = page.session().producerEditor.producerBox.component;
            // Producers are offered once per file and are not merged as the vocalists are, so the
            // same name appears twice for two files.
            expectEquals (itemTexts (producerBox).joinIntoString ("|"), juce::String ("Pat Producer|Pat Producer"));
            expect (choose (producerBox, "Pat Producer"));
            pump (60);
            expectEquals (state.producer.get(), juce::String ("Pat Producer"));
            // The producer's address is a single line that includes city and state. Its two street
            // lines are joined by a dash, whereas a vocalist's are joined by a comma and the city
            // is kept in a property of its own.
            expectEquals (state.producer_address.get(), juce::String ("1 Main Street - Apt 4, Springfield, IL"));
            expectEquals (state.producer_phone.get(), juce::String ("+1 555 0100"));

            auto* row = page.session().sessionTimeEditor.timeEditors[0];
            expectEquals (row->trackSelector.trackToggles.size(), 2);
            // Toggle 1 belongs to the second recording picked. The toggles follow the recordings,
            // whose numbers end up in recording_ids, and not the sorted file list.
            expectEquals (row->trackSelector.trackToggles[1]->getButtonText(), juce::String ("1 - First Song"));
            expect (choose (row->timeRangeEditor.presetBox, "10:00am-1:00pm"));
            expect (choose (page.session().typeEditor.typeBox.component, "Album"));
            // The state holds the numeric id of the type; it becomes the key "album" only when the
            // request object is built.
            expectEquals (state.recording_type.get(), 2);

            // The click gives the field keyboard focus, without which the typed keys would go
            // elsewhere.
            page.window.click (page.session().jobNumberEditor.numberField.component);
            page.window.typeKeys ("SR-0001");
            expectEquals (state.job_number.get(), juce::String ("SR-0001"));

            page.settle();
            expectEquals (page.stepIndex(), 2);
            page.saveScreenshot ("sag_session_details.png");

            page.window.click (page.generator.navigationMenu->participantsButton);
            expect (page.generator.contentComponent->activeComponent == page.generator.participantEditor.get());
            // The rows follow the order of professionalList, so row 1 is Bo, whose file gave no
            // SSN.
            auto* bo = page.generator.participantEditor->table.rows[1];
            expectEquals (bo->ssnLabel.getText(), juce::String());
            page.window.click (bo->ssnLabel);
            page.window.typeKeys ("12ab34");
            page.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            // The letters are dropped and the digits kept, so "12ab34" is stored as 1234. The
            // Return key ends the edit before the state is read.
            expectEquals (state.professionalList.getObjects().getReference (1).ssn.get(), juce::String ("1234"));
            // The label shows the last four digits, while the state still holds all nine read from
            // the file.
            expectEquals (page.generator.participantEditor->table.rows[0]->ssnLabel.getText(), juce::String ("6789"));

            page.settle();
            expectEquals (page.stepIndex(), 3);
            expect (page.generator.getProgressManager()->getCurrentStep().isFinalStep());
            page.saveScreenshot ("sag_participants.png");

            auto submitted = 0;
            page.generator.onSubmitCallback = [&] { ++submitted; };
            // The export button hands over through onSubmitCallback. Counting the calls shows that
            // one click submits exactly once.
            page.window.click (page.generator.operationsMenu->exportButton);
            expectEquals (submitted, 1);
            expect (ondara::testing::openAlerts().isEmpty());

            const auto json = state.toJSON();
            expectEquals (json["recording_type"].toString(), juce::String ("album"));
            expectEquals (json["hours_of_employment"].toString(), juce::String ("10:00am-1:00pm"));
            expectEquals (json["professionals"][1]["ssn"].toString(), juce::String ("XXX-XX-1234"));
            // No track toggle was clicked in this test, so both numbers are here because a session
            // row starts with its tracks selected.
            expectEquals (juce::JSON::toString (json["session_times"][0]["recording_ids"], true),
                          juce::String ("[0, 1]"));
        }

        beginTest (
            "every refused selection shows its alert and leaves the loaded form and the wizard's selection as they were");
        {
            const auto noTitle = writeRin (folder, "notitle.rin", "X", "", "3", crew());
            // The album differs from "Dawn" in its first letter's case alone, so the refusal below
            // shows that album names are compared with case.
            const auto otherAlbum = writeRin (folder, "other.rin", "X", "dawn", "3", crew());
            const auto noVoice = writeRin (
                folder, "novoice.rin", "X", "Dawn", "3", { { "Pat Producer", "Production", "Producer", {}, {}, {} } });
            const auto noProducer = writeRin (folder,
                                              "noproducer.rin",
                                              "X",
                                              "Dawn",
                                              "3",
                                              { { "Vee Singer", "Voice", "Lead Vocals", "Studio One", "", {} } });
            // The last argument is the artist name, given here as empty. The other files leave it
            // to the helper's default.
            const auto noArtist = writeRin (folder, "noartist.rin", "X", "Dawn", "3", crew(), "");
            const auto unreadable = folder.write ("broken.rin", "<RecordingInformationNotification");

            struct Case
            {
                juce::Array<juce::File> files;
                const char* title;
                const char* messageEnd;
            };

            // The second case has a file without an artist ahead of one without an album title,
            // and the album title is what gets reported. The titles of all files are therefore
            // checked before any artist name, whatever the order of selection.
            for (const auto& c :
                 { Case { { first, noTitle }, "Missing information", "missing album title" },
                   Case { { noArtist, noTitle }, "Missing information", "missing album title" },
                   Case { { noArtist }, "Missing information", "missing artist name" },
                   Case { { first, otherAlbum }, "Too many albums selected", "one album at a time" },
                   Case { { noVoice }, "No vocalists found", "before generating a report" },
                   Case { { noProducer }, "No producers found", "enter a producer before generating a report" },
                   Case { { unreadable }, "Could not read the selected file(s)", "read as a RIN file." } })
            {
                // Starting from a loaded form with a chosen studio gives the refusal something to
                // damage: a load that applied part of the new files before failing would change
                // the string taken below.
                Page page ({ first, second });
                expect (choose (page.studioBox(), "Studio One"));
                const auto before = describeForm (page.generator.state);
                const auto told = page.loadThroughDialog (c.files);
                // Waits for the alert to open, for 2000 ms at most. If none comes, the title
                // comparison fails and the test goes on instead of hanging.
                ondara::testing::pumpUntil ([] { return ! ondara::testing::openAlerts().isEmpty(); }, 2000);

                expectEquals (ondara::testing::openAlertTitles().joinIntoString ("|"), juce::String (c.title));
                expect (ondara::testing::newestAlertMessage().endsWith (c.messageEnd),
                        ondara::testing::newestAlertMessage());
                expectEquals (describeForm (page.generator.state), before);
                expectEquals (page.studioBox().getText(), juce::String ("Studio One"));
                // Zero means that the page reported no change of files, so whoever listens keeps
                // the earlier selection as well.
                expectEquals (told, 0);
            }

            {
                Page page (juce::Array<juce::File> { first });
                expect (choose (page.studioBox(), "Studio One"));
                const auto before = describeForm (page.generator.state);
                // An empty answer stands for a cancelled dialog. That is no error, so the form
                // stays as it is and no alert appears.
                const auto told = page.loadThroughDialog ({});
                expectEquals (describeForm (page.generator.state), before);
                expectEquals (told, 0);
                expect (ondara::testing::openAlerts().isEmpty());
            }
        }

        beginTest ("more than eight files: the alert, then the first eight; an unreadable one keeps its number");
        {
            juce::Array<juce::File> nine;

            // Track numbers run downwards, 9 for the first file and 1 for the ninth. The file that
            // is cut off is thus the one that sorting would put first, which shows whether the cut
            // happens before the sort.
            for (int i = 0; i < 9; ++i)
                nine.add (i == 1 ? folder.write ("unreadable.rin", "not xml")
                                 : writeRin (folder,
                                             "n" + juce::String (i) + ".rin",
                                             "Song " + juce::String (i),
                                             "Dawn",
                                             juce::String (9 - i),
                                             crew()));

            Page page (nine);
            ondara::testing::pumpUntil ([] { return ! ondara::testing::openAlerts().isEmpty(); }, 2000);
            expectEquals (ondara::testing::openAlertTitles().joinIntoString ("|"),
                          juce::String ("More than 8 files selected"));
            expectEquals (ondara::testing::newestAlertMessage(),
                          juce::String ("Reports can only be generated for 8 recordings at a time"));
            // Eight files remain after the cut and one of them cannot be read, which leaves seven
            // recordings.
            expectEquals (page.generator.state.recordingList.size(), 7);
            // The second recording in the list comes from the third file and keeps number 2. A
            // reference is the place in the selection, not the index in recordingList, and the two
            // part ways as soon as one file is skipped.
            expectEquals (page.generator.state.recordingList.getObjects().getReference (1).recording_reference.get(),
                          2);
            // After the ninth file, with track 1, is cut, the lowest track number left is 2, from
            // the eighth.
            expectEquals (page.generator.state.rinFileList.getObjects().getReference (0).track_number.get(),
                          juce::String ("2"));
        }

        beginTest ("a studio without vocalists is refused with its alert and no producers are offered");
        {
            // The file has a vocalist and a producer, so it passes the checks made on loading. Its
            // one studio has nobody tied to it, since Vee names a studio that is not in the file,
            // and so the refusal comes when the studio is chosen.
            const auto lonely = writeRin (folder,
                                          "lonely.rin",
                                          "X",
                                          "Dawn",
                                          "1",
                                          { { "Empty Room", "Studio", "Tracking", {}, {}, {} },
                                            { "Vee Singer", "Voice", "Lead Vocals", "Studio One", "", {} },
                                            { "Pat Producer", "Production", "Producer", {}, {}, {} } });
            Page page (juce::Array<juce::File> { lonely });
            choose (page.studioBox(), "Empty Room");
            ondara::testing::pumpUntil ([] { return ! ondara::testing::openAlerts().isEmpty(); }, 2000);
            expectEquals (ondara::testing::openAlertTitles().joinIntoString ("|"),
                          juce::String ("No vocalists found for studio:  Empty Room"));
            expect (ondara::testing::newestAlertMessage().startsWith (
                        "Select another studio, or return to 'Prepare Credits'"),
                    ondara::testing::newestAlertMessage());
            // The refused studio is not kept in the state, or the form would name a studio for
            // which it has no vocalists.
            expect (page.generator.state.recording_studio.get().isEmpty());
            expectEquals (page.generator.state.professionalList.size(), 0);
            expectEquals (page.session().producerEditor.producerBox.component.getNumItems(), 0);
        }

        beginTest ("export with missing data marks it and sends nothing; the click right after the last edit exports");
        {
            Page page;
            auto submitted = 0;
            page.generator.onSubmitCallback = [&] { ++submitted; };

            // Exporting an untouched page has to find the gaps itself, as no edit has come before
            // it.
            page.window.click (page.generator.operationsMenu->exportButton);
            ondara::testing::pumpUntil ([] { return ! ondara::testing::openAlerts().isEmpty(); }, 2000);
            expectEquals (ondara::testing::openAlertTitles().joinIntoString ("|"),
                          juce::String ("Required information is missing"));
            expectEquals (ondara::testing::newestAlertMessage(),
                          juce::String ("The highlighted fields must be completed before creating the report."));
            expectEquals (submitted, 0);
            expect (page.generator.operationsMenu->loadButton.showNotificationDot);
            expect (page.generator.navigationMenu->sessionDetailsButton.showNotificationDot);
            // There are no vocalist rows yet, so nothing on that page can be marked. The dot
            // appears further down, once Bo's row exists without an SSN.
            expect (! page.generator.navigationMenu->participantsButton.showNotificationDot);
            expect (page.session().studioEditor.studioBox.component.isHighlighted());
            expect (page.session().sessionTimeEditor.timeEditors[0]->timeRangeEditor.presetBox.isHighlighted());
            page.saveScreenshot ("sag_missing.png");
            // Open alerts are closed before going on, because the later checks join the titles of
            // all open alerts and would count this one too.
            ondara::testing::closeAlerts();

            page.generator.loadFiles ({ first, second });
            page.settle();
            choose (page.studioBox(), "Studio One");
            // Marks left by a failed export go away as the data arrives, without another click on
            // export.
            expect (! page.generator.operationsMenu->loadButton.showNotificationDot);
            expect (! page.session().studioEditor.studioBox.component.isHighlighted());
            choose (page.session().producerEditor.producerBox.component, "Pat Producer");
            choose (page.session().sessionTimeEditor.timeEditors[0]->timeRangeEditor.presetBox, "2:00pm-5:00pm");
            page.settle();
            expect (page.generator.navigationMenu->sessionDetailsButton
                        .showNotificationDot); // the recording type is still missing

            page.window.click (page.generator.operationsMenu->exportButton);
            ondara::testing::closeAlerts();
            expect (page.generator.navigationMenu->participantsButton.showNotificationDot);
            // Row 1 is Bo, who has no SSN in either file, while Vee's comes from the second file.
            // The highlight has to point at the row concerned and not at the whole column.
            expect (page.generator.participantEditor->table.rows[1]->ssnLabel.isHighlighted());
            expect (! page.generator.participantEditor->table.rows[0]->ssnLabel.isHighlighted());

            // Written straight to the state, since this part is about when the export looks at the
            // data and not about how it is typed.
            page.generator.state.professionalList.getObjects().getReference (1).ssn = "5678";
            page.session().typeEditor.typeBox.component.setSelectedId (1, juce::sendNotificationSync);
            // This confirms that the last edit has not been evaluated yet. Settling here would
            // defeat the test: the click has to export on the current data, not on the last
            // finished evaluation, which still lacked the recording type.
            expect (page.generator.getProgressManager()->isEvaluationPending());
            page.window.click (page.generator.operationsMenu->exportButton);
            expectEquals (submitted, 1);

            // Every block is sent: one half filled is refused by name, wherever it stands.
            auto& times = page.session().sessionTimeEditor;
            auto* row = page.addCustomSessionTime();
            expect (row != nullptr);

            // expect records a failure but does not stop the test, so this check keeps a missing
            // row from being dereferenced.
            if (row != nullptr)
            {
                auto& custom = row->timeRangeEditor;
                // Only the start is chosen, which leaves the block half filled. The alert counts
                // blocks from 1, so the row added after the first is called session time 2.
                choose (custom.customEditor->startTimeBox, "9:45am");
                page.settle();

                page.window.click (page.generator.operationsMenu->exportButton);
                expectEquals (ondara::testing::openAlertTitles().joinIntoString ("|"),
                              juce::String ("Session time 2 is incomplete"));
                expectEquals (ondara::testing::newestAlertMessage(),
                              juce::String ("Session time 2 has a start time but no end time. Complete it or remove "
                                            "it, then export again."));
                // The highlight sits on the custom editor of the block named in the alert, so the
                // user can find it among several.
                expect (custom.customEditor->isHighlighted());
                page.saveScreenshot ("sag_half_filled_block.png");
                ondara::testing::closeAlerts();
                expectEquals (submitted, 1, "nothing sent");

                choose (custom.customEditor->endTimeBox, "11:00am");
                // The row's tracks are selected to begin with, so clicking each toggle once
                // switches them all off and leaves a block with times but no track.
                for (auto* toggle : times.timeEditors[0]->trackSelector.trackToggles)
                    page.window.click (*toggle, { 8, toggle->getHeight() / 2 });
                page.settle();
                page.window.click (page.generator.operationsMenu->exportButton);
                // The second block is complete by now, so the first one is reported. Its message
                // only asks to complete it, whereas the one for block 2 also offered to remove it.
                expectEquals (ondara::testing::newestAlertMessage(),
                              juce::String ("Session time 1 has its times but no session track. Complete it, then "
                                            "export again."));
                ondara::testing::closeAlerts();
                expectEquals (submitted, 1, "a block without its tracks is not sent either");

                // One selected track is enough for a block; the other toggle stays off and the
                // export still goes through.
                page.window.click (*times.timeEditors[0]->trackSelector.trackToggles[0],
                                   { 8, times.timeEditors[0]->trackSelector.trackToggles[0]->getHeight() / 2 });
                page.settle();
                page.window.click (page.generator.operationsMenu->exportButton);
                expectEquals (submitted, 2, "both blocks whole");
            }
        }

        beginTest ("vocalists across files: one row per person, two rows for two different SSNs; the first date wins");
        {
            // Ann has an SSN in both files, and they differ. Cy has none here and one in the
            // second file, so the pair covers both a conflict and a gap under the same name.
            const auto one = writeRin (folder,
                                       "v1.rin",
                                       "One",
                                       "Dawn",
                                       "1",
                                       { { "Studio One", "Studio", "Tracking", {}, {}, {} },
                                         { "Ann", "Voice", "Lead Vocals", "Studio One", "1111", "2020-01-02" },
                                         { "Cy", "Voice", "Lead Vocals", "Studio One", "", {} },
                                         { "Pat Producer", "Production", "Producer", {}, {}, {} } });
            const auto two = writeRin (folder,
                                       "v2.rin",
                                       "Two",
                                       "Dawn",
                                       "2",
                                       { { "Studio One", "Studio", "Tracking", {}, {}, {} },
                                         { "Ann", "Voice", "Lead Vocals", "Studio One", "2222", "2021-05-06" },
                                         { "Cy", "Voice", "Lead Vocals", "Studio One", "3333", {} },
                                         { "Pat Producer", "Production", "Producer", {}, {}, {} } });
            Page page ({ one, two });
            choose (page.studioBox(), "Studio One");

            juce::StringArray rows;
            for (const auto& p : page.generator.state.professionalList.getObjects())
                rows.add (p.name.get() + ":" + p.ssn.get() + ":" + p.recording_ids.get());

            // Cy's empty SSN is filled from the second file and the row collects recordings 0 and
            // 1. Ann's two numbers contradict each other, so the second file's Ann gets a row of
            // her own, added after the existing ones.
            expectEquals (rows.joinIntoString ("|"), juce::String ("Ann:1111:0|Cy:3333:01|Ann:2222:1"));
            expectEquals (page.generator.state.recording_date.get(), juce::String ("2020-01-02"));
            expectEquals (page.generator.participantEditor->table.rows.size(), 3);

            // Choosing the studio again rebuilds the rows from the files: what was typed goes.
            page.generator.state.professionalList.getObjects().getReference (0).name = "Typed";
            // Picking the studio that is already chosen does not change the value, so nothing is
            // rebuilt and the typed name survives.
            choose (page.studioBox(), "Studio One");
            expectEquals (page.generator.state.professionalList.getObjects().getReference (0).name.get(),
                          juce::String ("Typed"));
            // Emptying the studio first makes setting it again a real change, and that is what
            // rebuilds the rows from the files.
            page.generator.state.recording_studio = "";
            page.generator.state.recording_studio = "Studio One";
            expectEquals (page.generator.state.professionalList.getObjects().getReference (0).name.get(),
                          juce::String ("Ann"));
        }

        beginTest ("layout: the left column, the centred progress display and the content's scroll room");
        {
            Page page ({ first, second });
            auto& g = page.generator;
            // The left column adds up from the top: 25 + 200 + a gap of 50 gives 275, then 60 + a
            // gap of 40 gives 375, and the file list takes the remaining 625 of the 1000.
            expectEquals (g.navigationMenu->getBounds().toString(), juce::Rectangle<int> (0, 25, 240, 200).toString());
            expectEquals (g.operationsMenu->getBounds().toString(), juce::Rectangle<int> (0, 275, 240, 60).toString());
            expectEquals (g.loadedRinsComponent->getBounds().toString(),
                          juce::Rectangle<int> (0, 375, 240, 625).toString());
            expectEquals (g.viewport.getBounds().toString(), juce::Rectangle<int> (240, 0, 1160, 1000).toString());

            const auto desired = g.contentComponent->getDesiredHeight();
            // The height counts the session editor because it is the active component here.
            expectEquals (desired,
                          g.contentComponent->progressComponent.getDesiredHeight()
                              + g.sessionEditor->getDesiredHeight());
            // The 16 pixels are given up only when the content is taller than the viewport's 1000,
            // so both outcomes are allowed and the desired height decides which one applies.
            expectEquals (g.contentComponent->getWidth(), desired > 1000 ? 1160 - 16 : 1160);

            // At 600 and 901 the display keeps 50 pixels free on both sides, giving 500 and 801.
            // At 1000 it is 800 wide and centred, (1000 - 800) / 2 = 100, so the wider content
            // gets a display one pixel narrower than 901 does.
            for (const auto& [width, x, w] : std::initializer_list<std::tuple<int, int, int>> {
                     { 1000, 100, 800 }, { 901, 50, 801 }, { 600, 50, 500 } })
            {
                g.contentComponent->setSize (width, 1200);
                expectEquals (g.contentComponent->progressComponent.getX(), x);
                expectEquals (g.contentComponent->progressComponent.getWidth(), w);
            }

            // Smaller than the 240 of the left column and the 25 above the menu. The sizes left
            // over would be negative, 200 - 240 = -40 for the viewport, and have to end at 0.
            g.setSize (200, 20);
            expectEquals (g.navigationMenu->getHeight(), 0);
            expectEquals (g.loadedRinsComponent->getHeight(), 0);
            expectEquals (g.viewport.getWidth(), 0);
            // Restores the full size, since the choice and the screenshot below need the page laid
            // out normally.
            g.setBounds (page.window.getLocalBounds());

            choose (page.session().sessionTimeEditor.timeEditors[0]->timeRangeEditor.presetBox, "Other");
            page.saveScreenshot ("sag_custom_times.png");
        }

        beginTest ("close all empties the form and its list; rows cannot stay selected");
        {
            Page page ({ first, second });
            auto& list = *page.generator.loadedRinsComponent->rinButtonList;
            page.window.click (*list.buttons[0]);
            // A click on a file's row must not leave it switched on, as the rows hold no
            // selection.
            expect (! list.buttons[0]->getToggleState());
            page.window.click (*page.generator.loadedRinsComponent->closeAllButton);
            expectEquals (list.buttons.size(), 0);
            // The file count after the last bar is cut off, so this compares the request object
            // alone with that of a new form.
            expectEquals (describeForm (page.generator.state).upToLastOccurrenceOf ("|", false, false),
                          describeForm (SagFormGeneratorState()).upToLastOccurrenceOf ("|", false, false));
            expectEquals (page.studioBox().getNumItems(), 0);
            // With no files the box tells the user what to do first; once files are loaded the
            // same box reads "Select studio".
            expectEquals (page.studioBox().getTextWhenNothingSelected(),
                          juce::String ("Select files for studios to appear"));
            // The vocalist table falls back to its help text too, so the emptied form looks empty
            // on both pages.
            expectEquals (page.generator.participantEditor->table.helpRow.text,
                          juce::String ("Select files and studio for professionals to appear"));
        }
    }
};

static SagFormGeneratorTest sagFormGeneratorTest;
