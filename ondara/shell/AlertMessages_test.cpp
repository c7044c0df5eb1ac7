#include "AlertMessages.h"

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
    }
};

static AlertMessagesTest alertMessagesTest;
} // namespace alertText
