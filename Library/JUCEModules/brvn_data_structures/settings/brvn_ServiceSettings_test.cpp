namespace brvn
{
using testing::ScopedEnvironmentVariable;

class ServiceSettingsTest final : public juce::UnitTest
{
public:
    ServiceSettingsTest() : juce::UnitTest ("Service Settings", "brvn_data_structures") {}

    void runTest() override
    {
        beginTest ("https anywhere and http only on this computer are accepted");
        {
            struct Case
            {
                const char* address;
                bool accepted;
            };

            const Case cases[] = {
                { "https://www.mirola.example/", true },
                { "HTTPS://www.mirola.example", true },
                { "https://www.mirola.example:8443/base/", true },
                { "http://127.0.0.1:4711/", true },
                { "http://127.255.3.9/", true },
                { "http://localhost/", true },
                { "http://LocalHost:80", true },
                { "http://[::1]:4711/", true },
                { "http://www.mirola.example/", false }, // plain http elsewhere
                { "http://128.0.0.1/", false },
                { "http://127.0.0.1.nip.example/", false }, // looks like loopback, is not
                { "http://localhost.example/", false },
                { "http://127.1/", false },
                { "http://127.0.0.256/", false },
                { "http://[::2]/", false },
                { "http://[::1/", false },
                { "http://127.0.0.1@evil.example/", false }, // the host is evil.example
                { "https://user:secret@www.mirola.example/", false },
                { "ftp://files.mirola.example/", false },
                { "file:///etc/passwd", false },
                { "javascript:alert(1)", false },
                { "www.mirola.example", false },
                { "https://", false },
                { "https://:443/", false },
                { "https://www.mirola.example:0/", false },
                { "https://www.mirola.example:99999/", false },
                { "https://www.mirola.example:/", false },
                { "https://www.mirola.example/?next=x", false },
                { "https://www.mirola.example/#top", false },
                { "https://www.mir ola.example/", false },
                { "https://www.mirola.example/\nINFO forged", false },
                { "", false },
            };

            for (auto& c : cases)
                expect (ServiceSettings::checkAddress (c.address).isEmpty() == c.accepted, c.address);
        }

        beginTest ("the environment wins over the settings file, which wins over the default");
        {
            using A = ServiceSettings::Address;
            expectEquals (ServiceSettings::resolve (A::webRoot, "https://env.example/", "https://file.example/"),
                          juce::String ("https://env.example/"));
            expectEquals (ServiceSettings::resolve (A::webRoot, "", "https://file.example/"),
                          juce::String ("https://file.example/"));
            expectEquals (ServiceSettings::resolve (A::webRoot, "  ", ""), ServiceSettings::getDefault (A::webRoot));
            // Addresses always end in "/", so callers can append their paths.
            expectEquals (ServiceSettings::resolve (A::fileStoreRoot, "http://127.0.0.1:9/files", ""),
                          juce::String ("http://127.0.0.1:9/files/"));

            for (auto which : ServiceSettings::allAddresses)
            {
                expect (ServiceSettings::checkAddress (ServiceSettings::getDefault (which)).isEmpty());
                expect (ServiceSettings::getDefault (which).endsWithChar ('/'));
            }
        }

        beginTest ("a refused address is logged and the default used, not the next source");
        {
            LogCapture capture;
            juce::StringArray refusals;
            const auto chosen = ServiceSettings::resolve (
                ServiceSettings::Address::splitSheetRoot, "http://split.example/", "https://file.example/", &refusals);
            expectEquals (chosen, ServiceSettings::getDefault (ServiceSettings::Address::splitSheetRoot));
            expectEquals (refusals.size(), 1);
            expect (capture.text.contains ("MIROLA_SPLIT_SHEET_URL"));
            expect (capture.text.contains ("http://split.example/"));

            // Credentials in a refused address never reach the log.
            capture.text.clear();
            ServiceSettings::resolve (ServiceSettings::Address::webRoot, "", "https://me:hunter2@www.mirola.example/");
            expect (capture.text.contains ("refused"));
            expect (! capture.text.contains ("hunter2"));
        }

        beginTest ("reload reads the environment and the settings file");
        {
            juce::TemporaryFile settings (".xml");
            settings.getFile().replaceWithText ("<ServiceSettings webRoot=\"https://file.example/\""
                                                " fileStoreRoot=\"http://localhost:81/store\""
                                                " splitSheetRoot=\"http://evil.example/\"/>");
            LogCapture capture;
            {
                ScopedEnvironmentVariable env ("MIROLA_FILE_STORE_URL", "https://env-store.example");
                ServiceSettings::reload (settings.getFile());
                expectEquals (ServiceSettings::webRoot(), juce::String ("https://file.example/"));
                expectEquals (ServiceSettings::fileStoreRoot(), juce::String ("https://env-store.example/"));
                expectEquals (ServiceSettings::splitSheetRoot(),
                              ServiceSettings::getDefault (ServiceSettings::Address::splitSheetRoot));
                expect (capture.text.contains ("splitSheetRoot"));
            }

            settings.getFile().replaceWithText ("<Settings><broken");
            capture.text.clear();
            ServiceSettings::reload (settings.getFile());
            expect (capture.text.contains ("ignored"), capture.text);
            expectEquals (ServiceSettings::webRoot(), ServiceSettings::getDefault (ServiceSettings::Address::webRoot));

            // A missing file is the normal case on a fresh installation: nothing to complain about.
            capture.text.clear();
            ServiceSettings::reload (settings.getFile().getSiblingFile ("absent.xml"));
            expect (capture.text.isEmpty());

            ServiceSettings::reload();
        }

        beginTest ("a refused address is described by where it was given and why, without its user name or password");
        {
            for (const auto& [given, shown] : std::initializer_list<std::pair<const char*, const char*>> {
                     { "https://me:secret@www.example.com/api/", "https://www.example.com/api/" },
                     { "https://a@b@c.example/", "https://c.example/" },
                     { "http://127.0.0.1@elsewhere.example/", "http://elsewhere.example/" },
                     { "ftp://user:pw@files.example", "ftp://files.example" },
                     { "https://host.example/a@b", "" },
                     { "me:secret@www.example.com/", "" },
                     { "https://host.example/", "https://host.example/" } })
                expectEquals (ServiceSettings::withoutCredentials (given), juce::String (shown), given);

            juce::TemporaryFile settings (".xml");
            settings.getFile().replaceWithText ("<ServiceSettings fileStoreRoot=\"https://me:secret@store.example/\""
                                                " splitSheetRoot=\"https://split.example/\"/>");
            const ScopedEnvironmentVariable web ("MIROLA_URL", "ftp://files.example.com/");
            const ScopedEnvironmentVariable store ("MIROLA_FILE_STORE_URL", "");
            const ScopedEnvironmentVariable split ("MIROLA_SPLIT_SHEET_URL", "");
            const auto said = ServiceSettings::describeRefusals ("CorvinaPlus", settings.getFile());
            const auto lines = juce::StringArray::fromLines (said);

            expectEquals (lines.size(), 2, said);
            expectEquals (lines[0],
                          juce::String ("The service address \"ftp://files.example.com/\" of the environment variable "
                                        "MIROLA_URL was refused: the scheme \"ftp\" is not https. CorvinaPlus used its "
                                        "built-in ")
                              + ServiceSettings::getDefault (ServiceSettings::Address::webRoot) + " instead.");
            expect (lines[1].startsWith (
                        "The service address \"https://store.example/\" of the setting \"fileStoreRoot\" of "
                        + settings.getFile().getFullPathName()),
                    lines[1]);
            expect (lines[1].contains ("user name or password") && ! said.contains ("secret"), said);

            const ScopedEnvironmentVariable accepted ("MIROLA_URL", "https://www.example.com/");
            settings.getFile().deleteFile();
            expectEquals (ServiceSettings::describeRefusals ("CorvinaPlus", settings.getFile()), juce::String());
        }

        beginTest ("a scoped override points every address elsewhere and puts them back");
        {
            const auto before = ServiceSettings::webRoot();
            {
                ServiceSettings::ScopedOverride addresses (
                    "http://127.0.0.1:4711", "http://127.0.0.1:4711/files", "http://127.0.0.1:4711/splitsheet/");
                expectEquals (ServiceSettings::webRoot(), juce::String ("http://127.0.0.1:4711/"));
                expectEquals (ServiceSettings::fileStoreRoot(), juce::String ("http://127.0.0.1:4711/files/"));
                expectEquals (ServiceSettings::splitSheetRoot(), juce::String ("http://127.0.0.1:4711/splitsheet/"));

                LogCapture capture;
                expect (
                    ! ServiceSettings::setForTesting (ServiceSettings::Address::webRoot, "http://elsewhere.example/"));
                expectEquals (ServiceSettings::webRoot(), juce::String ("http://127.0.0.1:4711/"));
            }
            expectEquals (ServiceSettings::webRoot(), before);
        }

        beginTest ("each deliverable has its own settings file");
        {
            const auto file = ServiceSettings::getSettingsFile();
            expectEquals (file.getFileName(), juce::String ("ServiceSettings.xml"));
            expectEquals (file.getParentDirectory().getParentDirectory().getFileName(), juce::String ("Mirola"));
            expectEquals (file.getParentDirectory().getFileName(),
                          juce::String (BRVN_CORVINA_BUILD ? "CorvinaPlus" : "Ondara"));
        }

        beginTest ("the support address follows the environment, then the settings file; a bad one is passed over");
        {
            const auto folder = juce::File::createTempFile ("support-email");
            folder.createDirectory();
            const auto settings = folder.getChildFile ("ServiceSettings.xml");
            settings.replaceWithText (R"(<ServiceSettings supportEmail="help@studio.test"/>)");
            const ScopedEnvironmentVariable cleared ("MIROLA_SUPPORT_EMAIL", "");

            expectEquals (ServiceSettings::supportEmail (folder.getChildFile ("none.xml")),
                          juce::String ("support@mirola.example"));
            expectEquals (ServiceSettings::supportEmail (settings), juce::String ("help@studio.test"));
            {
                const ScopedEnvironmentVariable set ("MIROLA_SUPPORT_EMAIL", "desk@label.test");
                expectEquals (ServiceSettings::supportEmail (settings), juce::String ("desk@label.test"));
            }
            {
                const LogCapture log;
                const ScopedEnvironmentVariable set ("MIROLA_SUPPORT_EMAIL", "not an address");
                expectEquals (ServiceSettings::supportEmail (settings), juce::String ("help@studio.test"));
                expect (log.text.contains ("not an e-mail address"), log.text);
            }

            settings.replaceWithText (R"(<ServiceSettings supportEmail="x@y"/>)");
            expectEquals (ServiceSettings::supportEmail (settings), juce::String ("support@mirola.example"));
            folder.deleteRecursively();
        }
    }

private:
    struct LogCapture final : public juce::Logger
    {
        LogCapture() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }
        ~LogCapture() override { juce::Logger::setCurrentLogger (previous); }
        void logMessage (const juce::String& message) override { text << message << "\n"; }

        juce::Logger* previous;
        juce::String text;
    };
};

static ServiceSettingsTest serviceSettingsTest;
} // namespace brvn
