#include "ApiLogger.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
bool isSecretName (const std::string& name)
{
    const auto lower = juce::String (name).toLowerCase();
    return lower == "password" || lower == "token";
}

/** Walks a JSON text and notes the byte ranges of the values of secret members, so that
    they can be replaced while every other byte of the text stays as it was. */
class JsonSecretFinder
{
public:
    explicit JsonSecretFinder (const std::string& textToScan) : text (textToScan) {}

    /** True when the whole text is one JSON value. Ranges found before a syntax error are
        kept either way. */
    bool scan()
    {
        skipSpace();
        if (! value (0))
            return false;
        skipSpace();
        return pos == text.size();
    }

    std::vector<std::pair<size_t, size_t>> secretRanges;

private:
    static constexpr int maxDepth = 200;

    const std::string& text;
    size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[pos]; }

    void skipSpace()
    {
        while (! atEnd() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }

    bool value (int depth)
    {
        if (depth > maxDepth)
            return false;

        switch (peek())
        {
            case '{':
                return object (depth + 1);
            case '[':
                return array (depth + 1);
            case '"':
                return string (nullptr);
            default:
                return scalar();
        }
    }

    bool object (int depth)
    {
        ++pos;
        skipSpace();

        if (peek() == '}')
        {
            ++pos;
            return true;
        }

        for (;;)
        {
            std::string key;
            skipSpace();

            if (peek() != '"' || ! string (&key))
                return false;

            skipSpace();

            if (peek() != ':')
                return false;

            ++pos;
            skipSpace();
            const auto valueStart = pos;

            if (! value (depth))
                return false;

            if (isSecretName (key))
                secretRanges.emplace_back (valueStart, pos);

            skipSpace();

            if (peek() == ',')
            {
                ++pos;
                continue;
            }

            if (peek() == '}')
            {
                ++pos;
                return true;
            }

            return false;
        }
    }

    bool array (int depth)
    {
        ++pos;
        skipSpace();

        if (peek() == ']')
        {
            ++pos;
            return true;
        }

        for (;;)
        {
            skipSpace();

            if (! value (depth))
                return false;

            skipSpace();

            if (peek() == ',')
            {
                ++pos;
                continue;
            }

            if (peek() == ']')
            {
                ++pos;
                return true;
            }

            return false;
        }
    }

    /** Reads a string; keys are decoded far enough to compare them with ASCII names. */
    bool string (std::string* decoded)
    {
        ++pos;

        while (! atEnd())
        {
            const char c = text[pos++];

            if (c == '"')
                return true;

            if (c != '\\')
            {
                if (decoded != nullptr)
                    decoded->push_back (c);
                continue;
            }

            if (atEnd())
                return false;

            const char escaped = text[pos++];

            if (escaped == 'u')
            {
                if (pos + 4 > text.size())
                    return false;

                const auto code = juce::String (text.substr (pos, 4)).getHexValue32();
                pos += 4;

                if (decoded != nullptr)
                    decoded->push_back (code > 0 && code < 128 ? (char) code : '?');
            }
            else if (decoded != nullptr)
            {
                decoded->push_back (escaped);
            }
        }

        return false;
    }

    bool scalar()
    {
        const auto start = pos;

        while (! atEnd() && std::string (",]} \t\r\n").find (text[pos]) == std::string::npos)
            ++pos;

        if (pos == start)
            return false;

        const auto token = text.substr (start, pos - start);

        if (token == "true" || token == "false" || token == "null")
            return true;

        return juce::String (token).containsOnly ("0123456789+-.eE")
               && juce::CharacterFunctions::isDigit ((juce::juce_wchar) (token.back()));
    }
};

juce::String maskJsonRanges (const std::string& text, std::vector<std::pair<size_t, size_t>> ranges, bool& changed)
{
    if (ranges.empty())
        return juce::String::fromUTF8 (text.data(), (int) text.size());

    // Inner members of a masked "token" object come first in the list: keep only the
    // outermost ranges, then splice from the end so earlier offsets stay valid.
    std::sort (ranges.begin(),
               ranges.end(),
               [] (auto& a, auto& b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });

    std::vector<std::pair<size_t, size_t>> outer;

    for (auto& r : ranges)
        if (outer.empty() || r.first >= outer.back().second)
            outer.push_back (r);

    auto result = text;

    for (auto it = outer.rbegin(); it != outer.rend(); ++it)
        result.replace (it->first, it->second - it->first, std::string ("\"") + ApiLogger::mask + "\"");

    changed = true;
    return juce::String::fromUTF8 (result.data(), (int) result.size());
}

/** Masks the values of the "password" and "token" records of a multipart body text, whose
    records read: name + " : " + value + " ;\n". */
juce::String maskMultipartRecords (const juce::String& body)
{
    const juce::String separator (" : "), terminator (" ;\n");
    juce::String result;
    int pos = 0;

    for (;;)
    {
        const auto sep = body.indexOf (pos, separator);

        if (sep < 0)
            break;

        const auto end = body.indexOf (sep + separator.length(), terminator);

        if (end < 0)
            break;

        const auto name = body.substring (pos, sep);
        result << name << separator;

        if (isSecretName (name.toStdString()))
            result << ApiLogger::mask;
        else
            result << body.substring (sep + separator.length(), end);

        result << terminator;
        pos = end + terminator.length();
    }

    return result + body.substring (pos);
}
} // namespace

//==============================================================================
juce::String ApiLogger::maskHeaders (const juce::String& headerText)
{
    juce::String result;
    int lineStart = 0;

    while (lineStart <= headerText.length())
    {
        auto lineEnd = headerText.indexOfChar (lineStart, '\n');

        if (lineEnd < 0)
            lineEnd = headerText.length();

        const auto line = headerText.substring (lineStart, lineEnd);
        const auto colon = line.indexOfChar (':');

        if (colon > 0 && line.substring (0, colon).trim().equalsIgnoreCase ("Quillon-User-Token"))
            result << line.substring (0, colon) << ": " << mask;
        else
            result << line;

        if (lineEnd < headerText.length())
            result << '\n';

        lineStart = lineEnd + 1;
    }

    return result;
}

juce::String ApiLogger::maskBody (const juce::String& body)
{
    if (body.isEmpty())
        return body;

    const auto text = body.toStdString();
    JsonSecretFinder finder (text);
    const bool isJson = finder.scan();
    bool changed = false;
    auto masked = maskJsonRanges (text, finder.secretRanges, changed);

    if (isJson)
        return changed ? masked : body;

    return maskMultipartRecords (changed ? masked : body);
}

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
    m << "Request headers:\n\t" << maskHeaders (requestHeaders) << "\nRequest body:\n\t" << maskBody (requestBody)
      << "\nResponse status: " << status << "\nResponse headers:\n\t" << responseHeaders << "\nResponse body: \n\t"
      << maskBody (responseBody) << "\n";

    return record;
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
