#pragma once

#include "CodeGenerationSelection.h"
#include "web/HttpRequestThread.h"

/** The codes the service returned for one resource key: a new code, "confirmed" (the file's
    own code stands) or "found:" and a code already assigned; empty for none. */
struct GeneratedCodes
{
    juce::String key, isrc, grid;
};

/** One recording as a code request describes it; every value is text. */
struct RecordingResource
{
    RecordingResource() = default;
    RecordingResource (const brvn::Recording& recording, juce::String authorizingUser);

    /** "title", "version", "main_artist", "date", "duration", "medium", "work_identifier",
        "authorizing_user", then "identifier" when the recording has an ISRC and
        "sequence_number" when asked. */
    brvn::JsonObject toJsonObject (bool withSequenceNumber) const;

    /** A date of three "-" parts gets its second and third part padded to two digits; any
        other text stays as it is. */
    static juce::String normaliseDate (const juce::String& date);

    juce::String id, title, version, mainArtist, date, duration, isrc, workIdentifier, sequenceNumber, authorizingUser;
};

/** A GRid request: the release and its recordings. */
struct GridRequest
{
    juce::Array<RecordingResource> resources;
    bool isSequencedRelease = true;
    juce::String title, mainArtist, version, authorizingUser;
};

/** The code generator's request: an ISRC batch (code type 1) or a GRid with ISRCs (any other
    type) for the recordings of the selected files, behind the modal "Generating..." window.
    The panel sets selections, codeType and isSequencedRelease before each launch; perform()
    reads the reply into the members below, which the panel reads in the completion; a refused
    session (401) completes too, before the forced sign-out. */
class CodeGenerationThread : public HttpRequestThread
{
public:
    explicit CodeGenerationThread (juce::Component* centreAround);

    int perform() override;

    /** The request text for the current members: multi-line JSON, or "" for an unknown type. */
    juce::String getRequestJson() const;

    /** The decimal text of the file's full path hashed as h * 31 + code point, modulo 2^32,
        read as a signed 32-bit number. */
    static juce::String resourceKey (const juce::File& file);

    /** The key each selection is sent under, in selection order, each one different: a file's
        own resourceKey, unless an earlier selection's path has the same hash ("Aa" and "BB"
        do); such a file takes the next number up that no selection's own key uses, so every
        key keeps the form the service echoes and every code comes back to its own file. */
    static juce::StringArray resourceKeys (const juce::Array<CodeGenerationSelection>& selections);

    juce::Array<CodeGenerationSelection> selections;
    int codeType = 2;
    bool isSequencedRelease = true;

    /** The reply's own "response_code" and "response_text" (the status, the failure and the
        outcome are the base's). */
    int responseCode = 0;
    juce::String responseText;
    juce::Array<GeneratedCodes> generatedCodes;

private:
    juce::String getRequestJson (const juce::String& authorizingUser) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CodeGenerationThread)
};
