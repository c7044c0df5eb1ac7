#include "CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"
#include "web/testing/PluginStandInFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;
using brvn::standin::Reply;

/** The editor with a new credit on the search step, signed in at the stand-in. */
struct SearchStep : brvn::pluginTests::EditorFixture
{
    // The login is stored before the editor opens, and the credit is added only afterwards, so the
    // widget meets the credit through its tree callback and not in its constructor.
    explicit SearchStep (bool signedIn = true)
    {
        if (signedIn)
            storeLogin ("demo@mirola.test", juce::String (cloud.signIn()));

        open();
        // A ValueTree is a handle to shared data: this copy sees all that the widget writes later,
        // and stays readable after close() has destroyed the editor.
        credit = creditSubtree::addNewCredit (root());
        step().navigateToNextComponent (ids::addCreditSearch);
        brvn::widgetTests::pump (100);
    }

    // Has to run before the look-up it is meant for. An address without a stored profile takes the
    // widget down its "no profile" path.
    void storeProfile (const juce::String& address, const juce::String& json)
    {
        cloud.service.setState (("corvina.profile." + address).toStdString(), json.toStdString());
    }

    /** Types the address and presses Return, then waits until the request window is gone. */
    void lookUp (const juce::String& address)
    {
        type (widget().emailField, address);
        // The key goes to the window, so the field needs the keyboard focus for its onReturnKey to
        // start the look-up.
        window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        // Also used where no request starts, such as for text that is not an address; the result
        // is not checked here, and the tests judge by the outcome.
        requestWindowsClosed();
        brvn::widgetTests::pump (100);
    }

    bool bubbleShows (const juce::String& text)
    {
        return brvn::testing::pumpUntil ([&] { return widget().bubbles.getShownTexts().contains (text); }, 5000);
    }

    // Fetched anew on each call, since closing and opening the window replaces the screens; a
    // reference kept across close() would dangle.
    AddCreditScreenSearchComponent& step() { return childAs<AddCreditScreenSearchComponent> (ids::addCreditSearch); }
    CreditAddWidget& widget() { return step().searchWidget; }
    // Searches the editor's direct children only and gives nullptr when none is an overlay, so a
    // test checks the pointer first.
    GenericMessageComponent* findOverlay()
    {
        for (auto* c : editor->getChildren())
            if (auto* overlay = dynamic_cast<GenericMessageComponent*> (c))
                return overlay;
        return nullptr;
    }
    // Index 3 is the Next button's place among the step's children. A child added ahead of it in
    // the step shifts the index, and this would then read another component.
    bool nextEnabled() { return step().getChildComponent (3)->isEnabled(); }
    // A fixed point inside the step: it has to follow when the step's layout moves the button.
    void clickNext() { window.click (step(), { 344, 660 }); }
    juce::ValueTree email() { return credit.getChildWithName (stateIds::EmailComponent); }
    juce::ValueTree roles() { return credit.getChildWithName (stateIds::RolesComponent); }
    size_t requests() const { return cloud.service.journal().size(); }

    brvn::pluginTests::StandInFixture cloud;
    juce::ValueTree credit;
};
} // namespace

class AddCreditScreenSearchStandInTest final : public juce::UnitTest
{
public:
    AddCreditScreenSearchStandInTest() : juce::UnitTest ("Plug-in profile search step", "corvina") {}

    void runTest() override
    {
        beginTest ("a stored profile shows on its card with the legal name; ticked, Next stores the address");
        {
            SearchStep fixture;
            fixture.storeProfile ("pat@b.test", R"({"legal_name": "Pat Lee", "aliases": [], "class": "person"})");
            fixture.lookUp ("pat@b.test");

            const auto request = fixture.cloud.service.lastRequest();
            expect (request.has_value() && request->path == "/api/profile/corvina-lookup");
            // The body is compared as a whole, so a further field or other spacing in the request
            // fails here too.
            expectEquals (fixture.cloud.lastBody(), juce::String (R"({"lookup": "pat@b.test"})"));
            expectEquals (juce::String (request->header ("mirola-corvina-email")), juce::String ("demo@mirola.test"));
            expectEquals (juce::String (request->header ("mirola-corvina-token")),
                          juce::String ("tok-demo@mirola.test"));

            auto& widget = fixture.widget();
            expect (widget.isProfileCardShown() && ! widget.swipe.isVisible());
            expectEquals (widget.nameLabel.getText(), juce::String ("Pat Lee"));
            expectEquals (widget.emailLabel.getText(), juce::String ("pat@b.test"));
            expectEquals (widget.getProfile().legalName, juce::String ("Pat Lee"));
            // A found profile alone does not enable Next: status 200 sends no message, and only
            // the tick does.
            expect (! fixture.nextEnabled(), "the box is not ticked yet");

            fixture.window.click (widget.profileBox);
            brvn::widgetTests::pump();
            expect (fixture.nextEnabled());
            expect (static_cast<bool> (fixture.email()[stateIds::isProfileClicked]));

            // The field now differs from the address on the card, which makes onTextChange send
            // "disable next" although the box is still ticked.
            fixture.type (widget.emailField, "other@b.test");
            brvn::widgetTests::pump();
            expect (! fixture.nextEnabled(), "another address needs another look-up");
            fixture.type (widget.emailField, "pat@b.test");
            // Typing the first address again disables nothing, but does not enable Next either.
            // The box is still ticked, so the first click unticks it and the second ticks it,
            // which sends "enable next".
            fixture.window.click (widget.profileBox);
            fixture.window.click (widget.profileBox);
            brvn::widgetTests::pump();
            fixture.clickNext();
            expectEquals (fixture.email()[stateIds::email].toString(), juce::String ("pat@b.test"));
            expectEquals (
                fixture.roles()[stateIds::nameLegal].toString(), juce::String(), "no aliases: the names stay");
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditRoles);
        }

        beginTest ("no profile: the invitation is told unless the address is the stored one; Next is enabled");
        {
            SearchStep fixture;
            // Nothing is stored for this address and it is not the credit's own, so the widget
            // tells of the invitation.
            fixture.lookUp ("new@b.test");
            auto* overlay = fixture.findOverlay();
            expect (overlay != nullptr && overlay->isVisible());
            expectEquals (overlay->titleLabel.getText(), juce::String ("EMAIL INVITE SENT"));
            expectEquals (overlay->messageLabel.getText(),
                          juce::String ("An email invite has been sent to the following email: \nnew@b.test"));
            expect (! fixture.widget().isProfileCardShown());
            expect (fixture.nextEnabled());
            // The label takes the address although the card is hidden, because closing the window
            // stages the label's text.
            expectEquals (fixture.widget().emailLabel.getText(), juce::String ("new@b.test"));

            // Hidden by hand, so that an overlay visible after the second look-up could only come
            // from that look-up.
            overlay->setVisible (false);
            // Written straight to the tree, without an undo step. The widget does not reload on
            // this property; it reads the stored address when the reply arrives.
            fixture.email().setProperty (stateIds::email, "known@b.test", nullptr);
            fixture.lookUp ("known@b.test");
            expect (! overlay->isVisible());
            expect (fixture.nextEnabled());
        }

        beginTest ("a refused token signs out to the sign-in screen without a bubble");
        {
            SearchStep fixture;
            // Overwriting the session on the service's side makes it refuse the token, while the
            // plug-in still holds its login and therefore sends the request.
            fixture.cloud.service.setState ("corvina.session.demo@mirola.test", "");
            fixture.lookUp ("pat@b.test");
            expect (brvn::testing::pumpUntil ([&] { return fixture.child (ids::login).isVisible(); }));
            expect (! fixture.hasStoredLogin());
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::login);
            expect (fixture.widget().bubbles.getShownTexts().isEmpty());
        }

        beginTest ("a server error and a lost connection are told and empty the card; a cancel changes nothing");
        {
            SearchStep fixture;
            fixture.storeProfile ("pat@b.test", R"({"legal_name": "Pat Lee"})");
            fixture.lookUp ("pat@b.test");
            expect (fixture.widget().isProfileCardShown());

            // A scripted reply serves one request only; the look-up after it gets the stored
            // profile again, which brings the card back for the next failure.
            fixture.cloud.service.scriptNext (Reply::json (500, "{}"));
            fixture.lookUp ("pat@b.test");
            expect (fixture.bubbleShows ("The service had a problem; try again later."));
            expect (! fixture.widget().isProfileCardShown() && fixture.widget().getProfile().legalName.isEmpty());

            fixture.lookUp ("pat@b.test");
            expect (fixture.widget().isProfileCardShown());
            fixture.cloud.service.scriptNext (Reply::dropped());
            fixture.lookUp ("pat@b.test");
            expect (fixture.bubbleShows ("Make sure the Internet connection is active, and try again."));
            expect (! fixture.widget().isProfileCardShown());

            // A redirect to another host and a service that does not answer in time say so.
            const std::pair<Reply, juce::String> failures[] = {
                { Reply::redirect (302, "http://127.0.0.2:9/elsewhere"),
                  "The service sent the request to another address, which CorvinaPlus does not follow.\nTry again later, or contact "
                      + brvn::ServiceSettings::supportEmail() + " if the issue persists." },
                { Reply::delayed (4000, Reply::json (200, R"({"legal_name": "Pat Lee"})")),
                  "The service did not answer in time.\nTry again in a few minutes." },
            };

            // The delayed reply carries status 200 and a valid profile, so a card shown here would
            // mean that an answer was still taken after the time limit.
            for (auto& [reply, text] : failures)
            {
                fixture.cloud.service.scriptNext (reply);
                fixture.lookUp ("pat@b.test");
                expect (fixture.bubbleShows (text), text);
                expect (! fixture.widget().isProfileCardShown(), text);
            }

            // Sets a known state for the cancel to preserve: card shown, box ticked, Next enabled.
            fixture.lookUp ("pat@b.test");
            fixture.window.click (fixture.widget().profileBox);
            brvn::widgetTests::pump();
            fixture.cloud.service.scriptNext (Reply::delayed (8000, Reply::json (500, "{}")));
            // A delay of 4000 ms ran into the time limit above. The reply here takes 8000 ms, so
            // the limits are set anew before the request starts, to keep it open until the cancel.
            fixture.cloud.setDefaultLimits ({ 2000, 30000 });
            const auto before = fixture.requests();
            // Done by hand because lookUp() waits for the request window to close, and here it
            // must stay open for the cancel.
            fixture.window.focus (fixture.widget().emailField);
            fixture.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            // Waits until the request has arrived, so that the cancel breaks off a running look-up
            // and not one still to start.
            expect (fixture.cloud.service.waitForRequests (before + 1, 5000));
            fixture.cancelRequestWindow();
            expect (fixture.requestWindowsClosed());
            // Gives a completion that wrongly changes the widget the time to show itself before
            // the checks.
            brvn::testing::pumpFor (300);
            expect (fixture.widget().isProfileCardShown());
            expectEquals (fixture.widget().getProfile().legalName, juce::String ("Pat Lee"));
            expect (fixture.widget().bubbles.getShownTexts().size() <= 2, "no new bubble");
            expect (fixture.nextEnabled());
        }

        beginTest ("not an address and no stored login send nothing");
        {
            SearchStep fixture;
            const auto before = fixture.requests();
            fixture.lookUp ("not an address");
            expect (fixture.bubbleShows ("Not an email"));
            expect (! fixture.widget().isProfileCardShown());
            // The address check comes before the launch, so the journal must not have grown.
            expectEquals (fixture.requests(), before);

            // Removes the login while the editor stays open: the widget reads the stored login at
            // each look-up, so the next one already finds none.
            brvn::SessionPersistenceFile (brvn::corvina::productName).clearUserData();
            fixture.lookUp ("pat@b.test");
            expect (fixture.child (ids::login).isVisible());
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::login);
            expectEquals (fixture.requests(), before);
        }

        beginTest ("zero and one alias move on, two and three open the choice with the stored name preselected");
        {
            const std::pair<const char*, int> cases[] = {
                { "[]", 0 }, { R"(["Pat"])", 1 }, { R"(["Pat", "P. Lee"])", 2 }, { R"(["Pat", "P. Lee", "PL"])", 3 }
            };

            // Next leaves the step, so each case needs a fixture of its own.
            for (const auto& [aliases, count] : cases)
            {
                SearchStep fixture;
                // Serves two checks: with no alias this name must survive, and with two or three
                // it must come up preselected.
                fixture.roles().setProperty (stateIds::nameToAppear, "P. Lee", nullptr);
                fixture.storeProfile ("pat@b.test",
                                      juce::String (R"({"legal_name": "Pat Lee", "aliases": )") + aliases + "}");
                fixture.lookUp ("pat@b.test");
                fixture.window.click (fixture.widget().profileBox);
                brvn::widgetTests::pump();
                fixture.clickNext();
                brvn::widgetTests::pump (100);

                auto& popup = fixture.step().aliasPopup;
                const auto label = juce::String (count) + " aliases";
                expect (popup.isVisible() == (count >= 2), label);

                // With no alias "P. Lee" stays; with one, "Pat" replaces it without a question.
                if (count < 2)
                {
                    expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditRoles, label);
                    expectEquals (fixture.roles()[stateIds::nameToAppear].toString(),
                                  juce::String (count == 1 ? "Pat" : "P. Lee"),
                                  label);
                    continue;
                }

                expectEquals (popup.aliasList.getNumItems(), count, label);
                expectEquals (popup.aliasList.getText(), juce::String ("P. Lee"), label);
                // Item IDs start at 1, as a ComboBox keeps 0 for "nothing selected"; "P. Lee" is
                // the second alias in both lists and so has ID 2.
                expectEquals (popup.aliasList.getSelectedId(), 2, label);
                expect (popup.selectButton.isEnabled(), label);
                // The legal name is already in the e-mail node while the pop-up is still open,
                // before an alias is chosen.
                expectEquals (fixture.email()[stateIds::name].toString(), juce::String ("Pat Lee"), label);

                // Picks another name than the preselected one, to tell the user's choice from the
                // value stored before.
                brvn::widgetTests::choose (popup.aliasList, "Pat");
                fixture.window.click (popup.selectButton);
                expectEquals (fixture.roles()[stateIds::nameToAppear].toString(), juce::String ("Pat"), label);
                expectEquals (fixture.roles()[stateIds::nameLegal].toString(), juce::String ("Pat Lee"), label);
                expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditRoles, label);
            }
        }

        beginTest ("Skip takes nothing of the profile; Cancel asks to exit; closing stages what the widget shows");
        {
            SearchStep fixture;
            fixture.storeProfile ("pat@b.test", R"({"legal_name": "Pat Lee", "aliases": ["Pat"]})");
            fixture.lookUp ("pat@b.test");
            fixture.window.click (fixture.step(), { 233, 662 }); // skip
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditRoles);
            // A finished look-up changes only the widget, so leaving by Skip finds the credit as
            // it was.
            expect (fixture.email()[stateIds::email].toString().isEmpty()
                    && fixture.roles()[stateIds::nameToAppear].toString().isEmpty());

            fixture.step().navigateToNextComponent (ids::addCreditSearch);
            fixture.window.click (fixture.step(), { 89, 659 }); // cancel
            expect (fixture.child (ids::exitCredit).isVisible());
            // The exit question leaves the current component alone. The close below depends on it,
            // as the widget stages its values only while the search step is current.
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditSearch);
            // Takes the question away so that the following click reaches the box.
            fixture.child (ids::exitCredit).setVisible (false);

            fixture.window.click (fixture.widget().profileBox);
            fixture.close();
            expectEquals (fixture.email()[stateIds::email].toString(), juce::String ("pat@b.test"));
            expectEquals (fixture.email()[stateIds::name].toString(), juce::String ("Pat Lee"));
            expect (static_cast<bool> (fixture.email()[stateIds::isProfileClicked]));
            // The name and address were staged by the widget's destructor through the second undo
            // manager, so that one has a step to undo.
            expect (fixture.processor.getSecondUndoManager().canUndo());
        }

        beginTest ("opening the window on the search step looks the stored address up once it is built");
        {
            SearchStep fixture;
            fixture.storeProfile ("pat@b.test", R"({"legal_name": "Pat Lee"})");
            fixture.close();
            // Set after close() on purpose: the closing widget writes its own label into the
            // credit and would overwrite an address set earlier.
            fixture.email().setProperty (stateIds::email, "pat@b.test", nullptr);
            // Counted before open(), since the look-up starts by itself once the window shows.
            const auto before = fixture.requests();
            fixture.open();
            expect (fixture.cloud.service.waitForRequests (before + 1, 5000));
            expect (fixture.requestWindowsClosed());
            brvn::widgetTests::pump (100);
            expectEquals (fixture.widget().nameLabel.getText(), juce::String ("Pat Lee"));
        }
    }
};

// The juce::UnitTest constructor adds the object to the list that test runners draw from, so this
// static object is all the registration needed.
static AddCreditScreenSearchStandInTest addCreditScreenSearchStandInTest;
