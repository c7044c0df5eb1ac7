#pragma once

#include "SagSessionEditor.h"
#include "UnionFormGeneratorState.h"

/** The AFM local number: "47 (Los Angeles)", "257 (Nashville)" or "Other", which lets the
    user type a number of up to 20 digits in the box itself. Bound to afm_local_no, which holds
    the chosen item's text or the typed digits. */
class AfmLocalNumberEditor : public juce::Component, private juce::Value::Listener
{
public:
    static constexpr int otherItemId = 3;

    AfmLocalNumberEditor();
    ~AfmLocalNumberEditor() override;

    void resized() override;

    /** No local number, and the box closed for typing (the form's reset). */
    void reset();

    juce::ComboBox box;
    juce::Value value;

private:
    void valueChanged (juce::Value&) override;
    void boxChanged();
};

/** Studio, city, state, date of recording and the AFM local number. */
class SessionStudioEditor : public StudioSectionBase
{
public:
    explicit SessionStudioEditor (UnionFormGeneratorState& state);

    void resized() override;
    int getDesiredHeight() override { return 270; }

    brvn::Labeled<AfmLocalNumberEditor, brvn::Label, juce::Component> localNumberEditor { "AFM Local Number", 225 };
};

/** The session producer (required on B9 forms only) and the producer's address. */
class SessionProducerEditor : public SessionEditorComponentBase
{
public:
    SessionProducerEditor (UnionFormGeneratorState& state, bool producerRequired);

    void resized() override;
    int getDesiredHeight() override { return 115; }
    bool detectEmptyRequiredFields (bool keepHighlights) override;

    /** The producers offered, the box's items made from their names. */
    void setSessionProducers (const juce::Array<brvn::Participant>& newProducers);

    juce::Array<brvn::Participant> producers;
    const bool producerRequired;
    LabeledCombo producerBox { "Session Producer", 225, "Select a studio for producers to appear" };
    LabeledEditor addressField { "Producer Address", 225 };
};

/** The label-representative section's header: the saved profiles and "Remove profile". */
class LabelRepEditorHeader : public brvn::ViewportChild
{
public:
    LabelRepEditorHeader();
    ~LabelRepEditorHeader() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return 50; }

    brvn::Labeled<brvn::ComboBox, brvn::Label, juce::Component> profileBox { "Representative Profiles", 225 };
    brvn::SvgWithLabel removeButton;
    brvn::DarkTheme theme;
};

/** The record company and its representative (B4 only), filled by hand or from a profile. */
class LabelRepEditor : public SessionEditorComponentBase
{
public:
    explicit LabelRepEditor (UnionFormGeneratorState& state);

    void resized() override;
    int getDesiredHeight() override { return 275; }

    std::function<void (const juce::String&)> onProfileSelected, onProfileRemoved;
    std::function<void()> onSaveRequested;

    LabelRepEditorHeader header;
    LabeledEditor recordCompanyField { "Record Company", 225 }, addressField { "Record Co. Address", 225 },
        nameField { "Record Co. Rep. Name", 225 }, phoneField { "Record Co. Rep. Phone", 225 };
    brvn::PrimaryActionButton saveButton { "Save Rep to Profile" };
    const std::array<LabeledEditor*, 4> fields;
};

/** The B4 form's production and payment types. */
class B4SessionTypeEditor : public SessionEditorComponentBase
{
public:
    explicit B4SessionTypeEditor (UnionFormGeneratorState& state);

    void resized() override;
    int getDesiredHeight() override { return 115; }
    bool detectEmptyRequiredFields (bool keepHighlights) override;

    static void addProductionTypeItems (juce::ComboBox& box);
    static void addPaymentTypeItems (juce::ComboBox& box);

    LabeledCombo productionTypeBox { "Production Type", 225 }, paymentTypeBox { "Payment Type", 225 };
};

/** The B9 form's payment type. */
class B9SessionTypeEditor : public SessionEditorComponentBase
{
public:
    explicit B9SessionTypeEditor (UnionFormGeneratorState& state);

    void resized() override;
    int getDesiredHeight() override { return 75; }
    bool detectEmptyRequiredFields (bool keepHighlights) override;

    static void addPaymentTypeItems (juce::ComboBox& box);

    LabeledCombo paymentTypeBox { "Payment Type", 225 };
};

/** The "Session Details" page of the AFM form, for the report type it is built for: studio,
    contract number, session times, producer, for B4 the label representative, and the types. */
class SessionEditorContainer : public brvn::ViewportChild
{
public:
    SessionEditorContainer (int reportTypeId, UnionFormGeneratorState& state);
    ~SessionEditorContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    /** The profile names offered, items from id 1 (B4 only). */
    void setRepProfileNames (const juce::StringArray& names);

    /** The listed sections that report missing data on export: studio, session times,
        producer and the type section. */
    juce::Array<SessionEditorComponentBase*> getCheckedSections();

    std::function<void()> onRepProfileSaveRequested;
    std::function<void (const juce::String&)> onRepProfileRemoved;
    std::function<void (const juce::String&)> onRepProfileSelected;
    std::function<void()> onLayoutChanged;

    SessionStudioEditor studioEditor;
    UnionContractIdentifierEditor contractNumberEditor;
    SessionTimeEditorContainer sessionTimeEditor;
    SessionProducerEditor producerEditor;
    std::unique_ptr<LabelRepEditor> labelRepEditor;
    std::unique_ptr<B4SessionTypeEditor> b4TypeEditor;
    std::unique_ptr<B9SessionTypeEditor> b9TypeEditor;
    juce::Array<SessionEditorComponentBase*> sections;

private:
    UnionFormGeneratorState& state;
};

/** The session-time captions of the AFM recordings. */
juce::Array<SessionTrack> sessionTracksOf (const juce::Array<UnionRecording>& recordings);
