#pragma once

// What the web client's tests share: the stand-in service on 127.0.0.1 with the service
// settings pointed at it, a session file in a temporary folder with an in-memory credential
// store, short default transfer limits, and the application log installed so that the request
// records can be read back.

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "ApiWrapper.h"
#include "CloudStandIn.h"
#include "StandInAccounts.h"
#include "UserSession.h"

namespace ondara::testing
{
class WebTestFixture
{
public:
    WebTestFixture() : previousLogger (juce::Logger::getCurrentLogger())
    {
        port = service.start();
        settings = std::make_unique<brvn::ServiceSettings::ScopedOverride> (
            service.webRoot() + "/", service.fileStoreRoot() + "/", service.splitSheetRoot() + "/");
        location = std::make_unique<UserSession::ScopedDefaultLocation> (sessionFile(), store);
        logger = std::make_unique<brvn::AppLogger> (folder.getChildFile ("test.log"), "web client test log");
        juce::Logger::setCurrentLogger (logger.get());
        setDefaultLimits ({ 1000, 1500 });
    }

    ~WebTestFixture()
    {
        defaultLimits.reset();
        juce::Logger::setCurrentLogger (previousLogger);
        logger.reset();
        location.reset();
        settings.reset();
        service.stop();
    }

    juce::File sessionFile() const { return folder.getChildFile ("Ondara").getChildFile ("sessioncfg"); }

    /** Writes a signed-in session: the id into the session file, the token into the store. */
    void writeSession (const juce::String& userId, const juce::String& token)
    {
        UserSession session;
        session.setUserId (userId);
        session.setSessionToken (token);
        session.write();
    }

    /** Opens a stand-in session for the demo account and writes it as the program's session. */
    juce::String signInDemoAccount()
    {
        const auto account = brvn::standin::accounts::demoAccount();
        const auto token = juce::String (brvn::standin::accounts::openSession (service, account.id));
        writeSession (account.id, token);
        return token;
    }

    juce::String logText() const { return logger->getLogText(); }

    /** The limits of every transfer without limits of its own (those of the windows' request
        threads), from now until another call or the fixture's end. */
    void setDefaultLimits (brvn::WebTransfer::Limits limits)
    {
        defaultLimits.reset();
        defaultLimits.emplace (limits);
    }

    /** An address on this computer where nothing listens. */
    static juce::String unusedAddress()
    {
        juce::StreamingSocket socket;
        socket.createListener (0, "127.0.0.1");
        return "http://127.0.0.1:" + juce::String (socket.getBoundPort()) + "/";
    }

    const brvn::testing::TemporaryFolder temporary { "webclient" };
    const juce::File folder { temporary.getFolder() };
    brvn::standin::CloudStandIn service;
    int port = -1;
    InMemoryCredentialStore store;

private:
    juce::Logger* previousLogger = nullptr;
    std::optional<brvn::WebTransfer::ScopedDefaultLimits> defaultLimits;
    std::unique_ptr<brvn::ServiceSettings::ScopedOverride> settings;
    std::unique_ptr<UserSession::ScopedDefaultLocation> location;
    std::unique_ptr<brvn::AppLogger> logger;
};

/** What a page says of a request the service sent to another host, and of one it did not
    answer in time. */
inline juce::String sentElsewhereMessage()
{
    return "The service sent the request to another address, which Ondara does not follow. Try again later, or contact "
           + brvn::ServiceSettings::supportEmail() + " if the issue persists.";
}

inline const juce::String notInTimeMessage { "The service did not answer in time. Try again in a few minutes." };

/** One way a list request gets no usable answer, with the message the page must show for it. */
struct ListFailureCase
{
    const char* what;
    /** Arranges what the failure needs and gives the reply to script. */
    std::function<brvn::standin::Reply()> reply;
    juce::String message;
};

/** The failures of a list request: a list past its bound (the default limits shortened in
    `shorter`, which the caller resets after each case), a redirect to the address on another
    host, no answer within the limit of the fixture, a 500, an HTML page answered 200, and a
    dropped connection, which shows connectionMessage. */
inline std::vector<ListFailureCase> listFailureCases (std::optional<brvn::WebTransfer::ScopedDefaultLimits>& shorter,
                                                      const std::string& redirectAddress,
                                                      const juce::String& connectionMessage)
{
    using Reply = brvn::standin::Reply;
    const auto support = brvn::ServiceSettings::supportEmail();

    return {
        { "a list past its cap",
          [&shorter]
          {
              auto limits = brvn::WebTransfer::getDefaultLimits();
              limits.maxBodyBytes = limits.maxListBodyBytes = 64 * 1024;
              shorter.emplace (limits);
              return Reply::streamed (200, 1024 * 1024, 65536, 0, false, "application/json");
          },
          "The list is larger than this version of Ondara can read. Check for a newer version, or contact " + support
              + "." },
        { "a redirect to another host",
          [redirectAddress] { return Reply::redirect (302, redirectAddress); },
          sentElsewhereMessage() },
        { "no answer within the limit",
          [] { return Reply::delayed (4000, Reply::json (200, "[]")); },
          notInTimeMessage },
        { "answered 500",
          [] { return Reply::json (500, R"({"message":"down"})"); },
          "The service had a problem; try again later." },
        { "an HTML page answered 200",
          []
          { return Reply::text (200, "<!DOCTYPE html><html><body>Sign in to the Wi-Fi</body></html>", "text/html"); },
          "The service's answer was cut off or was not the list Ondara asked for. Try again later." },
        { "a dropped connection", [] { return Reply::dropped(); }, connectionMessage },
    };
}

inline juce::String str (const std::string& text) { return juce::String::fromUTF8 (text.data(), (int) text.size()); }
} // namespace ondara::testing
