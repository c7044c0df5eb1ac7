/*
 * Keeps a file's path, track number and album title as properties of a ValueTree node, and orders
 * such entries for sorting. The constructors and the assignment bind the three members to the
 * node, so that reads and writes through them reach the tree. Copies share one node: a change made
 * through one is seen by the other. The comparators read the properties straight from the nodes.
 */
namespace brvn
{
RinFile::RinFile (juce::ValueTree node, juce::UndoManager* um) : ValueTreeBackedObject (std::move (node), um)
{
    bindPropertyValues();
}

RinFile::RinFile (const juce::String& filePath,
                  const juce::String& trackNumber,
                  const juce::String& albumTitle,
                  juce::UndoManager* um)
    : ValueTreeBackedObject (createDefault(), um)
{
    // Must come before the assignments below, which write through the bound members into the node
    // and, when an undo manager is given, into its history.
    bindPropertyValues();
    path = filePath;
    track_number = trackNumber;
    album_title = albumTitle;
}

RinFile::RinFile (const RinFile& other) : ValueTreeBackedObject (other) { bindPropertyValues(); }

// A move shares the node like a copy: sorts of entry arrays move entries around, and the
// moved-from entry must still read its node.
RinFile::RinFile (RinFile&& other) : ValueTreeBackedObject (other) { bindPropertyValues(); }

RinFile& RinFile::operator= (const RinFile& other)
{
    if (this != &other)
    {
        ValueTreeBackedObject::operator= (other);
        // Until this call the members still refer to the node held before the assignment, and
        // writes would go there.
        bindPropertyValues();
    }

    return *this;
}

juce::ValueTree RinFile::createDefault()
{
    juce::ValueTree node (RinFileIds::RIN_FILE);
    // With no undo manager, the empty defaults do not become undo steps.
    node.setProperty (RinFileIds::path, juce::String(), nullptr);
    node.setProperty (RinFileIds::track_number, juce::String(), nullptr);
    node.setProperty (RinFileIds::album_title, juce::String(), nullptr);
    return node;
}

void RinFile::bindPropertyValues()
{
    path.referTo (tree, RinFileIds::path, undoManager, {});
    track_number.referTo (tree, RinFileIds::track_number, undoManager, {});
    album_title.referTo (tree, RinFileIds::album_title, undoManager, {});
}

static juce::int64 leadingTrackNumber (const juce::ValueTree& entry)
{
    // "03" and "3" are equal, "7b" is 7, "" and "b7" are 0.
    return valueTreeHelpers::leadingInteger (entry[RinFileIds::track_number].toString());
}

int RinFile::TrackComparator::compareElements (RinFile first, RinFile second)
{
    const auto a = leadingTrackNumber (first.tree);
    const auto b = leadingTrackNumber (second.tree);
    // Compared rather than subtracted, as a 64-bit difference may not fit the int result.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int RinFile::AlbumAndTrackComparator::compareElements (const juce::ValueTree& first, const juce::ValueTree& second)
{
    // The comparison is case-sensitive, so "Zoo" comes before "abba". Within one title, tracks
    // "10" and "9" compare as numbers and give 1.
    const auto byTitle = first[RinFileIds::album_title].toString().compare (second[RinFileIds::album_title].toString());

    if (byTitle != 0)
        return byTitle < 0 ? -1 : 1;

    const auto a = leadingTrackNumber (first);
    const auto b = leadingTrackNumber (second);
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace brvn
