/*
 * Shows the participants of a union form as a stack of editable cards and keeps the stack in step
 * with the form's ValueTree. Each card binds its fields directly to the properties of one
 * participant's tree, so edits need no separate save step. Cards report upwards through callbacks
 * to the table, which lays them out and keeps at most one leader ticked. Deletion goes the long
 * way round: card to table to container, which changes the tree, and the tree listener then
 * removes the card. Desired heights are added up the same way, from card to table to container.
 */
#include "AfmParticipantEditor.h"

namespace
{
const juce::Colour cardOutline { 0xffc2c2c2 };
} // namespace

//==============================================================================
UnionFormParticipantEditor::SessionLeaderToggleButton::SessionLeaderToggleButton() { addAndMakeVisible (toggle); }

void UnionFormParticipantEditor::SessionLeaderToggleButton::resized()
{
    // 38 is where a 75 pixel toggle sits when centred in 150 pixels (75 - 37), so wider components
    // keep it there instead of letting it drift right. The toggle is taller than a 25 pixel row,
    // so its y comes out negative: 12 - 37 = -25.
    const auto x = getWidth() >= 150 ? 38 : getWidth() / 2 - 37;
    toggle.setBounds (x, getHeight() / 2 - 37, 75, 75);
}

void UnionFormParticipantEditor::Theme::drawTickBox (juce::Graphics& g,
                                                     juce::Component& component,
                                                     float x,
                                                     float y,
                                                     float w,
                                                     float h,
                                                     bool ticked,
                                                     bool isEnabled,
                                                     bool isMouseOverButton,
                                                     bool isButtonDown)
{
    const juce::Rectangle<float> box (x, y, w, h);
    g.setColour (brvn::theme::whiteBackground);
    g.fillRect (box);
    brvn::LightTheme::drawTickBox (g, component, x, y, w, h, ticked, isEnabled, isMouseOverButton, isButtonDown);

    // The flag is set on each card by detectEmptyRequiredFields. The outline is drawn last so that
    // neither the white fill nor the base tick box covers it.
    if (leaderMissing)
    {
        g.setColour (juce::Colours::red);
        g.drawRoundedRectangle (box, 4.0f, 2.0f);
    }
}

//==============================================================================
UnionFormParticipantEditor::UnionFormParticipantEditor (const UnionProfessional& p, bool alternate)
    : brvn::ViewportChild ("UnionFormParticipantEditor"), professional (p), nameLabel (p.employees_name.get()),
      addressLabel (p.home_address.get(), p.city.get(), p.state.get(), p.post_code.get()),
      ssnLabel (p.social_security_number.get()), doublesLabel (p.no_of_doubles.get(), 2),
      // The hover and pressed images are the other way round from the other trash buttons.
      deleteButton (brvn::iconData::TrashDark_svg,
                    brvn::iconData::TrashDarkDown_svg,
                    brvn::iconData::TrashDarkOver_svg,
                    false),
      backgroundColour (alternate ? brvn::theme_v2::lightPurpleBg : brvn::theme::offWhiteBackground)
{
    nameLabel.highlightColour = juce::Colours::red;
    addressLabel.highlightColour = juce::Colours::red;
    ssnLabel.highlightColour = juce::Colours::red;

    addAndMakeVisible (nameLabel);
    addLabelTo (&nameLabel, "NAME");

    addAndMakeVisible (addressLabel);
    addressLabel.setJustificationType (juce::Justification::centredLeft);
    // The callback is copied to a local before the call, so the function being run stays alive
    // even if the member is replaced or destroyed meanwhile.
    auto layoutChanged = [this]
    {
        if (auto callback = onLayoutChanged)
            callback();
    };
    addressLabel.onEditorShow = layoutChanged;
    addressLabel.onEditorHide = layoutChanged;
    addLabelTo (&addressLabel, "ADDRESS");

    addAndMakeVisible (ssnLabel);
    ssnLabel.setJustificationType (juce::Justification::centredLeft);
    addLabelTo (&ssnLabel, "SSN LAST 4");

    addAndMakeVisible (leaderToggle);
    // Runs for user clicks and for setLeader alike, so the tree follows the toggle in both cases.
    // Only ticking is reported upwards; unticking stays silent, which stops selectOnlyLeader from
    // triggering itself.
    leaderToggle.toggle.onClick = [this]
    {
        const auto ticked = leaderToggle.toggle.getToggleState();
        professional.is_leader = ticked;

        if (ticked)
            if (auto callback = onLeaderSelected)
                callback();
    };
    addLabelTo (&leaderToggle, "SESSION LEADER");

    cartageBox.setTextWhenNothingSelected ("None");
    cartageBox.addItem ("Regular", 1);
    cartageBox.addItem ("Large", 2);
    addLabelTo (&cartageBox, "CARTAGE");
    addAndMakeVisible (cartageBox);

    scaleBox.addItem ("Single", 1);
    scaleBox.addItem ("Double", 2);
    addLabelTo (&scaleBox, "SCALE");
    addAndMakeVisible (scaleBox);

    doublesLabel.setJustificationType (juce::Justification::centredLeft);
    addLabelTo (&doublesLabel, "# OF DOUBLES");
    addAndMakeVisible (doublesLabel);

    addAndMakeVisible (deleteButton);

    // The owner deletes this card from inside the call: nothing here is touched after it.
    deleteButton.onClick = [this]
    {
        if (auto callback = onDelete)
            callback();
    };

    setLookAndFeel (&theme);

    namespace ids = UnionProfessionalIds;
    // A ValueTree is a handle to shared data, so this copy still addresses the participant's own
    // node. After each referTo the field and the property share one value; the nullptr means these
    // edits bypass any undo manager.
    auto node = professional.tree;
    nameLabel.getTextValue().referTo (node.getPropertyAsValue (ids::employees_name, nullptr));
    ssnLabel.ssnValue.referTo (node.getPropertyAsValue (ids::social_security_number, nullptr));
    ssnLabel.updateLabelText();
    doublesLabel.getTextValue().referTo (node.getPropertyAsValue (ids::no_of_doubles, nullptr));
    addressLabel.addressValue.referTo (node.getPropertyAsValue (ids::home_address, nullptr));
    addressLabel.cityValue.referTo (node.getPropertyAsValue (ids::city, nullptr));
    addressLabel.stateValue.referTo (node.getPropertyAsValue (ids::state, nullptr));
    addressLabel.postCodeValue.referTo (node.getPropertyAsValue (ids::post_code, nullptr));
    cartageBox.valueBacker.value.referTo (node.getPropertyAsValue (ids::cartage_type, nullptr));
    scaleBox.valueBacker.value.referTo (node.getPropertyAsValue (ids::scale_type, nullptr));

    // Every card starts at single scale; the report has no scale left unset.
    scaleBox.setSelectedId (1, juce::sendNotificationAsync);
}

// The theme is a member of this card, so it must be detached before it is destroyed; JUCE asserts
// if a LookAndFeel is deleted while still in use.
UnionFormParticipantEditor::~UnionFormParticipantEditor() { setLookAndFeel (nullptr); }

// Gives a field its colours and a caption. The caption is attached above the field and follows it
// when it moves, which is why resized() places no captions but leaves room over each line.
// fieldLabels owns the caption.
void UnionFormParticipantEditor::addLabelTo (juce::Component* component, const juce::String& text)
{
    component->setColour (juce::Label::outlineColourId, brvn::theme::lightGreyText);
    component->setColour (juce::Label::backgroundColourId, brvn::theme::whiteBackground);

    auto* caption = fieldLabels.add (new juce::Label ("ParticipantEditorFieldLabel", text));
    caption->setBorderSize ({});
    caption->setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    caption->attachToComponent (component, false);
    addAndMakeVisible (caption);
}

void UnionFormParticipantEditor::setLeader (bool isLeader)
{
    // The synchronous notification fires the toggle's onClick, which is what writes is_leader to
    // the tree. Without it only the tick would change.
    leaderToggle.toggle.setToggleState (isLeader, juce::sendNotificationSync);
}

void UnionFormParticipantEditor::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (cardOutline);
    g.drawRect (getLocalBounds(), 1);
}

void UnionFormParticipantEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Content is the card less 70 pixels in width and 50 in height, starting at (20, 30). The
    // clamps here and below keep sizes from going negative on a tiny card.
    const auto cw = juce::jmax (juce::jmax (w - 40, 0) - 30, 0);
    const auto ch = juce::jmax (juce::jmax (h - 40, 0) - 10, 0);

    // First line: name, address, SSN.
    const auto h1 = juce::jmin (ch, 25);
    // The SSN takes its width from the right first, then name and address split the rest. For w =
    // 800: cw = 730, SSN spans 600 to 750, r = 570, name spans 20 to 305 and address 315 to 590.
    const auto s = juce::jmin (cw, 150);
    ssnLabel.setBounds (20 + cw - s, 30, s, h1);
    auto r = cw - s;
    r -= juce::jmin (r, 10);
    const auto n = juce::jmin (r / 2, r);
    nameLabel.setBounds (20, 30, n, h1);
    const auto g = juce::jmin (r - n, 10);
    addressLabel.setBounds (20 + n + g, 30, r - n - g, addressLabel.isBeingEdited() ? 50 : 25);

    // Second line, at the bottom of the content: leader, cartage, scale, doubles.
    const auto h2 = juce::jmin (ch - h1, 25);
    const auto y2 = ch + 30 - h2;
    doublesLabel.setBounds (20 + cw - s, y2, s, h2);
    const auto l = juce::jmin (r, 150);
    leaderToggle.setBounds (20, y2, l, h2);
    const auto g1 = juce::jmin (r - l, 10);
    const auto q = r - l - g1;
    const auto c2 = juce::jmin (q / 2, q);
    cartageBox.setBounds (20 + l + g1, y2, c2, h2);
    const auto g2 = juce::jmin (q - c2, 10);
    scaleBox.setBounds (20 + l + g1 + c2 + g2, y2, q - c2 - g2, h2);

    // Centres the 30 pixel button in the rightmost 50 pixels: for w = 800 it spans 760 to 790,
    // beyond the SSN's right edge at 750.
    const auto m = juce::jmin (w, 50);
    deleteButton.setBounds (w - 15 - m + m / 2, h / 2 - 15, 30, 30);
}

// The extra 25 pixels match the growth of the address box from 25 to 50 in resized(), so the two
// must change together.
int UnionFormParticipantEditor::getDesiredHeight() { return addressLabel.isBeingEdited() ? 150 : 125; }

//==============================================================================
UnionFormParticipantTable::UnionFormParticipantTable()
    : brvn::ViewportChild ("UnionFormParticipantTable"),
      helpComponent (std::make_unique<UnionFormParticipantHelpComponent>())
{
    addAndMakeVisible (*helpComponent);
}

UnionFormParticipantTable::~UnionFormParticipantTable()
{
    helpComponent.reset();
    cards.clear();
}

void UnionFormParticipantTable::addNewParticipant (const UnionProfessional& professional)
{
    // The size is read before the card is added, so the first card gets the plain background and
    // the second the alternate one.
    auto* card = cards.add (new UnionFormParticipantEditor (professional, cards.size() % 2 == 1));
    addAndMakeVisible (card);
    card->onLayoutChanged = [this] { resized(); };
    card->onLeaderSelected = [this, card] { selectOnlyLeader (card); };
    card->onDelete = [this, card]
    {
        if (auto callback = onDeleteParticipant)
            callback (card);
    };

    // Must come before resized(), which reserves space for the help only while it is visible.
    helpComponent->setVisible (cards.isEmpty());
    resized();
}

void UnionFormParticipantTable::selectOnlyLeader (UnionFormParticipantEditor* leader)
{
    for (auto* card : cards)
        if (card != leader && card->leaderToggle.toggle.getToggleState())
            card->setLeader (false);
}

void UnionFormParticipantTable::paint (juce::Graphics& g) { g.fillAll (brvn::theme::whiteBackground); }

// Stacks the cards from the top, with r holding the height still free. Once it runs out, the
// remaining cards get zero height instead of overflowing the table.
void UnionFormParticipantTable::resized()
{
    const auto w = getWidth();
    auto r = getHeight();
    auto y = 0;

    if (helpComponent->isVisible())
    {
        const auto helpHeight = juce::jmin (r, 50);
        helpComponent->setBounds (0, 0, w, helpHeight);
        r -= helpHeight;
        y += helpHeight;
    }

    for (auto* card : cards)
    {
        const auto height = juce::jmin (card->getDesiredHeight(), r);
        card->setBounds (0, y, w, height);
        r -= height;
        const auto gap = juce::jmin (r, 20);
        r -= gap;
        y += height + gap;
    }
}

int UnionFormParticipantTable::getDesiredHeight()
{
    auto height = helpComponent->isVisible() ? 50 : 0;

    for (auto* card : cards)
        height += card->getDesiredHeight();

    // Gaps lie only between cards: three cards at 125 need 375 + 40 = 415. This has to agree with
    // the 20 pixel gap in resized().
    if (! cards.isEmpty())
        height += 20 * (cards.size() - 1);

    return height;
}

//==============================================================================
UnionFormParticipantsContainer::UnionFormParticipantsContainer (UnionFormGeneratorState& formState)
    : brvn::ViewportChild ("UnionFormParticipantsContainer"), state (formState)
{
    table.setOpaque (true);
    addAndMakeVisible (table);
    table.onDeleteParticipant = [this] (UnionFormParticipantEditor* card) { deleteParticipant (card); };
    setHelpText (UnionFormParticipantHelpComponent::textFor (state.rinFileList.size() > 0));
    state.professionalList.tree.addListener (this);
    setOpaque (true);
}

// Listeners belong to the particular ValueTree object, so removal goes through the same one that
// was used in the constructor.
UnionFormParticipantsContainer::~UnionFormParticipantsContainer() { state.professionalList.tree.removeListener (this); }

void UnionFormParticipantsContainer::setHelpText (const juce::String& text)
{
    table.helpComponent->text = text;
    table.helpComponent->repaint();
}

void UnionFormParticipantsContainer::deleteParticipant (UnionFormParticipantEditor* card)
{
    // Only the tree is changed here. If the node goes, valueTreeChildRemoved destroys the card, so
    // the pointer must not be used after this call.
    removeParticipantUnlessLast (state.professionalList.tree, card->professional.tree, this);
}

void UnionFormParticipantsContainer::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // The listener also hears about children added deeper in the tree; only direct children of the
    // list are participants.
    if (parent == state.professionalList.tree)
        table.addNewParticipant (UnionProfessional (child, nullptr));
}

void UnionFormParticipantsContainer::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (parent != state.professionalList.tree)
        return;

    for (int i = 0; i < table.cards.size(); ++i)
    {
        // ValueTree equality compares the underlying node, not its contents, so two participants
        // with identical details are not confused.
        if (table.cards[i]->professional.tree == child)
        {
            table.cards.remove (i);
            break;
        }
    }

    table.helpComponent->setVisible (table.cards.isEmpty());
    table.resized();
}

// Returns true if a required field is blank on some card or no card is the leader. With no cards
// at all it returns false.
bool UnionFormParticipantsContainer::detectEmptyRequiredFields (bool keepHighlights)
{
    if (table.cards.isEmpty())
        return false;

    auto anyEmpty = false;
    auto anyLeader = false;

    for (auto* card : table.cards)
    {
        const auto& p = card->professional;
        markRequired (anyEmpty, card->nameLabel, ! brvn::isBlank (card->nameLabel.getText()), keepHighlights);
        markRequired (anyEmpty,
                      card->addressLabel,
                      p.home_address.get().isNotEmpty() && p.city.get().isNotEmpty() && p.state.get().isNotEmpty(),
                      keepHighlights);
        // Counts characters of the displayed text: "123" is incomplete, "1234" passes.
        markRequired (anyEmpty, card->ssnLabel, card->ssnLabel.getText().length() >= 4, keepHighlights);
        anyLeader = anyLeader || p.tree[UnionProfessionalIds::is_leader];
    }

    if (! anyLeader)
        anyEmpty = true;

    // With keepHighlights set, a missing leader leaves the outlines as they are, while a chosen
    // leader clears them in either mode. New red outlines appear only when keepHighlights is
    // false, and on every card at once.
    if (anyLeader || ! keepHighlights)
    {
        for (auto* card : table.cards)
        {
            card->theme.leaderMissing = ! anyLeader;
            card->repaint();
        }
    }

    return anyEmpty;
}

void UnionFormParticipantsContainer::paint (juce::Graphics& g) { paintParticipantsPanel (g, getLocalBounds()); }

void UnionFormParticipantsContainer::resized()
{
    const auto panelWidth = juce::jmax (getWidth() - 100, 0);
    const auto panelHeight = juce::jmax (getHeight() - 50, 0);
    // Leaves 75 pixels on each side, 125 above and 50 below the table.
    table.setBounds (75, 125, juce::jmax (panelWidth - 50, 0), juce::jmax (panelHeight - 125, 0));
}

// 175 is the 125 above plus the 50 below the table in resized(); three collapsed cards give 415 +
// 175 = 590.
int UnionFormParticipantsContainer::getDesiredHeight() { return table.getDesiredHeight() + 175; }
