/*
 * Tests the participant form, its profile header and the operations menu by clicking, typing and
 * setting values, and compares what the controls show with what the participant's value tree
 * holds. Each section builds its own objects, so no state passes from one to the next. Where a
 * section proves that opening the form writes nothing, a listener is attached to the document's
 * tree before the page is built, and messages are pumped before its count is read. The layout
 * sections set bounds directly and compare exact pixels.
 */
#include "ParticipantTestFixture.h"
#include "editor/TypingTestSupport.h"

namespace participantTests
{
class ParticipantEditorFieldsTest final : public juce::UnitTest
{
public:
    ParticipantEditorFieldsTest() : juce::UnitTest ("Participant editor fields", "participants") {}

    /** Counts every change below a node. */
    struct ChangeCounter : public juce::ValueTree::Listener
    {
        // A ValueTree is a handle to shared data, and listeners belong to the handle they were
        // added to, so the counter keeps its own handle for as long as it listens. Changes made
        // through other handles to the same node, or to nodes below it, still reach it.
        explicit ChangeCounter (juce::ValueTree t) : tree (t) { tree.addListener (this); }
        ~ChangeCounter() override { tree.removeListener (this); }
        // JUCE sends no change when a property is set to the value it already has, so such a write
        // is not counted. Reordered children are not counted either, as valueTreeChildOrderChanged
        // keeps its empty default.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++changes; }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++changes; }
        juce::ValueTree tree;
        int changes = 0;
    };

    // The eight fields an organisation can't use, kept in one place so that the opening test and
    // the switching test check the same set. The pointers lead into f, which must outlive the
    // array.
    static juce::Array<juce::Component*> personOnlyFields (ParticipantEditorFields& f)
    {
        return { &f.legalNameField, &f.otherAliasesField, &f.birthDateField,  &f.rightsOrganizationField,
                 &f.ipnField,       &f.isCreditedField,   &f.isFeaturedField, &f.publisherList };
    }

    // Gives the person-only properties values, so that clearing them can be seen. The city is not
    // person-only and serves as the control: it must survive whatever happens to the others.
    void fillPersonFields (brvn::Participant& p)
    {
        p.legal_name = "Ada Lovelace";
        p.other_aliases = "AL";
        p.birth_date = "1990-01-02";
        p.rights_organization = "PRS";
        p.ipn = "123";
        p.is_credited = "Yes";
        p.is_featured = "No";
        p.city = "London";
        publisherRefOf (p, 0).name = "Songs Ltd";
    }

    void runTest() override
    {
        beginTest ("every field shows and writes its property; SSN Last 4 keeps four digits and ignores letters");
        {
            Document doc;
            auto ada = doc.add ("Ada", {}, true);
            ada.city = "London";
            ada.ssn = "123456789";
            EditorPage page (doc, ada);
            auto& f = *page.editor->fields;

            expectEquals (f.cityField.editor->getText(), juce::String ("London"));
            expectEquals (
                f.ssnField.editor->getText(), juce::String ("123456789"), "a longer stored text is shown as stored");

            expect (page.window.focus (*f.emailField.editor));
            page.window.typeKeys ("ada@example.org");
            expectEquals (ada.email.get(), juce::String ("ada@example.org"));

            // Emptied first because the field starts with nine digits, more than the four it lets
            // a user enter. What is stored afterwards then comes from the typed keys alone.
            ada.ssn = "";
            expect (page.window.focus (*f.ssnField.editor));
            // Traced key by key: 1 and 2 go in, a is dropped, 3 goes in, b is dropped, 4 fills the
            // fourth place and 5 finds no room, which leaves 1234.
            page.window.typeKeys ("12a3b45");
            expectEquals (ada.ssn.get(), juce::String ("1234"));

            // The value is set on the component itself, without a click, and must reach the
            // participant at once, since nothing is pumped before the check.
            f.isCreditedField.component.value = "Yes";
            expectEquals (ada.is_credited.get(), juce::String ("Yes"));
            expect (brvn::widgetTests::choose (f.countryField.component, "Germany"));
            expectEquals (ada.country.get(), juce::String ("Germany"));
            // Now the other direction: the participant changes and the field has to follow. This
            // check comes after a pump, so the field may update with a later message.
            ada.notes = "from elsewhere";
            pump();
            expectEquals (f.notesField.editor->getText(), juce::String ("from elsewhere"));
        }

        beginTest (
            "a featured answer a file left out shows as a new participant's, and the one the user picks is kept");
        {
            namespace ids = brvn::ParticipantIds;

            // "No" is the answer already shown, so picking it only has to remove the mark, while
            // "Yes" has to change the answer as well. Both are needed: a form that reacts only to
            // a changed value would pass with "Yes" and fail with "No".
            for (const auto* picked : { "No", "Yes" })
            {
                Document doc;
                auto ada = doc.add ("Ada", {}, true);
                ada.is_featured = "No";
                ada.tree.setProperty (ids::featured_not_stated, true, nullptr);
                // Created after the setup writes above and before the page, so it counts what
                // building and showing the form writes and leaves the setup out.
                ChangeCounter counter (doc.rin.tree);
                EditorPage page (doc, ada);
                auto& group = page.editor->fields->isFeaturedField.component;
                pump (50);

                expectEquals (counter.changes, 0, "showing the answer writes nothing");
                juce::ToggleButton* pickedButton = nullptr;

                for (auto* child : group.getChildren())
                    if (auto* button = dynamic_cast<juce::ToggleButton*> (child))
                    {
                        // Only the "No" button may be on: for it both sides are true, for another
                        // button both are false. The button's text is passed along to name the one
                        // that failed.
                        expect (button->getToggleState() == (button->getButtonText() == "No"), button->getButtonText());

                        if (button->getButtonText() == picked)
                            pickedButton = button;
                    }

                expect (pickedButton != nullptr);

                // A failed expect is recorded and the test runs on, so a null pointer has to be
                // stopped here before the click dereferences it.
                if (pickedButton == nullptr)
                    continue;

                page.window.click (*pickedButton);
                pump (50);
                expectEquals (ada.is_featured.get(), juce::String (picked));
                expect (! ada.tree.hasProperty (ids::featured_not_stated), picked);
            }
        }

        beginTest ("keys typed between the document's notifications all reach the participant");
        {
            Document doc;
            auto ada = doc.add ("Ada", {}, true);
            EditorPage page (doc, ada);
            auto& f = *page.editor->fields;

            // The field and the tree refer to the live page and document, so a case reads current
            // content and not a snapshot. The tree is given separately because the second case
            // stores its text in a publisher reference, not in the participant's own node.
            struct Case
            {
                juce::TextEditor& field;
                juce::ValueTree tree;
                juce::Identifier property;
                juce::String text;
            };

            for (auto& c : { Case { *f.cityField.editor, ada.tree, brvn::ParticipantIds::city, "Two Remastered" },
                             Case { page.publisherRow (0).splitField.editor,
                                    publisherRefOf (ada, 0).tree,
                                    brvn::PublisherRefIds::split,
                                    "12.5" } })
            {
                expect (page.window.focus (c.field));
                juce::StringArray wrong;
                // The callback compares the stored text with what has been typed so far: for 12.5
                // the property should already read 12 once 12 has been typed. Mismatches are
                // collected as pairs and reported together, which shows at which key the two went
                // apart.
                expect (typingTests::typeBetweenMessages (page.window,
                                                          c.text,
                                                          [&] (const juce::String& typed)
                                                          {
                                                              const auto stored = c.tree[c.property].toString();

                                                              if (stored != typed)
                                                                  wrong.add (typed + ": " + stored);
                                                          }));
                expect (wrong.isEmpty(), wrong.joinIntoString (", "));
                expectEquals (c.field.getText(), c.text);
                expectEquals (c.tree[c.property].toString(), c.text);
            }
        }

        beginTest ("opening an organisation's form disables the person-only fields and changes nothing");
        {
            struct Case
            {
                std::initializer_list<RoleSpec> roles;
                bool organisation;
            };

            // The whole set of roles decides. Organisation roles alone make an organisation, an
            // Engineer role beside a Studio role makes a person, an empty role is passed over, and
            // having no roles counts as a person.
            const Case cases[] = {
                { { { "Studio", "Mixing" } }, true },
                { { { "Organization", "Publishing Company" } }, true },
                { { { "Engineer", "Mixing Engineer" }, { "Studio", "Mixing" } }, false },
                { { { "", "" }, { "Studio", "Mixing" } }, true },
                { {}, false },
            };

            for (auto& c : cases)
            {
                Document doc;
                auto p = doc.add ("Org", c.roles, true);
                fillPersonFields (p);
                // A deep copy, since a second handle would change along with the participant and
                // compare equal whatever was written. The counter watches the whole document and
                // also catches a write that is later taken back, which this comparison can't see.
                const auto before = p.tree.createCopy();
                ChangeCounter counter (doc.rin.tree);

                EditorPage page (doc, p);
                pump (50);

                expectEquals (counter.changes, 0, "opening the form writes nothing");
                expect (p.tree.isEquivalentTo (before));

                for (auto* field : personOnlyFields (*page.editor->fields))
                    expect (field->isEnabled() != c.organisation);

                // The control: both kinds of participant use the city, so a form that simply
                // disabled everything would not pass.
                expect (page.editor->fields->cityField.isEnabled());
            }
        }

        beginTest (
            "switching a role to an organisation category clears the person-only fields; switching back enables without restoring");
        {
            Document doc;
            auto p = doc.add ("Ada", { { "Contributor", "Songwriter" }, { "Engineer", "Mixing Engineer" } }, true);
            fillPersonFields (p);
            // These are the opposites of the answers expected after the switch. fillPersonFields
            // sets "Yes" and "No", which are also the reset values, so without these two lines the
            // check could not tell a reset from untouched fields.
            p.is_credited = "No";
            p.is_featured = "Yes";
            EditorPage page (doc, p);
            auto& f = *page.editor->fields;

            // Only the second role changes. The Contributor role stays first and does not keep the
            // participant a person, unlike the Engineer role beside a Studio in the cases above.
            roleOf (p, 1).setCategory ("Organization");
            pump (50);

            for (auto* property : { &p.legal_name, &p.other_aliases, &p.birth_date, &p.rights_organization, &p.ipn })
                expectEquals (property->get(), juce::String());

            // A new participant's answers, which a file gives back as they are.
            expectEquals (p.is_credited.get() + "|" + p.is_featured.get(), juce::String ("Yes|No"));

            expectEquals (p.city.get(), juce::String ("London"));
            // The reference itself stays and only its name is emptied, so the publisher list still
            // has its one row.
            expectEquals (p.publisherRefList.tree.getNumChildren(), 1);
            expectEquals (publisherRefOf (p, 0).name.get(), juce::String());
            expectEquals (f.birthDateField.yearBox.getText(), juce::String());
            expectEquals (f.publisherList.rows.size(), 1);

            for (auto* field : personOnlyFields (f))
                expect (! field->isEnabled());

            roleOf (p, 1).setCategory ("Engineer");
            pump (50);

            for (auto* field : personOnlyFields (f))
                expect (field->isEnabled());

            // Enabling the field again must not bring "Ada Lovelace" back; switching the role does
            // not undo the clearing.
            expectEquals (p.legal_name.get(), juce::String());
        }

        beginTest ("desired heights and the two columns");
        {
            Document doc;
            auto p = doc.add ("Ada", {}, true);
            ParticipantEditorFields fields (p, doc.manager);
            const auto link = brvn::DateField::linkLineHeight; // the participation date's own line
            expectEquals (fields.getDesiredHeight(), 531 + link);

            p.publisherRefList.tree.appendChild (brvn::ParticipantPublisherRef::createDefault(), nullptr);
            p.roleList.tree.appendChild (brvn::ParticipantRole::createDefault(), nullptr);
            p.roleList.tree.appendChild (brvn::ParticipantRole::createDefault(), nullptr);
            expectEquals (fields.getDesiredHeight(), 687 + link);

            // The bounds are set after the rows are added, as the desired height grows with them.
            // At a width of 1000 each column is 475 wide: the left one runs from 20 to 495, the
            // right one from 505 to 980.
            fields.setBounds (0, 0, 1000, fields.getDesiredHeight());
            expectEquals (str (fields.nameField.getBounds()), str (juce::Rectangle<int> (20, 20, 475, 24)));
            expectEquals (fields.legalNameField.getY(), 59);
            // Rows on the left are 39 apart, so the list starts twelve rows below the first, at 20
            // + 468 = 488, and ends at 551. The right column, whose notes box reaches the bottom
            // edge, is the longer one here.
            expectEquals (str (fields.publisherList.getBounds()),
                          str (juce::Rectangle<int> (20, 20 + 12 * 39, 475, 63)));
            expectEquals (str (fields.roleList.getBounds()), str (juce::Rectangle<int> (505, 15, 475, 3 * 73 + 10)));
            // The fields on the right move down with the role list above them. The list takes 3 *
            // 73 + 10 = 229, so the date starts at 254; SSN follows eight rows of 39 and the
            // date's extra line later, at 566 + link.
            expectEquals (fields.participationDateField.getY(), 15 + 229 + 10);
            expectEquals (fields.ssnField.getY(), 15 + 229 + 10 + 8 * 39 + link);
            expectEquals (fields.notesField.getBottom(), fields.getHeight(), "the notes box is cut to what remains");
        }

        beginTest (
            "the profile header: the search over saved names chooses a profile and closes; one search box at a time");
        {
            Document doc;
            auto ada = doc.add ("Ada", {}, true);
            auto saved = doc.add ("Saved Person", { { "Vocals", "Lead Vocals" } });
            // Both profiles are made from the same participant and differ in their name, so a
            // wrong pick shows in profile_name.
            doc.profiles.addProfile (brvn::LocalProfile ("Saved Person", saved), false, false, {});
            doc.profiles.addProfile (brvn::LocalProfile ("Another", saved), false, false, {});
            EditorPage page (doc, ada);
            auto& header = *page.editor->header;

            juce::StringArray chosen;
            // With this handler set, a choice is only recorded by name, which lets the test check
            // both which profile was chosen and that it was reported once.
            header.profileBox.onProfileSelected = [&] (brvn::LocalProfile& profile)
            { chosen.add (profile.profile_name.get()); };

            header.setBounds (0, 0, 1000, 40);
            // Read from the right at a width of 1000: Save ends 40 before the edge, at 960, Delete
            // ends 10 before Save, at 800, and the search button starts 5 after the box.
            expectEquals (str (header.profileBox.getBounds()), str (juce::Rectangle<int> (40, 7, 455, 26)));
            expectEquals (str (header.searchButton.getBounds()), str (juce::Rectangle<int> (500, 7, 26, 26)));
            expectEquals (str (header.saveProfileButton.getBounds()), str (juce::Rectangle<int> (810, 7, 150, 26)));
            expectEquals (str (header.deleteProfileButton.getBounds()), str (juce::Rectangle<int> (585, 7, 215, 26)));

            // Narrower, the box gives way to the buttons: none lies over another.
            for (const auto width : { 500, 640, 800, 880 })
            {
                header.setBounds (0, 0, width, 40);
                const juce::Component* parts[] = {
                    &header.profileBox, &header.searchButton, &header.deleteProfileButton, &header.saveProfileButton
                };

                // Comparing the addresses visits each pair once and skips a part against itself:
                // four parts give six pairs at each width.
                for (auto* a : parts)
                    for (auto* b : parts)
                        if (a < b)
                            expect (! a->getBounds().intersects (b->getBounds()),
                                    juce::String (width) + ": " + a->getName() + " over " + b->getName());

                expectEquals (header.deleteProfileButton.getWidth(), 215, juce::String (width));
            }

            header.setBounds (0, 0, 1000, 40);

            // The two clicks follow each other directly, so the second meets a box that is still
            // growing. Afterwards the box must stand at full width and be the only one among the
            // header's children.
            page.window.click (header.searchButton);
            page.window.click (header.searchButton);
            expectEquals (header.searchBox->getWidth(),
                          header.profileBox.getWidth(),
                          "opened at once while the first still grows");
            int boxes = 0;
            for (auto* child : header.getChildren())
                boxes += dynamic_cast<brvn::SearchableStringBox*> (child) != nullptr ? 1 : 0;
            expectEquals (boxes, 1);

            // Valid only while the box is open. Choosing an item destroys it, so the checks after
            // that click go through header.searchBox and leave this pointer alone.
            auto* search = header.searchBox.get();
            // Reports the application as active, so the result does not depend on whether the test
            // process is in the foreground.
            search->isApplicationActive = [] { return true; };
            expect (
                brvn::testing::pumpUntil ([&] { return search->getWidth() == header.profileBox.getWidth(); }, 2000));
            saveScreenshot (page.window, "profile_header_search");
            page.window.typeKeys ("saved");
            expect (search->isMenuVisible());
            // A point 11 pixels below the list's top falls in its first row, which has to be
            // "Saved Person" once "saved" is typed.
            page.window.click (*search->popup->listBox, { 50, 11 });
            pump (50);

            expect (header.searchBox == nullptr);
            expectEquals (str (chosen), juce::String ("Saved Person"));
            expectEquals (header.profileBox.getText(), juce::String ("Saved Person"));
        }

        beginTest ("the operations menu's row, from the right");
        {
            ParticipantOperationsMenu menu;
            // Traced from the right edge at 700: a margin of 20 puts Done at 580, then 15 between
            // neighbours puts the others at 465, 300 and 85.
            menu.setBounds (0, 0, 700, 35);
            expectEquals (str (menu.doneButton.getBounds()), str (juce::Rectangle<int> (580, 0, 100, 35)));
            expectEquals (str (menu.deleteButton.getBounds()), str (juce::Rectangle<int> (465, 0, 100, 35)));
            expectEquals (str (menu.loadFromUrlButton.getBounds()), str (juce::Rectangle<int> (300, 0, 150, 35)));
            expectEquals (str (menu.addToAllButton.getBounds()), str (juce::Rectangle<int> (85, 0, 200, 35)));

            for (auto* button : { &menu.deleteButton, &menu.loadFromUrlButton, &menu.addToAllButton })
                expect (button->outlineColour == brvn::theme::accentColour, "framed in the accent colour");
        }
    }
};

// juce::UnitTest adds itself to a global list when constructed, so this object is what lets a test
// runner find the sections above.
static ParticipantEditorFieldsTest participantEditorFieldsTest;
} // namespace participantTests
