/*
 * Switches one participant row between its summary and its form and keeps the row's height known
 * even when neither exists. Both views are given the same participant, so either can be deleted
 * and built again from it, with its callbacks wired anew each time. setCollapsed chooses the view,
 * and the list then lays out again through the row's callbacks. In a row built on demand,
 * releaseViews drops the views and the height comes from the nodes, cached until they change. The
 * profile actions copy between this participant and the local profiles.
 */
#include "ParticipantEditor.h"

// shaded is declared after participant in the class, so the participant is ready when its place is
// read here.
ParticipantEditor::ParticipantEditor (const juce::ValueTree& participantNode,
                                      brvn::RoleReferenceItemManager& manager,
                                      brvn::LocalProfileManager& localProfiles)
    : participant (participantNode, nullptr), roleReferenceItemManager (manager), localProfileManager (localProfiles),
      shaded (CollapsedParticipantEditor::isShadedPlace (participant))
{
    buildSummary();
}

void ParticipantEditor::buildSummary()
{
    // The shade is that of the row's place when the row was made, whenever its summary is built.
    collapsedEditor = std::make_unique<CollapsedParticipantEditor> (participant, shaded);
    // setDragEnabled may have been called while there was no summary; the row remembers the flag
    // and hands it over here. The summary starts hidden and without bounds, which the caller sets.
    collapsedEditor->dragEnabled = dragEnabled;
    addChildComponent (*collapsedEditor);
    setCollapsedEditorCallbacks();
}

void ParticipantEditor::setBuiltOnDemand()
{
    // Only rows built on demand go without a summary and so need to hear when the cached height is
    // out of date.
    if (! builtOnDemand)
        participant.tree.addListener (this);

    // Set first, because releaseViews refuses rows that are not built on demand.
    builtOnDemand = true;
    releaseViews();
}

void ParticipantEditor::buildViews()
{
    // An expanded row already has its form from setCollapsed. The bounds are set directly rather
    // than through resized(), which would lay out the parent as well.
    if (collapsed && collapsedEditor == nullptr)
    {
        buildSummary();
        collapsedEditor->setVisible (true);
        collapsedEditor->setBounds (getLocalBounds());
    }
}

bool ParticipantEditor::releaseViews()
{
    if (! builtOnDemand || ! collapsed || profilePopover != nullptr || hasKeyboardFocus (true)
        || isMouseButtonDown (true) || isBeingDragged)
        return false;

    // A collapsed row can still own a form, left from an earlier opening or built ahead by the
    // list, and work in progress on it keeps both views.
    if (expandedEditor != nullptr)
    {
        auto& form = *expandedEditor;

        if (form.publisherWizard != nullptr || form.studioWizard != nullptr
            || (form.badge != nullptr && form.isTimerRunning()))
            return false;
    }

    expandedEditor.reset();
    collapsedEditor.reset();
    return true;
}

void ParticipantEditor::setDragEnabled (bool shouldBeEnabled)
{
    dragEnabled = shouldBeEnabled;

    if (collapsedEditor != nullptr)
    {
        collapsedEditor->dragEnabled = shouldBeEnabled;

        // Turning dragging off hides a grip that is showing; turning it on leaves its visibility
        // alone.
        if (! shouldBeEnabled)
            collapsedEditor->dragHandle->setVisible (false);
    }
}

ParticipantEditor::~ParticipantEditor()
{
    // Removing a listener that was never added does nothing, so rows not built on demand need no
    // check.
    participant.tree.removeListener (this);
    profilePopover.reset();
    expandedEditor.reset();
    collapsedEditor.reset();
}

void ParticipantEditor::setCollapsedEditorCallbacks()
{
    collapsedEditor->editButton->onClick = [this] { setCollapsed (false); };
    // onDeleteRequested is looked up at the click, not now, so the list may set it after the view
    // is built.
    collapsedEditor->deleteButton->onClick = [this]
    {
        if (onDeleteRequested)
            onDeleteRequested();
    };
}

void ParticipantEditor::createExpandedEditorIfNeeded()
{
    if (expandedEditor != nullptr)
        return;

    expandedEditor =
        std::make_unique<ExpandedParticipantEditor> (participant, roleReferenceItemManager, localProfileManager);
    addChildComponent (*expandedEditor);
    setExpandedEditorCallbacks();
}

void ParticipantEditor::setCollapsed (bool shouldBeCollapsed)
{
    // Set before anything else, since resized() and getDesiredHeight() choose the view by it. The
    // callback comes last, so that the list measures the row in its new state. When a row built on
    // demand has no summary, collapsing it leaves that to buildViews.
    collapsed = shouldBeCollapsed;

    if (! shouldBeCollapsed)
        createExpandedEditorIfNeeded();
    else if (collapsedEditor == nullptr && ! builtOnDemand)
        buildSummary();

    if (collapsedEditor != nullptr)
        collapsedEditor->setVisible (shouldBeCollapsed);

    if (expandedEditor != nullptr)
        expandedEditor->setVisible (! shouldBeCollapsed);

    resized();

    if (onCollapsedStateChanged)
        onCollapsedStateChanged();
}

void ParticipantEditor::setExpandedEditorCallbacks()
{
    auto& menu = *expandedEditor->menu;
    auto& header = *expandedEditor->header;

    expandedEditor->onDesiredHeightChanged = [this]
    {
        if (onLayoutChanged)
            onLayoutChanged();
    };

    menu.doneButton.onClick = [this] { setCollapsed (true); };
    menu.deleteButton.onClick = [this]
    {
        if (onDeleteRequested)
            onDeleteRequested();
    };
    menu.addToAllButton.onClick = [this]
    {
        if (onAddToAllLoadedRins)
            onAddToAllLoadedRins();
    };
    menu.loadFromUrlButton.onClick = [this]
    {
        if (onLoadFromUrl)
            onLoadFromUrl (*this);
    };

    header.saveProfileButton.onClick = [this] { showProfilePopover(); };
    header.deleteProfileButton.onClick = [this] { deleteSelectedProfile(); };
    header.profileBox.onProfileSelected = [this] (brvn::LocalProfile& profile) { fillFromProfile (profile); };
}

//==============================================================================
void ParticipantEditor::showProfilePopover()
{
    // Replaces, and so deletes, a prompt that is still open.
    profilePopover = std::make_unique<brvn::ProfilePopover>();
    profilePopover->okButton->onClick = [this] { addNewProfile(); };
    profilePopover->cancelButton->onClick = [this]
    {
        // The button is inside the popover: it goes once the click has returned.
        juce::Component::SafePointer<ParticipantEditor> safeThis (this);
        juce::MessageManager::callAsync (
            [safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->profilePopover.reset();
            });
    };
    profilePopover->editor->setText (participant.name.get(), true);

    profilePopover->showOver (this);
    placeProfilePopover();
}

void ParticipantEditor::addNewProfile()
{
    if (profilePopover == nullptr)
        return;

    const auto name = profilePopover->editor->getText();
    // A deep copy, so the profile shares no nodes with the shown document and later edits to the
    // row do not reach it.
    brvn::Participant copy (participant.tree.createCopy(), nullptr);
    const brvn::LocalProfile profile (name, copy);

    // The save may report back after the row has gone; the pointer is null by then and the message
    // is dropped.
    juce::Component::SafePointer<ParticipantEditor> safeThis (this);
    auto onSaved = [safeThis] (bool success)
    {
        if (safeThis == nullptr)
            return;

        if (success)
            brvn::AlertWindow::alert (
                { "Profile saved", "The profile saved and is ready to use", "OK", {}, {} }, safeThis, safeThis);
        else
            brvn::AlertWindow::alert ({ "Profile could not be saved",
                                        "Please try again, or contact us at " + brvn::urls::contactPage()
                                            + " to let us know you are experiencing this issue",
                                        "OK",
                                        {},
                                        {} },
                                      safeThis,
                                      safeThis);
    };

    // Declining to overwrite saves nothing, yet the prompt closes all the same and the name has to
    // be entered again.
    if (localProfileManager.getProfileNames().contains (name))
    {
        if (brvn::AlertWindow::confirmIrreversible (
                { "Proile exists",
                  "A profile with the name \"" + name + "\" already exists. Do you want to overwrite it?",
                  "Overwrite",
                  "Cancel",
                  {} },
                this,
                this)
            == 1)
            localProfileManager.addProfile (profile, true, true, onSaved);
    }
    else
    {
        localProfileManager.addProfile (profile, false, true, onSaved);
    }

    if (safeThis == nullptr)
        return;

    // Called from the popover's own button: it goes once the click has returned.
    juce::MessageManager::callAsync (
        [safeThis, popover = profilePopover.get()]
        {
            // The captured pointer is only compared, never followed: a prompt opened since then is
            // a different one and stays.
            if (safeThis != nullptr && safeThis->profilePopover.get() == popover)
                safeThis->profilePopover.reset();
        });
}

void ParticipantEditor::deleteSelectedProfile()
{
    if (expandedEditor == nullptr)
        return;

    const auto name = expandedEditor->header->profileBox.getText();

    if (name.isEmpty())
        return;

    // Nothing brings a deleted profile back: Return and Escape keep it.
    if (brvn::AlertWindow::confirmIrreversible (
            { "Delete profile", "Delete the profile \"" + name + "\" from this machine?", "Delete", "Cancel", {} },
            this,
            this)
        != 1)
        return;

    auto list = localProfileManager.profiles.tree;

    // Profiles are found by name. The first match is removed and the loop ends there, so the
    // shifted indices do not matter; a name not in the list changes nothing.
    for (int i = 0; i < list.getNumChildren(); ++i)
    {
        if (list.getChild (i)[brvn::LocalProfileIds::profile_name].toString() == name)
        {
            list.removeChild (i, nullptr);
            localProfileManager.triggerSave ({});
            return;
        }
    }
}

void ParticipantEditor::fillFromProfile (const brvn::LocalProfile& profile)
{
    // The copy brings the profile's own order_index along. For a row at place 3 and a profile
    // saved at place 1, the 3 is read first and written back afterwards. It is also written when
    // the copy left no such property, as the default read then could equal the old place.
    const auto place = participant.order_index.get();
    participant.copyFrom (profile.getParticipant(), true);

    if (participant.order_index.get() != place || ! participant.tree.hasProperty (brvn::ParticipantIds::order_index))
        participant.order_index = place;
}

//==============================================================================
void ParticipantEditor::resized()
{
    // Only the view on show is sized; the other gets its bounds when setCollapsed shows it and
    // calls this again.
    if (collapsed && collapsedEditor != nullptr)
        collapsedEditor->setBounds (getLocalBounds());
    else if (! collapsed && expandedEditor != nullptr)
        expandedEditor->setBounds (getLocalBounds());

    // The parent sets this row's bounds in turn, so its resized() has to ignore calls made during
    // its own layout, as the list does with layingOut.
    if (auto* parent = getParentComponent())
        parent->resized();

    if (profilePopover != nullptr)
        placeProfilePopover();
}

void ParticipantEditor::placeProfilePopover()
{
    // Centred on the component that holds the viewport, not on the row or the long page, so that
    // the prompt appears in what the user sees. An area 1000 wide and a panel 400 wide give a
    // panelX of 300. The popover must exist here.
    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    auto* area = viewport != nullptr && viewport->getParentComponent() != nullptr
                     ? viewport->getParentComponent()
                     : profilePopover->getParentComponent();

    if (area == nullptr)
        return;

    profilePopover->panelX = area->getWidth() / 2 - profilePopover->panelWidth / 2;
    profilePopover->panelY = area->getHeight() / 2 - profilePopover->panelHeight / 2;
    profilePopover->repaint();
    profilePopover->resized();
}

int ParticipantEditor::getDesiredHeight()
{
    if (! collapsed && expandedEditor != nullptr)
        return expandedEditor->getDesiredHeight();

    if (collapsedEditor != nullptr)
        return collapsedEditor->getDesiredHeight();

    // A negative value means not read yet or out of date. The height is then read once from the
    // nodes and reused by later layouts until the listener resets it.
    if (summaryHeight < 0)
        summaryHeight = CollapsedParticipantEditor::desiredHeightFor (participant);

    return summaryHeight;
}

//==============================================================================
int ParticipantEditor::NameComparator::compareElements (const ParticipantEditor* a, const ParticipantEditor* b) const
{
    // Descending order swaps the operands instead of negating the result. The comparison is
    // case-sensitive, so "Zoe" comes before "adam" when ascending.
    const auto& first = ascending ? a : b;
    const auto& second = ascending ? b : a;
    return first->participant.name.get().compare (second->participant.name.get());
}

int ParticipantEditor::IndexComparator::compareElements (const ParticipantEditor* a, const ParticipantEditor* b)
{
    // Compared as numbers, so that 10 follows 9; as text it would come before it. Comparing
    // instead of subtracting cannot overflow.
    const auto x = brvn::IntegerEditor::getLeadingInteger (a->participant.order_index.get());
    const auto y = brvn::IntegerEditor::getLeadingInteger (b->participant.order_index.get());
    return x < y ? -1 : (x > y ? 1 : 0);
}
