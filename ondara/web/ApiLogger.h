#pragma once

#include <optional>

#include <brvn_data_structures/brvn_data_structures.h>

/** Writes one record per exchange with the cloud service into the application log.

    The records are read by users and support, so the session token and passwords are
    masked here, whoever calls: the "Quillon-User-Token" header line, secret form fields and
    JSON members at any depth (brvn::SecretMasker with the program's secret words). Callers
    that build a body text from parts mask its secret parts as they add them (getMasker()). */
class ApiLogger
{
public:
    /** Replaces every masked value: a fixed run, whatever the length of the secret. */
    static constexpr const char* mask = brvn::SecretMasker::maskText;

    struct Record
    {
        int level = 0; // 0 INFO, 2 ERROR, as the application log numbers its levels
        juce::String title, message;
    };

    /** Masks the secrets, builds the record and writes it to the application log (nothing
        happens when the application log is not installed). With the log's user part taken
        when the request started (brvn::AppLogger::getUserPart()), nothing is written once the
        log has started afresh for another user since. */
    static void log (const juce::String& method,
                     const juce::String& address,
                     const juce::String& requestHeaders,
                     const juce::String& requestBody,
                     int status,
                     const juce::String& responseHeaders,
                     const juce::String& responseBody,
                     const std::function<bool()>& shouldStop = {},
                     std::optional<juce::uint32> userPart = {});

    /** The record log() writes, with the secrets masked; the bodies and the response headers
        are cut as shortenBody cuts. */
    static Record makeRecord (const juce::String& method,
                              const juce::String& address,
                              const juce::String& requestHeaders,
                              const juce::String& requestBody,
                              int status,
                              const juce::String& responseHeaders,
                              const juce::String& responseBody,
                              const std::function<bool()>& shouldStop = {});

    /** Header lines (joined with "\n" or "\n\t") with the token header's value masked. */
    static juce::String maskHeaders (const juce::String& headerText);

    /** A request or response body with its secrets masked: JSON members, and the
        "name : value ;\n" records of a multipart body. */
    static juce::String maskBody (const juce::String& body);

    /** Asked now and then while a long body is prepared: true ends the work, and the text
        so far is logged with a marker saying so. */
    using ShouldStop = std::function<bool()>;

    /** A body as the log shows it: a cover picture's Base64 text ("album_cover_image") is
        replaced by "<N characters of Base64>", and what is left beyond 64 KiB is cut off
        behind a marker, which also counts the charactersCutBefore that the caller already
        took off the end. One pass over the body, however many pictures it names. */
    static juce::String
        shortenBody (const juce::String& body, juce::int64 charactersCutBefore = 0, const ShouldStop& shouldStop = {});

    /** maskBody, then shortenBody; a body of more than a million characters (a label's list
        of entries) is first cut to that length, so that masking never reads all of it. */
    static juce::String loggedBody (const juce::String& body, const ShouldStop& shouldStop = {});

    /** The masker of the request records. */
    static const brvn::SecretMasker& getMasker();
};

namespace brvn::StringPairArray
{
/** "{ " + "key: value" + separator for every pair + " }"; the separator follows the last
    pair too, so an empty array gives "{  }". */
juce::String toString (const juce::StringPairArray& pairs, const juce::String& separator);
} // namespace brvn::StringPairArray
