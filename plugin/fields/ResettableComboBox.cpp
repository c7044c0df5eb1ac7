/*
 * The box listens to itself and turns the choice of one special item into an empty selection.
 */
#include "ResettableComboBox.h"

ResettableComboBox::ResettableComboBox (const juce::String& textOfResetItem)
    : juce::ComboBox (juce::String()), resetText (textOfResetItem)
{
    addResetItem();
    addListener (&resetListener);
}

ResettableComboBox::~ResettableComboBox() { removeListener (&resetListener); }

void ResettableComboBox::addResetItem() { addItem (resetText, resetItemId); }

void ResettableComboBox::ResetListener::comboBoxChanged (juce::ComboBox* box)
{
    // Id 0 announces itself in a nested call, which fails this test and ends there.
    if (box != nullptr && box->getSelectedId() == resetItemId)
        box->setSelectedId (0, juce::sendNotificationSync);
}
