#pragma once

namespace brvn
{
/** Which of a user's two project lists is meant. */
enum class ProjectTransferRole
{
    sent = 0, // projects the user sent
    received = 1 // projects sent to the user
};

/** One item of a user's list of sent or received cloud projects, as the service lists it. */
struct CloudProjectMetadata
{
    juce::String title;
    juce::String artistName;
    juce::String albumTitle;
    juce::String path; // where the project lies in the file store
    int id = -1; // the transfer's id
    juce::String createdAt; // the service's text, unchanged
    juce::String updatedAt;
    juce::String sendingUserId;
    juce::String sendingUserEmail;
    juce::String receivingUserId;
    juce::String receivingUserEmail;
    bool sendingUserDeleted = false;
    bool receivingUserDeleted = false;

    /** A list item of the service's reply. Missing texts are empty, missing flags false, and
        the id is read the way the framework converts values to int, from "" when it is missing
        (so a missing id gives 0, a numeric text its number). */
    static CloudProjectMetadata fromListItem (const juce::var& item);

    /** The items of one role's array in a list reply ({"sent": [...], "received": [...]}), in
        order; none when the reply is no object or the role's member is no array. */
    static juce::Array<CloudProjectMetadata> fromListReply (const juce::var& reply, ProjectTransferRole role);

    /** The member name of the role's array in a list reply. */
    static const char* listName (ProjectTransferRole role) noexcept;
};
} // namespace brvn
