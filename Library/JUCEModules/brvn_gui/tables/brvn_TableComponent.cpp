/*
 * Shows the rows of a TableData through a TableListBox whose model is the component itself, so
 * painting, clicks, selections and sorts all come back here. Row changes go into data first and
 * reach the list box through updateContent, at once or at the end of a batch. Cells are found by
 * column name, while clicks and sorts turn a column id into a position. The list box fills the
 * component until a watcher is installed; then it follows the part on screen.
 */
namespace brvn
{
TableComponent::TableComponent (std::initializer_list<std::pair<juce::String, int>> columns, int columnFlags)
    : table ({}, this)
{
    addAndMakeVisible (table);
    header = &table.getHeader();

    // Hidden columns are counted too, so no id is given twice; 30 is the least width and -1 sets
    // no upper limit.
    for (auto& [name, width] : columns)
        header->addColumn (name, header->getNumColumns (false) + 1, width, 30, -1, columnFlags);
}

// The list box is destroyed after this body has run, so it must let go of its model first.
TableComponent::~TableComponent() { table.setModel (nullptr); }

void TableComponent::makePeers (const std::vector<TableComponent*>& tables)
{
    // j starts after i, so each pair is met once: a, b, c give a-b, a-c and b-c.
    for (size_t i = 0; i < tables.size(); ++i)
        for (size_t j = i + 1; j < tables.size(); ++j)
        {
            // A table that was its own peer would clear the row it had just selected.
            if (tables[i] == tables[j])
                continue;

            tables[i]->peers.add (tables[j]);
            tables[j]->peers.add (tables[i]);
        }
}

void TableComponent::addRow (const juce::String& rowId,
                             std::initializer_list<std::pair<juce::String, juce::String>> cells)
{
    TableData::TableRow row;
    row.rowId = rowId;

    for (auto& [name, text] : cells)
        row.cells.set (name, text);

    data.rows.add (std::move (row));

    // Within a batch the row is already in data and counted by getNumRows; only the list box's
    // update waits.
    if (batchDepth == 0)
        table.updateContent();
}

TableComponent::BatchOfRows::BatchOfRows (TableComponent& table) : owner (table) { ++owner.batchDepth; }

TableComponent::BatchOfRows::~BatchOfRows()
{
    // Batches may nest: going from depth 2 to 1 updates nothing, and the outermost one, reaching
    // 0, does.
    if (--owner.batchDepth == 0)
        owner.table.updateContent();
}

void TableComponent::showOnlyRowsOnScreen()
{
    if (onScreenWatcher != nullptr)
        return;

    // The page scrolls the rows: the list box's own scroll bars would only fight it, and a
    // wheel turned over the list goes on to the page.
    table.getViewport()->setScrollBarsShown (false, false);
    onScreenWatcher = std::make_unique<OnScreenAreaWatcher> (*this, [this] { layOutList(); });
    // The watcher has to be set before this call, because layOutList fills the whole component
    // while there is none.
    layOutList();
}

void TableComponent::layOutList()
{
    if (onScreenWatcher == nullptr)
    {
        table.setBounds (getLocalBounds());
        return;
    }

    // Row r lies at the header's height + r row heights in the table, wherever the list box is:
    // the list box begins a header's height above the part on screen and is scrolled by its
    // own top, so its header stays out of sight above a table that has scrolled past it.
    const auto headerHeight = table.getHeaderHeight();
    const auto area = OnScreenAreaWatcher::getOnScreenArea (*this);
    // With a header of 30, rows of 20, a height of 1030 and the part from 400 to 700 on screen,
    // top is 370 and bottom 700. The rows then start at y = 400, scrolled by 370, so row 18 is the
    // first in view, just where 30 + 18 * 20 = 390 puts it. Near the page's top the limit keeps
    // top at 0.
    const auto top =
        area.isEmpty() ? 0 : juce::jlimit (0, juce::jmax (0, getHeight() - headerHeight), area.getY() - headerHeight);
    // With nothing on screen the list box still gets room for its header and ten rows, or less in
    // a shorter table.
    const auto bottom = area.isEmpty() ? juce::jmin (getHeight(), headerHeight + 10 * table.getRowHeight())
                                       : juce::jmax (top + headerHeight, area.getBottom());
    table.setBounds (0, top, getWidth(), juce::jmax (0, bottom - top));
    // The bounds come first, since the viewport limits its position by its current size.
    table.getViewport()->setViewPosition (table.getViewport()->getViewPositionX(), top);
}

void TableComponent::clearAllRows()
{
    data.rows.clear();
    data.rows.minimiseStorageOverheads();
    table.updateContent();
}

// Within each list the first match wins. Row numbers are places in the current order, so a style
// stays at its place when the rows are sorted. The result is null if nothing matches and no
// default is set.
TableComponent::CellStyle* TableComponent::getFontForCell (const juce::String& columnName, int row)
{
    for (auto* style : cellStyles)
        if (style->columnName.equalsIgnoreCase (columnName) && style->row == row)
            return style;

    for (auto* style : rowStyles)
        if (style->row == row)
            return style;

    for (auto* style : columnStyles)
        if (style->columnName.equalsIgnoreCase (columnName))
            return style;

    return defaultStyle.get();
}

int TableComponent::getColumnPosition (int columnId) const { return header->getIndexOfColumnId (columnId, false); }

void TableComponent::resized() { layOutList(); }

int TableComponent::getNumRows() { return data.rows.size(); }

void TableComponent::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    if (rowIsSelected)
        g.fillAll (selectedRowColour);
    else
        g.fillAll ((rowNumber % 2) != 0 ? oddRowColour : evenRowColour);
}

void TableComponent::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected)
{
    if (cellContentProvider != nullptr)
    {
        if (auto* drawable = cellContentProvider->getDrawableForCell (row, columnId, rowIsSelected))
        {
            // A cell narrower than both paddings gets a width of 0, not a negative one: 8 wide
            // with a padding of 5 would give -2.
            const auto inset = juce::Rectangle<float> (drawablePadding,
                                                       drawablePadding,
                                                       juce::jmax (0.0f, (float) width - 2.0f * drawablePadding),
                                                       juce::jmax (0.0f, (float) height - 2.0f * drawablePadding));
            drawable->drawWithin (g, inset, juce::RectanglePlacement::centred, 1.0f);
            return;
        }
    }

    const auto columnName = header->getColumnName (columnId);

    if (auto* style = getFontForCell (columnName, row))
    {
        g.setColour (style->colour);
        g.setFont (style->font);
    }

    const juce::Rectangle<int> textArea (
        textPadding, textPadding, juce::jmax (0, width - 2 * textPadding), juce::jmax (0, height - 2 * textPadding));
    // Only what can show is laid out: a value may be a megabyte long.
    g.drawText (brvn::shownText (data.getCellData (columnName, row),
                                 brvn::charactersThatFit ((float) textArea.getWidth(), g.getCurrentFont().getHeight())),
                textArea,
                textJustification,
                true);
}

juce::Component* TableComponent::refreshComponentForCell (int row,
                                                          int columnId,
                                                          bool isRowSelected,
                                                          juce::Component* existingComponentToUpdate)
{
    // Without a provider the list box deletes any component it held for the cell.
    if (cellContentProvider == nullptr)
        return nullptr;

    return cellContentProvider->refreshComponentForCell (row, columnId, isRowSelected, existingComponentToUpdate);
}

void TableComponent::selectedRowsChanged (int lastRowSelected)
{
    // Deselecting calls this method again with -1 before it returns, so listeners hear -1 first
    // and the row afterwards.
    if (! selectionEnabled)
        table.deselectAllRows();

    // A row chosen with the keys scrolls the list box: it goes back to the rows on screen.
    if (onScreenWatcher != nullptr)
        layOutList();

    // Only a row that is really selected clears the peers. Their own deselection arrives here with
    // -1, which stops tables from clearing one another in turn.
    if (! peers.isEmpty() && table.isRowSelected (lastRowSelected))
        for (auto* peer : peers)
            peer->table.deselectAllRows();

    for (auto* listener : listeners)
        listener->tableSelectionChanged (lastRowSelected);
}

void TableComponent::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    if (data.rows.size() < 2)
        return;

    const auto position = getColumnPosition (newSortColumnId);

    for (auto* comparator : columnComparators)
    {
        // A registered comparator decides alone: isForwards is not passed to it, so both
        // directions give the same order.
        if (comparator != nullptr && comparator->column == position)
        {
            data.sort (*comparator);
            table.updateContent();
            table.repaint();
            return;
        }
    }

    data.sort (TableData::DefaultComparator (position, isForwards));
    table.updateContent();
    table.repaint();
}

void TableComponent::cellClicked (int row, int columnId, const juce::MouseEvent&)
{
    if (onCellClicked)
        onCellClicked (row, getColumnPosition (columnId));
}
} // namespace brvn
