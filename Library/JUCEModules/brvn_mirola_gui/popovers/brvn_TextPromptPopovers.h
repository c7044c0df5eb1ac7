#pragma once

namespace brvn
{
/** A popover that asks for one line of text: a title, an editor and "OK" / "Cancel". OK is
    enabled only while the text passes the prompt's rule; Return clicks OK, Escape Cancel. The
    owner sets both buttons' click handlers and decides what they do. */
class TextPromptPopover : public PopoverComponent, public juce::TextEditor::Listener
{
public:
    ~TextPromptPopover() override;

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;

    const juce::String& getTitle() const noexcept { return title; }

    std::unique_ptr<MirolaTextEditor> editor;
    std::unique_ptr<PrimaryActionButton> okButton;
    std::unique_ptr<SecondaryActionButton> cancelButton;

protected:
    TextPromptPopover (int panelWidth,
                       int panelHeight,
                       const juce::String& title,
                       juce::Point<int> editorSize,
                       bool focusOnlyWhenShowing,
                       std::function<bool (const juce::String&)> acceptsText);

private:
    void grabEditorFocusIfShown();

    const juce::String title;
    const juce::Point<int> editorSize;
    const bool focusOnlyWhenShowing;
    const std::function<bool (const juce::String&)> acceptsText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextPromptPopover)
};

/** "Enter Mirola URL": the address of a participant's public profile on the service. OK needs
    a probable web address that holds the domain of the service's web site (case-sensitive).
    The check only guards the button: whoever acts on the address takes the profile id from it
    and asks the configured service, never the host that was typed. */
class ParticipantURLPopover : public TextPromptPopover
{
public:
    ParticipantURLPopover();
    ~ParticipantURLPopover() override;

    /** The domain of the web root from the service settings, read at each call. */
    static juce::String getServiceDomain();

    static bool isAcceptableProfileAddress (const juce::String& text);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantURLPopover)
};

/** "Enter Profile Name": the name a local profile is saved under; any text, a blank included. */
class ProfilePopover : public TextPromptPopover
{
public:
    ProfilePopover();
    ~ProfilePopover() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProfilePopover)
};
} // namespace brvn
