#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "web/HttpRequestThread.h"

#include <atomic>
#include <memory>

/** Sends the program's log of this run to the service ("log"), behind a "Sending..." window,
    so that the maker can look into a failed upload. The user is not told how it ended.

    The log travels as a temporary ".qxlog" file that only the user can read and that is
    deleted after the post. It holds what the application log kept in memory (token,
    passwords and social-security digits are already masked there), with CR LF line ends; it
    is empty when the current logger is not the application log. */
class LogSenderThread : public HttpRequestThread
{
public:
    LogSenderThread();

    /** The text the post carries: the application log's, with CR LF line ends. */
    static juce::String getLogTextToSend();

    /** Creates a new, empty temporary ".qxlog" file readable and writable by the user only;
        an invalid file when none could be made. */
    static juce::File createPrivateTemporaryFile();

private:
    int perform() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LogSenderThread)
};
