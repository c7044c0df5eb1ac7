#pragma once

// Damaging zip archives on purpose: what the unpacking tests change in an archive's directory.

#include <juce_core/juce_core.h>

#include <optional>

namespace ondara::testing
{
/** The place in a record of a zip archive's central directory that lists an entry's CRC-32
    or its size. */
enum class ListedField
{
    crc = 16,
    size = 24
};

/** Where the central directory's record of the named entry starts; none without one. */
inline std::optional<size_t> findListedRecord (const std::string& archive, const juce::String& name)
{
    const auto utf8 = name.toStdString();

    for (size_t pos = 0; pos + 46 + utf8.size() <= archive.size(); ++pos)
        if (juce::ByteOrder::littleEndianInt (archive.data() + pos) == 0x02014b50
            && juce::ByteOrder::littleEndianShort (archive.data() + pos + 28) == utf8.size()
            && archive.compare (pos + 46, utf8.size(), utf8) == 0)
            return pos;

    return {};
}

/** The value the central directory lists for the named entry; 0 when there is none. */
inline juce::uint32 listedField (const std::string& archive, const juce::String& name, ListedField field)
{
    const auto record = findListedRecord (archive, name);
    return record ? juce::ByteOrder::littleEndianInt (archive.data() + *record + (size_t) field) : 0;
}

/** The archive with another value listed for the named entry (unchanged without one). */
inline std::string
    withListedField (std::string archive, const juce::String& name, ListedField field, juce::uint32 value)
{
    if (const auto record = findListedRecord (archive, name))
        for (size_t i = 0; i < 4; ++i)
            archive[*record + (size_t) field + i] = (char) ((value >> (8 * i)) & 0xffu);

    return archive;
}
} // namespace ondara::testing
