/*
 * Shows the participants of the form as rows whose labels edit the fields of the professional
 * list's tree directly. The tree leads and the rows follow: SagParticipantEditor listens to the
 * list, and its callbacks add and remove the rows of the table. A click on a trash button travels
 * from row to table to editor, which changes only the tree; the removal callback then drops the
 * row. Heights are asked for from the inside out, from row to table to page.
 */
#include "SagParticipantEditor.h"

namespace
{
const auto highlightRed = juce::Colours::red;

} // namespace

//==============================================================================
void SagParticipantHelpRow::paint (juce::Graphics& g)
{
    g.setFont (brvn::fonts::montserratItalic().withHeight (16.0f));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

juce::String SagParticipantHelpRow::textFor (bool filesLoaded)
{
    return filesLoaded ? "Select studio for professionals to appear"
                       : "Select files and studio for professionals to appear";
}

void paintParticipantsPanel (juce::Graphics& g, juce::Rectangle<int> page)
{
    g.fillAll (brvn::theme::offWhiteBackground);
    // Insets the page by 50 at the sides and 25 at top and bottom, so a page of 900 by 600 gets a
    // panel of 800 by 550. The jmax keeps a very small page from giving negative sizes.
    const juce::Rectangle<int> panel (
        50, 25, juce::jmax (page.getWidth() - 100, 0), juce::jmax (page.getHeight() - 50, 0));
    g.setColour (brvn::theme::whiteBackground);
    g.fillRect (panel);
    g.setColour (brvn::theme::offWhiteOutline);
    g.drawRect (panel, 1);

    g.setColour (brvn::theme::lightGreyBackground);
    g.setFont (brvn::fonts::montserratBold().withHeight (16.0f));
    // The second number is the baseline of the first line of text, 75 on a page of normal height.
    // The left edge and width match those that SagParticipantEditor::resized gives the table
    // below.
    g.drawMultiLineText (
        "Participants are listed below that were connected to the selected studio. If a participant is "
        "missing, return to the RIN and connect them to the studio. All fields below are mandatory.",
        75,
        25 + juce::jmin (panel.getHeight(), 50),
        juce::jmax (panel.getWidth() - 50, 0));
}

//==============================================================================
SagParticipantTableRow::SagParticipantTableRow (const SagProfessional& p)
    : brvn::ViewportChild ("SagParticipantTableRow"), professional (p), nameLabel (p.name.get()),
      addressLabel (p.address.get(), p.city.get(), p.state.get(), p.post_code.get()), ssnLabel (p.ssn.get()),
      // The hover and pressed images are the other way round from the other trash buttons.
      deleteButton (brvn::iconData::TrashDark_svg,
                    brvn::iconData::TrashDarkDown_svg,
                    brvn::iconData::TrashDarkOver_svg,
                    false)
{
    for (auto* label : std::initializer_list<juce::Component*> { &nameLabel, &ssnLabel, &addressLabel })
        addAndMakeVisible (label);

    for (auto* label : std::initializer_list<brvn::Highlightable<brvn::EditableLabel>*> { &nameLabel })
        label->highlightColour = highlightRed;

    addressLabel.highlightColour = highlightRed;
    ssnLabel.highlightColour = highlightRed;

    // Looks the callback up at the time of the call, because the table sets onLayoutChanged only
    // after this constructor has finished.
    auto layoutChanged = [this]
    {
        if (auto callback = onLayoutChanged)
            callback();
    };
    // Opening or closing the address editor changes getDesiredHeight between 30 and 60, so the
    // table has to lay out its rows again.
    addressLabel.onEditorShow = layoutChanged;
    addressLabel.onEditorHide = layoutChanged;

    addAndMakeVisible (deleteButton);

    // The owner deletes this row from inside the call: nothing here is touched after it.
    deleteButton.onClick = [this]
    {
        // The local copy keeps the callable alive while the row, and onDelete with it, is
        // destroyed during the call.
        if (auto callback = onDelete)
            callback();
    };

    // A ValueTree is a handle to shared data, so values taken from this copy still refer to the
    // node in the list. Binding them with referTo sends edits straight to the form state; the null
    // undo manager means that they can't be undone.
    auto node = professional.tree;
    nameLabel.getTextValue().referTo (node.getPropertyAsValue (SagProfessionalIds::name, nullptr));
    ssnLabel.ssnValue.referTo (node.getPropertyAsValue (SagProfessionalIds::ssn, nullptr));
    ssnLabel.updateLabelText();
    addressLabel.addressValue.referTo (node.getPropertyAsValue (SagProfessionalIds::address, nullptr));
    addressLabel.cityValue.referTo (node.getPropertyAsValue (SagProfessionalIds::city, nullptr));
    addressLabel.stateValue.referTo (node.getPropertyAsValue (SagProfessionalIds::state, nullptr));
    addressLabel.postCodeValue.referTo (node.getPropertyAsValue (SagProfessionalIds::post_code, nullptr));
    // An opaque component has to cover its whole area, which paint does with fillAll.
    setOpaque (true);
}

SagParticipantTableRow::~SagParticipantTableRow() = default;

void SagParticipantTableRow::paint (juce::Graphics& g) { g.fillAll (brvn::theme::whiteBackground); }

// Shares out the width from the right, and what is left goes to the name. At a width of 800 the
// button starts at 770, the SSN covers 660 to 750, and after a gap of 50 the address gets (560 /
// 5) * 3 = 336, from 274 to 610. Another gap leaves 0 to 224 for the name. In a narrow row the
// address share can turn negative, hence the jmax.
void SagParticipantTableRow::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    deleteButton.setBounds (w - 30, h / 2 - 15, 30, 30);

    auto a = juce::jmax (w - 50, 0);
    const auto s = juce::jmin (a, 90);
    ssnLabel.setBounds (a - s, 0, s, h);
    a = a - s - juce::jmin (a - s, 50);
    const auto d = juce::jmin (((a - 50) / 5) * 3, a);
    addressLabel.setBounds (a - juce::jmax (0, d), 0, juce::jmax (0, d), h);
    a = a - juce::jmax (0, d);
    nameLabel.setBounds (0, 0, juce::jmax (0, a - juce::jmin (a, 50)), h);
}

int SagParticipantTableRow::getDesiredHeight() { return addressLabel.isBeingEdited() ? 60 : 30; }

//==============================================================================
SagParticipantTable::SagParticipantTable() : brvn::ViewportChild ("SagParticipantTable")
{
    addAndMakeVisible (helpRow);
}

SagParticipantTable::~SagParticipantTable() = default;

void SagParticipantTable::addNewParticipantRow (const SagProfessional& professional)
{
    auto* row = rows.add (new SagParticipantTableRow (professional));
    addAndMakeVisible (row);
    // Both callbacks are set before the layout below. The raw row pointer can't outlast its row,
    // since the row itself holds the lambda.
    row->onLayoutChanged = [this] { resized(); };
    row->onDelete = [this, row]
    {
        if (auto callback = onDeleteRow)
            callback (row);
    };

    // Has to come before resized, which reserves space for the help row as long as it is visible.
    helpRow.setVisible (rows.isEmpty());
    resized();
}

void SagParticipantTable::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (16.0f));

    // Splits the width from the right as the rows do, with 80 for the SSN heading, so a change to
    // the row's columns needs one here too. At a width of 800 the address heading covers 278 to
    // 620 and the name gets 0 to 228.
    const auto h = juce::jmin (getHeight(), 50);
    auto a = juce::jmax (getWidth() - 50, 0);
    const auto s = juce::jmin (a, 80);
    g.drawText ("SSN Last 4", a - s, 0, s, h, juce::Justification::centred, true);
    a -= s;
    a -= juce::jmin (a, 50);
    const auto d = juce::jmax (0, juce::jmin (((a - 50) / 5) * 3, a));
    g.drawText ("Home Address", a - d, 0, d, h, juce::Justification::centred, true);
    a = a - d - juce::jmax (0, juce::jmin (a - d, 50));
    g.drawText ("Employee Name", 0, 0, juce::jmax (0, a), h, juce::Justification::centredLeft, true);
}

void SagParticipantTable::resized()
{
    // r is the height still free below the 50 of headings, and y is the next top edge. Both
    // heights and gaps are cut to r, so rows that no longer fit get a height of zero. With a
    // height of 120, two rows of 30 land at 50 and 90 and use up the space.
    auto r = juce::jmax (getHeight() - 50, 0);
    auto y = 50;

    if (helpRow.isVisible())
    {
        const auto helpHeight = juce::jmin (r, 30);
        helpRow.setBounds (0, 50, getWidth(), helpHeight);
        r -= helpHeight;
        const auto g = juce::jmin (r, 10);
        r -= g;
        y = 50 + helpHeight + g;
    }

    for (auto* row : rows)
    {
        const auto height = juce::jmin (row->getDesiredHeight(), r);
        row->setBounds (0, y, getWidth(), height);
        r -= height;
        const auto g = juce::jmin (r, 10);
        r -= g;
        y += height + g;
    }
}

int SagParticipantTable::getDesiredHeight()
{
    if (rows.isEmpty())
        return 59;

    auto height = 59 + rows.size();

    for (auto* row : rows)
        height += row->getDesiredHeight();

    return height;
}

//==============================================================================
SagParticipantEditor::SagParticipantEditor (SagFormGeneratorState& formState)
    : brvn::ViewportChild ("SagParticipantEditor"), state (formState)
{
    table.setOpaque (true);
    addAndMakeVisible (table);
    table.onDeleteRow = [this] (SagParticipantTableRow* row) { deleteRow (row); };
    setHelpText (SagParticipantHelpRow::textFor (state));
    // A listener on the list also hears of changes deeper in its tree, which is why the callbacks
    // check the parent's type.
    state.professionalList.tree.addListener (this);
    setOpaque (true);
}

// JUCE ties a listener to the ValueTree object it was added to, so it has to be removed from that
// same object. The state outlives the page and would otherwise call a destroyed editor.
SagParticipantEditor::~SagParticipantEditor() { state.professionalList.tree.removeListener (this); }

void SagParticipantEditor::setHelpText (const juce::String& text)
{
    table.helpRow.text = text;
    table.helpRow.repaint();
}

void SagParticipantEditor::deleteRow (SagParticipantTableRow* row)
{
    // Changes only the tree. On success the removal callback has destroyed the row by the time
    // this returns, so row mustn't be used afterwards.
    removeParticipantUnlessLast (state.professionalList.tree, row->professional.tree, this);
}

void removeParticipantUnlessLast (juce::ValueTree& list, const juce::ValueTree& participant, juce::Component* page)
{
    // Two or more participants allow a removal, so one is left at the least. With a single one the
    // list stays as it is and the alert explains why.
    if (list.getNumChildren() >= 2)
    {
        // Found before the removal, because participant can refer to a member of the row that
        // removeChild causes to be destroyed. The index is -1 for a node that isn't in the list,
        // and then nothing is removed.
        const auto index = list.indexOf (participant);

        if (index >= 0)
            list.removeChild (index, nullptr);

        return;
    }

    brvn::AlertWindow::alert (
        { "Cannot delete participant", "At least one participant must be present to generate a report", {}, {}, {} },
        page,
        page);
}

void SagParticipantEditor::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (parent.hasType (SagFormGeneratorIds::PROFESSIONAL_LIST))
        table.addNewParticipantRow (SagProfessional (child, nullptr));
}

void SagParticipantEditor::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (! parent.hasType (SagFormGeneratorIds::PROFESSIONAL_LIST))
        return;

    for (int i = 0; i < table.rows.size(); ++i)
    {
        // Compares the identity of the nodes and not their contents, so two participants with
        // equal fields aren't mixed up.
        if (table.rows[i]->professional.tree == child)
        {
            table.rows.remove (i);
            break;
        }
    }

    // Brings the help text back once the last row is gone, again ahead of the layout that depends
    // on it.
    table.helpRow.setVisible (table.rows.isEmpty());
    table.resized();
}

bool SagParticipantEditor::detectEmptyRequiredFields (bool keepHighlights)
{
    auto anyEmpty = false;

    // Doesn't stop at the first gap, so the labels of all rows are passed to markRequired. The
    // tests match those of SagFormEditParticipantInfoState, but with no rows the result is false,
    // while that step counts as incomplete.
    for (auto* row : table.rows)
    {
        const auto& p = row->professional;
        markRequired (anyEmpty, row->nameLabel, ! brvn::isBlank (row->nameLabel.getText()), keepHighlights);
        markRequired (anyEmpty,
                      row->addressLabel,
                      p.address.get().isNotEmpty() && p.city.get().isNotEmpty() && p.state.get().isNotEmpty(),
                      keepHighlights);
        markRequired (anyEmpty, row->ssnLabel, row->ssnLabel.getText().length() >= 4, keepHighlights);
    }

    return anyEmpty;
}

void SagParticipantEditor::paint (juce::Graphics& g) { paintParticipantsPanel (g, getLocalBounds()); }

void SagParticipantEditor::resized()
{
    const auto panelWidth = juce::jmax (getWidth() - 100, 0);
    const auto panelHeight = juce::jmax (getHeight() - 50, 0);
    table.setBounds (75, 100, juce::jmax (panelWidth - 50, 0), juce::jmax (panelHeight - 100, 0));
}

// The 150 is what resized takes off the page's height: 50 for the panel's margins and 100 above
// the table. A table that wants 300 thus asks for a page of 450.
int SagParticipantEditor::getDesiredHeight() { return table.getDesiredHeight() + 150; }
