/*
 * Checks TableComponent and TableData together, mostly by calling the model's methods directly and
 * reading back data, selection or painted pixels. Only the click test opens a window, because it
 * needs real mouse handling. Nearly every case builds a fresh two-column table with codeTable, so
 * no rows, styles or peers carry over from one to the next. Small helpers turn a column's order or
 * a row's colour into one value to compare.
 */
namespace brvn
{
class TableComponentTest final : public juce::UnitTest
{
public:
    TableComponentTest() : juce::UnitTest ("Sortable table", "brvn_gui") {}

    // Keeps each reported row in the order of the calls, so a test can check the sequence as well
    // as the values.
    struct SelectionLog : public TableComponent::Listener
    {
        void tableSelectionChanged (int lastRowSelected) override { rows.add (lastRowSelected); }
        juce::Array<int> rows;
    };

    static std::unique_ptr<TableComponent> codeTable()
    {
        auto table = std::make_unique<TableComponent> (
            std::initializer_list<std::pair<juce::String, int>> { { "Date Generated", 140 },
                                                                  { "Main Artist Name", 200 } },
            TableComponent::defaultColumnFlags);
        // The width is the sum of the columns, 140 + 200, so both lie fully in view.
        table->setSize (340, 200);
        return table;
    }

    // Joins a column's texts in the current row order, so one string comparison checks a whole
    // sort.
    static juce::String column (TableComponent& table, const juce::String& name)
    {
        juce::StringArray texts;
        for (int i = 0; i < table.getNumRows(); ++i)
            texts.add (table.data.getCellData (name, i));
        return texts.joinIntoString (",");
    }

    static juce::Colour rowBackground (TableComponent& table, int row, bool selected)
    {
        // The image starts transparent, so the pixel read from its middle can only get its colour
        // from the fill.
        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);
        table.paintRowBackground (g, row, 10, 10, selected);
        return image.getPixelAt (5, 5);
    }

    void runTest() override
    {
        beginTest ("columns get the ids 1, 2 ... and clicks report the column's position");
        {
            auto table = codeTable();
            // The number is fixed here because a change of the flags would alter how the user can
            // handle the headers.
            expectEquals (TableComponent::defaultColumnFlags, 9);
            expectEquals (table->header->getNumColumns (false), 2);
            expectEquals (table->header->getColumnName (1), juce::String ("Date Generated"));
            expectEquals (table->header->getColumnName (2), juce::String ("Main Artist Name"));
            expectEquals (table->header->getColumnWidth (2), 200);

            juce::Array<juce::Point<int>> clicks;
            table->onCellClicked = [&] (int row, int columnIndex) { clicks.add ({ row, columnIndex }); };

            table->addRow ("a", { { "Date Generated", "2024-01-01" }, { "Main Artist Name", "Ana" } });

            widgetTests::TestWindow window (340, 200);
            window.addAndMakeVisible (*table);
            window.show();

            // Rows sit under the header; the second column starts at x = 140.
            const auto rowArea = table->table.getRowPosition (0, true);
            // x = 200 lies 60 pixels inside the second column, so the callback must report
            // position 1 although the column's id is 2.
            window.click (table->table, { 200, rowArea.getCentreY() });
            // The size is checked first, so a missing or doubled click fails too; the message
            // shows what arrived.
            expect (clicks.size() == 1 && clicks[0] == juce::Point<int> (0, 1),
                    clicks.isEmpty() ? juce::String ("no click") : clicks[0].toString());
            // The window only borrows the table, which the unique_ptr owns, so it is taken out
            // again before both go.
            window.removeChildComponent (table.get());
        }

        beginTest ("rows are striped and the selection has one colour");
        {
            // No rows are added: the background depends on the row number and the selection flag
            // alone.
            auto table = codeTable();
            expect (rowBackground (*table, 0, false) == juce::Colour (0xffe9e9e9));
            expect (rowBackground (*table, 1, false) == juce::Colours::white);
            expect (rowBackground (*table, 2, false) == juce::Colour (0xffe9e9e9));
            // Even and odd rows are both tried, since the selection colour must win over either
            // stripe.
            for (int row : { 0, 1, 7 })
                expect (rowBackground (*table, row, true) == juce::Colour (0xff91cefa));
        }

        beginTest ("cells are found by column name in any case; missing rows and cells are empty");
        {
            auto table = codeTable();
            // The third pair names the first column again in lower case, so it replaces \"Ana\"
            // and adds no cell.
            table->addRow (
                "r1", { { "Main Artist Name", "Ana" }, { "Date Generated", "2024" }, { "main artist name", "Bea" } });

            expectEquals (table->data.getCellData ("MAIN ARTIST NAME", 0), juce::String ("Bea"));
            expectEquals (table->data.rows[0].cells.getAllKeys()[0], juce::String ("Main Artist Name"));
            // The table has one row, so 1 is just past the end; -1 below tries the other side of
            // the range.
            expectEquals (table->data.getCellData ("Date Generated", 1), juce::String());
            expectEquals (table->data.getCellData ("Date Generated", -1), juce::String());
            expectEquals (table->data.getCellData ("Notes", 0), juce::String());
            expectEquals (table->data.rows[0].rowId, juce::String ("r1"));

            table->clearAllRows();
            expectEquals (table->getNumRows(), 0);
            // The list box keeps its own row count, so this shows that clearing also updated it.
            expectEquals (table->table.getNumRows(), 0);
        }

        beginTest ("sorting by a column, backwards too, by code point");
        {
            struct Case
            {
                juce::StringArray names;
                bool forwards;
                juce::String expected;
            };

            // In the third case the code points decide: \"1\" is 49, \"9\" 57, \"B\" 66 and \"a\"
            // 97. The last case has a single row, for which sortOrderChanged returns before it
            // sorts.
            const Case cases[] = {
                { { "b", "a", "c" }, false, "c,b,a" },
                { { "b", "a", "c" }, true, "a,b,c" },
                { { "a", "B", "9", "10" }, true, "10,9,B,a" },
                { { "only" }, false, "only" },
            };

            for (auto& c : cases)
            {
                auto table = codeTable();
                for (auto& artist : c.names)
                    table->addRow (artist, { { "Date Generated", "x" }, { "Main Artist Name", artist } });

                // The method takes the column id 2, which stands at position 1, the place of the
                // artist's cell in each row.
                table->sortOrderChanged (2, c.forwards);
                expectEquals (column (*table, "Main Artist Name"), c.expected);
            }

            // A row with fewer cells sorts as the empty text; equal rows keep their order.
            auto table = codeTable();
            // Row 2 has no cell at position 1, so its text there is empty and it comes first. Rows
            // 1 and 3 tie on \"x\" and stay in the order they were added, which gives a, b, c.
            table->addRow ("1", { { "Date Generated", "b" }, { "Main Artist Name", "x" } });
            table->addRow ("2", { { "Date Generated", "a" } });
            table->addRow ("3", { { "Date Generated", "c" }, { "Main Artist Name", "x" } });
            table->sortOrderChanged (2, true);
            expectEquals (column (*table, "Date Generated"), juce::String ("a,b,c"));
        }

        beginTest ("a comparator registered for a column takes over that column only");
        {
            struct ByLength : public TableData::RowDataComparator
            {
                // The 1 is a position, not an id: it stands for \"Main Artist Name\", whose id is
                // 2.
                ByLength() : RowDataComparator (1) {}
                int compareElements (const TableData::TableRow& a, const TableData::TableRow& b) const override
                {
                    // The difference of the lengths has the sign a sort needs: \"Al\" against
                    // \"Cleo\" gives 2 - 4 = -2, so \"Al\" comes first.
                    return a.cells.getAllValues()[1].length() - b.cells.getAllValues()[1].length();
                }
            };

            // Declared before the table, so it outlives it; the table keeps a bare pointer to it.
            ByLength byLength;
            auto table = codeTable();
            table->columnComparators.add (&byLength);
            for (auto artist : { "Cleo", "Al", "Bea" })
                table->addRow (artist, { { "Date Generated", artist }, { "Main Artist Name", artist } });

            // Backwards is asked for, yet the lengths still rise 2, 3, 4, because the comparator
            // is not told the direction.
            table->sortOrderChanged (2, false);
            expectEquals (column (*table, "Main Artist Name"), juce::String ("Al,Bea,Cleo"));
            // Column 1 stands at position 0, which has no comparator of its own, so the default
            // one compares the texts.
            table->sortOrderChanged (1, true);
            expectEquals (column (*table, "Date Generated"), juce::String ("Al,Bea,Cleo"));
        }

        beginTest ("peers share one selection; deselecting leaves the peers alone");
        {
            auto a = codeTable(), b = codeTable(), c = codeTable();
            for (auto* t : { a.get(), b.get(), c.get() })
                for (auto id : { "x", "y" })
                    t->addRow (id, { { "Date Generated", id } });

            TableComponent::makePeers ({ a.get(), b.get(), c.get() });
            expectEquals (a->peers.size(), 2);

            // Each selection clears the one before it in another table: c's clears b's, then a's
            // clears c's.
            b->table.selectRow (0);
            c->table.selectRow (1);
            a->table.selectRow (1);
            expect (a->table.isRowSelected (1));
            expectEquals (b->table.getNumSelectedRows(), 0);
            expectEquals (c->table.getNumSelectedRows(), 0);

            b->table.selectRow (0);
            expectEquals (a->table.getNumSelectedRows(), 0);
            b->table.deselectAllRows();
            // c's row is cleared by the next line already, when b selects. b's later deselection
            // reports -1 and touches no peer.
            c->table.selectRow (0);
            b->table.selectRow (1);
            b->table.deselectAllRows();
            expectEquals (c->table.getNumSelectedRows(), 0, "c was cleared by b's selection, not by its deselection");

            // A list of one table holds no pair, so a keeps the two peers it had.
            TableComponent::makePeers ({ a.get() });
            expectEquals (a->peers.size(), 2);
        }

        beginTest ("with selection disabled no row stays selected; listeners hear -1, then the row");
        {
            auto table = codeTable();
            for (auto id : { "x", "y", "z" })
                table->addRow (id, { { "Date Generated", id } });

            SelectionLog log;
            table->addListener (&log);
            table->selectionEnabled = false;

            // The row is selected for a moment and cleared from within selectedRowsChanged. The
            // inner call logs -1, then the outer one goes on and logs 2.
            table->table.selectRow (2);
            expectEquals (table->table.getNumSelectedRows(), 0);
            expect (log.rows == juce::Array<int> { -1, 2 }, juce::String (log.rows.size()));
        }

        beginTest ("cell text takes the style of the cell, else the row, else the column, else the default");
        {
            auto table = codeTable();
            table->addRow ("r", { { "Date Generated", "2024" }, { "Main Artist Name", "Ana" } });
            table->addRow ("s", { { "Date Generated", "2025" }, { "Main Artist Name", "Bea" } });

            // With no styles and no default the result is null, which paintCell takes as leave to
            // keep the context's colour and font.
            expect (table->getFontForCell ("Date Generated", 0) == nullptr);

            // Each style is made with new and handed at once to a unique_ptr or an OwnedArray of
            // the table, which deletes it.
            auto style = [] (juce::Colour colour, juce::String columnName, int row) {
                return new TableComponent::CellStyle { juce::Font (12.0f), colour, columnName, row };
            };

            table->defaultStyle.reset (style (juce::Colours::black, {}, -1));
            // The name is in lower case on purpose: styles must match a column whatever the case.
            table->columnStyles.add (style (juce::Colours::green, "main artist name", -1));
            table->rowStyles.add (style (juce::Colours::blue, {}, 1));
            table->cellStyles.add (style (juce::Colours::red, "Main Artist Name", 1));

            // Each line adds one rival. Row 0 has only the default, then the column's green. Row 1
            // has the blue of its row, which gives way to red only in the cell that has its own
            // style.
            expect (table->getFontForCell ("Date Generated", 0)->colour == juce::Colours::black);
            expect (table->getFontForCell ("Main Artist Name", 0)->colour == juce::Colours::green);
            expect (table->getFontForCell ("Date Generated", 1)->colour == juce::Colours::blue);
            expect (table->getFontForCell ("Main Artist Name", 1)->colour == juce::Colours::red);

            // Painted: the cell's own colour shows; with no style at all the context's colour does.
            auto paintedColour = [&] (TableComponent& t, int row, int columnId)
            {
                juce::Image image (juce::Image::ARGB, 200, 30, true);
                juce::Graphics g (image);
                // Magenta belongs to no style here, so finding it proves that the context's colour
                // was left alone.
                g.setColour (juce::Colours::magenta);
                g.setFont (juce::Font (24.0f, juce::Font::bold));
                t.paintCell (g, row, columnId, 200, 30, false);

                // Smoothed glyph edges are partly transparent, so the search takes the first fully
                // opaque pixel, which has the text's pure colour.
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 200; ++x)
                        if (image.getPixelAt (x, y).getAlpha() == 0xff)
                            return image.getPixelAt (x, y);
                // If no opaque pixel is found, the transparent default colour equals neither
                // expected one, so unpainted text fails the test.
                return juce::Colour();
            };

            expect (paintedColour (*table, 1, 2) == juce::Colours::red);
            auto plain = codeTable();
            plain->addRow ("r", { { "Date Generated", "2024" } });
            expect (paintedColour (*plain, 0, 1) == juce::Colours::magenta);
        }
    }
};

static TableComponentTest tableComponentTest;
} // namespace brvn
