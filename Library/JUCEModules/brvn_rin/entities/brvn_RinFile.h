#pragma once

namespace brvn
{
/** One loaded RIN file: its full path with the track number and album title of the recording
    it holds, over a "RIN_FILE" node. The credits editor and the union form pages keep one per
    loaded file in their "RIN_FILE_LIST".

    Copies, moves and assignments all view the same node; a moved-from entry keeps viewing it.
*/
class RinFile : public ValueTreeBackedObject
{
public:
    /** Views the node, whatever its type (the typed list builds its elements this way). */
    RinFile (juce::ValueTree node, juce::UndoManager* undoManager);

    /** A new, parentless entry. Only the texts that are not empty are written, through the
        undo manager: the default node already holds all three as "". */
    RinFile (const juce::String& path,
             const juce::String& trackNumber,
             const juce::String& albumTitle,
             juce::UndoManager* undoManager);

    RinFile (const RinFile& other);
    RinFile (RinFile&& other);
    RinFile& operator= (const RinFile& other);
    ~RinFile() override = default;

    /** A parentless "RIN_FILE" node with "path", "track_number" and "album_title", each "". */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    /** Orders entries by the leading integer of their track numbers (0 when there is none).
        Entries with equal numbers compare equal, so the order among them is not kept. */
    struct TrackComparator
    {
        static int compareElements (RinFile first, RinFile second);
    };

    /** Orders entry nodes by album title (case-sensitive, by code point), then by the leading
        integer of their track numbers. Meant for juce::ValueTree::sort, which keeps the order
        of equal entries. */
    struct AlbumAndTrackComparator
    {
        static int compareElements (const juce::ValueTree& first, const juce::ValueTree& second);
    };

    juce::CachedValue<juce::String> path, track_number, album_title;
};
} // namespace brvn
