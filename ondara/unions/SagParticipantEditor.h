#pragma once

#include "SagFormGeneratorState.h"
#include "SessionEditorComponentBase.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The line shown in the vocalist table while it has no rows. */
class SagParticipantHelpRow : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

    /** The text for a form with or without loaded files. */
    static juce::String textFor (bool filesLoaded);
    static juce::String textFor (const SagFormGeneratorState& state) { return textFor (state.rinFileList.size() > 0); }

    juce::String text;
};

/** The participants pages' white panel and the paragraph at its top, over the page's bounds. */
void paintParticipantsPanel (juce::Graphics& g, juce::Rectangle<int> page);

/** One required field of a participant row: its highlight as the session sections set it;
    anyEmpty becomes true when the field is empty. */
template <typename Widget>
void markRequired (bool& anyEmpty, Widget& widget, bool isFilled, bool keepHighlights)
{
    anyEmpty = SessionEditorComponentBase::checkRequired (widget, isFilled, keepHighlights) || anyEmpty;
}

/** Removes the participant's node from the list while another remains; the last one stays,
    with the "Cannot delete participant" alert over the page. */
void removeParticipantUnlessLast (juce::ValueTree& list, const juce::ValueTree& participant, juce::Component* page);

/** One vocalist: name, home address and the last SSN digits, edited in place. */
class SagParticipantTableRow : public brvn::ViewportChild
{
public:
    explicit SagParticipantTableRow (const SagProfessional& professional);
    ~SagParticipantTableRow() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    std::function<void()> onLayoutChanged;
    std::function<void()> onDelete;

    SagProfessional professional;
    brvn::Highlightable<brvn::EditableLabel> nameLabel;
    brvn::Highlightable<brvn::EditableAddressLabel> addressLabel;
    brvn::Highlightable<brvn::EditableSSNLabel> ssnLabel;
    brvn::SvgButton deleteButton;
};

class SagParticipantTable : public brvn::ViewportChild
{
public:
    SagParticipantTable();
    ~SagParticipantTable() override;

    void addNewParticipantRow (const SagProfessional& professional);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    std::function<void (SagParticipantTableRow*)> onDeleteRow;
    juce::OwnedArray<SagParticipantTableRow> rows;
    SagParticipantHelpRow helpRow;
};

/** The "Participants" page of the SAG-AFTRA form: one row per child of PROFESSIONAL_LIST,
    which the form fills; the page follows the list. */
class SagParticipantEditor : public brvn::ViewportChild, public juce::ValueTree::Listener
{
public:
    explicit SagParticipantEditor (SagFormGeneratorState& state);
    ~SagParticipantEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    /** True when a row lacks its name, its address (address, city and state) or four SSN
        digits; highlights as the session sections do. */
    bool detectEmptyRequiredFields (bool keepHighlights);

    void setHelpText (const juce::String& text);

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    SagParticipantTable table;

private:
    void deleteRow (SagParticipantTableRow* row);

    SagFormGeneratorState& state;
};
