#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** Extra addresses that receive notices about the upload: comma-separated, as typed. */
class AdditionalEmailsComponent : public juce::Component
{
public:
    AdditionalEmailsComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;

    brvn::MirolaTextEditor emailEditor { false, 16.0f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdditionalEmailsComponent)
};

/** A tick box followed by a bold title and a regular description on one line. */
class ToggleButtonWithLabel : public juce::Component
{
public:
    ToggleButtonWithLabel (const juce::String& title, const juce::String& description, int toggleWidth, int titleWidth);

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ToggleButton toggle;
    const int toggleWidth;
    const int titleWidth;
    const juce::String title;
    const juce::String description;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButtonWithLabel)
};

/** The two privacy options of an upload. */
class OptionsComponent : public juce::Component
{
public:
    OptionsComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;

    ToggleButtonWithLabel makePrivateOption {
        "Make Private",
        "The details will be online, however, will not appear on our search engine and external search engines will "
        "be discouraged from indexing",
        30,
        100
    };
    ToggleButtonWithLabel lockEditingOption {
        "Lock Editing",
        "Only you will be able to edit the published entry; others cannot propose changes to it",
        30,
        100
    };
    const juce::String title { "Privacy & Security Options" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptionsComponent)
};

/** The terms of use with the three agreements that must all be given before an upload. */
class TermsBComponent : public juce::Component
{
public:
    TermsBComponent();
    ~TermsBComponent() override;

    /** All three agreements are ticked. */
    bool userHasAgreed() const;

    /** The terms text delivered with the program. */
    static juce::String getTermsText();

    /** The height that shows the three agreements whole at this width, with room for the
        terms above them: never less than 275. */
    int getDesiredHeight (int width) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The agreements are long sentences: fitted into their rows they would shrink to an
        unreadable size on a narrow window, so they wrap at a fixed size and take the height
        they need. */
    class Theme : public brvn::LightTheme
    {
    public:
        void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown) override;
        static juce::Font agreementFont();
    };

    juce::ToggleButton agreeToTermsToggle { "I have read and agree to the Mirola Terms" };
    juce::ToggleButton thirdPartyUseToggle {
        "For the purposes of royalty collection, music industry analysis, disambiguation, information publishing and "
        "display, I acknowledge full understanding that this service will use and provide all submitted information to "
        "third parties"
    };
    juce::ToggleButton consentToggle { "I have the consent of every individual listed in this upload to provide the "
                                       "information about them that is contained therein" };
    brvn::MirolaTextEditor termsEditor { true, 16.0f };

private:
    /** The three agreements' heights at this width of the section, top to bottom. */
    std::array<int, 3> getAgreementHeights (int width) const;

    Theme theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TermsBComponent)
};

/** Round tick boxes and Montserrat labels, for the verification overlay. */
class VerificationTheme : public brvn::LightTheme
{
public:
    void drawTickBox (juce::Graphics& g,
                      juce::Component& component,
                      float x,
                      float y,
                      float w,
                      float h,
                      bool ticked,
                      bool isEnabled,
                      bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;
    juce::Font getLabelFont (juce::Label& label) override;
};

/** The centre of the visible part of the page that the overlay covers: the middle of the
    nearest viewport's view; (0, 0) without one. */
juce::Point<int> getVisibleCentre (const juce::Component& overlay);

/** Asks how the information was verified; one of two methods must be ticked. */
class VerificationComponent : public brvn::ViewportChild
{
public:
    explicit VerificationComponent (juce::ApplicationCommandManager& commandManager);
    ~VerificationComponent() override;

    bool isVerified() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    juce::ApplicationCommandManager& commandManager;
    juce::String verificationMethod;
    juce::ToggleButton authorizingAgentToggle;
    juce::ToggleButton publishedDetailsToggle;
    brvn::ColouredButton okButton { "OK", brvn::theme::accentColour, false, juce::Colours::white };
    brvn::ColouredButton cancelButton { "CANCEL", brvn::theme::lightGreyBackground, false, juce::Colours::white };
    VerificationTheme theme;
    juce::Label warningLabel { {}, "You must select your method of verification before uploading" };

    static constexpr int radioGroup = 3295631;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerificationComponent)
};

/** Takes a credit line and a link for the pictures just attached. */
class AttributionComponent : public brvn::ViewportChild
{
public:
    AttributionComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    juce::Label titleLabel { {}, "Enter Image Attribution: " };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> attributionEditor { "Attribution",
                                                                      100,
                                                                      brvn::LabelJustification::left,
                                                                      false,
                                                                      false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> attributionLinkEditor { "Attribution Link",
                                                                          120,
                                                                          brvn::LabelJustification::left,
                                                                          false,
                                                                          false };
    brvn::ColouredButton okButton { "OK", brvn::theme::accentColour, false, juce::Colours::white };
    brvn::ColouredButton cancelButton { "CANCEL", brvn::theme::lightGreyBackground, false, juce::Colours::white };
    juce::Point<int> lastCentre;

    void clearEditors();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttributionComponent)
};
