#pragma once

#include "EntriesContainer.h"
#include "UploadContainer.h"

/** The "Indie Upload" page: a menu column with "Upload Credits" and "Published Credits", and a
    viewport that shows the page whose entry is selected (without owning it). It opens on the
    upload wizard. The pages react themselves to being shown and taken away: the wizard
    resets, the published entries are fetched. */
class IndieDashboardComponent : public brvn::ViewportChild, public brvn::ContentViewportContainer
{
public:
    class MenuComponent : public juce::Component
    {
    public:
        MenuComponent();

        void paint (juce::Graphics& g) override;
        void resized() override;

        static constexpr int radioGroup = 258;

        brvn::LightMenuToggleButton uploadButton { "Upload Credits" };
        brvn::LightMenuToggleButton publishedButton { "Published Credits" };
    };

    explicit IndieDashboardComponent (juce::ApplicationCommandManager& commandManager);
    ~IndieDashboardComponent() override;

    void resized() override;
    void updateContentSize() override;
    /** The dashboard fills the window's page area; its own viewport scrolls the pages. */
    int getDesiredHeight() override { return 0; }

    /** Puts the page into the viewport and lays it out. */
    void showPage (brvn::ViewportChild& page);

    static constexpr int menuWidth = 240, minimumPageWidth = 500;

    juce::ApplicationCommandManager& commandManager;
    std::unique_ptr<MenuComponent> menu;
    juce::Viewport viewport;
    UploadContainer uploadContainer;
    EntriesContainer entriesContainer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IndieDashboardComponent)
};
