/*
 * Builds a row from a caption, one of two buttons and an area for editors. The constructor picks
 * the button, and each resize places caption and button and hands the remaining area to
 * setSubcomponentBounds, which subclasses override.
 */
namespace brvn
{
DynamicField::DynamicField (const juce::String& labelText, bool removable, int captionWidth, bool required)
    : label (labelText, required, false), labelWidth (captionWidth),
      addButton (std::make_unique<SvgButton> (iconData::PlusButton_svg,
                                              iconData::PlusButtonOver_svg,
                                              iconData::PlusButtonDown_svg)),
      removeButton (std::make_unique<SvgButton> (iconData::TrashDark_svg,
                                                 iconData::TrashDarkOver_svg,
                                                 iconData::TrashDarkDown_svg))
{
    addAndMakeVisible (label);

    // The callback is looked up at the click, so owners can set or replace it after construction.
    addButton->onClick = [this]
    {
        if (onAddClicked)
            onAddClicked();
    };

    removeButton->onClick = [this]
    {
        if (onRemoveClicked)
            onRemoveClicked();
    };

    activeButton = removable ? removeButton.get() : addButton.get();
    addAndMakeVisible (activeButton);
}

DynamicField::~DynamicField() = default;

void DynamicField::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    // A row narrower than its caption gives it the full width, which leaves the editors an area of
    // width 0, not a negative one.
    const auto captionWidth = juce::jmin (labelWidth, width);

    label.setBounds (0, 0, captionWidth, height);

    // The button overlaps the end of the caption, whose text rarely reaches that far.
    activeButton->setBounds (captionWidth - 35, 0, height, height);

    juce::Rectangle<int> editorArea (captionWidth, 0, width - captionWidth, height);
    setSubcomponentBounds (editorArea);
}

// Does nothing here, so a row without editors needs no subclass.
void DynamicField::setSubcomponentBounds (juce::Rectangle<int>&) {}
} // namespace brvn
