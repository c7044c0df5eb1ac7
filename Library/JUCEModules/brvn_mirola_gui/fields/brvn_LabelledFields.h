#pragma once

namespace brvn
{
/** Where a field's caption goes. Any other value gives the caption no room. */
enum class LabelJustification
{
    left = 1,
    right = 2,
    top = 3,
    bottom = 4
};

/** A caption and a widget side by side. The widget keeps a 1-pixel gap at its left whatever
    the placement, and comes first in the focus order after the caption. */
template <class WidgetType>
class ComponentWithLabel : public juce::Component
{
public:
    /** Extra arguments go to the widget's constructor. */
    template <typename... WidgetArgs>
    ComponentWithLabel (const juce::String& labelText,
                        int captionWidth,
                        LabelJustification placement,
                        bool required,
                        WidgetArgs&&... widgetArgs)
        : component (std::forward<WidgetArgs> (widgetArgs)...), label (labelText, required, false),
          labelWidth (captionWidth), justification (placement)
    {
        addAndMakeVisible (component);
        component.setExplicitFocusOrder (1);
        addAndMakeVisible (label);
        label.setExplicitFocusOrder (0);
    }

    ~ComponentWithLabel() override = default;

    void resized() override
    {
        auto area = getLocalBounds();
        const auto captionWidth = juce::jlimit (0, juce::jmax (0, area.getWidth()), labelWidth);
        juce::Rectangle<int> caption;

        switch (justification)
        {
            case LabelJustification::left:
                caption = area.removeFromLeft (captionWidth);
                break;
            case LabelJustification::right:
                caption = area.removeFromRight (captionWidth);
                break;
            case LabelJustification::top:
                caption = area.removeFromTop (area.getHeight() / 2);
                break;
            case LabelJustification::bottom:
                caption = area.removeFromBottom (area.getHeight() / 2);
                break;
            default:
                break;
        }

        label.setBounds (caption);

        if (area.getWidth() > 0)
            area.removeFromLeft (1);

        component.setBounds (area);
    }

    WidgetType component;
    Label label;
    const int labelWidth;
    const LabelJustification justification;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentWithLabel)
};

/** A captioned text editor with a hook run after every change of its text. */
template <class EditorType>
class EditorWithLabel : public ComponentWithLabel<EditorType>
{
public:
    EditorWithLabel (const juce::String& labelText,
                     int captionWidth,
                     LabelJustification placement,
                     bool multiLine,
                     bool required)
        : ComponentWithLabel<EditorType> (labelText, captionWidth, placement, required)
    {
        editor->setMultiLine (multiLine, true);
        editor->onTextChange = [this]
        {
            if (onTextChange)
                onTextChange();
        };
    }

    ~EditorWithLabel() override = default;

    std::function<void()> onTextChange;
    EditorType* const editor { &this->component };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorWithLabel)
};

/** The question-mark icon of fields that explain themselves on a web page. */
std::unique_ptr<SvgButton> createHelpButton();

/** Opens a field's help page; when no browser could be started the user is told where to go. */
void openHelpPage (const juce::URL& address, juce::Component* raisedBy);

/** A captioned editor with a help button over the right part of its caption. */
template <class EditorType>
class HelpfulEditorField : public juce::Component
{
public:
    HelpfulEditorField (const juce::String& labelText, int captionWidth, const juce::URL& helpUrl)
        : field (std::make_unique<EditorWithLabel<EditorType>> (labelText,
                                                                captionWidth,
                                                                LabelJustification::left,
                                                                false,
                                                                false)),
          helpButton (createHelpButton())
    {
        addAndMakeVisible (*field);
        addAndMakeVisible (*helpButton);
        helpButton->onClick = [this, helpUrl] { launchHelpPage (helpUrl, this); };
    }

    ~HelpfulEditorField() override = default;

    void resized() override
    {
        field->setBounds (getLocalBounds());

        // A square of the field's height whose left edge is 60 pixels left of the caption's right
        // edge, so that it sits on the caption for fields up to 60 pixels high.
        const auto x = field->labelWidth - 60;
        helpButton->setBounds (x, 0, juce::jmin (juce::jmax (0, getWidth() - x), getHeight()), getHeight());
    }

    /** What a click on the help button does; replaceable, so that tests need no browser. */
    std::function<void (const juce::URL&, juce::Component*)> launchHelpPage { openHelpPage };

    const std::unique_ptr<EditorWithLabel<EditorType>> field;
    const std::unique_ptr<SvgButton> helpButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpfulEditorField)
};

/** A helpful field for identifier codes: its help page is the codes page. */
template <class EditorType>
class IdentifierField : public HelpfulEditorField<EditorType>
{
public:
    IdentifierField (const juce::String& labelText, int captionWidth)
        : HelpfulEditorField<EditorType> (labelText, captionWidth, juce::URL (urls::getCodesPage()))
    {
        // A point where a derived field may react to its editor losing the focus.
        this->field->editor->onFocusLost = [this] { this->focusLost (juce::Component::focusChangedDirectly); };
    }

    ~IdentifierField() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IdentifierField)
};

/** The grey example shown in an empty identifier field. */
void showExampleWhenEmpty (juce::TextEditor& editor, const juce::String& example);

class GridField : public IdentifierField<GridEditor>
{
public:
    GridField();
    ~GridField() override;
};

class IsrcField : public IdentifierField<IsrcEditor>
{
public:
    IsrcField();
    ~IsrcField() override;
};

class IswcField : public IdentifierField<IswcEditor>
{
public:
    IswcField();
    ~IswcField() override;
};

/** "Yes" or "No". */
class YesNoField : public ToggleButtonGroup
{
public:
    YesNoField();
    ~YesNoField() override;
};

/** The RIN update type: "None" (no type), "Insert", "Update", "Addition" or "Replace". */
class RinNotificationTypeField : public ComponentWithLabel<ResettableComboBox>
{
public:
    RinNotificationTypeField();
    ~RinNotificationTypeField() override;
};
} // namespace brvn
