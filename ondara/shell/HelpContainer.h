#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>
#include <brvn_web/brvn_web.h>

/** The help page: the web service's help pages in an embedded web view. Where no web view can
    run (its libraries or the display are missing), the page offers a button that opens the
    help address in the browser instead.

    Before either, the page asks the service for the help address: a reply that is not a help
    page (an error status, an answer of another kind, no answer) is never shown as it came;
    the page says in words that help could not be loaded, and offers to try again. */
class HelpContainer : public brvn::ViewportChild
{
public:
    /** The web view is created the first time the page is shown (and then kept while hidden),
        so that a program that never opens the help starts no web engine. */
    explicit HelpContainer (bool allowWebView = webViewCanStart());
    ~HelpContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** The help address: the web root followed by "help". */
    static juce::String getHelpAddress();

    /** Whether an embedded web view can be shown here. */
    static bool webViewCanStart();

    /** Why the answer to the help address is not a help page, in words; "" when it is one (a
        status 200 with an HTML page). */
    static juce::String
        describeUnusableAnswer (int status, const juce::String& body, brvn::WebTransfer::Failure failure);

    enum class State
    {
        notAsked, // not shown yet
        asking, // waiting for the service's answer
        shown, // the help page is in the web view, or the browser button is offered
        unavailable // the page says why help could not be loaded
    };

    State getState() const noexcept { return state; }
    bool hasWebView() const noexcept { return browser != nullptr; }

    brvn::PrimaryActionButton openInBrowserButton { "OPEN HELP IN BROWSER" };
    brvn::PrimaryActionButton tryAgainButton { "TRY AGAIN" };
    juce::Label messageLabel;

private:
    class Check;
    class WebView;

    void askIfShown();
    void ask();
    void answered (int status, const juce::String& body, brvn::WebTransfer::Failure failure);
    void showUnavailable (const juce::String& why, bool offerBrowser);
    void openInBrowser();

    const bool allowWebView;
    State state = State::notAsked;
    std::unique_ptr<Check> check;
    std::unique_ptr<WebView> browser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpContainer)
};
