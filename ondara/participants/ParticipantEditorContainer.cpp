#include "ParticipantEditorContainer.h"
#include "ParticipantListIcons.h"

ParticipantEditorContainer::ParticipantEditorContainer (EditorState& state, brvn::LocalProfileManager& profiles)
    : ParticipantDragContainer (state), document (state.editorRin.rin), controller (*this, state, editors),
      localProfileManager (profiles), searchField (std::make_unique<brvn::GlowingSearchField>()),
      listenedTree (state.editorRin.editorRinTree)
{
    listenedTree.addListener (this);
    editorState.editorRin.listsListeners.add (this);

    addAndMakeVisible (*searchField);
    searchField->onSearchTextChanged = [this]
    { editorState.editorRin.participantSearchTerm = searchField->component.getText(); };

    controller.onLookupUnanswered = [this] (const juce::String& query)
    {
        if (newParticipantWizard == nullptr || ! newParticipantWizard->isVisible())
            return;

        auto& editor = *newParticipantWizard->emailEditor;

        // Put back without a change notification: a card number would start the look-up again.
        editor.setText (query, false);
        newParticipantWizard->nextButton->setEnabled (juce::URL::isProbablyAnEmailAddress (query)
                                                      || brvn::IdCardHelpers::containsIdCardNumber (query));
        editor.grabKeyboardFocus();
    };

    for (const auto& child : editorState.editorRin.rin.participantList.tree)
        addParticipantEditor (child, true, false);

    updateDragHandles();
}

ParticipantEditorContainer::~ParticipantEditorContainer()
{
    listenedTree.removeListener (this);
    editorState.editorRin.listsListeners.remove (this);
    cancelPendingUpdate();
    newParticipantWizard.reset();
    searchField.reset();
}

bool ParticipantEditorContainer::isParticipantList (const juce::ValueTree& tree) const
{
    return tree == editorState.editorRin.rin.participantList.tree;
}

//==============================================================================
void ParticipantEditorContainer::addParticipantEditor (const juce::ValueTree& participantTree,
                                                       bool collapsed,
                                                       bool updateHandles,
                                                       bool show)
{
    auto* editor = new ParticipantEditor (participantTree, roleReferenceItemManager, localProfileManager);
    auto& participant = editor->participant;

    // The row keeps its place and height; its summary comes when it nears the screen.
    editor->setBuiltOnDemand();

    if (participant.publisherRefList.tree.getNumChildren() == 0)
        participant.publisherRefList.tree.appendChild (brvn::ParticipantPublisherRef::createDefault(), nullptr);

    if (participant.roleList.tree.getNumChildren() == 0)
        participant.roleList.tree.appendChild (brvn::ParticipantRole (nullptr).tree, nullptr);

    editor->setCollapsed (collapsed);
    editors.add (editor);

    if (show)
        addAndMakeVisible (editor);
    else
        addChildComponent (editor);

    setParticipantEditorCallbacks (*editor);

    if (updateHandles)
        updateDragHandles();

    // Rows added within a second share one background build of their forms.
    if (! expandedEditorsPending && ! backgroundBuildScheduled)
    {
        backgroundBuildScheduled = true;
        juce::WeakReference<ParticipantEditorContainer> safeThis (this);
        juce::Timer::callAfterDelay (1000,
                                     [safeThis]
                                     {
                                         if (safeThis == nullptr)
                                             return;

                                         safeThis->backgroundBuildScheduled = false;
                                         safeThis->expandedEditorsPending = true;
                                         safeThis->triggerAsyncUpdate();
                                     });
    }
}

void ParticipantEditorContainer::handleAsyncUpdate()
{
    expandedEditorsPending = false;
    buildExpandedEditorsAhead();
}

void ParticipantEditorContainer::buildExpandedEditorsAhead()
{
    // A few forms per turn of the message loop, and the next turn asked for only once this one
    // has run: the queue stays one message long, so a click made meanwhile is answered at once.
    // Only the first rows get theirs ahead of time; any other row builds its form when it is
    // expanded, so that a long list costs memory for what is shown.
    constexpr int formsBuiltAhead = 50;
    constexpr double formSliceMs = 8.0;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto last = juce::jmin (editors.size(), formsBuiltAhead);

    for (int i = 0; i < last; ++i)
    {
        // Rows far from the screen get theirs when they come near and are opened.
        if (editors[i]->expandedEditor != nullptr || ! editors[i]->hasViews())
            continue;

        if (juce::Time::getMillisecondCounterHiRes() - start > formSliceMs)
        {
            juce::WeakReference<ParticipantEditorContainer> safeThis (this);
            juce::MessageManager::callAsync (
                [safeThis]
                {
                    if (safeThis != nullptr)
                        safeThis->buildExpandedEditorsAhead();
                });
            return;
        }

        editors[i]->createExpandedEditorIfNeeded();
    }
}

void ParticipantEditorContainer::setParticipantEditorCallbacks (ParticipantEditor& editor)
{
    juce::Component::SafePointer<ParticipantEditor> safeEditor (&editor);

    editor.onDeleteRequested = [this, safeEditor]
    {
        if (safeEditor == nullptr)
            return;

        const auto name = safeEditor->participant.name.get();

        // Nothing brings a removed participant back: Return and Escape keep it.
        if (brvn::AlertWindow::confirmIrreversible (
                { "Remove Participant",
                  "Are you sure you want to delete " + (name.isEmpty() ? juce::String ("the participant") : name) + "?",
                  "Remove",
                  "Cancel",
                  {} },
                this,
                this)
            != 1)
            return;

        // The request comes from a button of the row that the removal deletes: remove once
        // the click has returned.
        juce::WeakReference<ParticipantEditorContainer> safeThis (this);
        juce::MessageManager::callAsync (
            [safeThis, node = safeEditor->participant.tree]
            {
                if (safeThis != nullptr)
                    safeThis->editorState.editorRin.rin.participantList.tree.removeChild (node, nullptr);
            });
    };

    editor.onAddToAllLoadedRins = [this, safeEditor]
    {
        if (safeEditor != nullptr)
            controller.writeParticipantToLoadedRins (safeEditor->participant, this);
    };

    editor.onLoadFromUrl = [this] (ParticipantEditor& e) { controller.promptForUrlAndLoadParticipant (e); };

    editor.onCollapsedStateChanged = [this]
    {
        updateDragHandles();
        resized();

        if (auto* parent = getParentComponent())
            parent->resized();

        relayoutPage();
    };

    editor.onLayoutChanged = [this]
    {
        if (auto* parent = getParentComponent())
            parent->resized();

        relayoutPage();
    };
}

void ParticipantEditorContainer::updateDragHandles()
{
    // Reordering works on the whole list: only while every row is collapsed and nothing is
    // filtered, sorted or searched.
    bool allCollapsed = true;

    for (auto* editor : editors)
        allCollapsed = allCollapsed && editor->isCollapsed();

    const auto allowed = allCollapsed && ! isAddingRows() && editorState.editorRin.participantRoleFilter.get().isEmpty()
                         && editorState.editorRin.participantSearchTerm.get().isEmpty();

    for (auto* editor : editors)
        editor->setDragEnabled (allowed);
}

void ParticipantEditorContainer::relayoutPage()
{
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* parent = viewport->getParentComponent())
            parent->resized();

    resized();
}

//==============================================================================
void ParticipantEditorContainer::showNewParticipantWizard()
{
    if (document.recording.artist_name.get().isEmpty())
    {
        brvn::AlertWindow::alert (
            { "Cannot add participant",
              "The Main Artist must be entered in the Recording Details tab before adding participants.",
              "OK",
              {},
              {} },
            this,
            this);
        return;
    }

    newParticipantWizard = std::make_unique<NewParticipantWizard> (localProfileManager);
    addAndMakeVisible (*newParticipantWizard);
    setNewParticipantWizardCallbacks();

    if (auto* parent = getParentComponent())
        parent->resized();

    relayoutPage();
    newParticipantWizard->emailEditor->grabKeyboardFocus();

    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        viewport->setViewPosition (0, getHeight());
}

void ParticipantEditorContainer::removeWizardLater()
{
    if (newParticipantWizard == nullptr)
        return;

    // Often called from one of the wizard's own buttons: hidden now, deleted once that returns.
    newParticipantWizard->setVisible (false);
    juce::WeakReference<ParticipantEditorContainer> safeThis (this);
    juce::MessageManager::callAsync (
        [safeThis, wizard = newParticipantWizard.get()]
        {
            if (safeThis != nullptr && safeThis->newParticipantWizard.get() == wizard)
                safeThis->newParticipantWizard.reset();
        });
}

void ParticipantEditorContainer::setNewParticipantWizardCallbacks()
{
    auto& wizard = *newParticipantWizard;

    wizard.emailEditor->onTextChange = [this]
    {
        auto& w = *newParticipantWizard;

        if (brvn::IdCardHelpers::containsIdCardNumber (w.emailEditor->getText()))
        {
            w.nextButton->setEnabled (true);
            w.nextButton->triggerClick();
        }
    };

    wizard.nextButton->onClick = [this]
    {
        auto& w = *newParticipantWizard;
        const auto text = w.emailEditor->getText();
        brvn::clearText (*w.emailEditor);

        if (! controller.performCloudProfileLookup (text, w.inviteToggle->getToggleState()))
            w.emailEditor->setText (text, false);
    };

    wizard.cancelButton->onClick = [this]
    {
        removeWizardLater();
        relayoutPage();
    };

    wizard.enterManuallyButton->onClick = [this] { controller.addNewParticipant (brvn::Participant (nullptr, true)); };

    wizard.profileBox->onProfileSelected = [this] (brvn::LocalProfile& profile)
    { controller.addNewParticipant (profile.getParticipant()); };
}

//==============================================================================
void ParticipantEditorContainer::addPublisherFor (const brvn::Participant& publisher, brvn::Participant participant)
{
    brvn::Participant added (publisher.tree.createCopy(), nullptr);
    controller.addNewParticipant (added);

    brvn::ParticipantPublisherRef reference (nullptr);
    reference.order_index = added.order_index.get();
    reference.name = added.name.get();

    auto references = participant.publisherRefList.tree;

    if (references.getNumChildren() > 0)
        references.removeChild (references.getNumChildren() - 1, nullptr);

    references.appendChild (reference.tree, nullptr);
}

void ParticipantEditorContainer::addStudioFor (const brvn::Participant& studio, brvn::ParticipantRole role)
{
    brvn::Participant added (studio.tree.createCopy(), nullptr);
    controller.addNewParticipant (added);

    brvn::ParticipantStudioRef reference (nullptr);
    reference.order_index = added.order_index.get();
    reference.name = added.name.get();
    reference.role = added.roleList.tree.getChild (0)[brvn::RoleIds::detail].toString();
    role.studioRef.tree.copyPropertiesFrom (reference.tree, nullptr);

    // Every view of the owner's roles builds itself again from the same role nodes.
    auto roles = role.tree.getParent();

    if (! roles.isValid())
        return;

    juce::Array<juce::ValueTree> children;

    for (const auto& child : roles)
        children.add (child);

    for (int i = roles.getNumChildren(); --i >= 0;)
        roles.removeChild (i, nullptr);

    for (auto& child : children)
        roles.appendChild (child, nullptr);
}

//==============================================================================
void ParticipantEditorContainer::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != listenedTree
        || (property != EditorRinIds::participant_role_filter && property != EditorRinIds::participant_search_term))
        return;

    auto filter = editorState.editorRin.participantRoleFilter.get();
    const auto search = editorState.editorRin.participantSearchTerm.get();

    updateDragHandles();
    resized();

    if (property == EditorRinIds::participant_role_filter)
    {
        if (filter == "View All")
            filter = {};

        if (! filter.startsWith ("Sort"))
        {
            controller.applyRoleFilter (filter, true);

            // The search narrows whatever the filter shows.
            if (search.isNotEmpty())
                controller.performParticipantSearch (search, true);
        }
        else
        {
            if (editors.size() >= 2)
            {
                ParticipantEditor::NameComparator comparator (filter.endsWith ("A-Z"));
                editors.sort (comparator, false);
            }

            relayoutPage();
        }
    }
    else
    {
        controller.performParticipantSearch (search, true);
    }
}

void ParticipantEditorContainer::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (! isParticipantList (parent) || editorState.editorRin.isReplacingLists())
        return;

    // The rows still to come first; the new one is added below.
    if (isAddingRows())
    {
        const auto index = parent.indexOf (child);

        if (index < nextPendingRow)
            ++nextPendingRow;

        addPendingRows (index);
    }

    const auto fromWizard =
        newParticipantWizard != nullptr && newParticipantWizard->isVisible() && ! controller.addingAssociations;

    controller.updateParticipantOrderIndices();
    addParticipantEditor (child, ! fromWizard);

    if (fromWizard)
        removeWizardLater();

    if (auto* p = getParentComponent())
        p->resized();

    relayoutPage();
}

void ParticipantEditorContainer::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index)
{
    if (! isParticipantList (parent) || editorState.editorRin.isReplacingLists())
        return;

    if (isAddingRows())
    {
        if (index < nextPendingRow)
            --nextPendingRow;

        addPendingRows();
    }

    controller.updateParticipantOrderIndices();

    for (int i = 0; i < editors.size(); ++i)
    {
        if (editors[i]->participant.tree == child)
        {
            editors.remove (i);
            break;
        }
    }

    updateDragHandles();

    if (auto* p = getParentComponent())
        p->resized();

    relayoutPage();
}

void ParticipantEditorContainer::valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex)
{
    if (! isParticipantList (parent) || editorState.editorRin.isReplacingLists())
        return;

    // A row moved between those on the page and those to come: the page is built again, whole.
    if (isAddingRows())
    {
        editors.clear();
        nextPendingRow = 0;
        addPendingRows();
    }

    controller.updateParticipantOrderIndices();

    // The rows follow the list, found by their nodes (a name sort shown meanwhile stays).
    const auto filter = editorState.editorRin.participantRoleFilter.get();

    if (filter.startsWith ("Sort"))
    {
        ParticipantEditor::NameComparator comparator (filter.endsWith ("A-Z"));
        editors.sort (comparator, false);
    }
    else if (oldIndex != newIndex)
    {
        ParticipantEditor::IndexComparator comparator;
        editors.sort (comparator, true);
    }

    if (auto* p = getParentComponent())
        p->resized();

    relayoutPage();
}

void ParticipantEditorContainer::listsAboutToBeReplaced() { roleReferenceItemManager.stopFollowing(); }

void ParticipantEditorContainer::listsKept()
{
    // The rows are those of the list as it is again.
    roleReferenceItemManager.rebuild();
}

void ParticipantEditorContainer::listsReplaced()
{
    roleReferenceItemManager.rebuild();

    // As if each participant had arrived on its own: the rows collapsed, except the first one
    // where the new-participant wizard was open, which closes it.
    const auto fromWizard =
        newParticipantWizard != nullptr && newParticipantWizard->isVisible() && ! controller.addingAssociations;
    const auto count = editorState.editorRin.rin.participantList.tree.getNumChildren();

    controller.updateParticipantOrderIndices();

    // Built and placed while hidden, where nothing asks the window system about each row; the
    // focus stays where it is when it lies on this page.
    const auto hide = isVisible() && ! hasKeyboardFocus (true);

    if (hide)
        setVisible (false);

    retireRows();
    const auto wasAdding = isAddingRows();
    nextPendingRow = 0;
    firstRowFromWizard = fromWizard;

    // The rows a window shows at once, then the rest in slices.
    addRowsFor (firstSliceMs, rowsAddedAtOnce, false);

    if (isAddingRows() && ! wasAdding)
        continueAddingRows();

    if (fromWizard && count > 0)
        removeWizardLater();

    updateDragHandles();

    if (auto* p = getParentComponent())
        p->resized();

    relayoutPage();

    if (hide)
        setVisible (true);
}

void ParticipantEditorContainer::retireRows()
{
    // The rows of the document that went: hidden now, deleted a few per turn of the loop, so
    // that a long list gives way to the next one without holding the window.
    const auto hadRetired = ! retiredRows.isEmpty();

    while (! editors.isEmpty())
    {
        auto* row = editors.removeAndReturn (editors.size() - 1);
        row->setVisible (false);
        retiredRows.add (row);
    }

    // One chain of deletions at a time.
    if (! hadRetired && ! retiredRows.isEmpty())
        deleteRetiredRows();
}

void ParticipantEditorContainer::deleteRetiredRows()
{
    juce::WeakReference<ParticipantEditorContainer> safeThis (this);
    juce::MessageManager::callAsync (
        [safeThis]
        {
            if (safeThis == nullptr)
                return;

            auto& rows = safeThis->retiredRows;
            const auto start = juce::Time::getMillisecondCounterHiRes();

            while (! rows.isEmpty() && juce::Time::getMillisecondCounterHiRes() - start < retiredSliceMs)
                rows.removeLast();

            if (! rows.isEmpty())
                safeThis->deleteRetiredRows();
        });
}

void ParticipantEditorContainer::addRowsFor (double budgetMs, int atLeast, bool late)
{
    if (! isAddingRows())
        return;

    const auto list = editorState.editorRin.rin.participantList.tree;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto first = editors.size();

    for (int added = 0; nextPendingRow < list.getNumChildren(); ++added, ++nextPendingRow)
    {
        if (added >= atLeast && juce::Time::getMillisecondCounterHiRes() - start > budgetMs)
        {
            placeRowsFrom (first);
            return;
        }

        addParticipantEditor (
            list.getChild (nextPendingRow), ! (firstRowFromWizard && nextPendingRow == 0), false, false);
    }

    placeRowsFrom (first);
    finishAddingRows (late);
}

void ParticipantEditorContainer::continueAddingRows()
{
    // One message in the queue at a time, the next asked for once this one has run: a click
    // made meanwhile is answered at once.
    juce::WeakReference<ParticipantEditorContainer> safeThis (this);
    juce::MessageManager::callAsync (
        [safeThis]
        {
            if (safeThis == nullptr || ! safeThis->isAddingRows())
                return;

            auto& page = *safeThis;

            // The list is on its way out (a file opening over it): the rows wait for what
            // comes instead, or for the list put back.
            if (page.editorState.editorRin.isReplacingLists())
            {
                juce::Timer::callAfterDelay (10,
                                             [safeThis]
                                             {
                                                 if (safeThis != nullptr)
                                                     safeThis->continueAddingRows();
                                             });
                return;
            }

            page.addRowsFor (page.sliceMs, 1, true);

            if (page.isAddingRows())
            {
                page.continueAddingRows();
                return;
            }

            // The last rows: the page takes its real height, every row its place.
            page.updateDragHandles();

            if (auto* p = page.getParentComponent())
                p->resized();

            page.relayoutPage();
        });
}

void ParticipantEditorContainer::placeRowsFrom (int first)
{
    // Only the new rows, below the last one placed: the rows above keep their places, and a
    // turn of the loop costs the same at the end of a long list as at its start. Each is
    // placed while still hidden, where its layout asks nothing of the window system, then
    // shown; a row's own layout does not lay the page out meanwhile.
    const juce::ScopedValueSetter<bool> guard (layingOut, true);
    const auto rowWidth = juce::jmax (getWidth() - 100, 0);
    auto y = first > 0 ? editors[first - 1]->getBottom() + editorSpacing : searchField->getBottom() + 25;

    for (int i = first; i < editors.size(); ++i)
    {
        auto* editor = editors[i];
        editor->setDragEnabled (false);
        const auto rowHeight = editor->getDesiredHeight();
        editor->setBounds (50, y, rowWidth, rowHeight);
        editor->setVisible (true);
        y += rowHeight + editorSpacing;
    }

    updateBuiltRows();
}

void ParticipantEditorContainer::addPendingRows (int skippedIndex)
{
    if (! isAddingRows())
        return;

    const auto list = editorState.editorRin.rin.participantList.tree;

    for (; nextPendingRow < list.getNumChildren(); ++nextPendingRow)
        if (nextPendingRow != skippedIndex)
            addParticipantEditor (list.getChild (nextPendingRow), ! (firstRowFromWizard && nextPendingRow == 0), false);

    finishAddingRows (true);
    updateDragHandles();
}

void ParticipantEditorContainer::finishAddingRows (bool late)
{
    nextPendingRow = -1;

    if (! late)
        return;

    // The role filter, the sort and the search in force reach the rows that came in late.
    const auto filter = editorState.editorRin.participantRoleFilter.get();
    const auto search = editorState.editorRin.participantSearchTerm.get();

    if (filter.isNotEmpty())
        valueTreePropertyChanged (listenedTree, EditorRinIds::participant_role_filter);

    if (search.isNotEmpty())
        valueTreePropertyChanged (listenedTree, EditorRinIds::participant_search_term);
}

//==============================================================================
void ParticipantEditorContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void ParticipantEditorContainer::mouseEnter (const juce::MouseEvent&)
{
    for (auto* editor : editors)
        if (editor->collapsedEditor != nullptr)
            editor->collapsedEditor->dragHandle->setVisible (false);
}

void ParticipantEditorContainer::userChanged()
{
    brvn::clearText (searchField->component);
    editorState.editorRin.participantSearchTerm = juce::String();

    if (newParticipantWizard != nullptr)
        removeWizardLater();
}

void ParticipantEditorContainer::parentHierarchyChanged()
{
    ParticipantDragContainer::parentHierarchyChanged();

    if (newParticipantWizard != nullptr)
        removeWizardLater();
}

int ParticipantEditorContainer::getDesiredHeight()
{
    auto height = editors.isEmpty() ? 141 : 141 + (editors.size() - 1) * editorSpacing;

    if (newParticipantWizard != nullptr && newParticipantWizard->isVisible())
        height += wizardHeight + editorSpacing;

    int shown = 0, shownHeight = 0;

    for (auto* editor : editors)
    {
        if (editor->isVisible())
        {
            shownHeight += editor->getDesiredHeight();
            ++shown;
        }
    }

    height += shownHeight;

    // Rows still to come, as high as those shown on average: the page has about its size
    // from the start, and its scroll bar stays where the user holds it.
    if (isAddingRows() && shown > 0)
        height += juce::jmax (0, editorState.editorRin.rin.participantList.tree.getNumChildren() - nextPendingRow)
                  * (shownHeight / shown + editorSpacing);

    return height;
}

void ParticipantEditorContainer::resized()
{
    // A row lays its parent out when its own size changes, which happens here.
    if (layingOut)
        return;

    const juce::ScopedValueSetter<bool> guard (layingOut, true);
    const auto w = getWidth();
    auto h = getHeight();

    if (h < getDesiredHeight())
        if (auto* parent = getParentComponent())
        {
            parent->resized();
            h = getHeight();
        }

    const auto searchWidth = juce::jmin (juce::jmax (w - 100, 0), 400);
    const auto searchHeight = juce::jmin (juce::jmax (h - 50, 0), 41);
    searchField->setBounds (w - 50 - searchWidth, 25, searchWidth, searchHeight);

    const auto rowWidth = juce::jmax (w - 100, 0);
    auto y = searchHeight + 50;
    auto remaining = juce::jmax (h - 50 - searchHeight - 50, 0);

    for (auto* editor : editors)
    {
        if (! editor->isVisible())
            continue;

        const auto rowHeight = juce::jmin (editor->getDesiredHeight(), remaining);
        editor->setBounds (50, y, rowWidth, rowHeight);
        y += rowHeight;
        remaining -= rowHeight;

        const auto gap = juce::jmin (editorSpacing, remaining);
        y += gap;
        remaining -= gap;
    }

    if (newParticipantWizard != nullptr && newParticipantWizard->isVisible())
        newParticipantWizard->setBounds (50, y, rowWidth, juce::jmin (remaining, wizardHeight));

    updateBuiltRows();
}

void ParticipantEditorContainer::moved() { updateBuiltRows(); }

void ParticipantEditorContainer::updateBuiltRows()
{
    // What the viewport shows of the page; the top of a page outside one.
    auto view = juce::Rectangle<int> (0, 0, getWidth(), 0);
    auto* viewport = findParentComponentOfClass<juce::Viewport>();

    // Taken from where the page lies in the viewport's holder: while it scrolls, the
    // viewport's own idea of its view follows only after the page has moved.
    if (auto* holder = getParentComponent(); viewport != nullptr && viewport->getViewedComponent() == this)
        view = getLocalArea (holder, holder->getLocalBounds());

    const auto margin = juce::jmax (buildMarginPx, view.getHeight());
    const auto nearTop = view.getY() - margin, nearBottom = view.getBottom() + margin;
    const auto farTop = nearTop - margin, farBottom = nearBottom + margin;

    // The row holding the focus, and the shown rows on either side of it, stay built: Tab and
    // Shift+Tab reach the row they reach on a page of built rows, and nothing typed is lost.
    ParticipantEditor* focusedRow = nullptr;

    for (auto* c = juce::Component::getCurrentlyFocusedComponent(); c != nullptr; c = c->getParentComponent())
        if (c->getParentComponent() == this)
        {
            focusedRow = dynamic_cast<ParticipantEditor*> (c);
            break;
        }

    // Nothing is given back while a box is up: it can have been opened by a button of the row
    // (Remove asks first) and returns into it.
    const auto modalShown = juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;

    // A row's summary lays out in place: its height is the one the row had without it.
    const juce::ScopedValueSetter<bool> guard (layingOut, true);
    ParticipantEditor* previous = nullptr;

    for (auto* editor : editors)
    {
        // A row the filter or the search hides has no place on the page: it keeps what it has.
        if (! editor->isVisible())
            continue;

        const auto focused = editor == focusedRow;

        if (focused && previous != nullptr)
            previous->buildViews();

        const auto top = editor->getY(), bottom = editor->getBottom();

        if ((bottom >= nearTop && top <= nearBottom) || focused || (previous != nullptr && previous == focusedRow))
            editor->buildViews();
        else if ((bottom < farTop || top > farBottom) && editor->hasViews() && ! modalShown)
            editor->releaseViews();

        previous = editor;
    }
}

int ParticipantEditorContainer::getNumBuiltRows() const
{
    int built = 0;

    for (auto* editor : editors)
        if (editor->hasViews())
            ++built;

    return built;
}
