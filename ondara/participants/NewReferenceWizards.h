#pragma once

#include "ParticipantIds.h"

/** A dialog over the participant page that asks for what a new publisher or studio needs and
    makes the participant; its opener decides what to do with it. */
class NewReferenceWizard : public brvn::PopoverComponent
{
public:
    explicit NewReferenceWizard (const juce::String& title);
    ~NewReferenceWizard() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The new participant, attached to no document. */
    virtual brvn::Participant createParticipant() const = 0;

    /** Places the dialog's own fields at the top of the area and takes them off it. */
    virtual void layoutSubComponents (juce::Rectangle<int>& area);

    /** Clicks "Create" when it may be clicked (the fields' Return key). */
    void clickCreateIfEnabled();

    std::function<void()> onCreate;
    std::function<void()> onCancel;

    juce::String title;
    brvn::PrimaryActionButton createButton { "Create" };
    brvn::SecondaryActionButton cancelButton { "Cancel" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NewReferenceWizard)
};

/** "Create New Publisher": a name; the publisher is an "Organization" / "Publishing Company". */
class NewPublisherWizard : public NewReferenceWizard
{
public:
    NewPublisherWizard();
    ~NewPublisherWizard() override;

    brvn::Participant createParticipant() const override;
    void layoutSubComponents (juce::Rectangle<int>& area) override;

    class PublisherNameEditor : public brvn::Labeled<brvn::MirolaRequiredEditor, brvn::Label, juce::Component>
    {
    public:
        PublisherNameEditor();
    };

    PublisherNameEditor nameEditor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NewPublisherWizard)
};

/** "Create New Studio": a name and a session type, which becomes the studio's role. */
class NewStudioWizard : public NewReferenceWizard
{
public:
    NewStudioWizard();
    ~NewStudioWizard() override;

    brvn::Participant createParticipant() const override;
    void layoutSubComponents (juce::Rectangle<int>& area) override;

    class StudioNameEditor : public brvn::Labeled<brvn::MirolaRequiredEditor, brvn::Label, juce::Component>
    {
    public:
        StudioNameEditor();
    };

    StudioNameEditor nameEditor;
    juce::ComboBox sessionTypeBox;

private:
    void updateCreateButton();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NewStudioWizard)
};
