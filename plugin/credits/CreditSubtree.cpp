/*
 * Finds, creates and inspects Credit nodes in the state tree. CreditGroup's currentCreditUUID
 * names the credit being worked on, and a lookup walks the group's children anew, so no node is
 * kept between calls. A failed lookup gives an invalid node, which the checks here answer with no:
 * no undo manager, no songwriter role, no hand-back.
 */
#include "CreditSubtree.h"

#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"

namespace creditSubtree
{
namespace ids = PluginStateIds;

juce::ValueTree findCredit (const juce::ValueTree& root, const juce::String& creditUuid)
{
    // A credit without a creditUUID reads as empty text too, so an empty id would otherwise match
    // it.
    if (creditUuid.isEmpty())
        return {};

    for (const auto& credit : root.getChildWithName (ids::CreditGroup))
        if (credit.hasType (ids::Credit) && credit[ids::creditUUID].toString() == creditUuid)
            return credit;

    return {};
}

juce::ValueTree findCurrentCredit (const juce::ValueTree& root)
{
    // Without a CreditGroup the id reads as empty, which findCredit answers with an invalid node.
    return findCredit (root, root.getChildWithName (ids::CreditGroup)[ids::currentCreditUUID].toString());
}

juce::UndoManager* undoManagerForCreditWrite (const juce::ValueTree& credit, juce::UndoManager& firstUndoManager)
{
    // A null result makes the write one that cannot be undone; it is also the answer for an
    // invalid credit, whose flag reads as void.
    return rinBridge::isTrue (credit[ids::isBeingModified]) ? &firstUndoManager : nullptr;
}

juce::ValueTree createNewCredit()
{
    // A ValueTree is a handle to a shared node, so passing it by value still fills the caller's
    // node.
    const auto withTexts = [] (juce::ValueTree node, std::initializer_list<juce::Identifier> names)
    {
        for (const auto& name : names)
            node.setProperty (name, juce::String(), nullptr);
        return node;
    };

    juce::ValueTree credit (ids::Credit);
    credit.setProperty (ids::creditUUID, rinBridge::createUuidText(), nullptr);
    credit.setProperty (ids::isReadyToLoad, false, nullptr);
    credit.setProperty (ids::isBeingModified, false, nullptr);
    withTexts (credit,
               { ids::isUnion,
                 ids::notes,
                 ids::other_aliases,
                 ids::ipn,
                 ids::isni,
                 ids::address2,
                 ids::phone,
                 ids::ipi_cae,
                 ids::manager,
                 ids::attorney,
                 ids::apple_artist_id,
                 ids::linked_to_cloud_profile,
                 ids::cloud_profile_type,
                 ids::hashid,
                 ids::reference_id });

    auto email = withTexts (juce::ValueTree (ids::EmailComponent), { ids::name, ids::email });
    // Set after the two texts because the order of these calls becomes the property order, which
    // the unit test checks.
    email.setProperty (ids::isProfileClicked, false, nullptr);

    credit.appendChild (email, nullptr);
    credit.appendChild (
        withTexts (
            juce::ValueTree (ids::RolesComponent),
            { ids::nameToAppear, ids::nameLegal, ids::isFeatureArtist, ids::currentStudioId, ids::currentSessionType }),
        nullptr);
    credit.appendChild (withTexts (juce::ValueTree (ids::UnionInfo),
                                   { ids::ssn, ids::address, ids::city, ids::state, ids::postal, ids::country }),
                        nullptr);
    credit.appendChild (withTexts (juce::ValueTree (ids::SongWriterComponent), { ids::dateOfBirth }), nullptr);
    return credit;
}

juce::ValueTree addNewCredit (juce::ValueTree& root, juce::UndoManager* currentCreditUndoManager)
{
    auto creditGroup = root.getChildWithName (ids::CreditGroup);

    if (! creditGroup.isValid())
        return {};

    auto credit = createNewCredit();

    // The group's listeners hear of the current credit before it is in the tree.
    creditGroup.setProperty (ids::currentCreditUUID, credit[ids::creditUUID], currentCreditUndoManager);
    creditGroup.appendChild (credit, nullptr);
    return credit;
}

bool hasSongwriterRole (const juce::ValueTree& credit)
{
    static const juce::StringArray writerRoles { "songwriter", "composer", "lyricist" };

    // Each property of a session node counts as a role, whatever its name. A missing level has no
    // children, so the loops end and the result is false.
    for (const auto& studioRoles : credit.getChildWithName (ids::RolesComponent))
        for (const auto& session : studioRoles.getChildWithName (ids::RolesList))
            for (int i = 0; i < session.getNumProperties(); ++i)
                if (writerRoles.contains (session[session.getPropertyName (i)].toString(), true))
                    return true;

    return false;
}

bool isHandBack (const juce::ValueTree& changedNode, const juce::Identifier& property, const juce::ValueTree& root)
{
    // The == compares node identity, not content, and two invalid nodes are equal. Hence the
    // isValid test, for a group without a current credit.
    return property == ids::isReadyToLoad && rinBridge::isTrue (changedNode[ids::isReadyToLoad])
           && changedNode.isValid() && changedNode == findCurrentCredit (root);
}
} // namespace creditSubtree
