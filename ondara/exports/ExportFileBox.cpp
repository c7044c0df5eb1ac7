/*
 * Lays out and paints the file box of an export page: a select button above a table that holds one
 * row per file. Height is worked out from the inside: the row count sets the table's desired
 * height, and the box adds its own button and margins. Adding or removing a row lays out the table
 * only, so the box grows or shrinks after a further pass such as relayOutWithViewport. Sizes are
 * clamped at zero, so a very small window gives empty areas instead of negative ones.
 */
#include "ExportFileBox.h"

void relayOutWithViewport (juce::Component& component)
{
    // Called directly because JUCE runs resized() by itself only when the size changes, whereas
    // here the content has changed and the size has not yet.
    component.resized();

    if (auto* viewport = component.findParentComponentOfClass<juce::Viewport>())
        if (auto* holder = viewport->getParentComponent())
            holder->resized();

    // A component without a parent is its own top level; the comparison spares it a second layout.
    if (auto* top = component.getTopLevelComponent(); top != nullptr && top != &component)
        top->resized();
}

//==============================================================================
ExportFileRow::ExportFileRow (const juce::File& rowFile,
                              bool isShaded,
                              const char* placeholderSvg,
                              const std::vector<Action>& actions)
    : file (rowFile), shaded (isShaded), placeholder (brvn::SvgHelpers::createDrawableFromSvg (placeholderSvg))
{
    theme.setColour (juce::Label::outlineColourId, juce::Colours::transparentWhite);
    theme.setColour (juce::Label::textColourId, brvn::theme::darkGreyText);
    setLookAndFeel (&theme);

    // A placeholder that could not be made stays null, and the row then works without an icon.
    if (placeholder != nullptr)
        addAndMakeVisible (*placeholder);

    addAndMakeVisible (thumbnail);
    nameLabel.setText (file.getFileName(), juce::dontSendNotification);
    nameLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    addAndMakeVisible (nameLabel);

    // The buttons keep the order of the actions, so the button of actions[i] is actionButtons[i].
    for (const auto& action : actions)
        addAndMakeVisible (actionButtons.add (std::make_unique<EntryButton> (action.text, shaded, action.iconSvg)));
}

// The theme is a member and dies with the row, so it is detached first, while the child components
// that inherit it still exist.
ExportFileRow::~ExportFileRow() { setLookAndFeel (nullptr); }

void ExportFileRow::setPicture (const juce::Image& picture)
{
    thumbnail.setImage (picture, juce::RectanglePlacement::onlyReduceInSize);
    thumbnail.repaint();
    // The layout also decides whether the picture or the placeholder is visible, so it must run
    // after each change of image.
    resized();
}

void ExportFileRow::paint (juce::Graphics& g)
{
    if (shaded)
        g.fillAll (juce::Colour (0xffededed));
}

void ExportFileRow::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);
    const auto side = juce::jmin (w, h);
    const juce::Rectangle<int> pictureBox (1, 1, side, h);
    const auto hasPicture = thumbnail.getImage().isValid();

    thumbnail.setVisible (hasPicture);
    thumbnail.setBounds (hasPicture ? pictureBox : juce::Rectangle<int>());

    if (placeholder != nullptr)
    {
        placeholder->setVisible (! hasPicture);

        // Fitting into an empty rectangle would give a useless transform, so the old one is kept
        // until there is room.
        if (! hasPicture && side > 0 && getHeight() > 2)
            placeholder->setTransformToFit (pictureBox.toFloat(), juce::RectanglePlacement::centred);
    }

    // A row 700 wide and 50 high has side 48, innerWidth 632 and column 425, which is three
    // buttons of 135 and two gaps of 10. The buttons start at 555, 410 and 265, and the name takes
    // 68 to 265.
    const auto innerWidth = juce::jmax (w - side - 18, 0);
    const auto innerHeight = juce::jmax (h - 18, 0);
    const auto column = juce::jmin (innerWidth, 425);
    auto left = column;
    auto right = side + 10 + innerWidth;

    // Runs from the last action to the first, because space is handed out from the right edge.
    // When the column is used up, the remaining buttons get zero width.
    for (int i = actionButtons.size(); --i >= 0;)
    {
        const auto width = juce::jmin (135, left);
        right -= width;
        left -= width;
        actionButtons[i]->setBounds (right, 10, width, innerHeight);

        const auto gap = juce::jmin (10, left);
        right -= gap;
        left -= gap;
    }

    nameLabel.setBounds (side + 20, 10, juce::jmax (innerWidth - column - 10, 0), innerHeight);
}

//==============================================================================
ExportFileTable::ExportFileTable (float heading) : brvn::ViewportChild ("ExportFileTable"), headingHeight (heading) {}

ExportFileRow& ExportFileTable::addRow (std::unique_ptr<ExportFileRow> row)
{
    auto& added = *rows.add (std::move (row));
    addAndMakeVisible (added);
    resized();
    return added;
}

void ExportFileTable::removeRow (ExportFileRow& row)
{
    // Rows are removed from inside their own buttons' clicks: a removed row leaves the table
    // now and is destroyed on a later turn of the message loop.
    std::shared_ptr<ExportFileRow> released (rows.removeAndReturn (rows.indexOf (&row)));

    // A row that is not in this table has index -1 and comes back as null, so nothing is removed.
    if (released != nullptr)
    {
        removeChildComponent (released.get());
        // The empty lambda does its work by its capture: the row dies when the message loop drops
        // the callback. The pointer is shared because the callback must be copyable.
        juce::MessageManager::callAsync ([released] {});
    }

    resized();
}

void ExportFileTable::clearRows()
{
    while (! rows.isEmpty())
        removeRow (*rows.getLast());
}

void ExportFileTable::paint (juce::Graphics& g)
{
    g.setColour (brvn::theme::darkGreyBackground);
    g.drawRect (0, 0, getWidth(), juce::jmin (getHeight(), 2), 1);
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (headingHeight));
    g.drawText ("Selected Recording", 0, 10, 150, 25, juce::Justification::centredLeft, true);
}

void ExportFileTable::resized()
{
    // The top 40 belong to the heading. Rows that no longer fit are cut to the height that is
    // left, down to zero.
    auto area = getLocalBounds().withTrimmedTop (juce::jmin (40, getHeight()));

    for (auto* row : rows)
        row->setBounds (area.removeFromTop (juce::jmin (50, area.getHeight())));
}

//==============================================================================
ExportFileBox::ExportFileBox (const RinReportType& reportType, float tableHeadingHeight)
    : brvn::ViewportChild ("ExportFileBox"), type (reportType), table (tableHeadingHeight)
{
    makeIcon();
    onShownInViewport = [this]
    {
        makeIcon();
        repaint();
    };

    addAndMakeVisible (selectButton);
    addAndMakeVisible (table);
    selectButton.onClick = [this]
    {
        // The copy keeps the callable alive if the handler replaces onSelectRecording while it
        // runs.
        if (auto callback = onSelectRecording)
            callback();
    };
}

ExportFileBox::~ExportFileBox() = default;

void ExportFileBox::makeIcon()
{
    if (type.icon.isNotEmpty())
        icon = brvn::SvgHelpers::createDrawableFromSvg (type.icon);
}

void ExportFileBox::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::darkGreyBackground);
    g.drawRect (getLocalBounds(), 1);

    const auto font = brvn::fonts::montserratSemiBold().withHeight (18.0f);
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (type.name));
    const auto w = juce::jmax (0, getWidth() - 100);
    const auto h = juce::jmax (0, getHeight() - 50);
    // With a box 600 wide and a name 100 wide, boxWidth is 140, so the content starts at 418 and
    // ends at 542, 8 inside the right margin.
    const auto boxWidth = juce::jmin (w, textWidth + 40);
    const auto boxHeight = juce::jmin (35, h);

    auto x = 50 + w - boxWidth + 8;
    auto width = juce::jmax (0, boxWidth - 16);
    const auto height = juce::jmax (0, boxHeight - 16);

    if (icon != nullptr)
    {
        const auto iconWidth = juce::jmin (width, height);
        icon->drawWithin (
            g, juce::Rectangle<int> (x, 33, iconWidth, height).toFloat(), juce::RectanglePlacement::centred, 1.0f);
        x += iconWidth;
        width -= iconWidth;
    }

    x += 10;
    width = juce::jmax (0, width - 10);
    g.setColour (brvn::theme::darkGreyBackground);
    g.setFont (font);
    g.drawFittedText (type.name, x, 33, width, height, juce::Justification::centredLeft, 1);
}

void ExportFileBox::resized()
{
    // At the desired height for one row, 210, the button takes 40 and the gap 10, which leaves 110
    // for a table that wants 90.
    const auto w = juce::jmax (0, getWidth() - 100);
    auto rest = juce::jmax (0, getHeight() - 50);
    const auto buttonHeight = juce::jmin (40, rest);
    selectButton.setBounds (50, 25, juce::jmin (185, w), buttonHeight);
    rest -= buttonHeight;
    const auto gap = juce::jmin (10, rest);
    rest -= gap;
    table.setBounds (50, 25 + buttonHeight + gap, w, juce::jmin (table.getDesiredHeight(), rest));
}
