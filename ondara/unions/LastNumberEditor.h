#pragma once

#include "LastNumberStore.h"
#include "SessionEditorComponentBase.h"

/** The section of a union form that takes the form's job or contract number: the field, a
    line that names the last number used on this computer, and "Add +1", which fills the field
    with the number after that one. Each form gives its own texts, file and root name. */
class LastNumberEditor : public SessionEditorComponentBase
{
public:
    struct Texts
    {
        juce::String fieldLabel;
        juce::String firstRunText;
        juce::String lastNumberPrefix;
        juce::String rootTag;
    };

    /** Reads the last number from the file once, now. */
    LastNumberEditor (const Texts& texts, const juce::File& numberFile, juce::Value boundNumber);
    ~LastNumberEditor() override;

    /** What follows every finished report request, whatever its outcome: a non-empty number
        in the field becomes the last number, goes into the file (a failed write only costs
        the next run the offer) and is offered from then on. An empty field changes nothing. */
    void rememberCurrentNumber();

    /** The field's text becomes the number after the last one. */
    void addOne();

    void resized() override;
    int getDesiredHeight() override { return 75; }

    const Texts texts;
    const juce::File numberFile;
    juce::String lastNumber;
    brvn::PrintableInputFilter printableOnly; // before the field that uses it
    brvn::Labeled<brvn::MirolaTextEditor> numberField;
    brvn::Label infoLabel;
    brvn::PrimaryActionButton addOneButton { "Add +1" };

private:
    void showLastNumber();
};

/** The SAG-AFTRA form's "Job Number" section over "jobno.brv". */
class JobNumberEditor : public LastNumberEditor
{
public:
    explicit JobNumberEditor (juce::Value jobNumber);
};

/** The AFM forms' "Contract Number (RPNo)" section over "rpno.brv". */
class UnionContractIdentifierEditor : public LastNumberEditor
{
public:
    explicit UnionContractIdentifierEditor (juce::Value rpno);
};
