/*
 * Asks the service for the projects received, compares their ids with those already seen and posts
 * the news to the message thread. The id lists and the account's file change under idsLock.
 * abortCount tells rounds apart: a poll notes it at the start and drops its result once setAccount
 * or abortPoll has raised it. Seen ids are read from the file in setAccount and go back to it
 * through a write posted to the message thread.
 */
#include "ReceivedProjectNotifier.h"

#include "constants/RuntimeFileLocation.h"

#include <brvn_data_structures/brvn_data_structures.h>
#include <brvn_data_structures/helpers/brvn_JsonLists.h>

#include <climits>
#include <cstdlib>

ReceivedProjectNotifier::ReceivedProjectNotifier (const juce::String& userId)
    : readReceivedIds ([] (const juce::String& reply) { return receivedIdsOfText (reply); })
{
    setAccount (userId);
}

juce::File ReceivedProjectNotifier::fileForAccount (const juce::String& userId)
{
    // Characters that are not legal in a file name are removed, path separators among them, so
    // "../x" becomes "..x" and the file stays in the data folder.
    const auto id = juce::File::createLegalFileName (userId);

    if (id.isEmpty())
        return {};

    // The id goes between name and extension: "lastreceived.brv" for user 1001 gives
    // "lastreceived-1001.brv".
    const auto shared = ondara::runtimeFiles::locate (ondara::runtimeFiles::lastReceivedProjectFilepath);
    return shared.getSiblingFile (shared.getFileNameWithoutExtension() + "-" + id + shared.getFileExtension());
}

void ReceivedProjectNotifier::setAccount (const juce::String& userId)
{
    const auto file = fileForAccount (userId);
    // The file is read before the lock is taken, so a slow disk does not hold up the polling
    // thread. No file, or a folder at the path, gives no ids.
    const auto seen = file.existsAsFile() ? parseProjectIds (file.loadFileAsString()) : juce::Array<int>();

    const juce::ScopedLock guard (idsLock);
    // A poll under way asked for the last user's list.
    ++abortCount;
    // File, seen ids and received ids change under one lock, so a poll cannot compare with a
    // mixture of two accounts.
    receivedProjectsFile = file;
    seenProjectIds = seen;
    receivedProjectIds.clearQuick();
}

juce::File ReceivedProjectNotifier::getReceivedProjectsFile() const
{
    const juce::ScopedLock guard (idsLock);
    return receivedProjectsFile;
}

// Posted calls hold a pointer to this object, so the hand-off is cut before the members go.
ReceivedProjectNotifier::~ReceivedProjectNotifier() { handOff.cutOff(); }

int ReceivedProjectNotifier::useTimeSlice()
{
    // Allowed first, then the exit looked at: a stop that comes in between aborts the request.
    const auto round = abortCount.load();
    // The round is noted before this call, so an abort that falls between the two still leaves a
    // different count behind.
    apiWrapper.allowTransfers();

    if (juce::Thread::currentThreadShouldExit())
        return pollingIntervalMs;

    const auto ids = readReceivedIds (apiWrapper.getCloudProjectsJson (ApiWrapper::Logging::unlogged).body);

    // An error reply without a "received" list ends here too, and the ids of the last news stay as
    // they are.
    if (ids.isEmpty())
        return pollingIntervalMs;

    bool news = false;
    {
        const juce::ScopedLock guard (idsLock);

        // Looked at under the lock in which the count is raised, so an account change comes either
        // before this, and the ids are dropped, or after the ids are stored, and it clears them.
        if (abortCount.load() != round)
            return pollingIntervalMs;

        news = bringsNews (ids, seenProjectIds);

        if (news)
            receivedProjectIds = ids;
    }

    if (news)
    {
        handOff.post (
            [this, round]
            {
                // The poll was broken off (a sign-out) after it had found the news.
                if (abortCount.load() == round && onNewProjectReceived != nullptr)
                    onNewProjectReceived();
            });
    }

    return pollingIntervalMs;
}

void ReceivedProjectNotifier::abortPoll()
{
    {
        // Under the lock: a poll that has taken its ids in keeps them, a later one finds out.
        const juce::ScopedLock guard (idsLock);
        ++abortCount;
    }

    // The count is already raised, so a request that ends because of this finds its round over.
    apiWrapper.abortTransfers();
}

void ReceivedProjectNotifier::markReceivedProjectsSeen()
{
    {
        const juce::ScopedLock guard (idsLock);
        seenProjectIds = receivedProjectIds;
    }

    saveProjectIDs();
}

void ReceivedProjectNotifier::saveProjectIDs()
{
    const auto ids = getSeenProjectIds();
    const auto file = getReceivedProjectsFile();

    // A missing file has size 0. An empty list is still written over a file that holds ids, for
    // otherwise they would come back at the next start.
    if (file == juce::File() || (ids.isEmpty() && file.getSize() == 0))
        return;

    // File and text are copied into the call, so the write needs nothing of this object and a
    // later change of account does not redirect it.
    juce::MessageManager::callAsync (
        [file, text = formatProjectIds (ids)]
        { brvn::atomicFile::replaceWithText (file, text.replace ("\r\n", "\n").replace ("\n", "\r\n")); });
}

juce::Array<int> ReceivedProjectNotifier::getSeenProjectIds() const
{
    // The lock is held until the copy for the caller is made.
    const juce::ScopedLock guard (idsLock);
    return seenProjectIds;
}

juce::Array<int> ReceivedProjectNotifier::getReceivedProjectIds() const
{
    const juce::ScopedLock guard (idsLock);
    return receivedProjectIds;
}

void ReceivedProjectNotifier::setSeenProjectIds (const juce::Array<int>& ids)
{
    const juce::ScopedLock guard (idsLock);
    seenProjectIds = ids;
}

//==============================================================================
juce::Array<int> ReceivedProjectNotifier::parseProjectIds (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ":", "\"");

    juce::Array<int> ids;

    for (const auto& token : tokens)
    {
        // As atoi reads, without its undefined result for numbers out of range.
        const auto value = std::strtol (token.toRawUTF8(), nullptr, 10);
        // Where long has 64 bits, 99999999999 is cut to 2147483647 here; where it has 32, strtol
        // has already stopped at that limit.
        ids.add ((int) juce::jlimit ((long) INT_MIN, (long) INT_MAX, value));
    }

    return ids;
}

juce::String ReceivedProjectNotifier::formatProjectIds (const juce::Array<int>& ids)
{
    juce::StringArray texts;

    for (auto id : ids)
        texts.add (juce::String (id));

    return texts.joinIntoString (":");
}

juce::Array<int> ReceivedProjectNotifier::receivedIdsOfText (const juce::String& reply)
{
    // One project at a time: the poll runs unasked, and a long list must not stand in memory
    // as values all at once.
    juce::Array<int> ids;
    auto found = brvn::json::MemberList::absent;
    const auto parsed = brvn::json::forEachMemberElement (
        reply,
        "received",
        [&ids] (const juce::var& item)
        {
            // -1 stands for a missing id, so an item whose id really is -1 is left out too. The
            // text "12" counts as 12, and "x" as 0.
            if (const auto id = (int) item.getProperty ("id", -1); id != -1)
                ids.add (id);

            return true;
        },
        found);

    // Ids gathered before the text turned out to be unreadable are dropped, so half a list never
    // counts as a reply.
    return parsed ? ids : juce::Array<int>();
}

juce::Array<int> ReceivedProjectNotifier::receivedIdsOf (const juce::var& reply)
{
    juce::Array<int> ids;

    if (auto* items = reply.getProperty ("received", {}).getArray())
        for (const auto& item : *items)
            if (const auto id = (int) item.getProperty ("id", -1); id != -1)
                ids.add (id);

    return ids;
}

bool ReceivedProjectNotifier::bringsNews (const juce::Array<int>& received, const juce::Array<int>& seen)
{
    if (received.isEmpty())
        return false;

    if (seen.isEmpty())
        return true;

    // Only additions count: 12, 15, 16 against seen 12, 15 is news because of 16, while 12 alone
    // against 12, 15 is not.
    for (auto id : received)
        if (! seen.contains (id))
            return true;

    return false;
}
