/*
 * Drives the plug-in's studio and recording screens with simulated clicks and typing, then checks
 * both what the screens show and what the value tree holds. The Studios fixture fills the tree,
 * opens the editor and goes to the roles-by-studio step; addRoles enters one studio with its roles
 * from there. rowTitles reads the result from the screen and entries reads it from the tree, so a
 * test can compare the two. Screens react through the message loop, so actions are followed by a
 * pump before their effect is checked. Blocks that use the editor build a fixture of their own and
 * share no state.
 */
#include "AddStudioRolesComponent.h"
#include "LyricsComponent.h"
#include "RecordLabelComponent.h"
#include "RecordingInfo1Component.h"
#include "RecordingInfo3Component.h"
#include "SamplesComponent.h"
#include "RecordingStudioComponent.h"
#include "RoleStudioDisplayComponent.h"
#include "StudioRecords.h"
#include "bridge/RinBridge.h"
#include "core/Roles.h"
#include "credits/CreditSubtree.h"
#include "frame/MenuComponent.h"
#include "frame/testing/EditorTestFixture.h"

#include <brvn_fonts/brvn_fonts.h>

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;
using brvn::widgetTests::choose;
using brvn::widgetTests::pump;

/** The editor on the roles-by-studio step of a new credit "Kim Park", with one known studio. */
struct Studios : brvn::pluginTests::EditorFixture
{
    // The tree is filled before open(), so the editor is built on a project that already has the
    // studio and the credit.
    Studios()
    {
        auto known = studioRecords::create ("Sunset Sound", "sunset", "United States of America");
        studios().appendChild (known, nullptr);
        credit = creditSubtree::addNewCredit (root());
        rolesNode().setProperty (stateIds::nameToAppear, "Kim Park", nullptr);
        open();
        navigation::showScreen (editor.get(), root(), ids::roleStudioDisplay);
        pump (60);
    }

    juce::ValueTree studios() { return root().getChildWithName (stateIds::StudioGroup); }
    // Found through the credit's own handle, so it stays the right node wherever the credit stands
    // among others.
    juce::ValueTree rolesNode() { return credit.getChildWithName (stateIds::RolesComponent); }
    juce::String current() { return root()[stateIds::currentComponent].toString(); }
    RoleStudioDisplayComponent& display() { return childAs<RoleStudioDisplayComponent> (ids::roleStudioDisplay); }
    AddStudioRolesComponent& step() { return childAs<AddStudioRolesComponent> (ids::addStudioRoles); }
    // Next and cancel are found by their place among the screen's children, 3 and 4. A child added
    // ahead of them in a screen shifts these numbers.
    static juce::Component& next (juce::Component& screen) { return *screen.getChildComponent (3); }
    static juce::Component& cancel (juce::Component& screen) { return *screen.getChildComponent (4); }

    void clickNext (juce::Component& screen)
    {
        // Lets waiting messages such as "enable next" arrive first, since a click on a button that
        // is still disabled does nothing. The longer pump afterwards gives the change of screen
        // its time.
        pump();
        click (next (screen));
        pump (60);
    }

    /** Types into the role search and clicks the result with this text. */
    bool pickRole (const juce::String& typed, const juce::String& role)
    {
        auto& box = step().rolesListBox;
        type (box.searchEditor, typed);
        pump();

        // Takes the exact text only, as a fragment can offer several roles: "produc" is typed to
        // reach "Producer". The loop is left right after the click because a pick changes the
        // results it runs over.
        for (auto* button : box.results.resultButtons)
            if (button->getButtonText() == role && button->isShowing())
            {
                click (*button);
                pump();
                return true;
            }

        return false;
    }

    /** The add button, a studio (new when not known), a country, a session type and roles. */
    void addRoles (const juce::String& studio,
                   const juce::String& country,
                   const juce::String& sessionType,
                   const juce::StringArray& roles)
    {
        // Expects the roles-by-studio step to be showing and ends with Next, so calls can follow
        // one another.
        click (display().addButton);
        pump (60);
        auto& s = step();

        for (const auto& role : roles)
            pickRole (role, role);

        // choose gives false when the box has no such item; the name is then typed as a new
        // studio.
        if (! choose (s.studioBox, studio))
        {
            choose (s.studioBox, "Add new studio");
            pump();
            type (s.studioNameEditor, studio);
        }

        pump();

        // An empty country leaves the box alone, which keeps the country a known studio has filled
        // in.
        if (country.isNotEmpty())
            choose (s.countryBox, country);

        // Without a session type the roles are stored under the node type NONE, as the expected
        // entries below show.
        if (sessionType.isNotEmpty())
            choose (s.sessionEditor.sessionTypeBox, sessionType);

        clickNext (s);
    }

    juce::StringArray rowTitles()
    {
        juce::StringArray titles;

        for (auto* row : display().table.rows)
            titles.add (row->titleLabel.getText() + ": " + row->rolesText);

        return titles;
    }

    /** The credit's entries: studio name, then each session with its roles. */
    juce::String entries()
    {
        juce::StringArray parts;

        for (const auto& entry : rolesNode())
        {
            // An entry holds only the studio's id, so the name comes from the record. An id
            // without a record gives an empty name, and the line then starts with a blank, as in "
            // = NONE[Guitar]".
            juce::String line =
                studioRecords::findById (studios(), entry[stateIds::studioId].toString())[stateIds::studioName]
                    .toString()
                + " =";

            for (const auto& session : entry.getChildWithName (stateIds::RolesList))
            {
                line << " " << session.getType().toString() << "[";
                // Reads role0, role1 and so on up to the number of properties. A gap in the
                // numbering would show as an empty piece, so the expected texts also check that
                // roles are numbered without gaps.
                for (int i = 0; i < session.getNumProperties(); ++i)
                    line << (i > 0 ? "," : "") << session["role" + juce::String (i)].toString();
                line << "]";
            }

            parts.add (line);
        }

        return parts.joinIntoString (" | ");
    }

    juce::ValueTree credit;
};
} // namespace

class StudioStepsTest final : public juce::UnitTest
{
public:
    // The second text is the category, by which a JUCE test runner can pick a group of tests.
    StudioStepsTest() : juce::UnitTest ("Plug-in studio steps", "corvina") {}

    void runTest() override
    {
        beginTest ("a credit gets roles at a new studio and a known one, records shared by name and country");
        {
            Studios f;
            expect (! Studios::next (f.display()).isEnabled(), "no row yet");

            f.click (f.display().addButton);
            pump (60);
            expectEquals (f.current(), ids::addStudioRoles);
            expectEquals (f.rolesNode().getNumChildren(), 0, "no entry before anything is entered");
            auto& step = f.step();
            expectEquals (step.creditName.getTitle().getText(), juce::String ("CREDIT:  Kim Park"));
            expect (! Studios::next (step).isEnabled(), "Next needs a role");

            // A fragment lists every role containing it, shortest first; a full name only itself.
            f.type (step.rolesListBox.searchEditor, "drum");
            pump();
            juce::StringArray offered, expected;
            for (auto* button : step.rolesListBox.results.resultButtons)
                offered.add (button->getButtonText());
            // The expected count is taken from the role list itself, so adding a role with "drum"
            // in its name does not break the test.
            for (const auto& name : roles::getParticipantRoles())
                if (name.containsIgnoreCase ("drum"))
                    expected.add (name);
            expectEquals (offered.size(), expected.size());
            // Equal lengths may come in either order; only a longer name ahead of a shorter one
            // fails.
            for (int i = 1; i < offered.size(); ++i)
                expect (offered[i - 1].length() <= offered[i].length());
            expect (step.rolesListBox.results.isVisible());
            // The list of pills gives up 35 pixels while the results are open: 103 here against
            // 138 once they close.
            expectEquals (step.rolesListBox.viewport.getHeight(), 103);

            // The odd capitals check that the search ignores case, while the pill added by Return
            // carries the list's own spelling, "Drums".
            f.type (step.rolesListBox.searchEditor, "dRUMS");
            pump();
            expectEquals (step.rolesListBox.results.resultButtons.size(), 1);
            f.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expectEquals (step.rolesListBox.getRoles().joinIntoString ("|"), juce::String ("Drums"));
            expect (! step.rolesListBox.results.isVisible());
            expectEquals (step.rolesListBox.viewport.getHeight(), 138);
            expect (Studios::next (step).isEnabled());

            expect (f.pickRole ("produc", "Producer"));
            choose (step.studioBox, "Add new studio");
            pump();
            // The name field takes the place of the box, so exactly one of the two is visible.
            expect (step.studioNameEditor.isVisible() && ! step.studioBox.isVisible());
            f.type (step.studioNameEditor, "Blue Room");
            choose (step.countryBox, "Canada");
            choose (step.sessionEditor.sessionTypeBox, "Pre-Production");
            f.screenshot ("studio-roles-step");
            f.clickNext (step);

            expectEquals (f.current(), ids::roleStudioDisplay);
            // The fixture's Sunset Sound and the new one, which is appended and so stands at index
            // 1.
            expectEquals (f.studios().getNumChildren(), 2);
            const auto blueRoom = f.studios().getChild (1);
            expectEquals (blueRoom.getNumProperties(), 24);
            expectEquals (blueRoom[stateIds::countryOfStudio].toString(), juce::String ("Canada"));
            expectEquals (blueRoom.getNumChildren(), 1);
            expect (blueRoom.getChild (0).hasType (stateIds::RIN_Unused_Sessions));
            // This id was made by the step, unlike the fixture's fixed "sunset", so its length is
            // checked and not its value.
            expect (blueRoom[stateIds::studioId].toString().length() == 32);
            expectEquals (f.entries(), juce::String ("Blue Room = Pre-Production[Drums,Producer]"));
            // The title shows the studio and session type in capitals, with a blank for the hyphen
            // of the stored "Pre-Production".
            expectEquals (f.rowTitles().joinIntoString ("|"),
                          juce::String ("BLUE ROOM (PRE PRODUCTION): Drums, Producer"));
            expect (Studios::next (f.display()).isEnabled());

            // A known studio fills its country; the same name and country in other letters is
            // the same record, and the roles join the credit's entry for it.
            f.click (f.display().addButton);
            pump (60);
            // step still refers to the screen from the first visit: the test relies on the same
            // component being shown again.
            choose (step.studioBox, "Sunset Sound");
            pump();
            expectEquals (step.countryBox.getText(), juce::String ("United States of America"));
            expect (f.pickRole ("Guitar", "Guitar"));
            choose (step.sessionEditor.sessionTypeBox, "Tracking");
            f.clickNext (step);
            // A second "Drums" for the same studio and session type is kept, so the entry below
            // reads Drums,Producer,Drums.
            f.addRoles ("blue room", "Canada", "Pre-Production", { "Drums" });
            f.addRoles ("Blue Room", "Mexico", "", { "Guitar" });

            // Sunset Sound, Blue Room in Canada and Blue Room in Mexico: the name alone does not
            // make two studios the same.
            expectEquals (f.studios().getNumChildren(), 3);
            expectEquals (f.entries(),
                          juce::String ("Blue Room = Pre-Production[Drums,Producer,Drums] | Sunset Sound = "
                                        "Tracking[Guitar] | Blue Room = NONE[Guitar]"));
            expectEquals (f.rowTitles().joinIntoString ("|"),
                          juce::String ("BLUE ROOM (PRE PRODUCTION): Drums, Producer, Drums|SUNSET SOUND (TRACKING): "
                                        "Guitar|BLUE ROOM (NONE): Guitar"));
            f.screenshot ("roles-by-studio-step");

            // Next goes on to the union step.
            f.clickNext (f.display());
            expectEquals (f.current(), ids::unionScreen);
        }

        beginTest ("\"Add new studio\" picked in the box's pop-up: the name field takes the typing at once");
        {
            Studios f;
            f.click (f.display().addButton);
            pump (60);
            auto& step = f.step();

            // Real input where the X server can take it, so that its focus rules take part: a
            // focus request the window system drops loses the typing only there.
            const auto xdotool = [] (const juce::StringArray& arguments)
            {
                juce::ChildProcess process;
                juce::StringArray command { "xdotool" };
                command.addArray (arguments);
                return process.start (command) && process.waitForProcessToFinish (5000) && process.getExitCode() == 0;
            };
            // Asking for the version tells whether the tool can run without moving the pointer or
            // pressing a key.
            const auto realInput = xdotool ({ "version" });

            if (! realInput)
                logMessage ("xdotool is missing: the pop-up is driven through the windows' peers");

            const auto clickOn = [&] (juce::Component& target)
            {
                if (! realInput)
                    return brvn::widgetTests::clickInItsWindow (target);

                // The tool works on the whole screen, so the target is given in screen
                // coordinates. The event arrives from outside the process, and the pump gives it
                // time to get here.
                const auto centre = target.getScreenBounds().getCentre();
                xdotool ({ "mousemove", juce::String (centre.x), juce::String (centre.y), "click", "1" });
                pump (200);
            };

            clickOn (step.studioBox);

            // The pop-up is a window of its own; its first item is "Add new studio".
            juce::Component* popup = nullptr;
            // The pop-up appears some time after the click, so the desktop's windows are searched
            // again and again for up to two seconds. It is recognised by the name "menu", by
            // showing and by having items.
            brvn::testing::pumpUntil (
                [&]
                {
                    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
                        if (auto* c = juce::Desktop::getInstance().getComponent (i);
                            c->getName() == "menu" && c->isShowing() && c->getNumChildComponents() > 0)
                            popup = c;
                    return popup != nullptr;
                },
                2000);
            expect (popup != nullptr, "the pop-up opens");

            // A failed expect does not end the test, so without this check a pop-up that never
            // opened would be a null dereference.
            if (popup != nullptr)
            {
                // A pop-up takes no click in its first quarter of a second.
                pump (300);
                clickOn (*popup->getChildComponent (0));
            }

            expect (brvn::testing::pumpUntil ([&] { return step.studioNameEditor.isShowing(); }, 2000));

            if (realInput)
                xdotool ({ "type", "--delay", "20", "Ocean Way" });
            else
                f.window.typeKeys ("Ocean Way");

            // Waits for the first character, then a little longer for the others. Comparing the
            // whole name afterwards shows a letter lost at the start, while the focus was still
            // moving.
            brvn::testing::pumpUntil ([&] { return step.studioNameEditor.getText().isNotEmpty(); }, 2000);
            pump (100);
            expectEquals (step.studioNameEditor.getText(), juce::String ("Ocean Way"));
            f.screenshot ("add-new-studio-typed");
        }

        beginTest ("edits: cancel rolls back, a new session type keeps the roles, delete removes one session");
        {
            Studios f;
            f.addRoles ("Sunset Sound", "", "Tracking", { "Drums" });
            f.addRoles ("Sunset Sound", "", "Mixing", { "Mixing Engineer" });
            // Both calls name the same record, so there is one entry with two sessions and not two
            // entries.
            expectEquals (f.entries(), juce::String ("Sunset Sound = Tracking[Drums] Mixing[Mixing Engineer]"));
            // A deep copy. A plain ValueTree would be a second handle to the same node and would
            // change along with it, making the comparison after cancel pass whatever happened.
            const auto before = f.rolesNode().createCopy();

            // Edit the first row, change everything, cancel.
            auto* row = f.display().table.rows[0];
            f.click (row->toggleButton);
            pump();
            // Opening a row adds 45 pixels to its collapsed height. The edit and delete buttons
            // are used on opened rows throughout this block.
            expect (row->expanded && row->getHeight() == row->collapsedHeight + 45);
            f.click (row->editButton);
            pump (60);
            auto& step = f.step();
            expectEquals (f.current(), ids::addStudioRoles);
            // Editing uses the same screen as adding, filled with the session's own role, type and
            // studio.
            expectEquals (step.rolesListBox.getRoles().joinIntoString ("|"), juce::String ("Drums"));
            expectEquals (step.sessionEditor.sessionTypeBox.getText(), juce::String ("Tracking"));
            expectEquals (step.studioNameEditor.getText(), juce::String ("Sunset Sound"));
            // A role and the session type are both changed, so cancel has more than one kind of
            // edit to take back.
            f.pickRole ("Guitar", "Guitar");
            choose (step.sessionEditor.sessionTypeBox, "Overdub");
            f.click (Studios::cancel (step));
            pump (60);
            expectEquals (f.current(), ids::roleStudioDisplay);
            expect (f.rolesNode().isEquivalentTo (before), "cancel leaves the entry as it was");

            // Edit again, move the session to Mixing: its roles join those stored there.
            f.click (f.display().table.rows[0]->toggleButton);
            // The row is fetched from the table again because the pointer taken earlier may belong
            // to a row that has since been rebuilt.
            f.click (f.display().table.rows[0]->editButton);
            pump (60);
            choose (step.sessionEditor.sessionTypeBox, "Mixing");
            f.clickNext (step);
            // Tracking has gone, since its only role moved, and Drums comes after the role already
            // stored under Mixing.
            expectEquals (f.entries(), juce::String ("Sunset Sound = Mixing[Mixing Engineer,Drums]"));
            expectEquals (f.rowTitles().joinIntoString ("|"),
                          juce::String ("SUNSET SOUND (MIXING): Mixing Engineer, Drums"));

            // Delete: one session of two goes; the last session takes the entry with it.
            f.addRoles ("Sunset Sound", "", "Transfers And Safeties", { "Guitar" });
            // The stored type has hyphens where the chosen text has blanks, because it serves as
            // the node's type name.
            expectEquals (f.entries(),
                          juce::String ("Sunset Sound = Mixing[Mixing Engineer,Drums] Transfers-And-Safeties[Guitar]"));
            // Row 1 is the second session of the one entry: the table has a row per session, not
            // per studio.
            f.click (f.display().table.rows[1]->toggleButton);
            f.click (f.display().table.rows[1]->deleteButton);
            pump (60);
            expectEquals (f.entries(), juce::String ("Sunset Sound = Mixing[Mixing Engineer,Drums]"));
            f.click (f.display().table.rows[0]->toggleButton);
            f.click (f.display().table.rows[0]->deleteButton);
            pump (60);
            expectEquals (f.rolesNode().getNumChildren(), 0);
            expect (! Studios::next (f.display()).isEnabled());
            expectEquals (f.studios().getNumChildren(), 1, "the record stays");
        }

        beginTest ("adding beside an entry without studio keeps it; cancel takes only the new entry away");
        {
            Studios f;
            // Built by hand as entry, RolesList, session node and role0, since the screens would
            // not leave the studio's id empty.
            juce::ValueTree old (stateIds::StudioRolesComponent);
            old.setProperty (stateIds::studioId, "", nullptr);
            juce::ValueTree list (stateIds::RolesList);
            juce::ValueTree none (stateIds::noSessionType);
            none.setProperty ("role0", "Guitar", nullptr);
            list.appendChild (none, nullptr);
            old.appendChild (list, nullptr);
            f.rolesNode().appendChild (old, nullptr);
            // Set after the entry has joined the tree, because a change on a detached node reaches
            // no listener of the project. The display then reads the complete entry.
            old.setProperty (stateIds::studioRolesIsReadyToLoad, true, nullptr);
            pump (60);
            // Without a record the title is this fixed text, and the session type NONE is not
            // shown.
            expectEquals (f.rowTitles().joinIntoString ("|"), juce::String ("{NO STUDIO}: Guitar"));

            f.studios().appendChild (studioRecords::create ("Bare Room", "bare", ""), nullptr);
            f.click (f.display().addButton);
            pump (60);

            // A known name without country empties the country; a typed name taken back
            // brings the choice back with nothing chosen.
            auto& step = f.step();
            // Canada is chosen first so that the box has something to lose when Bare Room, which
            // has no country, is picked.
            choose (step.countryBox, "Canada");
            choose (step.studioBox, "Bare Room");
            pump();
            expectEquals (step.countryBox.getText(), juce::String());
            choose (step.studioBox, "Add new studio");
            // One letter and a backspace leave the name field empty, which is what brings the
            // studio box back.
            f.type (step.studioNameEditor, "X");
            f.window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
            pump();
            expect (step.studioBox.isVisible() && ! step.studioNameEditor.isVisible());
            expectEquals (step.studioBox.getSelectedId(), 0);

            f.click (Studios::cancel (step));
            pump (60);
            expectEquals (f.rolesNode().getNumChildren(), 1);
            // The == asks for the same node, so an entry removed and rebuilt with equal contents
            // would fail.
            expect (f.rolesNode().getChild (0) == old);

            f.addRoles ("Studio Nine", "Japan", "Vocal", { "Producer" });
            // The first line begins with a blank because the old entry's empty id finds no record
            // and so no name.
            expectEquals (f.entries(), juce::String (" = NONE[Guitar] | Studio Nine = Vocal[Producer]"));
            // Searched in small letters, which also checks that findMatching ignores case for both
            // the name and the country.
            const auto nine = studioRecords::findMatching (f.studios(), "studio nine", "japan");
            expect (nine.isValid());
            expectEquals (f.rolesNode().getChild (1)[stateIds::studioId].toString(),
                          nine[stateIds::studioId].toString());
        }

        beginTest (
            "the session types step, reached from the stored screen, offers all types and sets the entry's flags");
        {
            brvn::pluginTests::EditorFixture f;
            auto record = studioRecords::create ("Sunset Sound", "sunset", "");
            juce::ValueTree types (stateIds::TypeOfSessionList);
            types.setProperty ("type0", "Mixing", nullptr);
            record.appendChild (types, nullptr);
            f.root().getChildWithName (stateIds::StudioGroup).appendChild (record, nullptr);
            auto credit = creditSubtree::addNewCredit (f.root());
            auto rolesNode = credit.getChildWithName (stateIds::RolesComponent);
            // Names the record whose name and session types the step shows: the label reads
            // "Sunset Sound" and the list starts with "Mixing".
            rolesNode.setProperty (stateIds::currentStudioId, "sunset", nullptr);
            juce::ValueTree entry (stateIds::StudioRolesComponent);
            entry.setProperty (stateIds::studioId, "sunset", nullptr);
            entry.setProperty (stateIds::studioRolesIsBeingModified, true, nullptr);
            entry.appendChild (juce::ValueTree (stateIds::RolesList), nullptr);
            rolesNode.appendChild (entry, nullptr);
            // The current screen is stored before open(), so the editor comes up on this step
            // without any navigation.
            f.root().setProperty (stateIds::currentComponent, ids::recordingStudio, nullptr);
            f.open();

            auto& screen = f.childAs<RecordingStudioComponent> (ids::recordingStudio);
            expect (screen.isVisible());
            expectEquals (brvn::widgetTests::itemTexts (screen.sessionTypeBox).joinIntoString ("|"),
                          roles::getSessionTypes().joinIntoString ("|"));
            expectEquals (screen.studioNameLabel.getText(), juce::String ("Sunset Sound"));
            expectEquals (screen.sessionTypeList.getSessionTypes().joinIntoString ("|"), juce::String ("Mixing"));

            // "Artist Vocals" is picked twice on purpose: the list accepts a repeated type and
            // holds four rows after the loop.
            for (auto* type : { "Artist Vocals", "Artist Vocals", "Vocal" })
            {
                choose (screen.sessionTypeBox, type);
                pump();
            }

            // The box goes back to nothing chosen after a pick. Otherwise picking the same type
            // again would be no change and add no row.
            expectEquals (screen.sessionTypeBox.getSelectedId(), 0);
            // Removes the first of the two "Artist Vocals", leaving one between "Mixing" and
            // "Vocal".
            f.click (screen.sessionTypeList.rows[1]->removeButton);
            pump();
            expectEquals (screen.sessionTypeList.getSessionTypes().joinIntoString ("|"),
                          juce::String ("Mixing|Artist Vocals|Vocal"));
            f.screenshot ("session-types-step");
            f.window.click (screen, { 344, 660 });
            pump (60);

            expectEquals (f.root()[stateIds::currentComponent].toString(), ids::roleStudioDisplay);
            // types is a handle to the list inside the record, so it shows what the step wrote:
            // type0 to type2, numbered again without the removed row.
            expectEquals (types.getNumProperties(), 3);
            expectEquals (types["type1"].toString(), juce::String ("Artist Vocals"));
            expect (! static_cast<bool> (entry[stateIds::studioRolesIsBeingModified]));
            expect (! record.hasProperty (stateIds::studioRolesIsReadyToLoad), "nothing set on the record");
        }

        beginTest ("the recording's answers, the studios and the roles by studio go to a RIN file and come back");
        {
            Studios f;
            f.addRoles ("Blue Room", "Canada", "Pre-Production", { "Drums", "Producer" });
            f.addRoles ("Sunset Sound", "", "Mixing", { "Mixing Engineer" });

            // The return type is spelled out because plain deduction would drop the reference and
            // try to copy a component.
            const auto showScreen = [&f] (const juce::String& id) -> juce::Component&
            {
                navigation::showScreen (f.editor.get(), f.root(), id);
                pump (60);
                return f.child (id);
            };

            // A cast to a reference throws when the screen is of another type, so a wrong id stops
            // the test here and not at a later member.
            auto& label = dynamic_cast<RecordLabelComponent&> (showScreen (ids::recordLabel));
            f.click (label.recordLabelToggle);
            f.type (label.labelTable.searchEditor, "Sub Pop");
            pump();
            // The search for "Sub Pop" comes first, so that row 0 is a match and not simply the
            // start of the whole list.
            f.click (label.labelTable.rows[0]->toggle);
            pump();
            f.clickNext (label);

            auto& samples = dynamic_cast<SamplesComponent&> (showScreen (ids::samples));
            choose (samples.samplesBox, "Yes");
            f.clickNext (samples);

            auto& first = dynamic_cast<RecordingInfo1Component&> (showScreen (ids::recordingInfo1));
            f.type (first.genreEditor, "Dream Pop");
            f.type (first.versionEditor, "Radio Edit");
            choose (first.dateEditor.getYearBox(), "2023");
            choose (first.dateEditor.getMonthBox(), "05");
            choose (first.dateEditor.getDayBox(), "17");
            f.clickNext (first);

            auto& third = dynamic_cast<RecordingInfo3Component&> (showScreen (ids::recordingInfo3));
            f.type (third.keyEditor, "A minor");
            f.type (third.timeSignatureEditor, "7/8");
            f.type (third.tempoEditor, "128");
            choose (third.durationEditor.hourBox, "1 hrs");
            choose (third.durationEditor.minuteBox, "4 min");
            choose (third.durationEditor.secondBox, "5 sec");
            f.clickNext (third);

            auto& lyrics = dynamic_cast<LyricsComponent&> (showScreen (ids::lyrics));
            f.type (lyrics.lyricsEditor, "Night drive");
            f.click (lyrics.explicitToggle);
            f.click (lyrics.saveButton);
            pump();

            // The duration is left out because its text changes on the way, from "1:4:5" to
            // "01:04:05". It is checked through the screen at the end instead.
            const juce::Identifier* answers[] = {
                &stateIds::isLabel,        &stateIds::recordLabelName, &stateIds::isUsingSamples,
                &stateIds::recordingGenre, &stateIds::dateOfRecording, &stateIds::recordingVersion,
                &stateIds::keySignature,   &stateIds::timeSignature,   &stateIds::tempo
            };
            // Turns everything that should survive the file into one text, so that before and
            // after can be compared in a single step and a difference is readable in the log.
            const auto carried = [&]
            {
                juce::StringArray lines;
                const auto info = f.root().getChildWithName (stateIds::EditSongInfoGroup);
                const auto lyricsGroup = f.root().getChildWithName (stateIds::LyricsGroup);

                for (const auto* property : answers)
                {
                    // The two flags are compared as true or false, not by their stored text, which
                    // may be written differently after an import.
                    const auto flag = *property == stateIds::isLabel || *property == stateIds::isUsingSamples;
                    lines.add (property->toString() + "="
                               + (flag ? juce::String ((int) rinBridge::isTrue (info[*property]))
                                       : info[*property].toString()));
                }

                lines.add ("lyrics=" + lyricsGroup[stateIds::lyrics].toString()
                           + " explicit=" + juce::String ((int) rinBridge::isTrue (lyricsGroup[stateIds::isExplicit])));

                // Goes through the credit group and not f.credit, which is a handle to the node
                // from before the import.
                for (const auto& credit : f.root().getChildWithName (stateIds::CreditGroup))
                    for (const auto& entry : credit.getChildWithName (stateIds::RolesComponent))
                        for (const auto& session : entry.getChildWithName (stateIds::RolesList))
                        {
                            const auto studio =
                                studioRecords::findById (f.studios(), entry[stateIds::studioId].toString());
                            // A file keeps a party's roles, not their order within a session.
                            juce::StringArray roles;
                            for (int i = 0; i < session.getNumProperties(); ++i)
                                roles.add (session["role" + juce::String (i)].toString());
                            roles.sort (false);
                            lines.add ("at " + studio[stateIds::studioName].toString() + " in "
                                       + studio[stateIds::countryOfStudio].toString() + " as "
                                       + session.getType().toString() + ": " + roles.joinIntoString (","));
                        }

                // Sorted so that credits and entries may come back in another order without
                // failing the comparison.
                lines.sort (false);
                return lines.joinIntoString ("\n");
            };

            const auto before = carried();
            expectEquals (f.root().getChildWithName (stateIds::EditSongInfoGroup)[stateIds::duration].toString(),
                          juce::String ("1:4:5"));
            // Checks that the text holds the entered answers before it serves as the reference;
            // two equally empty texts would otherwise match as well.
            expect (before.contains ("recordLabelName=Sub Pop") && before.contains ("dateOfRecording=2023-05-17")
                        && before.contains ("explicit=1"),
                    before);
            expect (before.contains ("at Blue Room in Canada as Pre-Production: Drums,Producer"), before);

            auto& menu = f.childAs<MenuComponent> (ids::menu);
            const auto file = f.folder.getChildFile ("recording.rin");
            expect (menu.exportRinFile (file));
            // Empties the group, so the answers found in it afterwards can only come from the
            // file.
            f.root().getChildWithName (stateIds::EditSongInfoGroup).removeAllProperties (nullptr);
            expect (menu.importRinFile (file).imported);
            pump (100);
            expectEquals (carried(), before);

            // The file gives the duration as "01:04:05": the screen shows it as chosen items.
            showScreen (ids::recordingInfo3);
            expectEquals (third.durationEditor.value.toString(), juce::String ("1:4:5"));
            expectEquals (third.durationEditor.hourBox.getText(), juce::String ("1 hrs"));
            // A box can show a text that is no item of its list. A selected id other than 0 proves
            // that "1 hrs" is really chosen.
            expect (third.durationEditor.hourBox.getSelectedId() != 0);
        }

        beginTest ("role pills wrap into rows and the search field follows them");
        {
            RolesListBox box;
            box.setBounds (0, 0, 358, 188);
            juce::StringArray messages;
            // Collects the messages in order, which allows a check on their number as well as
            // their text.
            struct Listener : juce::ActionListener
            {
                explicit Listener (juce::StringArray& m) : received (m) {}
                void actionListenerCallback (const juce::String& m) override { received.add (m); }
                juce::StringArray& received;
            } listener (messages);
            box.addActionListener (&listener);

            // The expected width is the text's width rounded up plus 50 pixels, worked out from
            // the pill's own font so that the test does not depend on fixed text sizes.
            const auto pillWidth = [] (const juce::String& role)
            { return (int) std::ceil (RolesListBox::PillButton::font().getStringWidthFloat (role)) + 50; };

            box.addRole ("Drums");
            expect (box.pills[0]->getBounds() == juce::Rectangle<int> (0, 0, pillWidth ("Drums"), 45));
            // The field stands 10 pixels below the top of its row, here still the first row,
            // beside the short pill.
            expectEquals (box.searchEditor.getY(), 10);

            const juce::String wide ("Background Vocals And Orchestral Arrangement Of Strings");
            box.addRole (wide);
            expectEquals (box.pills[1]->getY(), 45, "too wide for the rest of the row");
            expect (box.pills[1]->getWidth() > RolesListBox::listWidth);
            box.addRole ("Bass");
            // Rows are 45 pixels high. The wide pill fills the second row from 45, so the next one
            // starts the third at 90.
            expectEquals (box.pills[2]->getY(), 90, "after a pill wider than the row");
            // The content ends with the row that holds the search field: for a field at 100 the
            // row starts at 90 and the height is 135.
            expectEquals (box.content.getHeight(), box.searchEditor.getY() - 10 + 45);

            // Action messages are delivered later through the message loop, so those from adding
            // must arrive before the list is cleared.
            pump();
            messages.clear();
            // Removed from the last to the first, so that each index is still valid after the
            // pills behind it have gone.
            for (int i = 2; i >= 0; --i)
                box.pills[i]->removeIcon.onClick();
            pump();
            // Three removals give one message: the first two leave a role in place, and only the
            // last one empties the box.
            expectEquals (messages.joinIntoString ("|"), juce::String ("disable next"));
            expectEquals (box.roleCount, 0);
            // The listener is declared after the box and so is destroyed before it, which is why
            // it must be taken off first.
            box.removeActionListener (&listener);
        }

        beginTest ("a roles text wraps at blanks, and a word wider than a line gets a line of its own");
        {
            const auto font = brvn::fonts::sairaCondensedRegular().withHeight (26.0f).withExtraKerningFactor (0.012f);
            using Row = RoleStudioDisplayTable::RoleStudioDisplayRow;
            expectEquals (Row::breakIntoLines ("Drums, Percussion", font, 300).joinIntoString ("|"),
                          juce::String ("Drums, Percussion"));
            expectEquals (Row::breakIntoLines ("", font, 300).size(), 0);

            const auto words = juce::String::repeatedString ("Guitar, ", 12).trimEnd();
            const auto lines = Row::breakIntoLines (words, font, 300);
            expect (lines.size() > 1);
            // Nothing is lost at a break: the blank stays at the start of the next line, so
            // joining the lines without a separator gives the text back.
            expectEquals (lines.joinIntoString (""), words);
            for (const auto& line : lines)
                expect (std::ceil (font.getStringWidthFloat (line)) <= 300.0f);
            expect (lines[1].startsWithChar (' '));

            // Eighty letters without a blank, so there is no place to break it.
            const auto giant = juce::String::repeatedString ("Supercalifragilistic", 4);
            const auto text = "Drums, " + giant + ", Bass";
            // The comma belongs to the word before it, so the giant word keeps its own comma and
            // "Bass" starts a third line.
            expectEquals (Row::breakIntoLines (text, font, 300).joinIntoString ("|"), "Drums,| " + giant + ",| Bass");
            // As the only word it gives a single line, with no empty line before or after it.
            expectEquals (Row::breakIntoLines (giant, font, 300).joinIntoString ("|"), giant);

            // Through the screen: the row is as high as its lines.
            Studios f;
            f.addRoles ("Sunset Sound", "", "", { "Drums" });
            auto session = f.rolesNode().getChild (0).getChildWithName (stateIds::RolesList).getChild (0);
            // Written straight into the stored session as its second role, because the role search
            // could not offer such a word. Setting the flag on the entry then has the display read
            // it again.
            session.setProperty ("role1", giant, nullptr);
            f.rolesNode().getChild (0).setProperty (stateIds::studioRolesIsReadyToLoad, true, nullptr);
            pump (60);
            auto* row = f.display().table.rows[0];
            // The text is "Drums, " and the giant word, which breaks into "Drums," and the word
            // itself.
            expectEquals (row->lines.size(), 2);
            expectEquals (row->getHeight(), 95);
            f.screenshot ("roles-by-studio-wide-word");
        }
    }
};

// The base class constructor enters the object in JUCE's list of tests, so this static instance is
// all a runner needs to find it.
static StudioStepsTest studioStepsTest;
