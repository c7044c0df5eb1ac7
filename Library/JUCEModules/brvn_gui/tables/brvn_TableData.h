#pragma once

namespace brvn
{
/** The rows of a TableComponent: named cells per row, the names compared without regard to case. */
class TableData
{
public:
    struct TableRow
    {
        juce::String rowId;
        juce::StringPairArray cells;
    };

    /** Sorts rows by one column, given by its position among the table's columns. */
    class RowDataComparator
    {
    public:
        explicit RowDataComparator (int columnPosition) : column (columnPosition) {}
        virtual ~RowDataComparator() = default;

        virtual int compareElements (const TableRow& first, const TableRow& second) const = 0;

        int column = 0;
    };

    /** Compares the texts of the cell at the column's position in each row (the order in which
        the cells were added), by code point: "B" before "a", "10" before "9". */
    class DefaultComparator : public RowDataComparator
    {
    public:
        DefaultComparator (int columnPosition, bool isForwards)
            : RowDataComparator (columnPosition), forwards (isForwards)
        {
        }

        int compareElements (const TableRow& first, const TableRow& second) const override;

        bool forwards = true;
    };

    /** The cell's text; empty for a row that does not exist or has no such cell. */
    juce::String getCellData (const juce::String& columnName, int row) const;

    /** Stable, so rows that compare equal keep their order. */
    void sort (const RowDataComparator& comparator);

    juce::Array<TableRow> rows;
};
} // namespace brvn
