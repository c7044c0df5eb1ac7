#pragma once

// What the publishing tests share: RIN files written with the RIN writer into a test folder,
// small real pictures, and reading the stand-in's journal.

#include <brvn_rin/brvn_rin.h>

#include "web/WebTestFixture.h"

namespace ondara::testing
{
struct TrackSpec
{
    juce::String title, artist, albumTitle, albumArtist;
    juce::String trackNumber, discNumber, releaseDate;
    juce::StringArray participants; // each a producer
};

inline brvn::Rin makeDocument (const TrackSpec& spec)
{
    brvn::Rin rin (nullptr);
    auto& recording = rin.recording;
    recording.title = spec.title;
    recording.artist_name = spec.artist;
    recording.release_date = spec.releaseDate;
    recording.albumRef.track_number = spec.trackNumber;
    recording.albumRef.disc_number = spec.discNumber;
    recording.albumRef.album.album_title = spec.albumTitle;
    recording.albumRef.album.artist_name = spec.albumArtist;
    recording.albumRef.album.release_date = spec.releaseDate;

    int order = 1;

    for (const auto& name : spec.participants)
    {
        brvn::Participant participant (nullptr, false);
        participant.order_index = juce::String (order++);
        participant.name = name;
        participant.roleList.addObject (brvn::ParticipantRole ("Production", "Producer"));
        rin.participantList.addObject (participant);
    }

    return rin;
}

inline juce::File writeRinFile (const juce::File& folder, const juce::String& fileName, const TrackSpec& spec)
{
    const auto file = folder.getChildFile (fileName);
    brvn::RinXmlEncoder::writeToFile (makeDocument (spec), file);
    return file;
}

/** A small PNG of one colour. */
inline juce::File
    writePicture (const juce::File& folder, const juce::String& fileName, juce::Colour colour, int size = 24)
{
    juce::Image image (juce::Image::RGB, size, size, true);
    image.clear (image.getBounds(), colour);
    const auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

/** "METHOD path-after-/api/" for every request of the journal, oldest first. */
inline juce::StringArray journalLines (const brvn::standin::CloudStandIn& service)
{
    juce::StringArray lines;

    for (const auto& request : service.journal())
        lines.add (str (request.method) + " " + str (request.path).fromFirstOccurrenceOf ("/api/", false, false));

    return lines;
}

inline juce::String partText (const brvn::standin::RecordedRequest& request, const std::string& name)
{
    auto* part = request.part (name);
    return part != nullptr ? str (part->content) : juce::String ("<missing>");
}
} // namespace ondara::testing
