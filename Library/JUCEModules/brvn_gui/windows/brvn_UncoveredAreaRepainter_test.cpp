/*
 * Checks two promises of UncoveredAreaRepainter against a real X11 display. The first part puts a
 * small window over a larger one, hides, moves or deletes it, and compares what the lower window
 * paints with the area that was covered. The second part leaves a click unread on the display
 * connection, takes one look, and verifies that the look did not pull the click into the queue.
 * Both parts call check() directly, so the result does not hang on the timer's moment.
 */
namespace brvn
{
class UncoveredAreaRepainterTest final : public juce::UnitTest
{
public:
    UncoveredAreaRepainterTest() : juce::UnitTest ("Repaint of what a closed window uncovers", "brvn_gui") {}

    struct Shown : public juce::Component
    {
        explicit Shown (juce::Rectangle<int> bounds)
        {
            setOpaque (true);
            setBounds (bounds);
            addToDesktop (0);
            setVisible (true);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::white);
            // Gathers the clip areas of successive paints into one bounding rectangle, which the
            // test empties before each look it measures.
            painted = painted.getUnion (g.getClipBounds());
        }

        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        void mouseUp (const juce::MouseEvent&) override { ++releases; }

        juce::Rectangle<int> painted;
        int presses = 0, releases = 0;
    };

    void runTest() override
    {
        auto* windowSystem = juce::XWindowSystem::getInstance();
        auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

        if (display == nullptr)
        {
            beginTest ("left out");
            logMessage ("No X11 display: left out");
            return;
        }

        auto& x11 = *juce::X11Symbols::getInstance();

        beginTest ("the window below repaints what a window that hid, moved or went uncovered, and only that");
        {
            struct Case
            {
                const char* name;
                // The pointer is passed by reference so that a case can destroy the window itself.
                std::function<void (std::unique_ptr<Shown>&)> change;
            };

            // In the moved case the left edge goes from 150 to 450, so the new place (450 to 550)
            // does not touch the old one (150 to 250).
            const Case cases[] = {
                { "hidden", [] (std::unique_ptr<Shown>& w) { w->setVisible (false); } },
                { "moved", [] (std::unique_ptr<Shown>& w) { w->setTopLeftPosition (w->getX() + 300, w->getY()); } },
                { "deleted", [] (std::unique_ptr<Shown>& w) { w.reset(); } },
            };

            for (const auto& c : cases)
            {
                // The lower window spans 100 to 500 across and 100 to 400 down, so the upper one
                // lies wholly inside it. Without a frame, the area expected in the lower window's
                // own coordinates is 50, 50, 100, 80.
                Shown below ({ 100, 100, 400, 300 });
                auto above = std::make_unique<Shown> (juce::Rectangle<int> { 150, 150, 100, 80 });
                testing::pumpFor (300);
                // The constructor takes the first look, so both windows must be on the screen by
                // now to be remembered.
                UncoveredAreaRepainter repainter;
                // Taken before the change, because afterwards the window may be elsewhere or gone.
                const auto covered = UncoveredAreaRepainter::coveredArea (*above);

                // Nothing changed: nothing is repainted.
                below.painted = {};
                repainter.check();
                // Paints at once whatever repaint is pending, without turning the message loop,
                // which could bring in repaints from the display.
                below.getPeer()->performAnyPendingRepaintsNow();
                expect (below.painted.isEmpty(), c.name);

                // The change's own repaints from the display are not taken here: what is painted
                // is what the repainter asked for.
                c.change (above);
                repainter.check();
                below.getPeer()->performAnyPendingRepaintsNow();
                const auto uncovered = below.getLocalArea (nullptr, covered);
                expect (below.painted == uncovered,
                        juce::String (c.name) + ": " + below.painted.toString() + " painted, " + uncovered.toString()
                            + " uncovered");
            }
        }

        beginTest ("a look at the windows reads nothing from the display: a click that has just arrived is taken");
        {
            Shown target ({ 100, 100, 200, 200 });
            testing::pumpFor (300);
            UncoveredAreaRepainter repainter;

            const auto window = (::Window) target.getPeer()->getNativeHandle();

            const auto queued = [&]
            {
                juce::XWindowSystemUtilities::ScopedXLock lock;
                // Counts what is in the queue without reading the connection; another mode could
                // move the events that this test wants left alone.
                return x11.xEventsQueued (display, QueuedAlready);
            };
            const auto waitingOnConnection = [&]
            {
                // A poll with a timeout of 0 returns at once and tells whether bytes wait, without
                // consuming them.
                pollfd connection { x11.xConnectionNumber (display), POLLIN, 0 };
                return ::poll (&connection, 1, 0) > 0;
            };

            // A press and a release sent to the window and echoed back by the display, waiting
            // on the connection when the repainter looks. Whatever else reads the connection
            // meanwhile (the framework's own calls that wait for an answer) can take them into
            // the queue first: they are handed on then, and sent again.
            bool unread = false;

            for (int attempt = 0; attempt < 20 && ! unread; ++attempt)
            {
                // Starts each attempt from an empty queue and a silent connection, giving up after
                // about 100 rounds of 20 ms.
                for (int waited = 0; waited < 2000 && (queued() > 0 || waitingOnConnection()); waited += 20)
                {
                    QueuedWindowEvents::dispatchQueued();
                    testing::pumpFor (20);
                }

                // A click from an earlier attempt may have been delivered while draining, and
                // would make the final count of one wrong.
                target.presses = target.releases = 0;

                {
                    juce::XWindowSystemUtilities::ScopedXLock lock;
                    XEvent event {};
                    event.xbutton.type = ButtonPress;
                    event.xbutton.window = window;
                    event.xbutton.x = event.xbutton.y = 100;
                    event.xbutton.button = Button1;
                    event.xbutton.same_screen = True;
                    x11.xSendEvent (display, window, False, NoEventMask, &event);
                    event.xbutton.type = ButtonRelease;
                    event.xbutton.state = Button1Mask;
                    x11.xSendEvent (display, window, False, NoEventMask, &event);
                    // Flushing pushes the requests out without waiting for an answer; a sync would
                    // read the echoed events into the queue and spoil the attempt.
                    x11.xFlush (display);
                }

                // On a loaded machine the display can take a while to echo the events back.
                for (auto waited = 0; waited < 5000 && queued() == 0 && ! waitingOnConnection(); waited += 10)
                    juce::Thread::sleep (10);

                // The attempt counts only if the events are still on the connection and none has
                // reached the queue.
                unread = queued() == 0 && waitingOnConnection();
            }

            expect (unread, "the click waits unread on the connection before the look");
            repainter.check();
            // The queue was empty before the look, so a count above 0 would mean that something
            // read the connection since.
            expectEquals (queued(), 0, "nothing read into the queue");
            expect (testing::pumpUntil ([&] { return target.presses == 1 && target.releases == 1; }, 5000),
                    "the click is taken");
        }
    }
};

static UncoveredAreaRepainterTest uncoveredAreaRepainterTest;
} // namespace brvn
