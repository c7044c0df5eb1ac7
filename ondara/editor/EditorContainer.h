#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "EditorCommandTarget.h"
#include "EditorContentComponent.h"
#include "EditorLoadedRinsComponent.h"
#include "EditorMenus.h"
#include "NewAlbumWizard.h"

/** The editor page ("Prepare Credits"): the section buttons, the document buttons and the
    loaded files in the left column, the shown section on the right, and the new-album wizard
    over the whole window while it is open. Its document operations are those of
    EditorCommandTarget. */
class EditorContainer : public EditorCommandTarget
{
public:
    EditorContainer (juce::ApplicationCommandManager& commandManager, brvn::LocalProfileManager& localProfiles);
    ~EditorContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The side column's menus with room for a few loaded files under them. */
    int getDesiredHeight() override;

    /** The side column and a tab page at its least width, so that only the window's own page
        scrolls sideways, never the tab inside it. */
    int getMinimumWidth() override;

    /** After the save checks, opens the wizard filled from the shown recording. */
    void showNewAlbumWizard() override;
    void hideNewAlbumWizard() override;

    /** The open wizards go or start again empty; the loaded documents are the caller's to keep
        or close. */
    void userChanged() override;

    /** Drops the loaded file after the save prompt; when it was the shown one, the file that
        took its place in the list is shown (the next one that still reads), or the editor is
        emptied when none is left. */
    void removeLoadedRin (const juce::String& path);

    juce::ApplicationCommandManager& commandManager;
    brvn::LocalProfileManager& localProfiles;

    EditorNavigationMenu navigationMenu;
    EditorOperationsMenu operationsMenu;
    EditorLoadedRinsComponent loadedRins;
    EditorContentComponent content;
    std::unique_ptr<NewAlbumWizard> newAlbumWizard;
    const int sideColumnWidth = 240;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorContainer)
};
