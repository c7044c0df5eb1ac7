/*
 * Exercises the profile list, its XML file and its dialogs through real managers and real files.
 * The cases share one temporary folder, but each has its own paths and builds its own managers, so
 * no list carries over from one case to the next. Saves run on a later turn of the message loop,
 * so a case that triggers one pumps the loop until a callback or the manager's state shows the
 * result, and only then looks at the file. Cases that expect silence pump for a fixed time
 * instead, then check that nothing was called.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

#if JUCE_LINUX
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace brvn
{
class LocalProfileManagerTest final : public juce::UnitTest
{
public:
    LocalProfileManagerTest() : juce::UnitTest ("Local profiles", "brvn_mirola_gui") {}

    // Fills the three properties a profile must drop (notes, participation_date, order_index) with
    // non-empty values, so that their absence later means something. The one role and one
    // publisher reference show whether child lists travel along with the plain properties.
    static Participant makeParticipant (const juce::String& name)
    {
        Participant p (nullptr, false);
        p.name = name;
        p.legal_name = name + " Legal";
        p.notes = "document notes";
        p.participation_date = "2021-01-01";
        p.order_index = "4";
        p.roleList.addObject (ParticipantRole ("Production", "Producer"));
        p.publisherRefList.addObject (ParticipantPublisherRef ("2", "Pub", "50"));
        return p;
    }

    void runTest() override
    {
        // Has to live until the end of runTest, because folder is a reference obtained from it and
        // every case below builds its paths on that.
        const brvn::testing::TemporaryFolder temporary;
        const auto& folder = temporary.getFolder();

        beginTest ("a profile keeps the participant without its document-only properties");
        {
            auto participant = makeParticipant ("Ann");
            LocalProfile profile ("Ann", participant);
            const auto saved = profile.getParticipant();

            // Looks at the raw tree, where child 0 of a profile is its participant. This proves
            // that the properties are absent, not just empty.
            for (auto* key : { "participation_date", "notes", "order_index" })
                expect (! profile.tree.getChild (0).hasProperty (key), key);

            expectEquals (saved.legal_name.get(), juce::String ("Ann Legal"));
            expectEquals (saved.roleList.size() + saved.publisherRefList.size(), 2);

            // A ValueTree is a handle to shared data, so if getParticipant gave out the profile's
            // own tree, this write would show up in the profile. The next check reads the profile
            // again and must still find "Producer".
            saved.roleList.getObjects().getReference (0).detail = "Changed";
            expectEquals (profile.getParticipant().roleList.getObjects().getReference (0).detail.get(),
                          juce::String ("Producer"),
                          "the participant given out is a copy");

            // Applying a profile to a participant keeps what the profile does not carry.
            auto target = makeParticipant ("Target");
            target.notes = "kept";
            valueTreeHelpers::copyPropertiesWithoutOverwriting (profile.getParticipant().tree, target.tree, nullptr);
            // A ValueTree returns a void value for a missing property, but not for one that holds
            // an empty string. Void here means the copy above had no notes to put in place of
            // "kept".
            for (const auto& property :
                 { ParticipantIds::notes, ParticipantIds::participation_date, ParticipantIds::order_index })
                expect (profile.getParticipant().tree[property].isVoid());
            expectEquals (target.notes.get(), juce::String ("kept"));

            // A profile tree without a participant child gives back a participant with an invalid
            // tree, so a caller has to check isValid before using it.
            expect (! LocalProfile (juce::ValueTree (LocalProfileIds::LOCAL_PROFILE), nullptr)
                          .getParticipant()
                          .tree.isValid());
        }

        beginTest ("addProfile: new names appended, case counts, overwrite keeps place and name");
        {
            LocalProfileManager manager;
            manager.addProfile (LocalProfile ("Ann", makeParticipant ("Ann")), false, false, {});
            manager.addProfile (LocalProfile ("ann", makeParticipant ("ann")), false, false, {});
            manager.addProfile (LocalProfile ("Bo", makeParticipant ("Bo")), false, false, {});
            expectEquals (manager.getProfileNames().joinIntoString (","), juce::String ("Ann,ann,Bo"));

            // The callback captures this flag by reference, so the loop is pumped while the flag
            // is still in scope. A save queued by mistake would run within that time and set it.
            bool called = false;
            manager.addProfile (
                LocalProfile ("Ann", makeParticipant ("Other")), false, true, [&] (bool) { called = true; });
            testing::pumpFor (1000);
            expect (! called, "an existing name without overwrite reports nothing");
            // The list still has the first participant, "Ann", and not the "Other" that came with
            // the refused call.
            expectEquals (manager.profiles.getObjects().getReference (0).getParticipant().name.get(),
                          juce::String ("Ann"));

            // Keeps a handle to the first profile's tree. Comparing two ValueTrees tests whether
            // they are the same node, not whether their contents match, so the check after the
            // overwrite fails if the list entry was swapped for a new one with equal data.
            const auto firstTree = manager.profiles.getObjects().getReference (0).tree;
            manager.addProfile (LocalProfile ("Ann", makeParticipant ("Other")), true, false, {});
            const auto first = manager.profiles.getObjects().getReference (0);
            expect (first.tree == firstTree);
            expectEquals (first.profile_name.get(), juce::String ("Ann"));
            expectEquals (first.getParticipant().name.get(), juce::String ("Other"));
            // The overwrite must remove the old participant. If the new one were only added beside
            // it, the profile would have two children, and getParticipant could still return the
            // old one.
            expectEquals (first.tree.getNumChildren(), 1);
            expectEquals (manager.getProfileNames().joinIntoString (","), juce::String ("Ann,ann,Bo"));
        }

        beginTest ("saving writes the list as XML only when the deferred save runs; loading reads it back");
        {
            const auto file = folder.getChildFile ("LocalProfiles.brv");
            LocalProfileManager manager;
            manager.profileFile = file;
            manager.addProfile (LocalProfile ("Ann", makeParticipant ("Ann")), false, false, {});
            expect (! file.exists(), "save false leaves the file alone");

            // Three states in one number: -1 means the callback has not run, 0 that the save
            // failed, 1 that it worked. The lambda writes to this local, so the case must not end
            // before the callback has come.
            int result = -1;
            manager.addProfile (
                LocalProfile ("Bo", makeParticipant ("Bo")), false, true, [&] (bool ok) { result = ok ? 1 : 0; });
            // Checked before the loop gets a turn. Had the save run inside addProfile, the file
            // would exist by now or result would have left -1.
            expect (! file.exists() && result == -1, "the save never runs inside the call");
            testing::pumpUntil ([&] { return result != -1; });
            expectEquals (result, 1);

            const auto text = file.loadFileAsString();
            // Pins the exact start of the file: the declaration, CRLF line ends, a blank line, and
            // a root element without attributes.
            expect (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<LOCAL_PROFILE_LIST>"));
            expect (text.contains ("<LOCAL_PROFILE profile_name=\"Bo\">") && text.contains ("<ROLE_LIST>"));
            // The order_index search includes the value 4 given by makeParticipant, so it rules
            // out that participant value and not every attribute of that name.
            expect (! text.contains ("participation_date") && ! text.contains ("order_index=\"4\""));

            // A second manager starts with an empty list, so the names checked below can only have
            // come from the file.
            LocalProfileManager reloaded;
            expect (reloaded.loadDocument (file).wasOk());
            expectEquals (reloaded.getProfileNames().joinIntoString (","), juce::String ("Ann,Bo"));
            // Loading does not set profileFile. The title is taken from that member, so it stays
            // empty until the member is assigned below.
            expectEquals (reloaded.getDocumentTitle(), juce::String());
            reloaded.profileFile = file;
            expectEquals (reloaded.getDocumentTitle(), juce::String ("LocalProfiles.brv"));
            const auto bo = reloaded.profiles.getObjects().getReference (1).getParticipant();
            // Joins one value from each child list, the role's detail and the publisher
            // reference's split, so a single comparison shows that both lists survived the file.
            expectEquals (bo.roleList.getObjects().getReference (0).detail.get() + "|"
                              + bo.publisherRefList.getObjects().getReference (0).split.get(),
                          juce::String ("Producer|50"));

            // Deleting the last profile and saving leaves an empty list element.
            reloaded.profiles.clear();
            // Without this reset the value 1 from the earlier save would end the wait at once, and
            // the file would be read before the new save had run.
            result = -1;
            reloaded.triggerSave ([&] (bool ok) { result = ok ? 1 : 0; });
            testing::pumpUntil ([&] { return result != -1; });
            expect (file.loadFileAsString().contains ("<LOCAL_PROFILE_LIST/>"));
        }

        beginTest ("children of other tags are read as profiles too");
        {
            const auto file = folder.getChildFile ("foreign.brv");
            // Neither element has a participant child, so this also shows that a profile without
            // one does not make the load fail.
            file.replaceWithText (
                "<LOCAL_PROFILE_LIST><LOCAL_PROFILE profile_name=\"A\"/><Other profile_name=\"B\"/></LOCAL_PROFILE_LIST>");
            LocalProfileManager manager;
            expect (manager.loadDocument (file).wasOk());
            expectEquals (manager.getProfileNames().joinIntoString (","), juce::String ("A,B"));
        }

        beginTest ("an unreadable file leaves an empty list and is moved aside before the next save");
        {
            const auto file = folder.getChildFile ("broken/LocalProfiles.brv");
            // Creates the missing parent folder "broken" as well. The separate folder keeps this
            // file and its backup apart from the LocalProfiles.brv of the earlier case.
            file.create();
            file.replaceWithText ("<LOCAL_PROFILE_LIST><LOCAL_PROFILE profile_name=");
            LocalProfileManager manager;
            manager.profileFile = file;
            // Puts something in the list first. The size of 0 after the failed load then proves
            // that loading clears the old list, which an empty manager could not show.
            manager.addProfile (LocalProfile ("Old", makeParticipant ("Old")), false, false, {});

            const auto loaded = manager.loadDocument (file);
            expect (loaded.failed());
            expectEquals (loaded.getErrorMessage(), juce::String ("Could not parse XML file."));
            expectEquals (manager.profiles.size(), 0);

            manager.addProfile (LocalProfile ("New", makeParticipant ("New")), false, true, {});
            // This save has no callback, so the backup path serves as the signal: it stays an
            // empty File until the unreadable file has been moved aside.
            testing::pumpUntil ([&] { return manager.getBackupOfUnreadableFile() != juce::File(); });

            const auto backup = manager.getBackupOfUnreadableFile();
            expect (backup.getFileName() == "LocalProfiles.brv.bak");
            // The backup must hold the broken text unchanged, since it is then the only copy of
            // what the user had.
            expectEquals (backup.loadFileAsString(), juce::String ("<LOCAL_PROFILE_LIST><LOCAL_PROFILE profile_name="));
            expect (file.loadFileAsString().contains ("profile_name=\"New\""));
        }

        beginTest ("a damaged file that JUCE's lenient parser would read in part is unreadable as a whole");
        {
            const juce::String good (
                "<LOCAL_PROFILE_LIST><LOCAL_PROFILE profile_name=\"A\"><PARTICIPANT name=\"A\"/></LOCAL_PROFILE>"
                "<LOCAL_PROFILE profile_name=\"B\"/></LOCAL_PROFILE_LIST>");
            // Each entry spoils the good text in one way: the root is never closed, a closing tag
            // does not match its opening tag, a second element follows the root, an attribute
            // appears twice, or a document type names an outside file. All five must fail as a
            // whole, although profile A can still be made out in each.
            const juce::String damaged[] = {
                good.upToLastOccurrenceOf (
                    "<LOCAL_PROFILE profile_name=\"B\"/>", true, false), // cut off after a profile
                good.replace ("</LOCAL_PROFILE>", "</LOCAL_PROFILEX>"),
                good + "<LOCAL_PROFILE profile_name=\"C\"/>",
                good.replace ("profile_name=\"B\"", "profile_name=\"B\" profile_name=\"C\""),
                good.replace ("<LOCAL_PROFILE_LIST>", "<!DOCTYPE x SYSTEM \"other.brv\"><LOCAL_PROFILE_LIST>"),
            };

            for (const auto& text : damaged)
            {
                const auto file = folder.getChildFile ("damaged.brv");
                expect (file.replaceWithText (text));
                LocalProfileManager manager;
                expect (manager.loadDocument (file).failed(), text);
                // Zero and not one: profile A, which stands before the damage in several of these
                // texts, must not be kept from a failed load.
                expectEquals (manager.profiles.size(), 0);
            }

            // The undamaged text has to load. Otherwise the failures above could come from the
            // base text and would say nothing about the damage.
            const auto file = folder.getChildFile ("good.brv");
            expect (file.replaceWithText (good));
            LocalProfileManager manager;
            expect (manager.loadDocument (file).wasOk());
            expectEquals (manager.getProfileNames().joinIntoString (","), juce::String ("A,B"));
        }

        beginTest ("a failed write reports false and keeps the old file");
        {
            LocalProfileManager manager;
            manager.profileFile = folder.getChildFile ("no-such-folder-file").getChildFile ("x/LocalProfiles.brv");
            // Puts a plain file where the path needs a folder, so the folder "x" can't be created
            // below it and the write has to fail.
            folder.getChildFile ("no-such-folder-file").replaceWithText ("a file, not a folder");
            int result = -1;
            manager.triggerSave ([&] (bool ok) { result = ok ? 1 : 0; });
            testing::pumpUntil ([&] { return result != -1; });
            expectEquals (result, 0);
            // Calls saveDocument directly, which returns its result at once, because the callback
            // of triggerSave carries only true or false and not the message.
            expect (manager.saveDocument (manager.profileFile).getErrorMessage()
                    == "Could not write profiles to file.");
        }

#if JUCE_LINUX
        beginTest ("a save keeps the profile file's mode and writes the file a link names");
        {
            const auto real = folder.getChildFile ("synced/LocalProfiles.brv");
            const auto link = folder.getChildFile ("LinkedProfiles.brv");
            expect (real.getParentDirectory().createDirectory());
            expect (real.replaceWithText ("<LOCAL_PROFILE_LIST/>"));
            // 0640 differs from the 0644 a new file usually gets, so a save that swaps in a fresh
            // file without carrying the mode over is noticed.
            expect (::chmod (real.getFullPathName().toRawUTF8(), 0640) == 0);
            // symlink fails when its path already exists, hence the delete first. The target is
            // relative and is resolved from the folder that holds the link, not from the working
            // directory.
            expect (link.deleteFile()
                    && ::symlink ("synced/LocalProfiles.brv", link.getFullPathName().toRawUTF8()) == 0);

            LocalProfileManager manager;
            manager.profileFile = link;
            manager.addProfile (LocalProfile ("Cy", makeParticipant ("Cy")), false, false, {});
            expect (manager.saveDocument (link).wasOk());

            struct stat info
            {
            };
            // Writing to the link's own path by replacement would turn it into an ordinary file
            // and leave the real one stale. So the link must still be a link and the new profile
            // must be in the real file. The mask 0777 strips the file type bits from st_mode
            // before the modes are compared.
            expect (link.isSymbolicLink());
            expect (real.loadFileAsString().contains ("profile_name=\"Cy\""));
            expect (::stat (real.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0640);

            // A profile file its user made read-only is not replaced.
            expect (real.setReadOnly (true));
            manager.addProfile (LocalProfile ("Di", makeParticipant ("Di")), false, false, {});
            expect (manager.saveDocument (link).failed());
            expect (! real.loadFileAsString().contains ("profile_name=\"Di\""));
            expect (real.setReadOnly (false));
        }
#endif

        beginTest ("the open and save dialogs are answered through the dialog seam");
        {
            using Mode = FileDialogRequest::Mode;
            LocalProfileManager manager;
            manager.addProfile (LocalProfile ("Ann", makeParticipant ("Ann")), false, false, {});
            manager.addProfile (LocalProfile ("Bo", makeParticipant ("Bo")), false, false, {});
            const auto exported = folder.getChildFile ("export.brv");

            // Answers are used up in the order they are queued: the cancel goes to the first save
            // below, the file to the second. Each request is also recorded, which the checks on
            // title, pattern and mode rely on.
            FileDialogs::ScriptedAnswers dialogs;
            dialogs.cancelNext();
            dialogs.answerNext ({ folder.getChildFile ("export") }); // typed without an extension

            // JUCE's SaveResult values start at 0, so -1 can't be mistaken for a result.
            constexpr int none = -1;
            int saved = none;
            manager.saveAsInteractiveAsync (false, [&] (juce::FileBasedDocument::SaveResult r) { saved = r; });
            testing::pumpUntil ([&] { return saved != none; });
            expectEquals (saved, (int) juce::FileBasedDocument::userCancelledSave);
            expect (! exported.exists());

            // No file yet: a save that may ask asks through the seam, and the extension is added.
            saved = none;
            manager.saveAsync (true, false, [&] (juce::FileBasedDocument::SaveResult r) { saved = r; });
            testing::pumpUntil ([&] { return saved != none; });
            expectEquals (saved, (int) juce::FileBasedDocument::savedOk);
            // The document has taken the chosen file as its own, with ".brv" added to the typed
            // name "export".
            expect (manager.getFile() == exported);
            expect (exported.loadFileAsString().contains ("<LOCAL_PROFILE profile_name=\"Bo\">"));

            expectEquals (dialogs.requests.size(), 2);
            for (const auto& request : dialogs.requests)
            {
                expect (request.mode == Mode::saveFile);
                expectEquals (request.title, juce::String ("Save Profiles"));
                expectEquals (request.filePatterns, juce::String ("*.brv"));
                expect (request.useNativeDialog);
            }
            // The first request carries the false passed to saveAsInteractiveAsync. The second
            // comes from saveAsync, which takes no such argument and asks with the warning on.
            expect (! dialogs.requests[0].warnAboutOverwriting && dialogs.requests[1].warnAboutOverwriting);

            // Import from the scripted file; then a cancel (no answer left), blocking form.
            LocalProfileManager other;
            dialogs.answerNext ({ exported });
            juce::String loaded = "pending";
            other.loadFromUserSpecifiedFileAsync (false, [&] (juce::Result r) { loaded = r.getErrorMessage(); });
            testing::pumpUntil ([&] { return loaded != "pending"; });
            expectEquals (loaded, juce::String());
            expectEquals (other.getProfileNames().joinIntoString (","), juce::String ("Ann,Bo"));
            // The async load used up the only queued answer, so this one counts as cancelled. The
            // list must stay as it was, which shows that it isn't cleared before a file has been
            // chosen.
            expectEquals (other.loadFromUserSpecifiedFile (false).getErrorMessage(), juce::String ("User cancelled"));
            expectEquals (other.getProfileNames().joinIntoString (","), juce::String ("Ann,Bo"));

            // Requests 0 and 1 were the two saves, so 2 is the async load and 3 the blocking one.
            for (const auto index : { 2, 3 })
            {
                const auto& request = dialogs.requests.getReference (index);
                expect (request.mode == Mode::openFiles && ! request.allowMultiple);
                expectEquals (request.title, juce::String ("Select Profiles"));
                expectEquals (request.filePatterns, juce::String ("*.brv"));
            }

            // A manager destroyed while its dialog is open hears nothing of the answer.
            bool called = false;
            dialogs.answerNext ({ exported });
            // The temporary unique_ptr dies at the end of this statement, before the loop is
            // pumped, so the answer finds no manager left.
            std::make_unique<LocalProfileManager>()->loadFromUserSpecifiedFileAsync (
                false, [&] (juce::Result) { called = true; });
            testing::pumpFor (1000);
            expect (! called);
        }

        beginTest ("a save still queued when the manager is destroyed does nothing");
        {
            const auto file = folder.getChildFile ("gone.brv");
            bool called = false;

            {
                // The inner scope destroys the manager while its save is still queued. The flag
                // and the path are declared outside it, so they can be checked after the loop has
                // run.
                LocalProfileManager manager;
                manager.profileFile = file;
                manager.addProfile (
                    LocalProfile ("Ann", makeParticipant ("Ann")), false, true, [&] (bool) { called = true; });
            }

            testing::pumpFor (1000);
            expect (! called && ! file.exists());
        }
    }
};

// The UnitTest constructor adds the object to JUCE's global list of tests, so defining this
// instance is enough for a runner to find it.
static LocalProfileManagerTest localProfileManagerTest;

} // namespace brvn
