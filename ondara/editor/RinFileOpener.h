#pragma once

#include "EditorRin.h"

#include <brvn_rin/brvn_rin.h>
#include <brvn_web/brvn_web.h>

#include <optional>

/** Reads one RIN file for the editor on a worker thread, so that the window goes on answering
    while a large file is read. A file read within moments is read without a window; a longer
    read shows the modal "Opening RIN File..." window with a busy bar and a "Cancel" button,
    which breaks the read off. The call returns once the read has ended, as a read on the
    message thread would.

    When the file is to replace the shown document, the message thread takes that document's
    participants and equipment out meanwhile (EditorRin::ListsTakenOut), and the file's own
    in once it is read, a slice per turn of the loop while the window holds the user's input;
    the window stays until they are in place: a long list goes and comes without a long
    message. A cancelled or failed read leaves the shown ones to be put back. */
class RinFileOpener : public brvn::ProgressWindowThread
{
public:
    /** A read file: its participants numbered as the editor numbers them and, when it was
        decoded, its participant and equipment nodes taken out of its lists for
        EditorRin::setRin. */
    struct Opened
    {
        brvn::RinDecodeResult file;
        EditorRin::DetachedLists lists;
    };

    /** The read file; nothing when the user cancelled the read (or the program is quitting).
        The lists of goingOut, when given, are taken out while the file is read (see above).
        Off the message thread, the file is read there and then. */
    static std::optional<Opened>
        read (const juce::File& file, juce::Component* centreAround, EditorRin::ListsTakenOut* goingOut = nullptr);

    /** How long a read may take before its window is shown: below the time a user notices. */
    static constexpr int quietReadMs = 50;

    /** How long the message thread moves list nodes at a time. */
    static constexpr double listSliceMs = 20.0;

    /** Called on the worker thread before the file is read, for tests that hold a read up. */
    static inline std::function<void()> beforeRead;

private:
    RinFileOpener (const juce::File& file, juce::Component* centreAround, EditorRin::ListsTakenOut* goingOut);
    ~RinFileOpener() override;

    static Opened prepared (brvn::RinDecodeResult decoded);

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    /** Message thread: a slice of taking the shown lists out and, once the file is read,
        of bringing its own in; false when there is nothing to do until the read ends. The
        worker is told once the lists are in place. */
    bool moveListsFor (double milliseconds);
    void waitUntilListsAreInPlace();

    const juce::File file;
    Opened result;
    std::atomic<bool> readDone { false };
    bool ended = false, cancelled = false;

    EditorRin::ListsTakenOut* const goingOut;
    bool listsInPlace = false;
    juce::WaitableEvent listsMoved { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RinFileOpener)
};
