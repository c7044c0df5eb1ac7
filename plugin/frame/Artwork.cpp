/*
 * Looks pictures up by resource name in the embedded data and hands them to image buttons with one
 * common set of drawing options.
 */
#include "Artwork.h"

#include <CorvinaArtworkData.h>

namespace artwork
{
juce::Image image (const char* resourceName)
{
    int size = 0;

    // The lookup also fills in size, which the decoder needs.
    if (const auto* data = CorvinaArtworkData::getNamedResource (resourceName, size))
        return juce::ImageCache::getFromMemory (data, size);

    jassertfalse; // a picture the resources lack
    return {};
}

void setImages (juce::ImageButton& button,
                const char* normal,
                const char* over,
                juce::Colour overOverlay,
                float hitAlphaThreshold)
{
    const auto normalImage = image (normal);
    // Without a hover picture the normal one serves twice, so only overOverlay can make the
    // hovered button look different.
    const auto overImage = over != nullptr ? image (over) : normalImage;

    button.setImages (false,
                      true,
                      true,
                      normalImage,
                      1.0f,
                      juce::Colours::transparentBlack,
                      overImage,
                      1.0f,
                      overOverlay,
                      juce::Image(),
                      1.0f,
                      juce::Colours::transparentBlack,
                      hitAlphaThreshold);
}
} // namespace artwork
