#pragma once

#include <juce_graphics/juce_graphics.h>

/** Pictures read from files the user picks or the service sent. The framework's decoders, built
    here against the system's libpng and libjpeg, do not survive their libraries' errors (a
    cut-off PNG ends the process) and show what a cut-off file holds, so a picture is first
    decoded to its end by its format's library (libpng, libjpeg, giflib), and only a whole one
    is decoded by the framework. */
namespace pictureFiles
{
/** How large a picture may be: its file, and each side in pixels. */
struct Bounds
{
    juce::int64 maxBytes;
    int maxSide;
};

/** A profile picture from the service (a thumbnail). */
constexpr Bounds profilePicture { (juce::int64) 16 * 1024 * 1024, 4096 };
/** A picture the user chose (artwork for an upload or an export). */
constexpr Bounds chosenPicture { (juce::int64) 256 * 1024 * 1024, 16384 };

/** Whether the bytes (the file) hold a whole PNG, JPEG or GIF picture within the bounds. */
bool isWholePicture (const juce::MemoryBlock& bytes, Bounds bounds);
bool isWholePicture (const juce::File& file, Bounds bounds);

/** The picture the file (the bytes) holds, or an invalid image when it is no whole picture
    within the bounds. */
juce::Image load (const juce::File& file, Bounds bounds);
juce::Image load (const juce::MemoryBlock& bytes, Bounds bounds);
} // namespace pictureFiles
