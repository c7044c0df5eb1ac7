#pragma once

// What the code generator's tests share: RIN files with the fields a code request reads,
// written with the RIN writer into a test folder.

#include "publishing/UploadTestSupport.h"

namespace ondara::testing
{
struct CodeTrack
{
    CodeTrack (juce::String songTitle,
               juce::String songArtist,
               juce::String album,
               juce::String albumArtistName,
               juce::String track)
        : title (songTitle), artist (songArtist), albumTitle (album), albumArtist (albumArtistName), trackNumber (track)
    {
    }

    CodeTrack with (juce::String CodeTrack::*field, const juce::String& value) const
    {
        auto copy = *this;
        copy.*field = value;
        return copy;
    }

    juce::String title, artist, albumTitle, albumArtist, trackNumber;
    juce::String isrc, grid, version, duration { "00:03:30" }, releaseDate { "2024-05-01" }, iswc, albumNotes;
};

inline brvn::Rin makeCodeDocument (const CodeTrack& track)
{
    auto rin = makeDocument ({ track.title,
                               track.artist,
                               track.albumTitle,
                               track.albumArtist,
                               track.trackNumber,
                               "",
                               track.releaseDate,
                               {} });
    auto& recording = rin.recording;
    recording.isrc = track.isrc;
    recording.version = track.version;
    recording.duration = track.duration;
    recording.iswc = track.iswc;
    recording.albumRef.album.grid = track.grid;
    recording.albumRef.album.notes = track.albumNotes;
    return rin;
}

inline juce::File writeCodeFile (const juce::File& folder, const juce::String& fileName, const CodeTrack& track)
{
    const auto file = folder.getChildFile (fileName);
    folder.createDirectory();
    brvn::RinXmlEncoder::writeToFile (makeCodeDocument (track), file);
    return file;
}

/** The element of an array value; void for anything else (the framework's [] asserts). */
inline juce::var at (const juce::var& array, int index)
{
    auto* elements = array.getArray();
    return elements != nullptr && juce::isPositiveAndBelow (index, elements->size()) ? (*elements)[index] : juce::var();
}

/** Counts the updates it is asked for. */
struct UpdateCounter : juce::AsyncUpdater
{
    void handleAsyncUpdate() override { ++updates; }
    int updates = 0;
};
} // namespace ondara::testing
