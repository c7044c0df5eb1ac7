/*
 * Keeps saved participants as value trees and reads them back from XML. A LocalProfile is a view
 * of one node, and its profile_name has to be bound again whenever the view moves to another node.
 * Loading runs from read to parse to profilesFromXml, and a failure at any step returns false with
 * an empty list.
 */
namespace brvn
{
LocalProfile::LocalProfile (const juce::String& name, const Participant& participant)
    : tree (LocalProfileIds::LOCAL_PROFILE)
{
    tree.setProperty (LocalProfileIds::profile_name, name, nullptr);

    // The deep copy keeps the removals below away from the document's participant, and it has no
    // parent, so it can be appended here.
    auto copy = participant.tree.createCopy();

    for (const auto& property :
         { ParticipantIds::participation_date, ParticipantIds::notes, ParticipantIds::order_index })
        copy.removeProperty (property, nullptr);

    tree.appendChild (copy, nullptr);
    profile_name.referTo (tree, LocalProfileIds::profile_name, nullptr);
}

LocalProfile::LocalProfile (juce::ValueTree profileTree, juce::UndoManager*) : tree (std::move (profileTree))
{
    profile_name.referTo (tree, LocalProfileIds::profile_name, nullptr);
}

LocalProfile::LocalProfile (const LocalProfile& other) : tree (other.tree)
{
    profile_name.referTo (tree, LocalProfileIds::profile_name, nullptr);
}

LocalProfile& LocalProfile::operator= (const LocalProfile& other)
{
    if (this != &other)
    {
        tree = other.tree;
        // Without this, profile_name would go on reading and writing the previous node.
        profile_name.referTo (tree, LocalProfileIds::profile_name, nullptr);
    }

    return *this;
}

// The temporary view goes, but the returned tree keeps the node alive by reference count.
juce::ValueTree LocalProfile::createDefault() { return LocalProfile ({}, Participant (nullptr, false)).tree; }

Participant LocalProfile::getParticipant (juce::UndoManager*) const
{
    return Participant (tree.getChildWithName (ParticipantIds::PARTICIPANT).createCopy(), nullptr);
}

//==============================================================================
juce::Array<LocalProfile> localProfileFile::profilesFromXml (const juce::XmlElement& root)
{
    juce::Array<LocalProfile> result;

    // Text between the elements, such as stray characters, makes no profile.
    for (auto* child : root.getChildIterator())
        if (! child->isTextElement())
            result.add (LocalProfile (juce::ValueTree::fromXml (*child), nullptr));

    return result;
}

bool localProfileFile::parse (juce::MemoryBlock bytes, juce::Array<LocalProfile>& profiles, juce::String& whyNot)
{
    profiles.clear();

    // Parsed from the checked text with no input source: a file handed in by the user must not
    // pull in other files through external entities.
    if (! safeXml::normaliseEncoding (bytes, whyNot))
        return false;

    const auto root = safeXml::parse (bytes, whyNot);

    if (root == nullptr)
        return false;

    profiles = profilesFromXml (*root);
    return true;
}

bool localProfileFile::read (const juce::File& file, juce::Array<LocalProfile>& profiles, juce::String& whyNot)
{
    juce::MemoryBlock bytes;
    // Cleared here too, because a failed readFile skips parse and its own clearing.
    profiles.clear();
    return safeXml::readFile (file, bytes, whyNot) && parse (std::move (bytes), profiles, whyNot);
}

} // namespace brvn
