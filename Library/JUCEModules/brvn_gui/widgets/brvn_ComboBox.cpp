namespace brvn
{
ComboBoxValueBacker::ComboBoxValueBacker (juce::ComboBox& box) : comboBox (&box)
{
    box.addListener (this);
    value.addListener (this);
}

ComboBoxValueBacker::~ComboBoxValueBacker()
{
    if (comboBox != nullptr)
        comboBox->removeListener (this);

    value.removeListener (this);
    listeners.clear();
}

// GCC takes the list's iterator bookkeeping for a dangling pointer; it is removed again
// before call() returns.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdangling-pointer")

void ComboBoxValueBacker::valueChanged (juce::Value& changedValue)
{
    if (comboBox != nullptr)
        comboBox->setText (value.toString(), juce::sendNotificationAsync);

    listeners.call ([&changedValue] (Listener& l) { l.valueChanged (changedValue); });
}

void ComboBoxValueBacker::comboBoxChanged (juce::ComboBox* box)
{
    if (box != nullptr)
        value = juce::var (box->getText());

    listeners.call ([box] (Listener& l) { l.comboBoxChanged (box); });
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

//==============================================================================
ValueBackedComboBox::ValueBackedComboBox() : juce::ComboBox (juce::String()), valueBacker (*this)
{
    valueBacker.listeners.add (this);
}

ValueBackedComboBox::~ValueBackedComboBox() { valueBacker.listeners.remove (this); }

void ValueBackedComboBox::valueChanged (juce::Value& changedValue)
{
    // juce::ComboBox listens to its selected-id value with the same function, which this one
    // replaces. Its own changes of that value always come with the selection already made, and
    // the id value is never bound here (the box stores item texts), so those reports are dropped.
    if (changedValue.refersToSameSourceAs (getSelectedIdAsValue()))
        return;

    if (onValueChanged)
        onValueChanged();
}

void ValueBackedComboBox::comboBoxChanged (juce::ComboBox*)
{
    if (onComboBoxChanged)
        onComboBoxChanged();
}

//==============================================================================
ComboBox::ComboBox (const juce::String& nothingSelectedText)
{
    setTextWhenNothingSelected (nothingSelectedText);
    setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
}

ComboBox::~ComboBox() = default;

//==============================================================================
ResettableComboBox::ResettableComboBox (juce::String text) : ComboBox (juce::String()), resetText (std::move (text))
{
    addResetItem();
    addListener (&resetListener);
}

ResettableComboBox::~ResettableComboBox() { removeListener (&resetListener); }

void ResettableComboBox::clear (juce::NotificationType notification)
{
    juce::ComboBox::clear (notification);
    addResetItem();
}

void ResettableComboBox::addResetItem()
{
    if (resetText.isNotEmpty())
        addItem (resetText, resetItemId);
}

void ResettableComboBox::ResetListener::comboBoxChanged (juce::ComboBox* box)
{
    if (box != nullptr && box->getSelectedId() == resetItemId)
        box->setSelectedId (0, juce::sendNotificationSync);
}
} // namespace brvn
