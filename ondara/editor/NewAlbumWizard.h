#pragma once

#include <juce_core/juce_core.h>

/** The new-album wizard: it asks for the album's artist, title and track names and hands
    them to its listener, which writes one file per track. */
class NewAlbumWizard
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Writes one file per track name into a folder the user chooses and loads them; the
            wizard stays open when the user cancels or a file could not be written. */
        virtual void createAlbum (const juce::String& artistName,
                                  const juce::String& albumTitle,
                                  const juce::StringArray& trackNames) = 0;
    };
};
