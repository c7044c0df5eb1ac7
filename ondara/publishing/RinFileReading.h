#pragma once

#include <brvn_rin/brvn_rin.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <brvn_web/brvn_web.h>

/** One RIN file as it was read: its document, and the file's size and time of change then, by
    which a later step tells whether the file has changed since. */
struct ReadRinFile
{
    /** Decodes the file; on any thread. A file that does not decode gives the default document. */
    static ReadRinFile read (const juce::File& file);

    /** False when the file has changed on disk, or gone, since it was read. */
    bool isCurrent() const;

    /** A document of its own, for a step that changes it: the node is copied, and the union
        sessions with it. */
    brvn::Rin copyOfDocument() const;

    juce::File file;
    juce::Time modified;
    juce::int64 size = -1;
    bool decoded = false;
    brvn::Rin rin { nullptr };
};

/** Reads RIN files on a worker thread, behind the modal "Reading RIN Files..." window with a
    progress bar and a "Cancel" button; the window repaints and counts the files as they are
    read. Cancel, like the destructor, asks the worker to stop and waits for it: the read of
    the file under way breaks off, and the worker is never killed. */
class RinFilesReader : public brvn::ProgressWindowThread
{
public:
    explicit RinFilesReader (juce::Component* centreAround);
    ~RinFilesReader() override;

    /** Reads the files in order; then, on the message thread, hands what was read to onRead,
        in the same order. Nothing is handed over when the user cancels. Ignored while a
        reading is under way. */
    void read (const juce::Array<juce::File>& files, std::function<void (std::vector<ReadRinFile>)> onRead);

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    /** Called on the worker thread before each file is read, with its position. */
    std::function<void (int)> beforeEachFile;

    /** How long a stop is expected to take; a longer one is logged, and still waited for. */
    static constexpr int stopWaitMs = 2000;

private:
    juce::Array<juce::File> files;
    std::vector<ReadRinFile> results;
    std::function<void (std::vector<ReadRinFile>)> onRead;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RinFilesReader)
};
