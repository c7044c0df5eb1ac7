#include "NavigationBar.h"
#include "MainCommandIds.h"
#include "NavigationArtwork.h"

namespace
{
/** Runs the command along the chain of the window the component is in, not of the one that
    has the focus: a click posted while the program is in the background (a file handed over,
    say) still lands. Without such a window, the command manager decides. */
void invokeFrom (juce::Component& origin, juce::CommandID commandId, juce::ApplicationCommandManager& commandManager)
{
    juce::ApplicationCommandTarget::InvocationInfo info (commandId);
    info.invocationMethod = juce::ApplicationCommandTarget::InvocationInfo::fromButton;

    if (auto* target = origin.findParentComponentOfClass<juce::ApplicationCommandTarget>())
        target->invoke (info, false);
    else
        commandManager.invoke (info, false);
}
} // namespace

void setToggleButtonCommandId (juce::Button* button, int commandId, juce::ApplicationCommandManager& commandManager)
{
    button->onClick = [button, commandId, &commandManager]
    {
        if (! button->getToggleState())
            return;

        button->setToggleState (false, juce::dontSendNotification);
        invokeFrom (*button, commandId, commandManager);
    };
}

NavigationBar::NavigationBar (juce::ApplicationCommandManager& manager)
    : commandManager (manager),
      logo (juce::ImageCache::getFromMemory (ondara::navigationArtwork::logoPng,
                                             (int) sizeof (ondara::navigationArtwork::logoPng)))
{
    for (auto& entry : getEntries())
        addAndMakeVisible (entry.button);

    const auto strip = juce::ImageCache::getFromMemory (ondara::navigationArtwork::edgeStripPng,
                                                        (int) sizeof (ondara::navigationArtwork::edgeStripPng));
    edgeStrip.setImages (false,
                         true,
                         false,
                         strip,
                         1.0f,
                         juce::Colours::transparentBlack,
                         {},
                         1.0f,
                         juce::Colours::transparentBlack,
                         {},
                         1.0f,
                         juce::Colours::transparentBlack);
    edgeStrip.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (edgeStrip);

    for (auto& entry : getEntries())
        setToggleButtonCommandId (entry.button, entry.commandId, commandManager);
}

NavigationBar::~NavigationBar() = default;

void NavigationBar::invokeCommand (juce::CommandID commandId) { invokeFrom (*this, commandId, commandManager); }

std::vector<NavigationBar::Entry> NavigationBar::getEntries()
{
    using namespace MainCommandIds;
    return { { &editorButton, showEditor },
             { &uploadButton, showUpload },
             { &cloudProjectsButton, showCloudProjects },
             { &codesButton, showGenerateCodes },
             { &exportsButton, showExports },
             { &settingsButton, showSettings },
             { &helpButton, showHelp } };
}

void NavigationBar::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme_v2::mainMenuBg);

    // Above the entries, which move up into the logo's room in a low window.
    const auto entriesTop = editorButton.getY() - 5;
    const juce::Rectangle<int> area (
        50, 50, juce::jmax (0, getWidth() - 100), juce::jmax (0, juce::jmin (getHeight(), 160, entriesTop) - 100));

    if (logo.isValid() && ! area.isEmpty())
        g.drawImageWithin (logo,
                           area.getX(),
                           area.getY(),
                           area.getWidth(),
                           area.getHeight(),
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
}

void NavigationBar::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto entries = getEntries();
    const auto count = (int) entries.size();
    constexpr int fullTop = 165, emptyBottom = 50, fullHeight = 50, fullGap = 10, smallestHeight = 30;
    const auto space = juce::jmax (0, h - fullTop - emptyBottom);

    if (space >= count * fullHeight + (count - 1) * fullGap)
    {
        auto y = fullTop;

        for (auto& entry : entries)
        {
            entry.button->setBounds (0, y, w, fullHeight);
            y += fullHeight + fullGap;
        }
    }
    else
    {
        // A window too low for the whole column: the entries and their gaps shrink alike, down
        // to entries still readable and clickable, and then the logo gives up its room, so
        // that every page stays reachable.
        const auto full = count * fullHeight + (count - 1) * fullGap;
        const auto height = juce::jmax (smallestHeight, fullHeight * space / full);
        const auto gap = juce::jlimit (0, fullGap, (space - count * height) / juce::jmax (1, count - 1));
        const auto total = count * height + (count - 1) * gap;
        auto y = juce::jlimit (0, fullTop, h - emptyBottom - total);

        for (auto& entry : entries)
        {
            entry.button->setBounds (0, y, w, height);
            y += height + gap;
        }
    }

    const auto stripWidth = juce::jmin (w, 30);
    edgeStrip.setBounds (w - stripWidth, 0, stripWidth, h);
}
