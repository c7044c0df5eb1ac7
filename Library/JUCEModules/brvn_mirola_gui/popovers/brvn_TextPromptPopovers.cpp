/*
 * Lays out and drives a modal-style text prompt: a panel with a title, one editor and two buttons.
 * The constructor wires the editor so that each text change runs the prompt's rule and enables or
 * disables OK, and key presses are turned into button clicks, so owners only handle the buttons.
 * The two concrete prompts differ just in the size, title, focus flag and rule they pass up.
 */
namespace brvn
{
TextPromptPopover::TextPromptPopover (int width,
                                      int height,
                                      const juce::String& titleText,
                                      juce::Point<int> sizeOfEditor,
                                      bool onlyWhenShowing,
                                      std::function<bool (const juce::String&)> rule)
    : PopoverComponent (width, height), editor (std::make_unique<MirolaTextEditor> (false, 16.0f)),
      okButton (std::make_unique<PrimaryActionButton> ("OK")),
      cancelButton (std::make_unique<SecondaryActionButton> ("Cancel")), title (titleText), editorSize (sizeOfEditor),
      focusOnlyWhenShowing (onlyWhenShowing), acceptsText (std::move (rule))
{
    editor->setBorder (juce::BorderSize<int> (4));
    editor->addListener (this);
    // The lambda reads okButton when it runs, so an owner may replace its click handler but must
    // keep the button itself alive.
    editor->onTextChange = [this] { okButton->setEnabled (acceptsText (editor->getText())); };

    // The rule isn't run until the text first changes, so OK has to start out disabled for the
    // still empty editor.
    okButton->setEnabled (false);
    cancelButton->outlineColour = theme::accentColour;

    addAndMakeVisible (*editor);
    addAndMakeVisible (*okButton);
    addAndMakeVisible (*cancelButton);
}

// The editor holds a plain pointer to this listener, and the destructor needs the editor, so
// owners must not reset it earlier.
TextPromptPopover::~TextPromptPopover() { editor->removeListener (this); }

void TextPromptPopover::grabEditorFocusIfShown()
{
    // Both hooks can fire while the popover has no parent, when there is nothing to focus in. With
    // the flag set, the popover must also be visible on screen.
    if (getParentComponent() != nullptr && (! focusOnlyWhenShowing || isShowing()))
        editor->grabKeyboardFocus();
}

void TextPromptPopover::visibilityChanged() { grabEditorFocusIfShown(); }

// Replaces the base's centring on the parent: owners size the popover and call centrePanel().
void TextPromptPopover::parentHierarchyChanged() { grabEditorFocusIfShown(); }

void TextPromptPopover::paint (juce::Graphics& g)
{
    PopoverComponent::paint (g);

    g.setColour (theme::darkGreyBackground);
    g.drawRect (getLocalBounds().toFloat(), 1.0f);

    auto font = fonts::montserratSemiBold();
    font.setHeight (22.0f);
    g.setFont (font);
    // The title is centred in at most the top 120 pixels, so in a 250-high panel its middle sits
    // 60 below the top, above the editor.
    g.drawFittedText (title,
                      juce::Rectangle<int> (panelX, panelY, panelWidth, juce::jmin (panelHeight, 120)),
                      juce::Justification::centred,
                      2,
                      0.0f);
}

void TextPromptPopover::resized()
{
    // The jmax calls keep a small panel from giving negative sizes. A 450 x 250 panel at (275,
    // 225) gives an inner area of 350 x 200 at (325, 250).
    const auto inner = juce::Rectangle<int> (
        panelX + 50, panelY + 25, juce::jmax (0, panelWidth - 100), juce::jmax (0, panelHeight - 50));

    editor->setBounds (juce::Rectangle<int> (editorSize.x, editorSize.y).withCentre (inner.getCentre()));

    // The button row is the bottom 60 pixels, then loses 15 at each side and 10 above and below:
    // in that example 320 x 40 at (340, 400).
    auto row = inner.withTop (inner.getBottom() - juce::jmin (60, inner.getHeight()));
    row = juce::Rectangle<int> (
        row.getX() + 15, row.getY() + 10, juce::jmax (0, row.getWidth() - 30), juce::jmax (0, row.getHeight() - 20));

    // OK gets its width first and Cancel at most the rest, so the buttons never overlap in a
    // narrow row.
    const auto okWidth = juce::jmin (100, row.getWidth());
    okButton->setBounds (row.getRight() - okWidth, row.getY(), okWidth, row.getHeight());
    cancelButton->setBounds (row.getX(), row.getY(), juce::jmin (120, row.getWidth() - okWidth), row.getHeight());
}

void TextPromptPopover::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // A disabled button ignores the click.
    okButton->triggerClick();
}

void TextPromptPopover::textEditorEscapeKeyPressed (juce::TextEditor&) { cancelButton->triggerClick(); }

//==============================================================================
ParticipantURLPopover::ParticipantURLPopover()
    : TextPromptPopover (450, 250, "Enter Mirola URL", { 300, 35 }, false, &isAcceptableProfileAddress)
{
}

ParticipantURLPopover::~ParticipantURLPopover() = default;

juce::String ParticipantURLPopover::getServiceDomain() { return juce::URL (urls::mirolaUrl()).getDomain(); }

bool ParticipantURLPopover::isAcceptableProfileAddress (const juce::String& text)
{
    const auto domain = getServiceDomain();
    // Every string contains the empty string, so without the first test an empty domain would let
    // any probable web address through.
    return domain.isNotEmpty() && juce::URL::isProbablyAWebsiteURL (text) && text.contains (domain);
}

//==============================================================================
ProfilePopover::ProfilePopover()
    : TextPromptPopover (400,
                         250,
                         "Enter Profile Name",
                         { 250, 35 },
                         true,
                         [] (const juce::String& text) { return text.isNotEmpty(); })
{
}

ProfilePopover::~ProfilePopover() = default;
} // namespace brvn
