#include "EntryLists.h"

#include <brvn_data_structures/brvn_data_structures.h>

namespace
{
/** An entry's text cells with a value of a megabyte: each label is given what its width shows. */
class EntryRowCellsTest final : public juce::UnitTest
{
public:
    EntryRowCellsTest() : juce::UnitTest ("Published entry cells", "ondara") {}

    void runTest() override
    {
        beginTest ("a cell shows what its width holds of a long value, and keeps the whole value");
        {
            const auto title =
                juce::String::repeatedString (juce::String::fromUTF8 ("\xd8\xb9\xd9\x86\xd9\x88 "), 200000);
            RecordingEntry row (false, {});
            row.addLabel ("Ann", "artist_name");
            row.addLabel (title, "title");
            row.setSize (1200, 60);

            expectEquals (row.getCellText ("title"), title);
            expectEquals (row.getCellText ("artist_name"), juce::String ("Ann"));
            expectEquals (row.labels[0]->getText(), juce::String ("Ann"));

            const auto shown = row.labels[1]->getText();
            expect (shown.length() < 2000 && shown.endsWith ("..."), juce::String (shown.length()));
            expect (title.startsWith (shown.dropLastCharacters (3)));

            // Wider, it is given more, from the whole value.
            row.setSize (2400, 60);
            expect (row.labels[1]->getText().length() > shown.length());
        }
    }
};

static EntryRowCellsTest entryRowCellsTest;
} // namespace
