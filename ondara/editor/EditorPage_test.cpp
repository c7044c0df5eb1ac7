/*
 * Checks the editor page's parts on live components: the column's bounds, which section button is
 * lit, which page a tab shows, and the order of the loaded-file list. Each test builds its own
 * fixture, changes the shared state (the selected tab, the working document, the loaded files) and
 * reads the result back from the widgets. Where a result may arrive through the message loop, the
 * test pumps it for some milliseconds before it looks. Steps within a test build on each other, so
 * moving one changes what the later checks see.
 */
#include "EditorTestFixture.h"

namespace
{
using editorTests::EditorUnderTest;
using ondara::testing::AnsweringBoxes;
using ondara::testing::pumpFor;
using ondara::testing::pumpUntil;
namespace wt = brvn::widgetTests;

// Sets just the two values that the sorting test varies, album title and track number; the rest
// stays as a new document has it.
brvn::Rin documentOnAlbum (const juce::String& album, const juce::String& track)
{
    brvn::Rin document (nullptr);
    document.recording.albumRef.album.album_title = album;
    document.recording.albumRef.track_number = track;
    return document;
}

// Joins the names in list order, so that one string comparison checks both the order and the
// number of entries.
juce::String fileNames (const juce::ValueTree& list)
{
    juce::StringArray names;
    for (const auto& entry : list)
        names.add (juce::File (entry[brvn::RinFileIds::path].toString()).getFileName());
    return names.joinIntoString ("|");
}

// Reads the rows as the user sees them, including the star on a modified file's caption, which
// fileNames cannot show.
juce::String captions (const brvn::LoadedRinButtonList& list)
{
    juce::StringArray names;
    for (auto* button : list.buttons)
        names.add (button->label->getText());
    return names.joinIntoString ("|");
}
} // namespace

/** The editor page's parts on their own: layout, menus, the loaded-file list and the tabs. */
class EditorPageTest final : public juce::UnitTest
{
public:
    EditorPageTest() : juce::UnitTest ("Editor page", "ondara") {}

    void runTest() override
    {
        testPageLayout();
        testMenus();
        testTabContent();
        testLoadedFileOrder();
    }

    void testPageLayout()
    {
        beginTest ("the left column for a tall, a short and a narrow page");
        EditorUnderTest t;
        using R = juce::Rectangle<int>;

        struct Case
        {
            int width, height;
            R tabs, operations, files, content;
        };

        // In the 800-high page the tabs end at 275, the operations run from 325 to 475 and the
        // files from 515 to the bottom, which leaves 285. At a height of 300 the lower two start
        // at the page's bottom edge with no height, while the tabs keep their 250. At a width of
        // 200 the column takes the whole page and the content gets 0.
        const Case cases[] = {
            { 1000, 800, { 0, 25, 240, 250 }, { 0, 325, 240, 150 }, { 0, 515, 240, 285 }, { 240, 0, 760, 800 } },
            { 1000, 300, { 0, 25, 240, 250 }, { 0, 300, 240, 0 }, { 0, 300, 240, 0 }, { 240, 0, 760, 300 } },
            { 200, 600, { 0, 25, 200, 250 }, { 0, 325, 200, 150 }, { 0, 515, 200, 85 }, { 200, 0, 0, 600 } },
        };

        for (const auto& c : cases)
        {
            t.editor.setSize (c.width, c.height);
            const auto what = juce::String (c.width) + "x" + juce::String (c.height);
            expectEquals (t.editor.navigationMenu.getBounds().toString(), c.tabs.toString(), what);
            expectEquals (t.editor.operationsMenu.getBounds().toString(), c.operations.toString(), what);
            expectEquals (t.editor.loadedRins.getBounds().toString(), c.files.toString(), what);
            expectEquals (t.editor.content.getBounds().toString(), c.content.toString(), what);
        }

        expectEquals (t.editor.getName(), juce::String ("Prepare Credits"));
        // Gives delayed work of the fields time to run, so that a late write into the empty
        // document would show up in the check below.
        pumpFor (100);
        expect (! t.modified(), "the page's fields change nothing in an empty document");
    }

    void testMenus()
    {
        beginTest ("section buttons write and follow the tab; document buttons carry their commands");
        editorTests::EditorOnScreen t;
        auto& window = t.window;

        auto& menu = t.editor.navigationMenu;
        // Collects the captions of the lit buttons, so two lit at once would give "A|B" and fail
        // the comparison, as would none.
        auto lit = [&]
        {
            juce::StringArray on;
            for (auto* button : menu.buttons)
                if (button->getToggleState())
                    on.add (button->label->getText());
            return on.joinIntoString ("|");
        };

        expectEquals (lit(), juce::String ("Recording Details"));
        // Buttons count from 0 and tabs from 1, so button 3 selects tab 4.
        window.click (*menu.buttons[3]);
        expectEquals (t.state.selectedTab.get(), 4);
        expectEquals (lit(), juce::String ("Lyrics"));
        expect (t.editor.content.getShownPage() == t.editor.content.lyricsEditor.get());

        t.state.selectedTab = 7;
        expectEquals (lit(), juce::String ("Lyrics"), "a tab outside 1 to 5 leaves the lit button");

        t.editor.createNewRin();
        expectEquals (lit(), juce::String ("Recording Details"), "a command that shows tab 1 lights it");

        // The height of 120 is used up from the top: 50 and 50 leave 20 for the third button and
        // nothing for the last two.
        menu.setSize (240, 120);
        juce::StringArray heights;
        for (auto* button : menu.buttons)
            heights.add (juce::String (button->getHeight()));
        expectEquals (heights.joinIntoString (" "), juce::String ("50 50 20 0 0"));

        // Pairs each caption with its command, because the numbers do not follow the button order:
        // Load is second but carries 771.
        juce::StringArray operations;
        for (auto* button : t.editor.operationsMenu.buttons)
            operations.add (button->label->getText() + "=" + juce::String (button->getCommandID()));
        expectEquals (operations.joinIntoString ("|"),
                      juce::String ("New=768|Load=771|Save=769|Save As...=770|Create from Template...=772"));
        expect (t.editor.operationsMenu.buttons[2]->getTooltip().contains ("Saves the current RIN file"),
                t.editor.operationsMenu.buttons[2]->getTooltip());
    }

    void testTabContent()
    {
        beginTest (
            "each tab shows its page; participants and equipment a 75-pixel strip; pages have their least width");
        EditorUnderTest t;
        auto& content = t.editor.content;
        content.setSize (1000, 700);

        struct Case
        {
            int tab;
            juce::Component* page;
            int strip;
        };

        const Case cases[] = {
            { 1, content.recordingEditor.get(), 0 },  { 2, content.participants.page.get(), 75 },
            { 3, content.equipmentEditor.get(), 75 }, { 4, content.lyricsEditor.get(), 0 },
            { 5, content.notesEditor.get(), 0 },
        };

        // A strip of 75 moves the viewport down to 75 and leaves it 625 of the 700 pixels; a tab
        // without one gets the full height from 0.
        for (const auto& c : cases)
        {
            t.state.selectedTab = c.tab;
            const auto what = "tab " + juce::String (c.tab);
            expect (content.getShownPage() == c.page, what);
            expect (content.viewport.getViewedComponent() == c.page, what);
            expectEquals (content.viewport.getY(), c.strip, what);
            expectEquals (content.viewport.getHeight(), 700 - c.strip, what);
            expect (content.equipmentHeader->isVisible() == (c.tab == 3), what);
            expect (content.participants.header->isVisible() == (c.tab == 2), what);
        }

        // The loop ended on tab 5, so the notes page is the one that has to stay, with no strip
        // above it.
        t.state.selectedTab = 9;
        expect (content.getShownPage() == content.notesEditor.get(), "an unknown tab keeps the page");
        expect (! content.equipmentHeader->isVisible() && ! content.participants.header->isVisible());
        expectEquals (content.viewport.getY(), 0);

        // Tab 3 normally has a 75-pixel strip; with only 50 pixels of height the strip is cut to
        // 50.
        t.state.selectedTab = 3;
        content.setSize (600, 50);
        expectEquals (content.equipmentHeader->getHeight(), 50, "the strip never exceeds the component");
        content.setSize (600, 700);
        expectEquals (content.equipmentEditor->getWidth(),
                      EditorContentComponent::minimumPageWidth,
                      "a narrow tab is laid out at its least width");

        t.state.selectedTab = 1;
        expectEquals (content.recordingEditor->getHeight(), 700, "the new-recording wizard: no taller than the tab");
        expectEquals (content.recordingEditor->getWidth(), EditorContentComponent::minimumPageWidth);

        // Changes the selected file and the document's title, but not the tab, then waits for any
        // delayed reaction.
        t.state.selectedRinFile = "/elsewhere/other.rin";
        t.rin.recording.title = "Changed";
        pumpFor (30);
        expect (content.getShownPage() == content.recordingEditor.get(), "nothing but the tab switches the page");
    }

    void testLoadedFileOrder()
    {
        beginTest ("loaded files: sorted by album title, then by track number; the shown one lit and starred");
        EditorUnderTest t;
        auto& list = t.editor.loadedRins;

        struct Entry
        {
            const char* name;
            const char* album;
            const char* track;
        };

        // The entries cover the sorting's edge cases. An empty title comes first, track 10 follows
        // 9 because tracks compare as numbers, and "alpha" comes after "Zeta" because capitals
        // sort before small letters.
        const Entry entries[] = { { "a.rin", "Alpha", "2" }, { "b.rin", "Alpha", "1" }, { "c.rin", "alpha", "1" },
                                  { "d.rin", "Zeta", "1" },  { "e.rin", "", "5" },      { "f.rin", "Alpha", "10" },
                                  { "g.rin", "Alpha", "9" } };

        for (const auto& e : entries)
            t.state.addRinToLoadedFiles (documentOnAlbum (e.album, e.track),
                                         t.folder.getChildFile (e.name).getFullPathName());

        pumpFor (50);
        expectEquals (fileNames (t.state.loadedRinFiles), juce::String ("e.rin|b.rin|a.rin|g.rin|f.rin|d.rin|c.rin"));
        expectEquals (captions (list.buttonList), fileNames (t.state.loadedRinFiles), "the rows follow the entries");

        // Showing e.rin and giving its album a title moves it among the titled ones.
        const auto ePath = t.folder.getChildFile ("e.rin").getFullPathName();
        // The path is already in the list, so its existing row lights up; e.rin is still first
        // because its title is empty.
        t.state.setSelectedRin (documentOnAlbum ("", "5"), ePath);
        expect (list.buttonList.buttons[0]->getToggleState());
        t.rin.recording.albumRef.album.album_title = "Beta";
        pumpFor (50);
        expectEquals (fileNames (t.state.loadedRinFiles), juce::String ("b.rin|a.rin|g.rin|f.rin|e.rin|d.rin|c.rin"));
        expectEquals (captions (list.buttonList), juce::String ("b.rin|a.rin|g.rin|f.rin|e.rin*|d.rin|c.rin"));

        // No other file is on "Beta", so the new track number moves nothing; the entry's own copy
        // of the number must still follow the document.
        t.rin.recording.albumRef.track_number = "1";
        pumpFor (50);
        expectEquals (fileNames (t.state.loadedRinFiles), juce::String ("b.rin|a.rin|g.rin|f.rin|e.rin|d.rin|c.rin"));
        expectEquals (t.state.findLoadedFile (ePath)[brvn::RinFileIds::track_number].toString(), juce::String ("1"));

        // Clearing the flag must drop the star without a turn of the message loop, and the row
        // stays lit because the file is still shown.
        t.state.editorRin.hasBeenModified = false;
        expectEquals (list.buttonList.buttons[4]->label->getText(), juce::String ("e.rin"));
        expect (list.buttonList.buttons[4]->getToggleState());

        // The list's height is its seven rows of 20, 140 in all, and not the 260 that the scroller
        // has to offer.
        list.setSize (240, 300);
        expectEquals (list.closeAllButton.getBounds().toString(), juce::String ("145 10 65 18"));
        expectEquals (list.scroller.getBounds().toString(), juce::String ("0 40 240 260"));
        expectEquals (list.buttonList.getHeight(), 7 * 20);
    }
};

// Constructing the object adds it to JUCE's list of tests, from which a runner picks it up.
static EditorPageTest editorPageTest;
