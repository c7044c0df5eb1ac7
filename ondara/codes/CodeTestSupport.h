#pragma once

// What the code generator's tests share: RIN files with the fields a code request reads,
// written with the RIN writer into a test folder.

#include "CodeGenerationContainer.h"
#include "publishing/UploadTestSupport.h"
#include "shell/ShellTestFixture.h"
#include "shell/ShellTestHelpers.h"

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

/** Counts the completions of a request. */
struct UpdateCounter
{
    std::function<void()> counting()
    {
        return [this] { ++updates; };
    }
    int updates = 0;
};
/** The main window signed in to the stand-in; showPage() puts the "Generate Codes" page on
    display and waits until its fetch of the codes has ended. */
struct CodesWindow : public SignedInMainWindow
{
    using SignedInMainWindow::SignedInMainWindow;

    void showPage()
    {
        WindowInput::click (main.navigationBar->codesButton);
        pumpUntil ([this] { return main.getCurrentPage() == main.codes.get(); }, 3000);
        waitForNoProgressWindow();
    }

    static void waitForNoProgressWindow()
    {
        pumpUntil (
            []
            {
                for (auto* box : openAlerts())
                    if (box->getName() == "Fetching Codes..." || box->getName() == "Generating...")
                        return false;

                return true;
            },
            6000);
        pumpFor (50);
    }

    CodeGenerationContainer& page() { return *main.codes; }
    CodeGenerator& panel() { return page().codeGenerator; }
    CodeView& view() { return page().codeView; }
};
} // namespace ondara::testing
