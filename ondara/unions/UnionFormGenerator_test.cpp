/*
 * Drives the AFM form page with simulated clicks, typing and scripted file dialogs, then compares
 * the form's tree, the widgets and the request object. Small RIN files are written to a temporary
 * folder, a Page opens a generator over them, and choosing a studio fills the employee rows that
 * the participant cards show. Some effects arrive after the message loop has run, which is why
 * pump() or settle() stands before many checks. Cases that raise several alerts close them in
 * between, so that a later check sees the new one.
 */
#include "UnionFormGenerator.h"
#include "UnionFormTestSupport.h"
#include "shell/ShellTestHelpers.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace
{
using namespace brvn::widgetTests;
using namespace unionFormTests;

// A studio, two performers and two producers. "Ned Elsewhere" has no studio, so he is offered as a
// producer but gets no employee row. The two dates differ so that the form's date can be seen to
// be the later one. Dee has no security number and Pat just four digits, for the checks that
// complete or export them.
std::vector<Person> band (const juce::String& studio = "Studio One")
{
    return { { studio, "Studio", "Tracking", {}, {}, {} },
             { "Gil Guitar", "Guitar / Fretted", "Guitar", studio, "123456789", "2022-04-01" },
             { "Dee Drums", "Drums", "Drums", studio, "", "2022-04-02" },
             { "Pat Producer", "Production", "Producer", studio, "9876", {} },
             { "Ned Elsewhere", "Production", "Producer", {}, {}, {} } };
}

struct Page : FormPageFixture<UnionFormGenerator>
{
    // A default juce::File stands for "no profile file given" and is replaced by the manager's
    // default path; the cases about profiles pass a path of their own.
    explicit Page (int reportType, const juce::Array<juce::File>& files = {}, const juce::File& profiles = {})
        : FormPageFixture (1300,
                           reportType,
                           files,
                           profiles == juce::File() ? UnionRepProfileManager::defaultFile() : profiles)
    {
    }

    // For B4 pages: on a B9 page labelRepEditor is null and must not be dereferenced.
    LabelRepEditor& labelRep() { return *session().labelRepEditor; }
    // i must be the position of an existing card, so a studio has to be chosen and its rows made
    // first.
    UnionFormParticipantEditor& card (int i) { return *generator.participantEditor->table.cards[i]; }
};

// Turns the form into one text for before-and-after comparison. The number of loaded files is
// appended because the request object does not contain the file list.
juce::String describeForm (const UnionFormGeneratorState& state)
{
    return juce::JSON::toString (buildUnionFormObject (state, state.reportTypeId), true) + "|"
           + juce::String (state.rinFileList.size());
}

// True once an alert with this title is open, even if others are open too; false when the wait
// runs out. The alert is left open for the caller to inspect or close.
bool waitForAlert (const juce::String& title)
{
    return ondara::testing::pumpUntil ([&title] { return ondara::testing::openAlertTitles().contains (title); }, 3000);
}
} // namespace

class UnionFormGeneratorTest final : public juce::UnitTest
{
public:
    UnionFormGeneratorTest() : juce::UnitTest ("AFM form page", "afm_form") {}

    void runTest() override
    {
        // Declared before the data folder override, so the override ends first and the temporary
        // folder goes last.
        brvn::testing::TemporaryFolder folder;
        // While this lives, the pages' data files are looked up in "data" below the temporary
        // folder, where the contract number case puts its rpno.brv.
        ondara::runtimeFiles::ScopedDataFolder dataFolder (folder.getChildFile ("data"));

        // File names and track numbers run against the order of selection: "b.rin", track 2, is
        // chosen first. The checks can thus show that recording 0 is the first file chosen, not
        // the first by name or track.
        const auto first = writeRin (folder, "b.rin", "Second Song", "Dawn", "2", band());
        // Gil is in Studio One in both files, here with another instrument and no number, Lone
        // Piano is in another studio and Pat has none. These people make both the merge of two
        // files and the filter by studio visible.
        const auto second = writeRin (folder,
                                      "a.rin",
                                      "First Song",
                                      "Dawn",
                                      "1",
                                      { { "Studio One", "Studio", "Tracking", {}, {}, {} },
                                        { "Gil Guitar", "Guitar / Fretted", "Bass Guitar", "Studio One", "", {} },
                                        { "Lone Piano", "Keyboard / Piano", "Keyboard", "Studio Two", "", {} },
                                        { "Studio Two", "Studio", "Tracking", {}, {}, {} },
                                        { "Pat Producer", "Production", "Producer", {}, {}, {} } });

        beginTest ("a B4 page driven as a user would, up to both exports");
        {
            Page page (afmB4ReportTypeId);
            auto& g = page.generator;
            auto& state = g.state;
            expectEquals (state.reportTypeId, afmB4ReportTypeId);
            expectEquals (g.operationsMenu->exportButton.label->getText(), juce::String ("Export AFM B4"));
            expectEquals (g.operationsMenu->exportProducersButton.label->getText(),
                          juce::String ("Export AFM Producers B4"));

            juce::Array<juce::File> told;
            g.onFilesChanged = [&] (const juce::Array<juce::File>& files) { told = files; };
            brvn::FileDialogs::ScriptedAnswers answers;
            // The answer must be queued before the click, which opens the file dialog and takes
            // it.
            answers.answerNext ({ first, second });
            page.window.click (g.operationsMenu->loadButton);
            expectEquals (answers.requests.size(), 1);
            expectEquals (told.size(), 2);
            expect (ondara::testing::openAlerts().isEmpty(), ondara::testing::openAlertTitles().joinIntoString ("|"));

            expectEquals (state.recordingList.size(), 2);
            const auto song = state.recordingList.getObjects().getReference (0);
            expectEquals (song.title_of_tunes_pieces.get(), juce::String ("Second Song"));
            expectEquals (song.no_of_minutes.get(), juce::String ("03"));
            expectEquals (state.name_of_artist_or_group.get(), juce::String ("The Artist"));
            expectEquals (state.release_name.get(), juce::String ("Dawn"));
            expectEquals (state.record_co.get(), juce::String ("Northern Records"));
            expectEquals (itemTexts (page.studioBox()).joinIntoString ("|"), juce::String ("Studio One|Studio Two"));
            // The pointer to the first block's row is used again for the preset further down, so
            // the block must not be removed in between.
            auto* row = page.session().sessionTimeEditor.timeEditors[0];
            expectEquals (row->trackSelector.trackToggles[1]->getButtonText(), juce::String ("1 - First Song"));

            expect (choose (page.studioBox(), "Studio One"));
            juce::StringArray rows;
            // One text per row: name, recording digits, flags P and R, number of roles. Gil is in
            // both files and gets "01" but a single role, the first file's; Pat has a studio just
            // in the first file, hence "0". Lone Piano and Ned are not in Studio One and get no
            // row.
            for (const auto& p : state.professionalList.getObjects())
                rows.add (p.employees_name.get() + ":" + p.id_of_tunes.get() + ":" + (p.is_performer.get() ? "P" : "")
                          + (p.is_producer.get() ? "R" : "") + ":" + juce::String (p.roleList.size()));
            expectEquals (rows.joinIntoString ("|"),
                          juce::String ("Gil Guitar:01:P:1|Dee Drums:0:P:1|Pat Producer:0:R:1"));
            expectEquals (state.date.get(), juce::String ("2022-04-02"));
            expectEquals (state.city.get(), juce::String ("Nashville"));
            expectEquals (page.session().studioEditor.stateField.component.getText(), juce::String ("TN"));
            auto& producerBox = page.session().producerEditor.producerBox.component;
            // Producers are offered without regard to the chosen studio: Ned, who has none, is
            // listed although he has no employee row.
            expectEquals (itemTexts (producerBox).joinIntoString ("|"), juce::String ("Pat Producer|Ned Elsewhere"));
            expectEquals (producerBox.getTextWhenNothingSelected(), juce::String ("Select producer"));
            expect (choose (producerBox, "Pat Producer"));
            pump (60);
            expectEquals (state.producer_address.get(), juce::String ("1 Main Street - Apt 4, Springfield, IL"));

            // The local number: "Other" opens the box for digits only, 20 at most.
            auto& local = page.session().studioEditor.localNumberEditor.component.box;
            expect (choose (local, "Other"));
            pump (60);
            expect (local.isTextEditable());
            // The "x" is dropped and the text stops at 20 characters: "802" and 17 of the 30
            // nines. Return ends the editing, after which the box cannot be typed in and has no
            // selected item, because the number is not in its list.
            page.window.typeKeys ("80x2" + juce::String::repeatedString ("9", 30));
            page.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump (60);
            expectEquals (state.afm_local_no.get(), "802" + juce::String::repeatedString ("9", 17));
            expect (! local.isTextEditable());
            expectEquals (local.getSelectedId(), 0);
            expect (choose (local, "257 (Nashville)"));
            pump (60);
            expectEquals (state.afm_local_no.get(), juce::String ("257 (Nashville)"));

            auto& types = *page.session().b4TypeEditor;
            expect (choose (types.productionTypeBox.component, "Motion Picture Soundtrack"));
            expect (choose (types.paymentTypeBox.component, "Non-Symphonic (Special)"));
            expect (choose (row->timeRangeEditor.presetBox, "10:00am-1:00pm"));
            page.typeInto (page.session().contractNumberEditor.numberField.component, "RP-0001");
            expectEquals (state.rpno.get(), juce::String ("RP-0001"));

            page.typeInto (page.labelRep().nameField.component, "Rita Rep");
            page.typeInto (page.labelRep().phoneField.component, "555-0199");
            expectEquals (state.record_co_label_rep.get(), juce::String ("Rita Rep"));

            page.settle();
            // Step 2 means the session details are complete while the participants still lack
            // data. The page reaches 3, the ready step, after the missing number and the leader
            // are entered.
            expectEquals (page.stepIndex(), 2);
            page.saveScreenshot ("afm_b4_session_details.png");

            page.window.click (g.navigationMenu->participantsButton);
            expectEquals (g.participantEditor->table.cards.size(), 3);
            // Dee's file has no security number, so it is typed here; a card writes to the
            // employee at the same position in professionalList.
            page.typeInto (page.card (1).ssnLabel, "4321");
            page.typeInto (page.card (1).nameLabel, "Dee Drummer");
            // The letter is dropped and the field stops at two digits, so "7a12" gives "71".
            page.typeInto (page.card (2).doublesLabel, "7a12");
            expectEquals (state.professionalList.getObjects().getReference (1).social_security_number.get(),
                          juce::String ("4321"));
            expectEquals (state.professionalList.getObjects().getReference (1).employees_name.get(),
                          juce::String ("Dee Drummer"));
            expectEquals (state.professionalList.getObjects().getReference (2).no_of_doubles.get(),
                          juce::String ("71"));

            page.window.click (page.card (0).leaderToggle.toggle);
            expect (state.professionalList.getObjects().getReference (0).is_leader.get());
            // There is one leader at a time: switching on the second clears the first in the tree
            // and on its card. A change that updates just one of these would leave the two in
            // disagreement.
            page.window.click (page.card (1).leaderToggle.toggle);
            expect (! state.professionalList.getObjects().getReference (0).is_leader.get());
            expect (! page.card (0).leaderToggle.toggle.getToggleState());
            expect (state.professionalList.getObjects().getReference (1).is_leader.get());

            expect (choose (page.card (0).cartageBox, "Large"));
            expect (choose (page.card (0).scaleBox, "Double"));
            expectEquals (state.professionalList.getObjects().getReference (0).cartage_type.get(),
                          juce::String ("Large"));
            expectEquals (state.professionalList.getObjects().getReference (2).scale_type.get(),
                          juce::String ("Single"));

            page.settle();
            expectEquals (page.stepIndex(), 3);
            expect (dynamic_cast<ReadyState*> (&g.getProgressManager()->getCurrentStep()) != nullptr);
            page.saveScreenshot ("afm_b4_participants.png");

            juce::StringArray kinds;
            // Reading form_type inside the callback shows that the button sets it before
            // submitting, since the request picks its employees from it. The last click also
            // leaves "regular" behind, which the two-performer check below relies on.
            g.onSubmitCallback = [&] { kinds.add (state.form_type.get()); };
            page.window.click (g.operationsMenu->exportProducersButton);
            page.window.click (g.operationsMenu->exportButton);
            expectEquals (kinds.joinIntoString ("|"), juce::String ("producer|regular"));
            expect (ondara::testing::openAlerts().isEmpty());

            const auto json = buildUnionFormObject (state, afmB4ReportTypeId);
            expectEquals (json["afm_local_no"].toString(), juce::String ("257"));
            expectEquals (json["payment_type"].toString(), juce::String ("non_symphonic_special"));
            expectEquals (json["production_type"].toString(), juce::String ("mp_soundtrack"));
            expectEquals (json["recording_date"].toString(), juce::String ("2022-04-02"));
            expectEquals (json["hours_of_employment"].toString(), juce::String ("10:00am-1:00pm"));
            expectEquals (json["professionals"].size(), 2);
            expectEquals (json["professionals"][0]["cartage_type"].toString(), juce::String ("large"));
            expectEquals (json["professionals"][0]["scale_type"].toString(), juce::String ("double"));
            expectEquals (json["professionals"][1]["social_security_number"].toString(), juce::String ("XXX-XX-4321"));
            expectEquals (juce::JSON::toString (json["professionals"][0]["id_of_tunes"], true),
                          juce::String ("[0, 1]"));
            expectEquals (juce::JSON::toString (json["professionals"][0]["roles"], true),
                          juce::String ("[\"Guitar\"]"));

            state.form_type = "producer";
            const auto producers = buildUnionFormObject (state, afmB4ReportTypeId)["professionals"];
            expectEquals (producers.size(), 1);
            expectEquals (producers[0]["social_security_number"].toString(), juce::String ("XXX-XX-9876"));

            // A second block with only its end is refused by name; the form needs no tracks.
            auto* added = page.addCustomSessionTime();
            expect (added != nullptr);

            // expect() records a failure and continues, so the pointer is tested again before use.
            if (added != nullptr)
            {
                auto& custom = added->timeRangeEditor;
                // An end without a start makes the block incomplete. The clicks below take away
                // its tracks, so that the later export can show that missing tracks are accepted.
                choose (custom.customEditor->endTimeBox, "6:00pm");

                for (auto* toggle : added->trackSelector.trackToggles)
                    page.window.click (*toggle, { 8, toggle->getHeight() / 2 });

                page.settle();
                kinds.clear();
                page.window.click (g.operationsMenu->exportButton);
                // The number in the title is the block's position counted from 1. The empty kinds
                // list then shows that the refusal comes before the submit callback.
                expectEquals (ondara::testing::openAlertTitles().joinIntoString ("|"),
                              juce::String ("Session time 2 is incomplete"));
                expectEquals (ondara::testing::newestAlertMessage(),
                              juce::String ("Session time 2 has an end time but no start time. Complete it or remove "
                                            "it, then export again."));
                ondara::testing::closeAlerts();
                expectEquals (kinds.size(), 0, "nothing sent");

                choose (custom.customEditor->startTimeBox, "3:00pm");
                page.settle();
                page.window.click (g.operationsMenu->exportButton);
                expectEquals (
                    kinds.joinIntoString ("|"), juce::String ("regular"), "a block without tracks is whole here");
            }
        }

        beginTest ("a B9 page: no label representative, the producer required, its own payment types and texts");
        {
            Page page (afmB9ReportTypeId, { first });
            auto& g = page.generator;
            expect (page.session().labelRepEditor == nullptr && page.session().b4TypeEditor == nullptr);

            // The other way to construct a generator, from a report type object, must set the same
            // id and create the B9 editor.
            UnionFormGenerator fromType (rinReportTypes::UnionFormB9(), {});
            expectEquals (fromType.state.reportTypeId, afmB9ReportTypeId);
            expect (fromType.sessionEditor->b9TypeEditor != nullptr);
            expectEquals (g.operationsMenu->exportProducersButton.label->getText(),
                          juce::String ("Export AFM Producers B9"));
            expectEquals (itemTexts (page.session().b9TypeEditor->paymentTypeBox.component).joinIntoString ("|"),
                          juce::String ("Non-Symphonic (Regular)|Symphonic|Chamber"));
            expectEquals (page.session().sections.size(), 5);
            // The height is the session time editor's own plus the other four sections (270 + 75 +
            // 115 + 75 = 535), 25 for each of the five sections and 75 more, so 735 beyond the
            // session times.
            expectEquals (page.session().getDesiredHeight(),
                          page.session().sessionTimeEditor.getDesiredHeight() + 270 + 75 + 115 + 75 + 5 * 25 + 75);

            expect (choose (page.studioBox(), "Studio One"));
            expect (
                choose (page.session().sessionTimeEditor.timeEditors[0]->timeRangeEditor.presetBox, "2:00pm-5:00pm"));
            expect (choose (page.session().b9TypeEditor->paymentTypeBox.component, "Symphonic"));
            page.settle();
            // Studio, time and payment type are set, but the page stays at step 1 until a producer
            // is chosen, which a B4 form does not ask for.
            expectEquals (page.stepIndex(), 1);
            expect (page.session().producerEditor.detectEmptyRequiredFields (false));
            expect (page.session().producerEditor.producerBox.component.isHighlighted());

            expect (choose (page.session().producerEditor.producerBox.component, "Ned Elsewhere"));
            page.window.click (g.navigationMenu->participantsButton);
            page.window.click (page.card (0).leaderToggle.toggle);
            // Dee is the one performer without a number in the first file. With a leader and this
            // number the page reaches step 3.
            page.typeInto (page.card (1).ssnLabel, "1111");
            page.settle();
            expectEquals (page.stepIndex(), 3);
            page.saveScreenshot ("afm_b9_participants.png");

            auto submitted = 0;
            g.onSubmitCallback = [&] { ++submitted; };
            page.window.click (g.operationsMenu->exportButton);
            expectEquals (submitted, 1);
            const auto json = buildUnionFormObject (g.state, afmB9ReportTypeId);
            expectEquals (json["form_type"].toString(), juce::String ("regular"));
            // The B9 list calls id 3 "Symphonic", yet the key is the one B4 uses. No production
            // type was chosen, so that key is empty.
            expectEquals (json["payment_type"].toString(), juce::String ("symphonic_3_hours"));
            expectEquals (json["production_type"].toString(), juce::String());
            expectEquals (json["producer_name"].toString(), juce::String ("Ned Elsewhere"));
        }

        beginTest ("every refused selection shows its alert and leaves the loaded form and the wizard's selection");
        {
            // Files that must be refused: an empty album title, an album other than "Dawn", no
            // people, a studio with no producer, and XML that breaks off.
            const auto noTitle = writeRin (folder, "notitle.rin", "X", "", "3", band());
            const auto otherAlbum = writeRin (folder, "other.rin", "X", "dusk", "3", band());
            const auto nobody = writeRin (folder, "nobody.rin", "X", "Dawn", "3", {});
            const auto studioOnly =
                writeRin (folder, "studioonly.rin", "X", "Dawn", "3", { { "Room", "Studio", "Tracking", {}, {}, {} } });
            const auto unreadable = folder.write ("broken.rin", "<RecordingInformationNotification");

            struct Case
            {
                int reportType;
                juce::Array<juce::File> files;
                const char* title;
                const char* messageEnd;
            };

            // The first two cases pair a good file with a bad one, so one bad file refuses the
            // whole selection. The studio-only file is refused under 19, where a producer is
            // required; under 18 the same file loads, as the block after the loop shows.
            for (const auto& c :
                 { Case { 18, { first, noTitle }, "Missing information", "missing album title" },
                   Case { 19, { first, otherAlbum }, "Too many albums selected", "one album at a time" },
                   Case { 18, { nobody }, "No participants found", "before generating a report" },
                   Case { 19, { studioOnly }, "No producer found", "enter a producer before generating a report" },
                   Case { 18, { unreadable }, "Could not read the selected file(s)", "read as a RIN file." } })
            {
                // The page starts with two good files and a chosen studio, so that a refused load
                // has something to destroy. A load that cleared the form before testing the files
                // would fail here.
                Page page (c.reportType, { first, second });
                expect (choose (page.studioBox(), "Studio One"));
                const auto before = describeForm (page.generator.state);
                const auto told = page.loadThroughDialog (c.files);
                expect (waitForAlert (c.title), ondara::testing::openAlertTitles().joinIntoString ("|"));
                expectEquals (ondara::testing::openAlertTitles().size(), 1);
                expect (ondara::testing::newestAlertMessage().endsWith (c.messageEnd),
                        ondara::testing::newestAlertMessage());
                expectEquals (describeForm (page.generator.state), before);
                expectEquals (page.studioBox().getText(), juce::String ("Studio One"));
                expectEquals (told, 0);
            }

            {
                // A B4 form takes files without producers; a studio alone counts as a participant.
                Page page (afmB4ReportTypeId, { studioOnly });
                expect (ondara::testing::openAlerts().isEmpty());
                expectEquals (page.generator.state.recordingList.size(), 1);
            }

            {
                Page page (afmB9ReportTypeId, { first });
                const auto before = describeForm (page.generator.state);
                page.loadThroughDialog ({});
                expectEquals (describeForm (page.generator.state), before);
                expect (ondara::testing::openAlerts().isEmpty());
            }
        }

        beginTest ("more than five files: the alert, then the first five");
        {
            juce::Array<juce::File> six;

            for (int i = 0; i < 6; ++i)
                six.add (writeRin (folder,
                                   "n" + juce::String (i) + ".rin",
                                   "Song " + juce::String (i),
                                   "Dawn",
                                   juce::String (i + 1),
                                   band()));

            Page page (afmB9ReportTypeId, six);
            expect (waitForAlert ("More than 5 files selected"));
            expectEquals (ondara::testing::newestAlertMessage(),
                          juce::String ("Reports can only be generated for 5 recordings at a time"));
            expectEquals (page.generator.state.recordingList.size(), 5);
            // Numbering starts at 0, so the fifth and last recording is 4, still a single digit as
            // id_of_tunes needs.
            expectEquals (page.generator.state.recordingList.getObjects().getReference (4).recording_reference.get(),
                          4);
        }

        beginTest ("a studio without performers: the alert, no rows, yet every producer of the files is offered");
        {
            Page page (afmB4ReportTypeId, { first, second });
            choose (page.studioBox(), "Studio One");
            // Changing the studio replaces the rows rather than adding to them: the three of
            // Studio One go and the one of Studio Two remains.
            choose (page.studioBox(), "Studio Two");
            expectEquals (page.generator.state.professionalList.size(), 1);
            expectEquals (page.generator.state.professionalList.getObjects().getReference (0).employees_name.get(),
                          juce::String ("Lone Piano"));

            const auto lonely = writeRin (folder,
                                          "lonely.rin",
                                          "X",
                                          "Dawn",
                                          "1",
                                          { { "Empty Room", "Studio", "Tracking", {}, {}, {} },
                                            { "Pat Producer", "Production", "Producer", {}, {}, {} } });
            page.generator.loadFiles ({ lonely });
            pump (60);
            expect (choose (page.studioBox(), "Empty Room"), itemTexts (page.studioBox()).joinIntoString ("|"));
            expect (waitForAlert ("No performers found for studio:  Empty Room"),
                    ondara::testing::openAlertTitles().joinIntoString ("|"));
            // The studio was picked in the box, but with no performers the form's recording_studio
            // is left empty and no rows are made.
            expect (page.generator.state.recording_studio.get().isEmpty());
            expectEquals (page.generator.state.professionalList.size(), 0);
            expectEquals (itemTexts (page.session().producerEditor.producerBox.component).joinIntoString ("|"),
                          juce::String ("Pat Producer"));

            auto& local = page.session().studioEditor.localNumberEditor.component.box;
            // Leaves the local number box open for typing, to show that clear() ends that mode as
            // well as emptying the text.
            expect (choose (local, "Other"));
            pump (60);
            expect (local.isTextEditable());

            page.generator.clear();
            pump (60);
            expect (! local.isTextEditable());
            expectEquals (local.getText(), juce::String());
            expectEquals (page.generator.state.afm_local_no.get(), juce::String());
            expectEquals (page.session().producerEditor.producerBox.component.getNumItems(), 0);
            expectEquals (page.session().producerEditor.producerBox.component.getTextWhenNothingSelected(),
                          juce::String ("Select a studio for producers to appear"));
        }

        beginTest ("export with missing data marks it, outlines the leader boxes and sends nothing");
        {
            Page page (afmB4ReportTypeId);
            auto submitted = 0;
            page.generator.onSubmitCallback = [&] { ++submitted; };
            // Nothing is loaded, so the export marks the load and session details buttons and
            // outlines the payment type. The producer box is left alone because B4 does not
            // require one.
            page.window.click (page.generator.operationsMenu->exportButton);
            expect (waitForAlert ("Required information is missing"));
            expectEquals (submitted, 0);
            expect (page.generator.operationsMenu->loadButton.showNotificationDot);
            expect (page.generator.navigationMenu->sessionDetailsButton.showNotificationDot);
            expect (page.session().b4TypeEditor->paymentTypeBox.component.isHighlighted());
            expect (! page.session().producerEditor.producerBox.component.isHighlighted());
            // A refused export leaves form_type empty, so the kind is stored once the checks have
            // passed.
            expectEquals (page.generator.state.form_type.get(), juce::String());
            ondara::testing::closeAlerts();

            page.generator.loadFiles ({ first });
            pump (60);
            choose (page.studioBox(), "Studio One");
            // The production type is given and the payment type is not, so the outlines must
            // differ between the two boxes.
            choose (page.session().b4TypeEditor->productionTypeBox.component, "Other");
            page.settle();
            page.window.click (page.generator.operationsMenu->exportProducersButton);
            ondara::testing::closeAlerts();
            expectEquals (submitted, 0);
            expect (page.session().b4TypeEditor->paymentTypeBox.component.isHighlighted());
            expect (! page.session().b4TypeEditor->productionTypeBox.component.isHighlighted());
            expect (page.generator.navigationMenu->participantsButton.showNotificationDot);
            // A missing leader concerns the table as a whole, so the cards are outlined together;
            // choosing one on card 2 further down removes the outline from card 0 too.
            expect (page.card (0).theme.leaderMissing && page.card (2).theme.leaderMissing);
            expectEquals (page.generator.state.form_type.get(), juce::String());

            page.window.click (page.generator.navigationMenu->participantsButton);
            page.saveScreenshot ("afm_missing.png");
            page.window.click (page.card (2).leaderToggle.toggle);
            expect (! page.card (0).theme.leaderMissing);
        }

        beginTest ("the contract number: the stored RPNo with \"Add +1\", or the first-run text without it");
        {
            const auto rpno = folder.getChildFile ("data/rpno.brv");

            // The first entry shows that the root element's name does not matter. The others are a
            // broken file, no file and, for the word "folder", a directory at that path; these
            // give the first-run text and hide the button.
            for (const auto& [content, shown] : std::initializer_list<std::pair<juce::String, juce::String>> {
                     { "<Whatever contract_number=\"RP-0099\"/>", "The last RPNo entered on this device was RP-0099" },
                     { "<LastRPNO contract_number=\"7\"",
                       "Contact your union to get a prefix and begin entering RPNos." },
                     { "", "Contact your union to get a prefix and begin entering RPNos." },
                     { "folder", "Contact your union to get a prefix and begin entering RPNos." } })
            {
                rpno.deleteRecursively();

                if (content == "folder")
                    rpno.createDirectory();
                else if (content.isNotEmpty())
                    folder.write ("data/rpno.brv", content);

                // Created after the file is in place, so the page finds this pass's content when
                // it opens.
                Page page (afmB9ReportTypeId);
                auto& editor = page.session().contractNumberEditor;
                pump (60);
                expectEquals (editor.infoLabel.getText(), shown);
                expect (editor.addOneButton.isVisible() == shown.contains ("RP-0099"));

                if (editor.addOneButton.isVisible())
                {
                    page.window.click (editor.addOneButton);
                    // Adding one carries over while the prefix and the width stay: "RP-0099"
                    // becomes "RP-0100".
                    expectEquals (page.generator.state.rpno.get(), juce::String ("RP-0100"));
                }
            }

            rpno.deleteRecursively();
        }

        beginTest (
            "representative profiles: save two under one name, choose the first, remove one; an alert per write");
        {
            const auto profiles = folder.getChildFile ("profiles/UnionRepProfiles.brv");
            Page page (afmB4ReportTypeId, {}, profiles);
            auto& rep = page.labelRep();

            // Saves the current fields under a name as a user would. OK is disabled until a name
            // is typed, and the keys are sent without a click into the popover, so its editor must
            // take the focus on opening. The alert is closed at the end so that the next save
            // waits for a new one.
            auto saveAs = [&] (const juce::String& fileName, const juce::String& repName)
            {
                rep.nameField.component.setText (repName, true);
                rep.recordCompanyField.component.setText (repName + " Records", true);
                page.window.click (rep.saveButton);
                expect (page.generator.profilePopover.isVisible());
                expect (page.generator.profilePopover.getBounds() == page.generator.getLocalBounds());
                expect (! page.generator.profilePopover.okButton->isEnabled());
                page.window.typeKeys (fileName);
                page.window.click (*page.generator.profilePopover.okButton);
                expect (! page.generator.profilePopover.isVisible());
                expect (waitForAlert ("Profiles updated"));
                expectEquals (ondara::testing::newestAlertMessage(),
                              juce::String ("Representative profiles were updated successfully"));
                ondara::testing::closeAlerts();
            };

            saveAs ("Label", "Ann");
            page.saveScreenshot ("afm_profiles.png");
            saveAs ("Label", "Bob");
            auto& box = rep.header.profileBox.component;
            expectEquals (itemTexts (box).joinIntoString ("|"), juce::String ("Label|Label"));
            expect (profiles.loadFileAsString().contains ("name=\"Bob\""));

            // Typed text that the choice must replace. Both items read "Label", and choosing by
            // that text takes the first, Ann's.
            rep.nameField.component.setText ("typed", true);
            expect (choose (box, "Label"));
            pump (60);
            expectEquals (page.generator.state.record_co_label_rep.get(), juce::String ("Ann"));
            expectEquals (page.generator.state.record_co.get(), juce::String ("Ann Records"));

            page.window.click (rep.header.removeButton);
            expect (waitForAlert ("Profiles updated"));
            ondara::testing::closeAlerts();
            pump (60);
            // Removal goes by the chosen item and not by name: one "Label" is left, and choosing
            // it brings Bob's values.
            expectEquals (itemTexts (box).joinIntoString ("|"), juce::String ("Label"));
            expectEquals (box.getSelectedId(), 0);
            expect (choose (box, "Label"));
            pump (60);
            expectEquals (page.generator.state.record_co_label_rep.get(), juce::String ("Bob"));

            // Nothing chosen: the remove button does nothing.
            box.setSelectedId (0, juce::sendNotificationSync);
            page.window.click (rep.header.removeButton);
            pump (100);
            expect (ondara::testing::openAlerts().isEmpty());

            // Cancel drops the name and saves nothing.
            page.window.click (rep.saveButton);
            page.window.typeKeys ("Never");
            page.window.click (*page.generator.profilePopover.cancelButton);
            expect (! page.generator.profilePopover.isVisible());
            // The popover is a member that is shown again for the next save, so a name left in it
            // would still be there.
            expectEquals (page.generator.profilePopover.editor->getText(), juce::String());
            expectEquals (page.generator.repProfileManager.getProfileNames().size(), 1);

            // A B9 page reads the same file but offers no profiles.
            Page b9 (afmB9ReportTypeId, {}, profiles);
            expectEquals (b9.generator.repProfileManager.getProfileNames().size(), 1);
        }

        beginTest ("profiles in a folder that cannot be written: the failure alert, the profiles kept in memory");
        {
            const auto locked = folder.getChildFile ("locked");
            locked.createDirectory();
            locked.setReadOnly (true, false);

            // The read-only flag does not stop some accounts, a superuser for instance, from
            // writing, so a trial file tells whether the case can be run at all.
            if (locked.getChildFile ("probe").replaceWithText ("x"))
            {
                logMessage ("skipped: the folder stays writable for this user");
            }
            else
            {
                Page page (afmB4ReportTypeId, {}, locked.getChildFile ("UnionRepProfiles.brv"));
                page.window.click (page.labelRep().saveButton);
                page.window.typeKeys ("Kept");
                page.window.click (*page.generator.profilePopover.okButton);
                expect (waitForAlert ("Profiles could not be updated"));
                expectEquals (ondara::testing::newestAlertMessage(),
                              "Representative profiles could not be updated. Contact "
                                  + brvn::ServiceSettings::supportEmail() + " if this problem persists.");
                // The failed write does not take the profile back; it stays in the manager's list.
                expect (page.generator.repProfileManager.getProfileNames() == juce::StringArray { "Kept" });
            }

            // Made writable again so that the temporary folder can be removed.
            locked.setReadOnly (false, false);
        }

        beginTest ("a page destroyed with a profile write queued writes nothing");
        {
            const auto profiles = folder.getChildFile ("queued/UnionRepProfiles.brv");
            {
                // Nothing pumps the message loop between the change and the page's end.
                UnionFormGenerator generator (afmB4ReportTypeId, {}, profiles);
                UnionRepresentative rep (nullptr);
                rep.profile_name = "Late";
                generator.repProfileManager.addProfile (rep);
            }
            // Runs the loop after the generator is gone: a queued call that outlived it would now
            // write the file, raise an alert or touch the destroyed object.
            pump (150);
            expect (! profiles.exists());
            expect (ondara::testing::openAlerts().isEmpty());
        }

        beginTest ("layout: a third menu button moves the loaded files down; the popover stays centred");
        {
            Page page (afmB4ReportTypeId, { first, second });
            auto& g = page.generator;
            expectEquals (g.operationsMenu->getBounds().toString(), juce::Rectangle<int> (0, 275, 240, 90).toString());
            // The menu ends at 275 + 90 = 365 and the loaded files start 40 below it.
            expectEquals (g.loadedRinsComponent->getY(), 405);
            // Here the fixed sections add up to 850, the six gaps to 6 * 25 = 150, and 75 follows,
            // so 1075 beyond the session times. The session time editor counts as the sixth
            // section.
            expectEquals (page.session().getDesiredHeight(),
                          page.session().sessionTimeEditor.getDesiredHeight() + 270 + 75 + 115 + 275 + 115 + 6 * 25
                              + 75);

            g.sessionEditor->onRepProfileSaveRequested();
            pump (60);
            page.saveScreenshot ("afm_profile_popover.png");
            // Resizes while the popover is open. In 1000 by 700 a corner at (300, 225) means a
            // centred panel of 400 by 250, as (1000 - 400) / 2 = 300 and (700 - 250) / 2 = 225.
            g.setSize (1000, 700);
            expectEquals (g.profilePopover.getPanelBounds().getPosition().toString(),
                          juce::Point<int> (300, 225).toString());
            page.generator.profilePopover.cancelButton->triggerClick();
            g.setBounds (page.window.getLocalBounds());
        }
    }
};

static UnionFormGeneratorTest unionFormGeneratorTest;
