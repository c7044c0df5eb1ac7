/*
 * Checks the multi-step progress bar through its state: where rings, bars and names are placed,
 * and which rings, name colours and fill widths follow from step and level changes. Each test
 * block builds its own bars, so nothing carries over between blocks. The animated tests change the
 * step, check what holds before the message loop runs, then call settle and check the end state.
 * The helpers turn that state into short strings, one character per step or one number per bar, so
 * that a failed comparison shows the entire picture.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class MultiStepProgressBarTest final : public juce::UnitTest
{
public:
    MultiStepProgressBarTest() : juce::UnitTest ("Multi-step progress bar", "brvn_mirola_gui") {}

    static juce::StringArray wizardSteps()
    {
        return { "Load Recordings", "Enter Session Info", "Enter Participant Info", "Finalize & Export" };
    }

    /** Runs the message loop until every animation has ended and its completion has run. */
    static void settle (MultiStepProgressBar& bar)
    {
        // A level still waiting counts as unfinished work, because it is applied only after the
        // step animation ends and can change the fills the caller is about to read.
        testing::pumpUntil (
            [&bar] {
                return ! bar.getAnimator().isAnimating() && ! bar.isStepAnimationRunning()
                       && ! bar.hasPendingProgressLevel();
            });
        testing::pumpFor (20);
    }

    // Valid indices run from 0 to getNumSteps() - 2, because bar i lies between rings i and i + 1.
    static int fillWidth (MultiStepProgressBar& bar, int index) { return bar.getProgressBar (index)->fill.getWidth(); }

    /** The fill widths of all bars, e.g. "120,0,0". */
    static juce::String fills (MultiStepProgressBar& bar)
    {
        juce::StringArray widths;
        for (int i = 0; i < bar.getNumSteps() - 1; ++i)
            widths.add (juce::String (fillWidth (bar, i)));
        return widths.joinIntoString (",");
    }

    juce::String activeRings (MultiStepProgressBar& bar)
    {
        juce::String s;
        for (int i = 0; i < bar.getNumSteps(); ++i)
            s << (bar.getStepComponent (i)->active ? "A" : "-");
        return s;
    }

    // A "?" stands for a colour that is neither accent nor grey, so an unexpected colour fails the
    // comparison instead of passing as unlit.
    juce::String nameColours (MultiStepProgressBar& bar)
    {
        juce::String s;
        for (int i = 0; i < bar.getNumSteps(); ++i)
            s << (bar.getStepNameColour (i) == theme::accentColour
                      ? "A"
                      : (bar.getStepNameColour (i) == theme::lightGreyText ? "-" : "?"));
        return s;
    }

    void runTest() override
    {
        beginTest ("layout: rings, bars and names per step count");
        {
            struct Case
            {
                int numSteps, width, height;
                juce::Rectangle<int> firstRing, firstBar, lastRing;
            };

            // The x values follow from a 50-pixel side margin and a 10-pixel gap on both sides of
            // a bar. In the first case the bar starts at 50 + 70 + 10 = 130 and the last ring at
            // 50 + 3 * (70 + 140) = 680. Bars are centred on the ring's height: (70 - 10) / 2 =
            // 30, and (55 - 10) / 2 = 22 in integers.
            const Case cases[] = {
                // W = 700, s = 700 / 10 = 70, slot 140, bar 120 wide.
                { 4, 800, 125, { 50, 0, 70, 70 }, { 130, 30, 120, 10 }, { 680, 0, 70, 70 } },
                // The height limits the rings: s = min(133, 80 - 25) = 55, slot 110, bar 90 wide.
                { 2, 500, 80, { 50, 0, 55, 55 }, { 115, 22, 90, 10 }, { 215, 0, 55, 55 } },
                // One step: the ring takes W alone, at most height - 25.
                { 1, 300, 300, { 50, 0, 200, 200 }, {}, { 50, 0, 200, 200 } },
            };

            for (auto& c : cases)
            {
                juce::StringArray names;
                for (int i = 0; i < c.numSteps; ++i)
                    names.add ("Step " + juce::String (i + 1));

                MultiStepProgressBar bar (names);
                bar.setSize (c.width, c.height);

                expectEquals (bar.getNumSteps(), c.numSteps);
                expectEquals (bar.getNumChildComponents(), 2 * c.numSteps - 1);
                expect (bar.getChildComponent (0) == bar.getStepComponent (0), "children alternate ring, bar, ring");
                expect (bar.getStepComponent (0)->getBounds() == c.firstRing,
                        bar.getStepComponent (0)->getBounds().toString());
                expect (bar.getStepComponent (c.numSteps - 1)->getBounds() == c.lastRing,
                        bar.getStepComponent (c.numSteps - 1)->getBounds().toString());
                expectEquals (bar.getStepComponent (c.numSteps - 1)->text, juce::String (c.numSteps));

                // A single step has no bar, so the empty firstBar of that case is not compared.
                if (c.numSteps > 1)
                {
                    expect (bar.getChildComponent (1) == bar.getProgressBar (0));
                    expect (bar.getProgressBar (0)->getBounds() == c.firstBar,
                            bar.getProgressBar (0)->getBounds().toString());
                }

                // Names sit centred under their rings, in the 25 pixels below.
                const auto nameArea = bar.getStepNameBounds (0);
                expectEquals (nameArea.getY(), c.firstRing.getBottom());
                expectEquals (nameArea.getHeight(), 25);
                // Integer centres are rounded, so an odd ring width such as 55 may leave the two
                // centres one pixel apart.
                expect (std::abs (nameArea.getCentreX() - c.firstRing.getCentreX()) <= 1, nameArea.toString());
            }

            MultiStepProgressBar empty ({});
            empty.setSize (400, 100);
            expectEquals (empty.getNumChildComponents(), 0);
        }

        beginTest ("a new bar: the first step reached, the others grey, the bars empty");
        {
            MultiStepProgressBar bar (wizardSteps());
            bar.setSize (800, 125);

            expectEquals (activeRings (bar), juce::String ("A---"));
            expectEquals (nameColours (bar), juce::String ("A---"));
            for (int i = 0; i < 3; ++i)
            {
                expectEquals (fillWidth (bar, i), 0);
                expect (bar.getProgressBar (i)->fill.isOpaque() && bar.getProgressBar (i)->isOpaque());
            }
            expectEquals (bar.getCurrentStepIndex(), 0);
        }

        beginTest ("indices outside the steps change nothing");
        {
            MultiStepProgressBar bar (wizardSteps());
            bar.setSize (800, 125);

            for (int index : { -1, 4, 100 })
            {
                bar.setStepIndex (index);
                expectEquals (bar.getCurrentStepIndex(), 0);
                expect (! bar.getAnimator().isAnimating());
            }
            expectEquals (activeRings (bar), juce::String ("A---"));
        }

        beginTest ("one step forward fills the bar first and lights the ring at the end");
        {
            MultiStepProgressBar bar (wizardSteps());
            bar.setSize (800, 125);

            bar.setStepIndex (1);
            // The index changes at once, while ring and name keep their old look until the fill
            // has ended.
            expectEquals (bar.getCurrentStepIndex(), 1);
            expect (bar.getAnimator().isAnimating (&bar.getProgressBar (0)->fill));
            expectEquals (activeRings (bar), juce::String ("A---"));
            expectEquals (nameColours (bar), juce::String ("A---"));

            settle (bar);
            expectEquals (activeRings (bar), juce::String ("AA--"));
            expectEquals (nameColours (bar), juce::String ("AA--"));
            expectEquals (fills (bar), juce::String ("120,0,0"));
        }

        beginTest ("a jump forward lights the skipped rings at once and animates one bar");
        {
            MultiStepProgressBar bar (wizardSteps());
            bar.setSize (800, 125);

            // Going from 0 to 3 lights rings 1 and 2 immediately; ring 3 waits for the fill of bar
            // 0, the only one that moves.
            bar.setStepIndex (3);
            expectEquals (activeRings (bar), juce::String ("AAA-"));
            expect (bar.getAnimator().isAnimating (&bar.getProgressBar (0)->fill));
            expect (! bar.getAnimator().isAnimating (&bar.getProgressBar (1)->fill));
            expect (! bar.getAnimator().isAnimating (&bar.getProgressBar (2)->fill));

            settle (bar);
            expectEquals (activeRings (bar), juce::String ("AAAA"));
            expectEquals (fills (bar), juce::String ("120,0,0"));
        }

        beginTest ("a step back empties the bar into the old ring and keeps later fills");
        {
            MultiStepProgressBar bar (wizardSteps());
            bar.setSize (800, 125);

            bar.setStepIndex (2);
            settle (bar);
            // The level belongs to the bar after the current step: bar 2 gets 0.5 * 120 = 60
            // pixels, and the bars before the step end up full.
            bar.setProgressLevel (0.5);
            settle (bar);
            expectEquals (fills (bar), juce::String ("120,120,60"));

            // Bar 1 joins steps 1 and 2, so it is the one that empties, while bar 2 keeps its 60
            // pixels. Ring 2 goes dark without waiting, unlike a newly reached ring, which lights
            // at the end.
            bar.setStepIndex (1);
            expectEquals (bar.getCurrentStepIndex(), 1);
            expectEquals (activeRings (bar), juce::String ("AA--"));
            expectEquals (nameColours (bar), juce::String ("AA--"));

            settle (bar);
            expectEquals (fills (bar), juce::String ("120,0,60"));
            expectEquals (activeRings (bar), juce::String ("AA--"));
        }

        beginTest ("levels given during an animation wait for its end; only the last is applied");
        {
            MultiStepProgressBar bar (wizardSteps());
            bar.setSize (800, 125);

            bar.setStepIndex (1);
            bar.setProgressLevel (0.25);
            // The second call replaces the first: bar 1 ends at 0.6 * 120 = 72 pixels, not at 0.25
            // * 120 = 30.
            bar.setProgressLevel (0.6);
            expect (bar.hasPendingProgressLevel());
            expectEquals (bar.getPendingProgressLevel(), 0.6);
            expectEquals (fillWidth (bar, 1), 0);

            settle (bar);
            expect (! bar.hasPendingProgressLevel());
            expectEquals (bar.getPendingProgressLevel(), -1.0);
            expectEquals (fills (bar), juce::String ("120,72,0"));
            expectEquals (activeRings (bar), juce::String ("AA--"));
        }

        beginTest ("a progress level at the last step fills every bar at once");
        {
            MultiStepProgressBar bar (wizardSteps());
            bar.setSize (800, 125);
            bar.setStepIndex (3);
            settle (bar);

            // No bar follows the last step, so the 0.5 shows nowhere: the bars end full at 120
            // without an animation. This includes bars 1 and 2, which the jump to step 3 leaves
            // empty.
            bar.updateProgressLevel (0.5);
            expect (! bar.getAnimator().isAnimating());
            expectEquals (fills (bar), juce::String ("120,120,120"));
        }
    }
};

// Constructing a juce::UnitTest adds it to the static list that test runners read, so this object
// must exist for the tests to run.
static MultiStepProgressBarTest multiStepProgressBarTest;
} // namespace brvn
