/*
 * Draws and lays out sections of the upload page, for extra emails, options and the terms, and two
 * overlays above it, one asking how the information was verified and one taking a picture's
 * credit. The sections paint a framed background and place their controls from their own size. The
 * overlays centre a card on the part of the page that the surrounding viewport shows, and place
 * their controls again from paint() when that centre has moved. Confirming the verification issues
 * a command to the components above; the credit's texts are read by a listener of its OK button
 * before the overlay empties them.
 */
#include "UploadPages.h"
#include "SelectFilesComponent.h"

#include "OndaraData.h"

namespace
{
void paintSection (juce::Graphics& g, juce::Component& section)
{
    // Fills the whole section, so it has to come before the texts that a section paints.
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::lightGreyText);
    g.drawRect (section.getLocalBounds(), 1);
}

void paintOverlay (juce::Graphics& g, juce::Rectangle<int> card)
{
    // An alpha of 0x80, 128 of 255, dims the page to about half and leaves it visible around the
    // card.
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x80));
    g.setColour (brvn::theme::whiteBackground);
    g.fillRoundedRectangle (card.toFloat(), 30.0f);
}

bool isEnabledWithAncestors (const juce::Component& component)
{
    // Goes up through the parents and stops at the first disabled one, so a caption also turns
    // grey when the section around it is disabled.
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isEnabled())
            return false;

    return true;
}
} // namespace

//==============================================================================
AdditionalEmailsComponent::AdditionalEmailsComponent() { addAndMakeVisible (emailEditor); }

void AdditionalEmailsComponent::paint (juce::Graphics& g)
{
    paintSection (g, *this);
    const auto w = getWidth();
    // The title gives way first when the section is low: it has its full 20 pixels from a height
    // of 70, 10 at a height of 60 and none at 50 or less. The line below it moves up by the same
    // amount.
    const auto titleHeight = juce::jlimit (0, 20, getHeight() - 50);

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (18.0f));
    g.drawText ("Additional Emails for Notices", 50, 25, w - 100, titleHeight, juce::Justification::centredLeft, false);
    g.setFont (brvn::fonts::montserratRegular().withHeight (16.0f));
    g.drawText (
        "Enter each email (comma-separated) to receive notices, requests, and other information for this upload",
        50,
        25 + titleHeight,
        w - 100,
        20,
        juce::Justification::centredLeft,
        true);
}

void AdditionalEmailsComponent::resized()
{
    // The editor starts at 75 and has its full 35 pixels from a section height of 110. At a height
    // of 90 it gets 15, and at 75 or less none, with its top held inside the section.
    const auto top = juce::jmin (getHeight(), 75);
    emailEditor.setBounds (50, top, juce::jmax (0, getWidth() - 100), juce::jlimit (0, 35, getHeight() - 75));
}

//==============================================================================
ToggleButtonWithLabel::ToggleButtonWithLabel (const juce::String& titleText,
                                              const juce::String& descriptionText,
                                              int tickWidth,
                                              int captionWidth)
    : toggleWidth (tickWidth), titleWidth (captionWidth), title (titleText), description (descriptionText)
{
    // The button itself gets no text; title and description are painted beside it by paint(),
    // using the widths given here.
    toggle.setClickingTogglesState (true);
    addAndMakeVisible (toggle);
}

void ToggleButtonWithLabel::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto titleX = juce::jmin (w, toggleWidth);
    // The title never reaches beyond the right edge. With a width of 400, a toggle of 50 and a
    // title of 150, the title covers 50 to 200 and the description starts at 206 with 194 pixels
    // left.
    const auto shownTitleWidth = juce::jmin (titleWidth, w - titleX);

    // The colour applies to both the title and the description.
    g.setColour (isEnabledWithAncestors (*this) ? juce::Colours::black : brvn::theme::lightGreyText);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (18.0f));
    g.drawFittedText (title, titleX, 0, shownTitleWidth, getHeight(), juce::Justification::centredLeft, 1);
    g.setFont (brvn::fonts::montserratRegular().withHeight (16.0f));
    // A few pixels apart, so that a title squeezed to its width does not run into the text.
    const auto descriptionX = juce::jmin (w, titleX + shownTitleWidth + 6);
    // Up to two lines at its own size, then an ellipsis: never squeezed or shrunk to fit.
    g.drawFittedText (
        description, descriptionX, 0, w - descriptionX, getHeight(), juce::Justification::centredLeft, 2, 1.0f);
}

void ToggleButtonWithLabel::resized() { toggle.setBounds (0, 0, juce::jmin (getWidth(), toggleWidth), getHeight()); }

//==============================================================================
OptionsComponent::OptionsComponent()
{
    addAndMakeVisible (makePrivateOption);
    addAndMakeVisible (lockEditingOption);
}

void OptionsComponent::paint (juce::Graphics& g)
{
    paintSection (g, *this);
    const auto w = getWidth();
    const auto h = getHeight();
    const auto left = juce::jmin (w, 50);

    g.setFont (brvn::fonts::montserratBold().withHeight (18.0f));
    g.setColour (brvn::theme::darkGreyText);
    g.drawText (title, left, 0, w - left, juce::jmin (h, 50), juce::Justification::centredLeft, true);

    // From a section height of 25 on, the strip for this line starts 15 pixels above the bottom
    // edge and is 5 pixels high, and the text is centred on it.
    const auto boxHeight = juce::jmin (h, 25);
    g.setColour (brvn::theme::lightGreyText);
    g.drawText ("See terms for full details",
                10,
                h + 10 - boxHeight,
                w - 20,
                juce::jmax (0, boxHeight - 20),
                juce::Justification::centredRight,
                true);
}

void OptionsComponent::resized()
{
    // The rows leave a margin of 50 on both sides and keep their height of 50 whatever the
    // section's height: they cover 50 to 100 and 110 to 160, so the section needs at least 160 to
    // show both.
    const auto width = juce::jmax (0, getWidth() - 100);
    makePrivateOption.setBounds (50, 50, width, 50);
    lockEditingOption.setBounds (50, 110, width, 50);
}

//==============================================================================
void TermsBComponent::Theme::drawToggleButton (juce::Graphics& g,
                                               juce::ToggleButton& button,
                                               bool isHighlighted,
                                               bool isDown)
{
    drawToggleButtonInFont (g, button, agreementFont(), isHighlighted, isDown, true);
}

// Used both for drawing the agreements and for measuring them in getAgreementHeights(). With two
// different fonts the wrapped text would no longer match the height of its row.
juce::Font TermsBComponent::Theme::agreementFont() { return brvn::fonts::montserratBold().withHeight (16.0f); }

TermsBComponent::TermsBComponent()
{
    for (auto* toggle : { &agreeToTermsToggle, &thirdPartyUseToggle, &consentToggle })
    {
        toggle->setClickingTogglesState (true);
        toggle->setLookAndFeel (&theme);
        addAndMakeVisible (*toggle);
    }

    // Long lines wrap at the editor's width. Read-only and without a caret, the box can be
    // scrolled but not edited.
    termsEditor.setMultiLine (true, true);
    termsEditor.setReadOnly (true);
    termsEditor.setScrollbarsShown (true);
    termsEditor.setCaretVisible (false);
    termsEditor.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    termsEditor.setJustification (juce::Justification::centredLeft);
    termsEditor.setText (getTermsText(), false);
    addAndMakeVisible (termsEditor);
}

TermsBComponent::~TermsBComponent()
{
    // A look-and-feel must not be destroyed while a component still uses it, so the toggles let go
    // of the theme before the members are destroyed.
    for (auto* toggle : { &agreeToTermsToggle, &thirdPartyUseToggle, &consentToggle })
        toggle->setLookAndFeel (nullptr);
}

juce::String TermsBComponent::getTermsText()
{
    // The size is passed along, so the embedded text needs no terminating null.
    return juce::String::fromUTF8 (ondara_binary::MirolaTerms_txt, ondara_binary::MirolaTerms_txtSize);
}

bool TermsBComponent::userHasAgreed() const
{
    return agreeToTermsToggle.getToggleState() && thirdPartyUseToggle.getToggleState()
           && consentToggle.getToggleState();
}

void TermsBComponent::paint (juce::Graphics& g)
{
    paintSection (g, *this);
    g.setColour (brvn::theme::lightGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (18.0f));
    g.drawText ("Mirola Terms", 50, 25, getWidth() - 100, getHeight() - 50, juce::Justification::topLeft, false);
}

std::array<int, 3> TermsBComponent::getAgreementHeights (int width) const
{
    // Takes the width of the whole section and removes the margins of 50 on both sides itself.
    // resized() and getDesiredHeight() both rely on these heights, which keeps the height asked
    // for and the layout in step.
    const auto textWidth = juce::jmax (0, width - 100);
    const auto font = Theme::agreementFont();
    return { brvn::LightTheme::getWrappedToggleHeight (agreeToTermsToggle.getButtonText(), font, textWidth, 25),
             brvn::LightTheme::getWrappedToggleHeight (thirdPartyUseToggle.getButtonText(), font, textWidth, 35),
             brvn::LightTheme::getWrappedToggleHeight (consentToggle.getButtonText(), font, textWidth, 25) };
}

int TermsBComponent::getDesiredHeight (int width) const
{
    // The margins, a terms box of at least 100 and its gap, the agreements and their gaps.
    const auto heights = getAgreementHeights (width);
    // With agreements of 25, 35 and 25 the sum is 255 and the minimum of 275 applies; with 45, 35
    // and 45 it is 295.
    return juce::jmax (275, 25 + 100 + 10 + heights[0] + 5 + heights[1] + 5 + heights[2] + 25);
}

void TermsBComponent::resized()
{
    const auto width = juce::jmax (0, getWidth() - 100);
    const auto heights = getAgreementHeights (getWidth());
    // The agreements are anchored to the bottom and the terms box takes what is left. At a height
    // of 275 with agreements of 25, 35 and 25, a is 225 and b is 95: the box covers 25 to 145 and
    // the toggles start at 155, 185 and 225, ending 25 above the bottom. In a section too low for
    // them b is held to a, the box gets no height and the toggles start at 25.
    const auto a = juce::jmax (0, getHeight() - 50);
    const auto b = juce::jmin (a, heights[0] + 5 + heights[1] + 5 + heights[2]);

    termsEditor.setBounds (50, 25, width, juce::jmax (0, a - b - 10));

    auto y = 25 + a - b;
    agreeToTermsToggle.setBounds (50, y, width, heights[0]);
    y += heights[0] + 5;
    thirdPartyUseToggle.setBounds (50, y, width, heights[1]);
    y += heights[1] + 5;
    consentToggle.setBounds (50, y, width, heights[2]);
}

//==============================================================================
void VerificationTheme::drawTickBox (juce::Graphics& g,
                                     juce::Component& component,
                                     float x,
                                     float y,
                                     float w,
                                     float h,
                                     bool ticked,
                                     bool,
                                     bool,
                                     bool)
{
    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    // Draws a ring in place of a square box. The offset of half a pixel puts the one-pixel line on
    // the middle of the pixels.
    g.drawEllipse (x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 1.0f);

    if (ticked)
    {
        // The tick is stretched to fill the inset box without keeping its proportions, because the
        // last argument of the transform is false.
        const auto tick = getTickShape (0.75f);
        const juce::Rectangle<float> box (x + 3.0f, y + 4.0f, juce::jmax (w - 6.0f, 0.0f), juce::jmax (h - 8.0f, 0.0f));
        g.setColour (component.findColour (juce::ToggleButton::tickColourId));
        g.fillPath (tick, tick.getTransformToScaleToFit (box, false));
    }
}

juce::Font VerificationTheme::getLabelFont (juce::Label&)
{
    return brvn::fonts::montserratRegular().withHeight (18.0f);
}

juce::Point<int> getVisibleCentre (const juce::Component& overlay)
{
    // The result is in the overlay's own coordinates. With a view of 1000 by 800 scrolled down by
    // 600, the centre is (500, 1000) on the page; an overlay placed 100 below the page's top gets
    // (500, 900).
    if (auto* viewport = overlay.findParentComponentOfClass<juce::Viewport>())
    {
        // The overlay covers the page the viewport shows: the view's middle, in page terms.
        const auto view = viewport->getViewArea();
        auto centre = view.getCentre();

        // No conversion is needed when the overlay is itself the viewed component, since the view
        // area is then already in its coordinates.
        if (auto* page = viewport->getViewedComponent(); page != nullptr && page != &overlay)
            centre = overlay.getLocalPoint (page, centre);

        return centre;
    }

    // Outside a viewport there is no visible part to centre on, and the origin is returned.
    return {};
}

VerificationComponent::VerificationComponent (juce::ApplicationCommandManager& manager)
    : brvn::ViewportChild ("Verification"), commandManager (manager)
{
    setLookAndFeel (&theme);

    for (auto* toggle : { &authorizingAgentToggle, &publishedDetailsToggle })
    {
        toggle->setClickingTogglesState (true);
        // The shared group makes the two toggles exclude each other: ticking one unticks the
        // other.
        toggle->setRadioGroupId (radioGroup);
        addAndMakeVisible (*toggle);
    }

    authorizingAgentToggle.onClick = [this] { verificationMethod = "authorizing_agent"; };
    publishedDetailsToggle.onClick = [this] { verificationMethod = "published_details"; };

    okButton.onClick = [this]
    {
        // Without a choice the warning appears and the overlay stays open; with one, a warning
        // from an earlier attempt is hidden.
        warningLabel.setVisible (! isVerified());

        if (! isVerified())
            return;

        // The command is issued before the overlay is hidden, because hiding it unticks both
        // toggles and isVerified() would then be false.
        invokeCommandAbove (*this, commandManager, UploadCommandIds::confirmVerification);
        setVisible (false);
    };
    // Cancelling issues no command; hiding the overlay resets its toggles and the warning.
    cancelButton.onClick = [this] { setVisible (false); };

    warningLabel.setColour (juce::Label::textColourId, juce::Colour (0xffff0000));
    warningLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
    // Added without being made visible; the OK button shows it when no method is chosen.
    addChildComponent (warningLabel);
}

// Lets go of the theme before it is destroyed with the other members.
VerificationComponent::~VerificationComponent() { setLookAndFeel (nullptr); }

bool VerificationComponent::isVerified() const
{
    // Asks the toggles and not verificationMethod, which still holds the last choice when the
    // overlay is opened again.
    return authorizingAgentToggle.getToggleState() || publishedDetailsToggle.getToggleState();
}

void VerificationComponent::paint (juce::Graphics& g)
{
    // One remembered centre for every instance: there is one overlay of this kind.
    static juce::Point<int> lastCentre;
    const auto centre = getVisibleCentre (*this);

    // Scrolling moves the visible centre without changing the overlay's size, so the controls are
    // placed again here to stay on the card. Remembering the centre keeps this from being repeated
    // on every paint.
    if (centre != lastCentre)
    {
        lastCentre = centre;
        resized();
    }

    const auto cx = centre.x;
    const auto cy = centre.y;
    paintOverlay (g, { cx - 225, cy - 250, 450, 500 });

    g.setColour (juce::Colours::black);
    g.setFont (brvn::fonts::alteDinBold().withHeight (44.0f));
    g.drawFittedText (
        "How was the information verified?", cx - 175, cy - 230, 350, 150, juce::Justification::centred, 2);

    struct Line
    {
        const char* text;
        bool bold;
        int x, y, width;
    };

    // The lines are broken by hand because a bold term and normal text share a line: the first
    // term covers cx - 150 to cx - 20 and its text goes on at cx - 10. The first line of each
    // choice is centred at cy - 60 and cy + 60, the middle of the toggles that resized() places,
    // so the two have to be changed together.
    const Line lines[] = {
        { "Authorizing Agent.", true, cx - 150, cy - 65, 130 },
        { "The person with the highest ", false, cx - 10, cy - 65, 230 },
        { "authority to authorize credits and details for ", false, cx - 150, cy - 45, 370 },
        { "this project has officially approved all of the  ", false, cx - 150, cy - 25, 370 },
        { "credits, details, and artwork in this upload for ", false, cx - 150, cy - 5, 370 },
        { "immediate publication.", false, cx - 150, cy + 15, 370 },
        { "Physically Published Details", true, cx - 150, cy + 55, 180 },
        { "The information was", false, cx + 40, cy + 55, 180 },
        { "entered from officially published information", false, cx - 150, cy + 75, 370 },
        { "on a physical product in your possession.", false, cx - 150, cy + 95, 370 },
    };

    for (auto& line : lines)
    {
        g.setFont ((line.bold ? brvn::fonts::montserratBold() : brvn::fonts::montserratRegular()).withHeight (18.0f));
        g.drawFittedText (line.text, line.x, line.y, line.width, 10, juce::Justification::centredLeft, 1);
    }
}

void VerificationComponent::resized()
{
    const auto centre = getVisibleCentre (*this);
    const auto cx = centre.x;
    const auto cy = centre.y;

    // The toggles reach from the tick on the left across the first painted line of their choice,
    // so a click on that line selects it too.
    authorizingAgentToggle.setBounds (cx - 190, cy - 75, 410, 30);
    publishedDetailsToggle.setBounds (cx - 190, cy + 45, 410, 30);
    warningLabel.setBounds (cx - 225, cy + 90, 450, 25);
    okButton.setBounds (cx - 125, cy + 140, 250, 30);
    cancelButton.setBounds (cx - 125, cy + 175, 250, 30);
}

void VerificationComponent::visibilityChanged()
{
    // The page may have been scrolled while the overlay was hidden, so the controls are placed
    // anew when it appears.
    resized();

    // Every upload asks for the method again; the text keeps the last choice.
    if (! isVisible())
    {
        warningLabel.setVisible (false);
        // No notification is sent, so the onClick handlers do not run and verificationMethod is
        // left alone.
        authorizingAgentToggle.setToggleState (false, juce::dontSendNotification);
        publishedDetailsToggle.setToggleState (false, juce::dontSendNotification);
    }
}

//==============================================================================
AttributionComponent::AttributionComponent() : brvn::ViewportChild ("Attribution")
{
    titleLabel.setJustificationType (juce::Justification::centred);

    // The wizard, as the OK button's listener, reads the texts before this empties them.
    okButton.onClick = [this]
    {
        // JUCE tells a button's listeners about a click before it calls onClick, which is what
        // gives the wizard the texts in time.
        setVisible (false);
        clearEditors();
    };
    cancelButton.onClick = [this]
    {
        // Cancelling empties the fields as well, so the next picture starts without the credit
        // typed for this one.
        clearEditors();
        setVisible (false);
    };

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (attributionEditor);
    addAndMakeVisible (attributionLinkEditor);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
}

void AttributionComponent::clearEditors()
{
    brvn::clearText (*attributionEditor.editor);
    brvn::clearText (*attributionLinkEditor.editor);
}

void AttributionComponent::paint (juce::Graphics& g)
{
    const auto centre = getVisibleCentre (*this);

    // The remembered centre serves the same purpose as in the verification overlay: the controls
    // follow the card when the page is scrolled.
    if (centre != lastCentre)
    {
        lastCentre = centre;
        resized();
    }

    paintOverlay (g, { centre.x - 225, centre.y - 150, 450, 300 });
}

void AttributionComponent::resized()
{
    const auto centre = getVisibleCentre (*this);
    const auto cx = centre.x;
    const auto cy = centre.y;

    // The rows fit the card of 450 by 300 that paint() draws around the same centre: the title
    // ends at cy - 50, the editors cover cy - 40 to cy + 40, and the buttons end at cy + 125, 25
    // above the card's lower edge.
    titleLabel.setBounds (cx - 220, cy - 125, 440, 75);
    attributionEditor.setBounds (cx - 210, cy - 40, 420, 30);
    attributionLinkEditor.setBounds (cx - 210, cy + 10, 420, 30);
    okButton.setBounds (cx - 145, cy + 75, 100, 50);
    cancelButton.setBounds (cx + 45, cy + 75, 100, 50);
}

// A hidden overlay is not painted and so misses scrolling; placing the controls here has them
// right when it is shown.
void AttributionComponent::visibilityChanged() { resized(); }
