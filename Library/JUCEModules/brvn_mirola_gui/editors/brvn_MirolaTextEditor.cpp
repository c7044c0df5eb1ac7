/*
 * Implements the text fields of the GUI. An inner listener copies the field's text into its bound
 * value whenever a text-change message arrives, so binding that value is enough to follow typing.
 * The integer field adds two arrow buttons whose clicks go through stepBy(), which reads the text
 * again on each click and keeps no number of its own.
 */
namespace brvn
{
MirolaTextEditor::MirolaTextEditor (bool multiLine, float fontHeight) : TextEditor (multiLine)
{
    setFont (fonts::montserratRegular().withHeight (juce::jlimit (0.1f, 10000.0f, fontHeight)));
    addListener (&listener);
}

// The listener is a member and dies before the TextEditor base, so it has to be taken off the list
// here.
MirolaTextEditor::~MirolaTextEditor() { removeListener (&listener); }

void MirolaTextEditor::Listener::textEditorTextChanged (juce::TextEditor&) { owner->getTextValue() = owner->getText(); }

//==============================================================================
MirolaRequiredEditor::MirolaRequiredEditor() { setFont (fonts::montserratRegular().withHeight (16.0f)); }

MirolaRequiredEditor::~MirolaRequiredEditor() = default;

//==============================================================================
IntegerEditor::IntegerEditor (int initial)
    : MirolaTextEditor (false, 16.0f),
      upButton (iconData::ChevronUp_svg, iconData::ChevronUp_svg, iconData::ChevronUp_svg, true),
      downButton (iconData::ChevronDown_svg, iconData::ChevronDown_svg, iconData::ChevronDown_svg, true),
      initialArgument (initial)
{
    // The 0 means no length limit. The filter acts on typed input, not on setText(), so signs and
    // letters can still reach getLeadingInteger().
    setInputRestrictions (0, "0123456789");

    for (auto* button : { &upButton, &downButton })
    {
        addAndMakeVisible (button);
        button->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentWhite);
    }

    upButton.onClick = [this] { stepBy (1); };
    downButton.onClick = [this] { stepBy (-1); };
}

IntegerEditor::~IntegerEditor() = default;

int IntegerEditor::getLeadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    // Held at 2147483648, one above the largest int, after each digit: long digit runs can't
    // overflow the 64-bit product, and "-2147483648" still comes out exactly.
    juce::int64 magnitude = 0;
    for (; p.isDigit(); ++p)
        magnitude =
            juce::jmin ((juce::int64) std::numeric_limits<int>::max() + 1, magnitude * 10 + (juce::int64) (*p - '0'));

    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(),
                               negative ? -magnitude : magnitude);
}

void IntegerEditor::stepBy (int delta)
{
    const auto current = (juce::int64) getLeadingInteger (getText());
    auto next = current + delta;

    // The floor applies to steps down only: "-5" goes down to 1 but up to -4.
    if (delta < 0 && current <= 1)
        next = 1;

    next = juce::jmin (next, (juce::int64) std::numeric_limits<int>::max());

    // Without a text-change message; setting the text still updates the bound value.
    setText (juce::String (next), false);
}

void IntegerEditor::resized()
{
    const auto column = juce::jmin (20, getWidth() / 2);
    // A width of 30 gives a column of 15, inset to x 16 and width 13.
    auto arrows = juce::Rectangle<int> (getWidth() - column, 0, column, getHeight()).reduced (1);
    const auto buttonHeight = arrows.getHeight() / 2;

    upButton.setBounds (arrows.removeFromTop (buttonHeight));
    downButton.setBounds (arrows.removeFromBottom (buttonHeight));

    MirolaTextEditor::resized();
}
} // namespace brvn
