namespace brvn::tests
{
namespace
{
// The smallest record that a typed list can hold, with a JSON form.
struct TestItem
{
    TestItem (juce::ValueTree node, juce::UndoManager* um) : tree (std::move (node)), undoManager (um)
    {
        name.referTo (tree, "name", undoManager, {});
    }

    TestItem (const TestItem& other) : TestItem (other.tree, other.undoManager) {}

    TestItem& operator= (const TestItem& other)
    {
        tree = other.tree;
        undoManager = other.undoManager;
        name.referTo (tree, "name", undoManager, {});
        return *this;
    }

    static juce::ValueTree createDefault()
    {
        juce::ValueTree node ("ITEM");
        node.setProperty ("name", "", nullptr);
        return node;
    }

    juce::var toJSON() const { return valueTreeHelpers::getPropertiesAsJSON (tree); }

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;
    juce::CachedValue<juce::String> name;
};

juce::ValueTree makeItem (const juce::String& name)
{
    auto node = TestItem::createDefault();
    node.setProperty ("name", name, nullptr);
    return node;
}
} // namespace

class ValueTreeObjectArrayTests final : public juce::UnitTest
{
public:
    ValueTreeObjectArrayTests() : juce::UnitTest ("Typed value-tree lists", "brvn_data_structures") {}

    void runTest() override
    {
        beginTest ("getObjects gives live views of every child, in order and whatever its type");
        {
            juce::UndoManager undo;
            juce::ValueTree listNode ("ITEM_LIST");
            listNode.appendChild (makeItem ("first"), nullptr);
            listNode.appendChild (juce::ValueTree ("OTHER"), nullptr);
            ValueTreeObjectArray<TestItem> list (listNode, &undo);

            auto objects = list.getObjects();
            expectEquals (objects.size(), 2);
            expectEquals (objects.getReference (0).name.get(), juce::String ("first"));
            expect (objects.getReference (1).tree == listNode.getChild (1));
            expect (objects.getReference (0).undoManager == &undo);

            objects.getReference (0).name = "renamed";
            expectEquals (listNode.getChild (0)["name"].toString(), juce::String ("renamed"));
            expect (undo.canUndo());

            expect (ValueTreeObjectArray<TestItem> ({}, nullptr).getObjects().isEmpty());
            expect (ValueTreeObjectArray<TestItem> (juce::ValueTree ("ITEM_LIST"), nullptr).getObjects().isEmpty());
        }

        beginTest ("createWithDefaultObject gives a parentless list node holding one default record");
        {
            auto listNode = ValueTreeObjectArray<TestItem>::createWithDefaultObject ("ITEM_LIST");
            expect (listNode.hasType ("ITEM_LIST") && ! listNode.getParent().isValid());
            expectEquals (listNode.getNumProperties(), 0);
            expectEquals (listNode.getNumChildren(), 1);
            expect (listNode.getChild (0).isEquivalentTo (TestItem::createDefault()));
        }

        beginTest ("removeObject removes the record's own node only, without recording it");
        {
            juce::UndoManager undo;
            juce::ValueTree listNode ("ITEM_LIST");
            listNode.appendChild (makeItem ("same"), nullptr);
            listNode.appendChild (makeItem ("same"), nullptr);
            ValueTreeObjectArray<TestItem> list (listNode, &undo);

            list.removeObject (TestItem (listNode.getChild (0).createCopy(), nullptr));
            expectEquals (listNode.getNumChildren(), 2);

            const auto second = listNode.getChild (1);
            list.removeObject (list.getObjects().getReference (1));
            expectEquals (listNode.getNumChildren(), 1);
            expect (listNode.indexOf (second) < 0);
            expect (! undo.canUndo());

            ValueTreeObjectArray<TestItem> ({}, nullptr).removeObject (TestItem (makeItem ("x"), nullptr));
        }

        beginTest ("hasObjectWithProperty looks at record nodes, or with the flag only below them");
        {
            juce::ValueTree listNode ("ROLE_LIST");
            auto role = makeItem ("role");
            juce::ValueTree studio ("STUDIO_REF");
            studio.setProperty ("name", "Studio B", nullptr);
            role.appendChild (studio, nullptr);
            listNode.appendChild (role, nullptr);
            ValueTreeObjectArray<TestItem> list (listNode, nullptr);

            expect (list.hasObjectWithProperty ("name", "role", false));
            expect (! list.hasObjectWithProperty ("name", "Studio B", false));
            expect (list.hasObjectWithProperty ("name", "Studio B", true));
            expect (! list.hasObjectWithProperty ("name", "role", true));

            // A void value matches any record node that lacks the property (JUCE's void equality).
            expect (list.hasObjectWithProperty ("absent", juce::var(), false));
            expect (
                ! ValueTreeObjectArray<TestItem> ({}, nullptr).hasObjectWithProperty ("absent", juce::var(), false));
        }

        beginTest ("toJSONArray is null for an empty list and an array otherwise");
        {
            juce::ValueTree listNode ("ITEM_LIST");
            ValueTreeObjectArray<TestItem> list (listNode, nullptr);
            expect (list.toJSONArray().isVoid());
            expectEquals (juce::JSON::toString (list.toJSONArray(), true), juce::String ("null"));

            listNode.appendChild (makeItem ("only"), nullptr);
            expectEquals (juce::JSON::toString (list.toJSONArray(), true), juce::String (R"([{"name": "only"}])"));
        }

        beginTest ("assignment takes another node with its undo manager, but keeps its own for the same node");
        {
            juce::UndoManager first, second;
            juce::ValueTree listNode ("ITEM_LIST"), otherNode ("ITEM_LIST");
            ValueTreeObjectArray<TestItem> list (listNode, &first);

            list = ValueTreeObjectArray<TestItem> (listNode, &second);
            expect (list.undoManager == &first);

            list = ValueTreeObjectArray<TestItem> (otherNode, &second);
            expect (list.tree == otherNode && list.undoManager == &second);
        }

        beginTest ("addObject and clear go through the list's undo manager");
        {
            juce::UndoManager undo;
            juce::ValueTree listNode ("ITEM_LIST");
            ValueTreeObjectArray<TestItem> list (listNode, &undo);

            list.addObject (TestItem (makeItem ("a"), nullptr));
            list.addObject (TestItem (makeItem ("b"), nullptr));
            expectEquals (list.size(), 2);
            expectEquals (listNode.getChild (1)["name"].toString(), juce::String ("b"));

            undo.beginNewTransaction();
            list.clear();
            expectEquals (list.size(), 0);
            undo.undo();
            expectEquals (list.size(), 2);
        }
    }
};

static ValueTreeObjectArrayTests valueTreeObjectArrayTests;
} // namespace brvn::tests
