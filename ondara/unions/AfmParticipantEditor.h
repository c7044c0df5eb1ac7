#pragma once

#include "SagParticipantEditor.h"
#include "UnionFormGeneratorState.h"

using UnionFormParticipantHelpComponent = SagParticipantHelpRow;

/** One employee of the AFM form, a two-line card: name, address and SSN digits, then session
    leader, cartage, scale and the number of doubles, each under its caption. */
class UnionFormParticipantEditor : public brvn::ViewportChild
{
public:
    /** The tick box alone, at a fixed size. */
    class SessionLeaderToggleButton : public juce::Component
    {
    public:
        SessionLeaderToggleButton();
        void resized() override;

        juce::ToggleButton toggle;
    };

    /** The card's look: a white tick box, outlined in red while the form lacks a leader. */
    class Theme : public brvn::LightTheme
    {
    public:
        void drawTickBox (juce::Graphics& g,
                          juce::Component& component,
                          float x,
                          float y,
                          float w,
                          float h,
                          bool ticked,
                          bool isEnabled,
                          bool isMouseOverButton,
                          bool isButtonDown) override;

        bool leaderMissing = false;
    };

    UnionFormParticipantEditor (const UnionProfessional& professional, bool alternate);
    ~UnionFormParticipantEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    /** Captions the field: a label above it, in the card's colours. */
    void addLabelTo (juce::Component* component, const juce::String& text);

    /** Ticks or unticks the leader box as a click would, writing is_leader. */
    void setLeader (bool isLeader);

    std::function<void()> onLayoutChanged;
    std::function<void()> onLeaderSelected;
    std::function<void()> onDelete;

    UnionProfessional professional;
    brvn::Highlightable<brvn::EditableLabel> nameLabel;
    brvn::Highlightable<brvn::EditableAddressLabel> addressLabel;
    brvn::Highlightable<brvn::EditableSSNLabel> ssnLabel;
    SessionLeaderToggleButton leaderToggle;
    brvn::ResettableComboBox cartageBox { "None" };
    brvn::ComboBox scaleBox;
    brvn::NumericEditableLabel doublesLabel;
    juce::OwnedArray<juce::Label> fieldLabels;
    brvn::SvgButton deleteButton;
    Theme theme;
    const juce::Colour backgroundColour;
};

class UnionFormParticipantTable : public brvn::ViewportChild
{
public:
    UnionFormParticipantTable();
    ~UnionFormParticipantTable() override;

    void addNewParticipant (const UnionProfessional& professional);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    std::function<void (UnionFormParticipantEditor*)> onDeleteParticipant;
    juce::OwnedArray<UnionFormParticipantEditor> cards;
    std::unique_ptr<UnionFormParticipantHelpComponent> helpComponent;

private:
    void selectOnlyLeader (UnionFormParticipantEditor* leader);
};

/** The "Participants" page of the AFM form: one card per child of PROFESSIONAL_LIST, which
    the form fills; the page follows the list. */
class UnionFormParticipantsContainer : public brvn::ViewportChild, public juce::ValueTree::Listener
{
public:
    explicit UnionFormParticipantsContainer (UnionFormGeneratorState& state);
    ~UnionFormParticipantsContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    /** True when a card lacks its name, its address (address, city and state) or four SSN
        digits, or when no card is the session leader; highlights as the session sections do. */
    bool detectEmptyRequiredFields (bool keepHighlights);

    void setHelpText (const juce::String& text);

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    UnionFormParticipantTable table;

private:
    void deleteParticipant (UnionFormParticipantEditor* card);

    UnionFormGeneratorState& state;
};
