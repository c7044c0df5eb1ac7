#include "MajorUpdateNotifier.h"

namespace brvn
{
MajorUpdateNotifier::MajorUpdateNotifier (const juce::String& messageText, const juce::URL& downloadLink)
    : text (messageText),
      link (downloadLink),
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
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0xcc));

    const auto box = getLocalBounds().withSizeKeepingCentre (520, 240).toFloat();
    g.setColour (theme::whiteBackground);
    g.fillRoundedRectangle (box, 12.0f);

    g.setColour (theme::darkGreyText);
    g.setFont (fonts::montserratSemiBold().withHeight (20.0f));
    g.drawFittedText (text, box.reduced (30.0f, 30.0f).withTrimmedBottom (70.0f).toNearestInt(),
                      juce::Justification::centred, 4);
}

void MajorUpdateNotifier::resized()
{
    auto row = getLocalBounds().withSizeKeepingCentre (520, 240).reduced (30).removeFromBottom (44);
    closeButton.setBounds (row.removeFromRight (120));
    row.removeFromRight (10);
    getNewVersionButton.setBounds (row.removeFromRight (180));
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

    const auto site = urls::mirolaUrl().fromFirstOccurrenceOf ("://", false, false).trimCharactersAtEnd ("/");
    AlertWindow::browserLaunchFailureAlert ("Visit " + site + " to download the latest version of Ondara.",
                                            AlertWindow::findOverlayTarget (this), getTopLevelComponent());
}
} // namespace brvn
