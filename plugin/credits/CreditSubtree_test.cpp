/*
 * Checks the creditSubtree functions on trees from pluginState::createDefaultState. Each case sets
 * up its own tree, adds credits through addNewCredit and then changes single properties directly,
 * so that one condition at a time decides the result. Nodes are compared with ==, which asks
 * whether both handles refer to the same node, not whether their contents match. The static object
 * at the end enters the test in JUCE's list at program start, from where a test runner can call
 * runTest.
 */
#include "CreditSubtree.h"

#include "core/PluginStateTree.h"

namespace
{
namespace ids = PluginStateIds;

// Keeps the order in which the node holds its properties, so a comparison with the result also
// fails when only the order has changed.
juce::String propertyNames (const juce::ValueTree& node)
{
    juce::StringArray names;
    for (int i = 0; i < node.getNumProperties(); ++i)
        names.add (node.getPropertyName (i).toString());
    return names.joinIntoString (",");
}

/** Files a role as the studio roles step does: studio entry > RolesList > session node > roleK. */
void addRole (juce::ValueTree credit, const juce::String& sessionNode, const juce::String& role)
{
    auto roles = credit.getChildWithName (ids::RolesComponent);
    juce::ValueTree studio (ids::StudioRolesComponent);
    studio.setProperty (ids::studioId, "", nullptr);
    juce::ValueTree list (ids::RolesList);
    juce::ValueTree session (sessionNode);
    // An ordinary role comes first, so a match on role1 shows that the search reads more than the
    // first property.
    session.setProperty ("role0", "Guitar", nullptr);
    session.setProperty ("role1", role, nullptr);
    list.appendChild (session, nullptr);
    studio.appendChild (list, nullptr);
    // Each call appends another studio entry, so two calls give hasSongwriterRole two entries to
    // search.
    roles.appendChild (studio, nullptr);
}
} // namespace

class CreditSubtreeTest final : public juce::UnitTest
{
public:
    CreditSubtreeTest() : juce::UnitTest ("Plug-in credit subtree", "corvina") {}

    void runTest() override
    {
        beginTest ("a new credit has its properties and four children in the stored order, and becomes current");
        {
            auto root = pluginState::createDefaultState();
            const auto first = creditSubtree::addNewCredit (root);
            const auto second = creditSubtree::addNewCredit (root);
            const auto group = root.getChildWithName (ids::CreditGroup);

            expectEquals (
                propertyNames (first),
                juce::String (
                    "creditUUID,isReadyToLoad,isBeingModified,isUnion,notes,other_aliases,ipn,isni,address2,phone,ipi_cae,manager,attorney,apple_artist_id,linked_to_cloud_profile,cloud_profile_type,hashid,reference_id"));
            expectEquals (first.getNumChildren(), 4);
            expectEquals (propertyNames (first.getChild (0)), juce::String ("name,email,isProfileClicked"));
            expectEquals (propertyNames (first.getChild (1)),
                          juce::String ("nameToAppear,nameLegal,isFeatureArtist,currentStudioId,currentSessionType"));
            expectEquals (propertyNames (first.getChild (2)), juce::String ("ssn,address,city,state,postal,country"));
            expectEquals (propertyNames (first.getChild (3)), juce::String ("dateOfBirth"));
            // The empty text also reads as false, so code that treats isUnion as a flag gets a
            // usable default.
            expect (first[ids::isUnion].toString().isEmpty() && ! static_cast<bool> (first[ids::isUnion]));

            // Credits are looked up by id alone, so two new ones must never share it.
            expect (first[ids::creditUUID].toString().length() == 32
                    && first[ids::creditUUID] != second[ids::creditUUID]);
            expect (group.getChild (0) == first && group.getChild (1) == second, "the order of creation");
            expectEquals (group[ids::currentCreditUUID].toString(), second[ids::creditUUID].toString());
            expect (creditSubtree::findCurrentCredit (root) == second);
        }

        beginTest ("the current credit is found afresh; none when the id is empty or stale");
        {
            auto root = pluginState::createDefaultState();
            auto group = root.getChildWithName (ids::CreditGroup);
            expect (! creditSubtree::findCurrentCredit (root).isValid(), "no credits");

            const auto credit = creditSubtree::addNewCredit (root);
            group.setProperty (ids::currentCreditUUID, "", nullptr);
            expect (! creditSubtree::findCurrentCredit (root).isValid());
            // An id of the right length that no credit holds, so the search passes every credit
            // without a match.
            group.setProperty (ids::currentCreditUUID, "0123456789abcdef0123456789abcdef", nullptr);
            expect (! creditSubtree::findCurrentCredit (root).isValid());
            group.setProperty (ids::currentCreditUUID, credit[ids::creditUUID], nullptr);
            expect (creditSubtree::findCurrentCredit (root) == credit);
        }

        beginTest ("wizard writes go through the first undo manager only while an existing credit is edited");
        {
            auto root = pluginState::createDefaultState();
            auto credit = creditSubtree::addNewCredit (root);
            juce::UndoManager first;

            expect (creditSubtree::undoManagerForCreditWrite (credit, first) == nullptr);
            credit.setProperty (ids::isBeingModified, "1", nullptr); // as a host restore leaves it
            expect (creditSubtree::undoManagerForCreditWrite (credit, first) == &first);
            credit.setProperty (ids::isBeingModified, false, nullptr);
            // The node is invalid here, so its flag reads as void and counts as false.
            expect (creditSubtree::undoManagerForCreditWrite ({}, first) == nullptr);
        }

        beginTest ("songwriter roles are found in any studio and session, whole text, any case");
        {
            // "Songwriter (Lyrics)" contains a listed role and must still fail, because whole
            // texts are compared.
            const std::pair<const char*, bool> cases[] = {
                { "Songwriter", true },           { "COMPOSER", true },  { "lyricist", true },
                { "Songwriter (Lyrics)", false }, { "Producer", false },
            };

            for (const auto& [role, expected] : cases)
            {
                // A new tree for each role, so a match from an earlier case cannot carry over.
                auto root = pluginState::createDefaultState();
                auto credit = creditSubtree::addNewCredit (root);
                // Holds no writer role, so a true result has to come from the second studio entry
                // with its different session name.
                addRole (credit, "NONE", "Bass");
                addRole (credit, "Mixing-Session", role);
                expect (creditSubtree::hasSongwriterRole (credit) == expected, role);
            }

            // A new credit's RolesComponent has no children, so there is nothing to scan.
            expect (! creditSubtree::hasSongwriterRole (creditSubtree::createNewCredit()));
        }

        beginTest ("a hand-back is isReadyToLoad turning true on the current credit only");
        {
            auto root = pluginState::createDefaultState();
            auto other = creditSubtree::addNewCredit (root);
            // Added last, so this is the credit that currentCreditUUID names.
            auto current = creditSubtree::addNewCredit (root);

            current.setProperty (ids::isReadyToLoad, true, nullptr);
            expect (creditSubtree::isHandBack (current, ids::isReadyToLoad, root));
            // The flag is still true from above; the property name alone rules this out.
            expect (! creditSubtree::isHandBack (current, ids::isBeingModified, root));
            other.setProperty (ids::isReadyToLoad, true, nullptr);
            expect (! creditSubtree::isHandBack (other, ids::isReadyToLoad, root), "not the current credit");
            // Property and credit are the right ones this time, so the new value alone decides.
            current.setProperty (ids::isReadyToLoad, false, nullptr);
            expect (! creditSubtree::isHandBack (current, ids::isReadyToLoad, root), "back to false");
        }
    }
};

static CreditSubtreeTest creditSubtreeTest;
