#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** A step of the report wizard that asks one thing: a white box with a title and a message,
    and the action button below it, whose click the wizard sets. Return clicks the button. */
class ReportPromptComponent : public brvn::ViewportChild
{
public:
    /** An empty button text gives "NEXT >". */
    ReportPromptComponent (const juce::String& title,
                           const juce::String& message,
                           const juce::String& buttonText,
                           int buttonWidth);

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    /** The white box, in page coordinates. */
    virtual juce::Rectangle<int> getContentBounds() const = 0;

    /** Clicks the action button when it and its parents are enabled. */
    bool clickActionButtonIfEnabled();

    const juce::String title, message;
    brvn::PrimaryActionButton actionButton;
    const int actionButtonWidth;

protected:
    /** The box at (50, 50), as wide as the page less 100 and at most maxHeight high. */
    juce::Rectangle<int> contentBoundsOfHeight (int maxHeight) const;
    /** The box less 50 left and right and 25 top and bottom. */
    juce::Rectangle<int> getTextArea() const;

    /** The message's height below the title; 0 gives it the rest of the box. */
    int maxMessageHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportPromptComponent)
};

/** The label's A&R administrator: name, e-mail address and record label. "NEXT >" is enabled
    once all three are filled in and the address is plausible. */
class ReportAdminEntryPrompt : public ReportPromptComponent
{
public:
    ReportAdminEntryPrompt();

    void resized() override;
    juce::Rectangle<int> getContentBounds() const override;

    /** A one-line field whose Return clicks the prompt's button. */
    class Editor : public brvn::MirolaTextEditor
    {
    public:
        explicit Editor (ReportAdminEntryPrompt& prompt);

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
    };

    /** Enables "NEXT >" exactly when the entry is complete. */
    void checkEntry();
    /** Reddens the e-mail outline for an address that is implausible or holds a space. */
    void checkEmailOutline();

    Editor nameEditor { *this }, emailEditor { *this }, labelEditor { *this };
    brvn::Label nameLabel { "A&R Admin Name:", false, false };
    brvn::Label emailLabel { "A&R Admin Email:", false, false };
    brvn::Label labelLabel { "Record Label:", false, false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportAdminEntryPrompt)
};

/** The administrator has no account yet: an invitation has gone out; the user may go on. */
class AdminNotFoundPrompt : public ReportPromptComponent
{
public:
    AdminNotFoundPrompt();

    juce::Rectangle<int> getContentBounds() const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdminNotFoundPrompt)
};

/** The spreadsheets that are only a starting point: "I Understand" follows the tick. */
class AdditionalEntryRequiredPrompt : public ReportPromptComponent
{
public:
    AdditionalEntryRequiredPrompt();

    void paint (juce::Graphics& g) override;
    void resized() override;
    juce::Rectangle<int> getContentBounds() const override;

    juce::ToggleButton acknowledgeToggle {
        "I acknowledge that I must open the Excel spreadsheet and complete the mandatory fields before it is "
        "submitted to its destination."
    };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdditionalEntryRequiredPrompt)
};
