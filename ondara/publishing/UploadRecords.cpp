#include "UploadRecords.h"
#include "shell/PictureFiles.h"

#include <juce_cryptography/juce_cryptography.h>
#include <juce_graphics/juce_graphics.h>

ImageWithHash ImageWithHash::fromFile (const juce::File& file, juce::Image* picture)
{
    juce::MemoryBlock bytes;

    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return { file, juce::String::repeatedString ("0", 32) };

    const auto image = pictureFiles::load (bytes, pictureFiles::chosenPicture);

    // What a chosen picture's file may hold, as pictureFiles::load (file) reads it.
    if (picture != nullptr && (juce::int64) bytes.getSize() <= pictureFiles::chosenPicture.maxBytes)
        *picture = image;

    if (! image.isValid())
        return { file, juce::MD5 (bytes).toHexString() };

    // The pixels, row by row, with the size in front: the same picture saved again (another
    // encoder, other metadata) keeps its key, a different one does not.
    juce::MemoryOutputStream pixels;
    pixels.writeInt (image.getWidth());
    pixels.writeInt (image.getHeight());
    pixels.writeInt ((int) image.getFormat());

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < data.height; ++y)
        pixels.write (data.getLinePointer (y), (size_t) (data.width * data.pixelStride));

    return { file, juce::MD5 (pixels.getMemoryBlock()).toHexString() };
}
