/*
 * Counts callbacks and layouts to check how a viewport, its scroll bars and its pages react when
 * they are shown, resized or given content of another size. The groups that need a component on
 * screen hang it in one shared desktop window and take it out again before they end. Viewed
 * components are locals handed over with deletion off, so the viewport does not own them, and they
 * are detached before their scope closes. The scroll bar and content size groups work without the
 * window.
 */
namespace brvn
{
class ViewportTest final : public juce::UnitTest
{
public:
    ViewportTest() : juce::UnitTest ("Viewports and page base", "brvn_gui") {}

    // Puts its child back at fixed bounds on each layout, which is what could make parent and
    // viewport resize each other without end.
    struct CountingParent : public juce::Component
    {
        void resized() override
        {
            ++layouts;
            if (child != nullptr)
                child->setBounds (childBounds);
        }

        // Not owned. While it is null a layout is only counted.
        juce::Component* child = nullptr;
        juce::Rectangle<int> childBounds { 0, 0, 180, 120 };
        int layouts = 0;
    };

    struct CountingPage : public ViewportChild
    {
        // Takes no arguments so that ContentViewportChild<CountingPage> can be default constructed
        // below.
        CountingPage() : ViewportChild ("Page") {}
        void resized() override { ++layouts; }
        int layouts = 0;
    };

    struct BarListener : public Viewport::Listener
    {
        // Reports are kept in order of arrival, so a check can ask for the latest state as well as
        // for whether a bar ever appeared.
        void horizontalScrollBarVisibilityChanged (bool visible) override { horizontal.add (visible); }
        void verticalScrollBarVisibilityChanged (bool visible) override { vertical.add (visible); }
        juce::Array<bool> horizontal, vertical;
    };

    // Has to be a Component as well: notifyContentSizeChanged() walks the component parents and
    // finds the container interface by dynamic_cast.
    struct Container : public juce::Component, public ContentViewportContainer
    {
        void updateContentSize() override { ++updates; }
        int updates = 0;
    };

    void runTest() override
    {
        juce::Component window;
        window.setBounds (0, 0, 400, 300);
        // A component counts as showing only if its chain of visible parents ends on the desktop,
        // so the page callback could not run without this.
        window.addToDesktop (0);
        window.setVisible (true);

        beginTest ("a page shown directly in a viewport on screen runs its callback; a nested section does not");
        {
            Viewport viewport (nullptr, 16);
            viewport.setBounds (0, 0, 300, 200);
            window.addAndMakeVisible (viewport);

            ViewportChild page ("Page"), section ("Section");
            int pageShown = 0, sectionShown = 0;
            page.onShownInViewport = [&pageShown] { ++pageShown; };
            section.onShownInViewport = [&sectionShown] { ++sectionShown; };
            page.setSize (300, 600);
            page.addAndMakeVisible (section);

            // Attaching the page changes its parent hierarchy while the viewport is already
            // showing. The section hears of the same change, but the viewport views the page, not
            // the section.
            viewport.setViewedComponent (&page, false);
            expectEquals (pageShown, 1);
            expectEquals (sectionShown, 0, "its nearest viewport views another component");

            // Hidden, or without a callback, nothing happens.
            viewport.setVisible (false);
            // Detaching and attaching again repeats the hierarchy change, this time with the
            // viewport hidden.
            viewport.setViewedComponent (nullptr, false);
            viewport.setViewedComponent (&page, false);
            expectEquals (pageShown, 1);
            viewport.setVisible (true);

            page.onShownInViewport = nullptr;
            viewport.setViewedComponent (nullptr, false);
            viewport.setViewedComponent (&page, false);
            // The callback was still set when the viewport became visible again, so this count
            // also shows that a change of visibility alone does not run it.
            expectEquals (pageShown, 1);

            expectEquals (page.getDesiredHeight(), 600);
            viewport.setViewedComponent (nullptr, false);
            window.removeChildComponent (&viewport);
        }

        beginTest ("resizing a viewport lays its parent out first; adding one with a page lays the page out");
        {
            CountingParent parent;
            Viewport viewport (nullptr, 16);
            CountingPage page;
            page.setSize (200, 500);
            viewport.setViewedComponent (&page, false);
            parent.child = &viewport;
            parent.addAndMakeVisible (viewport);

            parent.setSize (200, 150);
            viewport.setBounds (0, 0, 10, 10);
            // Taken after the sizing above, so that only layouts caused by joining the window are
            // counted.
            const auto pageLayoutsBefore = page.layouts;
            window.addAndMakeVisible (parent);
            expectGreaterThan (page.layouts, pageLayoutsBefore, "the viewed page lays itself out again");

            parent.layouts = 0;
            // Set before the viewport is resized: the parent's layout then asks for the bounds the
            // viewport already has, which setBounds() ignores, and the chain ends after one round.
            parent.childBounds = { 0, 0, 160, 100 };
            viewport.setBounds (parent.childBounds);
            expectEquals (parent.layouts, 1, "the parent ran once and setting the same bounds did not recurse");
            expect (viewport.getBounds() == parent.childBounds);

            viewport.setViewedComponent (nullptr, false);
            window.removeChildComponent (&parent);
        }

        beginTest ("scroll bars report appearing and disappearing to the viewport's listener only");
        {
            // Declared before the viewport, which keeps a plain pointer to it, so that it outlives
            // the viewport.
            BarListener listener;
            Viewport viewport (&listener, 16);
            expect (dynamic_cast<ScrollBar*> (&viewport.getVerticalScrollBar()) != nullptr);
            expectEquals (viewport.getScrollBarThickness(), 16);

            juce::Component content;
            // 1000 high in a view of 200 needs the vertical bar; 100 wide still fits beside it, as
            // 200 - 16 leaves 184.
            content.setSize (100, 1000);
            viewport.setBounds (0, 0, 200, 200);
            viewport.setViewedComponent (&content, false);
            expect (listener.vertical.contains (true), "the vertical bar appeared");

            content.setSize (100, 50);
            // getLast() on an empty array would also give false; the check for true above rules
            // that out.
            expect (listener.vertical.getLast() == false, "and went");

            Viewport silent (nullptr, 16);
            juce::Component tall;
            tall.setSize (100, 1000);
            silent.setBounds (0, 0, 200, 200);
            silent.setViewedComponent (&tall, false); // no listener: nothing to tell, nothing breaks
            expect (silent.getVerticalScrollBar().isVisible());

            viewport.setViewedComponent (nullptr, false);
            silent.setViewedComponent (nullptr, false);
        }

        beginTest ("a page whose content changed asks the nearest container, then lays itself out");
        {
            Container outer, inner;
            // Not a container, so the search has to step past it to reach the inner one.
            juce::Component middle;
            ContentViewportChild<CountingPage> page;
            outer.addAndMakeVisible (inner);
            inner.addAndMakeVisible (middle);
            middle.addAndMakeVisible (page);

            page.notifyContentSizeChanged();
            expectEquals (inner.updates, 1);
            expectEquals (outer.updates, 0, "only the nearest container");
            // The page was never given a size, so the one layout comes from the direct resized()
            // call.
            expectEquals (page.layouts, 1);

            // Without a parent the search loop ends at once, yet the page still lays itself out.
            ContentViewportChild<CountingPage> alone;
            alone.notifyContentSizeChanged();
            expectEquals (alone.layouts, 1);
        }

        window.removeFromDesktop();
    }
};

static ViewportTest viewportTest;
} // namespace brvn
