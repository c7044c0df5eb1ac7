#include "RinFileReading.h"

#include <brvn_web/brvn_web.h>

ReadRinFile ReadRinFile::read (const juce::File& file)
{
    ReadRinFile result;
    result.file = file;

    // Taken before the bytes are read: a change made while they are read shows as a change.
    result.modified = file.getLastModificationTime();
    result.size = file.existsAsFile() ? file.getSize() : -1;

    auto decoded = brvn::RinXmlDecoder::decodeFile (file);
    result.decoded = decoded.decoded;
    result.rin = decoded.rin;
    return result;
}

bool ReadRinFile::isCurrent() const
{
    return file.existsAsFile() == (size >= 0) && file.getLastModificationTime() == modified
           && (size < 0 || file.getSize() == size);
}

brvn::Rin ReadRinFile::copyOfDocument() const
{
    brvn::Rin copy (rin.tree.createCopy(), nullptr);
    copy.recording.unionSessions = rin.recording.unionSessions;
    return copy;
}

//==============================================================================
// When Cancel is clicked the window waits for the worker to end; the worker looks for the
// request inside each file's read too, so it ends within moments.
RinFilesReader::RinFilesReader (juce::Component* centreAround)
    : brvn::ProgressWindowThread ("Reading RIN Files...", true, true, {}, centreAround)
{
}

RinFilesReader::~RinFilesReader() { brvn::stopThreadAndWait (*this, stopWaitMs); }

void RinFilesReader::read (const juce::Array<juce::File>& filesToRead,
                           std::function<void (std::vector<ReadRinFile>)> then)
{
    if (isThreadRunning())
        return;

    files = filesToRead;
    results.clear();
    onRead = std::move (then);
    setProgress (0.0);
    setStatusMessage ({});
    launchThread (juce::Thread::Priority::normal);
}

void RinFilesReader::run()
{
    // A stop asked for breaks off the file being read, not only the files after it.
    const brvn::safeXml::ScopedReadStop stop ([this] { return threadShouldExit(); });

    for (int i = 0; i < files.size() && ! threadShouldExit(); ++i)
    {
        setStatusMessage ("File " + juce::String (i + 1) + " of " + juce::String (files.size()) + ": "
                          + files.getReference (i).getFileName());

        if (beforeEachFile != nullptr)
            beforeEachFile (i);

        results.push_back (ReadRinFile::read (files.getReference (i)));
        setProgress ((double) (i + 1) / (double) files.size());
    }
}

void RinFilesReader::threadComplete (bool userPressedCancel)
{
    auto then = std::move (onRead);
    onRead = nullptr;

    if (userPressedCancel || results.size() != (size_t) files.size() || then == nullptr)
        return;

    then (std::move (results));
}
