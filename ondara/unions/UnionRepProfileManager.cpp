/*
 * Keeps a file-backed list of label representatives and shows each signed-in user the entries they
 * may use. A representative is a set of cached values bound to one tree node, so every constructor
 * has to bind its own values after the base holds the node. Adding and removing change the list's
 * tree, which queues a write; its result comes back through writeFinished, where the
 * isRemovingProfile flag picks the callback. Listing, choosing and removing share one ownership
 * test.
 */
#include "UnionRepProfileManager.h"

#include "constants/RuntimeFileLocation.h"

//==============================================================================
UnionRepresentative::UnionRepresentative (juce::UndoManager*)
    : ValueTreeBackedObject (juce::ValueTree (UnionRepresentativeIds::UNION_REPRESENTATIVE), nullptr)
{
    // Written out even when empty, and in this order, because a tree keeps its properties in the
    // order they were first set and the file lists them the same way.
    for (const auto& id : { UnionRepresentativeIds::profile_name,
                            UnionRepresentativeIds::name,
                            UnionRepresentativeIds::address,
                            UnionRepresentativeIds::phone,
                            UnionRepresentativeIds::record_co })
        tree.setProperty (id, juce::String(), nullptr);

    bindPropertyValues();
}

UnionRepresentative::UnionRepresentative (juce::ValueTree node, juce::UndoManager* um)
    : ValueTreeBackedObject (std::move (node), um)
{
    bindPropertyValues();
}

UnionRepresentative::UnionRepresentative (const UnionRepresentative& other) : ValueTreeBackedObject (other)
{
    // The cached values are not copied with the base: they start unbound, and without this call
    // the copy would read empty texts.
    bindPropertyValues();
}

UnionRepresentative::UnionRepresentative (UnionRepresentative&& other) : ValueTreeBackedObject (other)
{
    bindPropertyValues();
}

UnionRepresentative& UnionRepresentative::operator= (const UnionRepresentative& other)
{
    return brvn::recordView::assign (*this, other);
}

UnionRepresentative::~UnionRepresentative() = default;

void UnionRepresentative::bindPropertyValues()
{
    profile_name.referTo (tree, UnionRepresentativeIds::profile_name, nullptr, {});
    name.referTo (tree, UnionRepresentativeIds::name, nullptr, {});
    address.referTo (tree, UnionRepresentativeIds::address, nullptr, {});
    phone.referTo (tree, UnionRepresentativeIds::phone, nullptr, {});
    record_co.referTo (tree, UnionRepresentativeIds::record_co, nullptr, {});
}

//==============================================================================
const juce::Identifier UnionRepProfileManager::ownerId ("user_id");

bool UnionRepProfileManager::isForSignedInUser (const juce::ValueTree& profile)
{
    // A missing property reads as "", so an entry without an owner passes for everyone, while one
    // owned by "1001" is hidden when nobody is signed in.
    const auto owner = profile[ownerId].toString();
    return owner.isEmpty() || owner == brvn::SessionManager::getActiveUser().userId;
}

juce::File UnionRepProfileManager::defaultFile()
{
    return ondara::runtimeFiles::locate (ondara::runtimeFiles::unionRepProfileFilepath);
}

UnionRepProfileManager::UnionRepProfileManager (const juce::File& profilesFile)
    : profiles ("UNION_REP_PROFILES", profilesFile)
{
    profiles.onWriteFinished = [this] (bool succeeded) { writeFinished (succeeded); };
}

UnionRepProfileManager::~UnionRepProfileManager() = default;

void UnionRepProfileManager::writeFinished (bool succeeded)
{
    // Copied, and the flag cleared, before the call: the callback may itself remove a profile, and
    // the flag that sets must survive until its own write ends.
    auto callback = isRemovingProfile ? onProfileRemoved : onProfileSaved;
    isRemovingProfile = false;

    if (callback)
        callback (succeeded);
}

juce::StringArray UnionRepProfileManager::getProfileNames() const
{
    juce::StringArray names;

    for (const auto& child : profiles.tree)
        if (isForSignedInUser (child))
            names.add (child[UnionRepresentativeIds::profile_name].toString());

    return names;
}

void UnionRepProfileManager::addProfile (const UnionRepresentative& profile)
{
    auto node = profile.tree;
    const auto user = brvn::SessionManager::getActiveUser().userId;

    // Set before the node joins the list, so the append is the one change the list sees.
    if (user.isNotEmpty())
        node.setProperty (ownerId, user, nullptr);

    profiles.tree.appendChild (node, nullptr);
}

UnionRepresentative UnionRepProfileManager::getProfile (const juce::String& profileName) const
{
    for (const auto& child : profiles.tree)
        if (isForSignedInUser (child) && child[UnionRepresentativeIds::profile_name].toString() == profileName)
            return UnionRepresentative (child, nullptr);

    // Callers can tell this from a profile with empty fields by tree.isValid().
    return UnionRepresentative (juce::ValueTree(), nullptr);
}

void UnionRepProfileManager::removeProfile (const juce::String& profileName)
{
    if (profileName.isEmpty())
        return;

    for (int i = 0; i < profiles.tree.getNumChildren(); ++i)
    {
        const auto child = profiles.tree.getChild (i);

        if (isForSignedInUser (child) && child[UnionRepresentativeIds::profile_name].toString() == profileName)
        {
            // Only a removal that queues a write may route that write's result.
            isRemovingProfile = true;
            // Later children move down one index here, so the loop must not go on.
            profiles.tree.removeChild (i, nullptr);
            return;
        }
    }
}
