/*
 * Reads, compares and sorts the rows of a table, with cells looked up by name for reading but by
 * position for the default sort.
 */
namespace brvn
{
int TableData::DefaultComparator::compareElements (const TableRow& first, const TableRow& second) const
{
    // Swapping the operands turns the order round while equal rows still compare as 0, so ties
    // keep their order backwards too.
    const auto& a = forwards ? first : second;
    const auto& b = forwards ? second : first;

    // A row with too few cells yields an empty text here.
    const auto textAt = [this] (const TableRow& row) { return row.cells.getAllValues()[column]; };
    return textAt (a).compare (textAt (b));
}

juce::String TableData::getCellData (const juce::String& columnName, int row) const
{
    if (! juce::isPositiveAndBelow (row, rows.size()))
        return {};

    return rows.getReference (row).cells.getValue (columnName, {});
}

void TableData::sort (const RowDataComparator& comparator)
{
    struct Adapter
    {
        const RowDataComparator& comparator;
        int compareElements (const TableRow& a, const TableRow& b) const { return comparator.compareElements (a, b); }
    };

    Adapter adapter { comparator };
    rows.sort (adapter, true);
}
} // namespace brvn
