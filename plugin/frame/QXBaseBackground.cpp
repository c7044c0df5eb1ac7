/*
 * Paints a picture over the area of its parent and lets mouse clicks pass through.
 */
#include "QXBaseBackground.h"
#include "frame/ParentArea.h"

#include "Artwork.h"

QXBaseBackground::QXBaseBackground() : QXBaseBackground (artwork::image ("background_png")) {}

QXBaseBackground::QXBaseBackground (juce::Image picture) : image (std::move (picture))
{
    // Only the parent's children that react to the mouse should get it.
    setInterceptsMouseClicks (false, false);
}

QXBaseBackground::~QXBaseBackground() = default;

void QXBaseBackground::paint (juce::Graphics& g)
{
    const auto width = parentArea::width (*this);
    const auto height = parentArea::height (*this);
    // The source area is twice the target, so a 300 x 400 parent shows the picture's top-left 600
    // x 800 pixels.
    g.drawImage (image, 0, 0, width, height, 0, 0, 2 * width, 2 * height);
}

void QXBaseBackground::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }
