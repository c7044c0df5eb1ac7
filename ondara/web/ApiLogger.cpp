#include "ApiLogger.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

const brvn::SecretMasker& ApiLogger::getMasker()
{
    // A present but empty token is masked too, and a masked JSON body stays JSON.
    static const brvn::SecretMasker masker (brvn::SecretMasker::getDefaultSecretWords(), { true, true });
    return masker;
}

//==============================================================================
juce::String ApiLogger::maskHeaders (const juce::String& headerText) { return getMasker().mask (headerText); }

juce::String ApiLogger::maskBody (const juce::String& body) { return getMasker().mask (body); }

ApiLogger::Record ApiLogger::makeRecord (const juce::String& method,
                                         const juce::String& address,
                                         const juce::String& requestHeaders,
                                         const juce::String& requestBody,
                                         int status,
                                         const juce::String& responseHeaders,
                                         const juce::String& responseBody)
{
    Record record;
    record.level = status >= 400 ? 2 : 0;
    record.title = "API Request: " + method + " " + address;

    auto& m = record.message;
    m << "Request headers:\n\t" << maskHeaders (requestHeaders) << "\nRequest body:\n\t" << loggedBody (requestBody)
      << "\nResponse status: " << status << "\nResponse headers:\n\t" << responseHeaders << "\nResponse body: \n\t"
      << loggedBody (responseBody) << "\n";

    return record;
}

juce::String ApiLogger::loggedBody (const juce::String& body)
{
    // Masking reads every character (as UTF-32): a body is cut first. A secret whose value is
    // cut off is still masked, to the end of what is left.
    constexpr int longest = 1024 * 1024;
    auto end = body.getCharPointer();

    for (int i = 0; i < longest && ! end.isEmpty(); ++i)
        ++end;

    if (end.isEmpty())
        return shortenBody (maskBody (body));

    juce::int64 cut = 0;

    for (auto p = end; ! p.isEmpty(); ++p)
        ++cut;

    return shortenBody (maskBody (juce::String (body.getCharPointer(), end)), cut);
}

juce::String ApiLogger::shortenBody (const juce::String& body, juce::int64 charactersCutBefore)
{
    auto text = body;
    const juce::String key ("\"album_cover_image\"");

    for (auto at = text.indexOf (key); at >= 0; at = text.indexOf (at + 1, key))
    {
        auto p = at + key.length();

        while (p < text.length() && (juce::CharacterFunctions::isWhitespace (text[p]) || text[p] == ':'))
            ++p;

        if (text[p] != '"')
            continue;

        const auto end = text.indexOfChar (p + 1, '"');

        if (end < 0)
            break;

        const auto length = end - p - 1;
        text =
            text.substring (0, p + 1) + "<" + juce::String (length) + " characters of Base64>" + text.substring (end);
    }

    constexpr int limit = 64 * 1024;

    const auto length = text.length();

    if (length > limit || charactersCutBefore > 0)
        text = text.substring (0, limit) + " [... "
               + juce::String (juce::jmax (0, length - limit) + charactersCutBefore) + " more characters cut]";

    return text;
}

void ApiLogger::log (const juce::String& method,
                     const juce::String& address,
                     const juce::String& requestHeaders,
                     const juce::String& requestBody,
                     int status,
                     const juce::String& responseHeaders,
                     const juce::String& responseBody)
{
    const auto record =
        makeRecord (method, address, requestHeaders, requestBody, status, responseHeaders, responseBody);
    brvn::AppLogger::writeToLog (static_cast<brvn::AppLogger::LogLevel> (record.level), record.title, record.message);
}

//==============================================================================
juce::String brvn::StringPairArray::toString (const juce::StringPairArray& pairs, const juce::String& separator)
{
    juce::String text ("{ ");

    for (int i = 0; i < pairs.size(); ++i)
        text << pairs.getAllKeys()[i] << ": " << pairs.getAllValues()[i] << separator;

    return text + " }";
}
