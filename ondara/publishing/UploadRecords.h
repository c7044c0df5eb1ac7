#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/** A picture chosen for an upload and its key, the "path_hash" the service files it under. */
struct ImageWithHash
{
    juce::File file;
    juce::String hash; // 32 lower-case hexadecimal digits

    /** The picture with its key: the MD5 digest of its decoded pixels (so equal pictures give
        equal keys), of the file's bytes when it does not decode as a picture, and 32 zeros
        when it cannot be read. Message thread or worker: it decodes the file, and hands the
        decoded picture to `picture` when given (invalid when the file holds none). */
    static ImageWithHash fromFile (const juce::File& file, juce::Image* picture = nullptr);
};

/** The liner notes of one release, kept by (artist name, album title). */
struct AlbumDescription
{
    juce::String artistName;
    juce::String albumTitle;
    juce::String description;
};
