#include "ParticipantListTestFixture.h"
#include "StandInProfiles.h"
#include "publishing/UploadTestSupport.h"
#include "shell/ShellTestFixture.h"

namespace participantListTests
{
using namespace ondara::testing;

/** The cloud profile flows of the participant list in a signed-in main window, against the
    stand-in over real HTTP, typed and clicked as a user does. */
class ParticipantLookupTest final : public juce::UnitTest
{
public:
    ParticipantLookupTest() : juce::UnitTest ("Participant look-up and linking", "participants") {}

    // The calls below are steps of one scenario, not independent tests. The card number test
    // brings the list from one row to four, and testInvitations then expects exactly five, six and
    // seven. If an early step returns before adding its rows, the counts after it fail as well.
    void runTest() override
    {
        // Declared before the window that is built from it, so it is destroyed after the window.
        ShellTestFixture fixture;
        SignedInMainWindow ui (fixture);
        ui.window.setSize (1280, 860);
        auto& editor = ui.main.getEditor();

        // One participant with one role: testLoadFromUrl later edits role 0 of row 0, and
        // testExpiredSession loads this same file a second time.
        const auto file = writeDocument (makeDocument ({ { "Ann", { { "Voice", "Lead Vocals" } } } }),
                                         fixture.folder.getChildFile ("song.rin"));
        editor.loadRinFileWithWarnings (file, true, false);

        // The editor page keeps the height it had in the window's first size, which follows
        // the screen's: it can reach below the window. The tab covers what the window shows
        // of it, so that what the tests click is in the window on any screen.
        auto page = std::make_unique<ParticipantPage> (editor.editorState, editor.localProfiles);
        // addAndMakeVisible does not take ownership; the unique_ptr above keeps the page alive.
        editor.addAndMakeVisible (*page);
        auto& shown = *ui.main.contentViewport;
        // The view area is in the coordinates of the viewed component. It can serve as the page's
        // bounds just when that component is the editor, the page's parent; otherwise the editor's
        // whole area is used.
        page->setBounds (shown.getViewedComponent() == &editor ? shown.getViewArea() : editor.getLocalBounds());
        pumpFor (50);

        testCardNumberWithChoosers (fixture, ui, *page);
        testInvitations (fixture, ui, *page);
        testLoadFromUrl (fixture, ui, *page);
        testUnreachable (ui, *page);
        testFailedLookUps (fixture, ui, *page);
        testExpiredSession (fixture, ui, *page);

        closeAlerts();
        // The page was built on the editor's state and local profiles, so it is released while the
        // window still holds them.
        page.reset();
    }

private:
    // The returned ValueTree is a handle on the live list, not a snapshot. A caller that wants to
    // compare with an earlier state has to take createCopy(), as testExpiredSession does.
    static juce::ValueTree participants (ParticipantPage& page)
    {
        return page.container.editorState.editorRin.rin.participantList.tree;
    }

    /** Whether a click at the centre of the component reaches it through the window, and not
        whatever is there instead when it lies outside what the window shows. */
    static bool reachable (juce::Component& window, juce::Component& target)
    {
        if (! target.isShowing())
            return false;

        // getComponentAt gives the deepest component at the point, which may be a child of the
        // target, such as the inner part of a text field; that counts as reached. Outside the
        // window it gives null, and isParentOf is false for null.
        auto* hit = window.getComponentAt (window.getLocalPoint (&target, target.getLocalBounds().getCentre()));
        return hit == &target || target.isParentOf (hit);
    }

    /** What a look-up returned, with a failure when it is null: check it before using it. */
    template <typename Thing>
    Thing* present (Thing* thing, const juce::String& what)
    {
        // expect records the failure and then returns, so the caller goes on running with the null
        // pointer.
        expect (thing != nullptr, what + " is missing");
        return thing;
    }

    /** The wizard, opened from the header, with its field and its Next button in the window's
        view; null (and a failure) when it did not open. */
    NewParticipantWizard* openWizard (SignedInMainWindow& ui, ParticipantPage& page)
    {
        // Passing true also asks for the keyboard focus, which the typing that follows needs.
        ui.window.toFront (true);
        // Calls the handler directly, so the header button itself need not be in view; the
        // wizard's own controls are what get tested for that.
        page.header.addParticipantButton->onClick();
        pumpFor (30);
        auto* wizard = present (page.container.newParticipantWizard.get(), "the new participant wizard");

        // An unreachable field is reported but the wizard is still returned. The bounds in the
        // message tell a layout problem from a failure of the flow itself.
        if (wizard != nullptr)
            expect (reachable (ui.window, *wizard->emailEditor) && reachable (ui.window, *wizard->nextButton),
                    "the wizard's field and Next button are in the window's view at "
                        + ui.window.getLocalArea (wizard, wizard->getLocalBounds()).toString() + " in "
                        + ui.window.getLocalBounds().toString());

        return wizard;
    }

    /** Types into the wizard's field through the window, as the keyboard does. */
    static void typeIntoWizard (SignedInMainWindow&, NewParticipantWizard& wizard, const juce::String& text)
    {
        WindowInput::type (*wizard.emailEditor, text);
        // The result of the wait is dropped: if Next is still disabled after 2000 ms, no failure
        // is recorded here, and the caller notices through its own check or through the click that
        // has no effect.
        pumpUntil ([&] { return wizard.nextButton->isEnabled(); }, 2000);
    }

    // Counts the journal's look-up requests whose "lookup" part equals the key exactly, and
    // compares that with a minimum. A request that sent "see 12:34:56789" would not count for the
    // key "12:34:56789".
    static bool lookedUp (ShellTestFixture& fixture, const juce::String& key, int count = 1)
    {
        int found = 0;

        for (auto& request : fixture.service.journal())
            if (request.path.find ("profile/lookup") != std::string::npos && request.part ("lookup") != nullptr
                && str (request.part ("lookup")->content) == key)
                ++found;

        return found >= count;
    }

    // Goes through the whole journal and matches any path containing the text. Callers therefore
    // take a count beforehand and compare with it, instead of expecting a fixed number.
    static int requestsTo (ShellTestFixture& fixture, const std::string& path)
    {
        int found = 0;

        for (auto& request : fixture.service.journal())
            if (request.path.find (path) != std::string::npos)
                ++found;

        return found;
    }

    // Follows one card number through the alias chooser, then the association chooser, to the new
    // rows. It leaves four participants, the starting point of testInvitations.
    void testCardNumberWithChoosers (ShellTestFixture& fixture, SignedInMainWindow& ui, ParticipantPage& page)
    {
        beginTest ("a pasted card number is looked up at once; the chosen alias is credited and the chosen "
                   "publisher and studio are added first, collapsed, with the references set");

        expect (ui.signedIn, "signed in");
        auto* wizard = openWizard (ui, page);

        if (wizard == nullptr)
            return;

        wizard->emailEditor->grabKeyboardFocus();
        // The text goes in as one insertion, like a paste, and Next is not pressed: the look-up
        // has to start from the change of text alone. The leading word checks that the number is
        // picked out of its surroundings.
        wizard->emailEditor->insertTextAtCaret ("see 12:34:56789");
        // A timeout is not reported here; the present() call below turns a chooser that never
        // opened into a failure.
        pumpUntil ([&] { return page.container.controller.aliasChooser != nullptr; }, 5000);
        expect (lookedUp (fixture, "12:34:56789"), "the card number alone is looked up");
        auto* aliases = present (page.container.controller.aliasChooser.get(), "the alias chooser");

        if (aliases == nullptr)
            return;

        expect (aliases->isShowing());
        // Next stays disabled until an alias is picked, and the check after the click below
        // expects it enabled.
        expect (! aliases->nextButton->isEnabled());
        expectEquals (aliases->itemContainer->items.size(), 2);

        // Picking the second alias means that code which always took the first would not pass
        // unnoticed.
        if (auto* second = present (aliases->itemContainer->items[1], "the second alias"))
            WindowInput::click (*second);

        expect (aliases->nextButton->isEnabled());
        WindowInput::click (*aliases->nextButton);
        pumpUntil ([&] { return page.container.controller.associationChooser != nullptr; }, 2000);
        // Gives the new chooser time for its layout before its items are clicked, and the alias
        // chooser time to be gone.
        pumpFor (30);
        expect (page.container.controller.aliasChooser == nullptr);
        auto* associations = present (page.container.controller.associationChooser.get(), "the association chooser");

        if (associations == nullptr)
            return;

        // The cast gives null for an item of another type as well as for a null item, so present()
        // covers both.
        auto* publisher = present (
            dynamic_cast<PublisherListItem*> (associations->publisherWidget->itemContainer.items[0]), "the publisher");
        auto* studio =
            present (dynamic_cast<StudioListItem*> (associations->studioWidget->itemContainer.items[0]), "the studio");

        if (publisher == nullptr || studio == nullptr)
            return;

        WindowInput::click (*publisher);
        publisher->splitField.editor.grabKeyboardFocus();
        publisher->splitField.editor.insertTextAtCaret ("40");
        pumpFor (30);
        WindowInput::click (*studio);
        // If the box has no "Recording" entry, its second entry is taken, as getItemText counts
        // from 0.
        expect (brvn::widgetTests::choose (studio->sessionTypeBox, "Recording")
                || brvn::widgetTests::choose (studio->sessionTypeBox, studio->sessionTypeBox.getItemText (1)));
        // Keeps whichever entry was really chosen, to be compared below with the role stored in
        // the studio reference.
        const auto sessionType = studio->sessionTypeBox.getText();
        WindowInput::click (*associations->nextButton);
        pumpFor (60);

        // The publisher and studio stand before the person, so their numbers 2 and 3 are settled
        // when the person's references name them; the reference check below expects the same "@2"
        // and "@3".
        expectEquals (listed (participants (page)), juce::String ("Ann:1 North Songs:2 Harbour Studio:3 Maria O:4"));

        if (participants (page).getNumChildren() != 4)
            return;

        // Children count from 0, so the participant numbered 4 is child 3.
        const brvn::Participant person (participants (page).getChild (3), nullptr);
        // Of the two aliases offered, one became the row's name, "Maria O", and the other has to
        // be kept here.
        expectEquals (person.other_aliases.get(), juce::String ("Mo Kay"));
        expectEquals (person.rights_organization.get(), juce::String ("TONO"));
        expect (person.linked_to_cloud_profile.get());
        expectEquals (references (participants (page)),
                      juce::String ("Maria O->North Songs@2=North Songs Maria O->Harbour Studio@3=Harbour Studio"));
        // Compares just the start, so the typed "40" passes whether it is stored as "40" or with
        // decimals, as in "40.00".
        expect (person.publisherRefList.tree.getChild (0)[brvn::PublisherRefIds::split].toString().startsWith ("40"));
        // The studio reference is a child of the role and not of the participant, unlike the
        // publisher references, which have a list of their own.
        expectEquals (person.roleList.tree.getChild (0)
                          .getChildWithName (brvn::StudioRefIds::STUDIO_REF)[brvn::StudioRefIds::role]
                          .toString(),
                      sessionType);

        auto& rows = page.container.editors;
        expectEquals (rows.size(), 4);
        expect (page.container.newParticipantWizard == nullptr, "the wizard closed with the person");

        if (rows.size() != 4)
            return;

        expect (rows[1]->isCollapsed() && rows[2]->isCollapsed(), "the publisher and the studio collapsed");
        expect (! rows[3]->isCollapsed(), "the person expanded");
        saveScreenshot (ui.window, "participant_lookup_added");
        rows[3]->setCollapsed (true);
    }

    // Each of the three addresses adds one row, taking the list from four to seven. The row index
    // is one less than the awaited count: when there are 5 participants, the new one is row 4.
    void testInvitations (ShellTestFixture& fixture, SignedInMainWindow& ui, ParticipantPage& page)
    {
        // Looks the row up afresh on each call and gives an empty string while the row, its form
        // or its badge does not exist yet. That lets pumpUntil poll it until the badge appears.
        auto badgeOf = [&] (int row)
        {
            auto* editor = page.container.editors[row];
            auto* form = editor != nullptr ? editor->expandedEditor.get() : nullptr;
            return form != nullptr && form->badge != nullptr ? form->badge->titleLabel->getText() : juce::String();
        };

        // For a row that does not exist, the text names the row, so the comparison fails with a
        // readable message instead of using a null pointer.
        auto emailOf = [&] (int row)
        {
            auto* editor = page.container.editors[row];
            return editor != nullptr ? editor->participant.email.get()
                                     : juce::String ("(no row " + juce::String (row) + ")");
        };

        beginTest ("an e-mail address nobody has, with the invitation on: the participant with that address and "
                   "the sent badge");
        {
            auto* wizard = openWizard (ui, page);

            if (wizard == nullptr)
                return;

            typeIntoWizard (ui, *wizard, "new.person@mirola.example");
            expect (wizard->nextButton->isEnabled());
            WindowInput::click (*wizard->nextButton);
            expect (pumpUntil ([&] { return participants (page).getNumChildren() == 5; }, 5000));
            // The row and its badge are waited for separately, because the participant can be in
            // the list before the answer to the invitation has come.
            expect (pumpUntil ([&] { return badgeOf (4).isNotEmpty(); }, 5000));
            expectEquals (badgeOf (4), juce::String ("No profile found, invite sent."));
            expectEquals (emailOf (4), juce::String ("new.person@mirola.example"));
            // Expects exactly one invitation in the service so far, so a step that invites
            // somebody earlier in the run would break this check.
            const auto sent = brvn::standin::profiles::invitations (fixture.service);
            expect (sent.size() == 1 && sent.back().artistName == "The Band");
            saveScreenshot (ui.window, "participant_lookup_invited");
        }

        beginTest ("an invitation refused by the service shows the not-sent badge");
        {
            // Two replies are needed because the look-up is a POST too; testFailedLookUps makes it
            // fail through the same script. The look-up takes the first 400, which still adds the
            // participant, and the invitation takes the second. With a single reply the invitation
            // would not be refused.
            fixture.service.scriptNext (brvn::standin::Reply::json (400, R"({"message":"no"})"), "POST");
            fixture.service.scriptNext (brvn::standin::Reply::json (400, R"({"message":"no"})"), "POST");
            auto* wizard = openWizard (ui, page);

            if (wizard == nullptr)
                return;

            typeIntoWizard (ui, *wizard, "other.person@mirola.example");
            WindowInput::click (*wizard->nextButton);
            expect (pumpUntil ([&] { return participants (page).getNumChildren() == 6; }, 5000));
            expect (pumpUntil ([&] { return badgeOf (5).isNotEmpty(); }, 5000));
            expect (badgeOf (5).contains ("could not be sent"), badgeOf (5));
        }

        beginTest ("with the invitation off, no invitation is asked for");
        {
            // The cases above have already sent invitations, so the count is compared with this
            // value and not with zero.
            const auto before = requestsTo (fixture, "profile/invite");
            auto* wizard = openWizard (ui, page);

            if (wizard == nullptr)
                return;

            // The toggle starts switched on, so one click switches it off; the next line makes
            // sure of that.
            WindowInput::click (*wizard->inviteToggle);
            expect (! wizard->inviteToggle->getToggleState());
            typeIntoWizard (ui, *wizard, "third.person@mirola.example");
            WindowInput::click (*wizard->nextButton);
            expect (pumpUntil ([&] { return participants (page).getNumChildren() == 7; }, 5000));
            // There is no event to wait for when nothing should happen, so a stray invitation gets
            // 300 ms to show up in the journal.
            pumpFor (300);
            expectEquals (requestsTo (fixture, "profile/invite"), before);
            expectEquals (emailOf (6), juce::String ("third.person@mirola.example"));
        }

        page.header.collapseAllButton->onClick();
    }

    // Works on row 0 throughout, and its cases build on each other: the second expects the
    // identifiers that the first one loaded.
    void testLoadFromUrl (ShellTestFixture& fixture, SignedInMainWindow& ui, ParticipantPage& page)
    {
        const juce::String firstTest ("Load from URL fills in the profile's name and identifiers and keeps the "
                                      "roles, references and every other field");
        auto* first = page.container.editors[0];

        if (first == nullptr)
        {
            // Begins the test here so that the failure is filed under this name and not under the
            // last test of the previous method.
            beginTest (firstTest);
            expect (false, "no first row");
            return;
        }

        auto& row = *first;
        row.setCollapsed (false);
        pumpFor (30);
        const auto site = str (fixture.service.webRoot());

        // Opens the popover from the row's menu and types the address: the popover when it
        // opened with OK enabled, else null.
        auto enter = [&] (const juce::String& address) -> brvn::ParticipantURLPopover*
        {
            // A missing form or popover is recorded as a failure by present(), whereas a disabled
            // OK button gives null silently. The last case relies on this and takes null as the
            // expected result.
            if (present (row.expandedEditor.get(), "the first row's form") == nullptr)
                return nullptr;

            WindowInput::click (row.expandedEditor->menu->loadFromUrlButton);
            auto* popover = present (page.container.controller.urlPopover.get(), "the URL popover");

            if (popover == nullptr)
                return nullptr;

            popover->editor->grabKeyboardFocus();
            popover->editor->insertTextAtCaret (address);
            pumpFor (30);
            return popover->okButton->isEnabled() ? popover : nullptr;
        };

        // What the user entered on this recording, beyond what a public profile carries.
        auto& p = row.participant;
        // p refers to the row's own participant, so these assignments change the live document
        // that the load will work on.
        p.legal_name = "Ann Legal";
        p.email = "ann@example.org";
        p.address1 = "1 Quay";
        p.city = "Oslo";
        p.is_featured = "Yes";
        p.notes = "Lead on the chorus";
        // Unlike the values above, this one belongs to the profile: the first case expects it to
        // be replaced by 0000000412345678.
        p.isni = "0000000000000001";
        p.publisherRefList.tree.removeAllChildren (nullptr);
        // Number 2 here and number 3 in the studio reference below are the rows that the card
        // number test added, North Songs and Harbour Studio.
        p.publisherRefList.addObject (brvn::ParticipantPublisherRef ("2", "North Songs", "50.00"));
        {
            auto role = p.roleList.getObjects().getReference (0);
            role.studioRef.order_index = "3";
            role.studioRef.name = "Harbour Studio";
            role.studioRef.role = "Tracking";
        }

        // The list comes from the loading code itself, so a property added there is left out of
        // the comparison below without a change to this test.
        const auto profileProperties = GetParticipantFromURLThread::getProfileProperties();
        auto isProfileProperty = [&] (const juce::Identifier& property)
        { return std::find (profileProperties.begin(), profileProperties.end(), property) != profileProperties.end(); };

        // Everything but the profile's own properties is as it was: every other property
        // and both lists.
        auto keptAllBut = [&] (const juce::ValueTree& before)
        {
            for (int i = 0; i < before.getNumProperties(); ++i)
            {
                const auto property = before.getPropertyName (i);

                if (! isProfileProperty (property))
                    expectEquals (p.tree[property].toString(), before[property].toString(), property.toString());
            }

            // The loop visits the old properties and cannot see a new one; comparing the counts
            // catches it.
            expectEquals (p.tree.getNumProperties(), before.getNumProperties());
            // The lists are child trees, not properties, so they need comparisons of their own.
            expect (p.roleList.tree.isEquivalentTo (before.getChildWithName (brvn::ParticipantIds::ROLE_LIST)),
                    "the roles and their studio are kept");
            expect (p.publisherRefList.tree.isEquivalentTo (
                        before.getChildWithName (brvn::ParticipantIds::PUBLISHER_REF_LIST)),
                    "the publisher references are kept");
        };

        beginTest (firstTest);
        {
            const auto before = p.tree.createCopy();
            // The query after the identifier must not become part of it: the hashid expected below
            // is "pr0f1le" alone.
            auto* popover = enter (site + "/professionals/pr0f1le?from=share");
            expect (popover != nullptr, "OK enabled");
            saveScreenshot (ui.window, "participant_url_popover");

            if (popover != nullptr)
                WindowInput::click (*popover->okButton);

            // The load is asynchronous, and the name serves as the sign that it has been applied.
            // The identifiers are compared straight afterwards, without another wait.
            expect (pumpUntil ([&] { return p.name.get() == "Public Person"; }, 5000));
            expectEquals (p.isni.get() + "|" + p.ipi_cae.get() + "|" + p.ipn.get() + "|" + p.hashid.get(),
                          juce::String ("0000000412345678|00456789123|7654321|pr0f1le"));
            keptAllBut (before);
            expectEquals (p.order_index.get(), juce::String ("1"));
            // The open form has to follow the change in the tree: the name field shows the loaded
            // value and the e-mail field the user's own.
            expectEquals (row.expandedEditor->fields->nameField.editor->getText(), juce::String ("Public Person"));
            expectEquals (row.expandedEditor->fields->emailField.editor->getText(), juce::String ("ann@example.org"));
            expect (pumpUntil ([&] { return page.container.controller.urlPopover == nullptr; }, 1000));
            pumpFor (100);
            saveScreenshot (ui.window, "participant_loaded_from_url");
        }

        beginTest ("a profile field without a value, or blank, leaves the participant's own");
        {
            // Covers three kinds of missing value: an empty string for isni, null for ipi_cae, and
            // a space with a tab for ipn. All three must keep what the previous case loaded, while
            // the name and hashid change.
            brvn::standin::profiles::setPublicProfile (
                fixture.service,
                "part1al",
                R"({"name":"Partial Person","isni":"","ipi_cae":null,"ipn":" \t","hashid":"part1al"})");
            const auto before = p.tree.createCopy();
            auto* popover = enter (site + "/professionals/part1al");

            if (popover != nullptr)
                WindowInput::click (*popover->okButton);

            expect (pumpUntil ([&] { return p.name.get() == "Partial Person"; }, 5000));
            expectEquals (p.isni.get() + "|" + p.ipi_cae.get() + "|" + p.ipn.get() + "|" + p.hashid.get(),
                          juce::String ("0000000412345678|00456789123|7654321|part1al"));
            keptAllBut (before);
            expect (pumpUntil ([&] { return page.container.controller.urlPopover == nullptr; }, 1000));
        }

        beginTest ("a profile that is not found changes nothing and says so");
        {
            const auto before = row.participant.tree.createCopy();
            // Created before the click, so that it is already there when the alert opens.
            AnsweringBoxes boxes;
            auto* popover = enter (site + "/professionals/unknown");
            expect (popover != nullptr, "OK enabled");

            if (popover != nullptr)
                WindowInput::click (*popover->okButton);

            expect (pumpUntil ([&] { return boxes.titles.size() > 0; }, 5000));
            // The titles are joined, so a second box of any kind would make the text differ and
            // fail the check.
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Profile could not be loaded"));
            expect (row.participant.tree.isEquivalentTo (before));
        }

        beginTest ("an address outside the service's site leaves OK disabled and sends nothing");
        {
            const auto before = requestsTo (fixture, "professionals/public");
            expect (enter ("https://www.example.org/professionals/pr0f1le") == nullptr, "OK disabled");

            // The popover is still open here, as its OK button was never usable, and has to be
            // closed before the test goes on.
            if (auto* popover = present (page.container.controller.urlPopover.get(), "the URL popover"))
                WindowInput::click (*popover->cancelButton);

            pumpFor (100);
            expectEquals (requestsTo (fixture, "professionals/public"), before);
        }

        row.setCollapsed (true);
    }

    void testUnreachable (SignedInMainWindow& ui, ParticipantPage& page)
    {
        beginTest ("without an answer from the service a look-up says so, adds nothing and gives the text back");

        const brvn::ServiceSettings::ScopedOverride unreachable (
            WebTestFixture::unusedAddress(), WebTestFixture::unusedAddress(), WebTestFixture::unusedAddress());
        const auto before = participants (page).getNumChildren();
        AnsweringBoxes boxes;
        auto* wizard = openWizard (ui, page);

        if (wizard == nullptr)
            return;

        typeIntoWizard (ui, *wizard, "lost@mirola.example");
        WindowInput::click (*wizard->nextButton);
        expect (pumpUntil ([&] { return boxes.titles.size() > 0; }, 8000));
        expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Profile search failed"));
        expectEquals (participants (page).getNumChildren(), before);

        // After a failure the wizard stays open with the address in it, so the user can press Next
        // again. The test then cancels it, so that the next openWizard starts with a new one.
        if (auto* kept = present (page.container.newParticipantWizard.get(), "the wizard after the failure"))
        {
            expectEquals (kept->emailEditor->getText(), juce::String ("lost@mirola.example"));
            expect (kept->nextButton->isEnabled());
            kept->cancelButton->triggerClick();
            // triggerClick posts the click as a message, so the loop has to run before the wizard
            // can close.
            pumpFor (30);
        }
    }

    void testFailedLookUps (ShellTestFixture& fixture, SignedInMainWindow& ui, ParticipantPage& page)
    {
        beginTest ("a look-up that failed, answered or not by the service, adds nobody and invites nobody");

        using brvn::standin::Reply;
        // Three of the four replies have status 200, so checking the status alone would let them
        // through. Taking one of them for "nobody found" would add a row and send an invitation,
        // as in testInvitations. The last body has 300 opening and 300 closing brackets: it is
        // balanced, and its depth is what makes it fail.
        const std::pair<const char*, Reply> failures[] = {
            { "503", Reply::json (503, R"({"message":"Down for maintenance."})") },
            { "200 with a portal's page", Reply::text (200, "<html><body>OK</body></html>", "text/html") },
            { "200 with an empty body", Reply::json (200, "") },
            { "200 nested too deep", Reply::json (200, std::string (300, '[') + std::string (300, ']')) },
        };

        for (const auto& [what, reply] : failures)
        {
            const auto before = participants (page).getNumChildren();
            const auto invitations = requestsTo (fixture, "profile/invite");
            AnsweringBoxes boxes;
            auto* wizard = openWizard (ui, page);

            if (wizard == nullptr)
                return;

            // Scripted once the wizard is open and just before the look-up, so that the look-up is
            // the POST that receives it.
            fixture.service.scriptNext (reply, "POST");
            typeIntoWizard (ui, *wizard, "failed.lookup@mirola.example");
            WindowInput::click (*wizard->nextButton);
            expect (pumpUntil ([&] { return boxes.titles.size() > 0; }, 8000), what);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Profile search failed"), what);
            // Leaves time for a late row or invitation before the two counts are compared.
            pumpFor (300);
            expectEquals (participants (page).getNumChildren(), before, what);
            expectEquals (requestsTo (fixture, "profile/invite"), invitations, what);

            if (auto* kept = present (page.container.newParticipantWizard.get(), "the wizard after the failure"))
            {
                expectEquals (kept->emailEditor->getText(), juce::String ("failed.lookup@mirola.example"), what);
                kept->cancelButton->triggerClick();
                pumpFor (30);
            }
        }
    }

    // Has two parts: a refusal while the document has unsaved edits, followed by signing in again,
    // and then a refusal whose delay until the sign-out is measured.
    void testExpiredSession (ShellTestFixture& fixture, SignedInMainWindow& ui, ParticipantPage& page)
    {
        const auto userId = brvn::standin::accounts::demoAccount().id;

        beginTest ("a refused look-up during an edit signs out without asking and keeps the document with its edits; "
                   "signing in again through the window goes on with it");
        {
            // Makes the document count as modified, the state in which a sign-out could ask about
            // unsaved changes or lose them.
            ShellTestFixture::makeEditorModified (ui.main);
            auto& editor = ui.main.getEditor();
            const auto shown = editor.editorState.selectedRinFile.get();
            const auto title = editor.editorState.editorRin.rin.recording.title.get();
            // Ends the session on the service's side alone. The application learns of it from the
            // refusal of its next request, here the look-up.
            brvn::standin::accounts::closeSession (fixture.service, userId);
            // A deep copy, because the live tree would always be equal to itself.
            const auto before = participants (page).createCopy();
            AnsweringBoxes boxes;
            auto* wizard = openWizard (ui, page);

            if (wizard == nullptr)
                return;

            typeIntoWizard (ui, *wizard, "late@mirola.example");
            WindowInput::click (*wizard->nextButton);
            // The alert and the overlay come in one turn of the loop, where the answering helper
            // can take the new box for an old one: look at the open boxes themselves.
            expect (pumpUntil (
                        [&]
                        {
                            return boxes.titles.contains ("You have been logged out.")
                                   || openAlertTitles().contains ("You have been logged out.");
                        },
                        12000),
                    "told");
            expect (pumpUntil ([&] { return ui.main.loginContainer->isVisible(); }, 5000), "signed out");
            expectEquals (boxes.questions, 0, "nothing asked: " + boxes.titles.joinIntoString ("|"));
            expect (participants (page).isEquivalentTo (before), "the participants are as they were");
            expectEquals (editor.editorState.selectedRinFile.get(), shown);
            expectEquals (editor.editorState.editorRin.rin.recording.title.get(), title);
            expect (editor.editorState.editorRin.hasBeenModified.get(), "the edits are kept");
            // An alert left open could keep input from reaching the sign-in form behind it.
            closeAlerts();

            // The same user signs in again through the form and goes on editing the same row.
            // The form still holds the address; the password is typed again.
            auto& form = ui.main.loginContainer->getForm();
            expectEquals (form.emailEditor.getText(), str (brvn::standin::accounts::demoAccount().email));
            WindowInput::type (form.passwordEditor, str (brvn::standin::accounts::demoAccount().password));
            WindowInput::click (form.signInButton);
            expect (pumpUntil ([&] { return ! ui.main.loginContainer->isVisible(); }, 8000), "signed in again");
            // Waits for any modal component left from the sign-in to go before the row is edited;
            // a timeout is not reported.
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000);
            expectEquals (boxes.questions, 0);
            // Compared again after the new sign-in, because signing in must not reload or clear
            // the document either.
            expect (participants (page).isEquivalentTo (before));
            expectEquals (editor.editorState.editorRin.rin.recording.title.get(), title);
            expect (editor.editorState.editorRin.hasBeenModified.get());

            if (auto* first = page.container.editors[0])
            {
                first->setCollapsed (false);
                pumpFor (30);

                if (auto* form0 = present (first->expandedEditor.get(), "the first row's form"))
                {
                    // Typing into the same page's row and finding the text in its participant
                    // shows that the form is still connected to the document. The check looks for
                    // the added text anywhere in the notes, so what was there before does not
                    // matter.
                    WindowInput::type (*form0->fields->notesField.editor, " again");
                    expect (first->participant.notes.get().contains (" again"), first->participant.notes.get());
                }

                first->setCollapsed (true);
            }

            closeAlerts();
        }

        beginTest ("after the sign-in has expired a look-up adds nothing, and 2000 to 3000 ms later the user is "
                   "signed out and told");
        {
            expect (ShellTestFixture::signInThroughOverlay (ui.main));
            // Loads the document again, so the participant count below is taken after this load
            // and not from the rows of the earlier tests.
            ui.main.getEditor().loadRinFileWithWarnings (fixture.folder.getChildFile ("song.rin"), true, false);
            pumpFor (50);
            brvn::standin::accounts::closeSession (fixture.service, userId);
            const auto shownBefore = participants (page).getNumChildren();
            AnsweringBoxes boxes;
            auto* wizard = openWizard (ui, page);

            if (wizard == nullptr)
                return;

            typeIntoWizard (ui, *wizard, "later@mirola.example");
            // Taken after the typing and right before the click, so that a larger journal
            // afterwards means the look-up has arrived.
            const auto requests = fixture.service.journal().size();
            WindowInput::click (*wizard->nextButton);
            expect (pumpUntil ([&] { return fixture.service.journal().size() > requests; }, 5000));
            // The clock starts when the request is seen in the journal, which stands in for the
            // moment of the refusal.
            const auto refused = juce::Time::getMillisecondCounterHiRes();
            // The limit of 6000 ms is well above the allowed 3000, so an alert that comes somewhat
            // late fails below with its measured time.
            expect (pumpUntil (
                [&]
                {
                    return boxes.titles.contains ("You have been logged out.")
                           || openAlertTitles().contains ("You have been logged out.");
                },
                6000));
            const auto elapsed = juce::Time::getMillisecondCounterHiRes() - refused;
            // The lower limit is 50 ms under the nominal 2000 because the pump may notice the
            // request a little late, which shortens the measured time: noticed 30 ms late, a wait
            // of 2000 ms measures 1970 and passes.
            expect (elapsed >= 1950.0 && elapsed <= 3000.0, juce::String (elapsed) + " ms");
            expect (pumpUntil ([&] { return ui.main.loginContainer->isVisible(); }, 5000), "the sign-in overlay shows");
            expectEquals (participants (page).getNumChildren(), shownBefore, "the files stay open, nothing added");
        }
    }
};

// The juce::UnitTest constructor adds the object to JUCE's global list of tests, so this instance
// is all a runner needs to find it.
static ParticipantLookupTest participantLookupTest;
} // namespace participantListTests
