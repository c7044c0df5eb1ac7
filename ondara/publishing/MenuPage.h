#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The menu column of a page with views of its own: its entries stacked 50 high from 25 down
    (a short column cuts the last ones first), all in one radio group, on the sub-menu colour. */
class PageMenu : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int radioGroup = 258;

protected:
    /** The entries from the top; they are members of the subclass, which adds them from its
        constructor. */
    void addEntries (std::initializer_list<brvn::LightMenuToggleButton*> entries);

private:
    juce::Array<brvn::LightMenuToggleButton*> entries;
};

/** A page of a menu column and a viewport beside it that shows the view chosen in the menu.
    The views are members of the subclass, which takes the one shown out of the viewport in its
    destructor, before they go. The column is 240 wide, or all of a narrower page; a view is at least
    500 wide and as high as it wants or the page, whichever is more, leaving room for the scroll
    bar when it is the higher. */
class MenuPage : public brvn::ViewportChild, public brvn::ContentViewportContainer
{
public:
    void resized() override;
    void updateContentSize() override { resized(); }

    /** Puts the view into the viewport and lays it out. */
    void showPage (juce::Component& view);

    static constexpr int menuWidth = 240, minimumPageWidth = 500;

    juce::Viewport viewport;

protected:
    /** The menu is a member of the subclass, which shows it from its constructor. */
    MenuPage (const juce::String& name, PageMenu& menu);

private:
    PageMenu& menuColumn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuPage)
};
