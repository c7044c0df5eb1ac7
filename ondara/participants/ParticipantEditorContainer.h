#pragma once

#include "NewParticipantWizard.h"
#include "ParticipantController.h"
#include "ParticipantDragContainer.h"

/** The participant page of the credits editor: one row per participant of the shown document,
    the search field above them and, while a participant is being added, the new-participant
    wizard below them. The rows follow the document's participant list; the role filter, the
    name sorts and the search follow the editor's state. The page sits in a viewport, at its
    desired height; its header (HeaderComponent) is placed above that viewport by the editor. */
class ParticipantEditorContainer : public ParticipantDragContainer,
                                   public ExpandedParticipantEditor::Listener,
                                   public juce::ValueTree::Listener,
                                   public EditorRin::ListsListener,
                                   public juce::AsyncUpdater
{
public:
    ParticipantEditorContainer (EditorState& editorState, brvn::LocalProfileManager& localProfileManager);
    ~ParticipantEditorContainer() override;

    void addParticipantEditor (const juce::ValueTree& participantTree,
                               bool collapsed,
                               bool updateHandles = true,
                               bool show = true);
    void setParticipantEditorCallbacks (ParticipantEditor& editor);
    void setNewParticipantWizardCallbacks();

    /** Opens the new-participant wizard below the rows (replacing an open one), unless the
        recording has no main artist yet. */
    void showNewParticipantWizard();

    /** The search text is emptied and an open new-participant wizard goes: the rows are the
        document's and stay. */
    void userChanged() override;

    void addPublisherFor (const brvn::Participant& publisher, brvn::Participant participant) override;
    void addStudioFor (const brvn::Participant& studio, brvn::ParticipantRole role) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void handleAsyncUpdate() override;

    /** Another document is shown: its first rows are built and laid out at once, the others a
        few per turn of the message loop (isAddingRows()), so that the window answers while a
        long list fills in. */
    void listsReplaced() override;

    /** The studio and publisher choices stop following the list until it is in place. */
    void listsAboutToBeReplaced() override;
    void listsKept() override;

    /** True while rows of the shown document are still to come. */
    bool isAddingRows() const noexcept { return nextPendingRow >= 0; }

    /** Adds the rows still to come at once, but for the one at `skippedIndex`: before
        anything that works on every row. */
    void addPendingRows (int skippedIndex = -1);

    /** The rows added at once for another document, however long they take, then the time the
        first turn and each later turn of the loop spend adding rows. */
    int rowsAddedAtOnce = 30;
    double firstSliceMs = 10.0, sliceMs = 25.0;

    /** The rows whose summary or form exists: those on or near the screen, and those open,
        focused or in use. */
    int getNumBuiltRows() const;

    /** How far beyond the view, above and below, rows are built; rows twice as far are given
        back. At least this much of a view's height. */
    int buildMarginPx = 800;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void parentHierarchyChanged() override;
    int getDesiredHeight() override;

    /** The parent of the nearest viewport lays itself out, then this page. */
    void relayoutPage();

    /** The bar above the list: the role filter and sorts, "Add Participant", "Import
        Participants", "Expand All" and "Collapse All". */
    class HeaderComponent : public juce::Component, public juce::ValueTree::Listener
    {
    public:
        HeaderComponent (ParticipantEditorContainer& container,
                         ParticipantController& controller,
                         EditorRin& editorRin);
        ~HeaderComponent() override;

        void visibilityChanged() override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

        class Theme : public brvn::LightTheme
        {
        public:
            Theme() = default;
            ~Theme() override = default;

            void drawComboBox (juce::Graphics& g,
                               int width,
                               int height,
                               bool isButtonDown,
                               int buttonX,
                               int buttonY,
                               int buttonW,
                               int buttonH,
                               juce::ComboBox& box) override;
        };

        ParticipantEditorContainer& container;
        ParticipantController& controller;
        EditorRin& editorRin;
        std::unique_ptr<brvn::SvgWithLabel> addParticipantButton;
        std::unique_ptr<brvn::SvgWithLabel> importParticipantsButton;
        std::unique_ptr<brvn::SvgWithLabel> expandAllButton;
        std::unique_ptr<brvn::SvgWithLabel> collapseAllButton;
        std::unique_ptr<brvn::GlowingComboBox<brvn::ResettableComboBox>> roleFilterBox;
        std::unique_ptr<Theme> theme;

    private:
        juce::ValueTree listenedTree;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderComponent)
    };

    brvn::Rin document;
    ParticipantController controller;
    brvn::LocalProfileManager& localProfileManager;
    std::unique_ptr<brvn::GlowingSearchField> searchField;
    std::unique_ptr<NewParticipantWizard> newParticipantWizard;
    bool expandedEditorsPending = false;

private:
    bool isParticipantList (const juce::ValueTree& tree) const;
    void updateDragHandles();
    void removeWizardLater();
    void buildExpandedEditorsAhead();
    void addRowsFor (double budgetMs, int atLeast, bool late);
    void continueAddingRows();
    void placeRowsFrom (int first);
    void finishAddingRows (bool late);
    void retireRows();
    void deleteRetiredRows();
    void updateBuiltRows();

    juce::ValueTree listenedTree;
    bool layingOut = false;
    bool backgroundBuildScheduled = false;
    int nextPendingRow = -1; ///< the list's index of the next row to add, -1 when none is to come
    bool firstRowFromWizard = false;

    /** Rows of a document no longer shown, hidden until they are deleted. */
    juce::OwnedArray<ParticipantEditor> retiredRows;
    static constexpr double retiredSliceMs = 8.0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ParticipantEditorContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantEditorContainer)
};
