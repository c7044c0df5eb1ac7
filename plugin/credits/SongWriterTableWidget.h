#pragma once

#include "frame/looks/ScrollBarLAF.h"

/** The songwriter's music publishers on screen: a header and one row per publisher with its
    PRO and split. It never touches the tree; the songwriter step loads and writes the rows.
    Adding a row broadcasts "enable next", clearing broadcasts "disable next". */
class SongWriterTableWidget : public juce::Component, public juce::ActionBroadcaster
{
public:
    class SongWriterRow : public juce::Component
    {
    public:
        SongWriterRow (SongWriterTableWidget& table,
                       const juce::String& name,
                       const juce::String& pro,
                       float split,
                       int index);

        /** The PRO, "/ ", the split with at most six significant digits, and "%". */
        static juce::String proAndSplitText (const juce::String& pro, float split);

        juce::Label nameLabel;
        juce::Label proSplitLabel;
        juce::ImageButton deleteButton;

        const juce::String publisherName;
        const juce::String pro;
        const float split;
        int index;

    private:
        SongWriterTableWidget& table;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongWriterRow)
    };

    SongWriterTableWidget();
    ~SongWriterTableWidget() override;

    void addRowComponent (const juce::String& publisherName, const juce::String& pro, float split);
    void clear();
    void deleteRow (int index);

    int getNumRows() const noexcept { return rows.size(); }
    const SongWriterRow& getRow (int index) const { return *rows.getUnchecked (index); }

    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    void layOutRows();

    ScrollBarLAF scrollBarLAF;
    juce::Viewport viewport;
    juce::Component content;
    juce::OwnedArray<SongWriterRow> rows;
    juce::Image header;
    int rowCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongWriterTableWidget)
};
