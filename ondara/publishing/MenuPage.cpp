/*
 * Lays out a page with a menu column on the left and a viewport for the rest. The menu stacks its
 * entries from the top; showPage() puts a page in the viewport, and resized() then sizes it, as it
 * also does whenever the page's own size changes.
 */
#include "MenuPage.h"

void PageMenu::addEntries (std::initializer_list<brvn::LightMenuToggleButton*> newEntries)
{
    for (auto* entry : newEntries)
    {
        // One shared group makes the entries exclusive: switching one on switches the others off.
        entry->setRadioGroupId (radioGroup);
        addAndMakeVisible (*entry);
        entries.add (entry);
    }
}

void PageMenu::paint (juce::Graphics& g) { g.fillAll (brvn::theme_v2::subMenuBg); }

void PageMenu::resized()
{
    auto y = 25;
    auto rest = juce::jmax (0, getHeight() - y);

    for (auto* entry : entries)
    {
        const auto height = juce::jmin (50, rest);
        entry->setBounds (0, y, getWidth(), height);
        y += height;
        rest -= height;
    }
}

//==============================================================================
MenuPage::MenuPage (const juce::String& name, PageMenu& menu) : brvn::ViewportChild (name), menuColumn (menu)
{
    addAndMakeVisible (viewport);
}

void MenuPage::showPage (juce::Component& view)
{
    // The false leaves ownership with the caller, so the viewport does not delete a page when
    // another replaces it.
    viewport.setViewedComponent (&view, false);
    resized();
}

void MenuPage::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto m = juce::jmin (w, menuWidth);
    menuColumn.setBounds (0, 0, m, h);
    viewport.setBounds (m, 0, w - m, h);

    if (auto* shown = dynamic_cast<brvn::ViewportChild*> (viewport.getViewedComponent()))
    {
        // A page's wanted height may follow its width (text that wraps): it is asked at the
        // width it gets, which is narrower by the scroll bar when the page scrolls.
        const auto full = juce::jmax (minimumPageWidth, w - m);
        const auto narrowed = full - viewport.getScrollBarThickness();
        shown->setSize (narrowed, shown->getHeight());
        auto desired = shown->getDesiredHeight();
        auto width = narrowed;

        // Fits without scrolling, so the bar's width is given back and the height asked again at
        // full width.
        if (desired <= h)
        {
            shown->setSize (full, shown->getHeight());
            desired = shown->getDesiredHeight();
            width = full;
        }

        // A page that wants 700 in a height of 900 gets 900; one that wants 1200 keeps 1200 and
        // scrolls.
        shown->setSize (width, juce::jmax (desired, h));
    }
}
