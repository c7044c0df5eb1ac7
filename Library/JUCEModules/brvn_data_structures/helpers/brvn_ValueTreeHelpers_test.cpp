/*
 * Exercises the value-tree helpers on small trees built in memory, through two juce::UnitTest
 * classes. The first covers reading properties, JSON output and the recursive child search; the
 * second covers value types, merging, undo, and the results for empty and invalid nodes. Each
 * class has one static instance, whose construction puts it in JUCE's global test list, where a
 * runner finds it. Trees are set up with a null undo manager, so an undo reverts only what the
 * helper under test did.
 */
namespace brvn::tests
{
/** The module's built-in self test, run by the desktop program's test runner too. */
class ValueTreeHelperTests final : public juce::UnitTest
{
public:
    ValueTreeHelperTests() : juce::UnitTest ("Valuetree Helpers", "brvn_data_structures") {}

    void runTest() override
    {
        beginTest ("ValueTreeHelpers");

        juce::NamedValueSet twoProperties;
        twoProperties.set ("Prop1", "Val1");
        twoProperties.set ("Prop2", "Val2");
        // The helper runs once with two properties and once with none, so the empty set is checked
        // by the same code. It opens its own beginTest section on each call.
        testGetProperties (twoProperties);
        testGetProperties ({});

        beginTest ("getPropertiesAsJSON()");
        {
            juce::ValueTree node ("TestValueTree");
            node.setProperty ("Prop1", "Val1", nullptr);
            node.setProperty ("Prop2", "Val2", nullptr);
            // The true argument asks for single-line JSON, so the comparison depends on the exact
            // spacing and on the properties keeping the order in which they were set.
            expectEquals (juce::JSON::toString (valueTreeHelpers::getPropertiesAsJSON (node), true),
                          juce::String (R"({"Prop1": "Val1", "Prop2": "Val2"})"));
            expectEquals (
                juce::JSON::toString (valueTreeHelpers::getPropertiesAsJSON (juce::ValueTree ("TestValueTree")), true),
                juce::String ("{}"));
        }

        testHasChildWithPropertyRecursive();
    }

    void testGetProperties (const juce::NamedValueSet& properties)
    {
        beginTest ("getProperties()");
        juce::ValueTree node ("TestValueTree");

        for (const auto& property : properties)
            node.setProperty (property.name, property.value, nullptr);

        const auto result = valueTreeHelpers::getProperties (node);
        // Comparing the sizes first catches surplus properties, which the loop below would miss
        // because it looks up only the expected names.
        expectEquals (result.size(), properties.size());

        for (const auto& property : properties)
            expectEquals (result[property.name].toString(), property.value.toString());
    }

    void testHasChildWithPropertyRecursive()
    {
        beginTest ("hasChildWithPropertyRecursive()");
        juce::ValueTree groups ("ParameterGroups");
        // The ids sit two levels below the root, on the Parameter nodes, while the Group nodes
        // carry only a name. A search limited to direct children would therefore fail to find
        // "distortion".
        const std::pair<const char*, juce::StringArray> layout[] = { { "Tone Controls", { "distortion", "reverb" } },
                                                                     { "Other Controls", { "drywet", "gain" } } };

        for (const auto& [groupName, parameterIds] : layout)
        {
            juce::ValueTree group ("Group");
            group.setProperty ("name", groupName, nullptr);

            for (const auto& parameterId : parameterIds)
            {
                juce::ValueTree parameter ("Parameter");
                parameter.setProperty ("id", parameterId, nullptr);
                parameter.setProperty ("value", 0.5, nullptr);
                group.appendChild (parameter, nullptr);
            }

            groups.appendChild (group, nullptr);
        }

        expect (valueTreeHelpers::hasChildWithPropertyRecursive (groups, "id", "distortion"),
                "Returned false for existing property value.");
        // An unknown id makes the search visit the whole tree before it answers false.
        expect (! valueTreeHelpers::hasChildWithPropertyRecursive (groups, "id", "somebunkvalue"),
                "Returned true for nonexistent property value.");
    }
};

// Constructing this object registers the test; nothing else in the file refers to it.
static ValueTreeHelperTests valueTreeHelperTests;

//==============================================================================
class ValueTreeHelpersBehaviourTests final : public juce::UnitTest
{
public:
    ValueTreeHelpersBehaviourTests()
        : juce::UnitTest ("Value-tree helpers: merging and searching", "brvn_data_structures")
    {
    }

    void runTest() override
    {
        beginTest ("getPropertiesAsJSON keeps each value's type");
        {
            juce::ValueTree node ("N");
            node.setProperty ("text", "a", nullptr);
            node.setProperty ("count", 3, nullptr);
            // 5000000000 is above the 32-bit limit, so it shows that a large number comes out with
            // all its digits.
            node.setProperty ("big", (juce::int64) 5000000000LL, nullptr);
            node.setProperty ("flag", true, nullptr);
            node.setProperty ("nothing", juce::var(), nullptr);
            // The child must not show up in the expected text, since only the node's own
            // properties are exported.
            node.appendChild (juce::ValueTree ("Child"), nullptr);
            expectEquals (
                juce::JSON::toString (valueTreeHelpers::getPropertiesAsJSON (node), true),
                juce::String (R"({"text": "a", "count": 3, "big": 5000000000, "flag": true, "nothing": null})"));
            // An invalid node still gives an object, printed as {}, and not a void value.
            expectEquals (juce::JSON::toString (valueTreeHelpers::getPropertiesAsJSON ({}), true), juce::String ("{}"));
        }

        beginTest ("setPropertiesFromJSON takes scalars, 64-bit integers included, and skips the rest");
        {
            juce::ValueTree node ("N");
            // The three names are filled beforehand so that a skipped member can be told from one
            // that was written as void: only a skipped one still reads "kept".
            for (auto* propertyName : { "nothing", "list", "object" })
                node.setProperty (propertyName, "kept", nullptr);

            // The members cover each accepted type and three refused ones. 9876543210 does not fit
            // in 32 bits, so the reader delivers it as int64, while 7 arrives as a plain int.
            const auto json = juce::JSON::parse (R"({"count": 7, "text": "x", "nothing": null, "list": [1, 2],
                                                    "object": {"a": 1}, "flag": true, "ratio": 0.25,
                                                    "cloudId": 9876543210})");
            valueTreeHelpers::setPropertiesFromJSON (node, json);

            // The type is checked along with the number, because a var holding the text "7" would
            // also convert to 7.
            expect (node["count"].isInt() && (int) node["count"] == 7);
            expectEquals (node["text"].toString(), juce::String ("x"));
            expect (node["flag"].isBool() && (bool) node["flag"]);
            expect (node["ratio"].isDouble());
            expect (node["cloudId"].isInt64() && (juce::int64) node["cloudId"] == 9876543210LL);

            for (auto* propertyName : { "nothing", "list", "object" })
                expectEquals (node[propertyName].toString(), juce::String ("kept"), propertyName);

            juce::ValueTree untouched ("N");
            // Neither a string var nor a void one holds an object, so both calls must return
            // before setting anything.
            valueTreeHelpers::setPropertiesFromJSON (untouched, juce::var ("not an object"));
            valueTreeHelpers::setPropertiesFromJSON (untouched, juce::var());
            expectEquals (untouched.getNumProperties(), 0);
        }

        beginTest ("copyPropertiesWithoutOverwriting fills only what the destination lacks");
        {
            juce::ValueTree destination ("P");
            destination.setProperty ("name", "Kept Name", nullptr);
            // The empty text, the 0 and the false below are the three present values that count as
            // not filled in; "name" is the one usable value that has to survive.
            destination.setProperty ("city", "", nullptr);
            destination.setProperty ("count", 0, nullptr);
            destination.setProperty ("flag", false, nullptr);

            juce::ValueTree source ("P");
            source.setProperty ("name", "Other Name", nullptr);
            source.setProperty ("city", "Nashville", nullptr);
            source.setProperty ("count", 5, nullptr);
            source.setProperty ("flag", true, nullptr);
            source.setProperty ("post_code", "37203", nullptr);
            source.appendChild (juce::ValueTree ("Child"), nullptr);

            // A fresh UndoManager opens a transaction with its first action, so all the copies
            // made by the call below land in one transaction.
            juce::UndoManager undo;
            valueTreeHelpers::copyPropertiesWithoutOverwriting (source, destination, &undo);

            expectEquals (destination["name"].toString(), juce::String ("Kept Name"));
            expectEquals (destination["city"].toString(), juce::String ("Nashville"));
            expectEquals ((int) destination["count"], 5);
            expect ((bool) destination["flag"]);
            expectEquals (destination["post_code"].toString(), juce::String ("37203"));
            // The source has a child and the destination must still have none, as only properties
            // are merged.
            expectEquals (destination.getNumChildren(), 0);

            // One undo takes back the whole merge: "city" returns to its empty text, and
            // "post_code", which the merge added, disappears altogether instead of staying behind
            // as void.
            undo.undo();
            expectEquals (destination["city"].toString(), juce::String());
            expect (! destination.hasProperty ("post_code"));

            // Neither an invalid source nor an invalid destination does anything.
            valueTreeHelpers::copyPropertiesWithoutOverwriting ({}, destination, nullptr);
            valueTreeHelpers::copyPropertiesWithoutOverwriting (source, {}, nullptr);
        }

        beginTest ("hasPropertyContaining searches the whole subtree, ignoring case");
        {
            // Only the grandchild has a property, so a match from the root proves that the search
            // goes down two levels.
            juce::ValueTree root ("Root");
            juce::ValueTree child ("Child");
            juce::ValueTree grandchild ("Grandchild");
            grandchild.setProperty ("name", "Abbey Road Studios", nullptr);
            child.appendChild (grandchild, nullptr);
            root.appendChild (child, nullptr);

            // The flag is false here and the match is still expected, which pins down that the
            // search descends whatever the caller passes.
            expect (valueTreeHelpers::hasPropertyContaining (root, "ROAD", false));
            expect (valueTreeHelpers::hasPropertyContaining (root, "abbey road", true));
            expect (! valueTreeHelpers::hasPropertyContaining (root, "Capitol", true));
            expect (valueTreeHelpers::hasPropertyContaining (root, "", true));
            // Empty text matches any property, but there has to be one: a node without properties,
            // or an invalid node, gives false.
            expect (! valueTreeHelpers::hasPropertyContaining (juce::ValueTree ("Empty"), "", true));
            expect (! valueTreeHelpers::hasPropertyContaining ({}, "", true));
        }

        beginTest ("hasChildWithPropertyRecursive ignores the node itself and treats a missing property as void");
        {
            juce::ValueTree root ("Root");
            root.setProperty ("id", "self", nullptr);
            juce::ValueTree child ("Child");
            child.setProperty ("id", "child", nullptr);
            root.appendChild (child, nullptr);

            // The value "self" exists only on the starting node, which is not examined.
            expect (! valueTreeHelpers::hasChildWithPropertyRecursive (root, "id", "self"));
            // The only node below the root has a non-void id, so nothing matches void yet.
            // Appending a node without an id under that child makes the same search succeed.
            expect (! valueTreeHelpers::hasChildWithPropertyRecursive (root, "id", juce::var()));
            child.appendChild (juce::ValueTree ("NoId"), nullptr);
            expect (valueTreeHelpers::hasChildWithPropertyRecursive (root, "id", juce::var()));
            expect (! valueTreeHelpers::hasChildWithPropertyRecursive ({}, "id", juce::var()));
        }

        beginTest ("resetProperties voids every property, keeps them present and can be undone");
        {
            juce::ValueTree node ("STUDIO_REF");
            node.setProperty ("name", "Studio A", nullptr);
            node.setProperty ("id", 12, nullptr);
            node.appendChild (juce::ValueTree ("Child"), nullptr);

            juce::UndoManager undo;
            // Starts a transaction so that the resets that follow are grouped and a single undo
            // restores both properties.
            undo.beginNewTransaction();
            valueTreeHelpers::resetProperties (node, &undo);

            // The count stays at 2 because the properties are blanked, not removed; reading a
            // removed property would also give void, so the isVoid checks alone could not tell the
            // difference.
            expectEquals (node.getNumProperties(), 2);
            expect (node["name"].isVoid() && node["id"].isVoid());
            expectEquals (node.getNumChildren(), 1);

            undo.undo();
            expectEquals (node["name"].toString(), juce::String ("Studio A"));
            expectEquals ((int) node["id"], 12);
        }

        beginTest ("getOrAppendChildWithType finds the first child or appends an undoable empty one");
        {
            juce::ValueTree parent ("P");
            juce::ValueTree first ("L");
            first.setProperty ("n", 1, nullptr);
            parent.appendChild (first, nullptr);
            parent.appendChild (juce::ValueTree ("L"), nullptr);
            // ValueTree equality means the same underlying node, not equal contents, so this
            // proves that the first of the two "L" children was returned and not a copy.
            expect (valueTreeHelpers::getOrAppendChildWithType (parent, "L", nullptr) == first);

            juce::UndoManager undo;
            auto added = valueTreeHelpers::getOrAppendChildWithType (parent, "M", &undo);
            // The two "L" children hold indices 0 and 1, so the appended node is at 2. Its parent
            // is checked to show that the returned handle refers to the node in the tree.
            expect (added.getParent() == parent && parent.indexOf (added) == 2 && added.getNumProperties() == 0);
            undo.undo();
            expectEquals (parent.getNumChildren(), 2);
            expect (! valueTreeHelpers::getOrAppendChildWithType ({}, "M", nullptr).isValid());
        }

        beginTest ("leadingInteger reads like the order-index rule");
        {
            // The cases cover leading spaces, both signs, trailing letters, input without digits,
            // a lone sign, and a value beyond 32 bits.
            const std::pair<const char*, juce::int64> cases[] = {
                { "10", 10 },  { "  7", 7 },    { "+3", 3 },
                { "-4x", -4 }, { "12abc", 12 }, { "", 0 },
                { "abc", 0 },  { "-", 0 },      { "9876543210", 9876543210LL }
            };
            // The input text doubles as the failure message, so a failing case names itself.
            for (const auto& [text, expected] : cases)
                expect (valueTreeHelpers::leadingInteger (text) == expected, text);
        }
    }
};

static ValueTreeHelpersBehaviourTests valueTreeHelpersBehaviourTests;
} // namespace brvn::tests
