#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace brvn
{
/** The banner that covers the main window when the service requires a newer version: the
    service's text, "Get New Version" (opens the download page) and "Close". */
class MajorUpdateNotifier : public juce::Component
{
public:
    MajorUpdateNotifier (const juce::String& text, const juce::URL& link);
    ~MajorUpdateNotifier() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    const juce::String text;
    const juce::URL link;
    ColouredButton getNewVersionButton, closeButton;

private:
    void openDownloadPage();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MajorUpdateNotifier)
};
} // namespace brvn
