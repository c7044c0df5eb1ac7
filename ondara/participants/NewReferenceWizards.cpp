/*
 * Implements the dialogs that create a publisher or a studio participant. The base class draws the
 * title, places the buttons and passes their clicks to onCreate and onCancel; a subclass adds its
 * fields, decides when "Create" is enabled and turns the fields into a participant. Return in a
 * name field takes the same path as a click on "Create". Nothing is created on that click itself:
 * the owner calls createParticipant() when it wants the result.
 */
#include "NewReferenceWizards.h"
#include <brvn_fonts/brvn_fonts.h>

NewReferenceWizard::NewReferenceWizard (const juce::String& titleText)
    : brvn::PopoverComponent (600, 280), title (titleText)
{
    addAndMakeVisible (createButton);
    // Off until a subclass's change handler finds its fields filled in, since they start out
    // empty.
    createButton.setEnabled (false);
    createButton.onClick = [this]
    {
        if (onCreate)
            onCreate();
    };

    addAndMakeVisible (cancelButton);
    cancelButton.onClick = [this]
    {
        if (onCancel)
            onCancel();
    };
}

NewReferenceWizard::~NewReferenceWizard() = default;

void NewReferenceWizard::paint (juce::Graphics& g)
{
    brvn::PopoverComponent::paint (g);

    // The title sits in a band up to 50 high, 25 below the panel's top and 50 in from each side.
    // The jmax calls keep the sizes from going negative in a small panel.
    const auto bubble = getPanelBounds();
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (24.0f));
    g.drawText (title,
                bubble.getX() + 50,
                bubble.getY() + 25,
                juce::jmax (0, bubble.getWidth() - 100),
                juce::jmax (0, juce::jmin (bubble.getHeight() - 50, 50)),
                juce::Justification::centred,
                true);
}

void NewReferenceWizard::resized()
{
    // For a panel of 600 by 280 the area is 500 by 145 and ends 25 above the bottom.
    const auto bubble = getPanelBounds();
    juce::Rectangle<int> area (bubble.getX() + 50,
                               bubble.getY() + 110,
                               juce::jmax (0, bubble.getWidth() - 100),
                               juce::jmax (0, bubble.getHeight() - 135));

    // The fields take their share before the button row does, so in a panel that is too low the
    // buttons shrink first.
    layoutSubComponents (area);

    // With 500 of width, the insets leave 430: 110 for each button and a gap of 210 between them.
    auto row = area.removeFromBottom (juce::jmin (area.getHeight(), 40));
    row.removeFromLeft (juce::jmin (35, row.getWidth()));
    row.removeFromRight (juce::jmin (35, row.getWidth()));

    const auto cancelWidth = juce::jmin (row.getWidth(), 110);
    cancelButton.setBounds (row.removeFromLeft (cancelWidth));
    createButton.setBounds (row.removeFromRight (juce::jmin (row.getWidth(), 110)));
}

void NewReferenceWizard::layoutSubComponents (juce::Rectangle<int>&) {}

// Return in a field bypasses the button, so the enabled state is tested here; an incomplete form
// then ignores the key.
void NewReferenceWizard::clickCreateIfEnabled()
{
    if (createButton.isEnabled())
        createButton.triggerClick();
}

namespace
{
// Builds a participant with a single role. The null undo manager keeps the added role out of any
// undo history, and the role's tree outlives the temporary because ValueTree shares its data by
// reference.
brvn::Participant makeOrganisation (const juce::String& name, const juce::String& category, const juce::String& detail)
{
    brvn::Participant participant (nullptr, false);

    if (participant.name.get() != name)
        participant.name = name;

    participant.roleList.tree.appendChild (brvn::ParticipantRole (category, detail).tree, nullptr);
    return participant;
}
} // namespace

//==============================================================================
NewPublisherWizard::PublisherNameEditor::PublisherNameEditor()
    : brvn::Labeled<brvn::MirolaRequiredEditor, brvn::Label, juce::Component> ("Publisher Name", 110)
{
}

NewPublisherWizard::NewPublisherWizard() : NewReferenceWizard ("Create New Publisher")
{
    nameEditor.setWantsKeyboardFocus (true);
    addAndMakeVisible (nameEditor);

    auto& editor = nameEditor.component;
    editor.setTextToShowWhenEmpty ("Enter publisher name", juce::Colours::lightgrey);
    // A name of blanks alone does not count, so deleting the text switches "Create" off again.
    editor.onTextChange = [this] { createButton.setEnabled (! brvn::isBlank (nameEditor.component.getText())); };
    editor.onReturnKey = [this] { clickCreateIfEnabled(); };
}

NewPublisherWizard::~NewPublisherWizard() = default;

brvn::Participant NewPublisherWizard::createParticipant() const
{
    // The role is picked by position, as the second "Organization" entry, so it depends on the
    // order of that list. With fewer than two entries the category and detail are both empty.
    const auto organisationRoles = brvn::rin1p1::roles::getRolesForCategory ("Organization");
    const auto hasPublisherRole = organisationRoles.size() >= 2;

    return makeOrganisation (nameEditor.component.getText(),
                             hasPublisherRole ? organisationRoles.getReference (1).category : juce::String(),
                             hasPublisherRole ? organisationRoles.getReference (1).userFacingValue : juce::String());
}

void NewPublisherWizard::layoutSubComponents (juce::Rectangle<int>& area)
{
    nameEditor.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 25)));
}

//==============================================================================
NewStudioWizard::StudioNameEditor::StudioNameEditor()
    : brvn::Labeled<brvn::MirolaRequiredEditor, brvn::Label, juce::Component> ("Studio Name", 100)
{
}

NewStudioWizard::NewStudioWizard() : NewReferenceWizard ("Create New Studio")
{
    nameEditor.setWantsKeyboardFocus (true);
    addAndMakeVisible (nameEditor);
    addAndMakeVisible (sessionTypeBox);

    auto& editor = nameEditor.component;
    editor.setTextToShowWhenEmpty ("Enter studio name", juce::Colours::lightgrey);
    editor.onTextChange = [this] { updateCreateButton(); };
    editor.onReturnKey = [this] { clickCreateIfEnabled(); };

    // Ids start at 1 because a juce::ComboBox reserves 0 for "nothing selected".
    int id = 1;

    for (const auto& sessionType : brvn::rin1p1::roles::getRolesForCategory ("Studio"))
        sessionTypeBox.addItem (sessionType.userFacingValue, id++);

    sessionTypeBox.setTextWhenNothingSelected ("Select session type");
    sessionTypeBox.onChange = [this] { updateCreateButton(); };
}

NewStudioWizard::~NewStudioWizard() = default;

// Runs on a change of either field, as both are needed: a name without a session type, or the
// reverse, keeps "Create" off.
void NewStudioWizard::updateCreateButton()
{
    createButton.setEnabled (! brvn::isBlank (nameEditor.component.getText()) && sessionTypeBox.getText().isNotEmpty());
}

// Takes the fields as they stand and checks nothing; the state of "Create" is what guards against
// an empty name or session type.
brvn::Participant NewStudioWizard::createParticipant() const
{
    return makeOrganisation (nameEditor.component.getText(), "Studio", sessionTypeBox.getText());
}

void NewStudioWizard::layoutSubComponents (juce::Rectangle<int>& area)
{
    // A row of 500 gives 250 to the name, 5 to the gap and 245 to the session type.
    auto row = area.removeFromTop (juce::jmin (area.getHeight(), 25));
    nameEditor.setBounds (row.removeFromLeft (row.getWidth() / 2));
    row.removeFromLeft (juce::jmin (5, row.getWidth()));
    sessionTypeBox.setBounds (row);
}
