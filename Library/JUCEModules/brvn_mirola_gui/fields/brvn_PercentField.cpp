/*
 * Lets a user enter a percentage and judges it when the editor is left. Typing is filtered by the
 * input restrictions and passed on through onTextChange; losing the focus leads through the
 * leaving member to checkRange, which asks isValidText, colours the text and completes whole
 * numbers.
 */
namespace brvn
{
PercentField::PercentField (juce::Range<double> acceptedRange) : ViewportChild (juce::String()), range (acceptedRange)
{
    addAndMakeVisible (editor);
    editor.setInputRestrictions (6, "0123456789.");
    editor.setTextToShowWhenEmpty ("Split", theme::lightGreyText);
    editor.onTextChange = [this]
    {
        if (onTextChange)
            onTextChange();
    };

    // Kept so that checkRange can take the red off again once the number is valid.
    normalTextColour = findColour (juce::TextEditor::textColourId);
    // A half-typed share completed while another window has the focus would take the user's
    // next digits after its ".00".
    editor.onFocusLost = [this]
    {
        if (leaving.userLeft())
            checkRange();
    };

    addAndMakeVisible (percentLabel);
}

PercentField::~PercentField() = default;

void PercentField::resized()
{
    const auto labelWidth = juce::jmin (getWidth(), 20);
    percentLabel.setBounds (getWidth() - labelWidth, 0, labelWidth, getHeight());
    editor.setBounds (0, 0, juce::jmax (0, getWidth() - labelWidth - 1), getHeight());
}

bool PercentField::isValidText (const juce::String& text) const
{
    if (text.isEmpty())
        return true;

    if (! text.containsOnly ("0123456789.") || text.matchesWildcard ("*.*.*", false))
        return false;

    const auto number = text.getDoubleValue();
    return range.getStart() <= number && number <= range.getEnd();
}

void PercentField::checkRange()
{
    const auto valid = isValidText (editor.getText());

    // The colour of text already typed changes only through applyColourToAllText.
    editor.applyColourToAllText (valid ? normalTextColour : juce::Colours::red, true);

    const auto text = editor.getText();
    // Sent as a text change, so that owners hear of the completed number: 50 becomes 50.00, while
    // 12.5 stays.
    if (text.isNotEmpty() && ! text.containsChar ('.'))
        editor.setText (text + ".00", true);

    repaint();
}
} // namespace brvn
