#include "HttpRequestThread.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace
{
std::optional<brvn::ProgressWindowThread::Window> windowOf (const HttpRequestThread::Options& options)
{
    if (! options.showsWindow)
        return std::nullopt;

    brvn::ProgressWindowThread::Window window {
        options.name, true, options.hasCancelButton, options.cancelButtonText, options.owner
    };
    // The bar is a busy bar without a text.
    window.barShowsText = false;
    return window;
}
} // namespace

HttpRequestThread::HttpRequestThread (const Options& options)
    : brvn::RequestThreadBase<brvn::ProgressWindowThread> (options.stopWaitMs, options.name, windowOf (options)),
      parentComponent (options.owner), sessionKind (options.session), anySuccessStatus (options.anySuccessStatus)
{
}

int HttpRequestThread::performRequest()
{
    startingUserChangeCount = brvn::SessionManager::getUserChangeCount();
    const auto status = perform();

    if (status == 401 && sessionKind == Session::expiresOnRefusal)
        HttpRequestThreadHelpers::forceLogout (parentComponent, 2000, getStartingUserChangeCount());

    return status;
}

bool HttpRequestThread::isSuccessStatus (int status) const
{
    return anySuccessStatus ? status >= 200 && status <= 299 : status == 200;
}

void HttpRequestThread::complete()
{
    if (statusCode != 401 || sessionKind != Session::expiresOnRefusal || completesOnExpiredSession)
        brvn::RequestThreadBase<brvn::ProgressWindowThread>::complete();
}

//==============================================================================
juce::ApplicationCommandTarget* HttpRequestThreadHelpers::findCommandTargetAbove (juce::Component* component)
{
    if (component == nullptr)
        return nullptr;

    for (auto* ancestor = component->getParentComponent(); ancestor != nullptr;
         ancestor = ancestor->getParentComponent())
        if (auto* target = dynamic_cast<juce::ApplicationCommandTarget*> (ancestor))
            return target;

    return nullptr;
}

bool HttpRequestThreadHelpers::performThroughChain (juce::ApplicationCommandTarget& first, juce::CommandID commandId)
{
    // The command manager's walk, done here so that its answer is known: a target that
    // declines (the save prompt was cancelled) reports false instead of being taken as done.
    const juce::ApplicationCommandTarget::InvocationInfo info (commandId);
    auto* target = &first;

    for (int steps = 0; target != nullptr && steps < 100; ++steps)
    {
        if (target->isCommandActive (commandId) && target->perform (info))
            return true;

        target = target->getNextCommandTarget();

        if (target == &first)
            return false;
    }

    if (auto* application = juce::JUCEApplication::getInstance())
        if (application->isCommandActive (commandId) && application->perform (info))
            return true;

    return false;
}

namespace
{
/** Runs the function on the message thread once delayMs have passed since dueFrom. A timer
    alone may fire early: JUCE's timer thread counts the time since its last round against a
    timer that has just been started. */
void callNoSoonerThan (juce::uint32 dueFrom, int delayMs, std::function<void()> function)
{
    const auto passed = (int) (juce::Time::getMillisecondCounter() - dueFrom);

    if (passed >= delayMs)
    {
        function();
        return;
    }

    juce::Timer::callAfterDelay (delayMs - passed,
                                 [dueFrom, delayMs, function] { callNoSoonerThan (dueFrom, delayMs, function); });
}
} // namespace

void HttpRequestThreadHelpers::forceLogout (juce::Component::SafePointer<juce::Component> component,
                                            int delayMs,
                                            juce::uint32 userChangeCount)
{
    const auto refusedAt = juce::Time::getMillisecondCounter();

    juce::MessageManager::callAsync (
        [component, delayMs, refusedAt, userChangeCount]
        {
            callNoSoonerThan (refusedAt,
                              delayMs,
                              [component, userChangeCount]
                              {
                                  // A session that ended with its user's sign-out, or that the
                                  // next user's sign-in replaced, is not the one signed in now.
                                  if (brvn::SessionManager::getUserChangeCount() != userChangeCount)
                                      return;

                                  auto* target = findCommandTargetAbove (component.getComponent());

                                  if (target == nullptr)
                                      return;

                                  // The sign-out may delete the owner; the alert then shows over the target's window.
                                  juce::Component::SafePointer<juce::Component> targetComponent (
                                      dynamic_cast<juce::Component*> (target));

                                  if (! performThroughChain (*target, sessionExpiredCommandId))
                                      return;

                                  showForceLogoutAlert (component != nullptr ? component.getComponent()
                                                                             : targetComponent.getComponent());
                              });
        });
}

void HttpRequestThreadHelpers::showForceLogoutAlert (juce::Component* component)
{
    brvn::AlertWindow::alert (
        { "You have been logged out.",
          "Your session has expired.\n\nThis can happen if you log in on another machine while the "
          "Quillon is still running.\n\nNothing was closed: your open files are still there with their "
          "changes. Enter your login credentials again to go on with them.",
          {},
          {},
          {} },
        component,
        component);
}
