/*
 * Runs the profile manager against files in temporary folders and checks both what it answers and
 * what it writes. Changes are made first and their write results arrive only while the message
 * loop is pumped, so the tests wait for a number of results before they look at the file or the
 * counters. Later managers opened on the same file show what was really stored, and the active
 * user is switched between them to test ownership.
 */
#include "UnionRepProfileManager.h"

#include "constants/RuntimeFileLocation.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
// Each call makes a new node without a parent, as appending needs. The other fields are derived
// from the name: "Ann" gives "Ann Street 1" and "Ann Records", so a mixed-up field shows in the
// text.
UnionRepresentative profile (const juce::String& profileName, const juce::String& name)
{
    UnionRepresentative rep (nullptr);
    rep.profile_name = profileName;
    rep.name = name;
    rep.address = name + " Street 1";
    rep.phone = "555-0100";
    rep.record_co = name + " Records";
    return rep;
}

/** Counts the write results the manager routes. */
struct Results
{
    // The callbacks hold this object's address, so it must stay in scope for as long as the
    // manager's writes are pumped.
    explicit Results (UnionRepProfileManager& manager)
    {
        manager.onProfileSaved = [this] (bool ok) { saved.add (ok); };
        manager.onProfileRemoved = [this] (bool ok) { removed.add (ok); };
    }

    // Waiting on the sum ends the wait even when a result went to the wrong callback; the checks
    // on the separate arrays then show it.
    int total() const { return saved.size() + removed.size(); }

    juce::Array<bool> saved, removed;
};
} // namespace

class UnionRepProfileManagerTest final : public juce::UnitTest
{
public:
    UnionRepProfileManagerTest() : juce::UnitTest ("Label representative profiles", "afm_form") {}

    void runTest() override
    {
        beginTest ("two profiles under one name are kept; choosing and removing act on the first");
        {
            brvn::testing::TemporaryFolder folder;
            const auto file = folder.getChildFile ("UnionRepProfiles.brv");
            UnionRepProfileManager manager (file);
            Results results (manager);
            // The file does not exist yet, which counts as an empty list.
            expect (manager.getProfileNames().isEmpty());

            manager.addProfile (profile ("Label", "Ann"));
            manager.addProfile (profile ("Label", "Bob"));
            // Both adds were made before any pumping, yet each gets its own result.
            expect (brvn::testing::pumpUntil ([&] { return results.total() == 2; }));
            expect (results.saved == juce::Array<bool> { true, true });
            expectEquals (manager.getProfileNames().joinIntoString ("|"), juce::String ("Label|Label"));
            expectEquals (manager.getProfile ("Label").name.get(), juce::String ("Ann"));
            // Names are compared with case, so "label" does not find "Label".
            expectEquals (manager.getProfile ("label").name.get(), juce::String());

            const auto text = file.loadFileAsString();
            // Pins the layout on disk: CRLF line ends and a blank line between the declaration and
            // the root.
            expect (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<UNION_REP_PROFILES>"), text);
            expect (text.contains ("<UNION_REPRESENTATIVE profile_name=\"Label\" name=\"Ann\""), text);
            // File order is list order, which is what makes "the first of that name" the same
            // after a reload.
            expect (text.indexOf ("Ann") < text.indexOf ("Bob"));

            manager.removeProfile ("Label");
            // Two saves plus this removal make three.
            expect (brvn::testing::pumpUntil ([&] { return results.total() == 3; }));
            expect (results.removed == juce::Array<bool> { true });
            // The flag is down again once the result has been routed, or the next save would be
            // reported as a removal.
            expect (! manager.isRemovingProfile);
            expectEquals (manager.getProfileNames().joinIntoString ("|"), juce::String ("Label"));
            expectEquals (manager.getProfile ("Label").name.get(), juce::String ("Bob"));

            // Nothing to remove: no write, and the next save reports as a save.
            manager.removeProfile ("Nobody");
            manager.removeProfile ("");
            manager.addProfile (profile ("Other", "Cy"));
            expect (brvn::testing::pumpUntil ([&] { return results.total() == 4; }));
            // Saves for Ann, Bob and Cy. Had either call above raised the flag, Cy's result would
            // have landed in removed and this would still be 2.
            expectEquals (results.saved.size(), 3);

            // A second manager on the same file sees what was written, not the first one's memory.
            UnionRepProfileManager reread (file);
            expectEquals (reread.getProfileNames().joinIntoString ("|"), juce::String ("Label|Other"));
            expectEquals (reread.getProfile ("Other").record_co.get(), juce::String ("Cy Records"));
        }

        beginTest ("a profile a user saved is theirs: another user is not offered it, cannot choose or remove it; "
                   "one without an owner is everyone's");
        {
            brvn::testing::TemporaryFolder folder;
            const auto file = folder.getChildFile ("UnionRepProfiles.brv");
            // Prepared by hand without a user_id, so the entry belongs to nobody in particular.
            file.replaceWithText (
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<UNION_REP_PROFILES>\r\n"
                "  <UNION_REPRESENTATIVE profile_name=\"Shared\" name=\"Old\" address=\"\" phone=\"\" "
                "record_co=\"\"/>\r\n</UNION_REP_PROFILES>\r\n");
            // The active user is shared by the whole program, so it is put back at the end for the
            // tests that follow.
            const auto before = brvn::SessionManager::getActiveUser();
            // The manager looks at the id alone; the other fields of the user stay at their
            // defaults.
            auto signIn = [] (const juce::String& id)
            {
                brvn::User user;
                user.userId = id;
                brvn::SessionManager::setActiveUser (user);
            };

            {
                // Must come before the adds: the owner is taken from the active user at the moment
                // of adding.
                signIn ("1001");
                UnionRepProfileManager manager (file);
                Results results (manager);
                manager.addProfile (profile ("Dana's Label", "Dana"));
                manager.addProfile (profile ("Both", "Dana"));
                expect (brvn::testing::pumpUntil ([&] { return results.total() == 2; }));
                expectEquals (manager.getProfileNames().joinIntoString ("|"),
                              juce::String ("Shared|Dana's Label|Both"));
            }

            // Setting the owner last puts it behind record_co, leaving the order of the five
            // properties as it was.
            expect (file.loadFileAsString().contains ("record_co=\"Dana Records\" user_id=\"1001\""),
                    "the owner after the five properties");

            {
                signIn ("2002");
                UnionRepProfileManager manager (file);
                Results results (manager);
                expectEquals (manager.getProfileNames().joinIntoString ("|"), juce::String ("Shared"));
                expectEquals (manager.getProfile ("Dana's Label").name.get(), juce::String(), "not chosen");
                // Finds no entry this user may touch, so no write is queued and the single result
                // awaited below is that of the add.
                manager.removeProfile ("Dana's Label");
                manager.addProfile (profile ("Both", "Rene"));
                expect (brvn::testing::pumpUntil ([&] { return results.total() == 1; }));
                expect (results.removed.isEmpty(), "nothing was removed");
                // Dana's "Both" stands earlier in the list, but the ownership test passes over it
                // and the search goes on to Rene's.
                expectEquals (manager.getProfile ("Both").name.get(), juce::String ("Rene"), "their own of that name");
                expectEquals (manager.getProfile ("Shared").name.get(), juce::String ("Old"));
                // Shared, Dana's two and Rene's one: entries hidden from a user stay in the tree,
                // and so are kept when that user's change rewrites the file.
                expectEquals (manager.profiles.tree.getNumChildren(), 4);
            }

            {
                signIn ("1001");
                UnionRepProfileManager manager (file);
                expectEquals (manager.getProfileNames().joinIntoString ("|"),
                              juce::String ("Shared|Dana's Label|Both"));
                // With Dana back, Rene's "Both" is the hidden one and the list is the same as
                // before Rene's add.
                expectEquals (manager.getProfile ("Both").name.get(), juce::String ("Dana"));
            }

            brvn::SessionManager::setActiveUser (before);
        }

        beginTest ("a name matching no profile gives five empty texts; a node without a name is offered as \"\"");
        {
            brvn::testing::TemporaryFolder folder;
            const auto file = folder.write ("p.brv",
                                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UNION_REP_PROFILES>"
                                            "<UNION_REPRESENTATIVE name=\"Nameless\"/></UNION_REP_PROFILES>");
            UnionRepProfileManager manager (file);
            // One empty name, not an empty list: the entry is still offered.
            expect (manager.getProfileNames() == juce::StringArray { "" });
            const auto missing = manager.getProfile ("Gone");
            // The view has no node behind it, and its values fall back to their empty defaults.
            expect (! missing.tree.isValid());

            for (const auto* text : { &missing.profile_name, &missing.name, &missing.address, &missing.phone })
                expect (text->get().isEmpty());

            // A missing profile_name reads as "", which equals the name asked for.
            expectEquals (manager.getProfile ("").name.get(), juce::String ("Nameless"));
        }

        beginTest ("a file with another root name is read and keeps its root on the next write");
        {
            brvn::testing::TemporaryFolder folder;
            // Neither the root nor the child has the usual type name. Entries are found by their
            // properties, so "Kept" is listed all the same.
            const auto file = folder.write ("p.brv",
                                            "<?xml version=\"1.0\"?>\n<OLD_PROFILES><REP profile_name=\"Kept\" "
                                            "name=\"K\"/></OLD_PROFILES>");
            UnionRepProfileManager manager (file);
            Results results (manager);
            expect (manager.getProfileNames() == juce::StringArray { "Kept" });
            manager.addProfile (profile ("New", "N"));
            expect (brvn::testing::pumpUntil ([&] { return results.total() == 1; }));
            const auto text = file.loadFileAsString();
            expect (text.contains ("<OLD_PROFILES>") && text.contains ("Kept") && text.contains ("New"), text);
        }

        beginTest ("an unreadable file starts empty and is kept as \".bak\" before the first save");
        {
            brvn::testing::TemporaryFolder folder;
            const auto file = folder.write ("UnionRepProfiles.brv", "not < xml at all");
            brvn::testing::ScopedLogCapture log;
            UnionRepProfileManager manager (file);
            Results results (manager);
            expect (manager.getProfileNames().isEmpty());
            manager.addProfile (profile ("P", "Q"));
            expect (brvn::testing::pumpUntil ([&] { return results.total() == 1; }));
            expect (results.saved == juce::Array<bool> { true });
            // The old content is copied aside unchanged before the new file takes its place.
            expectEquals (folder.getChildFile ("UnionRepProfiles.brv.bak").loadFileAsString(),
                          juce::String ("not < xml at all"));
            expect (file.loadFileAsString().contains ("profile_name=\"P\""));
        }

        beginTest ("a folder that cannot be written reports failure and keeps the profiles in memory");
        {
            brvn::testing::TemporaryFolder folder;
            const auto locked = folder.getChildFile ("locked");
            locked.createDirectory();
            locked.setReadOnly (true, false);

            // Setting the flag does not stop every account or platform from writing into the
            // folder, so a trial write decides whether the failure can be tested here.
            if (locked.getChildFile ("probe").replaceWithText ("x"))
            {
                logMessage ("skipped: the folder stays writable for this user");
            }
            else
            {
                UnionRepProfileManager manager (locked.getChildFile ("UnionRepProfiles.brv"));
                Results results (manager);
                manager.addProfile (profile ("P", "Q"));
                expect (brvn::testing::pumpUntil ([&] { return results.total() == 1; }));
                // A failed write is still reported, through the same callback as a good one, with
                // false.
                expect (results.saved == juce::Array<bool> { false });
                // The add changed the tree before the write was tried, and the failure does not
                // undo it.
                expect (manager.getProfileNames() == juce::StringArray { "P" });
            }
        }

        beginTest ("a manager destroyed with a write queued writes nothing");
        {
            brvn::testing::TemporaryFolder folder;
            const auto file = folder.getChildFile ("UnionRepProfiles.brv");
            // Declared outside the inner block so that a late callback would still have a valid
            // variable to set.
            auto called = false;
            {
                UnionRepProfileManager manager (file);
                manager.onProfileSaved = [&called] (bool) { called = true; };
                // The block ends without pumping, so the write is still queued when the manager is
                // destroyed.
                manager.addProfile (profile ("P", "Q"));
            }
            // Gives a write that wrongly survived the manager time to happen before the checks.
            brvn::testing::pumpFor (100);
            expect (! file.exists());
            expect (! called);
        }

        beginTest ("the profiles file follows the test location");
        {
            brvn::testing::TemporaryFolder folder;
            // Redirects the program's data folder while in scope; defaultFile() looks the path up
            // on each call, so it follows.
            ondara::runtimeFiles::ScopedDataFolder location (folder.getFolder());
            expect (UnionRepProfileManager::defaultFile() == folder.getChildFile ("UnionRepProfiles.brv"));
        }
    }
};

// Constructing a juce::UnitTest adds it to the list the test runner works through, so this object
// is all the registration needed.
static UnionRepProfileManagerTest unionRepProfileManagerTest;
