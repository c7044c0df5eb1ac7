#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Keeps one instance of the program per user and lets a second launch hand its command line
    to the running one.

    The first instance holds a lock file and listens on a local socket beside it, in a folder
    that only the user can open ($XDG_RUNTIME_DIR/MirolaOndara, mode 0700; the socket 0600).
    A later launch finds the lock taken, connects, sends its command line as UTF-8 text and
    ends. The running instance takes text only from its own user and only up to
    maximumTextBytes; what it receives is a command line to be checked like any other, never
    something to run. */
class InstanceChannel : private juce::Thread
{
public:
    enum class Role
    {
        primary, // this is the program's one instance; texts arrive through onTextReceived
        handedOver, // another instance runs and has been given the text
        unavailable // no channel could be set up: run alone, as if primary
    };

    static constexpr int maximumTextBytes = 65536;

    explicit InstanceChannel (const juce::File& folder = getDefaultFolder());
    ~InstanceChannel() override;

    /** Becomes the primary instance, or hands the text to the one that runs. */
    Role start (const juce::String& textForRunningInstance);

    /** Called on the message thread with each text a later launch sent. */
    std::function<void (const juce::String&)> onTextReceived;

    juce::File getSocketFile() const { return folder.getChildFile ("instance.socket"); }
    juce::File getLockFile() const { return folder.getChildFile ("instance.lock"); }

    /** $XDG_RUNTIME_DIR/MirolaOndara, or the program's data folder when the runtime folder is
        not set or not absolute. */
    static juce::File getDefaultFolder();

    /** The command line with every argument that is not an option made absolute against the
        current folder, quoted when it holds a blank: the running instance cannot know the
        folder a later launch was started in. */
    static juce::String makeCommandLineAbsolute (const juce::StringArray& arguments);

private:
    void run() override;
    bool sendText (const juce::String& text) const;
    void deliver (const juce::String& text);

    const juce::File folder;
    int lockHandle = -1;
    int listenHandle = -1;

    JUCE_DECLARE_WEAK_REFERENCEABLE (InstanceChannel)
    JUCE_DECLARE_NON_COPYABLE (InstanceChannel)
};
