/*
 * Turns one request and its reply into a titled, readable text and hands it to the application
 * log. The text passes through a chain: secrets are masked first, cover pictures are then replaced
 * by their length, and the rest is cut with a count of what is missing. Bodies are also cut once
 * before masking, and that count travels along so that the final marker covers both cuts. Lengths
 * are counted in code points, not bytes. A caller's stop callback can end the work on long bodies
 * early.
 */
#include "ApiLogger.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace
{
// Gives code points that can be reached by index, which UTF-8 text does not allow. Reading ends at
// the given end or at a null character, whichever comes first.
std::u32string toUtf32 (juce::CharPointer_UTF8 begin, juce::CharPointer_UTF8 end)
{
    std::u32string s;
    // The byte count is an upper bound, since a code point takes at least one byte in UTF-8, so
    // the string never grows again.
    s.reserve ((size_t) (end.getAddress() - begin.getAddress()));

    for (auto p = begin; p.getAddress() < end.getAddress() && ! p.isEmpty();)
        s.push_back ((char32_t) p.getAndAdvance());

    return s;
}

// Reads up to the terminator that c_str() guarantees, so the text must hold no null character of
// its own.
juce::String fromUtf32 (const std::u32string& s)
{
    return juce::String (
        juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (s.c_str())));
}

/** Characters (code points) of UTF-8 text: every byte that does not continue a sequence. */
juce::int64 countCharacters (const char* text)
{
    juce::int64 count = 0;

    // Continuation bytes look like 10xxxxxx. "é" is C3 A9: C3 counts, A9 does not, which gives 1.
    for (auto* p = reinterpret_cast<const unsigned char*> (text); *p != 0; ++p)
        count += (*p & 0xc0) != 0x80 ? 1 : 0;

    return count;
}

/** Response headers as logged: a server may send some hundred kilobytes of them. */
juce::String cutHeaders (const juce::String& headers)
{
    constexpr int limit = 16 * 1024;
    auto end = headers.getCharPointer();

    // Steps over whole code points, so the cut never splits a UTF-8 sequence.
    for (int i = 0; i < limit && ! end.isEmpty(); ++i)
        ++end;

    if (end.isEmpty())
        return headers;

    return juce::String (headers.getCharPointer(), end) + " [... " + juce::String (countCharacters (end.getAddress()))
           + " more characters cut]";
}

// The leading blank parts the marker from the text before it; loggedBody trims it off where no
// text comes before.
const juce::String stoppedMarker (" [... not logged further: the request was stopped]");
} // namespace

const brvn::SecretMasker& ApiLogger::getMasker()
{
    // A present but empty token is masked too, and a masked JSON body stays JSON.
    static const brvn::SecretMasker masker (brvn::SecretMasker::getDefaultSecretWords(), { true, true });
    return masker;
}

//==============================================================================
juce::String ApiLogger::maskHeaders (const juce::String& headerText) { return getMasker().mask (headerText); }

juce::String ApiLogger::maskBody (const juce::String& body) { return getMasker().mask (body); }

// Builds the text without writing it, so the layout can be checked without a log. The same stop
// callback serves both bodies.
ApiLogger::Record ApiLogger::makeRecord (const juce::String& method,
                                         const juce::String& address,
                                         const juce::String& requestHeaders,
                                         const juce::String& requestBody,
                                         int status,
                                         const juce::String& responseHeaders,
                                         const juce::String& responseBody,
                                         const std::function<bool()>& shouldStop)
{
    Record record;
    // Status 0 falls below 400 and so gets level 0, like a success.
    record.level = status >= 400 ? 2 : 0;
    record.title = "API Request: " + method + " " + address;

    auto& m = record.message;
    m << "Request headers:\n\t" << maskHeaders (requestHeaders) << "\nRequest body:\n\t"
      << loggedBody (requestBody, shouldStop) << "\nResponse status: " << status << "\nResponse headers:\n\t"
      << cutHeaders (responseHeaders) << "\nResponse body: \n\t" << loggedBody (responseBody, shouldStop) << "\n";

    return record;
}

juce::String ApiLogger::loggedBody (const juce::String& body, const ShouldStop& shouldStop)
{
    // Masking reads every character (as UTF-32): a body is cut first. A secret whose value is
    // cut off is still masked, to the end of what is left.
    constexpr int longest = 1024 * 1024;
    auto end = body.getCharPointer();

    for (int i = 0; i < longest && ! end.isEmpty(); ++i)
        ++end;

    // The end was reached within the limit, so nothing was taken off and the count passed on is 0.
    if (end.isEmpty())
        return shortenBody (maskBody (body), 0, shouldStop);

    // Asked before the expensive part, and only for bodies over the limit. Nothing has been
    // prepared yet, so the marker stands alone.
    if (shouldStop && shouldStop())
        return stoppedMarker.trimStart();

    const auto cut = countCharacters (end.getAddress());
    // Masking comes before shortening, so the 64 KiB cut falls on text that is already masked.
    return shortenBody (maskBody (juce::String (body.getCharPointer(), end)), cut, shouldStop);
}

juce::String
    ApiLogger::shortenBody (const juce::String& body, juce::int64 charactersCutBefore, const ShouldStop& shouldStop)
{
    // One pass: what is kept is written as it is read, and what lies past the limit only
    // counted, so that neither the number of pictures nor the length of the body costs more
    // than one look at each character.
    constexpr size_t limit = 64 * 1024;
    constexpr size_t stopCheckEvery = 64 * 1024;
    static const std::u32string key (U"\"album_cover_image\"");

    const auto s = toUtf32 (body.getCharPointer(), body.getCharPointer().findTerminatingNull());
    const auto n = s.size();
    std::u32string kept;
    kept.reserve (std::min (n, limit));
    juce::int64 length = 0; // of the text with the pictures replaced
    // Once a picture's closing quote is missing, no quote follows at all, so no later key can
    // match and the comparison is skipped for the rest.
    bool replacing = true; // until a picture's text has no end
    size_t nextStopCheck = stopCheckEvery;

    // Every piece of output must go through here: length grows even when kept is full, and the
    // final count of cut characters depends on that.
    auto keep = [&] (const char32_t* from, size_t count)
    {
        if (kept.size() < limit)
            kept.append (from, std::min (count, limit - kept.size()));

        length += (juce::int64) count;
    };

    for (size_t i = 0; i < n;)
    {
        // A replaced picture can move i far ahead, so the test is >= and the next check is set
        // from i. Bodies of up to 65536 characters never ask.
        if (i >= nextStopCheck)
        {
            nextStopCheck = i + stopCheckEvery;

            if (shouldStop && shouldStop())
                return fromUtf32 (kept) + stoppedMarker;
        }

        // Near the end compare() sees fewer characters than the key has and reports a difference,
        // so no bounds check is needed.
        if (replacing && s.compare (i, key.size(), key) == 0)
        {
            auto p = i + key.size();

            while (p < n && (juce::CharacterFunctions::isWhitespace ((juce::juce_wchar) s[p]) || s[p] == ':'))
                ++p;

            // Other values, such as null, fall through and are copied one character at a time.
            if (p < n && s[p] == '"')
            {
                const auto closing = s.find (U'"', p + 1);

                if (closing == std::u32string::npos)
                {
                    replacing = false;
                }
                else
                {
                    // With "album_cover_image":"QUJD" at i = 0, the key takes 19 characters, p is
                    // 20 and closing is 25, so 25 - 20 - 1 = 4.
                    const auto said = "<" + std::to_string (closing - p - 1) + " characters of Base64>";
                    const std::u32string replacement (said.begin(), said.end());
                    // Copies the key, the blanks and colon as written, and the opening quote.
                    keep (s.data() + i, p + 1 - i);
                    keep (replacement.data(), replacement.size());
                    // Goes on at the closing quote itself, which the ordinary step below then
                    // copies.
                    i = closing;
                    continue;
                }
            }
        }

        keep (s.data() + i, 1);
        ++i;
    }

    auto text = fromUtf32 (kept);

    // A length of 70000 with 100 cut before gives 4464 + 100 = 4564. The maximum with 0 matters
    // when the text now fits but the caller had cut some: length 1000 with 500 cut before gives
    // 500.
    if (length > (juce::int64) limit || charactersCutBefore > 0)
        text << " [... " << juce::jmax ((juce::int64) 0, length - (juce::int64) limit) + charactersCutBefore
             << " more characters cut]";

    return text;
}

void ApiLogger::log (const juce::String& method,
                     const juce::String& address,
                     const juce::String& requestHeaders,
                     const juce::String& requestBody,
                     int status,
                     const juce::String& responseHeaders,
                     const juce::String& responseBody,
                     const std::function<bool()>& shouldStop,
                     std::optional<juce::uint32> userPart)
{
    const auto record =
        makeRecord (method, address, requestHeaders, requestBody, status, responseHeaders, responseBody, shouldStop);
    const auto level = static_cast<brvn::AppLogger::LogLevel> (record.level);

    // The part is passed on only when the caller took one; without it the record is not tied to a
    // user's part of the log.
    if (userPart.has_value())
        brvn::AppLogger::writeToLog (level, record.title, record.message, *userPart);
    else
        brvn::AppLogger::writeToLog (level, record.title, record.message);
}

//==============================================================================
juce::String brvn::StringPairArray::toString (const juce::StringPairArray& pairs, const juce::String& separator)
{
    juce::String text ("{ ");

    // Keys and values are parallel arrays, so one index yields a pair, in the order the array
    // holds them.
    for (int i = 0; i < pairs.size(); ++i)
        text << pairs.getAllKeys()[i] << ": " << pairs.getAllValues()[i] << separator;

    return text + " }";
}
