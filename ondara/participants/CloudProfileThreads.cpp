/*
 * Holds three background requests about profiles: looking one up, inviting a user and reading a
 * public profile. Each perform() makes one call through apiWrapper and returns its HTTP status,
 * and the two that read a profile store it in a member. fillIn() is for use after its thread's
 * request, when it copies the fetched values into another participant.
 */
#include "CloudProfileThreads.h"
#include "web/ResponseParser.h"

GetCloudProfileThread::GetCloudProfileThread (juce::Component* owner)
    : HttpRequestThread (Options::background ("Get Participant Thread", owner))
{
}

int GetCloudProfileThread::perform()
{
    const auto answer = apiWrapper.postMultipartFormData (
        "profile/lookup", ApiWrapper::Identification::signedInUser, { { "lookup", lookupKey } });
    const auto status = answer.status;
    const auto& body = answer.body;
    // The profile comes as an object, or as a list whose first element is the one found.
    const auto isList = body.trimStart().startsWithChar ('[');
    const auto reply = readReply (status, body, isList ? ReplyShape::array : ReplyShape::object);
    // An empty list stays as it is: found is then the array itself, which the second branch
    // accepts with status 200. A list whose first element is not an object is reported as
    // unreadable, and profile is left untouched.
    const auto found = isList && reply.size() > 0 ? reply[0] : reply;

    if (isList && reply.size() > 0 && found.getDynamicObject() == nullptr)
        setReplyProblem (brvn::RequestOutcome::unreadable);
    else if (status == 200 && (found.getDynamicObject() != nullptr || reply.isArray()))
        profile = brvn::CloudProfile::fromJSON (found);

    return status;
}

InviteUserThread::InviteUserThread (juce::Component* owner)
    : HttpRequestThread (Options::background ("InviteUserThread", owner))
{
}

int InviteUserThread::perform()
{
    // The reply's body is not read; the status is the whole result.
    return apiWrapper
        .postMultipartFormData ("profile/invite",
                                ApiWrapper::Identification::signedInUser,
                                { { "email", email }, { "artist_name", artistName } })
        .status;
}

GetParticipantFromURLThread::GetParticipantFromURLThread (juce::Component* owner)
    : HttpRequestThread (Options::background ("Get Participant Thread", owner))
{
}

juce::String GetParticipantFromURLThread::getProfileId (const juce::URL& address)
{
    // false leaves the query parameters out, so a slash in them cannot be taken for the last one:
    // "host/p/ab12?x=1/2" gives "ab12". Text without a slash is taken whole as the id.
    const auto text = address.toString (false);
    return text.containsChar ('/') ? text.fromLastOccurrenceOf ("/", false, false) : text;
}

int GetParticipantFromURLThread::perform()
{
    // The web client refuses an id that could change the path (nothing is sent, status 0).
    const auto reply = apiWrapper.getFromModel ("professionals/public", getProfileId (url));
    const auto status = reply.status;

    if (status == 200)
    {
        const auto object = readReply (status, reply.body);

        // No undo manager is passed, since this participant just holds the fetched values until
        // fillIn() copies them.
        for (const auto& property : getProfileProperties())
            participant.tree.setProperty (
                property, ResponseParser::getPropertyText (object, property.toString()), nullptr);
    }

    return status;
}

const std::array<juce::Identifier, 5>& GetParticipantFromURLThread::getProfileProperties()
{
    namespace ids = brvn::ParticipantIds;
    // Built once, on the first call. perform() and fillIn() share this list, so a property added
    // here is both fetched and copied.
    static const std::array<juce::Identifier, 5> properties {
        ids::name, ids::isni, ids::ipi_cae, ids::ipn, ids::hashid
    };
    return properties;
}

void GetParticipantFromURLThread::fillIn (brvn::Participant& target) const
{
    for (const auto& property : getProfileProperties())
    {
        const auto value = participant.tree[property].toString();

        // Blank values are skipped, so a field the profile lacks does not wipe what the target
        // already has. The target's own undo manager is passed along with each change.
        if (! brvn::isBlank (value))
            target.tree.setProperty (property, value, target.undoManager);
    }
}
