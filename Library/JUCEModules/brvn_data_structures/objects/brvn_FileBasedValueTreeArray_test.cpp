#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class FileBasedValueTreeArrayTest final : public juce::UnitTest
{
public:
    FileBasedValueTreeArrayTest() : juce::UnitTest ("File-backed lists", "brvn_data_structures") {}

    /** A small stand-in for the stored records: a profile with a name. */
    struct Profile : public ValueTreeBackedObject
    {
        Profile (juce::ValueTree node, juce::UndoManager* um) : ValueTreeBackedObject (std::move (node), um) { bind(); }
        Profile (const Profile& other) : ValueTreeBackedObject (other) { bind(); }

        Profile& operator= (const Profile& other)
        {
            ValueTreeBackedObject::operator= (other);
            bind();
            return *this;
        }

        static juce::ValueTree createDefault()
        {
            return juce::ValueTree ("UNION_REPRESENTATIVE", { { "profile_name", "" }, { "name", "" } });
        }

        void bind() { name.referTo (tree, "name", nullptr, {}); }

        juce::CachedValue<juce::String> name;
    };

    using ProfileList = FileBasedValueTreeArray<Profile>;

    static juce::ValueTree makeProfile (const juce::String& profileName, const juce::String& name)
    {
        return juce::ValueTree ("UNION_REPRESENTATIVE", { { "profile_name", profileName }, { "name", name } });
    }

    void runTest() override
    {
        const testing::TemporaryFolder temporary ("brvn_file_backed_list");
        const auto& folder = temporary.getFolder();

        beginTest ("a missing file gives an empty list and is written only after the first change");
        {
            const auto file = folder.getChildFile ("missing/UnionRepProfiles.brv");
            ProfileList list ("UNION_REP_PROFILES", file);
            int writes = 0;
            list.onWriteFinished = [&] (bool ok) { writes += ok ? 1 : 100; };

            expect (list.tree.hasType ("UNION_REP_PROFILES"));
            expectEquals (list.tree.getNumChildren(), 0);
            testing::pumpFor (20);
            expect (! file.exists());

            list.tree.appendChild (makeProfile ("Main", "Ann Lee"), nullptr);
            list.tree.getChild (0).setProperty ("phone", 5550100, nullptr);
            expect (! file.exists()); // writes wait for the message loop
            expect (testing::pumpUntil ([&] { return writes >= 2; }));
            expectEquals (writes, 2);

            expectEquals (
                file.loadFileAsString(),
                juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<UNION_REP_PROFILES>\r\n"
                              "  <UNION_REPRESENTATIVE profile_name=\"Main\" name=\"Ann Lee\" phone=\"5550100\"/>\r\n"
                              "</UNION_REP_PROFILES>\r\n"));

            // Read back, every property is text.
            ProfileList again ("UNION_REP_PROFILES", file);
            expectEquals (again.getObjects().size(), 1);
            expect (again.tree.getChild (0)["phone"].isString());
            expectEquals (Profile (again.tree.getChild (0), nullptr).name.get(), juce::String ("Ann Lee"));
        }

        beginTest ("a foreign root name is loaded and written back under that name");
        {
            const auto file = folder.getChildFile ("foreign.brv");
            file.replaceWithText ("<OLD_PROFILES><UNION_REPRESENTATIVE name=\"Bo\"/></OLD_PROFILES>");
            ProfileList list ("UNION_REP_PROFILES", file);
            bool written = false;
            list.onWriteFinished = [&] (bool ok) { written = ok; };

            expect (list.tree.hasType ("OLD_PROFILES"));
            expectEquals (Profile (list.tree.getChild (0), nullptr).name.get(), juce::String ("Bo"));

            Profile (list.tree.getChild (0), nullptr).name = "Bo Diaz";
            expect (testing::pumpUntil ([&] { return written; }));

            const auto xml = juce::parseXML (file);
            expect (xml != nullptr && xml->hasTagName ("OLD_PROFILES"));
            expectEquals (xml->getChildElement (0)->getStringAttribute ("name"), juce::String ("Bo Diaz"));
        }

        beginTest ("two changes in one event give two writes, each of the state after both");
        {
            const auto file = folder.getChildFile ("burst.brv");
            ProfileList list ("UNION_REP_PROFILES", file);
            juce::StringArray writtenTexts;
            list.onWriteFinished = [&] (bool) { writtenTexts.add (file.loadFileAsString()); };

            list.tree.appendChild (makeProfile ("One", "A"), nullptr);
            list.tree.appendChild (makeProfile ("Two", "B"), nullptr);
            expect (testing::pumpUntil ([&] { return writtenTexts.size() >= 2; }));
            testing::pumpFor (30);

            expectEquals (writtenTexts.size(), 2);
            for (const auto& text : writtenTexts)
                expect (text.contains ("\"One\"") && text.contains ("\"Two\""), text);
        }

        beginTest ("reordering and a change deep inside a child each rewrite the whole file");
        {
            const auto file = folder.getChildFile ("order.brv");
            file.replaceWithText ("<UNION_REP_PROFILES><UNION_REPRESENTATIVE profile_name=\"One\"/>"
                                  "<UNION_REPRESENTATIVE profile_name=\"Two\"><NOTE text=\"x\"/></UNION_REPRESENTATIVE>"
                                  "</UNION_REP_PROFILES>");
            ProfileList list ("UNION_REP_PROFILES", file);
            int writes = 0;
            list.onWriteFinished = [&] (bool) { ++writes; };

            list.tree.moveChild (1, 0, nullptr);
            expect (testing::pumpUntil ([&] { return writes == 1; }));
            auto text = file.loadFileAsString();
            expect (text.indexOf ("\"Two\"") < text.indexOf ("\"One\""), text);

            list.tree.getChild (0).getChild (0).setProperty ("text", "deep", nullptr);
            expect (testing::pumpUntil ([&] { return writes == 2; }));
            text = file.loadFileAsString();
            expect (text.contains ("<NOTE text=\"deep\"/>") && text.contains ("\"One\""), text);
        }

        beginTest ("a write still queued when the list is destroyed does nothing");
        {
            const auto file = folder.getChildFile ("destroyed.brv");
            int writes = 0;

            {
                ProfileList list ("UNION_REP_PROFILES", file);
                list.onWriteFinished = [&] (bool) { ++writes; };
                list.tree.appendChild (makeProfile ("Gone", "G"), nullptr);
            }

            testing::pumpFor (50);
            expectEquals (writes, 0);
            expect (! file.exists());
        }

        beginTest ("an unreadable file is kept as .bak before it is first overwritten");
        {
            const auto file = folder.getChildFile ("broken.brv");
            const juce::String brokenText ("<UNION_REP_PROFILES><UNION_REPRESENTATIVE name=\"Cut off");
            file.replaceWithText (brokenText);
            const auto backup = folder.getChildFile ("broken.brv.bak");

            ProfileList list ("UNION_REP_PROFILES", file);
            int writes = 0;
            list.onWriteFinished = [&] (bool ok) { writes += ok ? 1 : 100; };

            expect (list.tree.hasType ("UNION_REP_PROFILES") && list.tree.getNumChildren() == 0);
            testing::pumpFor (20);
            expectEquals (file.loadFileAsString(), brokenText); // untouched until something changes
            expect (! backup.exists());

            list.tree.appendChild (makeProfile ("New", "N"), nullptr);
            expect (testing::pumpUntil ([&] { return writes >= 1; }));
            expectEquals (writes, 1);
            expectEquals (backup.loadFileAsString(), brokenText);
            expect (file.loadFileAsString().contains ("\"New\""));

            // Only the first overwrite needs it: later writes leave the copy alone.
            list.tree.getChild (0).setProperty ("name", "M", nullptr);
            expect (testing::pumpUntil ([&] { return writes >= 2; }));
            expectEquals (backup.loadFileAsString(), brokenText);
            expectEquals (folder.findChildFiles (juce::File::findFiles, false, "broken*").size(), 2);

            // A file that parses is not copied.
            ProfileList reloaded ("UNION_REP_PROFILES", file);
            expectEquals (reloaded.tree.getNumChildren(), 1);
        }

        beginTest ("the file cannot pull in other files through a DOCTYPE");
        {
            folder.getChildFile ("defs.dtd").replaceWithText ("<!ENTITY leak \"from another file\">");
            const auto file = folder.getChildFile ("entity.brv");
            file.replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE UNION_REP_PROFILES SYSTEM \"defs.dtd\">\n"
                                  "<UNION_REP_PROFILES><UNION_REPRESENTATIVE name=\"&leak;\"/></UNION_REP_PROFILES>");

            ProfileList list ("UNION_REP_PROFILES", file);
            expect (! list.tree.toXmlString().contains ("another file"), list.tree.toXmlString());
        }

        beginTest ("a file that would hang or exhaust JUCE's parser is refused at once and kept as .bak");
        {
            const juce::String texts[] = {
                "<UNION_REP_PROFILES><?a ?>x</UNION_REP_PROFILES>",
                "<UNION_REP_PROFILES>" + juce::String::repeatedString ("<a>", 100000)
                    + juce::String::repeatedString ("</a>", 100000) + "</UNION_REP_PROFILES>",
            };

            for (const auto& text : texts)
            {
                const auto file = folder.getChildFile ("hostile.brv");
                folder.getChildFile ("hostile.brv.bak").deleteFile();
                file.replaceWithText (text);

                const auto read = fileBackedList::readList (file);
                expect (! read.tree.isValid());
                expect (read.mustKeepOldBytes);

                ProfileList list ("UNION_REP_PROFILES", file);
                int writes = 0;
                list.onWriteFinished = [&] (bool ok) { writes += ok ? 1 : 100; };
                list.tree.appendChild (makeProfile ("New", "N"), nullptr);
                expect (testing::pumpUntil ([&] { return writes >= 1; }));
                expectEquals (folder.getChildFile ("hostile.brv.bak").loadFileAsString(), text);
            }
        }

        beginTest ("characters XML cannot carry are left out of the written file, the text around them kept");
        {
            const auto file = folder.getChildFile ("pasted.brv");
            ProfileList list ("UNION_REP_PROFILES", file);
            int writes = 0;
            list.onWriteFinished = [&] (bool ok) { writes += ok ? 1 : 100; };
            list.tree.appendChild (makeProfile ("P",
                                                juce::String ("A") + juce::String::charToString (0x0c) + "B"
                                                    + juce::String::charToString (0x1b)
                                                    + juce::String::charToString (0xfffe) + "C\tD"),
                                   nullptr);
            expect (testing::pumpUntil ([&] { return writes >= 1; }));

            ProfileList reloaded ("UNION_REP_PROFILES", file);
            expectEquals (reloaded.tree.getNumChildren(), 1);
            expectEquals (reloaded.tree.getChild (0)["name"].toString(), juce::String ("ABC\tD"));
        }

        beginTest ("a failed write reports false and an invalid list node writes nothing");
        {
            const auto blocker = folder.getChildFile ("not-a-folder");
            blocker.replaceWithText ("x");
            ProfileList list ("UNION_REP_PROFILES", blocker.getChildFile ("list.brv"));
            juce::Array<bool> results;
            list.onWriteFinished = [&] (bool ok) { results.add (ok); };

            list.writeToXmlFile();
            expect (results == juce::Array<bool> { false });

            list.tree = juce::ValueTree();
            list.writeToXmlFile();
            expectEquals (results.size(), 1);
        }
    }
};

static FileBasedValueTreeArrayTest fileBasedValueTreeArrayTest;
} // namespace brvn
