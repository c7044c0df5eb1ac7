/*
 * Wraps a MainComponent that the window owns through mainComponent, while the DocumentWindow base
 * only displays it; the destructor therefore detaches the content before deleting it. Both close
 * handlers end in systemRequestedQuit(), so a close request by itself neither hides nor deletes
 * the window.
 */
#include "MainWindow.h"

MainWindow::MainWindow (const juce::String& name, juce::ApplicationCommandManager& commandManager)
    : juce::DocumentWindow (name, juce::Colours::lightgrey, juce::DocumentWindow::allButtons, true)
{
    mainComponent = std::make_unique<MainComponent> (*this, commandManager);
    setContentNonOwned (mainComponent.get(), true);

    // With nothing inside focused (a page without fields, the sign-in overlay just hidden)
    // key presses reach the window itself: its key mappings still apply there.
    addKeyListener (commandManager.getKeyMappings());

    setIcon (createTitleBarIcon());
    setDropShadowEnabled (true);
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    // The content has already sized the window, so half of that size becomes the minimum: a start
    // at 1200 by 800 can shrink to 600 by 400.
    setResizeLimits (getWidth() / 2, getHeight() / 2, 10000, 10000);
}

MainWindow::~MainWindow()
{
    clearContentComponent();
    mainComponent.reset();
}

void MainWindow::userTriedToCloseWindow() { closeButtonPressed(); }

void MainWindow::closeButtonPressed()
{
    if (auto* application = juce::JUCEApplication::getInstance())
        application->systemRequestedQuit();
}

void MainWindow::restorePosition (const juce::String& storedState)
{
    // A stored text that JUCE cannot parse gives false here and is treated like an empty one: the
    // window is centred at its present size.
    if (storedState.isNotEmpty() && restoreWindowStateFromString (storedState))
        return;

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        centreOn (display->totalArea);
}

void MainWindow::centreOn (juce::Rectangle<int> area)
{
    setTopLeftPosition (area.getX() + (area.getWidth() - getWidth()) / 2,
                        area.getY() + (area.getHeight() - getHeight()) / 2);
}

juce::Image MainWindow::createTitleBarIcon()
{
    juce::Image icon (juce::Image::ARGB, 16, 16, true);
    juce::Graphics g (icon);
    g.setColour (brvn::theme::accentColour);
    g.fillEllipse (0.5f, 0.5f, 15.0f, 15.0f);
    g.setColour (juce::Colours::white);
    g.fillEllipse (5.0f, 5.0f, 6.0f, 6.0f);
    return icon;
}
