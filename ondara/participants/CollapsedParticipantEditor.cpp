/*
 * Builds and lays out one participant's summary row: a name label bound to the participant's node,
 * the role list, two buttons and a drag grip. The row's own theme supplies the label fonts and,
 * for shaded rows, the label background. The row's height follows from its role list, either from
 * the built component or straight from the nodes, through one shared formula. The grip appears
 * when the pointer enters and is hidden by the exit handler or, failing that, by the next paint.
 */
#include "CollapsedParticipantEditor.h"
#include <brvn_fonts/brvn_fonts.h>

CollapsedParticipantEditor::Theme::Theme (CollapsedParticipantEditor& o) : owner (&o) {}

juce::Font CollapsedParticipantEditor::Theme::getLabelFont (juce::Label& label)
{
    // The name label is recognised by its address. Other labels that inherit this theme, such as
    // those in the role list, get the smaller regular font.
    if (&label == owner->nameLabel.get())
        return brvn::fonts::montserratBold().withHeight (18.0f);

    return brvn::fonts::montserratRegular().withHeight (16.0f);
}

CollapsedParticipantEditor::CollapsedParticipantEditor (const brvn::Participant& participant,
                                                        std::optional<bool> shaded)
    : brvn::ViewportChild ("CollapsedParticipantEditor"),
      editButton (std::make_unique<brvn::SvgButton> (brvn::iconData::Edit_svg,
                                                     brvn::iconData::EditOver_svg,
                                                     brvn::iconData::EditDown_svg)),
      deleteButton (std::make_unique<brvn::SvgButton> (brvn::iconData::TrashRed_svg,
                                                       brvn::iconData::TrashRedOver_svg,
                                                       brvn::iconData::TrashRedDown_svg)),
      dragHandle (std::make_unique<brvn::DragHandle>()),
      nameLabel (std::make_unique<brvn::Label> ("Name", false, false)),
      roleList (std::make_unique<CollapsedRoleList> (participant)), backgroundColour (brvn::theme::whiteBackground)
{
    addAndMakeVisible (*editButton);
    addAndMakeVisible (*deleteButton);
    addAndMakeVisible (*nameLabel);
    addAndMakeVisible (*roleList);
    addChildComponent (*dragHandle);

    auto node = participant.tree;
    // Binds the label to the property itself, so a renamed participant shows without rebuilding
    // the row. Changes made through the label go to the participant's undo manager.
    nameLabel->getTextValue().referTo (node.getPropertyAsValue (brvn::ParticipantIds::name, participant.undoManager));

    setOpaque (true);

    theme = std::make_unique<Theme> (*this);

    // Rows alternate by their place in the list; the colour is fixed when the row is built.
    if (shaded.value_or (isShadedPlace (participant)))
    {
        // The label background and the row's fill must change together, or the labels would stand
        // out as white boxes.
        theme->setColour (juce::Label::backgroundColourId, brvn::theme_v2::lightPurpleBg);
        backgroundColour = brvn::theme_v2::lightPurpleBg;
    }

    setLookAndFeel (theme.get());
}

bool CollapsedParticipantEditor::isShadedPlace (const brvn::Participant& participant)
{
    // Text without a leading number counts as even, so an empty order index gives a shaded row.
    return brvn::IntegerEditor::getLeadingInteger (participant.order_index.get()) % 2 == 0;
}

CollapsedParticipantEditor::~CollapsedParticipantEditor()
{
    // The component does not own its look-and-feel, so it has to let go of the theme before the
    // theme is destroyed.
    setLookAndFeel (nullptr);
    roleList.reset();
    nameLabel.reset();
    dragHandle.reset();
    deleteButton.reset();
    editButton.reset();
    theme.reset();
}

namespace
{
// Adds 10 px above and below the role list, with a minimum of 40: a list of 20 gives 40, one of
// 200 gives 220.
int summaryHeightFor (int roleListHeight) { return roleListHeight <= 20 ? 40 : roleListHeight + 20; }
} // namespace

int CollapsedParticipantEditor::getDesiredHeight() { return summaryHeightFor (roleList->getDesiredHeight()); }

int CollapsedParticipantEditor::desiredHeightFor (const brvn::Participant& participant)
{
    return summaryHeightFor (CollapsedRoleList::desiredHeightFor (participant));
}

void CollapsedParticipantEditor::mouseEnter (const juce::MouseEvent&)
{
    if (dragEnabled)
        dragHandle->setVisible (true);
}

void CollapsedParticipantEditor::mouseExit (const juce::MouseEvent& e)
{
    if (! dragEnabled)
        return;

    // Moving onto a button or label also ends the hover of the row itself, so the grip is hidden
    // only if the pointer is really outside the row's bounds.
    const auto position = e.getEventRelativeTo (this).getScreenPosition();

    if (! getScreenBounds().contains (position))
        dragHandle->setVisible (false);
}

void CollapsedParticipantEditor::paint (juce::Graphics& g)
{
    // Catches a pointer that left the row from one of its children, where the row's own exit
    // handler is not called. The argument true counts the children as part of the row.
    if (dragHandle->isVisible() && ! isMouseOverOrDragging (true))
        dragHandle->setVisible (false);

    g.fillAll (backgroundColour);

    const auto base = brvn::theme::offWhiteBackground;
    g.setColour (base.darker (0.2f));
    g.drawRect (getLocalBounds(), 1);
}

void CollapsedParticipantEditor::paintOverChildren (juce::Graphics& g)
{
    if (nameLabel->getText().isEmpty())
    {
        g.setColour (juce::Colours::red);
        g.setFont (brvn::fonts::robotoBold().withHeight (18.0f));
        g.drawFittedText ("No name entered", nameLabel->getBounds(), juce::Justification::centredLeft, 1);
    }
}

void CollapsedParticipantEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto r = juce::jmax (0, juce::jmin (h - 10, 30));
    const auto d = roleList->getDesiredHeight();
    const auto n = juce::jmax (0, (w - 190) / 3);
    // Below a width of 430 the role list moves left of the name column's end. At 400, n is 70 but
    // nPrime is 50. From 430 up both are equal.
    const auto nPrime = juce::jmax (0, juce::jmin (n, w - 350));

    dragHandle->setBounds (5, 10, juce::jmax (0, juce::jmin (w - 10, 20)), juce::jmax (0, r - 10));
    editButton->setBounds (w - 78, 7, 46, juce::jmax (0, r - 4));
    deleteButton->setBounds (w - 158, 7, 46, juce::jmax (0, r - 4));
    nameLabel->setBounds (30, 5, n, r);
    // At a width of 1000, n is (1000 - 190) / 3 = 270, so the list starts at 300 and is 650 - 270
    // = 380 wide. In narrow rows the clamps give 0 instead of a negative size.
    roleList->setBounds (30 + nPrime, 10, juce::jmax (0, (w - 350) - nPrime), juce::jmax (0, juce::jmin (d, h - 10)));
}
