/*
 * Labels that light up under the pointer and turn into editors when clicked. Hovering runs from
 * mouseEnter and mouseExit into setMouseHoverState, which switches colours and pencil and draws on
 * one set of resting colours shared by the whole process. Editing follows juce::Label's order:
 * createEditorComponent builds the editor, editorShown may replace its text, and
 * editorAboutToBeHidden runs before the label reads the text back. The number and address labels
 * use these steps to keep their full data in juce::Value members while the label shows a shortened
 * or joined form.
 */
namespace brvn
{
namespace
{
/** The outline and background that editable labels rest in: those the first label ever
        hovered had at that moment. */
struct RestingColours
{
    juce::Colour outline, background;
};

// Returns a reference so that setMouseHoverState can fill the empty optional on its first call;
// from then on the content stays as it is.
std::optional<RestingColours>& restingColours()
{
    static std::optional<RestingColours> colours;
    return colours;
}
} // namespace

EditableLabel::EditIcon::EditIcon (EditableLabel& owner)
    : image (juce::ImageCache::getFromMemory (editIconData::pencilPng, (int) sizeof (editIconData::pencilPng))),
      label (owner)
{
    // The first flag covers the pencil itself, the second its children. Without this, a click on
    // the pencil would not reach the label that opens the editor.
    setInterceptsMouseClicks (false, false);
}

EditableLabel::EditIcon::~EditIcon() = default;

void EditableLabel::EditIcon::mouseExit (const juce::MouseEvent& e)
{
    // The argument true counts the label's children as well, so moving from the pencil to another
    // part of the label is not passed on as an exit. The event is converted because the label
    // expects its own coordinates.
    if (! label.isMouseOver (true))
        label.mouseExit (e.getEventRelativeTo (&label));
}

void EditableLabel::EditIcon::paint (juce::Graphics& g)
{
    // In a pencil component of 20 by 20 the backdrop is 18 by 18 and the image 10 by 10, starting
    // 5 pixels from the edge.
    auto area = getLocalBounds().reduced (1);
    const auto side = juce::jmin (area.getWidth(), area.getHeight());
    const auto square = area.removeFromRight (side);

    g.setColour (juce::Colours::darkgrey.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (square.toFloat(), 3.0f);
    g.drawImage (image, square.reduced (4).toFloat(), juce::RectanglePlacement::stretchToFit);
}

//==============================================================================
EditableLabel::EditableLabel (juce::String name) : juce::Label (name, juce::String())
{
    // Single click and double click both open the editor; the last argument keeps the typed text
    // when the focus is lost.
    setEditable (true, true, false);
    setWantsKeyboardFocus (true);
    // Added without being made visible: the pencil waits for setMouseHoverState.
    addChildComponent (editIcon);
}

EditableLabel::~EditableLabel() = default;

void EditableLabel::mouseEnter (const juce::MouseEvent& e)
{
    juce::Label::mouseEnter (e);
    setMouseHoverState (true);
}

void EditableLabel::mouseExit (const juce::MouseEvent& e)
{
    juce::Label::mouseExit (e);

    // Moving onto the visible pencil is not leaving the label, so the highlight stays. In a label
    // of 120 by 24 the pencil covers x from 98 to 117, and an exit reported at (110, 12) changes
    // nothing.
    const auto position = e.getEventRelativeTo (this).getPosition();
    if (! (editIcon.isVisible() && editIcon.getBounds().contains (position)))
        setMouseHoverState (false);
}

void EditableLabel::setMouseHoverState (bool hovered)
{
    auto& resting = restingColours();

    // Must come before the setColour calls below, or the highlight colours could be stored as the
    // resting ones.
    if (! resting.has_value())
        resting =
            RestingColours { findColour (juce::Label::outlineColourId), findColour (juce::Label::backgroundColourId) };

    setColour (juce::Label::outlineColourId, hovered ? theme::offWhiteOutline : resting->outline);
    setColour (juce::Label::backgroundColourId, hovered ? theme::offWhiteBackground : resting->background);
    editIcon.setVisible (hovered);
}

void EditableLabel::resized()
{
    juce::Label::resized(); // an open editor takes the whole label

    // The pencil is as wide as the shorter side inside a 2-pixel margin: 120 by 24 leaves 116 by
    // 20, so the side is 20 and x is 120 - 2 - 20 = 98. The clamps to 0 keep tiny labels from
    // giving negative sizes.
    const auto inset = getLocalBounds().reduced (2);
    const auto side = juce::jmin (juce::jmax (0, inset.getWidth()), juce::jmax (0, inset.getHeight()));
    editIcon.setBounds (getWidth() - 2 - side, 2, side, juce::jmax (0, getHeight() - 4));
}

// juce::Label takes ownership of the returned editor. The justification is read at each opening,
// so a later change to the label's shows in the next editor.
juce::TextEditor* EditableLabel::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    textEditor->setBorder (juce::BorderSize<int> (0));
    textEditor->setJustification (getJustificationType());
    return textEditor;
}

//==============================================================================
CentredEditableLabel::CentredEditableLabel (juce::String name) : EditableLabel (std::move (name))
{
    setJustificationType (juce::Justification::centred);
}

CentredEditableLabel::~CentredEditableLabel() = default;

//==============================================================================
NumericEditableLabel::NumericEditableLabel (juce::String name, int maxLength)
    : CentredEditableLabel (std::move (name)), maximumLength (maxLength)
{
}

NumericEditableLabel::~NumericEditableLabel() = default;

juce::TextEditor* NumericEditableLabel::createEditorComponent()
{
    // The base call brings the borderless, justified editor. The restriction filters what the user
    // types or pastes; text set from code is not checked by it.
    auto* textEditor = CentredEditableLabel::createEditorComponent();
    textEditor->setInputRestrictions (maximumLength, "0123456789");
    return textEditor;
}

//==============================================================================
EditableSSNLabel::EditableSSNLabel (const juce::String& ssn) : NumericEditableLabel (juce::String(), 9)
{
    ssnValue = ssn;
    updateLabelText();
}

EditableSSNLabel::~EditableSSNLabel() = default;

void EditableSSNLabel::updateLabelText()
{
    // "123456789" shows as "6789", while "123" is shown whole. Nothing here listens to ssnValue,
    // so a change made elsewhere stays unseen until this runs again.
    const auto ssn = ssnValue.toString();
    setText (ssn.length() <= 4 ? ssn : ssn.getLastCharacters (4), juce::sendNotificationSync);
}

// juce::Label has already filled the editor with the label's text. Left like that, closing it
// would store the four shown digits as the whole number.
void EditableSSNLabel::editorShown (juce::TextEditor* shownEditor)
{
    // The user edits all nine digits, not the four shown.
    shownEditor->setText (ssnValue.toString(), true);
}

void EditableSSNLabel::editorAboutToBeHidden (juce::TextEditor* closingEditor)
{
    // The number has to be saved first, since the editor's text is overwritten further down.
    ssnValue = closingEditor->getText();
    updateLabelText();

    // juce::Label copies the closing editor's text into the label next; it must find the four
    // digits there, or the whole number would be shown.
    closingEditor->setText (getText(), false);
    NumericEditableLabel::editorAboutToBeHidden (closingEditor);
}

//==============================================================================
EditableAddressLabel::EditableAddressLabel (juce::String address,
                                            juce::String city,
                                            juce::String state,
                                            juce::String postCode)
    : CentredEditableLabel (juce::String()), addressValue (address), cityValue (city), stateValue (state),
      postCodeValue (postCode)
{
    setText (getAddressString(), juce::sendNotificationAsync);
}

EditableAddressLabel::~EditableAddressLabel() = default;

juce::String EditableAddressLabel::getAddressString() const
{
    // The address line goes in even when empty, so a city alone reads ", Nashville".
    auto text = addressValue.toString();

    for (auto* part : { &cityValue, &stateValue, &postCodeValue })
        if (part->toString().isNotEmpty())
            text << ", " << part->toString();

    return text;
}

juce::TextEditor* EditableAddressLabel::createEditorComponent()
{
    // Handed over to juce::Label, which deletes it on closing. The fields refer to the label's own
    // values, so nothing has to be copied back then.
    auto* addressFields = new AddressEditor();

    addressFields->initializeEditor (addressFields->addressEditor, "Address", addressValue);
    addressFields->initializeEditor (addressFields->cityEditor, "City", cityValue);
    addressFields->initializeEditor (addressFields->stateEditor, "State", stateValue);
    addressFields->initializeEditor (addressFields->postCodeEditor, "Post Code", postCodeValue);

    return addressFields;
}

void EditableAddressLabel::editorAboutToBeHidden (juce::TextEditor* closingEditor)
{
    // The values already hold what was typed, so the line is rebuilt from them however the editor
    // was closed.
    setText (getAddressString(), juce::sendNotificationAsync);

    // The outer editor holds no text of its own; juce::Label would copy that emptiness into
    // the label as the editor closes.
    closingEditor->setText (getText(), false);
    CentredEditableLabel::editorAboutToBeHidden (closingEditor);
}

EditableAddressLabel::AddressEditor::AddressEditor() : juce::TextEditor (juce::String(), 0)
{
    for (auto* field : { &addressEditor, &cityEditor, &stateEditor, &postCodeEditor })
        addAndMakeVisible (field);

    addressEditor.setWantsKeyboardFocus (true);

    setReturnKeyStartsNewLine (false);
    setTabKeyUsedAsCharacter (false);
    setEscapeAndReturnKeysConsumed (false);
    setCaretVisible (false);
    setScrollbarsShown (false);
    setPopupMenuEnabled (false);
    // The outer editor is just a frame for the fields. As it declines the focus, juce::Label's
    // request for it passes on to a field inside.
    setWantsKeyboardFocus (false);
    setMultiLine (true, true);
}

EditableAddressLabel::AddressEditor::~AddressEditor()
{
    // The fields are members and outlive this body, so they must not keep a listener that is being
    // destroyed.
    for (auto* field : { &addressEditor, &cityEditor, &stateEditor, &postCodeEditor })
        field->removeKeyListener (this);
}

void EditableAddressLabel::AddressEditor::initializeEditor (juce::TextEditor& editor,
                                                            const char* hint,
                                                            juce::Value& value)
{
    editor.setTextToShowWhenEmpty (hint, juce::Colours::lightgrey);
    // From here the field and the label's value are one: the field takes over the value's text and
    // writes changes back to it.
    editor.getTextValue().referTo (value);
    editor.addKeyListener (this);

    // Return and Escape in a field act as on the label's own editor: commit or cancel.
    editor.onReturnKey = [this] { juce::TextEditor::keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); };
    editor.onEscapeKey = [this] { juce::TextEditor::keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); };
}

void EditableAddressLabel::AddressEditor::resized()
{
    juce::TextEditor::resized();

    const auto w = getWidth();
    const auto h = getHeight();
    const auto lowerHeight = h - h / 2;
    // The last part of each split takes the remainder, so odd sizes leave no gap: a width of 301
    // gives 150 for the city, 50 for the state and 101 for the post code.
    const auto rest = w - w / 2;

    addressEditor.setBounds (0, 0, w, h / 2);
    cityEditor.setBounds (0, h / 2, w / 2, lowerHeight);
    stateEditor.setBounds (w / 2, h / 2, rest / 3, lowerHeight);
    postCodeEditor.setBounds (w / 2 + rest / 3, h / 2, rest - rest / 3, lowerHeight);
}

// As key listener of the four fields this sees a key before the field does. False lets the field
// handle it; true keeps Tab from going further. Shift+Tab does not equal the plain Tab key and is
// passed on.
bool EditableAddressLabel::AddressEditor::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key != juce::KeyPress (juce::KeyPress::tabKey))
        return false;

    MirolaTextEditor* const order[] = { &addressEditor, &cityEditor, &stateEditor, &postCodeEditor };

    for (int i = 0; i < 4; ++i)
    {
        if (order[i]->hasKeyboardFocus (false))
        {
            // The modulo leads from the post code back to the address line. Without the break the
            // next turn would find the newly focused field and move the focus on again.
            order[(i + 1) % 4]->grabKeyboardFocus();
            break;
        }
    }

    return true;
}
} // namespace brvn
