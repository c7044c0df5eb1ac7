#include "ExportsTestSupport.h"
#include "unions/UnionFormTestSupport.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
namespace
{
const std::string reportPath ("/api/report-generator/request");

// The singer is the one entry with a nine-digit number, which the export part later looks for in
// the request body and in the log.
std::vector<unionFormTests::Person> crew()
{
    return { { "Studio One", "Studio", "Tracking", {}, {}, {} },
             { "Vee Singer", "Voice", "Lead Vocals", "Studio One", "123456789", "2021-03-05" },
             { "Pat Producer", "Production", "Producer", {}, {}, {} } };
}
} // namespace

/** The SAG-AFTRA form as the exports page hosts it: chosen on the type grid, filled by a user,
    exported to the stand-in, and kept for the next visit. */
class SagFormExportTest final : public ExportsPageTest
{
public:
    SagFormExportTest() : ExportsPageTest ("SAG-AFTRA form on the exports page", "exports") {}

    void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) override
    {
        auto& main = ui.main;
        auto& wizard = ui.wizard();
        auto& service = fixture.service;
        const brvn::testing::TemporaryFolder rins;
        const auto first = unionFormTests::writeRin (rins, "one.rin", "First Song", "Dawn", "1", crew());
        const auto second = unionFormTests::writeRin (rins, "two.rin", "Second Song", "Dawn", "2", crew());
        const auto downloads = fixture.folder.getChildFile ("reports");
        downloads.createDirectory();
        // The page creates this file itself, so its absence shows that no export has run yet and
        // its contents show which job number was stored last.
        const auto jobFile = fixture.folder.getChildFile ("Ondara").getChildFile ("jobno.brv");

        beginTest ("type 21 shows the form page, which loads a selection and tells the wizard of it");
        {
            expect (ui.signedIn && ui.shown);
            ui.chooseType (21);
            expect (wizard.sagFormGenerator != nullptr);
            expect (wizard.getCurrentPage() == wizard.sagFormGenerator.get());
            expectEquals (main.header->titleLabel.getText(), juce::String ("SAG-AFTRA Session Report"));

            auto& page = *wizard.sagFormGenerator;
            // The answer has to be queued first because the click opens the dialog and finishes
            // loading before it returns; the checks below run without pumping messages.
            ui.dialogs.answerNext ({ first, second });
            WindowInput::click (page.operationsMenu->loadButton);
            expectEquals (page.state.rinFileList.size(), 2);
            expect (wizard.report.files == juce::Array<juce::File> { first, second }, "the wizard's selection");

            ui.dialogs.cancelNext();
            WindowInput::click (page.operationsMenu->loadButton);
            expectEquals (page.state.rinFileList.size(), 2, "a cancelled dialog loses nothing");
            expectEquals (wizard.report.files.size(), 2);
        }

        beginTest ("the export asks for the folder, sends the form as it was at the click, and keeps the job number");
        {
            auto& page = *wizard.sagFormGenerator;
            auto& session = *page.sessionEditor;
            using brvn::widgetTests::choose;
            // Studio One and Pat Producer are names that crew() wrote into both files. Together
            // with the time, type and job number they bring the form to its final step.
            expect (choose (session.studioEditor.studioBox.component, "Studio One"));
            expect (choose (session.producerEditor.producerBox.component, "Pat Producer"));
            expect (choose (session.sessionTimeEditor.timeEditors[0]->timeRangeEditor.presetBox, "10:00am-1:00pm"));
            expect (choose (session.typeEditor.typeBox.component, "Album"));
            WindowInput::type (session.jobNumberEditor.numberField.component, "SR-0099");
            // The form's progress may lag behind the input, so messages are pumped for up to three
            // seconds. The result is ignored here because the next line checks the same condition
            // and reports it.
            pumpUntil ([&] { return page.getProgressManager()->getCurrentStep().isFinalStep(); }, 3000);
            expect (page.getProgressManager()->getCurrentStep().isFinalStep(), "the form is complete");
            saveWindowShot (ui.window, "exports-sag-form");

            // Nothing is sent when the folder prompt is cancelled.
            service.clearJournal();
            ui.dialogs.cancelNext();
            WindowInput::click (page.operationsMenu->exportButton);
            // Gives a request sent by mistake time to reach the service before the journal is
            // found empty. The prompt's title is checked too, so that a click that did nothing
            // cannot pass as a cancelled one.
            brvn::testing::pumpFor (100);
            expectEquals (ui.dialogs.requests.getLast().title, juce::String ("Select report folder"));
            expect (requestBodies (service).isEmpty() && ! jobFile.exists());

            // Taken before the click, because the release name is changed right after it while the
            // export is still under way. The body must equal this copy, which shows that the form
            // is captured at the click and not when the request is sent.
            const auto expected = brvn::json::toString (page.state.toJSON());
            ui.dialogs.answerNext ({ downloads });
            answerBox ("Report generated", "Close", 800);
            WindowInput::click (page.operationsMenu->exportButton);
            page.state.release_name = "Edited after the click";
            expect (pumpUntil ([&] { return jobFile.existsAsFile(); }, 8000), "the job number after the outcome");

            const auto bodies = requestBodies (service);
            expectEquals (bodies.size(), 1);

            // A failed expectation doesn't stop a JUCE test, so this guard keeps the checks below
            // from indexing a body that never arrived.
            if (bodies.size() == 1)
            {
                expectEquals ((int) bodies[0]["report_requested"], 21);
                expectEquals (brvn::json::toString (bodies[0]["sag_form"]), expected);
                // The studio comes first in crew(), yet the singer is professional 0: the studio
                // is not listed among the professionals.
                expectEquals (bodies[0]["sag_form"]["professionals"][0]["ssn"].toString(), juce::String ("123456789"));
            }

            expect (downloads.getChildFile ("Report-21.pdf").existsAsFile(), "the report in the chosen folder");
            expect (jobFile.loadFileAsString().contains ("contract_number=\"SR-0099\""));
            expectEquals (session.jobNumberEditor.infoLabel.getText(),
                          juce::String ("The last job number entered on this device was SR-0099"));
            // The number did travel in the request body above, so finding none in the log means
            // that it was kept out, not that it was never handled.
            expect (! fixture.logText().contains ("123456789"), "the log holds no full SSN");

            // A failed request still remembers the number it was sent with.
            using brvn::standin::Reply;

            // Each round uses a new number, since the wait below ends as soon as the file contains
            // it. The file holds SR-0099 at first, so SR-0100 can only come from the first failed
            // request, and SR-0101 only from the second.
            for (auto& [what, reply, number] :
                 { std::tuple { "500 with a message", Reply::json (500, R"({"message":"Down."})"), "SR-0100" },
                   std::tuple { "no connection", Reply::dropped(), "SR-0101" } })
            {
                // The previous export's message box must be gone before the next round queues an
                // answer for its own box.
                ui.waitForNoBoxes();
                session.jobNumberEditor.numberField.component.setText (number, true);
                service.scriptNext (reply, "POST", reportPath);
                ui.dialogs.answerNext ({ downloads });
                answerBox ("Could not generate report", "Close", 800);
                WindowInput::click (page.operationsMenu->exportButton);
                // clang before 16 captures no structured binding in a lambda.
                const juce::String sent (number);
                expect (pumpUntil ([&] { return jobFile.loadFileAsString().contains (sent); }, 8000), what);
                expectEquals (session.jobNumberEditor.infoLabel.getText(),
                              "The last job number entered on this device was " + juce::String (number),
                              what);
            }
        }

        beginTest ("shown again, the page is the same one, emptied");
        {
            // Kept from before the page is shown again, so the comparison below can tell a reused
            // page from a newly built one.
            auto* page = wizard.sagFormGenerator.get();
            ui.waitForNoBoxes();
            ui.showExportsAgain();
            ui.chooseType (21);
            expect (wizard.sagFormGenerator.get() == page);
            expect (wizard.getCurrentPage() == page);
            expectEquals (page->state.rinFileList.size(), 0);
            // The form is emptied, but the number stored by the last export outlives it and can
            // still be offered.
            expect (page->sessionEditor->jobNumberEditor.addOneButton.isVisible(), "the last number is offered");
        }

        closeAlerts();
    }
};

static SagFormExportTest sagFormExportTest;
} // namespace ondara::testing
