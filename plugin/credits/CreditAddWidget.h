#pragma once

#include "frame/BubbleMessages.h"
#include "frame/GenericMessageComponent.h"
#include "frame/looks/TextBoxLAF.h"
#include "web/OnDemandRequest.h"
#include "web/PluginRequests.h"

/** The member-card hint shown while no profile is shown. */
class SwipeComponent : public juce::Component
{
public:
    SwipeComponent();
    void paint (juce::Graphics&) override;

private:
    juce::Image picture;
};

/** The search step's body: an e-mail search bar, the profile look-up in the cloud, and the card
    of the profile found with the box that marks it as the one to credit. It tells its screen
    whether Next may be used with the action messages "enable next" and "disable next". */
class CreditAddWidget : public juce::Component, public juce::ActionBroadcaster, public juce::ValueTree::Listener
{
public:
    CreditAddWidget (juce::ValueTree& root,
                     juce::UndoManager& firstUndoManager,
                     juce::UndoManager& secondUndoManager,
                     GenericMessageComponent& messages);

    /** Closing the window with the search step on show stages the name, address and tick into
        the credit the widget loaded, through the second undo manager. */
    ~CreditAddWidget() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    /** Shows the current credit's address, name and tick; a look-up of the address follows,
        posted, while the search step is the current screen. */
    void loadComponentsDataFromValueTree();

    /** Looks the typed address up (after checking that it is one and that a login is
        stored). */
    void startProfileLookupThread();

    /** Empties the field and the profile and unticks the box. */
    void clear();

    void showBubbleMessage (const juce::String& text, juce::Component& target, int durationMs);

    /** The profile the last look-up found; empty when it found none. */
    brvn::CorvinaCloudProfile getProfile() const { return profile; }
    bool isOrganisation() const noexcept { return organisation; }
    bool isProfileCardShown() const { return nameLabel.isVisible(); }

    inline static const juce::String enableNext { "enable next" };
    inline static const juce::String disableNext { "disable next" };

    TextBoxLAF boxLAF;
    OnDemandRequest<brvn::ProfileLookupThread> lookupThread { *this };
    juce::Image titlePicture;
    juce::Image searchIcon;
    juce::Label profileFoundLabel;
    juce::TextEditor emailField;
    juce::ImageButton searchButton;
    SwipeComponent swipe;
    juce::Label nameLabel;
    juce::Label emailLabel;
    juce::ToggleButton profileBox;
    BubbleMessages bubbles { *this };

private:
    void lookupEnded();
    void showProfileCard (bool);
    void resetProfile();
    void profileBoxClicked();
    void postLookup();

    juce::ValueTree& rootTree;
    juce::UndoManager& creditUndoManager;
    juce::UndoManager& screenUndoManager;
    juce::Font font;
    GenericMessageComponent& messages;
    brvn::CorvinaCloudProfile profile;
    bool organisation = false;
    // The credit whose address the widget shows.
    juce::String loadedCreditUuid;

    // The look-up of a load, once the window shows.
    struct LookUpOnceShown final : juce::Timer
    {
        explicit LookUpOnceShown (CreditAddWidget& w) : widget (w) {}
        void timerCallback() override;
        CreditAddWidget& widget;
    };
    LookUpOnceShown lookUpOnceShown { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditAddWidget)
};
