#pragma once

/**
    Reading XML that came from outside the program (a file the user picked, a download).

    JUCE's own file parser follows external DTDs and entities relative to the file, and its text
    parser is lenient: it accepts mismatched end tags and trailing garbage, so a truncated or
    damaged file could still give a root element. Everything here works on the bytes:

    - the size is capped before anything is parsed;
    - UTF-16 input (with a byte-order mark) is converted to UTF-8, a UTF-8 mark is dropped, and
      other bytes must be valid UTF-8;
    - a document type declaration is refused (no entity of ours needs one);
    - the text must be well-formed: one root, matching end tags, quoted and unique attributes,
      known entities only, terminated comments/CDATA/processing instructions, bounded nesting;
    - only then is it handed to juce::XmlDocument, as text, with no input source.
*/
namespace brvn::safeXml
{
/** Generous for credits documents (a 2,000-participant file is a few MiB). */
constexpr size_t maxDocumentBytes = (size_t) 64 * 1024 * 1024;

/** Deeper nesting than any RIN file needs; bounds the parser's recursion. */
constexpr int maxNestingDepth = 200;

/** Reads the file whole into `bytes`. False, with the reason, when the file is missing, is a
    folder or any other non-regular file (a named pipe, a device, a socket: refused without
    blocking, before anything is read), cannot be read or is larger than maxDocumentBytes. */
bool readFile (const juce::File& file, juce::MemoryBlock& bytes, juce::String& whyNot);

/** True for well-formed UTF-8 (RFC 3629: shortest forms, no surrogates, at most U+10FFFF). */
bool isValidUtf8 (const void* data, size_t numBytes) noexcept;

/** Brings the bytes into plain UTF-8 (UTF-16 converted, byte-order mark removed). False, with
    the reason, when they are too large or not valid UTF-8. */
bool normaliseEncoding (juce::MemoryBlock& bytes, juce::String& whyNot);

/** "" when the UTF-8 text is a well-formed XML document without DOCTYPE, else the reason. */
juce::String checkWellFormed (const char* utf8, size_t numBytes);

/** The root element of normalised UTF-8 bytes, or nullptr with the reason. */
std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& utf8Bytes, juce::String& whyNot);
} // namespace brvn::safeXml
