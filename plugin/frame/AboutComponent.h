#pragma once

#include "QXBaseBackground.h"

/** The about panel inside the menu: the plug-in's name, version and the maker's web site.
    CANCEL goes back to the menu, the logo back to the wizard screen under the menu. */
class AboutComponent : public juce::Component
{
public:
    explicit AboutComponent (juce::ValueTree& root);
    ~AboutComponent() override;

    void resized() override;
    void parentSizeChanged() override;

    /** The console backdrop with the purple rules above and below the title. */
    class AboutBackground : public QXBaseBackground
    {
    public:
        AboutBackground();
        void paint (juce::Graphics&) override;

        const juce::Image titleFrame;
    };

    juce::ValueTree& rootTree;
    juce::Font regularFont;
    juce::Font semiBoldFont;
    AboutBackground background;
    juce::Label titleLabel;
    juce::Label productLabel;
    juce::Label versionLabel;
    juce::Label webSiteLabel;
    juce::ImageButton cancelButton;
    juce::ImageButton logoButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
