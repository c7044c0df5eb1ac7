#pragma once

#include <juce_events/juce_events.h>

#include "web/ApiWrapper.h"

#include <atomic>
#include <functional>
#include <memory>

/** Watches, from the main component's polling thread, for projects that other users send to
    the signed-in user, and tells the cloud projects page on the message thread.

    The ids of the received projects that the user has looked at are kept in a file of each
    account, "lastreceived-<user id>.brv" in the program's data folder: decimal ids joined by
    ":", nothing else. Two people who sign in on one computer never share them: what one has
    looked at neither hides the other's news nor makes their own come back. A poll brings news
    when a received id is not among them (or none has been seen yet); the news repeats at
    every poll until the page marks the last received ids as seen.

    The two id lists are used by the polling thread and the message thread, so they are only
    reached through this class, under one lock. The poll's request can be broken off
    (abortPoll), so whoever stops the polling thread never has to kill it, nor wait for it: a
    poll that was under way when abortPoll() was called tells nobody anything, whenever it
    ends. */
class ReceivedProjectNotifier : public juce::TimeSliceClient
{
public:
    static constexpr int pollingIntervalMs = 30000;

    /** Reads the seen ids of the account from its received-projects file; none without one. */
    explicit ReceivedProjectNotifier (const juce::String& userId = {});
    ~ReceivedProjectNotifier() override;

    /** One poll (polling thread only); returns pollingIntervalMs. */
    int useTimeSlice() override;

    /** Breaks off a poll under way, from any thread, and drops what it would bring (the news,
        the ids it found), even when it ends later. Call it after asking the polling thread
        to exit. */
    void abortPoll();

    /** Message thread, at every change of the signed-in user: the seen ids become those of
        this account's file (none when nobody is signed in), the last received ids are
        forgotten and a poll under way brings nothing. */
    void setAccount (const juce::String& userId);

    /** The received-projects file of an account; none for an empty id. */
    static juce::File fileForAccount (const juce::String& userId);

    /** The file of the account set last; none while nobody is signed in. */
    juce::File getReceivedProjectsFile() const;

    /** Message thread: the last received ids become the seen ids, which are saved. */
    void markReceivedProjectsSeen();

    /** Message thread: stores the seen ids in the account's file. Nothing is written while
        there are none and the file is missing or empty, nor without an account. The write
        itself is posted to the message thread. */
    void saveProjectIDs();

    juce::Array<int> getSeenProjectIds() const;
    juce::Array<int> getReceivedProjectIds() const;
    void setSeenProjectIds (const juce::Array<int>& ids);

    /** Called on the message thread after a poll that brought news; set it before polling
        starts. */
    std::function<void()> onNewProjectReceived;

    //==============================================================================
    /** The ids of a file's text: split at ":" (not between double quotes), each token read as
        atoi reads it, so "12:" gives 12 and 0 and a lone line break gives 0. */
    static juce::Array<int> parseProjectIds (const juce::String& text);
    static juce::String formatProjectIds (const juce::Array<int>& ids);

    /** The "id" of each item of the reply's "received" array, in order; items without one are
        left out. None when the reply has no such array. */
    static juce::Array<int> receivedIdsOf (const juce::var& reply);

    /** The same, read from the reply's text one project at a time; none when the text is
        refused. */
    static juce::Array<int> receivedIdsOfText (const juce::String& reply);

    /** Whether a poll that found these received ids brings news. */
    static bool bringsNews (const juce::Array<int>& received, const juce::Array<int>& seen);

    /** Turns a poll's reply into the received ids (polling thread); receivedIdsOf of the
        parsed reply unless a test puts a slower reading in its place. Set before polling
        starts. */
    std::function<juce::Array<int> (const juce::String& reply)> readReceivedIds;

private:
    juce::CriticalSection idsLock;
    juce::Array<int> seenProjectIds;
    juce::Array<int> receivedProjectIds;
    juce::File receivedProjectsFile;
    ApiWrapper apiWrapper;
    brvn::MessageThreadHandOff handOff;
    /** Counts the calls of abortPoll(): a poll brings what it found only while it is the same
        as when the poll started. */
    std::atomic<int> abortCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReceivedProjectNotifier)
};
