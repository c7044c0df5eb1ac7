/*
 * Exercises a loaded-file entry as a view on a tree node and as something to sort. The first
 * sections build entries from texts and check the node, the undo history, the sharing between
 * copies and the JSON. The later ones feed track numbers and album titles to the two comparators,
 * directly and through real sorts. Sections share no state, since each builds its own entries
 * inside its block.
 */
namespace brvn
{
class RinFileTest final : public juce::UnitTest
{
public:
    RinFileTest() : juce::UnitTest ("Loaded-file entries", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("an entry from texts has the three properties in order, and so has its JSON");
        {
            RinFile entry ("/music/a.rin", "3", "Album", nullptr);

            expect (entry.tree.hasType (RinFileIds::RIN_FILE));
            expectEquals (entry.tree.getNumProperties(), 3);
            expectEquals (entry.tree.getNumChildren(), 0);
            expect (entry.tree.getPropertyName (0) == RinFileIds::path);
            expect (entry.tree.getPropertyName (1) == RinFileIds::track_number);
            expect (entry.tree.getPropertyName (2) == RinFileIds::album_title);
            expectEquals (entry.tree[RinFileIds::path].toString(), juce::String ("/music/a.rin"));

            const ValueTreeBackedObject& base = entry;
            // The second argument of toString asks for one line, so this compares the exact text,
            // including the key order, which follows the property order checked above.
            expectEquals (juce::JSON::toString (base.toJSON(), true),
                          juce::String (R"({"path": "/music/a.rin", "track_number": "3", "album_title": "Album"})"));
        }

        beginTest ("only non-empty texts are recorded in the undo manager");
        {
            juce::UndoManager undoManager;
            RinFile entry ("/music/a.rin", "", "Album", &undoManager);

            expectEquals (entry.tree[RinFileIds::album_title].toString(), juce::String ("Album"));
            expect (undoManager.canUndo());

            // One undo() takes back a whole transaction, so the loop runs until it returns false
            // instead of assuming how many the constructor opened.
            while (undoManager.undo())
            {
            }

            // Undoing a write restores the earlier "", so the properties must still exist. Had the
            // constructor added them through the undo manager, undo would have removed them.
            for (auto& property : { RinFileIds::path, RinFileIds::track_number, RinFileIds::album_title })
                expect (entry.tree.hasProperty (property) && entry.tree[property].toString().isEmpty());

            juce::UndoManager untouched;
            RinFile empty ({}, {}, {}, &untouched);
            expect (! untouched.canUndo());
        }

        beginTest ("copies, moves and assignments view one node; a moved-from entry still reads it");
        {
            RinFile original ("/a.rin", "1", "A", nullptr);
            RinFile copy (original);
            copy.album_title = "B";
            expectEquals (original.album_title.get(), juce::String ("B"));

            RinFile moved (std::move (original));
            moved.track_number = "7";
            expectEquals (original.track_number.get(), juce::String ("7")); // NOLINT: read after move on purpose
            // ValueTree's == asks whether both view the same node, not whether the contents match,
            // so an equal copy would fail here.
            expect (original.tree == moved.tree);

            RinFile other ("/b.rin", "2", "C", nullptr);
            other = copy;
            expect (other.tree == copy.tree);
            // The write shows that assignment also rebound the cached values: one still bound to
            // the old "/b.rin" node would leave moved.path at "/a.rin".
            other.path = "/c.rin";
            expectEquals (moved.path.get(), juce::String ("/c.rin"));
        }

        beginTest ("toJSON gives an empty object for a node without properties or no node at all");
        {
            juce::ValueTree bare (RinFileIds::RIN_FILE);
            // The child with its own property shows that children stay out of the JSON: only the
            // entry's own properties could fill the object, and it has none.
            bare.appendChild (juce::ValueTree ("CHILD"), nullptr);
            bare.getChild (0).setProperty ("x", 1, nullptr);

            for (auto node : { bare, juce::ValueTree() })
            {
                const RinFile entry (node, nullptr);
                const auto json = entry.toJSON();
                expect (json.isObject() && json.getDynamicObject()->getProperties().isEmpty());
                expectEquals (entry.path.get(), juce::String());
            }
        }

        beginTest ("the track comparator orders by the leading integer of the track number");
        {
            struct Case
            {
                const char* first;
                const char* second;
                int expected;
            };

            // Text order would put "10" before "9" and tell "03" from "3". Text without a leading
            // number counts as 0, so "b7" comes before "1" and ties with "".
            const Case cases[] = {
                { "9", "10", -1 }, { "03", "3", 0 }, { "", "1", -1 },  { "b7", "1", -1 }, { "", "b7", 0 },
                { "-1", "0", -1 }, { "7b", "7", 0 }, { "+3", "3", 0 }, { " 4", "4", 0 },  { "12", "2", 1 },
            };

            // The titles run against the expected results: "T" against "A" would give 1 in each
            // case, so the -1 and 0 rows prove that titles play no part.
            for (const auto& c : cases)
                expectEquals (RinFile::TrackComparator::compareElements (RinFile ("x", c.first, "T", nullptr),
                                                                         RinFile ("y", c.second, "A", nullptr)),
                              c.expected,
                              juce::String (c.first) + " : " + c.second);

            // Sorted as text the result would be "1,10,9". No two tracks are equal, so the outcome
            // doesn't depend on how ties are ordered.
            juce::Array<RinFile> entries { RinFile ("a", "10", {}, nullptr),
                                           RinFile ("b", "9", {}, nullptr),
                                           RinFile ("c", "1", {}, nullptr) };
            RinFile::TrackComparator comparator;
            entries.sort (comparator);

            juce::StringArray order;
            for (const auto& e : entries)
                order.add (e.track_number.get());

            expectEquals (order.joinIntoString (","), juce::String ("1,9,10"));
        }

        beginTest ("the album-and-track comparator orders nodes by title, then track, keeping ties in place");
        {
            juce::ValueTree list ("RIN_FILE_LIST");

            // Only the first row names std::tuple: it fixes the element type that the other braced
            // rows are converted to. The first text becomes the path and serves as the row's label
            // in the result.
            for (auto [p, track, title] : { std::tuple { "1", "2", "a" },
                                            { "2", "1", "B" },
                                            { "3", "10", "B" },
                                            { "4", "9", "B" },
                                            { "5", "5", "" },
                                            { "6", "9", "B" } })
                list.appendChild (RinFile (p, track, title, nullptr).tree, nullptr);

            // Built by hand because an entry made from texts would already hold album_title as "",
            // and the absent property is the case wanted here.
            juce::ValueTree missingTitle (RinFileIds::RIN_FILE);
            missingTitle.setProperty (RinFileIds::path, "7", nullptr);
            list.appendChild (missingTitle, nullptr);

            RinFile::AlbumAndTrackComparator comparator;
            // The last argument asks for a stable sort; without it "4" and "6" could change
            // places.
            list.sort (comparator, nullptr, true);

            juce::StringArray paths;
            for (const auto& child : list)
                paths.add (child[RinFileIds::path].toString());

            // Upper case before lower case, no title before any title, a missing title counts as "" with
            // track 0; "4" and "6" tie and keep their order.
            expectEquals (paths.joinIntoString (","), juce::String ("7,5,2,4,6,3,1"));
        }
    }
};

// Constructing a UnitTest adds it to JUCE's global list of tests, so this object is what lets a
// runner find the class.
static RinFileTest rinFileTest;
} // namespace brvn
