/*
 * Takes an XML file from disk to a juce::XmlElement tree, giving a reason in words when it is
 * refused. The order is readFile, normaliseEncoding, parse: the later steps count on the size cap
 * and the UTF-8 check having run. Before it builds anything, parse runs WellFormednessScanner over
 * the bytes, and it goes on to juce::XmlDocument when the scanner returns an empty string. The
 * scanner makes no tree; it moves one pointer through the text and keeps a stack of open element
 * names. The functions share no state beyond the byte block and reason string the caller passes
 * along.
 */
#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace brvn::safeXml
{
namespace
{
// Nesting is held in openElements rather than in recursive calls, so depth costs heap and not call
// stack. The object keeps raw pointers into the caller's text, which must stay alive and unchanged
// until run() returns. The methods that parse a construct return true with p just past it, or
// false once fail() has stored the reason. prolog() differs: it stops at the root's '<' without
// consuming it.
class WellFormednessScanner
{
public:
    WellFormednessScanner (const char* text, size_t numBytes)
        : start (reinterpret_cast<const unsigned char*> (text)), p (start), end (start + numBytes)
    {
    }

    // Makes two passes: a flat one for control characters, then the grammar. As the first covers
    // the whole text, a control character is reported even when a syntax fault stands before it:
    // in "<Q></R>" followed by byte 0x02 the reason names byte 7, not the wrong end tag.
    juce::String run()
    {
        // XML allows no control characters but tab, line feed and carriage return (as
        // characters; JUCE's writer escapes the others as character references).
        for (; p < end; ++p)
            if (*p < 0x20 && *p != '\t' && *p != '\n' && *p != '\r')
                return fail (*p == 0 ? "NUL character in the text" : "control character in the text"), error;

        // The first pass left p at the end; the grammar starts again from byte 0.
        p = start;

        // The order and the short circuit matter: each stage starts where the one before stopped,
        // and after a failure p is no valid starting point.
        if (! prolog() || ! rootElement() || ! epilog())
            return error;

        return {};
    }

private:
    const unsigned char* const start;
    const unsigned char* p;
    const unsigned char* const end;
    juce::String error;
    // Start tags not yet closed, outermost first, as pointer and length into the text, so no name
    // is copied.
    std::vector<std::pair<const unsigned char*, size_t>> openElements;

    // Returns false so that a caller can fail and return in one statement. The offset is taken
    // from p, so call it before moving p on.
    bool fail (const char* why)
    {
        // The first reason wins; a later call cannot replace it.
        if (error.isEmpty())
            error = juce::String (why) + " (at byte " + juce::String ((juce::int64) (p - start)) + ")";

        return false;
    }

    bool atEnd() const noexcept { return p >= end; }

    bool startsWith (const char* literal) const noexcept
    {
        // The bytes left are counted before memcmp, so a literal cut short by the end of the text
        // is no match instead of a read past the end.
        const auto length = std::strlen (literal);
        return (size_t) (end - p) >= length && std::memcmp (p, literal, length) == 0;
    }

    static bool isSpace (unsigned char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    static bool isNameStart (unsigned char c) noexcept
    {
        // Bytes from 0x80 up count as name characters, so multi-byte letters pass without being
        // decoded. The colon counts too: a prefixed name such as rin:Party is read and compared as
        // one piece.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
    }

    static bool isNameChar (unsigned char c) noexcept
    {
        return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    // The result says whether there was any space, which startTag() needs to insist on a gap
    // before an attribute.
    bool skipSpace() noexcept
    {
        const auto* before = p;

        while (! atEnd() && isSpace (*p))
            ++p;

        return p != before;
    }

    bool readName (const unsigned char*& nameStart, size_t& nameLength)
    {
        if (atEnd() || ! isNameStart (*p))
            return fail ("a name was expected");

        nameStart = p;

        while (! atEnd() && isNameChar (*p))
            ++p;

        nameLength = (size_t) (p - nameStart);
        return true;
    }

    bool skipPast (const char* terminator, const char* whyUnterminated)
    {
        const auto length = std::strlen (terminator);

        // p never passes end, so the difference cannot wrap. The loop stops once fewer bytes are
        // left than the terminator needs.
        for (; (size_t) (end - p) >= length; ++p)
        {
            if (std::memcmp (p, terminator, length) == 0)
            {
                p += length;
                return true;
            }
        }

        p = end;
        return fail (whyUnterminated);
    }

    bool comment()
    {
        // Steps over the whole opener before searching, so its dashes cannot serve as part of the
        // closer: "<!-->" still counts as open.
        p += 4;
        return skipPast ("-->", "unterminated comment");
    }

    bool processingInstruction()
    {
        p += 2;
        return skipPast ("?>", "unterminated processing instruction");
    }

    // Used for text and attribute values alike. It checks the reference and moves past the ';' but
    // yields no character; decoding is left to the parser that runs later.
    bool reference()
    {
        ++p; // '&'

        // Has to be tried before "#", which would match as well and then find no decimal digit at
        // the 'x'.
        if (startsWith ("#x"))
        {
            p += 2;
            juce::uint32 value = 0;
            int digits = 0;

            // Once value has passed 0x10ffff it is left alone while the remaining digits are still
            // consumed. The largest value multiplied is 0x10ffff, which gives at most 0x10fffff,
            // so a long run of digits cannot wrap round to a small, acceptable number. "&#x1F3B8;"
            // ends with value 0x1f3b8 and five digits.
            for (; ! atEnd() && juce::CharacterFunctions::getHexDigitValue (*p) >= 0; ++p, ++digits)
                if (value <= 0x10ffff)
                    value = value * 16 + (juce::uint32) juce::CharacterFunctions::getHexDigitValue (*p);

            if (digits == 0 || value == 0 || value > 0x10ffff || atEnd() || *p != ';')
                return fail ("malformed character reference");

            ++p;
            return true;
        }

        if (startsWith ("#"))
        {
            ++p;
            juce::uint32 value = 0;
            int digits = 0;

            for (; ! atEnd() && *p >= '0' && *p <= '9'; ++p, ++digits)
                if (value <= 0x10ffff)
                    value = value * 10 + (juce::uint32) (*p - '0');

            if (digits == 0 || value == 0 || value > 0x10ffff || atEnd() || *p != ';')
                return fail ("malformed character reference");

            ++p;
            return true;
        }

        // Without a DTD only the five predefined entities exist.
        for (auto* entity : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        {
            if (startsWith (entity))
            {
                p += std::strlen (entity);
                return true;
            }
        }

        return fail ("unknown entity");
    }

    // Skips white space, comments and processing instructions; the XML declaration is handled as
    // one of the latter.
    bool prolog()
    {
        for (;;)
        {
            skipSpace();

            if (atEnd())
                return fail ("no root element");

            if (startsWith ("<?"))
            {
                if (! processingInstruction())
                    return false;
            }
            else if (startsWith ("<!--"))
            {
                if (! comment())
                    return false;
            }
            else if (startsWith ("<!DOCTYPE") || startsWith ("<!doctype"))
            {
                return fail ("document type declarations are refused");
            }
            else if (startsWith ("<"))
            {
                // "<!Doctype" in mixed case lands here too and is still refused, because
                // startTag() finds '!' where a name must begin.
                return true;
            }
            else
            {
                return fail ("text before the root element");
            }
        }
    }

    // At '<' of a start tag. Sets isEmpty for "<x/>".
    bool startTag (bool& isEmpty)
    {
        ++p;
        const unsigned char* name = nullptr;
        size_t nameLength = 0;

        if (! readName (name, nameLength))
            return false;

        // Names met so far in this one tag, again as views into the text.
        std::vector<std::pair<const unsigned char*, size_t>> attributeNames;

        for (;;)
        {
            const bool hadSpace = skipSpace();

            if (atEnd())
                return fail ("unexpected end of input inside a tag");

            if (startsWith ("/>"))
            {
                p += 2;
                isEmpty = true;
                break;
            }

            if (*p == '>')
            {
                ++p;
                isEmpty = false;
                break;
            }

            // Checked after both ways of closing the tag, so "<x/>" needs no space, while the
            // second attribute in a="1"b="2" is refused for the lack of one.
            if (! hadSpace)
                return fail ("malformed tag");

            const unsigned char* attributeName = nullptr;
            size_t attributeLength = 0;

            if (! readName (attributeName, attributeLength))
                return false;

            // Names are compared byte by byte, so id and Id are two different attributes.
            for (auto& seen : attributeNames)
                if (seen.second == attributeLength && std::memcmp (seen.first, attributeName, attributeLength) == 0)
                    return fail ("repeated attribute");

            attributeNames.emplace_back (attributeName, attributeLength);
            skipSpace();

            if (atEnd() || *p != '=')
                return fail ("'=' expected after an attribute name");

            ++p;
            skipSpace();

            if (atEnd() || (*p != '"' && *p != '\''))
                return fail ("attribute value without quotes");

            // The value ends at the same kind of quote that opened it; the other kind is plain
            // text inside.
            const auto quote = *p++;

            for (;;)
            {
                if (atEnd())
                    return fail ("unterminated attribute value");

                if (*p == quote)
                {
                    ++p;
                    break;
                }

                if (*p == '<' || *p == 0)
                    return fail ("illegal character in an attribute value");

                // reference() moves p itself, so only the other branch steps by one.
                if (*p == '&')
                {
                    if (! reference())
                        return false;
                }
                else
                {
                    ++p;
                }
            }
        }

        if (! isEmpty)
        {
            // The depth is checked before pushing: with a limit of 200, up to 200 elements can be
            // open at once and the next start tag is refused. "<x/>" is not counted, as it never
            // goes on the stack.
            if ((int) openElements.size() >= maxNestingDepth)
                return fail ("elements nested too deeply");

            openElements.emplace_back (name, nameLength);
        }

        return true;
    }

    bool endTag()
    {
        p += 2;
        const unsigned char* name = nullptr;
        size_t nameLength = 0;

        if (! readName (name, nameLength))
            return false;

        // back() needs a stack that is not empty. rootElement() ensures it by calling this from a
        // loop that runs while an element is open.
        const auto& open = openElements.back();

        if (open.second != nameLength || std::memcmp (open.first, name, nameLength) != 0)
            return fail ("end tag does not match its start tag");

        skipSpace();

        if (atEnd() || *p != '>')
            return fail ("malformed end tag");

        ++p;
        // Comes after the last use of open, which refers to the entry removed here.
        openElements.pop_back();
        return true;
    }

    bool rootElement()
    {
        bool isEmpty = false;

        if (! startTag (isEmpty))
            return false;

        // The stack is the loop's whole condition. For "<Q/>" it is empty from the start and the
        // loop is skipped; otherwise the loop ends with the root's own end tag, and what follows
        // is left to epilog().
        while (! openElements.empty())
        {
            if (atEnd())
                return fail ("unexpected end of input: the document is incomplete");

            const auto c = *p;

            if (c == '<')
            {
                bool ok = true;

                // Longer openers come first: "<!--" and "<![CDATA[" also begin with "<!", which is
                // refused, and whatever is left goes to startTag().
                if (startsWith ("</"))
                    ok = endTag();
                else if (startsWith ("<!--"))
                    ok = comment();
                else if (startsWith ("<![CDATA["))
                    ok = (p += 9, skipPast ("]]>", "unterminated CDATA section"));
                else if (startsWith ("<?"))
                    // No document of ours has one, and JUCE's parser loops for ever on a
                    // processing instruction followed by text inside an element.
                    ok = fail ("processing instructions inside elements are refused");
                else if (startsWith ("<!"))
                    ok = fail ("markup declarations are refused");
                else
                    ok = startTag (isEmpty);

                if (! ok)
                    return false;
            }
            else if (c == '&')
            {
                if (! reference())
                    return false;
            }
            else if (c == 0)
            {
                return fail ("NUL character in the text");
            }
            else
            {
                ++p;
            }
        }

        return true;
    }

    // Reaching the end is success here, unlike in prolog() and rootElement().
    bool epilog()
    {
        for (;;)
        {
            skipSpace();

            if (atEnd())
                return true;

            if (startsWith ("<!--"))
            {
                if (! comment())
                    return false;
            }
            else if (startsWith ("<?"))
            {
                if (! processingInstruction())
                    return false;
            }
            else
            {
                return fail ("content after the root element");
            }
        }
    }
};
} // namespace

// On success bytes holds exactly the file's contents. On failure whyNot holds the reason, and
// bytes may already have been overwritten.
bool readFile (const juce::File& file, juce::MemoryBlock& bytes, juce::String& whyNot)
{
    const auto tooLarge = [&whyNot]
    {
        whyNot = "the file is larger than " + juce::String ((juce::int64) (maxDocumentBytes / (1024 * 1024))) + " MiB";
        return false;
    };

    if (file.isDirectory())
    {
        whyNot = "it is a folder";
        return false;
    }

#if JUCE_WINDOWS
    if (! file.existsAsFile())
    {
        whyNot = "the file does not exist";
        return false;
    }

    const auto size = file.getSize();

    if (size < 0 || (juce::uint64) size > (juce::uint64) maxDocumentBytes)
        return tooLarge();

    juce::FileInputStream in (file);

    if (in.failedToOpen())
    {
        whyNot = "the file cannot be opened";
        return false;
    }

    bytes.reset();
    juce::MemoryOutputStream out (bytes, false);

    // Reads one byte past the cap, so a file that grew since getSize() is still refused.
    out.writeFromInputStream (in, (juce::int64) maxDocumentBytes + 1);
    // Trims the block to what was written. The stream allocates ahead, so without this the size
    // check below could count unused space.
    out.flush();
#else
    // Opened without blocking and checked on the open descriptor: a named pipe would block
    // a plain open until a writer comes, and a device (/dev/zero, a terminal) is no document.
    // Checking the descriptor rather than the name leaves no gap for the name to be swapped.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
    {
        whyNot = errno == ENOENT ? "the file does not exist" : "the file cannot be opened";
        return false;
    }

    // Zero-initialised, so when fstat() fails st_mode is 0 and the S_ISDIR test below still reads
    // a defined value.
    struct stat info
    {
    };

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        whyNot = S_ISDIR (info.st_mode) ? "it is a folder" : "it is not a regular file (a pipe, device or socket)";
        return false;
    }

    if ((juce::uint64) info.st_size > (juce::uint64) maxDocumentBytes)
    {
        ::close (fd);
        return tooLarge();
    }

    // The size from fstat() is a starting guess; the end of the file is decided by read()
    // returning 0.
    bytes.setSize ((size_t) info.st_size, false);
    size_t filled = 0;
    bool failed = false;

    // Reads one byte past the cap, so a file that grew since fstat() is still refused.
    for (;;)
    {
        // A full block is grown before the next read, as a read of 0 bytes would look like the end
        // of the file. For a file of 100000 bytes the first read fills the block, it grows to
        // 200000, and the next read returns 0. An empty file starts with 4096. Growth stops at one
        // byte past the cap.
        if (filled == bytes.getSize())
        {
            if (filled > maxDocumentBytes)
                break;

            bytes.setSize (juce::jmin (maxDocumentBytes + 1, juce::jmax ((size_t) 4096, filled * 2)), false);
        }

        const auto got = ::read (fd, static_cast<char*> (bytes.getData()) + filled, bytes.getSize() - filled);

        if (got == 0)
            break;

        if (got < 0)
        {
            // A signal interrupted the read before any data came; nothing is lost by asking again.
            if (errno == EINTR)
                continue;

            failed = true;
            break;
        }

        filled += (size_t) got;
    }

    ::close (fd);

    if (failed)
    {
        whyNot = "the file cannot be read";
        return false;
    }

    // Cuts off the spare room left by the last growth.
    bytes.setSize (filled, false);
#endif

    if (bytes.getSize() > maxDocumentBytes)
        return tooLarge();

    return true;
}

bool isValidUtf8 (const void* data, size_t numBytes) noexcept
{
    // RFC 3629: shortest forms only, no surrogates, nothing above U+10FFFF. JUCE's own check
    // lets through sequences its string code then sizes and copies differently (a heap
    // overflow found by the RIN reader's fuzzer), so nothing else reaches juce::String.
    const auto* p = static_cast<const unsigned char*> (data);
    size_t i = 0;

    while (i < numBytes)
    {
        const auto c = p[i];

        if (c < 0x80)
        {
            ++i;
            continue;
        }

        size_t length = 0;
        juce::uint32 code = 0;

        // Lead bytes 0xc0 and 0xc1 could only start overlong forms, so they fall through to the
        // refusal, as do stray continuation bytes and those from 0xf5 up. This is why two-byte
        // sequences need no minimum check below.
        if (c >= 0xc2 && c <= 0xdf)
        {
            length = 2;
            code = c & 0x1fu;
        }
        else if (c >= 0xe0 && c <= 0xef)
        {
            length = 3;
            code = c & 0x0fu;
        }
        else if (c >= 0xf0 && c <= 0xf4)
        {
            length = 4;
            code = c & 0x07u;
        }
        else
            return false;

        if (numBytes - i < length)
            return false;

        for (size_t k = 1; k < length; ++k)
        {
            const auto next = p[i + k];

            if ((next & 0xc0) != 0x80)
                return false;

            // Each continuation byte adds six bits. For e2 82 ac: 0x2, then 0x82, then 0x20ac, the
            // euro sign.
            code = (code << 6) | (next & 0x3fu);
        }

        // Judged on the decoded number: e0 80 80 gives 0, too small for three bytes; ed a0 80
        // gives 0xd800, a surrogate; f4 90 80 80 gives 0x110000, above the range.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10ffff))
            || (code >= 0xd800 && code <= 0xdfff))
            return false;

        i += length;
    }

    return true;
}

bool normaliseEncoding (juce::MemoryBlock& bytes, juce::String& whyNot)
{
    if (bytes.getSize() > maxDocumentBytes)
    {
        whyNot =
            "the document is larger than " + juce::String ((juce::int64) (maxDocumentBytes / (1024 * 1024))) + " MiB";
        return false;
    }

    // data and size describe the block as it came in. Both branches below change the block, so the
    // final check asks bytes again.
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size >= 2
        && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
            || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
    {
        const auto text = juce::String::createStringFromData (data, (int) size);
        const auto utf8 = text.toUTF8();
        // sizeInBytes() counts the terminating zero, which must not become part of the document.
        bytes = juce::MemoryBlock (utf8.getAddress(), utf8.sizeInBytes() - 1);
    }
    else if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        bytes.removeSection (0, 3);
    }

    // Also after a UTF-16 conversion: an unpaired surrogate comes out as an invalid sequence.
    if (! isValidUtf8 (bytes.getData(), bytes.getSize()))
    {
        whyNot = "the text is not valid UTF-8";
        return false;
    }

    return true;
}

juce::String checkWellFormed (const char* utf8, size_t numBytes)
{
    return WellFormednessScanner (utf8, numBytes).run();
}

std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& utf8Bytes, juce::String& whyNot)
{
    const auto* data = static_cast<const char*> (utf8Bytes.getData());
    const auto size = utf8Bytes.getSize();

    // An empty string means well-formed, so this also clears an old reason from whyNot.
    whyNot = checkWellFormed (data, size);

    if (whyNot.isNotEmpty())
        return {};

    juce::XmlDocument document (juce::String::fromUTF8 (data, (int) size));
    auto root = document.getDocumentElement();

    // The parser can still refuse text the scanner passed; whyNot is then filled, so a null result
    // comes with a reason.
    if (root == nullptr)
        whyNot = "the XML parser refused it: " + document.getLastParseError();

    return root;
}
} // namespace brvn::safeXml
