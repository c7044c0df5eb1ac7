#pragma once

#include "HttpRequestThread.h"
#include "ResponseParser.h"

/** A web request on a worker thread behind a modal progress window with a busy bar.

    The owner (a page) keeps the object for its whole life, sets the request's inputs and
    onFinished and calls launchThread() for each request; the window blocks the program until
    perform() has returned. The expired-session rule and the hand-over are those of
    DesktopRequestThread. */
class HttpRequestThreadWithProgressWindow : public DesktopRequestThread<brvn::ProgressWindowThread>
{
public:
    /** How a request's window looks and waits, one object instead of positional arguments:
        { "Fetching Entries...", page } is the busy bar without a button, centred on the page. */
    struct Options
    {
        juce::String title;
        /** The component the window is centred on; the forced logout starts from it. */
        juce::Component* owner = nullptr;
        bool hasProgressBar = true;
        bool hasCancelButton = false;
        /** "" means the framework's "Cancel". */
        juce::String cancelButtonText {};
        /** How long a stop may take before it is written to the log; the stop, dismissing the
            window included, waits for the worker to end whatever it takes. */
        int stopWaitMs = 10000;
    };

    /** The bar shows no text. */
    explicit HttpRequestThreadWithProgressWindow (const Options& options);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HttpRequestThreadWithProgressWindow)
};
