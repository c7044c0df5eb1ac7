/*
 * Drives an EditorState through its working document and checks three things: which edits set the
 * modified flag, how one document replaces another, and how files get listed. Tests read the
 * "EDITOR_STATE" tree directly, so they depend on its child order and on node identity, since
 * comparing two ValueTree handles with == asks whether they share one node, not whether their
 * contents match. Most tests build a shown document first, attach a watcher or listener after
 * that, then act and compare. The longest test walks a table of ways in which a gradual removal of
 * the shown lists can end.
 */
#include "EditorState.h"

#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace
{
/** Counts the notifications of the modified flag. */
struct FlagWatcher : public juce::ValueTree::Listener
{
    // Listens through its own handle because JUCE keeps listeners per ValueTree object, not per
    // node; a listener added to a temporary handle would vanish with it.
    explicit FlagWatcher (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~FlagWatcher() override { tree.removeListener (this); }

    // A ValueTree also reports changes in its descendants, so the node is compared first. Setting
    // a property to the value it already has sends nothing, so count rises when the flag really
    // flips and not on each write.
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override
    {
        if (node == tree && property == EditorRinIds::has_been_modified)
            ++count;
        if (node == tree
            && (property == EditorRinIds::participant_search_term || property == EditorRinIds::participant_role_filter))
            ++viewStateCount;
    }

    juce::ValueTree tree;
    int count = 0;
    int viewStateCount = 0;
};
} // namespace

// Groups the tests of the state, the working document and the loaded file list. Each test makes
// its own EditorState, so they share no data and their order does not matter.
class EditorRinTest final : public juce::UnitTest
{
public:
    EditorRinTest() : juce::UnitTest ("Editor state and working document", "ondara") {}

    /** A state that shows the full test document, not modified. */
    struct Shown
    {
        // Runs after the members below are set up, so the document goes through the same
        // setSelectedRin path as in the editor, and the flag is clear when a test begins.
        Shown() { state.setSelectedRin (brvn::rinXmlTest::makeFullDocument(), "/music/song.rin"); }

        // Must stay ahead of the two references, which are bound to parts of it in declaration
        // order.
        EditorState state;
        EditorRin& editorRin = state.editorRin;
        brvn::Rin& rin = state.editorRin.rin;

        // Wraps the row's existing node, so writing through the returned record changes the shown
        // document. The index must name an existing row, because getChild gives an invalid tree
        // for any other.
        brvn::Participant participant (int i) const { return { rin.participantList.tree.getChild (i), nullptr }; }
        bool modified() const { return editorRin.hasBeenModified.get(); }
    };

    void runTest() override
    {
        beginTest ("a new state: tab 1, no shown file, an empty document first and the file list second");
        {
            EditorState state;
            expectEquals (state.state.getNumChildren(), 2);
            // The position matters as well as the type: createState appends the working document,
            // and the EditorState constructor appends the file list after it.
            expect (state.state.getChild (0).hasType (EditorRinIds::EDITOR_RIN));
            expect (state.state.getChild (1).hasType (EditorStateIds::RIN_FILE_LIST));
            // These three are identity checks: the members must refer to the nodes inside the
            // state tree, or edits made through them would not reach it.
            expect (state.loadedRinFiles == state.state.getChild (1));
            expect (state.editorRin.editorRinTree == state.state.getChild (0));
            expect (state.editorRin.rin.tree == state.state.getChild (0).getChild (0));
            expectEquals (state.selectedTab.get(), 1);
            expectEquals (state.selectedRinFile.get(), juce::String());
            expect (! state.editorRin.hasBeenModified.get());
            expectEquals (state.editorRin.rin.participantList.tree.getNumChildren(), 0);
        }

        beginTest ("edits that mark the document, once, and changes that do not");
        {
            // One row of the table: a label for failures, a change made to a freshly shown
            // document, and whether the flag must be set afterwards.
            struct Case
            {
                const char* what;
                std::function<void (Shown&)> change;
                bool marks;
            };

            const Case cases[] = {
                { "the song name", [] (Shown& s) { s.rin.recording.title = "Other"; }, true },
                { "the album title", [] (Shown& s) { s.rin.recording.albumRef.album.album_title = "Other"; }, true },
                { "the track number", [] (Shown& s) { s.rin.recording.albumRef.track_number = "9"; }, true },
                { "a participant's name", [] (Shown& s) { s.participant (0).name = "Someone Else"; }, true },
                { "a role's detail",
                  [] (Shown& s) {
                      // Written straight to the node instead of through a record, so the flag has
                      // to follow from the tree change itself, three levels below the participant
                      // list.
                      s.participant (0).roleList.tree.getChild (0).setProperty (brvn::RoleIds::detail, "Tuba", nullptr);
                  },
                  true },
                { "an equipment item's name",
                  [] (Shown& s)
                  { s.rin.equipmentList.tree.getChild (0).setProperty (brvn::EquipmentIds::name, "Tape", nullptr); },
                  true },
                { "a property on a row added empty",
                  [] (Shown& s)
                  {
                      // The row goes in without a value and is named afterwards. Adding an empty
                      // row does not mark the document, as a later case shows, so here the mark
                      // has to come from the name.
                      brvn::Equipment item (static_cast<juce::UndoManager*> (nullptr));
                      s.rin.equipmentList.tree.appendChild (item.tree, nullptr);
                      item.name = "Compressor";
                  },
                  true },
                { "removing the last equipment item",
                  [] (Shown& s)
                  { s.rin.equipmentList.tree.removeChild (s.rin.equipmentList.tree.getNumChildren() - 1, nullptr); },
                  true },
                { "removing a role",
                  [] (Shown& s) { s.participant (0).roleList.tree.removeChild (0, nullptr); },
                  true },
                { "moving a participant",
                  [] (Shown& s) { s.rin.participantList.tree.moveChild (0, 1, nullptr); },
                  true },
                { "adding a participant taken from a profile",
                  [] (Shown& s)
                  {
                      // Built with the same arguments as the empty participant further down. The
                      // difference is the name, which makes this row content that the user would
                      // lose.
                      brvn::Participant profile (nullptr, true);
                      profile.name = "Ann Lee";
                      s.rin.participantList.tree.appendChild (profile.tree, nullptr);
                  },
                  true },
                { "another ISRC", [] (Shown& s) { s.rin.recording.isrc = "USRC17607840"; }, true },
                { "the ISRC with separators added",
                  [] (Shown& s) { s.rin.recording.isrc = "US-RC1-76-07839"; },
                  false },
                { "the ISWC with separators added",
                  [] (Shown& s) { s.rin.recording.iswc = "T-034.524.680-1"; },
                  false },
                { "the participant search term", [] (Shown& s) { s.editorRin.participantSearchTerm = "ann"; }, false },
                { "the participant role filter",
                  [] (Shown& s) { s.editorRin.participantRoleFilter = "Producer"; },
                  false },
                { "a property of the RIN node itself",
                  [] (Shown& s) { s.rin.tree.setProperty ("note", "x", nullptr); },
                  false },
                { "adding an empty participant with its default rows",
                  [] (Shown& s)
                  {
                      // A new participant brings default rows and gets an order index of 9 before
                      // it is added. Neither counts as content, so the flag stays clear until
                      // something is filled in.
                      brvn::Participant added (nullptr, true);
                      added.order_index = "9";
                      s.rin.participantList.tree.appendChild (added.tree, nullptr);
                  },
                  false },
                { "adding an empty role, publisher reference and equipment item",
                  [] (Shown& s)
                  {
                      // The three kinds of default row are added in one case, so a single kind
                      // that marked the document would fail it.
                      s.participant (0).roleList.tree.appendChild (brvn::ParticipantRole::createDefault(), nullptr);
                      s.participant (0).publisherRefList.tree.appendChild (
                          brvn::ParticipantPublisherRef::createDefault(), nullptr);
                      s.rin.equipmentList.tree.appendChild (brvn::Equipment::createDefault(), nullptr);
                  },
                  false },
                { "binding a record that adds its missing child nodes",
                  [] (Shown& s)
                  {
                      // The node is appended while it has no children and bound afterwards. The
                      // child nodes that the binding adds therefore appear inside the shown
                      // document, where its listener sees them, and must still not count as an
                      // edit.
                      juce::ValueTree bare (brvn::ParticipantIds::PARTICIPANT);
                      s.rin.participantList.tree.appendChild (bare, nullptr);
                      brvn::Participant bound (bare, nullptr);
                  },
                  false },
                { "writing the document, which renumbers reference_id",
                  [this] (Shown& s)
                  {
                      {
                          // The stale value is planted during a pause of its own, so this
                          // preparation cannot be what sets the flag. The braces end that pause
                          // before the writing starts.
                          const EditorRin::ScopedPause setUp (s.editorRin);
                          s.participant (0).reference_id = "stale";
                      }

                      // The writer changes reference_id in the document it is given, and the pause
                      // keeps that from being taken for an edit by the user.
                      const EditorRin::ScopedPause pause (s.editorRin);
                      brvn::RinXmlEncoder::createDocumentText (s.rin, "song.rin");
                      // Proves that the writer did touch the document. Without this the case could
                      // pass merely because nothing had changed.
                      expect (s.participant (0).reference_id.get() != "stale", "the writer renumbered");
                  },
                  false },
            };

            for (const auto& c : cases)
            {
                // Each case gets a new document, so a flag set by one cannot hide the result of
                // the next. The watcher comes second and so misses the notifications sent while
                // the document was being shown.
                Shown shown;
                FlagWatcher watcher (shown.editorRin.editorRinTree);
                c.change (shown);
                expect (shown.modified() == c.marks, c.what);

                if (c.marks)
                {
                    // Two more edits to a document that is already marked. The count must stay at
                    // 1: the first change flips the flag, and these find it set.
                    shown.rin.recording.title = "Later";
                    shown.rin.recording.version = "Later";
                    expectEquals (watcher.count, 1, juce::String (c.what) + ": one notification");
                }
            }
        }

        // The lists taken out of the document by setRin, or beforehand, where it was read.
        for (const bool takenBefore : { false, true })
        {
            beginTest (juce::String ("showing another document moves its nodes in, keeps the working nodes, clears "
                                     "the flag; lists taken ")
                       + (takenBefore ? "beforehand" : "when shown"));
            Shown shown;
            // Handles to the working nodes, kept to show later that the same nodes are still in
            // use. Code bound to them would otherwise go on watching nodes that no longer belong
            // to the document.
            const auto recordingNode = shown.rin.recording.tree;
            const auto listNode = shown.rin.participantList.tree;
            shown.rin.recording.title = "Edited";
            expect (shown.modified());

            auto other = brvn::rinXmlTest::makeFullDocument();
            other.recording.title = "Second";
            // Set on the root node of the incoming document to show that showing it takes over the
            // records and lists, not the root's own extra properties.
            other.tree.setProperty ("rin_note", "not copied", nullptr);
            brvn::Participant studio (nullptr, false);
            studio.name = "Night Room";
            studio.is_credited = "No";
            studio.is_featured = "No";
            studio.roleList.tree.appendChild (brvn::ParticipantRole ("Studio", "Recording Studio").tree, nullptr);
            // Appended last, so after the move the studio is found at count - 1.
            other.participantList.tree.appendChild (studio.tree, nullptr);
            const auto count = other.participantList.tree.getNumChildren();
            // Held so that the rows can be shown to have been moved and not copied: a copy would
            // have equal contents but fail the == below.
            const auto firstOther = other.participantList.tree.getChild (0);

            if (takenBefore)
            {
                // Taking the lists beforehand empties the document at once and leaves its nodes
                // without a parent. A ValueTree node can have one parent at a time, so it must
                // leave the old list before it can join another.
                auto lists = EditorRin::DetachedLists::takeFrom (other);
                expectEquals (other.participantList.tree.getNumChildren(), 0);
                expectEquals ((int) lists.participants.size(), count);
                expect (lists.participants.front() == firstOther && ! firstOther.getParent().isValid());
                shown.state.setSelectedRin (other, "/music/second.rin", std::move (lists));
            }
            else
            {
                shown.state.setSelectedRin (other, "/music/second.rin");
            }

            expect (! shown.modified());
            expectEquals (shown.state.selectedRinFile.get(), juce::String ("/music/second.rin"));
            // The contents are replaced inside the existing nodes, so the handles taken at the
            // start still match.
            expect (shown.rin.recording.tree == recordingNode && shown.rin.participantList.tree == listNode);
            expectEquals (shown.rin.recording.title.get(), juce::String ("Second"));
            expect (! shown.rin.tree.hasProperty ("rin_note"));
            expectEquals (shown.rin.participantList.tree.getNumChildren(), count);
            expect (shown.rin.participantList.tree.getChild (0) == firstOther, "the same nodes, moved");
            // The document was passed as a const reference and is emptied all the same, because a
            // Rin holds handles to shared nodes. A caller cannot go on using the rows of a
            // document it has shown.
            expectEquals (other.participantList.tree.getNumChildren(), 0);
            expectEquals (other.equipmentList.tree.getNumChildren(), 0);

            // An organisation keeps the flags its file gave as a person does: a studio the file
            // says is not credited is saved as not credited.
            const auto shownStudio = shown.participant (count - 1);
            expectEquals (shownStudio.is_credited.get() + "|" + shownStudio.is_featured.get(), juce::String ("No|No"));
            expectEquals (shown.participant (0).is_credited.get(), juce::String ("Yes"), "a person keeps the flags");

            // Clearing the flag must not leave the working document unobserved, so one more edit
            // has to set it again.
            shown.participant (0).name = "Edited";
            expect (shown.modified(), "edits after showing count");
        }

        beginTest ("showing the shown document again changes nothing and keeps the flag");
        {
            Shown shown;
            shown.rin.recording.title = "Edited";
            // Attached after the edit, so the expected count is 0: the flag must not even be
            // cleared and set again in passing.
            FlagWatcher watcher (shown.editorRin.editorRinTree);
            const auto count = shown.rin.participantList.tree.getNumChildren();
            // The source and the target are the same document here. Moving its lists as for
            // another document would be taking rows out of the list they are going into, so the
            // rows, the flag and the count are checked, while the path still changes.
            shown.state.setSelectedRin (shown.rin, "/music/copy.rin");
            expect (shown.modified());
            expectEquals (watcher.count, 0);
            expectEquals (shown.rin.participantList.tree.getNumChildren(), count);
            expectEquals (shown.state.selectedRinFile.get(), juce::String ("/music/copy.rin"));
        }

        beginTest ("a search term in force is announced again for the new participants; an empty one is not");
        {
            Shown shown;
            FlagWatcher watcher (shown.editorRin.editorRinTree);
            shown.state.setSelectedRin (brvn::rinXmlTest::makeFullDocument(), "/music/a.rin");
            // With no search term there is nothing to apply to the new participants, so neither
            // view property may be announced.
            expectEquals (watcher.viewStateCount, 0);

            shown.editorRin.participantSearchTerm = "ann";
            // Setting the term was itself a notification. The count starts again from 0 so that
            // the 1 expected below belongs to showing the second document.
            watcher.viewStateCount = 0;
            shown.state.setSelectedRin (brvn::rinXmlTest::makeFullDocument(), "/music/b.rin");
            expectEquals (watcher.viewStateCount, 1);
            // The announcement leaves the term as it was, and it must not count as an edit of the
            // new document either.
            expectEquals (shown.editorRin.participantSearchTerm.get(), juce::String ("ann"));
            expect (! shown.modified());
        }

        beginTest ("the shown lists taken out a slice at a time give way to the next document shown, or come back "
                   "whole, in order and with the flag as it was, to whatever needs them");
        {
            // Joins the names of the calls in one string, so a single comparison checks which
            // calls came, how often and in what order.
            struct ListsCalls : EditorRin::ListsListener
            {
                void listsAboutToBeReplaced() override { calls += "about "; }
                void listsReplaced() override { calls += "replaced "; }
                void listsKept() override { calls += "kept "; }
                juce::String calls;
            };

            // The ways in which a removal in progress can finish: its object is destroyed, a
            // second one starts, the lists are asked back, or another document is shown.
            enum class End
            {
                takingOutEnds,
                anotherTakingOut,
                putBackAsked,
                shown
            };

            // How much of the next document's list is moved in before the end. In the table,
            // anything but none goes together with allOut, so the old nodes have left before new
            // ones arrive.
            enum class BringIn
            {
                none,
                some,
                all
            };

            const struct
            {
                const char* name;
                // With allOut false, just one small slice has been removed when the end comes.
                // With edited true, the flag is set beforehand, which shows whether putting the
                // lists back preserves it.
                bool allOut, edited;
                BringIn bringIn;
                End end;
            } cases[] = {
                { "ended half out", false, true, BringIn::none, End::takingOutEnds },
                { "ended all out", true, false, BringIn::none, End::takingOutEnds },
                { "ended with the next nodes half in", true, true, BringIn::some, End::takingOutEnds },
                { "another taking out", false, false, BringIn::none, End::anotherTakingOut },
                { "put back when asked", true, true, BringIn::some, End::putBackAsked },
                { "another document shown half out", false, true, BringIn::none, End::shown },
                { "another document shown all out", true, false, BringIn::none, End::shown },
                { "its nodes shown half in", true, false, BringIn::some, End::shown },
                { "its nodes shown all in", true, true, BringIn::all, End::shown },
            };

            for (const auto& c : cases)
            {
                EditorState state;
                state.setSelectedRin (brvn::rinXmlTest::makeLargeDocument (300), "/music/large.rin");
                auto& editorRin = state.editorRin;
                auto& rin = editorRin.rin;

                if (c.edited)
                    rin.recording.title = "Edited";

                // Handles to the original nodes in their original order. They keep the nodes alive
                // while these are out of the document and serve as the reference for the
                // comparison at the end.
                std::vector<juce::ValueTree> participants, equipment;
                for (const auto& node : rin.participantList.tree)
                    participants.push_back (node);
                for (const auto& node : rin.equipmentList.tree)
                    equipment.push_back (node);
                // The document has to hold clearly more rows than one slice removes, or the
                // half-out cases would already be complete.
                expect (participants.size() > 300 && ! equipment.empty(), c.name);

                ListsCalls listener;
                editorRin.listsListeners.add (&listener);
                auto other = brvn::rinXmlTest::makeLargeDocument (100);
                // Kept const and handed on as a copy, so the node handles are still here for the
                // comparison after the document is shown.
                const auto otherLists = EditorRin::DetachedLists::takeFrom (other);
                const auto otherCount = (int) otherLists.participants.size();

                {
                    // Held by pointer so that a case can end it early with reset; in the other
                    // cases it ends with the enclosing block.
                    auto takingOut = std::make_unique<EditorRin::ListsTakenOut> (editorRin);
                    expect (editorRin.isReplacingLists(), c.name);

                    // Nothing left to spend: a few nodes a slice, from the end.
                    expect (! takingOut->takeOutFor (0.0), c.name);
                    // A budget of 0 still makes progress, so repeated calls finish in the end.
                    // Removal starts at the back, which is why the first participant is still in
                    // place.
                    const auto left = rin.participantList.tree.getNumChildren();
                    expect (left > 0 && left < (int) participants.size(), c.name);
                    expect (rin.participantList.tree.getChild (0) == participants.front(), c.name);

                    if (c.allOut)
                    {
                        // A budget large enough to finish in one call. The result is true once
                        // both lists are empty, not just the participants.
                        expect (takingOut->takeOutFor (1.0e6), c.name);
                        expectEquals (rin.participantList.tree.getNumChildren()
                                          + rin.equipmentList.tree.getNumChildren(),
                                      0,
                                      c.name);
                    }

                    if (c.bringIn == BringIn::some)
                    {
                        // Nodes come in from the front, in order, and a budget of 0 again moves a
                        // few. The false result says that more of them remain.
                        expect (! takingOut->bringInFor (otherLists, 0.0), c.name);
                        const auto in = rin.participantList.tree.getNumChildren();
                        expect (in > 0 && in < otherCount
                                    && rin.participantList.tree.getChild (0) == otherLists.participants[0],
                                c.name);
                        // Once the next nodes have started to arrive, a further call to take out
                        // must report that it is done and leave them alone. Otherwise it would
                        // remove the very rows just brought in.
                        expect (takingOut->takeOutFor (0.0), "what came in stays");
                        expectEquals (rin.participantList.tree.getNumChildren(), in, c.name);
                    }
                    else if (c.bringIn == BringIn::all)
                    {
                        expect (takingOut->bringInFor (otherLists, 1.0e6), c.name);
                        expectEquals (rin.participantList.tree.getNumChildren(), otherCount, c.name);
                    }

                    // Declared ahead of the switch, since a jump to a later case label may not
                    // pass an initialised variable.
                    std::unique_ptr<EditorRin::ListsTakenOut> next;

                    switch (c.end)
                    {
                        case End::takingOutEnds:
                            takingOut.reset();
                            break;
                        case End::anotherTakingOut:
                            // Starting a second removal first puts back what the first had taken,
                            // so the listener hears "about kept " twice in all. The first object
                            // lives on but has no more work.
                            next = std::make_unique<EditorRin::ListsTakenOut> (editorRin);
                            expect (takingOut->takeOutFor (0.0), "the first has nothing left to do");
                            next.reset();
                            break;
                        case End::putBackAsked:
                            // The object outlives the request. It must then have nothing left to
                            // do, and its own end must not announce "kept" a second time.
                            editorRin.putBackTakenOutLists();
                            expect (takingOut->takeOutFor (0.0), c.name);
                            break;
                        case End::shown:
                            // Shown while the removal object still exists, with none, some or all
                            // of the new nodes already in. When that object ends after this, it
                            // must not bring the old rows back.
                            state.setSelectedRin (other, "/music/other.rin", otherLists);
                            break;
                    }
                }

                // The listener is destroyed before the state at the end of this pass, so it has to
                // be unregistered first.
                editorRin.listsListeners.remove (&listener);
                expect (! editorRin.isReplacingLists(), c.name);

                if (c.end == End::shown)
                {
                    expectEquals (listener.calls, juce::String ("about replaced "), c.name);
                    std::vector<juce::ValueTree> shownNodes;
                    for (const auto& node : rin.participantList.tree)
                        shownNodes.push_back (node);
                    // Compares node by node, so a row brought in twice, left out or out of order
                    // would fail, also where part of the list had arrived before the document was
                    // shown.
                    expect (shownNodes == otherLists.participants, c.name);
                    expectEquals (rin.equipmentList.tree.getNumChildren(), (int) otherLists.equipment.size(), c.name);
                    // The first and last of the old participants stand for the two ends: the last
                    // left in the first slice, the first stayed longest.
                    expect (! participants.front().getParent().isValid() && ! participants.back().getParent().isValid(),
                            c.name);
                    // The new document starts unmodified even where the old one had been edited.
                    expect (! editorRin.hasBeenModified.get(), c.name);
                }
                else
                {
                    expectEquals (
                        listener.calls,
                        juce::String (c.end == End::anotherTakingOut ? "about kept about kept " : "about kept "),
                        c.name);
                    std::vector<juce::ValueTree> participantsNow, equipmentNow;
                    for (const auto& node : rin.participantList.tree)
                        participantsNow.push_back (node);
                    for (const auto& node : rin.equipmentList.tree)
                        equipmentNow.push_back (node);
                    // Same nodes, same order. Rows that were rebuilt with equal contents would not
                    // pass.
                    expect (participantsNow == participants && equipmentNow == equipment, "the same nodes in order");
                    // Moving rows out and back are changes to the tree, but not edits: the flag
                    // must be neither set nor cleared by them.
                    expect (editorRin.hasBeenModified.get() == c.edited, c.name);
                }

                // Edits are followed again.
                rin.participantList.tree.getChild (0).setProperty (brvn::ParticipantIds::name, "Someone", nullptr);
                expect (editorRin.hasBeenModified.get(), c.name);
            }
        }

        beginTest ("loaded files: one entry per exact path, with the document's track number and album title");
        {
            EditorState state;
            auto first = brvn::rinXmlTest::makeFullDocument();
            first.recording.albumRef.track_number = "4";
            first.recording.albumRef.album.album_title = "Harbour";
            state.addRinToLoadedFiles (first, "/music/a.rin");
            // An empty document under a path already listed. The entry must keep the values 4 and
            // Harbour from the first call, so a repeated listing does not refresh it.
            state.addRinToLoadedFiles (brvn::Rin (nullptr), "/music/a.rin");
            // Differs from the first path in one capital letter and gets an entry of its own,
            // which makes the total 2.
            state.addRinToLoadedFiles (brvn::Rin (nullptr), "/music/A.rin");

            expectEquals (state.loadedRinFiles.getNumChildren(), 2);
            const brvn::RinFile entry (state.loadedRinFiles.getChild (0), nullptr);
            expectEquals (entry.path.get() + "|" + entry.track_number.get() + "|" + entry.album_title.get(),
                          juce::String ("/music/a.rin|4|Harbour"));
            expect (state.findLoadedFile ("/music/A.rin").isValid()
                    && ! state.findLoadedFile ("/music/b.rin").isValid());
            expectEquals (state.selectedRinFile.get(), juce::String(), "listing shows nothing");
        }
    }
};

// Constructing the object adds it to JUCE's global list of unit tests, from which a runner picks
// it up.
static EditorRinTest editorRinTest;
