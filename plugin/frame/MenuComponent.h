#pragma once

#include "AboutComponent.h"
#include "PopupBaseComponent.h"
#include "bridge/ImportExportComponentBase.h"
#include "web/OnDemandRequest.h"
#include "web/PluginRequests.h"

/** The menu over the wizard: export or send, load a ".rin" file, about, and sign in or out. It
    slides in from the left (the screens' menu button) and out again (its close button), and
    leaves the wizard screen under it as it was. */
class MenuComponent : public ImportExportComponentBase
{
public:
    MenuComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);
    ~MenuComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    /** LOG OUT shows exactly while "isLoggedIn" is true, LOG IN otherwise. */
    void loadComponentsDataFromValueTree();

    /** Signs out with the stored login. However the request ends (any status, no connection,
        cancelled), the stored login is emptied and "isLoggedIn" becomes false. */
    void startLogoutThread();

    /** Asks whether to export the project before another replaces it. YES exports first and
        imports only when that worked (or the save dialog was cancelled); NO imports at once. */
    class LoadConfirmationPopup : public PopupBaseComponent
    {
    public:
        LoadConfirmationPopup (MenuComponent& owner,
                               juce::ValueTree& root,
                               juce::UndoManager& firstUndoManager,
                               juce::UndoManager& secondUndoManager);
        ~LoadConfirmationPopup() override;

        void resized() override;
        void handleCancelButtonClick() override {}

        /** The import, reported at the menu's LOAD item. */
        void importRin();

        MenuComponent& owner;
        juce::ImageButton yesButton;
        juce::ImageButton noButton;
        juce::Label titleLabel;
        juce::Label questionLabel;

    private:
        void exportThenImport();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadConfirmationPopup)
    };

    OnDemandRequest<brvn::LogoutThread> logoutThread { *this };
    brvn::SessionPersistenceFile sessionFile { brvn::corvina::productName };
    juce::Image logoImage;
    juce::ImageButton exportSendButton;
    juce::ImageButton loadButton;
    juce::ImageButton aboutButton;
    juce::ImageButton signOutButton;
    juce::ImageButton signInButton;
    juce::ImageButton closeButton;
    juce::ComponentAnimator animator;
    AboutComponent aboutComponent;
    LoadConfirmationPopup loadConfirmation;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuComponent)
};
