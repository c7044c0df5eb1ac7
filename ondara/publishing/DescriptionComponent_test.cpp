/*
 * Tests where DescriptionComponent places its card when the page it covers is larger than the
 * viewport. For two window sizes it builds a window, viewport and page, scrolls to three positions
 * and compares the card with the area in view, then clicks the cancel button. The static object at
 * the end enters the test in JUCE's list of unit tests.
 */
#include "SelectFilesComponent.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace
{
namespace wt = brvn::widgetTests;
} // namespace

/** The liner-notes popup covers the whole file page, which scrolls in a viewport that can be
    much smaller than the page: its card must lie where the user can see and click it. */
class DescriptionComponentTest final : public juce::UnitTest
{
public:
    DescriptionComponentTest() : juce::UnitTest ("Liner-notes popup placement", "ondara") {}

    void runTest() override
    {
        beginTest ("the card lies whole in the part of the page in view, at the first and the smallest window, "
                   "and follows scrolling");

        // The page area of the window at its first size and at its smallest.
        for (auto [width, height] : { std::pair { 1282, 943 }, std::pair { 431, 439 } })
        {
            wt::TestWindow window (width, height);
            juce::Viewport viewport;
            juce::Component page;
            DescriptionComponent popup;
            window.addAndMakeVisible (viewport);
            viewport.setBounds (window.getLocalBounds());
            // Larger than both windows in each direction, so the page really scrolls in either
            // pass.
            page.setSize (1300, 2000);
            // False leaves ownership here: the page is a local object and must not be deleted by
            // the viewport.
            viewport.setViewedComponent (&page, false);
            page.addAndMakeVisible (popup);
            popup.setBounds (page.getLocalBounds());
            window.show();

            // 2000 lies past the end; the viewport limits it, so the last round tests the bottom
            // of the page.
            for (auto scroll : { 0, 900, 2000 })
            {
                viewport.setViewPosition (0, scroll);
                // Given in the page's coordinates. The popup fills the page from its origin, so
                // the card's bounds can be compared directly.
                const auto inView = viewport.getViewArea();
                const auto card = popup.getCardBounds();
                const auto at = juce::String (width) + " at " + juce::String (scroll) + ": ";

                expect (inView.contains (card), at + card.toString() + " outside " + inView.toString());
                expect (card.getWidth() >= 300 && card.getHeight() >= 300, at + "a card of " + card.toString());

                // Emptiness is tested separately because a control of no size could still count as
                // inside the card.
                for (juce::Component* control : { static_cast<juce::Component*> (&popup.titleLabel),
                                                  static_cast<juce::Component*> (&popup.editor),
                                                  static_cast<juce::Component*> (&popup.saveButton),
                                                  static_cast<juce::Component*> (&popup.cancelButton) })
                    expect (card.contains (control->getBounds()) && ! control->getBounds().isEmpty(),
                            at + control->getBounds().toString() + " is not on the card");
            }

            popup.editor.setText ("Some notes");
            window.click (popup.cancelButton);
            expect (! popup.isVisible(), "CANCEL, clicked where it lies, closes the popup");
        }
    }
};

static DescriptionComponentTest descriptionComponentTest;
