#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <brvn_mirola_core/brvn_mirola_core.h>

#include "HttpRequestThread.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

/** Signs in, checks a stored session or signs out, on a worker thread behind a small modal
    "Loading..." window, and keeps what the service answered.

    When the request is over, its completion (posted through the request base once
    statusCode, outcome and the reply's fields are written) sends the sign-in page's "Login"
    command for a sign-in or a check (along the command chain from commandTarget), which
    decides success, and then runs onComplete. The owner sets action, email, password and onComplete before
    each launch and reads statusCode, outcome, responseCode, responseMessage and user
    afterwards. The object is reused for several launches. A run broken off because the
    thread was stopped (the program quits, the page goes) reports nothing. */
class AccountActionThread : public HttpRequestThread
{
public:
    enum Action : int
    {
        none = 0,
        login = 1,
        check = 2,
        logout = 3
    };

    /** The sign-in page's command that takes the result of a sign-in or check. */
    static constexpr int loginCommandId = 257;

    AccountActionThread (juce::ApplicationCommandTarget* commandTarget, juce::Component* centreAround, Action action);

    /** Reads the service's reply of that status (readReply()) into responseMessage,
        responseCode and, for a reply whose response code is 200, user. A body that is not one
        JSON object, or holds more than this version reads, counts as an empty reply, and gives
        false, as does a sign-in or check that names no user or session; answered with status
        200, the run is then unreadable (or too large). */
    bool takeReply (int status, const juce::String& body);

    std::function<void()> onComplete;
    juce::ApplicationCommandTarget* commandTarget = nullptr;
    // statusCode (of the base): the HTTP status of the last request, 0 without a reply
    int responseCode = 0; // the reply's own "response_code"
    Action action = none;
    juce::String email, password; // password as the service expects it (Base64); both cleared after each request
    brvn::User user;
    juce::String responseMessage;

private:
    int perform() override;
    /** The run's request; its status. */
    int exchange();
    /** The fields of a reply; whether it was a usable one. */
    bool takeReply (const juce::var& reply);
    /** The sign-in page's command for a sign-in or a check, then onComplete; nothing for a
        run broken off or one without an action. */
    void complete() override;

    /** What a run's completion does, kept as the run ends: the object may run again before
        the message thread takes an earlier run's completion. */
    struct Ending
    {
        bool reports = false; // not broken off, and had an action
        bool sendsLoginCommand = false; // a sign-in or a check, whose end the page's command takes
        std::function<void()> completion;
    };

    juce::CriticalSection endingsLock;
    std::deque<Ending> endings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccountActionThread)
};
