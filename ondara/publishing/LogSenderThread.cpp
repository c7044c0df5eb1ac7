/*
 * Writes the application log to a temporary file, posts that file as a form upload and deletes it
 * again. The result is the reply's status, or 0 when no file could be made or the thread was told
 * to stop before the post.
 */
#include "LogSenderThread.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <fcntl.h>
 #include <unistd.h>
#endif

LogSenderThread::LogSenderThread()
    : HttpRequestThread (Options::window ("Sending...", nullptr).withSession (Session::none).withAnySuccessStatus())
{
}

juce::String LogSenderThread::getLogTextToSend()
{
    auto* log = dynamic_cast<brvn::AppLogger*> (juce::Logger::getCurrentLogger());

    if (log == nullptr)
        return {};

    // Pairs are first reduced to a lone LF; otherwise a line that already ends in CR LF would come
    // out as CR CR LF.
    return log->getLogText().replace ("\r\n", "\n").replace ("\n", "\r\n");
}

juce::File LogSenderThread::createPrivateTemporaryFile()
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        const auto file = juce::File::createTempFile (".qxlog");

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        // Made with its permissions, so that there is no moment at which others may read it.
        const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);

        // O_EXCL makes the open fail when the name already exists, and the next attempt then asks
        // for another name.
        if (fd < 0)
            continue;

        ::close (fd);
        return file;
#else
        if (file.create().wasOk())
            return file;
#endif
    }

    return {};
}

int LogSenderThread::perform()
{
    setProgress (-1.0);
    int status = 0;

    const auto file = createPrivateTemporaryFile();

    if (file != juce::File())
    {
        {
            // The inner block closes the stream, so the text is written out before the post reads
            // the file.
            juce::FileOutputStream out (file);

            if (out.openedOk())
            {
                out.setPosition (0);
                out.truncate();
                out.writeText (getLogTextToSend(), false, false, nullptr);
            }
        }

        if (! threadShouldExit())
            status =
                apiWrapper
                    .postMultipartFormData ("log", ApiWrapper::Identification::signedInUser, {}, { { "log", file } })
                    .status;

        file.deleteFile();
    }

    return status;
}
