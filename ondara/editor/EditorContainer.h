#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "EditorCommandTarget.h"

/** The editor page ("Prepare Credits"). Until its sections are built it shows a white page;
    its document operations are those of EditorCommandTarget. */
class EditorContainer : public EditorCommandTarget
{
public:
    EditorContainer (juce::ApplicationCommandManager& commandManager, brvn::LocalProfileManager& localProfiles);
    ~EditorContainer() override;

    void paint (juce::Graphics& g) override;

    /** Runs the checks an album needs; the wizard itself comes with the page's sections. */
    void showNewAlbumWizard() override;
    void hideNewAlbumWizard() override;

    juce::ApplicationCommandManager& commandManager;
    brvn::LocalProfileManager& localProfiles;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorContainer)
};
