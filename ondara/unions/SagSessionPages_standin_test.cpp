/*
 * Exercises the session details page, the vocalists page and the report request against a real
 * form state. Each block builds its own state, drives the widgets as a user would, and calls
 * pump() where a result arrives through the message loop before it compares the tree, the widgets
 * or the stored file. The job number blocks point the data folder at a temporary one, and the last
 * block sends its request to a scripted web service and reads back what arrived there and what was
 * logged.
 */
#include "SagFormGenerator.h"
#include "UnionFormGenerator.h"
#include "shell/ShellTestHelpers.h"
#include "web/WebTestFixture.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace
{
using namespace brvn::widgetTests;

// Adds a vocalist whose address is complete, so that only the name and SSN passed in decide what
// is missing. The returned object shares its tree node with the listed one, and later edits
// through it reach the page.
SagProfessional addVocalist (SagFormGeneratorState& state, const juce::String& name, const juce::String& ssn)
{
    SagProfessional vocalist (SagProfessional::createDefault(), nullptr);
    vocalist.name = name;
    vocalist.address = "1 Road";
    vocalist.city = "Austin";
    vocalist.state = "TX";
    vocalist.ssn = ssn;
    state.professionalList.addObject (vocalist);
    return vocalist;
}
} // namespace

class SagSessionPagesTest final : public juce::UnitTest
{
public:
    SagSessionPagesTest() : juce::UnitTest ("SAG-AFTRA session details and vocalists", "sag_form") {}

    void runTest() override
    {
        beginTest ("the job number: the last one stored on this computer is offered, and \"Add +1\" counts from it");
        {
            brvn::testing::TemporaryFolder folder;
            // Declared after the folder it points to, so it is destroyed first and the folder
            // outlasts the redirection.
            ondara::runtimeFiles::ScopedDataFolder data (folder.getFolder());

            struct Case
            {
                juce::String content;
                bool isFolder;
                juce::String shownNumber;
            };

            // The cases are a foreign root tag, which is still read, escaped characters, which
            // come back decoded, no file at all, a folder in the file's place, and text that is
            // not XML. An empty shownNumber means that nothing is offered.
            for (const auto& c : { Case { "<Other contract_number=\"SR-0099\"/>", false, "SR-0099" },
                                   Case { "<LastJobNumber contract_number=\"A&amp;B &quot;q&quot; &lt;x&gt; 9\"/>",
                                          false,
                                          "A&B \"q\" <x> 9" },
                                   Case { {}, false, {} },
                                   Case { {}, true, {} },
                                   Case { "not xml at all", false, {} } })
            {
                const auto file = folder.getChildFile ("jobno.brv");
                // An earlier case may have left a folder under this name, which would keep the
                // next one from writing its file.
                file.deleteRecursively();

                if (c.isFolder)
                    file.createDirectory();
                else if (c.content.isNotEmpty())
                    file.replaceWithText (c.content);

                SagFormGeneratorState state;
                // The editor is built after the file is in place, because the checks expect the
                // offer without any further call.
                JobNumberEditor editor (state.tree.getPropertyAsValue (SagFormGeneratorIds::job_number, nullptr));
                editor.setSize (900, 75);

                if (c.shownNumber.isEmpty())
                {
                    expectEquals (editor.infoLabel.getText(), juce::String ("Enter Session Report Number."));
                    expect (! editor.addOneButton.isVisible());
                    expectEquals (editor.numberField.getWidth(), 425 - 15);
                    // With nothing stored the button is hidden, so there is no click to test.
                    continue;
                }

                pump();
                expectEquals (editor.infoLabel.getText(),
                              "The last job number entered on this device was " + c.shownNumber);
                expect (editor.addOneButton.isVisible());
                // The typed text makes sure that the button counts from the stored number and not
                // from what the field holds.
                editor.numberField.component.setText ("typed", true);
                editor.addOneButton.triggerClick();
                pump();
                expectEquals (state.job_number.get(), lastNumberStore::addOne (c.shownNumber));
                // A second click gives the same result, since adding one changes the field but not
                // the stored number. With SR-0099 stored, both clicks yield one more than SR-0099,
                // not two.
                editor.addOneButton.triggerClick();
                pump();
                expectEquals (state.job_number.get(), lastNumberStore::addOne (c.shownNumber));
            }

            // Removes what the last case wrote, so that the check below can tell that remembering
            // an empty number creates no file.
            folder.getChildFile ("jobno.brv").deleteRecursively();
            SagFormGeneratorState state;
            JobNumberEditor editor (state.tree.getPropertyAsValue (SagFormGeneratorIds::job_number, nullptr));
            editor.rememberCurrentNumber();
            expect (! folder.getChildFile ("jobno.brv").exists());

            editor.numberField.component.setText ("JOB-0042", true);
            // Remembering has to write the file and also refresh the offer in the open editor: the
            // label names JOB-0042, the button appears, and a click gives JOB-0043.
            editor.rememberCurrentNumber();
            pump();
            expectEquals (lastNumberStore::read (folder.getChildFile ("jobno.brv")), juce::String ("JOB-0042"));
            expectEquals (editor.infoLabel.getText(),
                          juce::String ("The last job number entered on this device was JOB-0042"));
            expect (editor.addOneButton.isVisible());
            editor.addOneButton.triggerClick();
            pump();
            expectEquals (state.job_number.get(), juce::String ("JOB-0043"));
        }

        beginTest ("the job number and the RPNo: no control character reaches the field or the store; a "
                   "UTF-16 store is read");
        {
            brvn::testing::TemporaryFolder folder;
            ondara::runtimeFiles::ScopedDataFolder data (folder.getFolder());
            SagFormGeneratorState sag;
            UnionFormGeneratorState afm;
            const auto sagNumber = sag.tree.getPropertyAsValue (SagFormGeneratorIds::job_number, nullptr);
            const auto afmNumber = afm.tree.getPropertyAsValue (UnionFormGeneratorIds::rpno, nullptr);

            // Both forms go through the same steps, pass 0 with the SAG-AFTRA job number and pass
            // 1 with the RPNo, each editor using its own numberFile.
            for (int form = 0; form < 2; ++form)
            {
                std::unique_ptr<LastNumberEditor> editor;

                if (form == 0)
                    editor = std::make_unique<JobNumberEditor> (sagNumber);
                else
                    editor = std::make_unique<UnionContractIdentifierEditor> (afmNumber);

                const auto rootTag = editor->texts.rootTag;
                // The click and the paste key need an editor inside a window that is showing.
                TestWindow window (900, 120);
                window.addAndMakeVisible (*editor);
                editor->setBounds (0, 0, 900, 75);
                window.show();

                auto& field = editor->numberField.component;
                // The literals are split because a hex escape in C++ takes in all hex digits that
                // follow: \x01 directly before 00 would be read as one longer escape, and so would
                // \x1f before 2. Without the control characters, SR-0042 remains.
                juce::SystemClipboard::copyTextToClipboard (juce::String ("SR-\x01") + "00\t4\x1f" + "2\r\n\x7f");
                window.click (field);
                window.pressKey (juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0));
                pump();
                expectEquals (field.getText(), juce::String ("SR-0042"), rootTag + ": pasted");

                // A value set from elsewhere still reaches the store only as XML carries it.
                field.setText (juce::String ("R\x02P-7"), true);
                editor->rememberCurrentNumber();
                const auto written = editor->numberFile.loadFileAsString();
                // A numeric character reference would start with these two characters, so their
                // absence shows that the control character was dropped and not merely escaped.
                expect (! written.contains ("&#"), rootTag + ": " + written);
                expectEquals (lastNumberStore::read (editor->numberFile), juce::String ("RP-7"), rootTag);
                expectEquals (
                    editor->lastNumber, juce::String ("RP-7"), rootTag + ": the offer is what the store holds");

                // Another program's UTF-16 file.
                juce::MemoryOutputStream utf16;
                // The two true arguments ask for UTF-16 and a byte order mark; the null line
                // ending leaves the \r\n in the text as written.
                utf16.writeText ("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<" + rootTag
                                     + " contract_number=\"SR-0099\"/>\r\n",
                                 true,
                                 true,
                                 nullptr);
                editor->numberFile.replaceWithData (utf16.getData(), utf16.getDataSize());
                expectEquals (
                    lastNumberStore::read (editor->numberFile), juce::String ("SR-0099"), rootTag + ": UTF-16");
            }

            // These read the files that the two passes above left behind, so they have to run
            // while the temporary data folder is still in force.
            expectEquals (lastNumberStore::readLastJobNumber(), juce::String ("SR-0099"));
            expectEquals (lastNumberStore::readLastRpno(), juce::String ("SR-0099"));
        }

        beginTest ("producers: the list follows the studio, a choice fills address and phone, no choice leaves them");
        {
            SagFormGeneratorState state;
            SagSessionEditorContainer page (state);
            auto& producers = page.producerEditor;
            producers.setSessionProducers ({});
            expectEquals (producers.producerBox.component.getTextWhenNothingSelected(),
                          juce::String ("Select a studio for producers to appear"));

            // Pat has only a street and a city, so the expected "5 Lane, Memphis" also shows that
            // empty address parts leave no stray commas. Sam has no address at all.
            brvn::Participant pat (nullptr), sam (nullptr);
            pat.name = "Pat";
            pat.address1 = "5 Lane";
            pat.city = "Memphis";
            pat.phone = "555";
            sam.name = "Sam";
            page.setSessionProducers ({ pat, sam });
            expectEquals (itemTexts (producers.producerBox.component).joinIntoString ("|"), juce::String ("Pat|Sam"));
            expectEquals (producers.producerBox.component.getTextWhenNothingSelected(),
                          juce::String ("Select producer"));

            // Text typed beforehand shows that choosing a producer overwrites the address.
            producers.addressField.component.setText ("typed by hand", true);
            choose (producers.producerBox.component, "Pat");
            pump (60);
            expectEquals (state.producer_address.get(), juce::String ("5 Lane, Memphis"));
            expectEquals (state.producer_phone.get(), juce::String ("555"));

            expect (! producers.detectEmptyRequiredFields (false));
            // Deselecting gives id 0, at which producerChosen() returns early, so the address
            // filled in for Pat must survive.
            producers.producerBox.component.setSelectedId (0, juce::sendNotificationSync);
            pump (60);
            expectEquals (state.producer_address.get(), juce::String ("5 Lane, Memphis"));
            // With keepHighlights true the missing producer is reported, but the box is not newly
            // highlighted.
            expect (producers.detectEmptyRequiredFields (true) && ! producers.producerBox.component.isHighlighted());
        }

        beginTest ("recording types: the names in table order, the id stored; 0 and unknown ids count as missing");
        {
            SagFormGeneratorState state;
            SagSessionEditorContainer page (state);
            auto& box = page.typeEditor.typeBox.component;
            expectEquals (itemTexts (box).joinIntoString ("|"),
                          juce::String ("Single|Album|Classical|Conversion|Music Video Move-Over|Other"));
            // A new form has no type yet, and with keepHighlights false the check also highlights
            // the box.
            expect (page.typeEditor.detectEmptyRequiredFields (false) && box.isHighlighted());
            choose (box, "Music Video Move-Over");
            expectEquals ((int) state.tree[SagFormGeneratorIds::recording_type], 5);
            // Even with keepHighlights true, a box that has been filled loses its highlight.
            expect (! page.typeEditor.detectEmptyRequiredFields (true) && ! box.isHighlighted());
            // No type has id 9, so the box reports id 0 and the field counts as missing although
            // the tree holds a value.
            state.recording_type = 9;
            pump();
            expect (page.typeEditor.detectEmptyRequiredFields (true));
        }

        beginTest ("vocalist rows: one per child, deletion while another remains, the last one stays with an alert");
        {
            SagFormGeneratorState state;
            SagParticipantEditor page (state);
            expectEquals (page.getDesiredHeight(), 209);
            expectEquals (page.table.helpRow.text,
                          juce::String ("Select files and studio for professionals to appear"));
            // Without rows there is no field to be empty, so the page reports nothing missing.
            expect (! page.detectEmptyRequiredFields (false));

            // Ann's nine digits are complete and Bo's two are too few. The third vocalist has
            // enough digits but no name, and loses the city on the line after.
            addVocalist (state, "Ann", "123456789");
            addVocalist (state, "Bo", "12");
            auto third = addVocalist (state, "", "1234");
            third.city = "";
            expectEquals (page.table.rows.size(), 3);
            expect (! page.table.helpRow.isVisible());
            // The row shows just the last four digits of the nine that the form holds.
            expectEquals (page.table.rows[0]->ssnLabel.getText(), juce::String ("6789"));

            expect (page.detectEmptyRequiredFields (false));
            expect (! page.table.rows[0]->ssnLabel.isHighlighted());
            expect (page.table.rows[1]->ssnLabel.isHighlighted());
            expect (page.table.rows[2]->nameLabel.isHighlighted() && page.table.rows[2]->addressLabel.isHighlighted());

            // The name is set through the list, not the row. The next check, with keepHighlights
            // true, drops the highlight of the name and keeps that of the address, whose city is
            // still empty.
            state.professionalList.getObjects().getReference (2).name = "Cy";
            expect (page.detectEmptyRequiredFields (true));
            expect (! page.table.rows[2]->nameLabel.isHighlighted()
                    && page.table.rows[2]->addressLabel.isHighlighted());

            // Deleting the middle row shows that the button removes its own vocalist: Cy moves up
            // from index 2 to 1.
            page.table.rows[1]->deleteButton.triggerClick();
            pump();
            expectEquals (state.professionalList.size(), 2);
            expectEquals (page.table.rows.size(), 2);
            expectEquals (page.table.rows[1]->professional.name.get(), juce::String ("Cy"));

            page.table.rows[0]->deleteButton.triggerClick();
            pump();
            // The row is fetched again because the first click has removed the old one. Cy is now
            // the last vocalist, so this click must be refused with the alert.
            page.table.rows[0]->deleteButton.triggerClick();
            pump();
            ondara::testing::pumpUntil ([] { return ! ondara::testing::openAlerts().isEmpty(); }, 2000);
            expectEquals (ondara::testing::openAlertTitles().joinIntoString ("|"),
                          juce::String ("Cannot delete participant"));
            expectEquals (ondara::testing::newestAlertMessage(),
                          juce::String ("At least one participant must be present to generate a report"));
            expectEquals (state.professionalList.size(), 1);
            ondara::testing::closeAlerts();

            // Clearing the list directly bypasses the rule that the last participant stays, which
            // only the delete button applies. The page follows down to no rows and shows the help
            // text again.
            state.professionalList.clear();
            expect (page.table.helpRow.isVisible());
        }

        beginTest ("the address editor doubles its row while open");
        {
            SagFormGeneratorState state;
            SagParticipantEditor page (state);
            addVocalist (state, "Ann", "1234");
            TestWindow window (1200, 400);
            window.addAndMakeVisible (page);
            page.setBounds (window.getLocalBounds());
            window.show();
            auto* row = page.table.rows[0];
            expectEquals (row->getHeight(), 30);
            // Opening the editor doubles the row from 30 to 60, and closing it must restore both
            // the height and the address text. The list does not change here, so the row pointer
            // stays valid.
            row->addressLabel.showEditor();
            pump();
            expectEquals (row->getHeight(), 60);
            row->addressLabel.hideEditor (false);
            pump();
            expectEquals (row->getHeight(), 30);
            expectEquals (row->addressLabel.getText(), juce::String ("1 Road, Austin, TX"));
        }

        beginTest (
            "a report request with a full SSN reaches the service as the form holds it, and the log never shows it");
        {
            ondara::testing::WebTestFixture web;
            web.signInDemoAccount();
            // The scripted reply is an error, so the log check below covers a failed request, and
            // the journal still holds the body that was sent.
            web.service.scriptNext (brvn::standin::Reply::json (500, R"({"message":"busy"})"), "POST");

            SagFormGeneratorState state;
            addVocalist (state, "Ann", "123456789");
            const auto request = createSagReportRequest (state);
            const auto body = juce::JSON::toString (request);

            // What the request carries was taken when it was built: later edits stay out of it.
            state.professionalList.getObjects().getReference (0).name = "Edited";
            // Relies on a new form state already holding one session time block.
            state.sessionTimeList.getObjects().getReference (0).start_time = "9:00am";
            state.job_number = "Edited";
            expectEquals (juce::JSON::toString (request), body);
            expectEquals ((int) request["report_requested"], 21);

            int status = 0;
            status = ApiWrapper().sendReportGeneratorJson (body).status;
            expectEquals (status, 500);

            const auto journal = web.service.journal();
            expect (! journal.empty());
            expect (juce::String (journal.back().body).contains ("123456789"));
            // The received body is parsed and written out again, so that only its content is
            // compared and not its spacing.
            expectEquals (juce::JSON::toString (juce::JSON::parse (juce::String (journal.back().body))),
                          juce::JSON::toString (request));
            expect (juce::String (journal.back().path).endsWith ("/report-generator/request"));
            const auto log = web.logText();
            // The request has to appear in the log first; otherwise an empty log would pass the
            // SSN check that follows.
            expect (log.contains ("report-generator"), log);
            expect (! log.contains ("123456789"), log);
        }
    }
};

// Constructing a juce::UnitTest adds it to the global list that the test runner goes through, so
// this object is all it takes to have the test run.
static SagSessionPagesTest sagSessionPagesTest;
