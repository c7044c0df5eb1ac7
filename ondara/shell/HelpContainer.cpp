#include "HelpContainer.h"
#include "AlertMessages.h"
#include "web/HttpRequestThread.h"

namespace
{
const juce::String cannotReach ("Ondara could not reach the service. Make sure the Internet connection is active, and "
                                "try again.");
} // namespace

/** Asks for the help address once, away from the message thread; the page reads the answer in
    the completion (dropped once this has gone, with the page that owns it). */
class HelpContainer::Check : public HttpRequestThread
{
public:
    explicit Check (const juce::String& helpAddress)
        : HttpRequestThread (
            Options::background ("Help Page Check").withSession (Session::none).withAnySuccessStatus()),
          address (helpAddress)
    {
    }

    /** The help page's text, read in the completion. */
    juce::String body;

private:
    int perform() override
    {
        const auto reply = apiWrapper.getAnonymously (juce::URL (address));
        body = reply.body;
        return reply.status;
    }

    const juce::String address;
};

#if JUCE_WEB_BROWSER
/** The framework's web view, which tells the page when a page could not be reached instead of
    showing the engine's own error page. */
class HelpContainer::WebView : public juce::WebBrowserComponent
{
public:
    WebView() : juce::WebBrowserComponent (juce::WebBrowserComponent::Options().withKeepPageLoadedWhenBrowserIsHidden())
    {
    }

    bool pageLoadHadNetworkError (const juce::String&) override
    {
        if (onNetworkError)
            juce::MessageManager::callAsync (onNetworkError);

        return false;
    }

    std::function<void()> onNetworkError;
};
#else
class HelpContainer::WebView : public juce::Component
{
};
#endif

HelpContainer::HelpContainer (bool webViewAllowed) : brvn::ViewportChild ("Help"), allowWebView (webViewAllowed)
{
    setOpaque (true);

    openInBrowserButton.onClick = [this] { openInBrowser(); };
    addChildComponent (openInBrowserButton);
    openInBrowserButton.setVisible (! allowWebView);

    tryAgainButton.onClick = [this] { ask(); };
    addChildComponent (tryAgainButton);

    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setColour (juce::Label::textColourId, brvn::theme::darkGreyText);
    messageLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    messageLabel.setFont (brvn::fonts::montserratRegular().withHeight (18.0f));
    addChildComponent (messageLabel);
}

HelpContainer::~HelpContainer() = default;

juce::String HelpContainer::getHelpAddress() { return brvn::urls::mirolaUrl() + "help"; }

bool HelpContainer::webViewCanStart()
{
#if JUCE_WEB_BROWSER
 #if JUCE_LINUX || JUCE_BSD
    // The framework runs the web engine in a child made by fork. The program's child starts the
    // program anew; in any other process (the test runners) the engine would run in the forked
    // copy itself, whose other threads are gone, and a copy that does not quit within 1.5 s is
    // killed with a signal the framework then waits for without end.
    if (! juce::JUCEApplicationBase::isStandaloneApp())
        return false;

    // The framework loads these itself when the view starts, and shows nothing without them.
    juce::DynamicLibrary gtk, webkit;

    if (! gtk.open ("libgtk-3.so") || ! webkit.open ("libwebkit2gtk-4.0.so"))
        return false;

    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
 #else
    return true;
 #endif
#else
    return false;
#endif
}

juce::String
    HelpContainer::describeUnusableAnswer (int status, const juce::String& body, brvn::WebTransfer::Failure failure)
{
    const auto contact = " Try again later, or contact " + brvn::ServiceSettings::supportEmail() + ".";

    if (status == 0)
        return alertText::requests::failureMessage (failure, cannotReach);

    if (status == 404)
        return "The service has no help page at " + getHelpAddress() + "." + contact;

    if (status >= 500)
        return "The service could not send the help page just now (error " + juce::String (status)
               + "). Try again in a few minutes.";

    if (status != 200)
        return "The service refused to send the help page (error " + juce::String (status) + ")." + contact;

    // An HTML page, not a message of the service's interface (JSON) or an empty answer.
    const auto start = body.substring (0, 1024).trimStart().toLowerCase();

    if (start.startsWith ("<!doctype html") || start.contains ("<html"))
        return {};

    return "The service answered with something other than a help page." + contact;
}

void HelpContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void HelpContainer::resized()
{
    if (browser != nullptr)
        browser->setBounds (getLocalBounds());

    // The words above the buttons, centred; the browser button lowest.
    auto area = getLocalBounds().reduced (juce::jmin (50, getWidth() / 10), 0);
    const auto messageHeight = messageLabel.isVisible() ? 110 : 0;
    const auto buttons = (tryAgainButton.isVisible() ? 1 : 0) + (openInBrowserButton.isVisible() ? 1 : 0);
    const auto total = messageHeight + buttons * 65;
    auto column = area.withSizeKeepingCentre (juce::jmin (area.getWidth(), 640), juce::jmin (area.getHeight(), total));

    messageLabel.setBounds (column.removeFromTop (messageHeight));

    for (auto* button : { &tryAgainButton, &openInBrowserButton })
        if (button->isVisible())
            button->setBounds (column.removeFromTop (65).withSizeKeepingCentre (280, 50));
}

void HelpContainer::visibilityChanged() { askIfShown(); }

void HelpContainer::parentHierarchyChanged()
{
    brvn::ViewportChild::parentHierarchyChanged();
    askIfShown();
}

void HelpContainer::askIfShown()
{
    if (state == State::notAsked && isShowing())
        ask();
}

void HelpContainer::ask()
{
    state = State::asking;
    messageLabel.setText ("Loading help...", juce::dontSendNotification);
    messageLabel.setVisible (true);
    tryAgainButton.setVisible (false);
    resized();

    check = std::make_unique<brvn::OwnedRequest<Check>> (getHelpAddress());
    check->onFinished = [this, &request = *check]
    {
        // Copies: the page lets go of the request as it takes the answer.
        if (! request.wasCancelled)
            answered (request.statusCode, juce::String (request.body), request.failure);
    };
    check->startThread();
}

void HelpContainer::answered (int status, const juce::String& body, brvn::WebTransfer::Failure failure)
{
    check.reset();

    if (const auto why = describeUnusableAnswer (status, body, failure); why.isNotEmpty())
    {
        // The browser would only show the same answer; where none came, it may still get through.
        showUnavailable (why, status == 0);
        return;
    }

    state = State::shown;
    messageLabel.setVisible (false);
    tryAgainButton.setVisible (false);
    openInBrowserButton.setVisible (! allowWebView);

#if JUCE_WEB_BROWSER
    if (allowWebView)
    {
        if (browser == nullptr)
        {
            browser = std::make_unique<WebView>();
            browser->onNetworkError = [safeThis = juce::Component::SafePointer<HelpContainer> (this)]
            {
                if (safeThis != nullptr)
                    safeThis->showUnavailable (cannotReach, false);
            };
            addAndMakeVisible (*browser);
        }

        browser->setVisible (true);
        browser->goToURL (getHelpAddress());
    }
#endif

    resized();
}

void HelpContainer::showUnavailable (const juce::String& why, bool offerBrowser)
{
    state = State::unavailable;
    openInBrowserButton.setVisible (! allowWebView && offerBrowser);

    if (browser != nullptr)
        browser->setVisible (false);

    messageLabel.setText ("Help could not be loaded.\n" + why, juce::dontSendNotification);
    messageLabel.setVisible (true);
    tryAgainButton.setVisible (true);
    resized();
}

void HelpContainer::openInBrowser()
{
    if (brvn::webBrowser::launch (juce::URL (getHelpAddress())))
        return;

    brvn::AlertWindow::browserLaunchFailureAlert (
        "Visit " + getHelpAddress() + " for help with Ondara.", brvn::AlertWindow::findOverlayTarget (this), this);
}
