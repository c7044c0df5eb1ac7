#pragma once

#include "NewReferenceWizards.h"
#include "ParticipantBadges.h"
#include "ParticipantEditorFields.h"

/** The open form of one participant: the profile header, the fields with the role and
    publisher rows, and the operations menu. It keeps its height in step with the rows and
    opens the new-publisher and new-studio dialogs for the rows that ask, handing the
    participants they create to the nearest Listener among its parents (the participant list). */
class ExpandedParticipantEditor : public ParticipantBadgeManager,
                                  public ParticipantPublisherList::Listener,
                                  public ParticipantRoleList::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Adds the new publisher to the document and makes the participant's last publisher
            reference name it. */
        virtual void addPublisherFor (const brvn::Participant& newPublisher, brvn::Participant participant) = 0;

        /** Adds the new studio to the document and makes the role's studio reference name it. */
        virtual void addStudioFor (const brvn::Participant& newStudio, brvn::ParticipantRole role) = 0;
    };

    ExpandedParticipantEditor (brvn::Participant& participant,
                               brvn::RoleReferenceItemManager& manager,
                               brvn::LocalProfileManager& localProfiles);
    ~ExpandedParticipantEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;
    juce::Rectangle<int> getBadgeArea() override;

    void createNewPublisherFor (brvn::Participant participant) override;
    void createNewStudioFor (brvn::ParticipantRole role) override;

    /** The component a dialog of this editor covers: two levels above the nearest viewport. */
    juce::Component* findDialogHost() const;

    std::unique_ptr<ParticipantOperationsMenu> menu;
    std::unique_ptr<ParticipantProfileHeader> header;
    std::unique_ptr<ParticipantEditorFields> fields;

    std::function<void()> onDesiredHeightChanged;

    std::unique_ptr<NewPublisherWizard> publisherWizard;
    std::unique_ptr<NewStudioWizard> studioWizard;

private:
    Listener* findListener() const;
    void showDialog (NewReferenceWizard& wizard);

    /** Opens a new dialog in the slot (closing the one there) and hands what it creates over. */
    template <class Wizard>
    void openWizard (std::unique_ptr<Wizard> ExpandedParticipantEditor::*slot,
                     std::function<void (Listener&, const brvn::Participant&)> handOver);

    JUCE_DECLARE_WEAK_REFERENCEABLE (ExpandedParticipantEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpandedParticipantEditor)
};
