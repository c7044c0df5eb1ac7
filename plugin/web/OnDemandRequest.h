#pragma once

#include <brvn_corvina_api/brvn_corvina_api.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A request of a screen, built when the screen first starts it and kept for every later one.
    A request object builds its progress window (a top-level alert) as it is made, and a screen
    is built with the plug-in's window: made on demand, opening the window creates no top-level
    window, alert or request, which a host without a display (or a validator) cannot bear. */
template <typename Request>
class OnDemandRequest
{
public:
    /** The request will be centred on the owner. */
    explicit OnDemandRequest (juce::Component& requestOwner) : owner (requestOwner) {}

    /** The request object, built now if it does not exist yet (message thread only). */
    Request& get()
    {
        if (request == nullptr)
            request = std::make_unique<brvn::OwnedRequest<Request>> (&owner);

        return *request;
    }

    Request* operator->() { return &get(); }

    /** Whether a request was ever started; nothing is built by asking. */
    bool exists() const noexcept { return request != nullptr; }

    bool isRunning() const { return request != nullptr && request->isThreadRunning(); }

private:
    juce::Component& owner;
    std::unique_ptr<Request> request;
};
