/*
 * Builds the bar above the participant list: buttons to add, import, expand and collapse, and a
 * box to filter or sort by. The box does not touch the rows itself; it writes its text into the
 * editor state, and the header listens to that same state to decide whether importing is enabled.
 * The buttons hand their work to the container or the controller, which must outlive the header.
 * Painting and layout rely on the same distances from the right edge, so they have to be changed
 * together.
 */
#include "ParticipantEditorContainer.h"
#include "ParticipantListIcons.h"

using Header = ParticipantEditorContainer::HeaderComponent;

// Draws a flat box with a one-pixel frame and a chevron. The pressed state and the button area are
// ignored, so pressing looks no different. At 200 by 30 the chevron runs from (173, 13) through
// (180, 18) to (187, 13).
void Header::Theme::drawComboBox (juce::Graphics& g,
                                  int width,
                                  int height,
                                  bool,
                                  int,
                                  int,
                                  int,
                                  int,
                                  juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    const auto h = height / 2;
    juce::Path chevron;
    chevron.startNewSubPath ((float) (width - 27), (float) (h - 2));
    chevron.lineTo ((float) (width - 20), (float) (h + 3));
    chevron.lineTo ((float) (width - 13), (float) (h - 2));

    // Opacity is 230 of 255 when enabled and 51 of 255, a fifth, when disabled. The cast picks the
    // overload that takes 0 to 255; a plain int would be ambiguous with the one that takes a
    // float.
    g.setColour (
        box.findColour (juce::ComboBox::arrowColourId).withAlpha ((juce::uint8) (box.isEnabled() ? 0xe6 : 0x33)));
    g.strokePath (chevron, juce::PathStrokeType (2.0f));
}

// listenedTree is the header's own handle to the editor state. JUCE ties a listener to the handle
// it was added to, so adding and removing must both go through this one.
Header::HeaderComponent (ParticipantEditorContainer& c, ParticipantController& ctrl, EditorRin& rin)
    : container (c), controller (ctrl), editorRin (rin),
      addParticipantButton (std::make_unique<brvn::SvgWithLabel> ("Add Participant",
                                                                  brvn::iconData::PlusButton_svg,
                                                                  brvn::iconData::PlusButtonOver_svg,
                                                                  brvn::iconData::PlusButton_svg,
                                                                  36)),
      importParticipantsButton (std::make_unique<brvn::SvgWithLabel> ("Import Participants",
                                                                      brvn::iconData::PlusButton_svg,
                                                                      brvn::iconData::PlusButtonOver_svg,
                                                                      brvn::iconData::PlusButtonDown_svg,
                                                                      36)),
      expandAllButton (std::make_unique<brvn::SvgWithLabel> ("Expand All",
                                                             participantListIcons::ExpandButton_svg,
                                                             participantListIcons::ExpandButtonOver_svg,
                                                             participantListIcons::ExpandButtonDown_svg,
                                                             36)),
      collapseAllButton (std::make_unique<brvn::SvgWithLabel> ("Collapse All",
                                                               participantListIcons::CollapseButton_svg,
                                                               participantListIcons::CollapseButtonOver_svg,
                                                               participantListIcons::CollapseButtonDown_svg,
                                                               36)),
      roleFilterBox (std::make_unique<brvn::GlowingComboBox<brvn::ResettableComboBox>> ("View All")),
      theme (std::make_unique<Theme>()), listenedTree (rin.editorRinTree)
{
    // Children without a look-and-feel of their own inherit this one. JUCE does not take
    // ownership, so theme has to live until the destructor has unset it.
    setLookAndFeel (theme.get());

    addAndMakeVisible (*addParticipantButton);
    addAndMakeVisible (*importParticipantsButton);
    addAndMakeVisible (*expandAllButton);
    addAndMakeVisible (*collapseAllButton);

    addParticipantButton->onClick = [this] { container.showNewParticipantWizard(); };
    importParticipantsButton->onClick = [this] { controller.promptForFileAndImportParticipants(); };

    expandAllButton->onClick = [this]
    {
        // Pending rows are added first, as the loop reaches only those already in editors.
        container.addPendingRows();

        for (auto* editor : container.editors)
            editor->setCollapsed (false);

        container.relayoutPage();
    };

    collapseAllButton->onClick = [this]
    {
        container.addPendingRows();

        for (auto* editor : container.editors)
            editor->setCollapsed (true);

        container.relayoutPage();
    };

    auto& box = roleFilterBox->component;
    addAndMakeVisible (*roleFilterBox);
    box.setTextWhenNothingSelected ("Filter roles");
    // The text itself is stored as the filter, not the item's id, so rewording an item below
    // changes the value that readers of participantRoleFilter get.
    box.onChange = [this] { editorRin.participantRoleFilter = roleFilterBox->component.getText(); };

    auto addGroup = [&box] (std::initializer_list<const char*> texts)
    {
        // getNumItems leaves separators out, so the ids run on across the groups: in a box that
        // starts empty they are 1 to 5, 6 to 8, then 9 and 10. juce::ComboBox keeps id 0 for no
        // selection.
        auto id = box.getNumItems() + 1;

        for (auto* text : texts)
            box.addItem (text, id++);
    };

    addGroup ({ "Engineer", "Production", "Organization", "Contributor", "Studio" });
    box.addSeparator();
    addGroup ({ "Performer", "Writer + Publisher", "Engineer + Studio" });
    box.addSeparator();
    addGroup ({ "Sort A-Z", "Sort Z-A" });

    listenedTree.addListener (this);
    // The listener hears only later changes, so the starting state is set here by the same rule.
    importParticipantsButton->setEnabled (editorRin.participantRoleFilter.get().isEmpty()
                                          && editorRin.participantSearchTerm.get().isEmpty());
}

// The order matters: listening ends first, then the look-and-feel is unset before theme is
// deleted, since a component must not keep using a deleted one. The child components go after
// that.
Header::~HeaderComponent()
{
    listenedTree.removeListener (this);
    setLookAndFeel (nullptr);
    theme.reset();
    roleFilterBox.reset();
    collapseAllButton.reset();
    expandAllButton.reset();
    importParticipantsButton.reset();
    addParticipantButton.reset();
}

// When the header is shown again, text left in the box is written to the state once more through
// onChange. An empty box writes nothing, so showing the header does not clear a filter set
// elsewhere.
void Header::visibilityChanged()
{
    auto& box = roleFilterBox->component;

    if (isVisible() && box.getText().isNotEmpty() && box.onChange)
        box.onChange();
}

void Header::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property != EditorRinIds::participant_role_filter && property != EditorRinIds::participant_search_term)
        return;

    // Both must be empty: clearing the search while "Engineer" is still the filter leaves
    // importing disabled.
    importParticipantsButton->setEnabled (tree[EditorRinIds::participant_role_filter].toString().isEmpty()
                                          && tree[EditorRinIds::participant_search_term].toString().isEmpty());
}

void Header::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::offWhiteBackground);
    g.drawRect (getLocalBounds(), 1);

    // The divider stands in the 25-pixel gap left of the import button. Margin and buttons take 17
    // + 210 + 200 = 427 from the right, and the line's right edge is at 439. In a header narrower
    // than that it stays at the left edge.
    const auto right = juce::jmax (getWidth() - 439, 0);
    g.fillRect (right - juce::jmin (right, 2), 10, 2, juce::jmax (0, getHeight() - 20));
}

void Header::resized()
{
    const auto w = getWidth();
    const auto h = juce::jmax (getHeight() - 34, 0);
    // a is the width still free, right the edge where the next item ends. Items are placed from
    // the right and take at most what is left, so a narrow header squeezes the leftmost first: at
    // 500 the add and import buttons keep 210 and 200, Expand All gets 31, and Collapse All and
    // the filter get 0.
    auto a = juce::jmax (w - 34, 0);
    auto right = w - 17;

    auto placeLeftOf = [&] (juce::Component& c, int width)
    {
        c.setBounds (right - width, 17, width, h);
        right -= width;
    };

    const auto addWidth = juce::jmin (a, 210);
    placeLeftOf (*addParticipantButton, addWidth);
    a -= addWidth;

    const auto importWidth = juce::jmin (a, 200);
    placeLeftOf (*importParticipantsButton, importWidth);
    a -= importWidth;

    const auto gap = juce::jmin (a, 25);
    right -= gap;
    a -= gap;

    const auto e = juce::jmin (a, 160);
    placeLeftOf (*expandAllButton, e);
    const auto c = juce::jmin (a - e, 160);
    placeLeftOf (*collapseAllButton, c);
    a -= e + c;

    const auto f = a < 0 ? 0 : juce::jmin (a, 200);
    // With 225 or more left the box ends at 242; with less it ends where Collapse All begins. At a
    // width of 1000, 211 are left, so it covers 28 to 228. It is inset two pixels from the buttons
    // at top and bottom.
    roleFilterBox->setBounds (17 + juce::jmin (a, 225) - f, 19, f, juce::jmax (h - 4, 0));
}
