#include "RinFileOpener.h"
#include "participants/ParticipantController.h"

RinFileOpener::RinFileOpener (const juce::File& fileToRead,
                              juce::Component* centreAround,
                              EditorRin::ListsTakenOut* listsGoingOut)
    : brvn::ProgressWindowThread ("Opening RIN File...", true, true, {}, centreAround), file (fileToRead),
      goingOut (listsGoingOut)
{
    setProgress (-1.0);
    setStatusMessage (file.getFileName());

    if (goingOut == nullptr)
        moveListsFor (0.0);
}

RinFileOpener::~RinFileOpener() { brvn::stopThreadAndWait (*this, 2000); }

RinFileOpener::Opened RinFileOpener::prepared (brvn::RinDecodeResult decoded)
{
    // The editor numbers its participants by place; a file's own numbers differ (another
    // program's, or gaps). Done here, on the new tree no one listens to yet, the message
    // thread finds nothing left to change, however long the list; nor has it to take each
    // node out of the list it was read into.
    Opened opened { std::move (decoded), {} };

    if (opened.file.decoded)
    {
        ParticipantController::updateOrderIndices (opened.file.rin.participantList.tree);
        opened.lists = EditorRin::DetachedLists::takeFrom (opened.file.rin);
    }

    return opened;
}

std::optional<RinFileOpener::Opened>
    RinFileOpener::read (const juce::File& file, juce::Component* centreAround, EditorRin::ListsTakenOut* goingOut)
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();

    if (messages == nullptr || ! messages->isThisTheMessageThread())
    {
        if (goingOut != nullptr)
            while (! goingOut->takeOutFor (1000.0))
                ;

        return prepared (brvn::RinXmlDecoder::decodeFile (file));
    }

    RinFileOpener opener (file, centreAround, goingOut);
    opener.startThread();

    // Most files are read, and the lists they replace taken out, before anyone could tell:
    // no window then.
    const auto start = juce::Time::getMillisecondCounterHiRes();

    for (;;)
    {
        const auto left = quietReadMs - (juce::Time::getMillisecondCounterHiRes() - start);

        if (left <= 0.0 || ! opener.isThreadRunning())
            break;

        if (! opener.moveListsFor (juce::jmin (left, listSliceMs)))
            opener.waitForThreadToExit (1);
    }

    if (opener.isThreadRunning())
    {
        // The window blocks the program's other windows while the message loop goes on
        // running: the windows repaint, and what is under way (a session check) goes on.
        opener.launchThread();

        while (! opener.ended)
        {
            if (messages->hasStopMessageBeenSent())
            {
                // Quitting: the loop no longer runs the window's timer.
                opener.signalThreadShouldExit();
                brvn::stopThreadAndWait (opener, 2000);

                if (auto* box = opener.getAlertWindow())
                {
                    box->exitModalState (0);
                    box->setVisible (false);
                }

                return std::nullopt;
            }

            messages->runDispatchLoopUntil (5);

            if (! opener.ended)
                opener.moveListsFor (listSliceMs);
        }
    }

    if (! opener.readDone || opener.cancelled)
        return std::nullopt;

    return std::move (opener.result);
}

void RinFileOpener::run()
{
    // The window starts the worker again when the read was under way as it opened, and may
    // have ended meanwhile.
    if (readDone)
    {
        if (result.file.decoded)
            waitUntilListsAreInPlace();

        return;
    }

    if (beforeRead != nullptr)
        beforeRead();

    // Cancel breaks off the read under way.
    const brvn::safeXml::ScopedReadStop stop ([this] { return threadShouldExit(); });
    auto decoded = brvn::RinXmlDecoder::decodeFile (file);

    if (threadShouldExit())
        return;

    const auto shown = decoded.decoded;
    result = prepared (std::move (decoded));
    readDone = true;

    // The window stays while the lists move; an unreadable file replaces none.
    if (shown)
        waitUntilListsAreInPlace();
}

void RinFileOpener::waitUntilListsAreInPlace()
{
    while (! listsMoved.wait (20))
        if (threadShouldExit())
            return;
}

bool RinFileOpener::moveListsFor (double milliseconds)
{
    if (listsInPlace)
        return false;

    const auto read = readDone.load();

    if (goingOut != nullptr)
    {
        if (! goingOut->takeOutFor (milliseconds))
            return true;

        // Out: the file's own come once it is read (the worker wrote them before readDone).
        if (! read)
            return false;

        if (result.file.decoded && ! goingOut->bringInFor (result.lists, milliseconds))
            return true;
    }

    listsInPlace = true;
    listsMoved.signal();
    return false;
}

void RinFileOpener::threadComplete (bool userPressedCancel)
{
    ended = true;
    cancelled = userPressedCancel;
}
