// What a large or hostile project costs the plug-in in its host: the restore of the chunk the
// host hands over, the opening of the editor on the screen that shows the large part, and the
// next save. Not a test: it prints figures.
//
//   corvina_benchmark [sizes=1000,10000,100000] [lyricsBytes=8388608] [secondsAllowed=300]
//
// Each project holds one large part, in each of the given sizes: credits (each as the wizard
// makes one, with a name), union sessions (on the union sessions screen), attributes on one
// element, and lyrics of that many characters on one line (and once of lyricsBytes bytes).
// Each case runs in a child process of its own (under xvfb-run, with the window on screen):
// "restore" is setStateInformation, "open" the editor's creation until it is painted and every
// message it posted has been handled, "save" the getStateInformation after that, all in
// milliseconds; "peak" is the child's largest resident memory (the kernel's high-water mark),
// which includes the process's start (about the figure of the smallest case). A refused
// project says so, with the reason the window shows; a case not done within five minutes is
// given up (after secondsAllowed). With BRVN_SCREENSHOT_DIR set, a child run by hand
// (`corvina_benchmark child <chunk file>`) writes a picture of the window as it opened there.
#include "core/PluginProcessor.h"
#include "core/PluginStateTree.h"
#include "credits/CreditSubtree.h"

#include "TolerateXErrors.h" // after the framework's headers, which say which system this is

#include <brvn_corvina_api/brvn_corvina_api.h>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace ids = PluginStateIds;

double millisecondsNow() { return juce::Time::getMillisecondCounterHiRes(); }

juce::MemoryBlock chunkWithText (const juce::String& text)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8() + 1);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return chunk;
}

juce::String textOf (const juce::ValueTree& tree)
{
    return pluginState::createXml (tree)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

/** The default project with `part` put in place of the element that `placeholder` names. */
juce::String projectWith (const juce::String& screen, const juce::String& placeholder, const juce::String& part)
{
    auto state = pluginState::createDefaultState();
    state.setProperty (ids::currentComponent, screen, nullptr);
    const auto text = pluginState::createXml (state)->toString (juce::XmlElement::TextFormat().singleLine());
    jassert (text.contains (placeholder));
    return text.replace (placeholder, part);
}

juce::String creditsProject (int count)
{
    auto credit = creditSubtree::createNewCredit();
    credit.getChildWithName (ids::RolesComponent).setProperty (ids::nameToAppear, "Person NUMBER", nullptr);
    const auto one = textOf (credit);
    const auto uuid = credit[ids::creditUUID].toString();

    juce::MemoryOutputStream all;
    all << "<CreditGroup currentCreditUUID=\"\" song=\"S\" artist=\"A\">";

    for (int i = 0; i < count; ++i)
        all << one.replace (uuid, "credit-" + juce::String (i)).replace ("NUMBER", juce::String (i));

    all << "</CreditGroup>";
    return projectWith (
        "CreditScreenComponent", "<CreditGroup currentCreditUUID=\"\" song=\"\" artist=\"\"/>", all.toString());
}

juce::String sessionsProject (int count)
{
    juce::MemoryOutputStream all;
    all << "<SessionComponent>";

    for (int i = 0; i < count; ++i)
        all << "<Session" << i << " sessionStudio=\"Studio " << (i % 7)
            << "\" sessionStartTime=\"10:00 AM\" sessionEndTime=\"1:00 PM\"/>";

    all << "</SessionComponent>";
    return projectWith ("SessionComponent", "<SessionComponent/>", all.toString());
}

juce::String attributesProject (int count)
{
    juce::MemoryOutputStream all;
    all << "<PublisherGroup";

    for (int i = 0; i < count; ++i)
        all << " a" << i << "=\"x\"";

    all << "/>";
    return projectWith ("CreditScreenComponent", "<PublisherGroup/>", all.toString());
}

juce::String lyricsProject (int characters)
{
    std::string line;
    const std::string words ("la la land of words ");

    while ((int) (line.size() + words.size()) <= characters)
        line += words;

    line.append ((size_t) characters - line.size(), 'x');
    return projectWith ("LyricsComponent", "lyrics=\"\"", "lyrics=\"" + juce::String (line) + "\"");
}

//==============================================================================
int childMain (const juce::File& chunkFile)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    brvnTests::tolerateXErrors();

    // The stored sign-in of a folder of its own, never the user's.
    juce::TemporaryFile home;
    home.getFile().createDirectory();
    brvn::InMemoryCredentialStore store;
    const brvn::SessionPersistenceFile::ScopedTestLocation location (home.getFile(), store);

    juce::MemoryBlock chunk;
    chunkFile.loadFileAsData (chunk);

    MirolaAudioProcessor processor;

    auto start = millisecondsNow();
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    const auto restore = millisecondsNow() - start;

    start = millisecondsNow();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setVisible (true);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());

    // The window as it opened, for looking at, into the folder BRVN_SCREENSHOT_DIR names.
    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("BRVN_SCREENSHOT_DIR", {}); folder.isNotEmpty())
    {
        const auto target = juce::File (folder).getChildFile (chunkFile.getFileNameWithoutExtension() + ".png");
        target.deleteFile();
        juce::FileOutputStream out (target);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }

    // Everything posted so far (the boxes' change messages, the processor's updates) comes
    // before this.
    bool handled = false;
    juce::MessageManager::callAsync ([&handled] { handled = true; });

    while (! handled)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    const auto open = millisecondsNow() - start;

    start = millisecondsNow();
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto save = millisecondsNow() - start;

    const auto reason = processor.getRefusalReason();
    std::cout << "restore " << juce::String (restore, 1) << " open " << juce::String (open, 1) << " save "
              << juce::String (save, 1) << " refused " << (reason.isEmpty() ? juce::String ("-") : reason) << std::endl;

    editor.reset();
    home.getFile().deleteRecursively();
    return 0;
}

int secondsAllowed = 300;

struct Run
{
    juce::String output;
    double peakMiB = 0;
    bool ok = false;
};

Run runChild (const juce::String& self, const juce::File& chunkFile)
{
    int pipeFds[2];

    if (::pipe (pipeFds) != 0)
        return {};

    std::string program = self.toStdString(), mode = "child", path = chunkFile.getFullPathName().toStdString();
    char* argv[] = { program.data(), mode.data(), path.data(), nullptr };

    const auto pid = ::fork();

    if (pid == 0)
    {
        ::dup2 (pipeFds[1], STDOUT_FILENO);
        ::close (pipeFds[0]);
        ::close (pipeFds[1]);
        ::execv (argv[0], argv);
        ::_exit (127);
    }

    ::close (pipeFds[1]);
    ::fcntl (pipeFds[0], F_SETFL, O_NONBLOCK);
    std::string output;
    char buffer[4096];
    int status = 0;
    rusage usage {};
    bool givenUp = false;
    const auto deadline = millisecondsNow() + secondsAllowed * 1000.0;

    for (;;)
    {
        for (ssize_t got; (got = ::read (pipeFds[0], buffer, sizeof (buffer))) > 0;)
            output.append (buffer, (size_t) got);

        if (::wait4 (pid, &status, WNOHANG, &usage) == pid)
            break;

        if (! givenUp && millisecondsNow() > deadline)
        {
            ::kill (pid, SIGKILL);
            givenUp = true;
        }

        juce::Thread::sleep (20);
    }

    for (ssize_t got; (got = ::read (pipeFds[0], buffer, sizeof (buffer))) > 0;)
        output.append (buffer, (size_t) got);

    ::close (pipeFds[0]);

    Run run;
    run.output = juce::String (output).trim();
    run.peakMiB = (double) usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED (status) && WEXITSTATUS (status) == 0;

    if (givenUp)
        run.output = "not done after " + juce::String (secondsAllowed) + " s";

    return run;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    if (args.size() == 2 && args[0] == "child")
        return childMain (juce::File (args[1]));

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::Array<int> sizes { 1000, 10000, 100000 };

    if (args.size() > 0)
    {
        sizes.clear();

        for (const auto& size : juce::StringArray::fromTokens (args[0], ",", {}))
            sizes.add (juce::jmax (1, size.getIntValue()));
    }

    const auto lyricsBytes = args.size() > 1 ? juce::jmax (1, args[1].getIntValue()) : 8 * 1024 * 1024;
    secondsAllowed = args.size() > 2 ? juce::jmax (1, args[2].getIntValue()) : 300;
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();

    juce::TemporaryFile chunkHolder (".chunk");
    const auto chunkFile = chunkHolder.getFile();

    const std::pair<const char*, std::function<juce::String (int)>> kinds[] = {
        { "credits", creditsProject },
        { "sessions", sessionsProject },
        { "attributes", attributesProject },
        { "lyrics", lyricsProject },
    };

    for (const auto& [kind, make] : kinds)
    {
        auto kindSizes = sizes;

        if (juce::String (kind) == "lyrics")
            kindSizes.add (lyricsBytes);

        for (const auto size : kindSizes)
        {
            const auto chunk = chunkWithText (make (size));
            chunkFile.replaceWithData (chunk.getData(), chunk.getSize());
            const auto run = runChild (self, chunkFile);

            std::cout << juce::String (size).paddedLeft (' ', 8) << " " << juce::String (kind).paddedRight (' ', 10)
                      << " (" << juce::String ((double) chunk.getSize() / (1024.0 * 1024.0), 2)
                      << " MiB): " << (run.ok ? run.output : "failed: " + run.output) << ", peak "
                      << juce::String (run.peakMiB, 1) << " MiB" << std::endl;
        }
    }

    return 0;
}
