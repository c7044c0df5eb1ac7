#include "CheckedDownload.h"

#include <brvn_data_structures/brvn_data_structures.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

CheckedDownload::CheckedDownload() : juce::Thread ("Checked download") {}

CheckedDownload::~CheckedDownload()
{
    *alive = false;
    cancel();
}

juce::String CheckedDownload::checkAddress (const juce::String& text)
{
    // The settings' rule for service addresses: https, or http on this computer; no user name,
    // nothing but a host. A query is allowed here: signed file-store links carry one.
    const auto base = text.upToFirstOccurrenceOf ("?", false, false);

    if (base.containsChar ('#'))
        return "the address carries a fragment";

    return brvn::ServiceSettings::checkAddress (base);
}

void CheckedDownload::cancel()
{
    signalThreadShouldExit();
    stopThread (10000);
}

bool CheckedDownload::start (const juce::String& newAddress,
                             const juce::File& newFolder,
                             const juce::String& newFileName,
                             NameForBody newNameForBody,
                             std::function<void (const Result&)> newOnFinished)
{
    if (isThreadRunning())
        return false;

    address = newAddress;
    folder = newFolder;
    fileName = newFileName;
    nameForBody = std::move (newNameForBody);
    onFinished = std::move (newOnFinished);
    startThread (juce::Thread::Priority::normal);
    return true;
}

void CheckedDownload::run()
{
    apiWrapper.allowTransfers();
    auto result = download (apiWrapper, address, folder, fileName, nameForBody);

    if (threadShouldExit() && ! result.succeeded)
        result.error = "The download was cancelled.";

    juce::MessageManager::callAsync (
        [this, result, stillAlive = alive]
        {
            if (*stillAlive && onFinished != nullptr)
                onFinished (result);
        });
}

CheckedDownload::Result CheckedDownload::download (ApiWrapper& api,
                                                   const juce::String& address,
                                                   const juce::File& folder,
                                                   const juce::String& fileName,
                                                   const NameForBody& nameForBody)
{
    Result result;

    if (const auto refusal = checkAddress (address); refusal.isNotEmpty())
    {
        result.error = "The address was not fetched: " + refusal + ".";
        return result;
    }

    if (! folder.isDirectory())
    {
        result.error = "The folder " + folder.getFullPathName() + " does not exist.";
        return result;
    }

    const auto name =
        brvn::fileHelpers::makeSafeFileName (fileName.isNotEmpty() ? fileName : juce::URL (address).getFileName());
    const auto partial = folder.getChildFile ("." + name + ".part");

    if (! api.fetchToFile (juce::URL (address), partial, result.status))
    {
        partial.deleteFile();
        result.error = result.status == 0 ? "No complete reply arrived."
                                          : "The server answered with status " + juce::String (result.status) + ".";

        if (result.status == 200)
            result.error = "The download broke off before the file was complete.";

        return result;
    }

    auto finalName = name;

    if (nameForBody != nullptr)
    {
        const auto chosen = nameForBody (partial);

        if (! chosen)
        {
            partial.deleteFile();
            result.error = "The server sent something other than the file asked for.";
            return result;
        }

        if (chosen->isNotEmpty())
            finalName = *chosen;
    }

    const auto target = brvn::fileHelpers::getUniqueFile (folder.getFullPathName(), finalName);

    if (! partial.moveFileTo (target))
    {
        partial.deleteFile();
        result.error = "The file could not be stored as " + target.getFullPathName() + ".";
        return result;
    }

    result.succeeded = true;
    result.file = target;
    return result;
}
