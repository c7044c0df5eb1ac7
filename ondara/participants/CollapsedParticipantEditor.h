#pragma once

#include "CollapsedRoleList.h"

/** The one-row summary of a participant in the participant list: its name, its roles with
    their studios or publishers, an edit and a delete button, and the grip that reorders the
    list (shown while the pointer is over the row and reordering is allowed). */
class CollapsedParticipantEditor : public brvn::ViewportChild
{
public:
    /** Shaded (the background of an even place) as given, or as the participant's place is now. */
    explicit CollapsedParticipantEditor (const brvn::Participant& participant, std::optional<bool> shaded = {});
    ~CollapsedParticipantEditor() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    /** The height of this participant's summary, read from its nodes: what the row takes
        before its summary is built. */
    static int desiredHeightFor (const brvn::Participant& participant);

    /** A participant at an even place: its summary is shaded. */
    static bool isShadedPlace (const brvn::Participant& participant);

    class Theme : public brvn::LightTheme
    {
    public:
        explicit Theme (CollapsedParticipantEditor& owner);
        ~Theme() override = default;
        juce::Font getLabelFont (juce::Label& label) override;

    private:
        CollapsedParticipantEditor* owner;
    };

    std::unique_ptr<brvn::SvgButton> editButton;
    std::unique_ptr<brvn::SvgButton> deleteButton;
    std::unique_ptr<brvn::DragHandle> dragHandle;
    std::unique_ptr<brvn::Label> nameLabel;
    std::unique_ptr<CollapsedRoleList> roleList;
    juce::Colour backgroundColour;
    bool dragEnabled = true;
    std::unique_ptr<Theme> theme;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CollapsedParticipantEditor)
};
