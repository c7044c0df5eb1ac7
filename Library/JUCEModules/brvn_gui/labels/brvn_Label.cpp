/*
 * Places a caption's required marker from the measured text, and handles what editors and fields
 * do when the keyboard focus goes away. Label positions the marker only in resized(), so text or
 * font changes show after the next layout. A field asks FocusLeaving::userLeft() on focus loss;
 * that either answers true at once or listens to the desktop until a component in the field's
 * window gains focus, when globalFocusChanged() decides whether to call onLeft.
 */
namespace brvn
{
Label::RequiredLabel::RequiredLabel() : juce::Label ("Required Label", "*")
{
    setJustificationType (juce::Justification::centredLeft);
    setColour (juce::Label::textColourId, juce::Colours::red);
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
}

Label::RequiredLabel::~RequiredLabel() = default;

Label::Label()
{
    addChildComponent (requiredLabel);
    makeNonEditable();
}

Label::Label (const juce::String& text, bool required, bool multiLine)
    : juce::Label (text, text), multiLineEditor (multiLine)
{
    if (required)
    {
        requiredLabel.setVisible (true);
        addChildComponent (requiredLabel);
    }

    makeNonEditable();
}

Label::~Label() = default;

void Label::makeNonEditable()
{
    setJustificationType (juce::Justification::centredLeft);
    setEditable (false, false, false);
    setWantsKeyboardFocus (false);
}

int Label::getTextWidth()
{
    const auto labelFont = getLookAndFeel().getLabelFont (*this);
    return (int) std::ceil (labelFont.getStringWidthFloat (getText()));
}

void Label::resized()
{
    juce::Label::resized();

    if (requiredLabel.isVisible())
    {
        // Text 40 pixels wide in a 200 pixel label puts the marker at x 52 with width 148; text of
        // 230 gives x 242 and a width held at 0 instead of a negative one.
        const auto x = getTextWidth() + 12;
        requiredLabel.setBounds (x, 0, juce::jmax (0, getWidth() - x), getHeight());
    }
}

juce::TextEditor* Label::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    textEditor->setMultiLine (multiLineEditor, false);
    return textEditor;
}

//==============================================================================
TextEditor::TextEditor (bool multiLine) : juce::TextEditor ({}, 0)
{
    setReadOnly (false);
    setScrollbarsShown (true);
    setCaretVisible (true);
    setPopupMenuEnabled (true);
    setReturnKeyStartsNewLine (multiLine);
    setMultiLine (multiLine, true);
    addListener (&defaultListener);
}

// The listener is a member and is destroyed before the base class, so it is unhooked while both
// still exist.
TextEditor::~TextEditor() { removeListener (&defaultListener); }

void TextEditor::DefaultTextEditorListener::textEditorFocusLost (juce::TextEditor& editor)
{
    // Drop the selection but leave the caret where the user put it.
    editor.setCaretPosition (editor.getCaretPosition());
}

void clearText (juce::TextEditor& editor)
{
    // Setting the text writes the value too, so that a change notice still on its way carries
    // the empty text.
    editor.setText ({}, false);
    editor.getTextValue() = juce::String(); // also where the text was empty already
}

//==============================================================================
FocusLeaving::FocusLeaving (juce::Component& f,
                            std::function<bool (const juce::Component*)> holds,
                            std::function<void()> left)
    : field (f), holdsFocus (std::move (holds)), onLeft (std::move (left))
{
}

FocusLeaving::~FocusLeaving() { stopWaiting(); }

bool FocusLeaving::userLeft()
{
    stopWaiting();

    // A focus moved inside the window keeps the window's peer focused; the display moving its
    // focus to another window or program does not.
    auto* peer = field.getPeer();

    // Without a peer the field is in no window whose return could be awaited, so this counts as
    // leaving. onLeft is not called on this path; the caller acts on the result.
    if (peer == nullptr || peer->isFocused())
        return true;

    waitingForTheWindow = true;
    juce::Desktop::getInstance().addFocusChangeListener (this);
    return false;
}

void FocusLeaving::globalFocusChanged (juce::Component* focused)
{
    // Focus on nothing, or in another window, leaves the question open, so the wait goes on.
    if (focused == nullptr || focused->getPeer() != field.getPeer())
        return;

    stopWaiting();

    // holdsFocus has to be callable, while an empty onLeft is skipped. The wait has ended by now,
    // so focus changes made by onLeft do not come back here unless userLeft() starts a new one.
    if (! holdsFocus (focused) && onLeft)
        onLeft();
}

void FocusLeaving::stopWaiting()
{
    // The flag is read and cleared in one step, so repeated calls, such as the destructor's,
    // unregister only while a wait is running.
    if (std::exchange (waitingForTheWindow, false))
        juce::Desktop::getInstance().removeFocusChangeListener (this);
}
} // namespace brvn
