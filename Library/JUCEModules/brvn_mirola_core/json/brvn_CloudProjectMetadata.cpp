/*
 * Turns a parsed list reply into plain value structs. The role picks a member name, that member's
 * array is walked in order, and each element is read key by key into a fresh struct. No step
 * reports an error: missing data ends up as empty text, false, 0 or an empty array.
 */
namespace brvn
{
CloudProjectMetadata CloudProjectMetadata::fromListItem (const juce::var& item)
{
    auto text = [&item] (const char* key) { return item.getProperty (key, {}).toString(); };
    auto flag = [&item] (const char* key) { return (bool) item.getProperty (key, false); };

    CloudProjectMetadata project;
    project.title = text ("title");
    project.artistName = text ("artist_name");
    project.albumTitle = text ("album_title");
    project.path = text ("path");
    project.id = (int) item.getProperty ("id", juce::String());
    project.createdAt = text ("created_at");
    project.updatedAt = text ("updated_at");
    project.sendingUserId = text ("sending_user_id");
    project.sendingUserEmail = text ("sending_user_email");
    project.receivingUserId = text ("receiving_user_id");
    project.receivingUserEmail = text ("receiving_user_email");
    project.sendingUserDeleted = flag ("sending_user_deleted");
    project.receivingUserDeleted = flag ("receiving_user_deleted");
    return project;
}

juce::Array<CloudProjectMetadata> CloudProjectMetadata::fromListReply (const juce::var& reply, ProjectTransferRole role)
{
    juce::Array<CloudProjectMetadata> projects;

    // The temporary var shares its reference-counted array with reply, so the pointer stays valid
    // through the loop.
    if (auto* items = reply.getProperty (listName (role), {}).getArray())
        for (const auto& item : *items)
            projects.add (fromListItem (item));

    return projects;
}

const char* CloudProjectMetadata::listName (ProjectTransferRole role) noexcept
{
    return role == ProjectTransferRole::received ? "received" : "sent";
}
} // namespace brvn
