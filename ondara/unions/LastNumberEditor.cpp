#include "LastNumberEditor.h"

LastNumberEditor::LastNumberEditor (const Texts& t, const juce::File& file, juce::Value boundNumber)
    : SessionEditorComponentBase ("LastNumberEditor"), texts (t), numberFile (file), numberField (t.fieldLabel, 225),
      infoLabel (t.firstRunText, false, false)
{
    // A number is typed or pasted as one line of plain text: a control character would reach
    // the report and the store, which no reader takes back.
    numberField.component.setInputFilter (&printableOnly, false);
    textBindings.bind (numberField.component, boundNumber);
    addAndMakeVisible (numberField);
    addAndMakeVisible (infoLabel);
    addChildComponent (addOneButton);
    addOneButton.onClick = [this] { addOne(); };

    lastNumber = lastNumberStore::read (numberFile);

    if (lastNumber.isNotEmpty())
        showLastNumber();
}

LastNumberEditor::~LastNumberEditor() = default;

void LastNumberEditor::showLastNumber()
{
    infoLabel.setText (texts.lastNumberPrefix + lastNumber, juce::sendNotificationAsync);
    addOneButton.setVisible (true);
    resized();
}

void LastNumberEditor::rememberCurrentNumber()
{
    const auto number = numberField.component.getText();

    if (number.isEmpty())
        return;

    // The store keeps what XML can carry, and the offer is what the store holds.
    lastNumber = brvn::safeXml::withoutNonXmlCharacters (number);
    lastNumberStore::write (numberFile, texts.rootTag, lastNumber);
    showLastNumber();
}

void LastNumberEditor::addOne()
{
    // Always counted from the last number used, not from what the field holds now.
    numberField.component.setText (lastNumberStore::addOne (lastNumber), true);
}

void LastNumberEditor::resized()
{
    auto area = getInnerArea();
    const auto half = area.getWidth() / 2;

    numberField.setBounds (area.getX(), area.getY(), juce::jmax (0, half - 15), area.getHeight());
    auto right = area.withTrimmedLeft (half);

    if (addOneButton.isVisible())
    {
        const auto buttonWidth = juce::roundToInt (right.getWidth() * 0.3);
        addOneButton.setBounds (right.removeFromRight (buttonWidth).withSizeKeepingCentre (buttonWidth, 35));
        right.removeFromRight (juce::jmin (15, right.getWidth()));
    }

    infoLabel.setBounds (right);
}

JobNumberEditor::JobNumberEditor (juce::Value jobNumber)
    : LastNumberEditor ({ "Job Number",
                          "Enter Session Report Number.",
                          "The last job number entered on this device was ",
                          "LastJobNumber" },
                        lastNumberStore::jobNumberFile(),
                        jobNumber)
{
}

UnionContractIdentifierEditor::UnionContractIdentifierEditor (juce::Value rpno)
    : LastNumberEditor ({ "Contract Number (RPNo)",
                          "Contact your union to get a prefix and begin entering RPNos.",
                          "The last RPNo entered on this device was ",
                          "LastRPNO" },
                        lastNumberStore::contractNumberFile(),
                        rpno)
{
}
