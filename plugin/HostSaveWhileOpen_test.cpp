/*
 * Opens a restored project on one step, changes something through its widgets, then has a separate
 * thread ask the processor for its state while the window stays open. The chunk is read as text
 * and searched for the input, and a notice counter shows how often the host was told. The order is
 * snapshot, edit, pump, save, Cancel, pump, save. The pumps matter because the message thread is
 * blocked during a host thread's save, so staging must have run before it. The last scenario saves
 * on the message thread with no pump at all.
 */
#include "bridge/BridgeTestFixtures.h"
#include "credits/AddCreditRolesComponent.h"
#include "credits/NotesComponent.h"
#include "credits/SongwriterComponent.h"
#include "credits/UnionComponent.h"
#include "credits/UnionInfoComponent.h"
#include "frame/testing/RestoredProjectFixture.h"
#include "recording/AddStudioRolesComponent.h"
#include "recording/LyricsComponent.h"
#include "recording/RecordLabelComponent.h"
#include "recording/RecordingInfo1Component.h"
#include "recording/RecordingInfo3Component.h"
#include "recording/SamplesComponent.h"
#include "recording/SessionComponent.h"

namespace
{
namespace stateIds = PluginStateIds;
namespace screenIds = navigation::ids;

using brvn::pluginTests::RestoredProject;

/** What a host saving from a thread of its own gets. */
juce::MemoryBlock savedByHostThread (MirolaAudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    // The calling thread sits in join() until the save returns, so no timer or queued message can
    // run meanwhile. The chunk therefore shows what had been staged before the call, and a save
    // that waited for the message loop would hang here.
    std::thread host ([&] { processor.getStateInformation (chunk); });
    host.join();
    return chunk;
}

// Drops 8 bytes in front of the XML text and 1 behind it, so a chunk of 109 bytes gives 100 bytes
// of text. The chunk must hold at least 9 bytes.
juce::String textOf (const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

/** On the studio roles step: a role picked from the search's results and a new studio named. */
void enterStudioRoles (RestoredProject& f, const juce::String& role, const juce::String& studio)
{
    // Changes the step through its widgets, without writing to the tree, and leaves the final pump
    // to the caller, who decides how long staging gets.
    auto& step = f.childAs<AddStudioRolesComponent> (screenIds::addStudioRoles);
    f.type (step.rolesListBox.searchEditor, role);
    brvn::widgetTests::pump();

    // A result has to carry the exact text and be showing to be clicked, and the loop ends at the
    // first such button. If none matches nothing is clicked, and the callers' later checks for the
    // role fail.
    for (auto* button : step.rolesListBox.results.resultButtons)
        if (button->getButtonText() == role && button->isShowing())
        {
            f.click (*button);
            break;
        }

    // The name goes in after the choice has had a turn of the message loop, because the name
    // editor belongs to the "Add new studio" choice.
    brvn::widgetTests::choose (step.studioBox, "Add new studio");
    brvn::widgetTests::pump();
    f.type (step.studioNameEditor, studio);
}

// Counts matches, overlapping ones too, since the search resumes one character after the last hit:
// "aa" is found twice in "aaa". Zero when the part does not occur.
int countOf (const juce::String& text, const juce::String& part)
{
    int count = 0;
    for (auto i = text.indexOf (part); i >= 0; i = text.indexOf (i + 1, part))
        ++count;
    return count;
}
} // namespace

/** A host saves its project while the window is open on a step the user typed, picked or edited
    a list on: the state it gets holds that input, the host is told once, and the step's Cancel
    (or the panel's CLOSE) still brings back what the step started with. */
class HostSaveWhileOpenTest final : public juce::UnitTest
{
public:
    HostSaveWhileOpenTest() : juce::UnitTest ("Plug-in state saved with the window open", "corvina") {}

    void runTest() override
    {
        // One step, one way to change it and how to recognise that change in the saved text. A new
        // step needs a row in the table below and no further code.
        struct Case
        {
            const juce::String* screen;
            std::function<void (RestoredProject&)> edit;
            // Has to be false for the restored project, true after the edit and false again after
            // Cancel. A deletion is therefore recognised by something missing, such as the
            // "<Session0" element.
            std::function<bool (const juce::String& chunk)> holdsInput;
            // Position handed to window.click together with the step's component. Lyrics and notes
            // have their own, as their closing button sits elsewhere.
            juce::Point<int> cancel;
        };

        // The returned check keeps its own copy of the text. The cases pass the attribute name and
        // both quotes, so that tempo="97" is not found in tempo="970".
        const auto has = [] (const char* text)
        { return [t = juce::String (text)] (const juce::String& c) { return c.contains (t); }; };

        const Case cases[] = {
            { &screenIds::recordingInfo1,
              [] (RestoredProject& f)
              { f.type (f.childAs<RecordingInfo1Component> (screenIds::recordingInfo1).genreEditor, "Zydeco"); },
              has ("recordingGenre=\"Zydeco\""),
              { 89, 659 } },
            { &screenIds::recordingInfo3,
              [] (RestoredProject& f)
              { f.type (f.childAs<RecordingInfo3Component> (screenIds::recordingInfo3).tempoEditor, "97"); },
              has ("tempo=\"97\""),
              { 89, 659 } },
            { &screenIds::samples,
              [] (RestoredProject& f)
              { brvn::widgetTests::choose (f.childAs<SamplesComponent> (screenIds::samples).samplesBox, "No"); },
              has ("isUsingSamples=\"0\""),
              { 89, 659 } },
            { &screenIds::recordLabel,
              [] (RestoredProject& f)
              { f.click (f.childAs<RecordLabelComponent> (screenIds::recordLabel).indieToggle); },
              has ("isLabel=\"0\""),
              { 89, 659 } },
            { &screenIds::session,
              [] (RestoredProject& f)
              { f.click (f.childAs<SessionComponent> (screenIds::session).table.rows[0]->deleteButton); },
              [] (const juce::String& c) { return ! c.contains ("<Session0"); },
              { 89, 659 } },
            { &screenIds::unionScreen,
              [] (RestoredProject& f)
              { brvn::widgetTests::choose (f.childAs<UnionComponent> (screenIds::unionScreen).unionBox, "No"); },
              has ("isUnion=\"0\""),
              { 89, 659 } },
            { &screenIds::unionInfo,
              [] (RestoredProject& f)
              { f.type (f.childAs<UnionInfoComponent> (screenIds::unionInfo).cityField, "Austin"); },
              has ("city=\"Austin\""),
              { 89, 659 } },
            { &screenIds::addCreditRoles,
              [] (RestoredProject& f)
              { f.type (f.childAs<AddCreditRolesComponent> (screenIds::addCreditRoles).nameField, "Ann L."); },
              has ("nameToAppear=\"Ann L.\""),
              { 89, 659 } },
            { &screenIds::songwriter,
              [] (RestoredProject& f)
              {
                  // getRow gives const access while a click needs a mutable button, hence the
                  // cast. The check below wants the first publisher gone and "Harbour Songs" still
                  // there, so a list emptied by mistake would not pass.
                  auto& table = f.childAs<SongwriterComponent> (screenIds::songwriter).publisherTable;
                  f.window.click (const_cast<juce::ImageButton&> (table.getRow (0).deleteButton), { 34, 34 });
              },
              [] (const juce::String& c)
              { return ! c.contains ("publisherName=\"North Star Music\"") && c.contains ("Harbour Songs"); },
              { 89, 659 } },
            { &screenIds::addStudioRoles,
              [] (RestoredProject& f) { enterStudioRoles (f, "Drums", "Ocean Way"); },
              [] (const juce::String& c)
              { return c.contains ("studioName=\"Ocean Way\"") && c.contains ("\"Drums\""); },
              { 89, 659 } },
            { &screenIds::lyrics,
              [] (RestoredProject& f)
              { f.type (f.childAs<LyricsComponent> (screenIds::lyrics).lyricsEditor, "new words"); },
              has ("lyrics=\"new words\""),
              { 111, 663 } },
            { &screenIds::notes,
              [] (RestoredProject& f) { f.type (f.childAs<NotesComponent> (screenIds::notes).notesBox, "a note"); },
              has ("notes=\"a note\""),
              { 130, 513 } },
        };

        beginTest ("a host's save with the window open holds what was entered on the step, told once; Cancel restores");
        {
            // A new fixture per case starts the notice count afresh and keeps one step's edit out
            // of the next.
            for (const auto& c : cases)
            {
                const auto& what = *c.screen;
                RestoredProject fixture (bridgeFixtures::makeFullProject(), *c.screen, "Ann Lee");
                // Has to be taken before the edit: this is what Cancel is measured against.
                const auto answers = pluginState::answersOf (fixture.root());
                // Without this, a project that already held the value would let the later checks
                // pass though the edit did nothing.
                expect (! c.holdsInput (fixture.restored), what + ": the project holds other answers");

                c.edit (fixture);
                brvn::widgetTests::pump (400);

                // The 400 ms pump before this gives the step time to stage its input. Nothing can
                // be staged once the message thread waits for the host.
                const auto saved = textOf (savedByHostThread (fixture.processor));
                expect (c.holdsInput (saved), what + ": the host's save holds the input: " + saved.substring (0, 200));
                expectEquals (fixture.pulses, 1, what + ": one notice");

                // Nothing more to tell while the input stays as it is.
                brvn::widgetTests::pump (400);
                // The same question asked from the message thread, so both ways of saving are
                // shown to agree on the input. Saving again must not raise the notice count
                // either.
                expect (c.holdsInput (fixture.chunkText()), what + ": a save on the message thread");
                expectEquals (fixture.pulses, 1, what + ": still one notice");

                fixture.window.click (fixture.child (*c.screen), c.cancel);
                brvn::widgetTests::pump (400);
                expect (pluginState::answersOf (fixture.root()) == answers, what + ": Cancel brings the answers back");
                // The tree being back is not enough: a host thread's save must have caught up with
                // it too, or the project file would keep the cancelled input.
                expect (! c.holdsInput (textOf (savedByHostThread (fixture.processor))),
                        what + ": and the host's save");
            }
        }

        beginTest ("the studio roles step staged while typing makes one studio and one entry, taken back whole");
        {
            RestoredProject fixture (bridgeFixtures::makeFullProject(), screenIds::addStudioRoles, "Ann Lee");
            const auto answers = pluginState::answersOf (fixture.root());
            // A plain number, so it stays as it was while the tree gains an entry.
            const auto entriesBefore =
                fixture.currentCredit().getChildWithName (stateIds::RolesComponent).getNumChildren();
            enterStudioRoles (fixture, "Drums", "Ocean");
            brvn::widgetTests::pump (400);

            // Typed on, staged again, with the window closed and opened between.
            auto& step = fixture.childAs<AddStudioRolesComponent> (screenIds::addStudioRoles);
            // The keys are added to the "Ocean" already staged, giving "Ocean Way". A step that
            // made a record per staging would now have two.
            fixture.window.focus (step.studioNameEditor);
            fixture.window.typeKeys (" Way");
            brvn::widgetTests::pump (400);
            fixture.close();
            fixture.open();
            brvn::widgetTests::pump (400);

            const auto saved = textOf (savedByHostThread (fixture.processor));
            // The closing quote is left out on purpose of the search: it counts "Ocean" and "Ocean
            // Way" alike, so a record left from the first staging would make this 2.
            expectEquals (countOf (saved, "studioName=\"Ocean"), 1, "one record: " + saved.substring (0, 400));
            expect (saved.contains ("studioName=\"Ocean Way\""));
            expectEquals (fixture.currentCredit().getChildWithName (stateIds::RolesComponent).getNumChildren(),
                          entriesBefore + 1);
            // Two stagings with a closing and an opening between them still add up to a single
            // notice.
            expectEquals (fixture.pulses, 1);

            // Looked up again because the window was closed and reopened; the earlier reference
            // belongs to the window that went away.
            auto& shown = fixture.childAs<AddStudioRolesComponent> (screenIds::addStudioRoles);
            expectEquals (shown.studioNameEditor.getText(), juce::String ("Ocean Way"));
            expectEquals (shown.rolesListBox.getRoles().joinIntoString ("|"), juce::String ("Drums"));

            fixture.window.click (shown, { 89, 659 });
            brvn::widgetTests::pump (400);
            // Cancel has to reach back past the reopening, to the answers from before "Ocean", and
            // not merely to those the window reopened with.
            expect (pluginState::answersOf (fixture.root()) == answers, "Cancel takes the record and the entry back");
            expect (! fixture.chunkText().contains ("Ocean"));
        }

        beginTest ("editing a studio row: the session moved to another type is merged there once, Cancel restores");
        {
            // As the row's edit leaves the credit: Ann's live performance at Sunset Sound.
            auto project = bridgeFixtures::makeFullProject();
            // A ValueTree is a handle to shared data, so setting properties on this child changes
            // the project itself. That has to happen before the fixture restores it.
            auto ann = project.getChildWithName (stateIds::CreditGroup).getChild (0);
            auto rolesNode = ann.getChildWithName (stateIds::RolesComponent);
            rolesNode.setProperty (stateIds::currentStudioId, "s-sunset", nullptr);
            rolesNode.setProperty (stateIds::currentSessionType, "Live-Performance", nullptr);
            rolesNode.getChildWithProperty (stateIds::studioId, "s-sunset")
                .setProperty (stateIds::studioRolesIsBeingModified, true, nullptr);
            RestoredProject fixture (project, screenIds::addStudioRoles, "Ann Lee");
            const auto answers = pluginState::answersOf (fixture.root());
            auto& step = fixture.childAs<AddStudioRolesComponent> (screenIds::addStudioRoles);
            expectEquals (step.rolesListBox.getRoles().joinIntoString ("|"), juce::String ("Guitar|Vocals"));

            // Reads the tree afresh at each call and writes each session as type=role|role, with a
            // space between sessions, so one comparison covers types, roles and their order.
            const auto sunsetRoles = [&]
            {
                juce::StringArray sessions;
                const auto entry = fixture.currentCredit()
                                       .getChildWithName (stateIds::RolesComponent)
                                       .getChildWithProperty (stateIds::studioId, "s-sunset");
                for (const auto& session : entry.getChildWithName (stateIds::RolesList))
                {
                    juce::StringArray roles;
                    // Relies on a session's properties being its roles, numbered from 0 without
                    // gaps: two properties are read as numbers 0 and 1. A gap would show as an
                    // empty role in the text.
                    for (int i = 0; i < session.getNumProperties(); ++i)
                        roles.add (session[stateIds::rolePropertyPrefix + juce::String (i)].toString());
                    sessions.add (session.getType().toString() + "=" + roles.joinIntoString ("|"));
                }
                return sessions.joinIntoString (" ");
            };

            brvn::widgetTests::choose (step.sessionEditor.sessionTypeBox, "Pre-Production");
            brvn::widgetTests::pump (400);
            fixture.type (step.rolesListBox.searchEditor, "Drums");
            brvn::widgetTests::pump();
            for (auto* button : step.rolesListBox.results.resultButtons)
                if (button->getButtonText() == "Drums" && button->isShowing())
                    fixture.click (*button);
            brvn::widgetTests::pump (400);

            // Producer was in Pre-Production already, Guitar and Vocals moved over from
            // Live-Performance, and Drums was added last. The change is staged twice, after the
            // type and after the role, so a merge repeated on the second pass would list roles
            // twice.
            expectEquals (sunsetRoles(), juce::String ("Pre-Production=Producer|Guitar|Vocals|Drums"));
            expect (textOf (savedByHostThread (fixture.processor)).contains ("\"Drums\""));
            expectEquals (fixture.pulses, 1);

            fixture.window.click (step, { 89, 659 });
            brvn::widgetTests::pump (400);
            expect (pluginState::answersOf (fixture.root()) == answers, "Cancel: " + sunsetRoles());
            // The merge has to come apart again: Producer alone in its session, the two moved
            // roles back in theirs, and both sessions in their first order.
            expectEquals (sunsetRoles(), juce::String ("Live-Performance=Guitar|Vocals Pre-Production=Producer"));
        }

        beginTest ("the Standalone's quit saves what was typed a moment before, while the window is still open");
        {
            RestoredProject fixture (bridgeFixtures::makeFullProject(), screenIds::recordingInfo1, "Ann Lee");
            auto& genre = fixture.childAs<RecordingInfo1Component> (screenIds::recordingInfo1).genreEditor;
            fixture.type (genre, "Polka");

            // No turn of the message loop between the last key and the save.
            juce::MemoryBlock chunk;
            // Called straight on the message thread, unlike the host thread saves above, so the
            // save itself has to collect what is still in the editor.
            fixture.processor.getStateInformation (chunk);
            expect (textOf (chunk).contains ("recordingGenre=\"Polka\""), textOf (chunk).substring (0, 300));
        }
    }
};

// Constructing a juce::UnitTest puts it on the list the test runner goes through, so this object
// is what gets the class run.
static HostSaveWhileOpenTest hostSaveWhileOpenTest;
