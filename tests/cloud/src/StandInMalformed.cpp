/*
 * Builds sets of HTTP replies that test how a client copes with bad or expensive bodies; each
 * carries status 200, so the status alone gives no reason to reject one. One set is derived from a
 * well-formed object the caller passes in, by swapping one member at a time for a value of another
 * JSON type. The other two take no input: one holds bodies meant to upset a parser, the other
 * valid JSON or headers that are costly to process. Bodies are assembled in memory on each call,
 * several of them megabytes long.
 */
#include "StandInMalformed.h"
#include "StandInJson.h"

#include <cstdint>

namespace brvn::standin::malformed
{
namespace
{
using Json = nlohmann::ordered_json;

/** One value of each JSON type that can stand where another one belongs. */
const std::vector<std::pair<const char*, Json>>& wrongValues()
{
    // Null is not among the types, so no derived case replaces a member with null.
    static const std::vector<std::pair<const char*, Json>> values {
        { "an object", Json { { "value", "x" } } },
        { "an array", Json::array ({ "x" }) },
        { "a number", Json (7) },
        { "a boolean", Json (true) },
        { "a string", Json ("x") },
    };
    return values;
}

// Decides which replacements are skipped: swapping 1.5 for 7 would leave the member's type correct
// and test nothing.
bool sameType (const Json& a, const Json& b)
{
    // Integers and floating-point numbers are one JSON type.
    return a.type() == b.type() || (a.is_number() && b.is_number());
}

// Writes the lowest byte first and drops what lies above count bytes: 7 with a count of 2 gives 07
// 00, and ~7 gives f8 ff. The count must not exceed 4, as a shift by 32 or more is undefined for
// this type.
void appendLittleEndian (std::string& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char> ((value >> (8 * i)) & 0xff);
}

/** One gzip member holding the text in a stored (uncompressed) block, with its checksum. */
std::string gzipMember (const std::string& text)
{
    uint32_t crc = 0xffffffffu;

    for (const auto c : text)
    {
        crc ^= static_cast<unsigned char> (c);

        // Bitwise CRC-32, low bit first. The subtraction yields a mask of all ones when the low
        // bit is set and zero otherwise, so the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }

    // The explicit length is needed because the header contains zero bytes, at which a plain C
    // string would end.
    std::string member ("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x01", 11);
    const auto length = static_cast<uint32_t> (text.size());
    appendLittleEndian (member, length, 2);
    appendLittleEndian (member, ~length, 2);
    member += text;
    // The trailer holds the inverted checksum first, then the length of the uncompressed text.
    appendLittleEndian (member, ~crc, 4);
    appendLittleEndian (member, length, 4);
    return member;
}
} // namespace

std::vector<Case> repliesFor (const std::string& wellFormedObject)
{
    // Text that fails to parse becomes an empty object, which leaves only the five general cases.
    // Text that parses to an array or a scalar breaks the precondition: the string-keyed access
    // below throws on it.
    const auto original = json::parse<Json> (wellFormedObject).value_or (Json::object());

    std::vector<Case> cases {
        { "not JSON", Reply::text (200, "<html><body>OK</body></html>", "text/html") },
        { "an empty body", Reply::json (200, "") },
        { "a JSON array", Reply::json (200, "[" + wellFormedObject + "]") },
        { "a JSON string", Reply::json (200, "\"OK\"") },
    };

    auto padded = original;
    padded["padding"] = std::string (hugeBodyBytes, 'x');
    cases.push_back ({ "a body of 32 MiB", Reply::json (200, padded.dump()) });

    for (const auto& member : original.items())
    {
        std::vector<std::pair<std::string, Json>> replacements;

        for (const auto& [label, value] : wrongValues())
            if (! sameType (value, member.value()))
                replacements.emplace_back (label, value);

        // An array member never gets the plain array replacement, so wrong element types are tried
        // here instead. An array thus yields six cases and a number four.
        if (member.value().is_array())
        {
            replacements.emplace_back ("an array holding a number", Json::array ({ "x", 7 }));
            replacements.emplace_back ("an array holding an object", Json::array ({ Json::object() }));
        }

        for (const auto& [label, value] : replacements)
        {
            // A fresh copy per case keeps every other member intact, so a failure points to the
            // one member named in the label.
            auto changed = original;
            changed[member.key()] = value;
            cases.push_back ({ "\"" + member.key() + "\" as " + label, Reply::json (200, changed.dump()) });
        }
    }

    return cases;
}

std::vector<HostileCase> hostileReplies()
{
    const std::string brackets (4000000, '[');
    std::string members = "[{";

    // Names of four letters and digits keep the object under the cap.
    static constexpr char symbols[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // Writes i in base 62, lowest digit first: 0 gives "aaaa", 1 "baaa", 62 "abaa". Four places
    // allow 14,776,336 names, so all 900,000 differ and none collapses into another.
    for (int i = 0; i < 900000; ++i)
    {
        members += i > 0 ? ",\"" : "\"";

        for (int n = i, place = 0; place < 4; ++place, n /= 62)
            members += symbols[n % 62];

        members += "\":0";
    }

    members += "}]";

    std::string empties = "[{}";

    for (int i = 1; i < 2500000; ++i)
        empties += ",{}";

    empties += "]";

    const std::string longText (2 * 1024 * 1024, 'x');
    std::string escapedNuls;
    std::string repeated = "[{\"id\":0";

    // Each escape is six characters of JSON text but decodes to a single NUL, so 7.2 million bytes
    // shrink to 1.2 million.
    for (int i = 0; i < 1200000; ++i)
        escapedNuls += "\\u0000";

    for (int i = 1; i < 900000; ++i)
        repeated += ",\"id\":" + std::to_string (i % 10);

    repeated += "}]";

    // A client decodes only the first of the members, and must not take that for the reply. Of
    // this type the service compresses nothing itself.
    auto compressedInTwo = Reply::text (200, gzipMember ("[{\"id\":") + gzipMember ("1}]"), "application/octet-stream");
    // Set by hand because the body is already compressed. Neither half is valid JSON alone;
    // together they read [{"id":1}].
    compressedInTwo.headers["Content-Encoding"] = "gzip";

    // The two nesting cases target scans that track strings while counting depth. One that takes
    // the double quote inside single quotes for an opening, or ignores the backslash, believes it
    // is within a string and misses the four million brackets.
    return {
        { "a string of 2 MiB", Reply::json (200, "[{\"title\": \"" + longText + "\"}]"), true },
        { "a member name of 2 MiB", Reply::json (200, "[{\"" + longText + "\": 1}]"), true },
        { "1.2 million escaped NULs", Reply::json (200, "[{\"title\": \"" + escapedNuls + "\"}]"), true },
        { "one member repeated 900,000 times", Reply::json (200, repeated), true },
        { "a number of a million digits", Reply::json (200, "[{\"id\": 1" + std::string (1000000, '0') + "}]"), false },
        { "a number past double's range", Reply::json (200, "[{\"id\": 1e999999}]"), false },
        { "a bare string", Reply::json (200, "\"ok\""), false },
        { "a bare true", Reply::json (200, "true"), false },
        { "a list of values that are no objects", Reply::json (200, "[\"ok\", 7, null]"), false },
        { "nesting behind a single-quoted string", Reply::json (200, "['\"', " + brackets), false },
        { "nesting behind an escaped quote", Reply::json (200, "[{\"a\": \"\\\"\"}, " + brackets), true },
        { "a list holding an object of 900,000 members", Reply::json (200, members), true },
        { "a list of 2.5 million empty objects", Reply::json (200, empties), true },
        { "a compressed body of two members", compressedInTwo, false },
    };
}

std::vector<Case> costlyReplies()
{
    std::string pictures = "[";

    for (int i = 0; i < 43000; ++i)
        pictures += i > 0 ? ",{\"album_cover_image\":\"QQ==\"}" : "{\"album_cover_image\":\"QQ==\"}";

    pictures += "]";

    auto headers = Reply::json (200, "[]");

    // Under libcurl's own limit of 300 KB for the headers of a reply.
    for (int i = 0; i < 14000; ++i)
        headers.headers["X-Name-" + std::to_string (100000 + i)] = "v";

    // Just under the parser's bound of a string, in every member a list's rows show.
    const std::string longValue (1024 * 1024 - 64, 'x');
    std::string longValues = "[";

    for (int i = 0; i < 2; ++i)
    {
        longValues += i > 0 ? ",{" : "{";

        // The comma is left out before "title" alone, so that name must stay first in the list.
        for (const auto* name : { "title", "name", "artist", "isrc", "code", "email" })
            longValues +=
                std::string (name == std::string ("title") ? "" : ",") + "\"" + name + "\":\"" + longValue + "\"";

        longValues += ",\"id\":" + std::to_string (i + 1) + "}";
    }

    longValues += "]";

    // Two million values in 99,999 entries of empty arrays: a list, and an object of three.
    std::string entries = "[";

    for (int i = 0; i < 99999; ++i)
        entries += std::string (i > 0 ? "," : "") + R"({"id":)" + std::to_string (i + 1)
                   + R"(,"a":[[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[]]})";

    entries += "]";
    const auto lists = R"({"codes":)" + entries + R"(,"received":)" + entries + R"(,"sent":)" + entries + "}";

    return {
        { "two million values in a list", Reply::json (200, entries) },
        { "two million values in each of three lists", Reply::json (200, lists) },
        { "43,000 cover pictures", Reply::json (200, pictures) },
        { "14,000 distinct header names", headers },
        { "values of a megabyte", Reply::json (200, longValues) },
    };
}
} // namespace brvn::standin::malformed
