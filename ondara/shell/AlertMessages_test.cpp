#include "AlertMessages.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace alertText
{
class AlertMessagesTest final : public juce::UnitTest
{
public:
    AlertMessagesTest() : juce::UnitTest ("Alert text catalogue", "ondara") {}

    void runTest() override
    {
        beginTest ("the catalogue's texts");
        {
            struct Case
            {
                AlertTextInfo info;
                const char* title;
                const char* message;
            };

            const Case cases[] = {
                { general::fileDownloadSuccessAlert ("/home/me/Reports"),
                  "Completed",
                  "The selected file(s) have been downloaded to the following location:\n\n    /home/me/Reports" },
                { general::fileDownloadErrorAlert(),
                  "Download failed",
                  "Make sure you have an active internet connection, and try again." },
                { entries::entryOperationSuccessAlert ("recording", "delete"),
                  "Completed",
                  "The recording was successfully deleted" },
                { entries::entryOperationSuccessAlert ("release", "hidE"),
                  "Completed",
                  "The release was successfully hidEed" },
                { entries::entryOperationErrorAlert ("release", "update"),
                  "Could not update entry",
                  "The release could not be updated.\nPlease try again later." },
                { entries::entryOperationErrorAlert ("recording", "show"),
                  "Could not update entry",
                  "The recording could not be showed.\nPlease try again later." },
                { settings::profileOperationErrorAlert ("export"),
                  "Profiles could not be exported",
                  "Make sure the file is not open in another program, and try again." },
                { settings::profileOperationErrorAlert ("import"),
                  "Profiles could not be imported",
                  "Make sure the file is not open in another program, and try again." },
                { settings::profileFileRefusedAlert(),
                  "Profiles could not be imported",
                  "The file is not a profile file, or it is damaged. No profile was imported." },
            };

            for (auto& c : cases)
            {
                expectEquals (c.info.title, juce::String (c.title));
                expectEquals (c.info.message, juce::String (c.message));
                expectEquals (c.info.button1Text, juce::String ("OK"));
                expectEquals (c.info.button2Text, juce::String ("Cancel"));
                expect (c.info.extraText.isEmpty());
            }
        }

        beginTest ("each request says in its own words what became of it; a failed connection keeps its advice");
        {
            using requests::Request;
            using Outcome = brvn::RequestOutcome;
            const auto support = brvn::ServiceSettings::supportEmail();
            const juce::String activeConnection ("Make sure the Internet connection is active, and try again.");
            const juce::String activeDownload ("Make sure you have an active internet connection, and try again.");
            const juce::String serviceProblem ("The service had a problem; try again later.");
            const juce::String sessionExpired ("Your session has expired. Sign in again, and try again.");
            const juce::String gone ("The file is no longer on the service.");
            const juce::String damaged ("The downloaded file was damaged and was not kept. Try again.");
            const auto listTooLarge = "The list is larger than this version of Ondara can read. Check for a newer "
                                      "version, or contact "
                                      + support + ".";
            const juce::String notAList (
                "The service's answer was cut off or was not the list Ondara asked for. Try again later.");

            const std::tuple<Request, Outcome, juce::String> cases[] = {
                { Request::signIn,
                  Outcome::tooLarge,
                  "The service's answer was larger than expected. Try again later, or contact " + support
                      + " if the issue persists." },
                { Request::signIn, Outcome::noConnection, activeConnection },
                { Request::signIn, Outcome::serviceError, serviceProblem },
                { Request::signIn,
                  Outcome::unreadable,
                  "The service's answer could not be read. Try again later, or contact " + support
                      + " if the issue persists." },
                { Request::publishedEntries, Outcome::noConnection, activeConnection },
                { Request::publishedEntries, Outcome::serviceError, serviceProblem },
                { Request::publishedEntries, Outcome::tooLarge, listTooLarge },
                { Request::publishedEntries, Outcome::unreadable, notAList },
                { Request::publishedEntries,
                  Outcome::timedOut,
                  "The service did not answer in time. Try again in a few minutes." },
                { Request::codes,
                  Outcome::noConnection,
                  "A problem occurred while retrieving your generated codes. Please try again later." },
                { Request::codes, Outcome::unreadable, notAList },
                { Request::codes, Outcome::serviceError, serviceProblem },
                { Request::fileDownload, Outcome::notFound, gone },
                { Request::fileDownload, Outcome::noConnection, activeDownload },
                { Request::fileDownload, Outcome::damaged, damaged },
                { Request::fileDownload, Outcome::brokenOff, damaged },
                { Request::fileDownload,
                  Outcome::tooLarge,
                  "The file is larger than this version of Ondara can read. Check for a newer version, or contact "
                      + support + "." },
                { Request::archiveDownload, Outcome::serviceError, serviceProblem },
                { Request::archiveDownload, Outcome::notFound, gone },
                { Request::archiveDownload, Outcome::damaged, damaged },
                { Request::entryChange, Outcome::noConnection, "Please try again later." },
                { Request::entryChange, Outcome::refused, "Please try again later." },
                { Request::entryChange, Outcome::notFound, "The entry is no longer on the service." },
                { Request::entryChange, Outcome::serviceError, serviceProblem },
                { Request::signIn, Outcome::succeeded, {} },
                // A 401 names the session whatever list or change it refused.
                { Request::publishedEntries, Outcome::sessionExpired, sessionExpired },
                { Request::codes, Outcome::sessionExpired, sessionExpired },
                { Request::cloudProjects, Outcome::sessionExpired, sessionExpired },
                { Request::entryChange, Outcome::sessionExpired, sessionExpired },
                { Request::codeGeneration, Outcome::sessionExpired, sessionExpired },
                // A report's failure: what the service said, else its own words for each outcome.
                { Request::report,
                  Outcome::noConnection,
                  "No internet connection detected. Check the connection, and try again." },
            };

            for (const auto& [request, outcome, expected] : cases)
                expectEquals (requests::outcomeMessage (request, outcome),
                              expected,
                              juce::String ((int) request) + " / " + juce::String ((int) outcome));

            // A failed delete is titled as the catalogue titles every failed change.
            const auto deleteFailed = entries::entryOperationErrorAlert ("release", "delete", Outcome::serviceError);
            expectEquals (deleteFailed.title, juce::String ("Could not update entry"));
            expectEquals (deleteFailed.message, "The release could not be deleted.\n" + serviceProblem);
            expectEquals (general::fileDownloadErrorAlert (Outcome::notFound, true).message, gone);
            expectEquals (entries::fetchFailedAlert (Outcome::serviceError).title,
                          juce::String ("Could not retrieve published credits"));

            const juce::String generic ("The report could not be generated. Try again later, or contact " + support
                                        + " if the issue persists.");

            for (const auto& [outcome, said, expected] :
                 { std::tuple<Outcome, juce::String, juce::String> {
                       Outcome::refused, "Title missing.", "Title missing." },
                   { Outcome::serviceError, "", generic },
                   { Outcome::notFound, "", generic },
                   { Outcome::unreadable,
                     "",
                     "The service's answer could not be read. Try again later, or contact " + support
                         + " if the issue persists." },
                   { Outcome::succeeded, "ignored", "" } })
                expectEquals (requests::reportFailureMessage (outcome, said), expected, juce::String ((int) outcome));
        }

        beginTest ("a failed connection names a refused service address and why, never its password");
        {
            using requests::Request;
            using Outcome = brvn::RequestOutcome;
            struct Case
            {
                const char* address;
                const char* named;
                const char* why;
            };

            for (const auto& c :
                 { Case { "ftp://files.example.com/", "\"ftp://files.example.com/\"", "is not https" },
                   Case { "http://www.example.com/", "\"http://www.example.com/\"", "only for this computer" },
                   Case { "https://me:secret@www.example.com/",
                          "\"https://www.example.com/\"",
                          "user name or password" } })
            {
                const brvn::testing::ScopedEnvironmentVariable given ("MIROLA_URL", c.address);

                for (const auto request : { Request::signIn, Request::cloudProjects })
                {
                    const auto message = requests::outcomeMessage (request, Outcome::noConnection);
                    expect (message.contains ("environment variable MIROLA_URL"), message);
                    expect (message.contains (c.why), message);
                    expect (message.contains ("https://www.mirola.example/"), message);
                    expect (message.endsWith ("try again."), message);

                    expect (message.contains (c.named), message);
                    expect (! message.contains ("secret") && ! message.contains ("me:"), message);
                }

                // Only a failed connection is put down to the address.
                expect (! requests::outcomeMessage (Request::signIn, Outcome::serviceError).contains (c.address));
            }

            const brvn::testing::ScopedEnvironmentVariable accepted ("MIROLA_URL", "http://127.0.0.1:9/");
            expect (! requests::outcomeMessage (Request::signIn, Outcome::noConnection).contains ("refused"),
                    "an accepted address is not mentioned");
        }
    }
};

static AlertMessagesTest alertMessagesTest;
} // namespace alertText
