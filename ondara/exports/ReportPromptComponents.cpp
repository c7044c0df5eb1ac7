/*
 * Builds wizard pages around one measure, the box each page returns from getContentBounds():
 * painting, text area and button position are all derived from it, so a page changes its layout by
 * naming another height. The overrides of paint() and resized() call the base first and then add
 * their own parts. Pages that need input start with the button disabled and enable it from their
 * fields' callbacks. Return, from the page or from a field, goes through
 * clickActionButtonIfEnabled(), so the keyboard cannot pass a disabled button.
 */
#include "ReportPromptComponents.h"

// getContentBounds() is still pure virtual while this constructor runs, so nothing here may lay
// out or measure; that waits for resized().
ReportPromptComponent::ReportPromptComponent (const juce::String& titleText,
                                              const juce::String& messageText,
                                              const juce::String& buttonText,
                                              int buttonWidth)
    : brvn::ViewportChild (titleText), title (titleText), message (messageText),
      actionButton (buttonText.isNotEmpty() ? buttonText : juce::String ("NEXT >")), actionButtonWidth (buttonWidth)
{
    addAndMakeVisible (actionButton);
    setWantsKeyboardFocus (true);
}

juce::Rectangle<int> ReportPromptComponent::contentBoundsOfHeight (int maxHeight) const
{
    // Both sizes stop at 0 on a page smaller than its margins. With maxHeight 300, a page 600 high
    // gives a box of 300 and one 350 high gives 250.
    return { 50, 50, juce::jmax (0, getWidth() - 100), juce::jmin (juce::jmax (0, getHeight() - 100), maxHeight) };
}

juce::Rectangle<int> ReportPromptComponent::getTextArea() const { return getContentBounds().reduced (50, 25); }

bool ReportPromptComponent::clickActionButtonIfEnabled()
{
    if (! actionButton.isEnabled())
        return false;

    // triggerClick() posts the click as a message, so true means it is queued, not that the
    // button's handler has run.
    actionButton.triggerClick();
    return true;
}

bool ReportPromptComponent::keyPressed (const juce::KeyPress& key)
{
    // Return is consumed only when the button could be clicked; otherwise false lets the key
    // travel on to the parent components.
    if (key.getKeyCode() == juce::KeyPress::returnKey && ! key.getModifiers().isAnyModifierKeyDown())
        return clickActionButtonIfEnabled();

    return false;
}

void ReportPromptComponent::paint (juce::Graphics& g)
{
    const auto box = getContentBounds();
    g.setColour (brvn::theme::whiteBackground);
    g.fillRect (box);
    g.setColour (brvn::theme::darkGreyText);
    g.drawRect (box, 1);

    auto text = getTextArea();
    g.setFont (brvn::fonts::montserratBold().withHeight (20.0f));
    g.drawFittedText (title, text.removeFromTop (35), juce::Justification::centredLeft, 1);
    text.removeFromTop (15);
    g.setFont (brvn::fonts::montserratRegular().withHeight (17.0f));
    // The message wraps within its area; its own line breaks start new lines.
    const auto area = maxMessageHeight > 0 ? text.removeFromTop (maxMessageHeight) : text;
    // The line limit allows 20 pixels a line, so a height of 40 gives two lines; it never falls
    // below one.
    brvn::fonts::drawFittedText (
        g, message, area, juce::Justification::topLeft, juce::jmax (1, area.getHeight() / 20), 1.0f);
}

void ReportPromptComponent::resized()
{
    const auto innerWidth = juce::jmax (0, getWidth() - 100), innerHeight = juce::jmax (0, getHeight() - 100);
    const auto contentHeight = getContentBounds().getHeight();
    const auto width = juce::jmin (actionButtonWidth, innerWidth);
    // The button ends flush with the box's right edge and starts 50 below its bottom, which lies
    // at contentHeight + 50. Its height gives way to keep 50 free at the page's foot: a 300 box on
    // a page 480 high leaves 380 - 300 - 50 = 30, and from 450 down nothing.
    actionButton.setBounds (50 + innerWidth - width,
                            contentHeight + 100,
                            width,
                            juce::jmin (40, juce::jmax (0, innerHeight - contentHeight - 50)));
}

//==============================================================================
ReportAdminEntryPrompt::Editor::Editor (ReportAdminEntryPrompt& prompt) : brvn::MirolaTextEditor (false, 16.0f)
{
    // Both callbacks keep a reference to the prompt, which owns the editors and so outlives them.
    // checkEntry() reads all three editors, so no text may be set while they are still being
    // constructed.
    onReturnKey = [&prompt] { prompt.clickActionButtonIfEnabled(); };
    onTextChange = [&prompt] { prompt.checkEntry(); };
}

ReportAdminEntryPrompt::ReportAdminEntryPrompt()
    : ReportPromptComponent ("Enter A&R Administrator Details",
                             "Enter the details for your record label point of contact below to generate this report. "
                             "Only valid information can be entered according to license terms.",
                             {},
                             110)
{
    // Two lines of message above the fields.
    maxMessageHeight = 40;

    for (auto* editor : { &nameEditor, &emailEditor, &labelEditor })
        addAndMakeVisible (editor);

    for (auto* label : { &nameLabel, &emailLabel, &labelLabel })
        addAndMakeVisible (label);

    // The address is judged when the field is left, so a half-typed one is not reddened; a
    // corrected one likewise keeps its red until then.
    emailEditor.onFocusLost = [this] { checkEmailOutline(); };
    // The fields start empty and checkEntry() runs only on a change, so the initial state is set
    // here.
    actionButton.setEnabled (false);
}

juce::Rectangle<int> ReportAdminEntryPrompt::getContentBounds() const { return contentBoundsOfHeight (300); }

// Works the state out afresh from all three fields, so clearing any one of them disables the
// button again.
void ReportAdminEntryPrompt::checkEntry()
{
    const auto email = emailEditor.getText();
    actionButton.setEnabled (nameEditor.getText().isNotEmpty() && email.isNotEmpty()
                             && juce::URL::isProbablyAnEmailAddress (email) && labelEditor.getText().isNotEmpty());
}

void ReportAdminEntryPrompt::checkEmailOutline()
{
    const auto email = emailEditor.getText();
    // An empty field is not marked. The space is tested separately because JUCE's check looks only
    // at where the @ and the dots stand.
    const auto wrong =
        email.isNotEmpty() && (! juce::URL::isProbablyAnEmailAddress (email) || email.containsChar (' '));
    emailEditor.setColour (juce::TextEditor::outlineColourId, wrong ? juce::Colours::red : brvn::theme::darkGreyText);
    emailEditor.repaint();
}

void ReportAdminEntryPrompt::resized()
{
    ReportPromptComponent::resized();
    // The 90 skips what paint() draws above: 35 for the title, a gap of 15 and maxMessageHeight,
    // 40. Change these together, or the fields overlap the message.
    auto form = getTextArea().withTrimmedTop (90);
    const auto labelWidth = juce::jmin (130, form.getWidth());
    const std::pair<brvn::Label*, Editor*> rows[] = { { &nameLabel, &nameEditor },
                                                      { &emailLabel, &emailEditor },
                                                      { &labelLabel, &labelEditor } };

    for (auto& [label, editor] : rows)
    {
        // removeFromTop() takes no more than is left, so on a short page the lower rows shrink to
        // nothing instead of leaving the text area. At full height the rows start at 165, 205 and
        // 245.
        auto row = form.removeFromTop (30);
        label->setBounds (row.removeFromLeft (labelWidth));
        editor->setBounds (row);
        form.removeFromTop (10);
    }
}

//==============================================================================
AdminNotFoundPrompt::AdminNotFoundPrompt()
    : ReportPromptComponent ("The A&R Admin you entered has not yet signed up with Mirola.",
                             "A&R Administrators must be signed up for Mirola to receive reports according to our "
                             "license terms, but if you send a few to get things started, that's OK.\n\nPlease request "
                             "your A&R Admin to sign up with Mirola.",
                             {},
                             110)
{
}

// A full 200 leaves the message 200 - 50 - 50 = 100 pixels, room for five lines.
juce::Rectangle<int> AdminNotFoundPrompt::getContentBounds() const { return contentBoundsOfHeight (200); }

//==============================================================================
AdditionalEntryRequiredPrompt::AdditionalEntryRequiredPrompt()
    : ReportPromptComponent ("Additional Entry and Review Required",
                             "This report must be manually opened and completed, it cannot be completed with Mirola "
                             "data alone.\n\nOnly the unique information to this report will need to be entered. This "
                             "export provides a starting point that saves time and prevents re-entry mistakes.",
                             "I Understand",
                             130)
{
    addAndMakeVisible (acknowledgeToggle);
    actionButton.setEnabled (false);
    // This also fires when the mouse merely hovers or presses, so the tick itself is read each
    // time; removing it disables the button again.
    acknowledgeToggle.onStateChange = [this] { actionButton.setEnabled (acknowledgeToggle.getToggleState()); };
}

juce::Rectangle<int> AdditionalEntryRequiredPrompt::getContentBounds() const { return contentBoundsOfHeight (275); }

void AdditionalEntryRequiredPrompt::paint (juce::Graphics& g)
{
    // The base fills the whole box, so it must paint before the red line, which it would otherwise
    // cover.
    ReportPromptComponent::paint (g);
    const auto contentHeight = getContentBounds().getHeight();
    g.setColour (juce::Colours::red);
    g.setFont (brvn::fonts::montserratBold().withHeight (18.0f));
    g.drawFittedText (
        "Do not submit this export without finishing it manually.",
        { 100, 195, juce::jmax (0, getWidth() - 200), juce::jmin (25, juce::jmax (0, contentHeight - 195)) },
        juce::Justification::centredLeft,
        1);
}

void AdditionalEntryRequiredPrompt::resized()
{
    ReportPromptComponent::resized();
    const auto contentHeight = getContentBounds().getHeight();
    const auto height = juce::jmin (25, juce::jmax (0, contentHeight - 100));
    // The box starts at 50, so a bottom edge at contentHeight lies 50 above the box's own: with
    // 275 the toggle spans 250 to 275 and the box ends at 325.
    acknowledgeToggle.setBounds (100, contentHeight - height, juce::jmax (0, getWidth() - 200), height);
}
