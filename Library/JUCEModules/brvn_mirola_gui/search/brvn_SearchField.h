#pragma once

namespace brvn
{
/** A single-line editor with a magnifying glass inside its left edge; Return or a click on the
    glass runs onSearch (on the next turn of the message loop). */
template <class EditorType>
class SearchField : public EditorType, public juce::TextEditor::Listener
{
public:
    SearchField()
        : EditorType (false, 16.0f),
          searchButton (std::make_unique<SvgButton> (iconData::Magnifier_svg, juce::String(), juce::String(), false))
    {
        this->addAndMakeVisible (*searchButton);
        searchButton->onClick = [this]
        {
            if (onSearch)
                onSearch();
        };

        this->addListener (this);

        // Typed text starts right of the icon.
        this->setBorder (juce::BorderSize<int> (5, 35, 1, 3));
    }

    ~SearchField() override { this->removeListener (this); }

    void resized() override
    {
        EditorType::resized();

        const auto w = this->getWidth(), h = this->getHeight();
        searchButton->setBounds (3, 3, juce::jmax (0, juce::jmin (w, h) - 6), juce::jmax (0, h - 6));
    }

    void textEditorReturnKeyPressed (juce::TextEditor&) override { searchButton->triggerClick(); }

    std::function<void()> onSearch;
    std::unique_ptr<SvgButton> searchButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SearchField)
};

/** Holds one widget with a 3-pixel margin and can surround it with a soft accent glow, which
    the list pages use to show that a filter is active. */
template <class WrappedType>
class GlowingComponent : public juce::Component
{
public:
    template <typename... Args>
    explicit GlowingComponent (Args&&... args) : component (std::forward<Args> (args)...)
    {
        addAndMakeVisible (component);
    }

    ~GlowingComponent() override { glow.reset(); }

    void resized() override
    {
        component.setBounds (3, 3, juce::jmax (0, getWidth() - 6), juce::jmax (0, getHeight() - 6));
    }

    virtual void glowStateChanged (bool /*isGlowing*/) {}

    /** An existing glow is kept rather than replaced. */
    void setGlowing (bool shouldGlow)
    {
        if (! shouldGlow)
        {
            glow.reset();
            return;
        }

        if (glow == nullptr)
            glow = std::make_unique<juce::DropShadower> (juce::DropShadow (theme::accentColour, 6, {}));

        glow->setOwner (&component);
    }

    bool isGlowing() const noexcept { return glow != nullptr; }

    WrappedType component;
    std::unique_ptr<juce::DropShadower> glow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlowingComponent)
};

/** A combo box that glows, with an accent outline, while an item is selected. */
template <class ComboBoxType>
class GlowingComboBox : public GlowingComponent<ComboBoxType>, public juce::ComboBox::Listener
{
public:
    template <typename... Args>
    explicit GlowingComboBox (Args&&... args)
        : GlowingComponent<ComboBoxType> (std::forward<Args> (args)...),
          outlineColour (this->component.findColour (juce::ComboBox::outlineColourId)),
          focusedOutlineColour (this->component.findColour (juce::ComboBox::focusedOutlineColourId))
    {
        this->component.addListener (this);
    }

    ~GlowingComboBox() override { this->component.removeListener (this); }

    void glowStateChanged (bool on) override
    {
        this->component.setColour (juce::ComboBox::outlineColourId, on ? glowColour : outlineColour);
        this->component.setColour (juce::ComboBox::focusedOutlineColourId, on ? glowColour : focusedOutlineColour);
    }

    void comboBoxChanged (juce::ComboBox* box) override
    {
        const bool selected = box != nullptr && box->getSelectedId() != 0;
        this->setGlowing (selected);
        glowStateChanged (selected);
    }

    const juce::Colour outlineColour, focusedOutlineColour;
    const juce::Colour glowColour { theme::accentColour };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlowingComboBox)
};

/** A search field that glows while it holds text (blanks count as text). */
class GlowingSearchField : public GlowingComponent<SearchField<MirolaTextEditor>>, public juce::TextEditor::Listener
{
public:
    GlowingSearchField()
        : outlineColour (component.findColour (juce::TextEditor::outlineColourId)),
          focusedOutlineColour (component.findColour (juce::TextEditor::focusedOutlineColourId)),
          shadowColour (component.findColour (juce::TextEditor::shadowColourId))
    {
        component.addListener (this);
        component.onTextChange = [this]
        {
            if (onSearchTextChanged)
                onSearchTextChanged();
        };
    }

    ~GlowingSearchField() override { component.removeListener (this); }

    void glowStateChanged (bool on) override
    {
        component.setColour (juce::TextEditor::outlineColourId, on ? glowColour : outlineColour);
        component.setColour (juce::TextEditor::focusedOutlineColourId, on ? glowColour : focusedOutlineColour);
        component.setColour (juce::TextEditor::shadowColourId, on ? glowColour : shadowColour);
        repaint();
    }

    void textEditorTextChanged (juce::TextEditor&) override { updateGlow(); }
    void textEditorFocusLost (juce::TextEditor&) override { updateGlow(); }

    const juce::Colour outlineColour, focusedOutlineColour, shadowColour;
    const juce::Colour glowColour { theme::accentColour };

    std::function<void()> onSearchTextChanged;

private:
    void updateGlow()
    {
        const bool hasText = component.getText().isNotEmpty();
        setGlowing (hasText);
        glowStateChanged (hasText);
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlowingSearchField)
};
} // namespace brvn
