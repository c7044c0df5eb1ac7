#pragma once

#include "MainComponent.h"

/** The program's one window. Closing it is a quit request: the application asks the editor to
    save first. */
class MainWindow : public juce::DocumentWindow
{
public:
    MainWindow (const juce::String& name, juce::ApplicationCommandManager& commandManager);
    ~MainWindow() override;

    void userTriedToCloseWindow() override;
    void closeButtonPressed() override;

    /** Puts the window where a stored window state says, or, without one, centres it on the
        main display. */
    void restorePosition (const juce::String& storedState);

    /** Centres the window, keeping its size, on the area given. */
    void centreOn (juce::Rectangle<int> area);

    std::unique_ptr<MainComponent> mainComponent;

    /** The small picture of the title bar. */
    static juce::Image createTitleBarIcon();

private:
    /** Boxes, dialogs, progress windows and menus leave no picture on the window once closed. */
    brvn::UncoveredAreaRepainter uncoveredAreas;

    /** A menu opened after a few idle seconds stays open, over this window or another. */
    brvn::KeptWindowPictures keptPictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
