/*
 * Keeps a scrolling list of publisher rows in memory, with the row objects, their order on screen
 * and rowCount held in step by adding, clearing and deleting. A row's delete button calls back
 * into the table with the row's own index, so deleteRow renumbers the rows that remain. Adding,
 * clearing and deleting all call layOutRows, which stacks the rows and sizes the scrolled content.
 */
#include "SongWriterTableWidget.h"

#include "frame/Artwork.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>

#include <iomanip>
#include <sstream>

SongWriterTableWidget::SongWriterRow::SongWriterRow (SongWriterTableWidget& owner,
                                                     const juce::String& name,
                                                     const juce::String& proText,
                                                     float splitValue,
                                                     int position)
    : publisherName (name), pro (proText), split (splitValue), index (position), table (owner)
{
    const auto font = brvn::fonts::sairaCondensedRegular().withHeight (26.0f);

    for (auto* label : { &nameLabel, &proSplitLabel })
    {
        label->setFont (font);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    nameLabel.setText (publisherName, juce::dontSendNotification);
    proSplitLabel.setText (proAndSplitText (pro, split), juce::dontSendNotification);
    nameLabel.setBounds (5, 5, 105, 28);
    proSplitLabel.setBounds (203, 5, 85, 28);

    deleteButton.setImages (false,
                            true,
                            true,
                            artwork::image ("publisher_delete_png"),
                            1.0f,
                            juce::Colours::transparentBlack,
                            artwork::image ("publisher_delete_over_png"),
                            1.0f,
                            juce::Colours::transparentBlack,
                            juce::Image(),
                            1.0f,
                            juce::Colours::transparentBlack);
    // Taller than its row: it spans y -12 to 56 while the row is 40 high, so the parts outside are
    // clipped.
    deleteButton.setBounds (275, -12, 68, 68);
    // Reads index at click time, after any renumbering by deleteRow.
    deleteButton.onClick = [this] { table.deleteRow (index); };
    addAndMakeVisible (deleteButton);
    setSize (349, 40);
}

juce::String SongWriterTableWidget::SongWriterRow::proAndSplitText (const juce::String& pro, float split)
{
    std::ostringstream number;
    // "ABC" and 60.0f give "ABC/ 60%", and 33.3f gives "33.3", because six digits hide the float's
    // rounding error.
    number << std::setprecision (6) << split;
    return pro + "/ " + juce::String (number.str()) + "%";
}

SongWriterTableWidget::SongWriterTableWidget() : header (artwork::image ("publisher_table_header_png"))
{
    scrollBarLAF.setColour (juce::ScrollBar::thumbColourId, palette::accent);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (6);
    viewport.getVerticalScrollBar().setLookAndFeel (&scrollBarLAF);
    // Passing false leaves ownership with this class, as content is a member and must not be
    // deleted by the viewport.
    viewport.setViewedComponent (&content, false);
    viewport.setBounds (0, 80, 349, 215);
    addAndMakeVisible (viewport);
}

SongWriterTableWidget::~SongWriterTableWidget()
{
    for (int i = rows.size(); --i >= 0;)
        rows.remove (i);

    viewport.getVerticalScrollBar().setLookAndFeel (nullptr);
}

void SongWriterTableWidget::addRowComponent (const juce::String& publisherName, const juce::String& pro, float split)
{
    auto* row = rows.insert (rowCount, new SongWriterRow (*this, publisherName, pro, split, rowCount));
    content.addAndMakeVisible (row);
    layOutRows();
    ++rowCount;
    sendActionMessage ("enable next");
}

void SongWriterTableWidget::clear()
{
    for (int i = rows.size(); --i >= 0;)
        rows.remove (i);

    rowCount = 0;
    layOutRows();
    sendActionMessage ("disable next");
}

void SongWriterTableWidget::deleteRow (int index)
{
    if (rowCount == 0 || ! juce::isPositiveAndBelow (index, rows.size()))
        return;

    // The row goes once its own click has been handled.
    std::unique_ptr<SongWriterRow> removed (rows.removeAndReturn (index));
    content.removeChildComponent (removed.get());
    removed->setVisible (false);
    // The lambda does nothing but own the row, which is deleted when the posted call is discarded
    // after running, not inside its button's onClick. shared_ptr is needed because std::function
    // requires a copyable capture.
    juce::MessageManager::callAsync ([row = std::shared_ptr<SongWriterRow> (removed.release())] {});

    layOutRows();

    // Deleting row 1 of three moves row 2 to place 1; with its old index its button would ask for
    // row 2, which no longer exists.
    for (int i = 0; i < rows.size(); ++i)
        rows.getUnchecked (i)->index = i;

    --rowCount;
}

void SongWriterTableWidget::layOutRows()
{
    // Rows 40 high land at 0, 40, 80; from the sixth row the content is 240 high, exceeds the
    // viewport's 215 and scrolls.
    int y = 0;

    for (auto* row : rows)
    {
        row->setBounds (0, y, viewport.getWidth(), row->getHeight());
        y += row->getHeight();
    }

    content.setSize (viewport.getWidth(), y);
}

void SongWriterTableWidget::paint (juce::Graphics& g) { g.drawImage (header, 0, 0, 336, 62, 0, 0, 673, 124); }
