/*
 * Lays out the open form of a participant as a column of header, fields and menu, and turns the
 * requests of its rows into dialogs. A change of rows comes back through a callback that tells the
 * owner of the new height before anything is placed again. A request for a publisher or studio
 * opens a wizard in that kind's slot, and the participant it creates goes to the nearest Listener
 * among the parents. That listener may destroy this editor while it works, so the wizard callbacks
 * reach the editor through a weak reference.
 */
#include "ExpandedParticipantEditor.h"

ExpandedParticipantEditor::ExpandedParticipantEditor (brvn::Participant& participant,
                                                      brvn::RoleReferenceItemManager& manager,
                                                      brvn::LocalProfileManager& localProfiles)
    : menu (std::make_unique<ParticipantOperationsMenu>()),
      header (std::make_unique<ParticipantProfileHeader> (localProfiles)),
      fields (std::make_unique<ParticipantEditorFields> (participant, manager))
{
    addAndMakeVisible (*header);
    addAndMakeVisible (*fields);
    addAndMakeVisible (*menu);

    fields->publisherList.listener = this;
    fields->roleList.listener = this;

    // The owner is told first, so that it can give the editor its new height before the rows are
    // placed. The fields are then laid out explicitly, because setBounds calls resized() only when
    // the size changes, and rows can change while the size of the fields stays the same.
    auto rowsChanged = [this]
    {
        if (onDesiredHeightChanged)
            onDesiredHeightChanged();

        resized();
        fields->resized();
    };

    fields->publisherList.onPublishersChanged = rowsChanged;
    fields->roleList.onRolesChanged = rowsChanged;

    if (participant.linked_to_cloud_profile.get())
        showBadge (ParticipantBadgeType::linkedToCloudProfile);

    // An opaque component must cover its whole area, which the fill in paint() does.
    setOpaque (true);
}

ExpandedParticipantEditor::~ExpandedParticipantEditor()
{
    studioWizard.reset();
    publisherWizard.reset();
    // Emptied before the fields go, so that a row change during their destruction cannot call the
    // owner.
    onDesiredHeightChanged = nullptr;
    fields.reset();
    header.reset();
    menu.reset();
}

void ExpandedParticipantEditor::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);

    const auto base = brvn::theme::offWhiteBackground;
    // Each channel is taken down to five sixths in int arithmetic: 240 becomes 240 * 5 / 6 = 200.
    // The alpha stays as it is.
    const auto outline = juce::Colour::fromRGBA ((juce::uint8) (base.getRed() * 5 / 6),
                                                 (juce::uint8) (base.getGreen() * 5 / 6),
                                                 (juce::uint8) (base.getBlue() * 5 / 6),
                                                 base.getAlpha());
    g.setColour (outline);
    g.drawRect (getLocalBounds(), 1);
}

// The 135 is the 40 of the header, the 40 of the gap and the 35 of the menu, with 20 left free at
// the bottom. Fields of 300 give 435, with the menu from 380 to 415. Keep it in step with the
// heights in resized().
int ExpandedParticipantEditor::getDesiredHeight() { return fields->getDesiredHeight() + 135; }

void ExpandedParticipantEditor::resized()
{
    // A parent that lays out again may resize this editor, so the width and height are read only
    // after this call. If the parent gives no more room, the layout goes on with what there is.
    if (getDesiredHeight() > getHeight())
        if (auto* parent = getParentComponent())
            parent->resized();

    const auto w = getWidth();
    auto remaining = getHeight();
    auto y = 0;

    // Each part gets at most what is left, so a short editor shrinks its lower parts to nothing
    // instead of running past its bottom edge. At a height of 100 the header takes 40, the fields
    // 60, and the gap and menu 0.
    auto place = [&] (juce::Component& c, int height)
    {
        const auto h = juce::jmax (0, juce::jmin (remaining, height));
        c.setBounds (0, y, w, h);
        y += h;
        remaining -= h;
    };

    place (*header, 40);
    place (*fields, fields->getDesiredHeight());

    const auto gap = juce::jmax (0, juce::jmin (remaining, 40));
    y += gap;
    remaining -= gap;
    place (*menu, 35);

    // Placed last, since getBadgeArea() reads the new bounds of the fields and the menu.
    if (badge != nullptr)
        badge->setBounds (getBadgeArea());
}

juce::Rectangle<int> ExpandedParticipantEditor::getBadgeArea()
{
    const auto corner = getBadgeBounds (getWidth(), getHeight());

    // Beside the menu's buttons while they leave the badge room to show whole; otherwise in
    // the empty band above them. Either way the badge never takes a button's clicks.
    auto buttonsLeft = getWidth();

    // Button positions are relative to the menu, so the menu's own x is added to bring them into
    // the editor's coordinates. Hidden and empty buttons take no room, and without a button the
    // whole width counts as free.
    for (auto* button : menu->getChildren())
        if (button->isVisible() && ! button->getBounds().isEmpty())
            buttonsLeft = juce::jmin (buttonsLeft, menu->getX() + button->getX());

    // A margin of 15 is kept before the first button. With the corner at x 15 and the buttons from
    // 400, 370 is free, which a badge wanting 300 fits; with the buttons from 200 only 170 is
    // free, and the badge moves to the band.
    const auto beside = buttonsLeft - 15 - corner.getX();
    const auto wanted = juce::jmin (corner.getWidth(), badge != nullptr ? badge->getIdealWidth() : corner.getWidth());

    if (beside >= wanted)
        return corner.withWidth (juce::jmin (corner.getWidth(), beside));

    // The band is the gap between fields and menu, 40 high when the editor has its full height. A
    // corner 30 high is then centred 5 below the fields; a lower band cuts the badge's height to
    // its own.
    const auto bandTop = fields->getBottom();
    const auto band = juce::jmax (0, menu->getY() - bandTop);
    const auto h = juce::jmin (band, corner.getHeight());
    return { corner.getX(), bandTop + (band - h) / 2, corner.getWidth(), h };
}

ExpandedParticipantEditor::Listener* ExpandedParticipantEditor::findListener() const
{
    for (auto* p = getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (auto* listener = dynamic_cast<Listener*> (p))
            return listener;

    return nullptr;
}

juce::Component* ExpandedParticipantEditor::findDialogHost() const
{
    for (auto* p = getParentComponent(); p != nullptr; p = p->getParentComponent())
    {
        if (dynamic_cast<juce::Viewport*> (p) != nullptr)
        {
            auto* viewportParent = p->getParentComponent();
            return viewportParent != nullptr ? viewportParent->getParentComponent() : nullptr;
        }
    }

    return nullptr;
}

void ExpandedParticipantEditor::showDialog (NewReferenceWizard& wizard)
{
    // Without a host, as when the editor is in no viewport, the wizard stays in its slot without a
    // parent.
    if (auto* host = findDialogHost())
    {
        host->addAndMakeVisible (wizard);
        wizard.setBounds (0, 0, host->getWidth(), host->getHeight());
        wizard.centrePanel();
    }
}

template <class Wizard>
void ExpandedParticipantEditor::openWizard (std::unique_ptr<Wizard> ExpandedParticipantEditor::*slot,
                                            std::function<void (Listener&, const brvn::Participant&)> handOver)
{
    // Assigning to the slot destroys a wizard already there, which also takes it off its host, so
    // there is at most one of each kind.
    auto& wizard = this->*slot;
    wizard = std::make_unique<Wizard>();
    juce::WeakReference<ExpandedParticipantEditor> safeThis (this);

    wizard->onCancel = [safeThis, slot]
    {
        if (safeThis != nullptr)
            (safeThis.get()->*slot).reset();
    };

    wizard->onCreate = [safeThis, slot, handOver]
    {
        if (safeThis == nullptr || (safeThis.get()->*slot) == nullptr)
            return;

        // Taken before the hand-over, because the listener may destroy this editor and the wizard
        // with it.
        const auto created = (safeThis.get()->*slot)->createParticipant();

        if (auto* listener = safeThis->findListener())
            handOver (*listener, created);

        // The list may have rebuilt the page meanwhile.
        if (safeThis != nullptr)
            (safeThis.get()->*slot).reset();
    };

    showDialog (*wizard);
    wizard->nameEditor.component.grabKeyboardFocus();
}

void ExpandedParticipantEditor::createNewPublisherFor (brvn::Participant participant)
{
    openWizard (&ExpandedParticipantEditor::publisherWizard,
                [participant] (Listener& listener, const brvn::Participant& publisher)
                { listener.addPublisherFor (publisher, participant); });
}

void ExpandedParticipantEditor::createNewStudioFor (brvn::ParticipantRole role)
{
    // The role is bound into the hand-over, so the listener learns which row asked for the studio.
    openWizard (&ExpandedParticipantEditor::studioWizard,
                [role] (Listener& listener, const brvn::Participant& studio) { listener.addStudioFor (studio, role); });
}
