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
    /** The bar shows no text. An empty cancelButtonText means the framework's "Cancel".
        stopWaitMs is how long a stop may take before it is written to the log; the stop,
        dismissing the window included, waits for the worker to end whatever it takes. */
    HttpRequestThreadWithProgressWindow (const juce::String& title,
                                         bool hasProgressBar,
                                         bool hasCancelButton,
                                         juce::Component* parentComponent,
                                         int stopWaitMs,
                                         const juce::String& cancelButtonText,
                                         bool notifyWhenFinished);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HttpRequestThreadWithProgressWindow)
};
