/*
 * Drives the AFM form pages from the exports page's type grid to the finished export. It opens
 * types 18 and 19 in turn, completes each form, clicks the export button and compares the posted
 * body, the downloaded PDF and the number in rpno.brv with the page's own state. The second part
 * goes on with the page that the type 19 visit left open, so the two parts have to run in this
 * order. The outcome arrives while the message thread is pumped, so each result is waited for with
 * a time limit.
 */
#include "ExportsTestSupport.h"
#include "publishing/UploadTestSupport.h"
#include "unions/UnionFormTestSupport.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;
using unionFormTests::afmBand;
using unionFormTests::completeAfmForm;

// Reads the file afresh on each call, so it can serve as a polling condition: a file that is not
// there yet or does not parse gives an empty string, which equals none of the numbers waited for.
juce::String rememberedNumber (const juce::File& file)
{
    if (auto xml = juce::parseXML (file))
        return xml->getStringAttribute ("contract_number");

    return {};
}
} // namespace

/** The AFM pages reached through the exports page's type grid, exporting to the stand-in as a
    user does. */
class FormPageExportsTest final : public ExportsPageTest
{
public:
    FormPageExportsTest() : ExportsPageTest ("AFM form pages through the wizard", "exports") {}

    void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) override
    {
        auto& service = fixture.service;
        auto& wizard = ui.wizard();

        brvn::testing::TemporaryFolder folder;
        const auto first = unionFormTests::writeRin (folder, "b.rin", "Second Song", "Dawn", "2", afmBand());
        const auto second = unionFormTests::writeRin (folder, "a.rin", "First Song", "Dawn", "1", afmBand());
        const auto downloads = fixture.folder.getChildFile ("chosen");
        downloads.createDirectory();
        const auto rpnoFile = fixture.folder.getChildFile ("Ondara/rpno.brv");

        beginTest ("AFM B4 and B9 from the grid: a new page per visit with the request's files, the export posts "
                   "the page's object, the RPNo is remembered");
        {
            // Set once, before the first visit: both passes expect two files on their page, so the
            // request has to keep them across the return to the grid.
            wizard.report.files = { first, second };
            UnionFormGenerator* previous = nullptr;

            for (const auto typeId : { 18, 19 })
            {
                // showExportsAgain() clicks without a wait of its own, and the success box of the
                // pass before may still be open.
                ui.waitForNoBoxes();
                ui.showExportsAgain();
                ui.chooseType (typeId);
                auto* page = wizard.unionFormGenerator.get();
                expect (page != nullptr && wizard.getCurrentPage() == page, "the AFM page is shown");
                expect (page != previous, "a new page");
                expectEquals (page->reportTypeId, typeId);
                expectEquals (page->state.rinFileList.size(), 2);
                previous = page;

                completeAfmForm (*page, "RP-" + juce::String (typeId));
                expect (page->getProgressManager()->getCurrentStep().isFinalStep(), "the form is complete");
                saveWindowShot (ui.window, "exports-afm-" + juce::String (typeId));

                service.clearJournal();
                ui.dialogs.answerNext ({ downloads });
                BoxAnswerer success ("Report generated", "Close");
                WindowInput::click (page->operationsMenu->exportButton);
                // The number is written after the outcome, so it marks the end of the export. Its
                // value is compared because on the type 19 pass the file still holds "RP-18" and
                // its existence would prove nothing.
                expect (pumpUntil ([&] { return rememberedNumber (rpnoFile) == "RP-" + juce::String (typeId); }, 8000),
                        "the RPNo after the success");
                expectEquals (success.messages.size(), 1);

                const auto bodies = requestBodies (service);
                expectEquals (bodies.size(), 1);
                expectEquals ((int) bodies[0]["report_requested"], typeId);
                // Both sides are written as one-line JSON, so nested values and the order of the
                // keys are compared too.
                expectEquals (juce::JSON::toString (bodies[0]["union_form"], true),
                              juce::JSON::toString (buildUnionFormObject (page->state, typeId), true));
                expectEquals (bodies[0]["union_form"]["form_type"].toString(), juce::String ("regular"));
                expect (downloads.getChildFile ("Report-" + juce::String (typeId) + ".pdf").existsAsFile());
                expectEquals (page->sessionEditor->contractNumberEditor.infoLabel.getText(),
                              "The last RPNo entered on this device was RP-" + juce::String (typeId));
            }
        }

        beginTest ("AFM: the RPNo is remembered after a failure; a cancelled folder prompt sends and writes nothing; "
                   "shown again, the form is emptied");
        {
            // The last export's "Report generated" box may still be closing: a click meanwhile goes nowhere.
            ui.waitForNoBoxes();
            auto& page = *wizard.unionFormGenerator;
            page.sessionEditor->contractNumberEditor.numberField.component.setText ("RP-FAILED", true);
            service.scriptNext (Reply::json (500, "{}"), "POST", reportRequestPath);
            ui.dialogs.answerNext ({ downloads });
            BoxAnswerer failure ("Could not generate report", "Close");
            // The producers' button is used here and the other one above, so remembering the
            // number is covered for both.
            WindowInput::click (page.operationsMenu->exportProducersButton);
            expect (pumpUntil ([&] { return rememberedNumber (rpnoFile) == "RP-FAILED"; }, 8000),
                    "the RPNo after the failure");
            // The file can be written before the answerer's timer has seen the box, so the message
            // gets a wait of its own before it is read.
            pumpUntil ([&] { return failure.messages.size() == 1; }, 3000);
            expect (failure.messages[0].startsWith ("An unidentified error occurred."), failure.messages[0]);

            ui.waitForNoBoxes();
            const auto before = rpnoFile.loadFileAsString();
            page.sessionEditor->contractNumberEditor.numberField.component.setText ("RP-NEVER", true);
            service.clearJournal();
            const auto prompts = ui.dialogs.requests.size();
            ui.dialogs.cancelNext();
            WindowInput::click (page.operationsMenu->exportButton);
            // A cancelled prompt leaves nothing to wait for; the fixed pause gives an unwanted
            // request or write time to show up.
            pumpFor (300);
            expectEquals (ui.dialogs.requests.size(), prompts + 1);
            expectEquals (ui.dialogs.requests.getLast().title, juce::String ("Select report folder"));
            expect (requestBodies (service).isEmpty());
            expectEquals (rpnoFile.loadFileAsString(), before);

            // Shown again from the navigation bar: the grid, and the form emptied.
            ui.showExportsAgain();
            expect (wizard.getCurrentPage() == wizard.typeSelection.get());
            // Read through the reference taken before the return to the grid: the page is emptied,
            // not replaced.
            expectEquals (page.state.rinFileList.size(), 0);
        }
    }
};

static FormPageExportsTest formPageExportsTest;
} // namespace ondara::testing
