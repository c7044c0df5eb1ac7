#pragma once

#include "frame/AddCreditBaseComponent.h"

/** The three unions' names, drawn from a picture at twice the screen resolution. */
class UnionLogosImage : public juce::Component
{
public:
    UnionLogosImage();
    void paint (juce::Graphics&) override;

private:
    juce::Image logos;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnionLogosImage)
};

/** The credit wizard's union step: whether the project includes union sessions, stored as the
    current credit's "isUnion". "Yes" leads to the union details, "No" to the songwriter step
    when the credit has a songwriter, composer or lyricist role; otherwise DONE takes Next's
    place and hands the credit back to the list. */
class UnionComponent : public AddCreditBaseComponent
{
public:
    UnionComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);

    /** Closing the window with this step on show stages the answer into the credit it loaded,
        through the second undo manager. */
    ~UnionComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override {}
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /** Shows Next or DONE and picks the screen they lead to, from the answer and the credit's
        roles. */
    void enableNextLogic();

    /** The component ID Next or DONE leads to; empty until an answer was first given. */
    const juce::String& getTarget() const noexcept { return target; }

    UnionLogosImage logos;
    juce::Label titleLabel;
    juce::Label questionLabel;
    juce::ComboBox unionBox;
    juce::ImageButton doneButton;

private:
    void finish();
    void writeAnswer (juce::ValueTree credit, juce::UndoManager*);

    juce::String target;
    // The credit whose answer the box holds.
    juce::String loadedCreditUuid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnionComponent)
};
