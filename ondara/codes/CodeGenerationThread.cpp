/*
 * Builds the JSON request for a batch of ISRCs or for a GRid from the selected RIN files, sends it
 * and reads the reply. perform() goes the whole way: getRequestJson() turns each selection into a
 * RecordingResource filed under a key from resourceKeys(), and the codes in the reply are listed
 * with the keys they came under. The selections, the code type and the sequenced flag have to be
 * set before a run, since the request is built from them when the run starts. The reply then
 * replaces the response code, the response text and the generated codes.
 */
#include "CodeGenerationThread.h"

#include "constants/OndaraConstants.h"
#include "web/UserSession.h"

#include <set>

// The date is normalised on the way in. The id stays empty here: getRequestJson() fills it,
// because a key depends on the whole selection and not on one recording.
RecordingResource::RecordingResource (const brvn::Recording& recording, juce::String authorizingUserId)
    : title (recording.title.get()), version (recording.version.get()), mainArtist (recording.artist_name.get()),
      date (normaliseDate (recording.release_date.get())), duration (recording.duration.get()),
      isrc (recording.isrc.get()), workIdentifier (recording.iswc.get()),
      sequenceNumber (recording.albumRef.track_number.get()), authorizingUser (std::move (authorizingUserId))
{
}

brvn::JsonObject RecordingResource::toJsonObject (bool withSequenceNumber) const
{
    brvn::JsonObject object ({ { "title", title },
                               { "version", version },
                               { "main_artist", mainArtist },
                               { "date", date },
                               { "duration", duration },
                               { "medium", "SoundRecording" },
                               { "work_identifier", workIdentifier },
                               { "authorizing_user", authorizingUser } });

    if (auto* members = object.json.getDynamicObject())
    {
        // A recording without an ISRC gets no "identifier" member at all, rather than an empty
        // one.
        if (isrc.isNotEmpty())
            members->setProperty ("identifier", isrc);

        if (withSequenceNumber)
            members->setProperty ("sequence_number", sequenceNumber);
    }

    return object;
}

juce::String RecordingResource::normaliseDate (const juce::String& date)
{
    if (date.isEmpty())
        return date;

    juce::StringArray parts;
    parts.addTokens (date, "-", {});

    if (parts.size() != 3)
        return date;

    // The first part is left alone. "2021-3-7" becomes "2021-03-07"; an empty part is padded too,
    // so "2021--7" becomes "2021-00-07".
    for (int i = 1; i < 3; ++i)
        parts.set (i, parts[i].paddedLeft ('0', 2));

    return parts.joinIntoString ("-");
}

//==============================================================================
CodeGenerationThread::CodeGenerationThread (juce::Component* centreAround)
    : HttpRequestThread (Options::window ("Generating...", centreAround))
{
    // The panel reads the run's outcome, so it hears of it through the completion, a refused
    // session included (its alert comes before the sign-out's).
    completesOnExpiredSession = true;
}

juce::String CodeGenerationThread::resourceKey (const juce::File& file)
{
    return juce::String (file.getFullPathName().hashCode());
}

juce::StringArray CodeGenerationThread::resourceKeys (const juce::Array<CodeGenerationSelection>& selections)
{
    std::vector<int> hashes;

    for (const auto& selection : selections)
        hashes.push_back (selection.file.getFullPathName().hashCode());

    // Collected before any key is given out, so that a moved key can avoid the own key of a file
    // further down the list.
    const std::set<int> ownKeys (hashes.begin(), hashes.end());
    std::set<int> taken;
    juce::StringArray keys;

    for (auto key : hashes)
    {
        // Only a path whose hash an earlier selection holds moves up; it skips every number
        // that is some selection's own key, so no later file loses its key either.
        if (taken.count (key) > 0)
        {
            // The step is done unsigned, so the largest signed value wraps to the smallest instead
            // of overflowing. With own keys 10, 10 and 11, the second file tries 11, which the
            // third one owns, and settles on 12.
            do
                key = (int) ((juce::uint32) key + 1u);
            while (taken.count (key) > 0 || ownKeys.count (key) > 0);
        }

        taken.insert (key);
        keys.add (juce::String (key));
    }

    return keys;
}

juce::String CodeGenerationThread::getRequestJson() const { return getRequestJson (UserSession().getUserId()); }

juce::String CodeGenerationThread::getRequestJson (const juce::String& authorizingUser) const
{
    if (codeType != 1 && codeType != 2)
        return {};

    GridRequest request;
    request.isSequencedRelease = isSequencedRelease;
    const auto keys = resourceKeys (selections);

    for (int i = 0; i < selections.size(); ++i)
    {
        const auto& selection = selections.getReference (i);
        const auto& recording = selection.rin.recording;
        const auto& album = recording.albumRef.album;

        // The release fields are overwritten on each pass, so the last selection's album names the
        // release.
        request.title = album.album_title.get();
        request.mainArtist =
            album.artist_name.get().isNotEmpty() ? album.artist_name.get() : recording.artist_name.get();
        request.version = album.version.get();
        request.authorizingUser = authorizingUser;

        RecordingResource resource (recording, authorizingUser);
        resource.id = keys[i];
        request.resources.add (resource);
    }

    // An ISRC batch carries no sequence numbers, whatever isSequencedRelease says.
    const auto withSequenceNumbers = codeType == 2 && isSequencedRelease;
    brvn::JsonObject resourceMap;

    for (const auto& resource : request.resources)
        if (auto* members = resourceMap.json.getDynamicObject())
            members->setProperty (resource.id, resource.toJsonObject (withSequenceNumbers).json);

    if (codeType == 1)
        return brvn::json::toString (resourceMap.json, false);

    brvn::JsonObject gridRequest ({ { "title", request.title },
                                    { "main_artist", request.mainArtist },
                                    { "sequenced_release", request.isSequencedRelease ? "true" : "false" },
                                    { "issuer_name", "Brevane, Inc." },
                                    { "version", request.version },
                                    { "authorizing_user", request.authorizingUser } });

    if (auto* members = gridRequest.json.getDynamicObject())
    {
        // Both forms hold the one resource map inside an array; the sequenced form also wraps that
        // array in an object as "resource_groups".
        if (request.isSequencedRelease)
            members->setProperty (
                "sequenced_resources",
                brvn::JsonObject { { "resource_groups", juce::var (juce::Array<juce::var> { resourceMap.json }) } }
                    .json);
        else
            members->setProperty ("unsequenced_resources", juce::Array<juce::var> { resourceMap.json });
    }

    return brvn::json::toString (gridRequest.json, false);
}

int CodeGenerationThread::perform()
{
    // Returns before the last reply is cleared, so the reply members may still be those of an
    // earlier run.
    if (selections.isEmpty())
        return 0;

    setProgress (-1.0);

    const auto request = getRequestJson();
    const auto answer = apiWrapper.sendJson (
        codeType == 1 ? mirolaApi::codes::isrcBatchEndpoint : mirolaApi::codes::gridEndpoint, request);
    const auto status = answer.status;

    // Cleared here because a reply without a "codes" object adds nothing below, and the codes of
    // the run before would pass for this one's.
    generatedCodes.clear();

    const brvn::JsonObject reply (readReply (status, answer.body));
    // Read through its text, so 215 and "215" both give 215; a missing member gives 0.
    responseCode = reply.getPropertyText ("response_code").getIntValue();
    responseText = reply.getPropertyText ("response_text");

    if (auto* codes = reply.json.getProperty ("codes", {}).getDynamicObject())
    {
        for (const auto& member : codes->getProperties())
        {
            const brvn::JsonObject value (member.value);
            generatedCodes.add (
                { member.name.toString(), value.getPropertyText ("isrc"), value.getPropertyText ("grid") });
        }
    }

    return status;
}
