/*
 * Paints a dimmed backdrop with a centred panel of 450 by 400 and places two buttons on it.
 * paint() and resized() each work out the same centre from the component's size, so a change to
 * the panel's measures has to be made in both. "Close" only hides the banner, which can be shown
 * again; the other button leaves it visible, whether or not the browser opens.
 */
#include "MajorUpdateNotifier.h"

namespace brvn
{
MajorUpdateNotifier::MajorUpdateNotifier (const juce::String& messageText, const juce::URL& downloadLink)
    : text (messageText), link (downloadLink),
      getNewVersionButton ("Get New Version", theme::accentColour, false, juce::Colours::white),
      closeButton ("Close", theme::accentColour, false, juce::Colours::white)
{
    addAndMakeVisible (getNewVersionButton);
    addAndMakeVisible (closeButton);
    getNewVersionButton.onClick = [this] { openDownloadPage(); };
    closeButton.onClick = [this] { setVisible (false); };
}

MajorUpdateNotifier::~MajorUpdateNotifier() = default;

void MajorUpdateNotifier::paint (juce::Graphics& g)
{
    const auto cx = getWidth() / 2;
    const auto cy = getHeight() / 2;

    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x80));

    g.setColour (theme::whiteBackground);
    g.fillRoundedRectangle ((float) (cx - 225), (float) (cy - 200), 450.0f, 400.0f, 30.0f);

    g.setColour (theme::darkGreyText);
    g.setFont (fonts::montserratBold().withHeight (28.0f));
    g.drawText ("An Update Is Available", cx - 225, cy - 200, 450, 100, juce::Justification::centredBottom, false);

    g.setFont (fonts::montserratRegular().withHeight (20.0f));
    // The title ends at cy - 100, the message fills cy - 90 to cy + 90 and the buttons begin at cy
    // + 100, so the three never overlap.
    g.drawFittedText (text, cx - 215, cy - 90, 430, 180, juce::Justification::centred, 5);
}

void MajorUpdateNotifier::resized()
{
    const auto cx = getWidth() / 2;
    const auto cy = getHeight() / 2;

    // 180 + a gap of 50 + 120 makes 350, so starting 175 left of the centre centres the pair.
    getNewVersionButton.setBounds (cx - 175, cy + 100, 180, 50);
    closeButton.setBounds (cx + 55, cy + 100, 120, 50);
}

void MajorUpdateNotifier::visibilityChanged()
{
    if (isVisible())
        toFront (false);
}

void MajorUpdateNotifier::openDownloadPage()
{
    if (webBrowser::launch (link))
        return;

    // Drops the scheme and any closing slash, leaving the bare site name for the sentence.
    const auto site = urls::mirolaUrl().fromFirstOccurrenceOf ("://", false, false).trimCharactersAtEnd ("/");
    AlertWindow::browserLaunchFailureAlert ("Visit " + site + " to download the latest version of Ondara.",
                                            AlertWindow::findOverlayTarget (this),
                                            getTopLevelComponent());
}
} // namespace brvn
