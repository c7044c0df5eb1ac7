#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A full-window picture drawn at half its pixel size from its top-left corner (the 902 x 1400
    backdrops fill the 451 x 700 window), taking its parent's size. The wizard screens' own is
    the console photograph; the panels' backgrounds derive from it with their pictures. */
class QXBaseBackground : public juce::Component
{
public:
    QXBaseBackground();
    explicit QXBaseBackground (juce::Image picture);
    ~QXBaseBackground() override;

    void paint (juce::Graphics&) override;
    void parentSizeChanged() override;

    const juce::Image image;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QXBaseBackground)
};
