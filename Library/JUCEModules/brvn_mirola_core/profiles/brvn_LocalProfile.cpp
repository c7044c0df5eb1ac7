namespace brvn
{
LocalProfile::LocalProfile (const juce::String& name, const Participant& participant)
    : tree (LocalProfileIds::LOCAL_PROFILE)
{
    tree.setProperty (LocalProfileIds::profile_name, name, nullptr);

    auto copy = participant.tree.createCopy();

    for (const auto& property : { ParticipantIds::participation_date, ParticipantIds::notes, ParticipantIds::order_index })
        copy.removeProperty (property, nullptr);

    tree.appendChild (copy, nullptr);
    profile_name.referTo (tree, LocalProfileIds::profile_name, nullptr);
}

LocalProfile::LocalProfile (juce::ValueTree profileTree, juce::UndoManager*)
    : tree (std::move (profileTree))
{
    profile_name.referTo (tree, LocalProfileIds::profile_name, nullptr);
}

LocalProfile::LocalProfile (const LocalProfile& other)
    : tree (other.tree)
{
    profile_name.referTo (tree, LocalProfileIds::profile_name, nullptr);
}

LocalProfile& LocalProfile::operator= (const LocalProfile& other)
{
    if (this != &other)
    {
        tree = other.tree;
        profile_name.referTo (tree, LocalProfileIds::profile_name, nullptr);
    }

    return *this;
}

juce::ValueTree LocalProfile::createDefault()
{
    return LocalProfile ({}, Participant (nullptr, false)).tree;
}

Participant LocalProfile::getParticipant (juce::UndoManager*) const
{
    return Participant (tree.getChildWithName (ParticipantIds::PARTICIPANT).createCopy(), nullptr);
}

} // namespace brvn
