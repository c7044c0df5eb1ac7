#pragma once

#include "EntriesContainer.h"
#include "MenuPage.h"
#include "UploadContainer.h"

/** The "Indie Upload" page: a menu column with "Upload Credits" and "Published Credits", and a
    viewport that shows the page whose entry is selected (without owning it). It opens on the
    upload wizard. The pages react themselves to being shown and taken away: the wizard
    resets, the published entries are fetched. */
class IndieDashboardComponent : public MenuPage
{
public:
    class MenuComponent : public PageMenu
    {
    public:
        MenuComponent();

        brvn::LightMenuToggleButton uploadButton { "Upload Credits" };
        brvn::LightMenuToggleButton publishedButton { "Published Credits" };
    };

    explicit IndieDashboardComponent (juce::ApplicationCommandManager& commandManager);
    ~IndieDashboardComponent() override;

    /** The dashboard fills the window's page area; its own viewport scrolls the pages. */
    int getDesiredHeight() override { return 0; }

    /** Both pages forget the last user's work; the page opens on the wizard again. */
    void userChanged() override;

    juce::ApplicationCommandManager& commandManager;
    MenuComponent menu;
    UploadContainer uploadContainer;
    EntriesContainer entriesContainer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IndieDashboardComponent)
};
