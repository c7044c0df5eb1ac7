/*
 * Checks the plug-in's state tree from its default content through replacement and name escaping
 * to the stored bytes and back. The helpers flatten a node into lists of names or types, so that
 * one comparison covers content and order together. The sections share no state, so they can be
 * moved or changed separately. The later ones lean on the escaping shown earlier, because names
 * that are not valid XML names must survive the text form. A static instance at the end registers
 * the test with JUCE.
 */
#include "PluginStateTree.h"

#include <brvn_data_structures/brvn_data_structures.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// Names the stored type of a value, which a comparison of values could hide since juce::var
// converts between types. A double or a void value gives "other".
juce::String typeName (const juce::var& v)
{
    if (v.isString())
        return "text";
    if (v.isBool())
        return "bool";
    if (v.isInt() || v.isInt64())
        return "int";
    return "other";
}

// Logs what a listener on the root is told, with property names in the order of the calls. JUCE
// also reports changes in nodes below the one listened to, so a property set inside an attached
// group would appear here too.
struct ChangeCounter final : juce::ValueTree::Listener
{
    juce::StringArray properties;
    int childrenAdded = 0, childrenRemoved = 0;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override
    {
        properties.add (p.toString());
    }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++childrenAdded; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++childrenRemoved; }
};

// Keeps the tree's own order, which the expectations rely on: setting an existing property leaves
// its place alone, while a new one goes to the end.
juce::StringArray propertyNames (const juce::ValueTree& node)
{
    juce::StringArray names;
    for (int i = 0; i < node.getNumProperties(); ++i)
        names.add (node.getPropertyName (i).toString());
    return names;
}

// Lists direct children only; grandchildren need a call on the child itself.
juce::StringArray childTypes (const juce::ValueTree& node)
{
    juce::StringArray types;
    for (const auto& child : node)
        types.add (child.getType().toString());
    return types;
}
} // namespace

// A failed expectation is recorded and the run goes on, so later lines may work on a node that was
// not found. JUCE then gives an invalid tree whose properties read as void, and the following
// checks fail instead of crashing.
class PluginStateTreeTest final : public juce::UnitTest
{
public:
    PluginStateTreeTest() : juce::UnitTest ("plug-in state tree", "corvina") {}

    void runTest() override
    {
        beginTest ("the default tree has every group, property and type in order");
        {
            const auto root = pluginState::createDefaultState();
            expectEquals (root.getType().toString(), juce::String ("root"));

            expectEquals (
                propertyNames (root).joinIntoString (","),
                juce::String ("currentComponent,isLoggedIn,hasBeenSent,updatedSinceLastSend,loadFromRINRefreshToggle"));
            // The types are pinned as well as the names: the toggle is an int and the flags are
            // booleans, whereas a tree restored from XML holds text throughout.
            juce::StringArray rootTypes;
            for (int i = 0; i < root.getNumProperties(); ++i)
                rootTypes.add (typeName (root[root.getPropertyName (i)]));
            expectEquals (rootTypes.joinIntoString (","), juce::String ("text,bool,bool,bool,int"));
            expectEquals (root["currentComponent"].toString(), juce::String ("CreditScreenComponent"));

            expectEquals (childTypes (root).joinIntoString (","),
                          juce::String ("CreditGroup,EditSongInfoGroup,LyricsGroup,StudioGroup,PublisherGroup"));

            const auto credits = root.getChildWithName ("CreditGroup");
            expectEquals (propertyNames (credits).joinIntoString (","), juce::String ("currentCreditUUID,song,artist"));
            expectEquals (credits.getNumChildren(), 0);

            const auto songInfo = root.getChildWithName ("EditSongInfoGroup");
            // The count and the names at both ends (0 and 34) pin the list without spelling it
            // out. Adding a property means changing the count, and appending one also moves the
            // last index.
            expectEquals (songInfo.getNumProperties(), 35);
            expectEquals (propertyNames (songInfo)[0], juce::String ("isLabel"));
            expectEquals (propertyNames (songInfo)[34], juce::String ("primary_image"));
            for (int i = 0; i < songInfo.getNumProperties(); ++i)
            {
                const auto property = songInfo.getPropertyName (i);
                const auto& value = songInfo[property];
                // This flag starts as a real false; the other 34 start as empty text, which
                // isSameAnswer treats as not answered.
                if (property == juce::Identifier ("hasUnregisteredRecordLabel"))
                    expect (value.isBool() && ! static_cast<bool> (value));
                else
                    expect (value.isString() && value.toString().isEmpty(), property.toString());
            }
            expectEquals (childTypes (songInfo).joinIntoString (","), juce::String ("SessionComponent,ALBUMREF"));
            expectEquals (songInfo.getChild (0).getNumChildren(), 0);

            // The ALBUM node sits below ALBUMREF rather than beside it, so the album's properties
            // are two levels under the song info.
            const auto albumRef = songInfo.getChild (1);
            expectEquals (propertyNames (albumRef).joinIntoString (","), juce::String ("track_number,disk_number"));
            expectEquals (childTypes (albumRef).joinIntoString (","), juce::String ("ALBUM"));
            expectEquals (propertyNames (albumRef.getChild (0)).joinIntoString (","),
                          juce::String ("album_title,artist_name,catalog_id,emails,genre,grid,notes,release_date,"
                                        "upc_ean,version,project_id,id,hash_id,is_searchable,is_viewable,is_public,"
                                        "is_locked,primary_image"));

            const auto lyrics = root.getChildWithName ("LyricsGroup");
            expectEquals (propertyNames (lyrics).joinIntoString (","), juce::String ("lyrics,isExplicit"));
            expect (lyrics["isExplicit"].isBool());

            for (auto group : { "StudioGroup", "PublisherGroup" })
            {
                const auto node = root.getChildWithName (group);
                expect (node.getNumProperties() == 0 && node.getNumChildren() == 0, group);
            }
        }

        beginTest ("replacement keeps the root object and makes its content equal to the new one");
        {
            auto root = pluginState::createDefaultState();
            // Copying a juce::ValueTree copies the reference, so both variables point at one node,
            // and == below compares that identity rather than the content.
            const auto holder = root; // a screen's reference to the root
            // This reference keeps the removed group alive, so that its missing parent can be
            // checked after the replacement.
            const auto oldGroup = root.getChildWithName ("CreditGroup");

            // The type differs from the root's on purpose, to show that the replacement takes over
            // properties and children but not the type.
            juce::ValueTree content ("somethingElse");
            content.setProperty ("loadFromRINRefreshToggle", "0", nullptr); // int 0 -> text "0": a change
            content.setProperty ("currentComponent", "CreditScreenComponent", nullptr); // same value and type
            content.setProperty ("extra", 5, nullptr);
            content.appendChild (juce::ValueTree ("CreditGroup").setProperty ("song", "Song", nullptr), nullptr);
            content.appendChild (juce::ValueTree ("StudioGroup"), nullptr);

            ChangeCounter counter;
            // The root stores a plain pointer to the listener, and the counter is destroyed before
            // the root, so it has to be removed again in this block.
            root.addListener (&counter);
            pluginState::replaceContent (root, content);
            root.removeListener (&counter);

            expect (holder == root);
            expectEquals (root.getType().toString(), juce::String ("root"));
            // The two surviving properties keep their old places although the new content names
            // them the other way round; "extra" comes last because it is new.
            expectEquals (propertyNames (root).joinIntoString (","),
                          juce::String ("currentComponent,loadFromRINRefreshToggle,extra"));
            expect (root["loadFromRINRefreshToggle"].isString());
            expectEquals (childTypes (root).joinIntoString (","), juce::String ("CreditGroup,StudioGroup"));
            // The song name was set before the copy was attached, so it arrives with the added
            // child and is missing from the logged property changes.
            expectEquals (root.getChild (0)["song"].toString(), juce::String ("Song"));

            // Removed: isLoggedIn, hasBeenSent, updatedSinceLastSend; changed: the toggle; added: extra.
            expectEquals (counter.properties.joinIntoString (","),
                          juce::String ("updatedSinceLastSend,hasBeenSent,isLoggedIn,loadFromRINRefreshToggle,extra"));
            // All five default groups go, even the two whose types come back: groups are not
            // matched by type and reused.
            expectEquals (counter.childrenRemoved, 5);
            expectEquals (counter.childrenAdded, 2);

            expect (! oldGroup.getParent().isValid(), "the old group is detached");
            // Equal content would not make these equal, since != compares the nodes. Sharing a
            // node would be wrong because a child can have only one parent.
            expect (root.getChild (0) != content.getChild (0), "children are copies");
        }

        beginTest ("replacement by one of the root's own children");
        {
            auto root = pluginState::createDefaultState();
            root.getChildWithName ("StudioGroup").appendChild (juce::ValueTree ("StudioDataComponent"), nullptr);
            // The source is itself removed from the root during the call. It has one child and no
            // properties, so the root must end with exactly that child and no properties.
            pluginState::replaceContent (root, root.getChildWithName ("StudioGroup"));
            expectEquals (childTypes (root).joinIntoString (","), juce::String ("StudioDataComponent"));
            expectEquals (root.getNumProperties(), 0);
        }

        beginTest ("names that are not XML names are escaped, and the escape is undone");
        {
            struct Case
            {
                const char* name;
                const char* stored;
            };
            // The offending character's code is written as four hex digits: "/" is 002F, so
            // "Mixing/Mastering" becomes "Mixing_x002F_Mastering". Digits, hyphens and dots are
            // escaped only at the start of a name, as "2nd" and "-NONE" show against "Session0"
            // and "Mixing-Mastering". In "a_x0041_b" the first underscore is escaped, since
            // decoding would otherwise turn the name into "aAb"; "ZZZZ" is not hex, so that name
            // stays.
            const Case cases[] = {
                { "Session0", "Session0" },
                { "Mixing-Mastering", "Mixing-Mastering" },
                { "RIN_Unused_Sessions", "RIN_Unused_Sessions" },
                { "Mixing/Mastering", "Mixing_x002F_Mastering" },
                { "2nd", "_x0032_nd" },
                { "-NONE", "_x002D_NONE" },
                { "Overdub Session", "Overdub_x0020_Session" },
                { "a_x0041_b", "a_x005F_x0041_b" }, // a literal escape stays literal
                { "a_xZZZZ_b", "a_xZZZZ_b" },
                { "a:b", "a_x003A_b" },
                { "v1.2", "v1.2" },
                { ".hidden", "_x002E_hidden" },
                { u8"Pr\u00E9-production", "Pr_x00E9_-production" },
            };

            for (const auto& c : cases)
            {
                // The accented name needs fromUTF8, because juce::String's plain constructor
                // expects ASCII. The stored forms are pure ASCII and can use it.
                const auto name = juce::String::fromUTF8 (c.name);
                const auto stored = pluginState::encodeXmlName (name);
                expectEquals (stored, juce::String (c.stored));
                expect (juce::XmlElement::isValidXmlName (stored), stored);
                expectEquals (pluginState::decodeXmlName (stored), name);
            }

            // Several escapes in one name, next to each other as well as apart: here just the
            // round trip counts, not the stored form.
            const auto accented = juce::String::fromUTF8 (u8"Pr\u00E9-prod \u00B7 Ma\u00EEtre");
            expectEquals (pluginState::decodeXmlName (pluginState::encodeXmlName (accented)), accented);
        }

        beginTest ("the stored XML brings back odd node types and property names, values as text");
        {
            auto root = pluginState::createDefaultState();
            juce::ValueTree group ("Mixing/Mastering");
            group.setProperty ("role0", "Mixing Engineer", nullptr);
            // Covers an escaped property name and a value that is not text in one go.
            group.setProperty ("odd name", true, nullptr);
            root.getChildWithName ("CreditGroup").appendChild (group, nullptr);

            const auto xml = pluginState::createXml (root);
            const auto text = xml->toString (juce::XmlElement::TextFormat().singleLine());
            expect (juce::parseXML (text) != nullptr, "the stored text parses");

            const auto restored = pluginState::fromXml (*juce::parseXML (text));
            // Looking the group up by its original name succeeds only if the type was decoded; the
            // escaped form would not be found.
            const auto back = restored.getChildWithName ("CreditGroup").getChildWithName ("Mixing/Mastering");
            expect (back.isValid());
            expectEquals (back["role0"].toString(), juce::String ("Mixing Engineer"));
            // A boolean true is written as "1" and stays text afterwards, which is why screens
            // compare answers instead of raw values.
            expect (back["odd name"].isString() && back["odd name"].toString() == "1");
            expect (restored.getChildWithName ("LyricsGroup")["isExplicit"].isString());
            // The false argument makes the order of attributes count. The match holds although the
            // restored values are text, because true and "1" are written alike.
            expect (pluginState::createXml (restored)->isEquivalentTo (xml.get(), false),
                    "storing the restored tree gives the same XML");
        }

        beginTest ("the chunk is written byte for byte as the framework's XML writer wrote it, and reads back");
        {
            // Stored projects are compared byte for byte by hosts and by the plug-in itself: the
            // direct writer must give what copyXmlToBinary gave for every kind of character.
            auto root = pluginState::createDefaultState();
            auto credit = juce::ValueTree ("Credit");
            const char* const values[] = {
                "plain words, digits 0-9 and ;:-()_+=?!$#@[]/|*%~{}'\\",
                "markup & \"quotes\" <tag> and 'apostrophes'",
                "tab\tline\nreturn\r end",
                u8"Caf\u00E9 \u00B7 \u65E5\u672C \U0001F3B5",
                "control \x01\x1f characters and \xef\xbf\xbe",
                "",
            };

            for (int i = 0; i < (int) std::size (values); ++i)
                credit.setProperty ("value" + juce::String (i), juce::String::fromUTF8 (values[i]), nullptr);

            // Values that are not strings go through their text form, here "1" and "2.5".
            credit.setProperty ("flag", true, nullptr);
            credit.setProperty ("number", 2.5, nullptr);
            credit.appendChild (juce::ValueTree ("Mixing/Mastering").setProperty ("2nd", "x", nullptr), nullptr);
            root.getChildWithName ("CreditGroup").appendChild (credit, nullptr);

            // The root's type is given directly, as the builder below names children only; "root"
            // needs no escaping.
            juce::XmlElement framework ("root");
            {
                // The framework's own element, built as the plug-in built it before.
                std::function<void (juce::XmlElement&, const juce::ValueTree&)> build =
                    [&] (juce::XmlElement& xml, const juce::ValueTree& tree)
                {
                    // Attributes follow the property order, which matters because the comparison
                    // is made on bytes.
                    for (int i = 0; i < tree.getNumProperties(); ++i)
                    {
                        const auto name = tree.getPropertyName (i);
                        // Control characters such as 0x01 and the code point U+FFFE are not
                        // allowed in XML 1.0, so the expected text is built from the filtered
                        // value.
                        xml.setAttribute (pluginState::encodeXmlName (name.toString()),
                                          brvn::safeXml::withoutNonXmlCharacters (tree[name].toString()));
                    }

                    for (const auto& child : tree)
                        build (*xml.createNewChildElement (pluginState::encodeXmlName (child.getType().toString())),
                               child);
                };
                build (framework, root);
            }

            juce::MemoryBlock expected;
            juce::AudioProcessor::copyXmlToBinary (framework, expected);
            const auto chunk = pluginState::chunkOf (root);
            // The message skips the magic number and the length, four bytes each, and shows the
            // XML text; the terminating zero ends the string.
            expect (chunk == expected, juce::String (static_cast<const char*> (chunk.getData()) + 8));
            expect (pluginState::createXml (root)->isEquivalentTo (&framework, false));

            // Reading succeeds because the credit was added to a full default tree: a root lacking
            // one of the five groups would be refused.
            const auto reading = pluginState::readChunk (chunk.getData(), (int) chunk.getSize());
            expectEquals (reading.whyNot, juce::String());
            expect (pluginState::chunkOf (reading.state) == chunk, "the restored tree stores the same bytes");
            const auto back = reading.state.getChildWithName ("CreditGroup").getChildWithName ("Credit");
            // Markup characters and multi-byte text must come back unchanged. The value with
            // control characters is not compared, since it was filtered on the way out.
            expectEquals (back["value1"].toString(), juce::String::fromUTF8 (values[1]));
            expectEquals (back["value3"].toString(), juce::String::fromUTF8 (values[3]));
            expectEquals (back.getChild (0).getType().toString(), juce::String ("Mixing/Mastering"));
            expectEquals (back.getChild (0)["2nd"].toString(), juce::String ("x"));
        }
    }
};

// JUCE's UnitTest constructor adds the object to a global list that the test runner goes through,
// so it needs static lifetime and no other call.
static PluginStateTreeTest pluginStateTreeTest;
