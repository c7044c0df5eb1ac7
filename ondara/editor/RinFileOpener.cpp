#include "RinFileOpener.h"
#include "participants/ParticipantController.h"

RinFileOpener::RinFileOpener (const juce::File& fileToRead, juce::Component* centreAround)
    : brvn::ProgressWindowThread ("Opening RIN File...", true, true, {}, centreAround), file (fileToRead)
{
    setProgress (-1.0);
    setStatusMessage (file.getFileName());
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

std::optional<RinFileOpener::Opened> RinFileOpener::read (const juce::File& file, juce::Component* centreAround)
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();

    if (messages == nullptr || ! messages->isThisTheMessageThread())
        return prepared (brvn::RinXmlDecoder::decodeFile (file));

    RinFileOpener opener (file, centreAround);
    opener.startThread();

    // Most files are read before anyone could tell: no window then.
    if (! opener.waitForThreadToExit (quietReadMs))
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
        }
    }

    if (! opener.readDone)
        return std::nullopt;

    return std::move (opener.result);
}

void RinFileOpener::run()
{
    // The window starts the worker again when the read was under way as it opened, and may
    // have ended meanwhile.
    if (readDone)
        return;

    if (beforeRead != nullptr)
        beforeRead();

    // Cancel breaks off the read under way.
    const brvn::safeXml::ScopedReadStop stop ([this] { return threadShouldExit(); });
    auto decoded = brvn::RinXmlDecoder::decodeFile (file);

    if (threadShouldExit())
        return;

    result = prepared (std::move (decoded));
    readDone = true;
}

void RinFileOpener::threadComplete (bool) { ended = true; }
