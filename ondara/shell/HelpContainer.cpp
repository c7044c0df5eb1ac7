#include "HelpContainer.h"

HelpContainer::HelpContainer (bool webViewAllowed) : brvn::ViewportChild ("Help"), allowWebView (webViewAllowed)
{
    setOpaque (true);

    openInBrowserButton.onClick = [this] { openInBrowser(); };
    addChildComponent (openInBrowserButton);
    openInBrowserButton.setVisible (! allowWebView);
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

void HelpContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void HelpContainer::resized()
{
    if (browser != nullptr)
        browser->setBounds (getLocalBounds());

    openInBrowserButton.setBounds (getLocalBounds().withSizeKeepingCentre (280, 50));
}

void HelpContainer::visibilityChanged() { createWebViewIfShown(); }

void HelpContainer::parentHierarchyChanged()
{
    brvn::ViewportChild::parentHierarchyChanged();
    createWebViewIfShown();
}

void HelpContainer::createWebViewIfShown()
{
#if JUCE_WEB_BROWSER
    if (! allowWebView || browser != nullptr || ! isShowing())
        return;

    browser = std::make_unique<juce::WebBrowserComponent> (
        juce::WebBrowserComponent::Options().withKeepPageLoadedWhenBrowserIsHidden());
    addAndMakeVisible (*browser);
    browser->goToURL (getHelpAddress());
    resized();
#endif
}

void HelpContainer::openInBrowser()
{
    if (brvn::webBrowser::launch (juce::URL (getHelpAddress())))
        return;

    brvn::AlertWindow::browserLaunchFailureAlert (
        "Visit " + getHelpAddress() + " for help with Ondara.", brvn::AlertWindow::findOverlayTarget (this), this);
}
