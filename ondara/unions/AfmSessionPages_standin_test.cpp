/*
 * Checks the AFM pages of the union form, from the form state up to the request a service answers.
 * The page tests build a state first and the page on top of it, drive the widgets, and read the
 * result back from the state, the widgets or the callbacks. Some reactions arrive through the
 * message loop, so a pump stands between those actions and what is expected of them. The last test
 * leaves the widgets out: it fills the state by hand, builds the request and follows it through
 * ApiWrapper to the fixture's journal and log.
 */
#include "AfmParticipantEditor.h"
#include "AfmSessionEditor.h"
#include "UnionFormTestSupport.h"
#include "shell/ShellTestHelpers.h"
#include "web/ApiWrapper.h"
#include "web/WebTestFixture.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace
{
using namespace brvn::widgetTests;

// The returned handle shares its data with the entry in the list: the request test writes a longer
// social security number through it after this call and finds that number in the body that was
// sent. Tests can therefore go on editing an employee without looking it up again.
UnionProfessional addEmployee (UnionFormGeneratorState& state, const juce::String& name)
{
    UnionProfessional employee (nullptr);
    employee.employees_name = name;
    employee.home_address = "1 Road";
    employee.city = "Austin";
    employee.state = "TX";
    employee.social_security_number = "1234";
    state.professionalList.addObject (employee);
    return employee;
}
} // namespace

class AfmSessionPagesTest final : public juce::UnitTest
{
public:
    AfmSessionPagesTest() : juce::UnitTest ("AFM session details and employees", "afm_form") {}

    void runTest() override
    {
        brvn::testing::TemporaryFolder folder;
        // Built from the temporary folder and declared after it, so it is destroyed first and does
        // not outlive the folder it was given.
        ondara::runtimeFiles::ScopedDataFolder data (folder.getFolder());

        beginTest ("the local number shows a stored item as chosen and any other text as the box's own");
        {
            // Each row gives the stored text, the expected item id and the expected text. A stored
            // text that equals an item selects it, so "257 (Nashville)" gives id 2; "802" equals
            // none, so the id stays 0 while the box still shows "802".
            for (const auto& [stored, selectedId, shown] :
                 std::initializer_list<std::tuple<juce::String, int, juce::String>> {
                     { "257 (Nashville)", 2, "257 (Nashville)" },
                     { "47 (Los Angeles)", 1, "47 (Los Angeles)" },
                     { "802", 0, "802" },
                     { "", 0, "" } })
            {
                UnionFormGeneratorState state;
                state.afm_local_no = stored;
                SessionStudioEditor studio (state);
                pump (40);
                auto& box = studio.localNumberEditor.component.box;
                expectEquals (box.getSelectedId(), selectedId, stored);
                expectEquals (box.getText(), shown, stored);
                expect (! box.isTextEditable());
            }
        }

        beginTest ("profiles on the session page: items from 1, choose and remove by the shown name, B9 has none");
        {
            UnionFormGeneratorState state;
            SessionEditorContainer page (afmB4ReportTypeId, state);
            juce::StringArray chosen, removed;
            page.onRepProfileSelected = [&] (const juce::String& profile) { chosen.add (profile); };
            page.onRepProfileRemoved = [&] (const juce::String& profile) { removed.add (profile); };
            auto saves = 0;
            page.onRepProfileSaveRequested = [&] { ++saves; };

            page.setRepProfileNames ({ "A", "B", "C" });
            auto& box = page.labelRepEditor->header.profileBox.component;
            expectEquals (itemTexts (box).joinIntoString ("|"), juce::String ("A|B|C"));
            // Ids are the index plus one, since juce::ComboBox keeps 0 for nothing selected: index
            // 2, "C", has id 3.
            expectEquals (box.getItemId (2), 3);

            expect (choose (box, "B"));
            expect (chosen == juce::StringArray { "B" });
            // Calling onClick directly runs the handler at once, whereas triggerClick below only
            // posts a message that the pump has to deliver.
            page.labelRepEditor->header.removeButton.onClick();
            pump (40);
            expect (removed == juce::StringArray { "B" });
            expectEquals (box.getSelectedId(), 0);
            // With nothing selected there is no name to pass on, so a second click must leave both
            // lists at one entry.
            page.labelRepEditor->header.removeButton.onClick();
            expect (removed.size() == 1 && chosen.size() == 1);

            page.labelRepEditor->saveButton.triggerClick();
            pump (40);
            expectEquals (saves, 1);
            page.setRepProfileNames ({});
            pump (40);
            expectEquals (box.getNumItems(), 0);

            UnionFormGeneratorState other;
            SessionEditorContainer b9 (afmB9ReportTypeId, other);
            // A B9 page has no representative section, so this call has to cope with a null
            // labelRepEditor.
            b9.setRepProfileNames ({ "A" });
            expect (b9.labelRepEditor == nullptr && b9.b4TypeEditor == nullptr && b9.b9TypeEditor != nullptr);
        }

        beginTest ("required fields: B4 types each on their own, the producer on B9 only, never the representative");
        {
            UnionFormGeneratorState state;
            SessionEditorContainer b4 (afmB4ReportTypeId, state);
            auto& types = *b4.b4TypeEditor;
            // The box shows the name but the state holds the item's id as text, so "Sampling" is
            // stored as "8".
            expect (choose (types.productionTypeBox.component, "Sampling"));
            expectEquals (state.production_type.get(), juce::String ("8"));
            // One chosen type is not enough: the payment type is still empty, and only its box is
            // marked. The export click passes false as here; updateHighlightedFields passes true
            // after edits.
            expect (types.detectEmptyRequiredFields (false));
            expect (types.paymentTypeBox.component.isHighlighted());
            expect (! types.productionTypeBox.component.isHighlighted());
            expect (! b4.producerEditor.detectEmptyRequiredFields (false));
            expect (! b4.producerEditor.producerBox.component.isHighlighted());
            expect (! b4.labelRepEditor->detectEmptyRequiredFields (false));

            expect (choose (types.paymentTypeBox.component, "Opera"));
            expect (! types.detectEmptyRequiredFields (true));
            expect (! types.paymentTypeBox.component.isHighlighted());

            // A reset combo writes 0, which names no type.
            types.paymentTypeBox.component.setSelectedId (0, juce::sendNotificationSync);
            // The state now holds a text that is not empty, so the check has to treat "0" as
            // missing too.
            expect (types.detectEmptyRequiredFields (false));

            UnionFormGeneratorState other;
            SessionEditorContainer b9 (afmB9ReportTypeId, other);
            expect (b9.producerEditor.detectEmptyRequiredFields (false));
            expect (b9.producerEditor.producerBox.component.isHighlighted());
        }

        beginTest (
            "cards: captions, alternate colours, one leader, cartage \"None\" stores nothing, scale starts single");
        {
            UnionFormGeneratorState state;
            UnionFormParticipantsContainer page (state);
            expect (! page.detectEmptyRequiredFields (false));
            expectEquals (page.getDesiredHeight(), 225);

            auto first = addEmployee (state, "Ann");
            // Written before the cards have settled, "Double" does not survive: after the pump the
            // same field is expected to read "Single".
            first.scale_type = "Double";
            addEmployee (state, "Bob");
            addEmployee (state, "Cy");
            pump (60);

            auto& cards = page.table.cards;
            expectEquals (cards.size(), 3);
            expect (! page.table.helpComponent->isVisible());
            expect (cards[0]->backgroundColour == brvn::theme::offWhiteBackground);
            expect (cards[1]->backgroundColour == brvn::theme_v2::lightPurpleBg);
            expectEquals (first.scale_type.get(), juce::String ("Single"));

            juce::StringArray captions;
            for (auto* caption : cards[0]->fieldLabels)
                captions.add (caption->getText());
            expectEquals (captions.joinIntoString ("|"),
                          juce::String ("NAME|ADDRESS|SSN LAST 4|SESSION LEADER|CARTAGE|SCALE|# OF DOUBLES"));

            // "Regular" goes in first so that "None" has something to erase. Choosing "None"
            // stores an empty text and leaves the box without text of its own; the word is then
            // seen only as its placeholder.
            expect (choose (cards[0]->cartageBox, "Regular"));
            expectEquals (first.cartage_type.get(), juce::String ("Regular"));
            expect (choose (cards[0]->cartageBox, "None"));
            expectEquals (first.cartage_type.get(), juce::String());
            expectEquals (cards[0]->cartageBox.getText(), juce::String());
            expectEquals (cards[0]->cartageBox.getTextWhenNothingSelected(), juce::String ("None"));

            // The second call must take the role away from the first card. The string holds one
            // digit per employee in list order, so "001" means the third alone.
            cards[0]->setLeader (true);
            cards[2]->setLeader (true);
            juce::String leaders;
            for (const auto& p : state.professionalList.getObjects())
                leaders << (p.is_leader.get() ? "1" : "0");
            expectEquals (leaders, juce::String ("001"));
            expect (! page.detectEmptyRequiredFields (false));

            // Taking the role from the only leader leaves nobody, so the check fails and other
            // cards are marked too. Choosing card 1 then clears the mark on card 0 as well.
            cards[2]->setLeader (false);
            expect (page.detectEmptyRequiredFields (false));
            expect (cards[0]->theme.leaderMissing && cards[1]->theme.leaderMissing);
            cards[1]->setLeader (true);
            expect (! page.detectEmptyRequiredFields (true));
            expect (! cards[0]->theme.leaderMissing);

            // Gaps lie only between cards: three cards of 125 and two gaps of 20 make 415, and the
            // page adds 175 for a total of 590.
            expectEquals (page.table.getDesiredHeight(), 3 * 125 + 2 * 20);
            expectEquals (page.getDesiredHeight(), 3 * 125 + 2 * 20 + 175);
        }

        beginTest ("deleting cards: one goes while others remain, the last stays with its alert");
        {
            UnionFormGeneratorState state;
            UnionFormParticipantsContainer page (state);
            addEmployee (state, "Ann");
            addEmployee (state, "Bob");
            pump (40);

            page.table.cards[0]->deleteButton.triggerClick();
            pump (40);
            expectEquals (state.professionalList.size(), 1);
            expectEquals (page.table.cards.size(), 1);
            expectEquals (page.table.cards[0]->professional.employees_name.get(), juce::String ("Bob"));

            page.table.cards[0]->deleteButton.triggerClick();
            expect (ondara::testing::pumpUntil ([] { return ! ondara::testing::openAlerts().isEmpty(); }, 2000));
            expectEquals (ondara::testing::openAlertTitles().joinIntoString ("|"),
                          juce::String ("Cannot delete participant"));
            expectEquals (state.professionalList.size(), 1);
            ondara::testing::closeAlerts();

            // Clearing the state directly bypasses the delete button and its rule about the last
            // card; the empty table must then show its help text.
            state.professionalList.clear();
            expect (page.table.helpComponent->isVisible());
        }

        beginTest ("a B4 and a B9 request reach the service as built and are answered with a link; the log never shows "
                   "the SSN");
        {
            // One fixture serves both report types and the refused request, so its journal goes on
            // growing. That is why the loop reads the last entry, and why one search of the log at
            // the end covers every request.
            ondara::testing::WebTestFixture web;
            web.signInDemoAccount();

            for (const auto reportType : { afmB4ReportTypeId, afmB9ReportTypeId })
            {
                UnionFormGeneratorState state;
                state.form_type = "regular";
                state.payment_type = "3";
                auto employee = addEmployee (state, "Ann");
                // Nine digits in place of the "1234" from addEmployee give a text that can be
                // looked for both in the sent body and in the log.
                employee.social_security_number = "123456789";
                employee.is_performer = true;
                const auto request = createUnionReportRequest (state, reportType);
                const auto body = juce::JSON::toString (request);

                // The request is a copy: later edits of the form stay out of it.
                employee.employees_name = "Edited";
                expectEquals (juce::JSON::toString (request), body);
                expectEquals ((int) request["report_requested"], reportType);
                expectEquals (request["union_form"]["payment_type"].toString(), juce::String ("symphonic_3_hours"));

                int status = 0;
                const auto answer = ApiWrapper().sendReportGeneratorJson (body);
                status = answer.status;
                const auto reply = juce::JSON::parse (answer.body);
                expectEquals (status, 200);
                expect (reply["report_download_link"].toString().contains ("Report-" + juce::String (reportType)));

                const auto journal = web.service.journal();
                expect (! journal.empty());
                expect (juce::String (journal.back().path).endsWith ("/report-generator/request"));
                // Parsing the journal's body and printing it again puts both sides through the
                // same formatter, so only content can differ.
                const auto sent = juce::JSON::parse (juce::String (journal.back().body));
                expectEquals (juce::JSON::toString (sent), juce::JSON::toString (request));
                expect (! sent.hasProperty ("rins") && ! sent.hasProperty ("ar_admin_id"));
                expectEquals (sent["union_form"]["professionals"][0]["social_security_number"].toString(),
                              juce::String ("123456789"));
            }

            // A form whose kind was never set by an export button is refused.
            UnionFormGeneratorState unsent;
            int status = 0;
            status = ApiWrapper()
                         .sendReportGeneratorJson (
                             juce::JSON::toString (createUnionReportRequest (unsent, afmB4ReportTypeId)))
                         .status;
            expectEquals (status, 422);
            expect (! web.logText().contains ("123456789"), web.logText());
        }
    }
};

// juce::UnitTest adds itself to a global list when constructed, so this static object is what
// makes the test known to a runner.
static AfmSessionPagesTest afmSessionPagesTest;
