/*
 * Reads one RIN file into a few status texts, then condenses a list of such selections into counts
 * and flags. The second step depends on the exact texts written by the first, and it also writes
 * back into the list when an ISRC repeats. Counting, repeat checks and the release comparison
 * share one loop; track numbers are collected there and judged after it, once sorted.
 */
#include "CodeGenerationSelection.h"

CodeGenerationSelection::CodeGenerationSelection (const juce::File& selectedFile)
    : file (selectedFile), fileName (selectedFile.getFileName())
{
    rin = brvn::RinXmlDecoder::decodeFile (file).rin;
    const auto& recording = rin.recording;

    gridStatus = recording.albumRef.album.grid.get().isEmpty() ? noGrid : hasGrid;

    const auto isrc = recording.isrc.get();
    isrcStatus = isrc.isEmpty() ? noIsrc : brvn::IsrcValidator::isValid (isrc, true) ? hasIsrc : invalidIsrc;

    // The order here fixes the order in the joined text, which RinSelectionState compares as a
    // whole with "Release, Track Number". Moving or renaming an entry changes those counts.
    const std::pair<const char*, juce::String> details[] = {
        { "Artist", recording.artist_name.get() },
        { "Song", recording.title.get() },
        { "Release", recording.albumRef.album.album_title.get() },
        { "Release Date", recording.release_date.get() },
        { "Track Number", recording.albumRef.track_number.get() },
        { "Duration", recording.duration.get() },
    };

    juce::StringArray missing;

    for (auto& [name, value] : details)
        if (value.isEmpty())
            missing.add (name);

    missingDetails = missing.isEmpty() ? noMissingDetails : missing.joinIntoString (", ");
}

//==============================================================================
RinSelectionState::RinSelectionState (juce::Array<CodeGenerationSelection>& selections)
{
    juce::Array<int> trackNumbers;
    juce::StringArray isrcs, trackKeys;
    juce::ValueTree firstAlbum;

    for (int i = 0; i < selections.size(); ++i)
    {
        auto& selection = selections.getReference (i);
        const auto& recording = selection.rin.recording;
        const auto& album = recording.albumRef.album;

        if (selection.gridStatus != CodeGenerationSelection::noGrid)
            ++gridCount;

        // Counted before the repeat check below relabels this selection, so the repeat of a valid
        // ISRC is included.
        if (selection.isrcStatus != CodeGenerationSelection::noIsrc
            && selection.isrcStatus != CodeGenerationSelection::invalidIsrc)
            ++existingIsrcCount;

        if (selection.isrcStatus == CodeGenerationSelection::invalidIsrc)
            ++invalidIsrcCount;

        const auto& missing = selection.missingDetails;

        // The whole text must match one entry: "Release, Track Number" isn't counted, but
        // "Release, Release Date" is.
        if (! juce::StringArray { CodeGenerationSelection::noMissingDetails,
                                  "Release Date",
                                  "Release",
                                  "Track Number",
                                  "Release, Track Number" }
                  .contains (missing, false))
            ++missingBasicInfoCount;

        if (missing != CodeGenerationSelection::noMissingDetails && missing != "Release Date")
            ++missingInfoCount;

        const auto trackNumber = recording.albumRef.track_number.get();

        if (trackNumber.isEmpty())
            ++missingTrackNumberCount;
        else
            trackNumbers.add (trackNumber.getIntValue());

        const auto isrc = recording.isrc.get();

        if (isrc.isNotEmpty())
        {
            // The comparison is case-sensitive, and the first holder of an ISRC keeps its status.
            if (isrcs.contains (isrc, false))
            {
                noDuplicateIsrc = false;
                selection.isrcStatus = CodeGenerationSelection::duplicateIsrc;
            }
            else
            {
                isrcs.add (isrc);
            }
        }

        const auto trackKey = recording.artist_name.get() + "-" + recording.title.get() + "-" + recording.version.get()
                              + "-" + album.album_title.get() + "-" + album.version.get();

        if (trackKeys.contains (trackKey, false))
            noDuplicateTrackInfo = false;
        else
            trackKeys.add (trackKey);

        // Comparing with the first album is enough. Trees that are not the same object still match
        // when their content is equivalent.
        if (i == 0)
            firstAlbum = album.tree;
        else if (album.tree != firstAlbum)
            if (album.tree.isValid() != firstAlbum.isValid()
                || (album.tree.isValid() && ! album.tree.isEquivalentTo (firstAlbum)))
                sameRelease = false;
    }

    if (trackNumbers.isEmpty())
        return;

    trackNumbers.sort();

    // Sorted numbers must run 1, 2, 3 and so on. For 1, 1, 2 the second entry is 1 instead of 2,
    // which clears both flags; 1, 3 clears only the sequence. Blank numbers were never added.
    for (int i = 0; i < trackNumbers.size(); ++i)
    {
        if (trackNumbers[i] != i + 1)
            tracksSequential = false;

        if (i > 0 && trackNumbers[i] == trackNumbers[i - 1])
            noDuplicateTrackNumbers = false;
    }
}
