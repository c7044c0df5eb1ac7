/*
 * Fetches a file into a hidden partial file and moves it to its final name once the body is
 * complete and accepted. start() gives the inputs to the worker, the worker calls the static
 * download(), and the completion passes the result to the caller's function. handingOver covers
 * the time from a start to that completion, so that neither the inputs nor whenDone are replaced
 * while they are still needed.
 */
#include "CheckedDownload.h"

#include <brvn_data_structures/brvn_data_structures.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

CheckedDownload::Run::Run()
    : HttpRequestThread (Options::background ("Checked download").withSession (Session::none).withAnySuccessStatus())
{
}

CheckedDownload::CheckedDownload()
{
    run.onFinished = [this]
    {
        // Copies: whenDone may start the next download.
        const auto done = whenDone;
        const auto ended = run.result;
        // Cleared before done is called, because isDownloading() would otherwise refuse a start()
        // made from inside it.
        handingOver = false;

        if (done != nullptr)
            done (ended);
    };
}

juce::String CheckedDownload::checkAddress (const juce::String& text) { return brvn::WebTransfer::checkAddress (text); }

void CheckedDownload::cancel() { run.stopRequest(); }

bool CheckedDownload::start (const juce::String& newAddress,
                             const juce::File& newFolder,
                             const juce::String& newFileName,
                             NameForBody newNameForBody,
                             std::function<void (const Result&)> newOnFinished)
{
    if (isDownloading())
        return false;

    run.address = newAddress;
    run.folder = newFolder;
    run.fileName = newFileName;
    run.nameForBody = std::move (newNameForBody);
    whenDone = std::move (newOnFinished);
    // Set before the worker starts. Once the worker has ended and its completion is still queued,
    // isThreadRunning() is false and this flag alone keeps a second start() out.
    handingOver = true;
    // Started from the worker of a request that fetches as part of its run, too.
    run.startThread (juce::Thread::Priority::normal);
    return true;
}

void CheckedDownload::Run::runStarts()
{
    result = { brvn::RequestOutcome::cancelled, {}, "The download was cancelled." };
}

int CheckedDownload::Run::perform()
{
    // Every ending is reported through the completion, a cancelled one included, unless this
    // has gone by then.
    int status = 0;
    result = download (apiWrapper, address, folder, fileName, nameForBody, &status);

    // A stopped fetch fails with a transfer error, which is reported as a cancellation instead. If
    // the file was already stored when the stop came, the result stays a success, since the file
    // is there.
    if (threadShouldExit() && ! result.succeeded())
        result = { brvn::RequestOutcome::cancelled, {}, "The download was cancelled." };

    return status;
}

CheckedDownload::Result CheckedDownload::download (ApiWrapper& api,
                                                   const juce::String& address,
                                                   const juce::File& folder,
                                                   const juce::String& fileName,
                                                   const NameForBody& nameForBody,
                                                   int* answeredStatus)
{
    Result result;

    if (const auto refusal = checkAddress (address); refusal.isNotEmpty())
    {
        result.outcome = brvn::RequestOutcome::refusedAddress;
        result.error = "The address was not fetched: " + refusal + ".";
        return result;
    }

    if (! folder.isDirectory())
    {
        result.outcome = brvn::RequestOutcome::fileError;
        result.error = "The folder " + folder.getFullPathName() + " does not exist.";
        return result;
    }

    // Without a given name the last part of the address is used: ".../dl/song.rin" gives
    // "song.rin" and the partial file ".song.rin.part".
    const auto name =
        brvn::fileHelpers::makeSafeFileName (fileName.isNotEmpty() ? fileName : juce::URL (address).getFileName());
    const auto partial = folder.getChildFile ("." + name + ".part");

    const auto fetched = api.fetchToFile (juce::URL (address), partial);
    const auto status = fetched.status;

    // Filled in before the status is judged, so the caller also learns the status of a refused
    // answer.
    if (answeredStatus != nullptr)
        *answeredStatus = status;

    if (! fetched.succeeded (200, 200))
    {
        partial.deleteFile();
        // A transfer failure goes before the status: a 200 whose body broke off is classed by the
        // failure, a complete 404 by its status.
        result.outcome = fetched.failure != brvn::WebTransfer::Failure::none ? brvn::outcomeOf (fetched.failure)
                                                                             : brvn::outcomeOfRefusal (status);
        const auto& reason = fetched.error;
        result.error = status == 0 ? (reason.isNotEmpty() ? reason : juce::String ("No complete reply arrived."))
                                   : "The server answered with status " + juce::String (status) + ".";

        // A 200 gets here only when the transfer itself failed, so the message about the status is
        // replaced by the transfer's reason.
        if (status == 200)
            result.error =
                reason.isNotEmpty() ? reason : juce::String ("The download broke off before the file was complete.");

        return result;
    }

    auto finalName = name;

    if (nameForBody != nullptr)
    {
        // Asked before the move, so that a refused body never appears under a final name.
        const auto chosen = nameForBody (partial);

        if (! chosen)
        {
            partial.deleteFile();
            result.outcome = brvn::RequestOutcome::damaged;
            result.error = "The server sent something other than the file asked for.";
            return result;
        }

        if (chosen->isNotEmpty())
            finalName = *chosen;
    }

    // Looked up only now, because the caller's function may have changed the name that has to be
    // free.
    const auto target = brvn::fileHelpers::getUniqueFile (folder.getFullPathName(), finalName);

    if (brvn::atomicFile::replaceWithFile (partial, target).failed())
    {
        partial.deleteFile();
        result.outcome = brvn::RequestOutcome::fileError;
        result.error = "The file could not be stored as " + target.getFullPathName() + ".";
        return result;
    }

    result.outcome = brvn::RequestOutcome::succeeded;
    result.file = target;
    return result;
}
