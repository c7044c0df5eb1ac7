/*
 * Puts together the session details page of the SAG-AFTRA form, plus the sessionSections helpers
 * and a studio section base that other pages can reuse. The fields are bound to properties of the
 * form's state tree, so an edit lands in the tree without a separate save step. Choosing a
 * producer also fills the address and phone fields, and through their bindings the tree. The
 * container stacks its sections, sums their heights, and connects the session-time section to the
 * list of blocks, a link its destructor has to undo.
 */
#include "SagSessionEditor.h"

namespace
{
// The returned Value refers to the tree's property itself, not to a copy, and its writes go
// through the form's undo manager.
juce::Value propertyValue (SagFormGeneratorState& state, const juce::Identifier& property)
{
    return state.tree.getPropertyAsValue (property, state.undoManager);
}
} // namespace

namespace sessionSections
{
void setNoSelectionText (juce::ComboBox& box, const juce::String& text)
{
    if (box.getTextWhenNothingSelected() != text)
    {
        box.setTextWhenNothingSelected (text);
        box.repaint();
    }
}

juce::Rectangle<int> nextRow (juce::Rectangle<int>& area)
{
    // The limits let an area that is too low run out gracefully: 60 high gives a row of 25, a gap
    // of 15, then a row of 20, and after that rows of height 0.
    auto row = area.removeFromTop (juce::jmin (25, area.getHeight()));
    area.removeFromTop (juce::jmin (15, area.getHeight()));
    return row;
}

// The area is taken by value, so painting uses up 60 of a copy and the caller's rectangle stays as
// it was.
void paintStudioHeading (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (18.0f));
    g.drawText ("Select Studio", area.removeFromTop (30), juce::Justification::topLeft, true);
    g.setFont (brvn::fonts::montserratRegular().withHeight (14.0f));
    g.drawText ("Connect performers to studios in the Prepare Credits tab. Then, select the studio here to have the "
                "performers for a session automatically populate.",
                area.removeFromTop (30),
                juce::Justification::topLeft,
                true);
}

void showProducers (brvn::ComboBox& box, const juce::Array<brvn::Participant>& producers)
{
    // With an asynchronous notification the box's listeners run after this function has returned,
    // so they meet the refilled box and not the empty one in between.
    box.clear (juce::sendNotificationAsync);

    // Ids are the index plus one because JUCE keeps id 0 for no selection; producerChosen()
    // subtracts the one again.
    for (int i = 0; i < producers.size(); ++i)
        box.addItem (producers.getReference (i).name.get(), i + 1);

    // The bound producer shows again if it is among the new names.
    box.setText (box.valueBacker.value.toString(), juce::dontSendNotification);
    setNoSelectionText (box, producers.isEmpty() ? "Select a studio for producers to appear" : "Select producer");
}

void connectSessionTimes (SessionTimeEditorContainer& section,
                          brvn::ValueTreeObjectArray<SessionTimeInfo>& blocks,
                          std::function<void()> layoutChanged)
{
    // The listener only hears of blocks added from now on, which is why the loop below has to
    // create the rows for those already in the list.
    blocks.tree.addListener (&section);

    for (const auto& block : blocks.getObjects())
        section.addNewTimeEditor (block);

    // Both button callbacks hold the list by reference, so the list must outlive the section. They
    // change only the list; the rows follow through the listener.
    section.onAddSessionTime = [&blocks] { blocks.addObject (SessionTimeInfo (nullptr)); };
    section.onRemoveSessionTime = [&blocks] (const SessionTimeInfo& block)
    {
        for (const auto& listed : blocks.getObjects())
        {
            // Comparing ValueTrees asks whether both refer to the same node, not whether their
            // contents match, so of two blocks with equal times the right one goes.
            if (listed.tree == block.tree)
            {
                blocks.removeObject (listed);
                // Removal changes the array being looped over, so the loop must end here.
                return;
            }
        }
    };
    section.onLayoutChanged = std::move (layoutChanged);
}
} // namespace sessionSections

using sessionSections::nextRow;
using sessionSections::setNoSelectionText;

// Both tests count: a text that names no item leaves JUCE's selected id at 0 although the box
// shows something. A bound id without an item, such as 9 among six recording types, also reads as
// 0.
bool showsNoItem (const juce::ComboBox& box) { return box.getSelectedId() == 0 || box.getText().isEmpty(); }

juce::Array<SessionTrack> sessionTracksOf (const juce::Array<SagRecording>& recordings)
{
    juce::Array<SessionTrack> tracks;

    // Each caption joins number and title, so track "3" titled "Song" becomes "3 - Song", and the
    // recording's reference goes with it to identify the track.
    for (const auto& recording : recordings)
        tracks.add (
            { recording.recording_reference.get(), recording.track_number.get() + " - " + recording.title.get() });

    return tracks;
}

//==============================================================================
StudioSectionBase::StudioSectionBase (const juce::String& sectionName) : SessionEditorComponentBase (sectionName)
{
    for (auto* c : std::initializer_list<juce::Component*> { &studioBox, &cityField, &stateField, &dateField })
        addAndMakeVisible (c);

    setNoStudioText ("Select files for studios to appear");
}

void StudioSectionBase::setNoStudioText (const juce::String& text) { setNoSelectionText (studioBox.component, text); }

void StudioSectionBase::showStudios (const juce::StringArray& studios)
{
    auto& box = studioBox.component;

    // Studios are appended with ids that continue from the items present: after two items the next
    // gets id 3. To replace a list, empty the box first, as reset() does.
    for (const auto& studio : studios)
        box.addItem (studio, box.getNumItems() + 1);

    setNoStudioText (studios.isEmpty() ? "Select files for studios to appear" : "Select studio");
}

void StudioSectionBase::reset()
{
    studioBox.component.clear (juce::sendNotificationAsync);
    setNoStudioText ("Select files for studios to appear");
    // The texts and the date boxes are cleared with notifications, so whatever listens to them
    // hears of the reset as it would of a user's edit.
    cityField.component.setText ({}, true);
    stateField.component.setText ({}, true);

    for (auto* box :
         std::initializer_list<juce::ComboBox*> { &dateField.yearBox, &dateField.monthBox, &dateField.dayBox })
        box->setSelectedId (0, juce::sendNotificationAsync);
}

void StudioSectionBase::paint (juce::Graphics& g)
{
    SessionEditorComponentBase::paint (g);
    sessionSections::paintStudioHeading (g, getInnerArea());
}

void StudioSectionBase::layOutStudioRows (juce::Rectangle<int>& area)
{
    studioBox.setBounds (nextRow (area));

    auto cityRow = nextRow (area);
    // The city gets half the row less the 35 gap and the state the rest: 900 wide gives 415, 35
    // and 450. Below 70 the subtraction turns negative, hence the floor at 0.
    const auto cityWidth = juce::jmax (0, juce::jmin (cityRow.getWidth(), cityRow.getWidth() / 2 - 35));
    cityField.setBounds (cityRow.removeFromLeft (cityWidth));
    cityRow.removeFromLeft (juce::jmin (35, cityRow.getWidth()));
    stateField.setBounds (cityRow);

    dateField.setBounds (nextRow (area).withWidth (juce::jmin (475, area.getWidth())));
}

bool StudioSectionBase::detectEmptyRequiredFields (bool keepHighlights)
{
    // Only the studio is required here; an empty city, state or date is not reported.
    return checkRequired (studioBox.component, ! showsNoItem (studioBox.component), keepHighlights);
}

//==============================================================================
SagSessionStudioEditor::SagSessionStudioEditor (SagFormGeneratorState& state)
    : StudioSectionBase ("SagSessionStudioEditor")
{
    studioBox.component.valueBacker.value.referTo (propertyValue (state, SagFormGeneratorIds::recording_studio));
    textBindings.bind (cityField.component, state.tree, SagFormGeneratorIds::record_co_city, state.undoManager);
    textBindings.bind (stateField.component, state.tree, SagFormGeneratorIds::record_co_state, state.undoManager);
    dateField.value.referTo (propertyValue (state, SagFormGeneratorIds::recording_date));
}

void SagSessionStudioEditor::resized()
{
    // The heading painted by the base class takes two strips of 30, so trimming 75 starts the rows
    // 15 below it.
    auto area = getInnerArea().withTrimmedTop (75);
    layOutStudioRows (area);
}

//==============================================================================
SagProducerEditor::SagProducerEditor (SagFormGeneratorState& state) : SessionEditorComponentBase ("SagProducerEditor")
{
    for (auto* c : std::initializer_list<juce::Component*> { &producerBox, &addressField, &phoneField })
        addAndMakeVisible (c);

    // The list of producers is still empty while the bindings are set up, so a change reported now
    // ends at the range check in producerChosen() and leaves address and phone alone.
    producerBox.component.onComboBoxChanged = [this] { producerChosen(); };
    producerBox.component.valueBacker.value.referTo (propertyValue (state, SagFormGeneratorIds::producer));
    textBindings.bind (addressField.component, state.tree, SagFormGeneratorIds::producer_address, state.undoManager);
    textBindings.bind (phoneField.component, state.tree, SagFormGeneratorIds::producer_phone, state.undoManager);
}

void SagProducerEditor::producerChosen()
{
    const auto id = producerBox.component.getSelectedId();

    // Id 0 means that nothing is chosen or that the bound name is not in the list. Returning keeps
    // the address and phone, which may have been typed by hand.
    if (id < 1 || id > producers.size())
        return;

    const auto& chosen = producers.getReference (id - 1);
    addressField.component.setText (chosen.getSingleLineAddress(), true);
    phoneField.component.setText (chosen.phone.get(), true);
}

void SagProducerEditor::setSessionProducers (const juce::Array<brvn::Participant>& newProducers)
{
    // The list has to be replaced before the box is refilled, since the item ids index into it.
    // Passing the section's own list just rebuilds the box.
    if (&newProducers != &producers)
        producers = newProducers;

    sessionSections::showProducers (producerBox.component, producers);
}

void SagProducerEditor::resized()
{
    auto area = getInnerArea();

    for (auto* row : std::initializer_list<juce::Component*> { &producerBox, &addressField, &phoneField })
        row->setBounds (nextRow (area));
}

bool SagProducerEditor::detectEmptyRequiredFields (bool keepHighlights)
{
    return checkRequired (producerBox.component, ! showsNoItem (producerBox.component), keepHighlights);
}

//==============================================================================
SagSessionTypeEditor::SagSessionTypeEditor (SagFormGeneratorState& state)
    : SessionEditorComponentBase ("SagSessionTypeEditor")
{
    addAndMakeVisible (typeBox);
    addRecordingTypeItems (typeBox.component);
    // This box is bound by id, not by text, so the tree stores the type's number. The items go in
    // first so that an id already stored finds its item.
    typeBox.component.getSelectedIdAsValue().referTo (propertyValue (state, SagFormGeneratorIds::recording_type));
}

void SagSessionTypeEditor::addRecordingTypeItems (juce::ComboBox& box)
{
    static const auto types = SagRecordingType::getAllTypes();

    // The ids come from the type table and not from the position, because they are what the form
    // stores.
    for (const auto& type : types)
        box.addItem (type.name, type.id);
}

void SagSessionTypeEditor::resized()
{
    auto area = getInnerArea();
    typeBox.setBounds (nextRow (area));
}

bool SagSessionTypeEditor::detectEmptyRequiredFields (bool keepHighlights)
{
    return checkRequired (typeBox.component, ! showsNoItem (typeBox.component), keepHighlights);
}

//==============================================================================
SagSessionEditorContainer::SagSessionEditorContainer (SagFormGeneratorState& formState)
    : brvn::ViewportChild ("SagSessionEditorContainer"), studioEditor (formState), producerEditor (formState),
      jobNumberEditor (formState.tree.getPropertyAsValue (SagFormGeneratorIds::job_number, formState.undoManager)),
      typeEditor (formState),
      sections { &studioEditor, &producerEditor, &jobNumberEditor, &sessionTimeEditor, &typeEditor }, state (formState)
{
    // The order in the sections array is the order on the page, and layout and height both loop
    // over it, so a new section has to be listed there too.
    for (auto* section : sections)
        addAndMakeVisible (section);

    sessionSections::connectSessionTimes (sessionTimeEditor,
                                          state.sessionTimeList,
                                          [this]
                                          {
                                              // The callback is looked up at each change, so it
                                              // may be set after construction. Calling a copy
                                              // keeps it alive even if the call replaces
                                              // onLayoutChanged.
                                              if (auto callback = onLayoutChanged)
                                                  callback();
                                          });
}

SagSessionEditorContainer::~SagSessionEditorContainer()
{
    // The list belongs to the form's state, which outlives the page. The listener has to go here,
    // before the section it points to is destroyed with the other members.
    state.sessionTimeList.tree.removeListener (&sessionTimeEditor);
}

void SagSessionEditorContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void SagSessionEditorContainer::resized() { sessionSections::stackSections (*this, sections); }

int SagSessionEditorContainer::getDesiredHeight()
{
    // Stacking starts at 25 and leaves 25 between sections, so the last of the five ends at their
    // summed heights plus 125; 175 leaves 50 free below it. Another section would need 25 more.
    auto height = 175;

    for (auto* section : sections)
        height += section->getDesiredHeight();

    return height;
}
