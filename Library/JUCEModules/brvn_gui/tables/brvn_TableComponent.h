#pragma once

namespace brvn
{
/** The program's table of text rows: a TableListBox that is its own model, with striped rows,
    one selection colour, per-cell text styles, a click callback, sorting by a column and peer
    tables that share one selection among them. */
class TableComponent : public juce::Component, public juce::TableListBoxModel
{
public:
    /** A text style for one cell, one row or one column, or for all other cells. */
    struct CellStyle
    {
        juce::Font font;
        juce::Colour colour;
        juce::String columnName;
        int row = -1;
    };

    /** Supplies components or drawables that stand in a cell instead of its text. */
    class CellContentProvider
    {
    public:
        virtual ~CellContentProvider() = default;
        virtual juce::Component*
            refreshComponentForCell (int row, int columnId, bool isRowSelected, juce::Component* existingComponent) = 0;
        virtual juce::Drawable* getDrawableForCell (int row, int columnId, bool isRowSelected) = 0;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void tableSelectionChanged (int lastRowSelected) = 0;
    };

    /** Every table of the program passes the flags 9: visible and listed in the header's
        column menu, neither resizable, draggable nor sortable by a click on the header. */
    static constexpr int defaultColumnFlags =
        juce::TableHeaderComponent::visible | juce::TableHeaderComponent::appearsOnColumnMenu;

    /** One header column per pair (name, width), with the ids 1, 2, 3 ... */
    TableComponent (std::initializer_list<std::pair<juce::String, int>> columns, int columnFlags);
    ~TableComponent() override;

    /** Every two distinct tables of the list become each other's peers. */
    static void makePeers (const std::vector<TableComponent*>& tables);

    /** A column named twice keeps its first position and takes the last text. */
    void addRow (const juce::String& rowId, std::initializer_list<std::pair<juce::String, juce::String>> cells);
    void clearAllRows();

    /** Rows added while it lives reach the list box together when it ends: one update of the
        list instead of one per row. */
    class BatchOfRows
    {
    public:
        explicit BatchOfRows (TableComponent& table);
        ~BatchOfRows();

    private:
        TableComponent& owner;

        JUCE_DECLARE_NON_COPYABLE (BatchOfRows)
    };

    /** For a table as tall as all its rows on a page that scrolls: the list box then covers
        only the part of the table on screen and is scrolled to the rows that lie there, so
        views are made for those rows alone, however many the table holds. The header scrolls
        away with the page, as the rows do. */
    void showOnlyRowsOnScreen();

    /** The style of a cell: of that cell, else of its row, else of its column, else the default. */
    CellStyle* getFontForCell (const juce::String& columnName, int row);

    /** The column's position among all header columns, or -1. */
    int getColumnPosition (int columnId) const;

    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }

    void resized() override;
    /** Places the list box: over the whole table, or over its part on screen. */
    void layOutList();

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int row,
                                              int columnId,
                                              bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent& e) override;

    std::function<void (int row, int columnIndex)> onCellClicked;

    juce::TableListBox table;
    juce::TableHeaderComponent* header = nullptr;
    TableData data;

    CellContentProvider* cellContentProvider = nullptr;
    juce::Array<Listener*> listeners;
    juce::Array<TableComponent*> peers;

    /** Comparators for single columns; not owned. */
    juce::Array<TableData::RowDataComparator*> columnComparators;

    juce::Colour evenRowColour { 0xffe9e9e9 };
    juce::Colour oddRowColour { 0xffffffff };
    juce::Colour selectedRowColour { 0xff91cefa };

    int textPadding = 5;
    float drawablePadding = 5.0f;
    juce::Justification textJustification { juce::Justification::centredLeft };
    bool selectionEnabled = true;

    juce::OwnedArray<CellStyle> cellStyles, rowStyles, columnStyles;
    std::unique_ptr<CellStyle> defaultStyle;

private:
    int batchDepth = 0;
    std::unique_ptr<OnScreenAreaWatcher> onScreenWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableComponent)
};
} // namespace brvn
