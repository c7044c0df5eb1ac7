/*
 * Decodes the RIN files a user picked and answers questions about them for the union forms.
 * readSelection is the entry: it raises alerts through the caller's callback, has decode read the
 * files, and returns a Selection, or nothing when no file was readable. The remaining functions
 * only read what they are given and return a finding, a list or an alert's text, so no state is
 * kept between calls.
 */
#include "UnionFormLoading.h"

namespace unionFormLoading
{
Selection decode (const juce::Array<juce::File>& chosen, int limit)
{
    Selection selection;
    selection.overLimit = chosen.size() > limit;

    // With a limit of 3 and five files chosen, of which the second is unreadable, the entries get
    // references 0 and 2; storing i rather than the list's size keeps the later numbers from
    // shifting.
    for (int i = 0; i < juce::jmin (limit, chosen.size()); ++i)
    {
        auto result = brvn::RinXmlDecoder::decodeFile (chosen.getReference (i));

        if (result.decoded)
            selection.files.add ({ chosen.getReference (i), result.rin, i });
    }

    return selection;
}

brvn::AlertWindow::AlertTextInfo overLimitAlert (int limit)
{
    return { "More than " + juce::String (limit) + " files selected",
             "Reports can only be generated for " + juce::String (limit) + " recordings at a time",
             {},
             {},
             {} };
}

brvn::AlertWindow::AlertTextInfo noProducersAlert (const juce::String& title)
{
    return {
        title,
        "The selected file(s) do not contain any producers.\nReturn to Prepare Credits and enter a producer before "
        "generating a report",
        {},
        {},
        {}
    };
}

std::optional<brvn::AlertWindow::AlertTextInfo> findCommonProblem (const juce::Array<DecodedFile>& files)
{
    // The first element is read below, so an empty list has to leave here; it counts as no
    // problem.
    if (files.isEmpty())
        return std::nullopt;

    const auto firstTitle = files.getReference (0).rin.recording.albumRef.album.album_title.get();
    auto artistMissing = false, titleMissing = false, severalAlbums = false;

    for (const auto& file : files)
    {
        const auto title = file.rin.recording.albumRef.album.album_title.get();
        artistMissing = artistMissing || file.rin.recording.artist_name.get().isEmpty();
        titleMissing = titleMissing || title.isEmpty();
        // Untitled files don't count as another album. If the first file is the untitled one, a
        // titled file does set this flag, but the missing-title answer below is returned first.
        severalAlbums = severalAlbums || (title.isNotEmpty() && title != firstTitle);
    }

    if (artistMissing || titleMissing)
        return brvn::AlertWindow::AlertTextInfo (
            "Missing information",
            juce::String ("The selected file(s) contain one or more recordings with a missing ")
                + (titleMissing ? "album title" : "artist name"),
            {},
            {},
            {});

    if (severalAlbums)
        return brvn::AlertWindow::AlertTextInfo (
            "Too many albums selected", "Reports must be generated for one album at a time", {}, {}, {});

    return std::nullopt;
}

bool hasRoleOfCategory (const brvn::Participant& participant, const juce::String& category)
{
    for (const auto& role : participant.roleList.getObjects())
        if (role.category.get() == category)
            return true;

    return false;
}

bool anyParticipantHasRole (const juce::Array<DecodedFile>& files, const juce::String& category)
{
    for (const auto& file : files)
        for (const auto& participant : file.rin.participantList.getObjects())
            if (hasRoleOfCategory (participant, category))
                return true;

    return false;
}

bool isConnectedToStudio (const brvn::Participant& participant, const juce::String& studioName)
{
    return participant.roleList.hasObjectWithProperty (brvn::StudioRefIds::name, studioName, true);
}

juce::String minutesOf (const juce::String& duration)
{
    // "00:03:25" splits into 00, 03 and 25, and the result is "03", leading zero included.
    juce::StringArray fields;
    fields.addTokens (duration, ":", {});
    return fields.size() >= 2 ? fields[1] : juce::String();
}

juce::StringArray gatherStudioNames (const juce::Array<DecodedFile>& files)
{
    juce::StringArray names;

    for (const auto& file : files)
    {
        // Names are compared only with those of earlier files, since this file's own are held back
        // until its participants are done: a file listing A, A and then one listing A, B give A,
        // A, B.
        juce::StringArray fromThisFile;

        for (const auto& participant : file.rin.participantList.getObjects())
            if (hasRoleOfCategory (participant, "Studio") && ! names.contains (participant.name.get()))
                fromThisFile.add (participant.name.get());

        names.addArray (fromThisFile);
    }

    return names;
}

juce::Array<brvn::RinFile> sortedFileEntries (const juce::Array<DecodedFile>& files)
{
    juce::Array<brvn::RinFile> entries;

    for (const auto& file : files)
    {
        const auto& albumRef = file.rin.recording.albumRef;
        entries.add (brvn::RinFile (
            file.file.getFullPathName(), albumRef.track_number.get(), albumRef.album.album_title.get(), nullptr));
    }

    // JUCE's sort takes the comparator by non-const reference, so it needs a named object; entries
    // that compare equal may end up in either order.
    brvn::RinFile::TrackComparator comparator;
    entries.sort (comparator);
    return entries;
}
std::optional<Selection> readSelection (const juce::Array<juce::File>& chosen,
                                        int limit,
                                        const std::function<void (const brvn::AlertWindow::AlertTextInfo&)>& alert)
{
    // Going over the limit only warns and reading goes on, so the user can get this alert and then
    // the unreadable one.
    if (chosen.size() > limit)
        alert (overLimitAlert (limit));

    auto selection = decode (chosen, limit);

    if (selection.files.isEmpty())
    {
        alert (unreadableSelectionAlert());
        return std::nullopt;
    }

    return selection;
}

brvn::AlertWindow::AlertTextInfo unreadableSelectionAlert()
{
    return {
        "Could not read the selected file(s)", "None of the selected files could be read as a RIN file.", {}, {}, {}
    };
}
} // namespace unionFormLoading
