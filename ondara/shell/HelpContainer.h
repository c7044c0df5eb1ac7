#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The help page: the web service's help pages in an embedded web view. Where no web view can
    run (its libraries or the display are missing), the page offers a button that opens the
    help address in the browser instead. */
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

    bool hasWebView() const noexcept { return browser != nullptr; }

    brvn::PrimaryActionButton openInBrowserButton { "OPEN HELP IN BROWSER" };

private:
    void createWebViewIfShown();
    void openInBrowser();

    const bool allowWebView;
    std::unique_ptr<juce::WebBrowserComponent> browser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpContainer)
};
