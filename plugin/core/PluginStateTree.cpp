#include "PluginStateTree.h"

#include <brvn_data_structures/brvn_data_structures.h>

#include <array>
#include <string_view>

namespace pluginState
{
namespace
{
void setTexts (juce::ValueTree& node, std::initializer_list<const juce::Identifier*> names)
{
    for (auto* name : names)
        node.setProperty (*name, juce::String(), nullptr);
}

juce::ValueTree createEditSongInfoGroup()
{
    namespace ids = PluginStateIds;
    juce::ValueTree group (ids::EditSongInfoGroup);
    setTexts (group, { &ids::isLabel, &ids::recordLabelName });
    group.setProperty (ids::hasUnregisteredRecordLabel, false, nullptr);
    setTexts (group,
              { &ids::isUsingSamples,
                &ids::recordingGenre,
                &ids::dateOfRecording,
                &ids::recordingVersion,
                &ids::keySignature,
                &ids::timeSignature,
                &ids::tempo,
                &ids::duration,
                &ids::isrc,
                &ids::iswc,
                &ids::source_format,
                &ids::source_samplerate,
                &ids::source_bitdepth,
                &ids::mix_format,
                &ids::mix_samplerate,
                &ids::mix_bitdepth,
                &ids::moods,
                &ids::date_mastered,
                &ids::release_date,
                &ids::original_artist,
                &ids::emails,
                &ids::notes,
                &ids::private_notes,
                &ids::notification_type,
                &ids::id,
                &ids::hash_id,
                &ids::verification,
                &ids::is_searchable,
                &ids::is_public,
                &ids::is_locked,
                &ids::is_viewable,
                &ids::primary_image });

    juce::ValueTree album (ids::ALBUM);
    setTexts (album,
              { &ids::album_title,
                &ids::artist_name,
                &ids::catalog_id,
                &ids::emails,
                &ids::genre,
                &ids::grid,
                &ids::notes,
                &ids::release_date,
                &ids::upc_ean,
                &ids::version,
                &ids::project_id,
                &ids::id,
                &ids::hash_id,
                &ids::is_searchable,
                &ids::is_viewable,
                &ids::is_public,
                &ids::is_locked,
                &ids::primary_image });

    juce::ValueTree albumRef (ids::ALBUMREF);
    setTexts (albumRef, { &ids::track_number, &ids::disk_number });
    albumRef.appendChild (album, nullptr);

    group.appendChild (juce::ValueTree (ids::SessionComponent), nullptr);
    group.appendChild (albumRef, nullptr);
    return group;
}

//==============================================================================
// Only ASCII letters, digits, "_", "-" and "." are written as they are: what XML readers make of
// other characters as name characters differs (JUCE's depends on the locale), so they are escaped.
bool isNameStartCharacter (juce::juce_wchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool isNameCharacter (juce::juce_wchar c)
{
    return isNameStartCharacter (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

/** The character that an escape "_xHHHH_" or "_xHHHHHHHH_" starting at index stands for,
        and the escape's length; 0 when there is no escape there. */
juce::juce_wchar escapedCharacterAt (const juce::Array<juce::juce_wchar>& chars, int index, int& length)
{
    for (auto digits : { 4, 8 })
    {
        const auto end = index + 2 + digits;

        if (end >= chars.size() || chars[index] != '_' || chars[index + 1] != 'x' || chars[end] != '_')
            continue;

        juce::uint32 code = 0;
        bool allHex = true;

        for (int i = index + 2; i < end; ++i)
        {
            const auto value = juce::CharacterFunctions::getHexDigitValue (chars[i]);
            allHex = allHex && value >= 0;
            code = (code << 4) | (juce::uint32) juce::jmax (0, value);
        }

        const auto isCodePoint = code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);

        if (allHex && isCodePoint)
        {
            length = digits + 3;
            return (juce::juce_wchar) code;
        }
    }

    length = 0;
    return 0;
}

juce::Array<juce::juce_wchar> toCharacters (const juce::String& text)
{
    juce::Array<juce::juce_wchar> chars;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        chars.add (p.getAndAdvance());
    return chars;
}
} // namespace

juce::ValueTree createDefaultState()
{
    namespace ids = PluginStateIds;
    juce::ValueTree root (ids::root);
    root.setProperty (ids::currentComponent, defaultComponentId, nullptr);
    root.setProperty (ids::isLoggedIn, false, nullptr);
    root.setProperty (ids::hasBeenSent, false, nullptr);
    root.setProperty (ids::updatedSinceLastSend, false, nullptr);
    root.setProperty (ids::loadFromRINRefreshToggle, 0, nullptr);

    juce::ValueTree creditGroup (ids::CreditGroup);
    setTexts (creditGroup, { &ids::currentCreditUUID, &ids::song, &ids::artist });

    juce::ValueTree lyricsGroup (ids::LyricsGroup);
    lyricsGroup.setProperty (ids::lyrics, juce::String(), nullptr);
    lyricsGroup.setProperty (ids::isExplicit, false, nullptr);

    root.appendChild (creditGroup, nullptr);
    root.appendChild (createEditSongInfoGroup(), nullptr);
    root.appendChild (lyricsGroup, nullptr);
    root.appendChild (juce::ValueTree (ids::StudioGroup), nullptr);
    root.appendChild (juce::ValueTree (ids::PublisherGroup), nullptr);
    return root;
}

bool isSameAnswer (const juce::var& stored, const juce::var& shown)
{
    const auto isAnswered = [] (const juce::var& v) { return v.toString().isNotEmpty(); };

    if (isAnswered (stored) != isAnswered (shown))
        return false;

    return ! isAnswered (stored) || isSameTruth (stored, shown);
}

bool isSameTruth (const juce::var& stored, const juce::var& shown)
{
    return static_cast<bool> (stored) == static_cast<bool> (shown);
}

void setAnswer (juce::ValueTree& node, const juce::Identifier& property, const juce::var& value, juce::UndoManager* um)
{
    if (! isSameAnswer (node[property], value))
        node.setProperty (property, value, um);
}

void setText (juce::ValueTree& node, const juce::Identifier& property, const juce::String& text, juce::UndoManager* um)
{
    if (node[property].toString() != text)
        node.setProperty (property, text, um);
}

void replaceContent (juce::ValueTree& root, const juce::ValueTree& newContent)
{
    jassert (root.isValid() && newContent.isValid());

    if (! root.isValid() || ! newContent.isValid() || root == newContent)
        return;

    // Keep the new content alive even when it is one of root's own children.
    const auto source = newContent;
    root.copyPropertiesAndChildrenFrom (source, nullptr);
}

bool isViewState (const juce::Identifier& property)
{
    static const juce::Identifier* const viewState[] = {
        &PluginStateIds::currentComponent,
        &PluginStateIds::isLoggedIn,
        &PluginStateIds::hasBeenSent,
        &PluginStateIds::updatedSinceLastSend,
        &PluginStateIds::loadFromRINRefreshToggle,
        &PluginStateIds::currentCreditUUID,
        &PluginStateIds::isReadyToLoad,
        &PluginStateIds::isBeingModified,
        &PluginStateIds::isProfileClicked,
        &PluginStateIds::currentStudioId,
        &PluginStateIds::currentSessionType,
        &PluginStateIds::studioRolesIsReadyToLoad,
        &PluginStateIds::studioRolesIsBeingModified,
    };

    return std::any_of (std::begin (viewState), std::end (viewState), [&] (auto* id) { return *id == property; });
}

namespace
{
/** Nothing below the node but empty texts and view state (a credit's identity aside). */
bool holdsNoAnswer (const juce::ValueTree& node)
{
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);

        if (! isViewState (name) && name != PluginStateIds::creditUUID && node[name].toString().isNotEmpty())
            return false;
    }

    for (const auto& child : node)
        if (! holdsNoAnswer (child))
            return false;

    return true;
}

void writeAnswers (juce::MemoryOutputStream& out, const juce::ValueTree& node)
{
    // A credit that the new-credit action added and nobody has entered anything into yet is no
    // answer: adding it and leaving it again change nothing the user is credited by.
    if (node.hasType (PluginStateIds::Credit) && holdsNoAnswer (node))
        return;

    // Texts hold no zero character, so the zero that ends each one keeps the form unambiguous.
    out.writeByte ('<');
    out.writeString (node.getType().toString());

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);

        if (isViewState (name))
            continue;

        out.writeByte ('=');
        out.writeString (name.toString());
        out.writeString (node[name].toString());
    }

    for (const auto& child : node)
        writeAnswers (out, child);

    out.writeByte ('>');
}
} // namespace

juce::MemoryBlock answersOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock form;

    {
        juce::MemoryOutputStream out (form, false);
        writeAnswers (out, tree);
    }

    return form;
}

//==============================================================================
juce::String encodeXmlName (const juce::String& name)
{
    const auto chars = toCharacters (name);

    auto needsEscape = [&chars] (int i)
    {
        int length = 0;
        if (escapedCharacterAt (chars, i, length) != 0)
            return true; // a literal "_xHHHH_" must not decode to something else

        return i == 0 ? ! isNameStartCharacter (chars[i]) : ! isNameCharacter (chars[i]);
    };

    bool anyEscape = false;
    for (int i = 0; i < chars.size() && ! anyEscape; ++i)
        anyEscape = needsEscape (i);

    if (! anyEscape)
        return name;

    juce::String encoded;
    for (int i = 0; i < chars.size(); ++i)
    {
        if (needsEscape (i))
            encoded << "_x"
                    << juce::String::toHexString ((juce::int64) chars[i])
                           .paddedLeft ('0', chars[i] > 0xffff ? 8 : 4)
                           .toUpperCase()
                    << "_";
        else
            encoded << juce::String::charToString (chars[i]);
    }

    return encoded;
}

juce::String decodeXmlName (const juce::String& name)
{
    if (! name.contains ("_x"))
        return name;

    const auto chars = toCharacters (name);
    juce::String decoded;

    for (int i = 0; i < chars.size();)
    {
        int length = 0;
        const auto c = escapedCharacterAt (chars, i, length);

        decoded << juce::String::charToString (length > 0 ? c : chars[i]);
        i += juce::jmax (1, length);
    }

    return decoded;
}

namespace
{
/** The text as juce::XmlElement writes an attribute value: letters, digits, the space and
    common punctuation as they are, the four markup characters as entities and every other
    character as a numeric reference. */
void writeEscaped (juce::OutputStream& out, const juce::String& text)
{
    static const auto legal = []
    {
        std::array<bool, 128> table {};

        for (int c = 0; c < 128; ++c)
            table[(size_t) c] =
                juce::CharacterFunctions::isLetterOrDigit ((char) c)
                || juce::CharPointer_ASCII (" .,;:-()_+=?!$#@[]/|*%~{}'\\").indexOf ((juce::juce_wchar) c) >= 0;

        return table;
    }();
    const auto isLegal = [] (juce::juce_wchar c) { return c < 128 && legal[(size_t) c]; };

    for (auto t = text.getCharPointer();;)
    {
        const auto c = t.getAndAdvance();

        if (c == 0)
            break;

        if (isLegal (c))
            out.writeByte ((char) c);
        else if (c == '&')
            out << "&amp;";
        else if (c == '"')
            out << "&quot;";
        else if (c == '>')
            out << "&gt;";
        else if (c == '<')
            out << "&lt;";
        else
            out << "&#" << (int) c << ';';
    }
}

// The depth is bounded: a restored tree by the reader's nesting limit, the others by the layout.
void writeElement (juce::OutputStream& out, const juce::ValueTree& tree)
{
    const auto tag = encodeXmlName (tree.getType().toString());
    out << '<' << tag;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        out << ' ' << encodeXmlName (name.toString()) << "=\"";
        writeEscaped (out, brvn::safeXml::withoutNonXmlCharacters (tree[name].toString()));
        out << '"';
    }

    if (tree.getNumChildren() == 0)
    {
        out << "/>";
        return;
    }

    out << '>';

    for (const auto& child : tree)
        writeElement (out, child);

    out << "</" << tag << '>';
}

void writeXmlText (juce::OutputStream& out, const juce::ValueTree& tree)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    writeElement (out, tree);
}

// Recursion is bounded by the reader's nesting limit.
juce::ValueTree treeOf (const brvn::safeXml::Element& element)
{
    juce::ValueTree tree (decodeXmlName (element.getTagName()));

    for (int i = 0; i < element.getNumAttributes(); ++i)
        tree.setProperty (decodeXmlName (element.getAttributeName (i)), element.getAttributeValue (i), nullptr);

    for (auto child = element.getFirstChildElement(); child.isValid(); child = child.getNextElement())
        tree.appendChild (treeOf (child), nullptr);

    return tree;
}
} // namespace

juce::MemoryBlock chunkOf (const juce::ValueTree& tree)
{
    // The layout of juce::AudioProcessor::copyXmlToBinary: a magic number, the text's length,
    // the UTF-8 text and a terminating zero.
    juce::MemoryBlock chunk;

    {
        juce::MemoryOutputStream out (chunk, false);
        out.writeInt (0x21324356);
        out.writeInt (0);
        writeXmlText (out, tree);
        out.writeByte (0);
    }

    static_cast<juce::uint32*> (chunk.getData())[1] =
        juce::ByteOrder::swapIfBigEndian ((juce::uint32) chunk.getSize() - 9);
    return chunk;
}

std::unique_ptr<juce::XmlElement> createXml (const juce::ValueTree& tree)
{
    auto xml = std::make_unique<juce::XmlElement> (encodeXmlName (tree.getType().toString()));

    // juce::XmlElement walks its attributes for each one set (a stored element holds at most
    // maxAttributesPerElement) and its children for each one appended: the children are
    // prepended, from the last.
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        xml->setAttribute (encodeXmlName (name.toString()),
                           brvn::safeXml::withoutNonXmlCharacters (tree[name].toString()));
    }

    for (int i = tree.getNumChildren(); --i >= 0;)
        xml->prependChildElement (createXml (tree.getChild (i)).release());

    return xml;
}

juce::ValueTree fromXml (const juce::XmlElement& xml)
{
    juce::ValueTree tree (decodeXmlName (xml.getTagName()));

    for (int i = 0; i < xml.getNumAttributes(); ++i)
        tree.setProperty (decodeXmlName (xml.getAttributeName (i)), xml.getAttributeValue (i), nullptr);

    for (auto* child : xml.getChildIterator())
        if (! child->isTextElement())
            tree.appendChild (fromXml (*child), nullptr);

    return tree;
}

namespace
{
ChunkReading refused (const juce::String& why) { return { {}, why }; }

/** The most attributes one element of the text holds, counted in one pass that follows tags,
    quoted values, comments, CDATA sections and processing instructions. */
size_t mostAttributesOnOneElement (std::string_view text)
{
    size_t most = 0;
    size_t i = 0;

    const auto skipPast = [&] (size_t from, std::string_view end)
    {
        const auto at = text.find (end, from);
        return at == std::string_view::npos ? text.size() : at + end.size();
    };

    while ((i = text.find ('<', i)) != std::string_view::npos)
    {
        const auto rest = text.substr (i);

        if (rest.rfind ("<!--", 0) == 0)
            i = skipPast (i + 4, "-->");
        else if (rest.rfind ("<![CDATA[", 0) == 0)
            i = skipPast (i + 9, "]]>");
        else if (rest.rfind ("<?", 0) == 0)
            i = skipPast (i + 2, "?>");
        else if (rest.rfind ("<!", 0) == 0)
            i = skipPast (i + 2, ">");
        else
        {
            size_t count = 0;

            for (++i; i < text.size() && text[i] != '>'; ++i)
            {
                if (text[i] == '"' || text[i] == '\'')
                    i = juce::jmin (text.size() - 1, skipPast (i + 1, std::string_view (&text[i], 1)) - 1);
                else if (text[i] == '=')
                    ++count;
            }

            most = juce::jmax (most, count);
        }
    }

    return most;
}

/** The child element of this exact name, or none. */
brvn::safeXml::Element childNamed (const brvn::safeXml::Element& parent, const juce::Identifier& name)
{
    for (auto child = parent.getFirstChildElement(); child.isValid(); child = child.getNextElement())
        if (child.getTagName() == name.toString())
            return child;

    return {};
}

/** Why the document is no project the plug-in takes: another layout, or more than a project
    holds (see the limits). Looked at before the tree is built, so that an oversized chunk
    costs no more than its parse. */
juce::String whyRefused (const brvn::safeXml::Element& root)
{
    namespace ids = PluginStateIds;

    // Well-formed XML of another layout would replace the project with a tree into which no
    // screen can write. (The root's own name was never checked, and still is not.)
    for (const auto* group :
         { &ids::CreditGroup, &ids::EditSongInfoGroup, &ids::LyricsGroup, &ids::StudioGroup, &ids::PublisherGroup })
        if (! childNamed (root, *group).isValid())
            return "it holds no " + group->toString() + " (a project of another layout)";

    const auto credits = childNamed (root, ids::CreditGroup).getNumChildElements();

    if (credits > maxCredits)
        return "it holds " + juce::String (credits) + " credits, more than the " + juce::String (maxCredits)
               + " a project can hold";

    const auto sessions =
        childNamed (childNamed (root, ids::EditSongInfoGroup), ids::SessionComponent).getNumChildElements();

    if (sessions > maxUnionSessions)
        return "it holds " + juce::String (sessions) + " union sessions, more than the "
               + juce::String (maxUnionSessions) + " a project can hold";

    const auto lyrics =
        childNamed (root, ids::LyricsGroup).getAttributeValue (ids::lyrics.toString().toRawUTF8()).length();

    if (lyrics > maxLyricsLength)
        return "its lyrics are " + juce::String (lyrics) + " characters long, more than the "
               + juce::String (maxLyricsLength) + " they can be";

    // Every other list (studios, publishers, a credit's roles and publishers) is far shorter.
    std::vector<brvn::safeXml::Element> toVisit { root };

    while (! toVisit.empty())
    {
        const auto element = toVisit.back();
        toVisit.pop_back();

        int entries = 0;

        for (auto child = element.getFirstChildElement(); child.isValid(); child = child.getNextElement())
        {
            toVisit.push_back (child);
            ++entries;
        }

        if (entries > maxEntriesPerList)
            return "its " + element.getTagName() + " holds more than " + juce::String (maxEntriesPerList) + " entries";
    }

    return {};
}
} // namespace

ChunkReading readChunk (const void* data, int sizeInBytes)
{
    // The layout of copyXmlToBinary: a magic number, the text's length, the UTF-8 text (and a
    // terminating zero).
    constexpr juce::uint32 magic = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8)
        return refused ("it is too short");

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return refused ("it is no state of this plug-in");

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (declaredLength <= 0)
        return refused ("it holds no text");

    auto length = (size_t) juce::jmin (sizeInBytes - 8, declaredLength);
    const auto* text = bytes + 8;

    while (length > 0 && text[length - 1] == 0)
        --length;

    // Chunks stored before such characters were left out hold them as references, which the
    // reader refuses: those references are dropped, so that the rest of the project still loads.
    std::string kept;
    kept.reserve (length);

    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] == '&' && i + 2 < length && text[i + 1] == '#')
        {
            const auto isHex = text[i + 2] == 'x';
            size_t end = i + (isHex ? 3 : 2);
            juce::uint32 code = 0;

            while (end < length && end < i + 12
                   && juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[end]) >= 0
                   && (isHex || juce::CharacterFunctions::isDigit (text[end])))
                code = code * (isHex ? 16u : 10u)
                       + (juce::uint32) juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[end++]);

            if (end < length && text[end] == ';' && end > i + (isHex ? 3u : 2u) && code <= 0x10ffff
                && ! brvn::safeXml::isXmlCharacter ((juce::juce_wchar) code))
            {
                i = end;
                continue;
            }
        }

        kept += text[i];
    }

    juce::MemoryBlock utf8 (kept.data(), kept.size());
    juce::String whyNot;

    if (! brvn::safeXml::normaliseEncoding (utf8, whyNot))
        return refused (whyNot);

    // Reading an element's attributes costs the square of their number (each is checked
    // against the ones before it): a project holds a few dozen on one element, a hostile chunk
    // could hold a hundred thousand and hold the host up for minutes.
    if (mostAttributesOnOneElement ({ static_cast<const char*> (utf8.getData()), utf8.getSize() })
        > maxAttributesPerElement)
        return refused ("an element holds more than " + juce::String (maxAttributesPerElement) + " attributes");

    const auto document = brvn::safeXml::parseDocument (utf8.getData(), utf8.getSize(), whyNot);

    if (document == nullptr)
        return refused (whyNot);

    const auto root = document->getRootElement();

    if (const auto why = whyRefused (root); why.isNotEmpty())
        return refused (why);

    auto tree = treeOf (root);
    return { std::move (tree), {} };
}

std::unique_ptr<juce::XmlElement> xmlFromChunk (const void* data, int sizeInBytes)
{
    const auto reading = readChunk (data, sizeInBytes);
    return reading.state.isValid() ? createXml (reading.state) : nullptr;
}

juce::String whyNotStorable (const juce::ValueTree& root)
{
    const auto chunk = chunkOf (root);
    return readChunk (chunk.getData(), (int) chunk.getSize()).whyNot;
}
} // namespace pluginState
