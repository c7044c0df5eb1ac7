/*
 * Checks that events already sitting in the display connection's queue reach their window although
 * no further byte arrives. The test sends a click and a close request to its own window, forces
 * them into the queue with a round trip to the server, and then lets a QueuedWindowEvents deliver
 * them while the message loop runs. The counters in Target show what arrived.
 */
namespace brvn
{
class QueuedWindowEventsTest final : public juce::UnitTest
{
public:
    QueuedWindowEventsTest() : juce::UnitTest ("Window events already read from the display", "brvn_gui") {}

    struct Target : public juce::Component
    {
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        void mouseUp (const juce::MouseEvent&) override { ++releases; }
        void userTriedToCloseWindow() override { ++closeRequests; }
        int presses = 0, releases = 0, closeRequests = 0;
    };

    void runTest() override
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

        beginTest ("a click and a close request read into the connection's queue by a call that waits for the "
                   "display are handed on without another event");

        if (display == nullptr)
        {
            logMessage ("No X11 display: left out");
            // With no display there is no queue, so dispatchQueued() has to answer false.
            expect (! QueuedWindowEvents::dispatchQueued());
            return;
        }

        auto& x11 = *juce::X11Symbols::getInstance();
        Target target;
        target.setBounds (100, 100, 200, 200);
        target.addToDesktop (juce::ComponentPeer::windowHasCloseButton);
        target.setVisible (true);
        testing::pumpFor (300);

        const auto window = (::Window) target.getPeer()->getNativeHandle();
        const auto protocols = x11.xInternAtom (display, "WM_PROTOCOLS", False);
        const auto deleteWindow = x11.xInternAtom (display, "WM_DELETE_WINDOW", False);

        // What another client sends: a press and a release in the middle, and a close request
        // (the framework knows the close atoms only where they existed at its start).
        const auto send = [&] (XEvent event)
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            // The event is taken by value, so the caller's copy keeps its own fields and can serve
            // as the pattern for the next one.
            event.xany.window = window;
            // With an empty event mask the server sends the event to the client that created the
            // window, which is this program.
            x11.xSendEvent (display, window, False, NoEventMask, &event);
        };

        XEvent press {};
        press.xbutton.type = ButtonPress;
        press.xbutton.x = press.xbutton.y = 100;
        press.xbutton.button = Button1;
        press.xbutton.same_screen = True;
        send (press);

        // Starts from the press, so position, button and same_screen agree; the state then says
        // button 1 was down just before the release, as X reports it.
        XEvent release = press;
        release.xbutton.type = ButtonRelease;
        release.xbutton.state = Button1Mask;
        send (release);

        XEvent close {};
        close.xclient.type = ClientMessage;
        close.xclient.message_type = protocols;
        close.xclient.format = 32;
        // Format 32 means the data is read as longs, and the first one names the protocol that is
        // asked for.
        close.xclient.data.l[0] = (long) deleteWindow;
        send (close);

        // A call that waits for the display's answer reads the events sent before it into the
        // connection's queue: the connection has nothing more to read.
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            x11.xSync (display, False);
            // QueuedAlready counts without reading the connection. The count may exceed three
            // because the window can have events of its own waiting.
            expect (x11.xEventsQueued (display, QueuedAlready) >= 3, "the events wait in the queue");
        }

        QueuedWindowEvents watch;
        expect (testing::pumpUntil ([&] { return target.presses == 1 && target.releases == 1; }, 2000),
                "the click is taken");
        // The close request is expected to count only if the framework holds the same two atoms as
        // the message; otherwise it would not recognise it.
        const auto& known = windowSystem->getAtoms();

        if (known.protocols == protocols
            && known.protocolList[juce::XWindowSystemUtilities::Atoms::DELETE_WINDOW] == deleteWindow)
            expectEquals (target.closeRequests, 1, "the close request is taken");
        expect (! QueuedWindowEvents::dispatchQueued(), "nothing left");
    }
};

static QueuedWindowEventsTest queuedWindowEventsTest;
} // namespace brvn
