/*
 * Builds the editing view of one participant from three separate components: a two-column form, a
 * header strip with saved profiles, and a row of buttons. The form's constructor ties its widgets
 * to properties of the participant's tree node, so the node is the shared state: edits write to
 * it, and the checks before a role change read it back. A role change goes through
 * confirmCategoryChange(), which asks and alters nothing, and setFieldsEnabledForCategory(), which
 * does the clearing and disabling. The header and the button row do layout and their own small
 * interactions. The layouts clamp sizes at zero, so a window that is too small shrinks parts
 * instead of giving them negative bounds.
 */
#include "ParticipantEditorFields.h"
#include <brvn_fonts/brvn_fonts.h>

// The 24 and 15 equal the defaults of rowHeight and rowGap. Those members are declared after
// publisherList, so they are not initialised yet at this point and cannot be passed here.
// resized() works out the list's height from the members, so a change to either pair of numbers
// has to be made in both places.
ParticipantEditorFields::ParticipantEditorFields (brvn::Participant& participant, brvn::RoleReferenceItemManager& m)
    : brvn::ViewportChild ("ParticipantEditorFields"), manager (m),
      publisherList (participant.publisherRefList.tree, participant.undoManager, m.publisherItems, 24, 15),
      roleList (participant.roleList.tree, participant.undoManager, m.studioItems), participantTree (participant.tree)
{
    auto* um = participant.undoManager;
    // A ValueTree is a handle to a shared node, so this copy, like participantTree, reads and
    // writes the participant's own data.
    auto tree = participant.tree;
    namespace ids = brvn::ParticipantIds;

    // Each editor is paired with the property it edits. A new plain text field needs an entry here
    // as well as a place in the child list below and in resized().
    const std::pair<juce::TextEditor*, juce::Identifier> textFields[] = {
        { nameField.editor, ids::name },
        { legalNameField.editor, ids::legal_name },
        { otherAliasesField.editor, ids::other_aliases },
        { ipnField.field->editor, ids::ipn },
        { isniField.field->editor, ids::isni },
        { address1Field.editor, ids::address1 },
        { address2Field.editor, ids::address2 },
        { cityField.editor, ids::city },
        { stateField.editor, ids::state },
        { postCodeField.editor, ids::post_code },
        { rightsOrganizationField.editor, ids::rights_organization },
        { emailField.editor, ids::email },
        { phoneField.editor, ids::phone },
        { ipiCaeField.editor, ids::ipi_cae },
        { notesField.editor, ids::notes },
        { ssnField.editor, ids::ssn },
    };

    // The bindings are kept in a member declared after the editors. Members are destroyed in
    // reverse order, so the bindings go before the editors they are attached to.
    for (auto& [editor, property] : textFields)
        textBindings.bind (*editor, tree, property, um);

    // referTo makes the widget's value share the property's source instead of copying it: a choice
    // writes the property through the undo manager, and a change made to the node elsewhere shows
    // in the widget.
    isCreditedField.component.value.referTo (tree.getPropertyAsValue (ids::is_credited, um));
    isFeaturedField.component.value.referTo (tree.getPropertyAsValue (ids::is_featured, um));
    // A file that gave no answer shows a new participant's; the answer the user picks, even
    // that one, is written from then on.
    isFeaturedField.component.onPicked = [tree, um] (const juce::String&) mutable
    { tree.removeProperty (ids::featured_not_stated, um); };
    countryField.component.valueBacker.value.referTo (tree.getPropertyAsValue (ids::country, um));
    countryOfParticipationField.component.valueBacker.value.referTo (
        tree.getPropertyAsValue (ids::country_of_performance, um));
    birthDateField.value.referTo (tree.getPropertyAsValue (ids::birth_date, um));
    participationDateField.value.referTo (tree.getPropertyAsValue (ids::participation_date, um));

    // Only the last four digits of a social security number belong in a credits file; a
    // longer number stored earlier is shown as it is.
    ssnField.editor->setInputRestrictions (4, "0123456789");

    // Passing true makes this the path that clears. It clears without asking, so the question has
    // to come through canChangeCategoryTo beforehand.
    roleList.onRoleCategoryChanged = [this] (const juce::String& category)
    { setFieldsEnabledForCategory (category, true); };
    roleList.canChangeCategoryTo = [this] (const juce::String& category) { return confirmCategoryChange (category); };

    // setFieldsEnabledForCategory() enables fields by walking the form's children, so a field left
    // out of this list would be neither shown nor enabled again after an organisation role.
    for (auto* c : std::initializer_list<juce::Component*> { &nameField,
                                                             &legalNameField,
                                                             &otherAliasesField,
                                                             &ipnField,
                                                             &isniField,
                                                             &address1Field,
                                                             &address2Field,
                                                             &cityField,
                                                             &stateField,
                                                             &postCodeField,
                                                             &rightsOrganizationField,
                                                             &emailField,
                                                             &phoneField,
                                                             &ipiCaeField,
                                                             &isCreditedField,
                                                             &isFeaturedField,
                                                             &notesField,
                                                             &ssnField,
                                                             &countryOfParticipationField,
                                                             &countryField,
                                                             &birthDateField,
                                                             &participationDateField,
                                                             &publisherList,
                                                             &roleList })
        addAndMakeVisible (c);

    // The first role that has a category decides, without touching what the participant holds.
    for (const auto& role : participant.roleList.getObjects())
    {
        const juce::String category = role.category.get();

        // Roles without a category are passed over: with categories "", "Studio" and a third one,
        // "Studio" decides. When no role has a category the loop ends without a call and the
        // fields stay enabled, as components are from the start.
        if (category.isNotEmpty())
        {
            // The clearing flag keeps its default of false, so opening a participant that is an
            // organisation and still has a legal name shows that name disabled and leaves it
            // stored.
            setFieldsEnabledForCategory (category);
            break;
        }
    }
}

ParticipantEditorFields::~ParticipantEditorFields() = default;

bool ParticipantEditorFields::isOrganisationCategory (const juce::String& category)
{
    // The catalogue is asked once, at the first call, and the answer is kept for the rest of the
    // run.
    static const auto organisationCategories = brvn::rin1p1::roles::getCategoriesForMetaCategory ("Organization");
    return organisationCategories.contains (category);
}

// The same eight fields appear in three places: here for disabling, in
// getFilledPersonOnlyFieldNames() for the question, and in setFieldsEnabledForCategory() for
// clearing. They must be changed together. A field cleared but not named there would be lost
// without warning, and one listed only here would be disabled with its content kept.
juce::Array<juce::Component*> ParticipantEditorFields::getPersonOnlyFields()
{
    return { &legalNameField, &otherAliasesField, &birthDateField,  &rightsOrganizationField,
             &ipnField,       &isCreditedField,   &isFeaturedField, &publisherList };
}

// Works from the stored properties, not from the widgets. The names come out in the order of
// getPersonOnlyFields(), which is why the birth date stands between two loops over text
// properties. The dashes of a date are dropped before the test, so "--" counts as empty while
// "1980--" counts as filled.
juce::StringArray ParticipantEditorFields::getFilledPersonOnlyFieldNames() const
{
    namespace ids = brvn::ParticipantIds;
    // A property the node does not have reads as an empty string, so a missing property and an
    // empty one are treated alike.
    const auto text = [this] (const juce::Identifier& property) { return participantTree[property].toString(); };
    juce::StringArray names;

    for (const auto& [label, property] :
         { std::pair { "Legal Name", ids::legal_name }, std::pair { "Other Aliases", ids::other_aliases } })
        if (! brvn::isBlank (text (property)))
            names.add (label);

    // A date the user has not picked any part of is stored with its separators only.
    if (! brvn::isBlank (text (ids::birth_date).removeCharacters ("-")))
        names.add ("Birth Date");

    for (const auto& [label, property] :
         { std::pair { "Rights Organization", ids::rights_organization }, std::pair { "IPN", ids::ipn } })
        if (! brvn::isBlank (text (property)))
            names.add (label);

    // A flag counts when the user gave an answer other than the one every new participant has.
    const auto fresh = brvn::Participant::createDefault();

    // An empty flag is no answer and is skipped. The comparison is made on text, so a stored
    // number 1 and a stored string "1" count as the same answer.
    for (const auto& [label, property] :
         { std::pair { "Is Credited", ids::is_credited }, std::pair { "Featured Artist", ids::is_featured } })
        if (text (property).isNotEmpty() && text (property) != fresh[property].toString())
            names.add (label);

    // The list may hold a reference with nothing in it, such as the one left after clearing, so
    // the number of children says nothing and the contents are looked at.
    for (const auto& reference : publisherList.listTree)
    {
        // One filled property is enough: a row with no name but a split of 50 would still lose
        // data and is reported.
        if (! brvn::isBlank (reference[brvn::PublisherRefIds::name].toString())
            || ! brvn::isBlank (reference[brvn::PublisherRefIds::order_index].toString())
            || ! brvn::isBlank (reference[brvn::PublisherRefIds::split].toString()))
        {
            // Stopping at the first filled reference keeps "Publisher" from being listed twice
            // when there are several.
            names.add ("Publisher");
            break;
        }
    }

    return names;
}

// The stored data decides whether to ask, not the current role. A participant that already is an
// organisation but still holds a legal name from its file therefore brings up the question again
// when another organisation role is chosen. The box's result is compared with 1, so any other
// result refuses the change.
bool ParticipantEditorFields::confirmCategoryChange (const juce::String& category)
{
    if (! isOrganisationCategory (category))
        return true;

    const auto filled = getFilledPersonOnlyFieldNames();

    if (filled.isEmpty())
        return true;

    // The editor has no undo: Return keeps the role and every field.
    return brvn::AlertWindow::confirmIrreversible ({ "Change to an Organization Role?",
                                                     "An organization has no person's details. Choosing this role "
                                                     "clears:\n\n"
                                                         + filled.joinIntoString (", ")
                                                         + "\n\nCancel keeps the current role and every field.",
                                                     "Clear and Change",
                                                     "Cancel",
                                                     {} },
                                                   this,
                                                   this)
           == 1;
}

// Runs in a fixed order: enable everything, stop there for a category that is not an
// organisation's, clear if asked to, then disable. Going back to a person's role enables the
// fields again but does not bring back what was cleared.
void ParticipantEditorFields::setFieldsEnabledForCategory (const juce::String& category, bool clearPersonOnlyFields)
{
    for (auto* child : getChildren())
        child->setEnabled (true);

    if (! isOrganisationCategory (category))
        return;

    if (clearPersonOnlyFields)
    {
        // The true asks the editor to send its change message, as typing would, so that whatever
        // listens to the editor learns of the empty text.
        legalNameField.editor->setText ({}, true);
        otherAliasesField.editor->setText ({}, true);
        // The value refers to the node's property since the constructor, so assigning it clears
        // the stored date too. The two flags below are reset in the same way.
        birthDateField.value = juce::String();
        rightsOrganizationField.editor->setText ({}, true);
        ipnField.field->editor->setText ({}, true);
        // The flags go back to a new participant's answers rather than to no answer: a file
        // has no empty flag, so an empty one would come back from the file as an answer and
        // the same document would be saved differently the next time.
        const auto fresh = brvn::Participant::createDefault();
        isCreditedField.component.value = fresh[brvn::ParticipantIds::is_credited];
        isFeaturedField.component.value = fresh[brvn::ParticipantIds::is_featured];

        auto& references = publisherList.listTree;

        // Counting down keeps the remaining indexes valid, since a removal shifts the children
        // after it. Three references go as 2, 1, 0, and an empty list skips the loop.
        for (int i = references.getNumChildren(); --i >= 0;)
            references.removeChild (i, publisherList.undoManager);

        // A node can have only one parent, so a newly made reference is added at each clearing.
        references.appendChild (brvn::ParticipantPublisherRef::createDefault(), publisherList.undoManager);
    }

    // A JUCE component counts as enabled only while its parents are, so disabling publisherList
    // also covers the rows inside it.
    for (auto* field : getPersonOnlyFields())
        field->setEnabled (false);
}

void ParticipantEditorFields::resized()
{
    // The 40 is a margin of 20 on both sides, and each column gives up 5 for the gutter. At a
    // width of 840, avail is 800 and half is 400: the left column runs from 20 to 415 and the
    // right one from 425 to 820. With an odd width the left column gets the extra pixel.
    const auto avail = juce::jmax (getWidth() - 40, 0);
    const auto half = avail / 2;

    // Stacks the rows downwards from y. The parameters y and remaining are the lambda's own
    // copies, so the two columns do not affect each other.
    auto placeColumn = [this] (int x,
                               int width,
                               int y,
                               int remaining,
                               std::initializer_list<std::pair<juce::Component*, int>> rows,
                               int gapAfterFirst)
    {
        bool first = true;

        for (auto& [component, height] : rows)
        {
            // A row gets what is left when its full height does not fit. With 50 remaining, a row
            // of 24 and a gap of 15 leave 11 for the next row, and the rows after that get a
            // height of 0.
            const auto h = juce::jmax (0, juce::jmin (remaining, height));
            component->setBounds (x, y, width, h);
            y += h;
            remaining -= h;

            // A negative gapAfterFirst means the usual rowGap; zero or more replaces the gap after
            // the first row alone.
            const auto gap =
                juce::jmax (0, juce::jmin (remaining, first && gapAfterFirst >= 0 ? gapAfterFirst : rowGap));
            y += gap;
            remaining -= gap;
            first = false;
        }
    };

    const auto publisherRows = publisherList.rows.size();
    // Three publishers need 3 * 24 + 2 * 15 = 102. Zero is handled apart because the formula would
    // give -15.
    const auto publisherHeight = publisherRows == 0 ? 0 : publisherRows * rowHeight + (publisherRows - 1) * rowGap;

    placeColumn (20,
                 juce::jmax (avail - half - 5, 0),
                 20,
                 juce::jmax (0, getHeight() - 20),
                 { { &nameField, rowHeight },
                   { &legalNameField, rowHeight },
                   { &otherAliasesField, rowHeight },
                   { &isCreditedField, rowHeight },
                   { &isFeaturedField, rowHeight },
                   { &emailField, rowHeight },
                   { &phoneField, rowHeight },
                   { &isniField, rowHeight },
                   { &ipnField, rowHeight },
                   { &ipiCaeField, rowHeight },
                   { &birthDateField, rowHeight },
                   { &rightsOrganizationField, rowHeight },
                   { &publisherList, publisherHeight } },
                 -1);

    // This column starts 5 higher than the left one, and the gap under the role list is 5 shorter
    // than usual. At the default sizes the notes field gets 4 * (24 + 15) = 156.
    placeColumn (20 + (avail - half) + 5,
                 juce::jmax (half - 5, 0),
                 15,
                 juce::jmax (0, getHeight() - 15),
                 { { &roleList, roleList.getDesiredHeight() },
                   { &participationDateField, rowHeight + brvn::DateField::linkLineHeight },
                   { &countryOfParticipationField, rowHeight },
                   { &address1Field, rowHeight },
                   { &address2Field, rowHeight },
                   { &cityField, rowHeight },
                   { &stateField, rowHeight },
                   { &postCodeField, rowHeight },
                   { &countryField, rowHeight },
                   { &ssnField, rowHeight },
                   { &notesField, 4 * (rowHeight + rowGap) } },
                 rowGap - 5);
}

// The base is 14 rows with 13 gaps, enough for the right column with one role and the notes
// counted as four rows. The height depends on the row counts and not on the width, so it has to be
// asked for again after publishers or roles are added or removed.
int ParticipantEditorFields::getDesiredHeight()
{
    const auto p = publisherList.rows.size();
    const auto r = roleList.roleEditors.size();
    // Extra rows beyond the base. The columns stand side by side, so the larger need counts, not
    // the sum. A further publisher adds one row and a further role two: 3 publishers and 2 roles
    // give max (2, 2) = 2, so 16 rows and 15 gaps, or 609 plus the link line. With no publishers
    // and no roles the result is max (-1, 0) = 0.
    const auto m = juce::jmax (p - 1, r > 1 ? 2 * r - 2 : 0);

    // The right column has the participation date's link on a line of its own.
    return (m + 14) * rowHeight + (m + 13) * rowGap + brvn::DateField::linkLineHeight;
}

//==============================================================================
ParticipantProfileHeader::Theme::Theme()
{
    // Colours set on the look and feel reach the text editors inside the header that have no look
    // and feel or colours of their own.
    setColour (juce::TextEditor::backgroundColourId, brvn::theme::darkGreyBackground);
    setColour (juce::TextEditor::textColourId, brvn::theme::headerGreyText);
    setColour (juce::TextEditor::highlightColourId, brvn::theme::accentColour);
}

juce::Font ParticipantProfileHeader::Theme::getLabelFont (juce::Label& label)
{
    // Only the direct parent is tested. A label without a parent, or one nested deeper, gets the
    // semi-bold font below.
    if (dynamic_cast<brvn::SvgWithLabel*> (label.getParentComponent()) != nullptr)
        return brvn::fonts::montserratRegular().withHeight (20.0f);

    return brvn::fonts::montserratSemiBold().withHeight (20.0f);
}

// The profile box is given localProfiles and not profileManager, because that reference is
// declared later and is not bound yet when the box is built.
ParticipantProfileHeader::ParticipantProfileHeader (brvn::LocalProfileManager& localProfiles)
    : profileBox (localProfiles.profiles), saveProfileButton ("Save As Profile",
                                                              brvn::iconData::SaveLight_svg,
                                                              brvn::iconData::SaveLightOver_svg,
                                                              brvn::iconData::SaveLightDown_svg,
                                                              30),
      deleteProfileButton ("Delete Selected Profile",
                           brvn::iconData::TrashLight_svg,
                           brvn::iconData::TrashLightOver_svg,
                           brvn::iconData::TrashLightDown_svg,
                           30),
      searchButton (brvn::iconData::MagnifierLight_svg,
                    brvn::iconData::MagnifierLightOver_svg,
                    brvn::iconData::MagnifierLightDown_svg),
      profileManager (localProfiles)
{
    setLookAndFeel (&theme);

    addAndMakeVisible (profileBox);
    stopValueEcho (profileBox); // two saved profiles may share a name: the later stays chosen
    addAndMakeVisible (searchButton);
    addAndMakeVisible (saveProfileButton);
    addAndMakeVisible (deleteProfileButton);

    searchButton.onClick = [this] { createNewSearchBox(); };
}

ParticipantProfileHeader::~ParticipantProfileHeader()
{
    // The theme is declared last and so is destroyed first, while the header and its children
    // still exist. JUCE expects a look and feel to be detached before it is deleted.
    setLookAndFeel (nullptr);
    searchBox.reset();
}

void ParticipantProfileHeader::createNewSearchBox()
{
    auto box = std::make_unique<brvn::SearchableStringBox> (false, false);
    // The names are fetched at each opening, so a search opened after a profile was saved or
    // deleted works from the manager's current list.
    box->setStringsToSearch (profileManager.getProfileNames());

    box->onStringSelected = [this] (const juce::String& name)
    {
        // Items are found by index but selected by id, as the two differ in a combo box. The loop
        // runs on after a match: with items A, B, A, choosing A selects the first and then the
        // third, which stays. The asynchronous notification reaches listeners after the loop has
        // finished.
        for (int i = 0; i < profileBox.getNumItems(); ++i)
            if (profileBox.getItemText (i) == name)
                profileBox.setSelectedId (profileBox.getItemId (i), juce::sendNotificationAsync);

        // The box is still inside its own callback: it goes once that has returned.
        juce::Component::SafePointer<ParticipantProfileHeader> safeThis (this);
        // Two things can happen before the call runs. The header may be deleted, which empties
        // safeThis, or a new search may be opened, which must not be closed by the old choice. The
        // raw chosenBox pointer is only compared, not followed, so it does no harm if that box is
        // already gone.
        juce::MessageManager::callAsync (
            [safeThis, chosenBox = searchBox.get()]
            {
                if (safeThis != nullptr && safeThis->searchBox.get() == chosenBox)
                    safeThis->searchBox.reset();
            });
    };

    // The assignment deletes a box that was still open, and deleting a component takes it out of
    // its parent, so at most one search box is shown.
    searchBox = std::move (box);
    addAndMakeVisible (*searchBox);

    const auto target = profileBox.getBounds();
    // The box starts one pixel wide at the left edge of the profile box and grows over it in 200
    // milliseconds. Focus is taken after addAndMakeVisible, because a component must be showing to
    // receive it.
    searchBox->setBounds (target.withWidth (1));
    searchBox->editor->grabKeyboardFocus();

    // While another animation runs (a box opened a moment ago) the box opens at once, rather
    // than staying a sliver until the next layout.
    auto& animator = juce::Desktop::getInstance().getAnimator();

    // The animator is shared by the whole desktop, so an animation of any component counts here,
    // not just one in this header.
    if (animator.isAnimating())
        searchBox->setBounds (target);
    else
        animator.animateComponent (searchBox.get(), target, 1.0f, 200, false, 0.2, 1.0);
}

void ParticipantProfileHeader::paint (juce::Graphics& g) { g.fillAll (brvn::theme::darkGreyBackground); }

void ParticipantProfileHeader::resized()
{
    // The 70 is 40 on the left and 30 on the right; the 14 is 7 above and below. The row is then
    // filled from the right, so in a narrow header the save button gets its space first and the
    // delete button what remains.
    const auto w = juce::jmax (getWidth() - 70, 0);
    const auto h = juce::jmax (getHeight() - 14, 0);
    const auto half = w / 2;

    auto right = 40 + w;
    auto remaining = w;

    // The slot includes a gap of 10 to the right of the button, which leaves the button 150 wide;
    // the delete button's slot of 225 leaves it 215.
    const auto saveSlot = juce::jmin (remaining, 160);
    right -= saveSlot;
    remaining -= saveSlot;
    saveProfileButton.setBounds (right, 7, juce::jmax (0, saveSlot - 10), h);

    const auto deleteSlot = juce::jmin (remaining, 225);
    right -= deleteSlot;
    deleteProfileButton.setBounds (right, 7, juce::jmax (0, deleteSlot - 10), h);

    // The box takes half the row, less where the buttons on the right would lie over it and
    // the search button beside it.
    const auto searchSize = juce::jmin (w - half, h);
    // At a size of 870 by 44, w is 800, h is 30 and the delete button starts at 455. The limit
    // from the buttons is 455 - 40 - 5 - 30 - 10 = 370, below half - 10 = 390, so the box is 370
    // wide and the search button ends at 445. In a wider header the half decides; in a very narrow
    // one the result stops at 0.
    const auto boxWidth = juce::jlimit (0, juce::jmax (half - 10, 0), right - 40 - 5 - searchSize - 10);
    profileBox.setBounds (40, 7, boxWidth, h);
    searchButton.setBounds (40 + boxWidth + 5, 7, searchSize, searchSize);

    // An open search box covers the profile box and has to follow it when the header changes size.
    if (searchBox != nullptr)
        searchBox->setBounds (profileBox.getBounds());
}

//==============================================================================
ParticipantOperationsMenu::ParticipantOperationsMenu()
{
    // The list names its element type because the Done button has a different class from the
    // others; the loop below can deduce its type from three buttons of one class.
    for (auto* b :
         std::initializer_list<juce::Component*> { &doneButton, &deleteButton, &loadFromUrlButton, &addToAllButton })
        addAndMakeVisible (b);

    // The three secondary actions are framed in the accent colour, as on a white page they
    // would otherwise show as text alone.
    for (auto* b : { &deleteButton, &loadFromUrlButton, &addToAllButton })
        b->outlineColour = brvn::theme::accentColour;
}

ParticipantOperationsMenu::~ParticipantOperationsMenu() = default;

void ParticipantOperationsMenu::resized()
{
    // Buttons are cut from the right edge, so Done stands rightmost and the last entry leftmost.
    // All four need a width of 615 with the margin of 20 and the gaps. At 600 the first three keep
    // their size and "Add to All Loaded RINs" shrinks to 185.
    auto area = getLocalBounds();
    area.removeFromRight (juce::jmin (20, area.getWidth()));
    bool first = true;

    for (auto [button, width] : std::initializer_list<std::pair<juce::Component*, int>> {
             { &doneButton, 100 }, { &deleteButton, 100 }, { &loadFromUrlButton, 150 }, { &addToAllButton, 200 } })
    {
        if (! first)
            area.removeFromRight (juce::jmin (15, area.getWidth()));

        button->setBounds (area.removeFromRight (juce::jmin (width, area.getWidth())));
        first = false;
    }
}
