#pragma once

// The plug-in's tests against the stand-in cloud service (corvina_tests only).

#include "CloudStandIn.h"
#include "web/PluginRequests.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn::pluginTests
{
/** The stand-in on 127.0.0.1 with the settings pointed at it, short default transfer limits and the
    request heads recorded, for as long as the object lives. */
struct StandInFixture
{
    StandInFixture()
    {
        service.start();
        settings = std::make_unique<brvn::ServiceSettings::ScopedOverride> (
            service.webRoot() + "/", service.fileStoreRoot() + "/", service.splitSheetRoot() + "/");
        setDefaultLimits ({ 2000, 1000 });
        brvn::WebTransfer::setRecordingRequestHeads (true);
    }

    ~StandInFixture()
    {
        brvn::WebTransfer::setRecordingRequestHeads (false);
        defaultLimits.reset();
        settings.reset();
        service.stop();
    }

    /** The limits of every transfer without limits of its own, from now until another call
        or the fixture's end. */
    void setDefaultLimits (brvn::WebTransfer::Limits limits)
    {
        defaultLimits.reset();
        defaultLimits.emplace (limits);
    }

    /** Launches the request as its owner does and waits for its completion. Returns the time
        it took, or -1 when no completion came within the time allowed. */
    template <typename Request>
    int run (Request& request, std::function<void()> whileRunning = {})
    {
        bool completed = false;
        request.onComplete = [&completed] { completed = true; };
        const auto start = juce::Time::getMillisecondCounter();
        request.launch();

        if (whileRunning)
            whileRunning();

        brvn::testing::pumpUntil ([&completed] { return completed; }, 15000);

        // Let the window's timer close it.
        brvn::testing::pumpFor (150);
        return completed ? (int) (juce::Time::getMillisecondCounter() - start) : -1;
    }

    /** The header lines of the latest request head, after the request line, without the ones
        libcurl adds by itself. */
    static juce::StringArray sentHeaderLines()
    {
        auto lines = juce::StringArray::fromLines (brvn::WebTransfer::getLastRequestHead());
        lines.removeEmptyStrings();
        lines.remove (0);

        for (auto* ownLine : { "Host:", "Accept:", "Content-Length:" })
            for (int i = lines.size(); --i >= 0;)
                if (lines[i].startsWith (ownLine))
                    lines.remove (i);

        return lines;
    }

    static juce::String requestLine()
    {
        return juce::StringArray::fromLines (brvn::WebTransfer::getLastRequestHead())[0];
    }

    juce::String lastBody() const
    {
        const auto last = service.lastRequest();
        return last ? juce::String::fromUTF8 (last->body.data(), (int) last->body.size()) : juce::String();
    }

    std::string signIn (const std::string& email = "demo@mirola.test")
    {
        const auto token = "tok-" + email;
        service.setState ("corvina.session." + email, token);
        return token;
    }

    brvn::standin::CloudStandIn service;
    std::unique_ptr<brvn::ServiceSettings::ScopedOverride> settings;
    std::optional<brvn::WebTransfer::ScopedDefaultLimits> defaultLimits;
};
} // namespace brvn::pluginTests
