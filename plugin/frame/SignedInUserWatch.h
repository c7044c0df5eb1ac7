#pragma once

#include "core/PluginStateTree.h"

#include <functional>

/** The one stored sign-in of this computer, which every instance of the plug-in shares: the
    address of the user it holds a login for, or nothing. An instance that signs in or out tells
    it at once, and every other instance in the process hears of it then; a change made by
    another process (a host that runs each plug-in in a process of its own) is seen within half
    a second. Message thread only. */
class StoredSignIn final : private juce::Timer
{
public:
    StoredSignIn();
    ~StoredSignIn() override;

    /** The address of the stored login, or an empty text when no login is stored. */
    const juce::String& getUser() const noexcept { return user; }

    /** Reads the stored login again when its file changed since it was last read (or announced),
        and tells the listeners when its user changed. */
    void refresh();

    struct Listener
    {
        virtual ~Listener() = default;
        virtual void storedSignInChanged() = 0;
    };

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** This process has just stored a login for this address (the file may be written a moment
        later) or emptied it (an empty address): every instance hears of it now. */
    static void changedTo (const juce::String& email);

private:
    void timerCallback() override;
    void readNow();
    void setUser (const juce::String&);

    juce::String fileText, user;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (StoredSignIn)
};

/** Tells its owner, on the message thread, whenever the user this instance shows changes: a
    sign-out (from the menu, or a login the service no longer accepts), a sign-in, here or
    through another instance sharing the stored login. A screen that keeps what the last user
    typed drops it then, so that whoever signs in next starts with empty fields and sends
    nothing of the last user's. The instance's "isLoggedIn" follows the stored sign-in. */
class SignedInUserWatch final : private juce::ValueTree::Listener, private StoredSignIn::Listener
{
public:
    SignedInUserWatch (juce::ValueTree& root, std::function<void()> onUserChanged);
    ~SignedInUserWatch() override;

    /** The address of the user this instance shows as signed in; empty when signed out. */
    const juce::String& getShownUser() const noexcept { return shownUser; }

    /** Whether the stored login is still the one of the user shown. When it is not, the change
        is taken in (as when heard of) and false returned: nothing may go out under the login
        of a user the window does not show. */
    bool isStillShownUser();

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void storedSignInChanged() override;

    juce::ValueTree root;
    std::function<void()> userChanged;
    juce::SharedResourcePointer<StoredSignIn> storedSignIn;
    juce::String shownUser;
    bool isFollowing = false;

    JUCE_DECLARE_NON_COPYABLE (SignedInUserWatch)
};
