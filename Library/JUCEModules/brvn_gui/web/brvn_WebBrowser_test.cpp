/*
 * Checks which addresses the browser launcher accepts, that a refused one is reported as a
 * failure, and, in desktop builds on Linux, what the folder opener really passes to "xdg-open".
 * For the last part a small script of that name is put first on PATH and writes down its
 * arguments. PATH belongs to the whole process, so it is put back right after each call that needs
 * it changed.
 */
namespace brvn
{
class WebBrowserTest final : public juce::UnitTest
{
public:
    WebBrowserTest() : juce::UnitTest ("Web browser launcher", "brvn_gui") {}

    void runTest() override
    {
        beginTest ("only absolute http and https addresses may be opened");
        {
            const std::pair<const char*, bool> cases[] = {
                { "https://mirola.example/account", true },
                { "http://mirola.example/help?topic=codes#isrc", true },
                { "HTTPS://Mirola.Example/", true },
                { "file:///etc/passwd", false },
                { "javascript:alert(1)", false },
                { "mailto:someone@example.com", false },
                { "https://", false },
                { "https:///path", false },
                { "ftp://mirola.example/", false },
                { "https://mirola.example/a\nb", false },
                { "https://mirola.example;rm -rf ~/", false },
                { "https://mirola.example`id`/", false },
                { "", false },
            };

            for (auto& [address, allowed] : cases)
                expect (webBrowser::isLaunchableAddress (address) == allowed, address);
        }

        beginTest ("a refused address reports failure without starting anything");
        {
            // The address check comes before the platform branches, so this needs no browser on
            // the machine.
            expect (! webBrowser::launch (juce::URL ("file:///etc/passwd")));
            expect (! webBrowser::launch (juce::URL ("javascript:alert(1)")));
        }

// The folder opener serves the desktop program's pages; the plug-in's runner starts no opener.
#if JUCE_LINUX && ! BRVN_CORVINA_BUILD
        beginTest ("the folder opener hands the folder over as one argument; a shell never sees it");
        {
            // createTempFile() only picks an unused name; the directory has to be made separately.
            const auto temp = juce::File::createTempFile ("opener");
            temp.createDirectory();
            const auto bin = temp.getChildFile ("bin");
            bin.createDirectory();
            const auto record = temp.getChildFile ("arguments.txt");
            const auto fake = bin.getChildFile ("xdg-open");
            // Each argument is followed by a "--" line, so a path split at its spaces would show
            // up as several entries.
            fake.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\" >> \""
                                      + record.getFullPathName() + "\"; done\n",
                                  false,
                                  false,
                                  "\n"); // "\r\n" would make "/bin/sh\r" the interpreter
            // launchOpener() only looks for an existing file; running it takes the execute
            // permission too.
            fake.setExecutePermission (true);

            // A shell would split this name at the spaces, run both substitutions or drop the
            // quotes.
            const auto folder = temp.getChildFile ("Mix $(touch pwned) `touch pwned2` \"q\" 'single'");
            folder.createDirectory();
            const auto file = folder.getChildFile ("song.rin");
            file.replaceWithText ("x");

            const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});
            setenv ("PATH", (bin.getFullPathName() + ":" + path).toRawUTF8(), 1);
            const auto opened = folderOpener::showContainingFolder (file);
            setenv ("PATH", path.toRawUTF8(), 1);

            expect (opened);

            // The opener may still be starting when the launcher stops waiting for it.
            for (int i = 0; i < 100 && record.loadFileAsString().isEmpty(); ++i)
                juce::Thread::sleep (100);

            expectEquals (record.loadFileAsString(), folder.getFullPathName() + "\n--\n", "one argument: the folder");
            // A substitution that ran would leave its file in the working directory the child
            // inherits; the two folders are checked as well.
            expect (! juce::File::getCurrentWorkingDirectory().getChildFile ("pwned").exists()
                        && ! folder.getChildFile ("pwned").exists() && ! temp.getChildFile ("pwned").exists(),
                    "nothing was executed");
            expect (! folderOpener::showContainingFolder (temp.getChildFile ("gone").getChildFile ("x.rin")),
                    "a folder that does not exist is not opened");

            // This folder was never created, so the search finds no opener. Unsetting PATH would
            // not do, since launchOpener() then falls back to "/usr/bin:/bin".
            setenv ("PATH", temp.getChildFile ("empty").getFullPathName().toRawUTF8(), 1);
            expect (! folderOpener::showContainingFolder (file), "no opener installed");
            setenv ("PATH", path.toRawUTF8(), 1);
            temp.deleteRecursively();
        }
#endif
    }
};

static WebBrowserTest webBrowserTest;
} // namespace brvn
