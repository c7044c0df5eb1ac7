#pragma once

namespace brvn
{
/** One row of a repeatable list (a publisher of a participant, a session time): a caption, the
    row's own editors right of it, and either a round plus button that adds a row or a trash can
    that removes this one. Owners decide what adding and removing mean. */
class DynamicField : public juce::Component
{
public:
    DynamicField (const juce::String& labelText, bool removable, int labelWidth, bool required);
    ~DynamicField() override;

    void resized() override;

    /** The area right of the caption; subclasses place their editors in it. */
    virtual void setSubcomponentBounds (juce::Rectangle<int>& area);

    std::function<void()> onAddClicked, onRemoveClicked;

    Label label;
    int labelWidth = 0;

    std::unique_ptr<SvgButton> addButton, removeButton;

    /** The one of the two buttons that this row shows; the other is never a child. */
    SvgButton* activeButton = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicField)
};
} // namespace brvn
