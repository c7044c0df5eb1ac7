#pragma once

namespace brvn
{
/**
    The process-wide holder of the signed-in cloud user.

    Created on first use through singletonHolder; once deleted (at shut-down) it is never created
    again, and getActiveUser() then gives an empty user. The user is replaced and copied under a
    lock, so a worker thread that copies it never sees half of a sign-in or sign-out.
*/
class SessionManager
{
public:
    SessionManager() = default;
    ~SessionManager();

    static juce::SingletonHolder<SessionManager, juce::CriticalSection, true> singletonHolder;
    friend juce::SingletonHolder<SessionManager, juce::CriticalSection, true>;

    /** The one instance, created on first use; none after it has been deleted. */
    static SessionManager* get();

    /** Deletes the instance (the shell does it when the main window's content goes). Safe against
        concurrent getActiveUser() calls.
    */
    static void deleteInstance();

    /** A copy of the signed-in user; all texts empty when nobody is signed in or the holder is gone. */
    static User getActiveUser();

    /** Replaces the signed-in user (sign-in), or empties it (failed sign-in, sign-out). Does nothing
        once the holder has been deleted.
    */
    static void setActiveUser (const User& newUser);
    static void clearActiveUser() { setActiveUser ({}); }

    /** Counts the changes of the signed-in user (every sign-in and sign-out, even of the same
        user), from any thread. A request takes it when it starts: while it is unchanged, what
        the request brings back is for whoever is signed in now. */
    static juce::uint32 getUserChangeCount() noexcept { return userChanges.load(); }

    /** The user held by one instance, or an empty user without one. */
    static User copyUserOf (const SessionManager* manager);

    User getUser() const;
    void setUser (const User& newUser);

private:
    static juce::CriticalSection& getLifetimeLock();

    mutable juce::SpinLock userLock;
    User user;
    static inline std::atomic<juce::uint32> userChanges { 0 };

    JUCE_DECLARE_NON_COPYABLE (SessionManager)
};

/** Recognises the number of a cloud profile card ("12:34:56789") in a text the user typed. */
namespace IdCardHelpers
{
/** The card-number expression, ".*([0-9]{2}:[0-9]{2}:[0-9]{5}).*", compiled once. */
const std::regex& getCardNumberRegex();

/** True when text contains a card number: two digits, ":", two digits, ":", five digits,
        anywhere on a single line. A text with a line break never matches.
    */
bool containsIdCardNumber (const juce::String& text);

/** The card number to look up: the last one in the text (as the greedy expression takes it),
        or empty when containsIdCardNumber is false.
    */
juce::String getIdCardNumber (const juce::String& text);
} // namespace IdCardHelpers

} // namespace brvn
