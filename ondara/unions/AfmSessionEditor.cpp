/*
 * Builds the session details sections of an AFM form and ties their controls to properties of the
 * form's ValueTree, so an edit reaches the stored form without a separate save step.
 * SessionEditorContainer picks the sections from the report type id, stacks them, sums their
 * heights and passes label representative events on to its own callbacks. Each section binds its
 * controls in its constructor and sets its own rows in resized. Filling the producer and profile
 * lists is left to the owner, through setSessionProducers and setRepProfileNames. The form state
 * is held by reference and must outlive the container.
 */
#include "AfmSessionEditor.h"

using sessionSections::nextRow;

namespace
{
// Gives a Value that shares the tree property, so a control referred to it reads and writes the
// form directly. The null undo manager means these edits can't be undone.
juce::Value propertyValue (UnionFormGeneratorState& state, const juce::Identifier& property)
{
    return state.tree.getPropertyAsValue (property, nullptr);
}

/** A combo over a fixed table counts as chosen only with an item of the table selected. */
bool hasChosenItem (const juce::ComboBox& box) { return box.getSelectedId() > 0 && box.getText().isNotEmpty(); }

// A juce::ComboBox draws its text in a child Label and offers no accessor for it, so the children
// are searched. The result is null when no Label is found.
juce::Label* labelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}
} // namespace

// Keeps the order of the recordings. Track number 3 titled "Blue" becomes the caption "3 - Blue",
// paired with the recording's reference.
juce::Array<SessionTrack> sessionTracksOf (const juce::Array<UnionRecording>& recordings)
{
    juce::Array<SessionTrack> tracks;

    for (const auto& recording : recordings)
        tracks.add ({ recording.recording_reference.get(),
                      recording.track_number.get() + " - " + recording.title_of_tunes_pieces.get() });

    return tracks;
}

//==============================================================================
AfmLocalNumberEditor::AfmLocalNumberEditor()
{
    // The item's text, not its id, is what gets stored. If an item is reworded, forms saved with
    // the old wording show it as free text with no item selected.
    box.addItem ("47 (Los Angeles)", 1);
    box.addItem ("257 (Nashville)", 2);
    box.addItem ("Other", otherItemId);
    addAndMakeVisible (box);
    box.onChange = [this] { boxChanged(); };
    value.addListener (this);
}

AfmLocalNumberEditor::~AfmLocalNumberEditor() { value.removeListener (this); }

void AfmLocalNumberEditor::resized() { box.setBounds (getLocalBounds()); }

void AfmLocalNumberEditor::reset()
{
    // Typing is closed first, then the stored number is emptied. The box is cleared directly
    // because listeners of a tree-backed Value are told asynchronously by default, and silently so
    // that boxChanged doesn't run.
    box.setEditableText (false);
    value = juce::String();
    box.setText ({}, juce::dontSendNotification);
}

void AfmLocalNumberEditor::valueChanged (juce::Value&)
{
    // A stored item text selects its item; typed digits show as the box's own text.
    box.setText (value.toString(), juce::dontSendNotification);
}

// Runs for a picked item and again for typed digits. Picking "Other" gives id 3, so the box opens
// for typing and nothing is stored. Entering 802 then matches no item, the selected id is 0, the
// box closes for typing and "802" is stored.
void AfmLocalNumberEditor::boxChanged()
{
    const auto other = box.getSelectedId() == otherItemId;

    if (box.isTextEditable() != other)
        box.setEditableText (other);

    if (other)
    {
        // The box must already be editable here, and the text editor exists only after this call.
        box.showEditor();

        if (auto* label = labelOf (box))
        {
            if (auto* editor = label->getCurrentTextEditor())
            {
                // Removes the word "Other" so that typing starts from an empty field, without
                // sending a text change.
                editor->setText ({}, false);
                // The Label creates a new editor each time it opens, so the digit limit has to be
                // set again on every pass.
                editor->setInputRestrictions (20, "0123456789");
            }
        }

        // Leaves the stored number as it was until digits have been entered.
        return;
    }

    value = box.getText();
}

//==============================================================================
SessionStudioEditor::SessionStudioEditor (UnionFormGeneratorState& state) : StudioSectionBase ("SessionStudioEditor")
{
    addAndMakeVisible (localNumberEditor);
    // referTo also calls the editor's value listener, so the box shows the stored number at once.
    localNumberEditor.component.value.referTo (propertyValue (state, UnionFormGeneratorIds::afm_local_no));
    studioBox.component.valueBacker.value.referTo (propertyValue (state, UnionFormGeneratorIds::recording_studio));
    textBindings.bind (cityField.component, state.tree, UnionFormGeneratorIds::city);
    textBindings.bind (stateField.component, state.tree, UnionFormGeneratorIds::state);
    dateField.value.referTo (propertyValue (state, UnionFormGeneratorIds::date));
}

void SessionStudioEditor::resized()
{
    // Keeps the top 75 pixels of the inner area free. Each nextRow call takes its row off the
    // area, so the order of calls is the order on the page.
    auto area = getInnerArea().withTrimmedTop (75);
    localNumberEditor.setBounds (nextRow (area));
    layOutStudioRows (area);
}

//==============================================================================
SessionProducerEditor::SessionProducerEditor (UnionFormGeneratorState& state, bool required)
    : SessionEditorComponentBase ("SessionProducerEditor"), producerRequired (required)
{
    addAndMakeVisible (producerBox);
    addAndMakeVisible (addressField);

    producerBox.component.onComboBoxChanged = [this]
    {
        const auto id = producerBox.component.getSelectedId();

        // Item ids are one ahead of the array index: id 2 reads producers[1]. An id of 0 or one
        // past the end leaves the address as it is.
        if (id >= 1 && id <= producers.size())
            addressField.component.setText (producers.getReference (id - 1).getSingleLineAddress(), true);
    };
    producerBox.component.valueBacker.value.referTo (propertyValue (state, UnionFormGeneratorIds::producer_name));
    textBindings.bind (addressField.component, state.tree, UnionFormGeneratorIds::producer_address);
}

void SessionProducerEditor::setSessionProducers (const juce::Array<brvn::Participant>& newProducers)
{
    // Callers may pass the public producers array itself to refill the box, and then there is
    // nothing to copy. The array is set before the box is filled so that item ids match it.
    if (&newProducers != &producers)
        producers = newProducers;

    sessionSections::showProducers (producerBox.component, producers);
}

void SessionProducerEditor::resized()
{
    auto area = getInnerArea();
    producerBox.setBounds (nextRow (area));
    addressField.setBounds (nextRow (area));
}

bool SessionProducerEditor::detectEmptyRequiredFields (bool keepHighlights)
{
    // An optional producer is never reported missing, and its highlight is left alone.
    if (! producerRequired)
        return false;

    return checkRequired (producerBox.component, ! showsNoItem (producerBox.component), keepHighlights);
}

//==============================================================================
LabelRepEditorHeader::LabelRepEditorHeader()
    : brvn::ViewportChild ("LabelRepEditorHeader"), removeButton ("Remove profile",
                                                                  brvn::iconData::TrashLight_svg,
                                                                  brvn::iconData::TrashLightOver_svg,
                                                                  brvn::iconData::TrashLightDown_svg,
                                                                  50)
{
    setLookAndFeel (&theme);
    addAndMakeVisible (profileBox);
    addAndMakeVisible (removeButton);
}

// The theme is a member and is destroyed before the Component base, which must not still refer to
// it.
LabelRepEditorHeader::~LabelRepEditorHeader() { setLookAndFeel (nullptr); }

void LabelRepEditorHeader::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff3a3a3a)); }

void LabelRepEditorHeader::resized()
{
    // At a width of 600 the inner area is 550 wide: 200 for the button, 10 for the gap and 340 for
    // the profile box.
    auto area = getLocalBounds().reduced (25, 12);
    removeButton.setBounds (area.removeFromRight (juce::jmin (200, area.getWidth())));
    area.removeFromRight (juce::jmin (10, area.getWidth()));
    profileBox.setBounds (area);
}

//==============================================================================
LabelRepEditor::LabelRepEditor (UnionFormGeneratorState& state)
    : SessionEditorComponentBase ("LabelRepEditor"), fields { &recordCompanyField,
                                                              &addressField,
                                                              &nameField,
                                                              &phoneField }
{
    addAndMakeVisible (header);

    for (auto* field : fields)
        addAndMakeVisible (field);

    addAndMakeVisible (saveButton);

    textBindings.bind (recordCompanyField.component, state.tree, UnionFormGeneratorIds::record_co);
    textBindings.bind (addressField.component, state.tree, UnionFormGeneratorIds::record_co_address_1);
    textBindings.bind (nameField.component, state.tree, UnionFormGeneratorIds::record_co_label_rep);
    textBindings.bind (phoneField.component, state.tree, UnionFormGeneratorIds::record_co_rep_phone);

    auto& profiles = header.profileBox.component;
    profiles.onChange = [this]
    {
        const auto name = header.profileBox.component.getText();

        // The text is empty after the selection is cleared, by a removal or a refill of the list,
        // and that must not count as choosing a profile.
        if (name.isNotEmpty() && onProfileSelected)
            onProfileSelected (name);
    };
    header.removeButton.onClick = [this]
    {
        auto& box = header.profileBox.component;
        const auto name = box.getText();

        if (name.isEmpty())
            return;

        if (onProfileRemoved)
            onProfileRemoved (name);

        // Cleared after the callback has received the name. The later onChange finds empty text
        // and does nothing, as does a second click on the remove button.
        box.setSelectedId (0, juce::sendNotificationAsync);
    };
    saveButton.onClick = [this]
    {
        if (onSaveRequested)
            onSaveRequested();
    };
}

void LabelRepEditor::resized()
{
    header.setBounds (0, 0, getWidth(), juce::jmin (50, getHeight()));
    // 65 is the 50-pixel header plus a gap of 15. At the desired height of 275, less 15 at the
    // bottom, 195 pixels remain for the four rows and the button.
    auto area = getLocalBounds().withTrimmedTop (65).reduced (25, 0);
    area.removeFromBottom (juce::jmin (15, area.getHeight()));

    for (auto* field : fields)
        field->setBounds (nextRow (area));

    // The button takes whatever height the rows have left.
    saveButton.setBounds (area.removeFromRight (juce::jmin (200, area.getWidth())));
}

//==============================================================================
B4SessionTypeEditor::B4SessionTypeEditor (UnionFormGeneratorState& state)
    : SessionEditorComponentBase ("B4SessionTypeEditor")
{
    addAndMakeVisible (productionTypeBox);
    addAndMakeVisible (paymentTypeBox);
    // Items are added before the boxes are bound. Binding selects the stored id, and with no
    // matching item the box would show no text.
    addProductionTypeItems (productionTypeBox.component);
    addPaymentTypeItems (paymentTypeBox.component);
    productionTypeBox.component.getSelectedIdAsValue().referTo (
        propertyValue (state, UnionFormGeneratorIds::production_type));
    paymentTypeBox.component.getSelectedIdAsValue().referTo (
        propertyValue (state, UnionFormGeneratorIds::payment_type));
}

void B4SessionTypeEditor::addProductionTypeItems (juce::ComboBox& box)
{
    // The list is built once, on the first call, and reused by later ones. The form stores
    // type.id, not the position in the list, so types may be reordered but their ids must stay
    // stable and nonzero.
    static const auto types = UnionProductionType::getAllTypes();

    for (const auto& type : types)
        box.addItem (type.name, type.id);
}

void B4SessionTypeEditor::addPaymentTypeItems (juce::ComboBox& box)
{
    static const auto types = UnionPaymentType::getB4Types();

    for (const auto& type : types)
        box.addItem (type.name, type.id);
}

void B4SessionTypeEditor::resized()
{
    auto area = getInnerArea();
    productionTypeBox.setBounds (nextRow (area));
    paymentTypeBox.setBounds (nextRow (area));
}

bool B4SessionTypeEditor::detectEmptyRequiredFields (bool keepHighlights)
{
    // Both checks run before the results are combined. Written inside the || expression, a missing
    // payment type would skip the production check and its highlight.
    const auto paymentMissing =
        checkRequired (paymentTypeBox.component, hasChosenItem (paymentTypeBox.component), keepHighlights);
    const auto productionMissing =
        checkRequired (productionTypeBox.component, hasChosenItem (productionTypeBox.component), keepHighlights);
    return paymentMissing || productionMissing;
}

//==============================================================================
B9SessionTypeEditor::B9SessionTypeEditor (UnionFormGeneratorState& state)
    : SessionEditorComponentBase ("B9SessionTypeEditor")
{
    addAndMakeVisible (paymentTypeBox);
    addPaymentTypeItems (paymentTypeBox.component);
    // Binds the selected id, not the text, to the same payment_type property that the B4 section
    // uses, though the items here come from the B9 list.
    paymentTypeBox.component.getSelectedIdAsValue().referTo (
        propertyValue (state, UnionFormGeneratorIds::payment_type));
}

void B9SessionTypeEditor::addPaymentTypeItems (juce::ComboBox& box)
{
    static const auto types = UnionPaymentType::getB9Types();

    for (const auto& type : types)
        box.addItem (type.name, type.id);
}

void B9SessionTypeEditor::resized()
{
    auto area = getInnerArea();
    paymentTypeBox.setBounds (nextRow (area));
}

bool B9SessionTypeEditor::detectEmptyRequiredFields (bool keepHighlights)
{
    return checkRequired (paymentTypeBox.component, hasChosenItem (paymentTypeBox.component), keepHighlights);
}

//==============================================================================
SessionEditorContainer::SessionEditorContainer (int reportTypeId, UnionFormGeneratorState& formState)
    : brvn::ViewportChild ("SessionEditorContainer"), studioEditor (formState),
      contractNumberEditor (propertyValue (formState, UnionFormGeneratorIds::rpno)),
      producerEditor (formState, reportTypeId == afmB9ReportTypeId), state (formState)
{
    // The members above were built from formState because state is declared last and was not yet
    // bound. A report type id that matches neither branch leaves the list of sections empty, so no
    // section is shown.
    if (reportTypeId == afmB4ReportTypeId)
    {
        labelRepEditor = std::make_unique<LabelRepEditor> (state);
        b4TypeEditor = std::make_unique<B4SessionTypeEditor> (state);
        // These are non-owning pointers, in page order. getDesiredHeight walks the same list, so a
        // section added here is also counted there.
        sections = { &studioEditor,   &contractNumberEditor, &sessionTimeEditor,
                     &producerEditor, labelRepEditor.get(),  b4TypeEditor.get() };

        labelRepEditor->onProfileSelected = [this] (const juce::String& name)
        {
            // Checked when the event arrives, so the owner may set its callbacks after
            // construction.
            if (onRepProfileSelected)
                onRepProfileSelected (name);
        };
        labelRepEditor->onProfileRemoved = [this] (const juce::String& name)
        {
            if (onRepProfileRemoved)
                onRepProfileRemoved (name);
        };
        labelRepEditor->onSaveRequested = [this]
        {
            if (onRepProfileSaveRequested)
                onRepProfileSaveRequested();
        };
    }
    else if (reportTypeId == afmB9ReportTypeId)
    {
        b9TypeEditor = std::make_unique<B9SessionTypeEditor> (state);
        sections = { &studioEditor, &contractNumberEditor, &sessionTimeEditor, &producerEditor, b9TypeEditor.get() };
    }

    for (auto* section : sections)
        addAndMakeVisible (section);

    sessionSections::connectSessionTimes (sessionTimeEditor,
                                          state.sessionTimeList,
                                          [this]
                                          {
                                              // Calls a copy, so the running function stays alive
                                              // even if the callback replaces onLayoutChanged.
                                              if (auto callback = onLayoutChanged)
                                                  callback();
                                          });
}

// The session time list belongs to the form state and outlives this container, so it must not keep
// a pointer to the editor. JUCE keeps listeners per ValueTree object, so removal has to go through
// the same tree object used for registration.
SessionEditorContainer::~SessionEditorContainer() { state.sessionTimeList.tree.removeListener (&sessionTimeEditor); }

void SessionEditorContainer::setRepProfileNames (const juce::StringArray& names)
{
    if (labelRepEditor == nullptr)
        return;

    auto& box = labelRepEditor->header.profileBox.component;
    // The change message arrives later with empty text, which LabelRepEditor ignores, so a refill
    // doesn't select a profile.
    box.clear (juce::sendNotificationAsync);

    for (int i = 0; i < names.size(); ++i)
        box.addItem (names[i], i + 1);
}

juce::Array<SessionEditorComponentBase*> SessionEditorContainer::getCheckedSections()
{
    // The contract number and label representative sections are left out, so they don't hold up an
    // export. The container keeps ownership of the sections returned.
    juce::Array<SessionEditorComponentBase*> checked { &studioEditor, &sessionTimeEditor, &producerEditor };

    if (b4TypeEditor != nullptr)
        checked.add (b4TypeEditor.get());

    if (b9TypeEditor != nullptr)
        checked.add (b9TypeEditor.get());

    return checked;
}

void SessionEditorContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void SessionEditorContainer::resized() { sessionSections::stackSections (*this, sections); }

int SessionEditorContainer::getDesiredHeight()
{
    // 75 is the height with no sections, and each section adds its own height plus 25. The two B4
    // sections add 275 + 25 and 115 + 25, 440 in all, where the B9 payment section adds 100. The
    // spacing must stay in step with stackSections.
    auto height = 75;

    for (auto* section : sections)
        height += section->getDesiredHeight() + 25;

    return height;
}
