#pragma once

#include "ParticipantIds.h"

/** The panel that opens in the participant list to add a participant: by e-mail address or
    profile card number (a cloud look-up, with an invitation when nobody is found), from a
    saved local profile, or by hand. It only gathers the input: the list that opens it wires
    its controls. */
class NewParticipantWizard : public juce::Component, public juce::TextEditor::Listener
{
public:
    explicit NewParticipantWizard (brvn::LocalProfileManager& profileManager);
    ~NewParticipantWizard() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;

    /** Opens the search over the saved names over the profile box (replacing an open one). */
    void openProfileSearch();

    class Theme : public brvn::LightTheme
    {
    public:
        explicit Theme (NewParticipantWizard& owner);
        ~Theme() override = default;
        juce::Font getLabelFont (juce::Label& label) override;
        void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown) override;

    private:
        NewParticipantWizard* owner;
    };

    std::unique_ptr<brvn::Label> titleLabel;
    std::unique_ptr<brvn::Label> descriptionLabel;
    std::unique_ptr<brvn::LocalProfileBox> profileBox;
    std::unique_ptr<brvn::Label> emailLabel;
    std::unique_ptr<brvn::TextEditor> emailEditor;
    std::unique_ptr<juce::ToggleButton> inviteToggle;
    std::unique_ptr<brvn::SecondaryActionButton> enterManuallyButton;
    std::unique_ptr<brvn::SecondaryActionButton> cancelButton;
    std::unique_ptr<brvn::PrimaryActionButton> nextButton;
    Theme theme;
    std::unique_ptr<brvn::SvgButton> profileSearchButton;
    std::unique_ptr<brvn::SearchableStringBox> profileSearchBox;
    brvn::LocalProfileManager& profileManager;

private:
    void closeProfileSearchLater();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NewParticipantWizard)
};
