/*
 * Drives the equipment, lyrics and notes tabs and compares what the components show with what the
 * document holds. Tests of typing and clicking run on EditorOnScreen and send input through its
 * window; the drop and layout tests use EditorUnderTest and call the components directly. Each
 * test method builds its own fixture, so no document state passes from one to the next. Results
 * that may arrive later through the message loop are waited for with pumpUntil.
 */
#include "EditorTestFixture.h"
#include "constants/OndaraConstants.h"

#include <cstdlib>

namespace
{
using editorTests::EditorUnderTest;
using ondara::testing::AnsweringBoxes;
using ondara::testing::pumpFor;
using ondara::testing::pumpUntil;
namespace wt = brvn::widgetTests;

// Reads the names from the document's objects rather than from the rows, so a match proves that
// the typing reached the document. Joining them with a bar checks order and count in one
// comparison.
juce::String equipmentNames (const brvn::Rin& rin)
{
    juce::StringArray names;
    for (const auto& item : rin.equipmentList.getObjects())
        names.add (item.name.get());
    return names.joinIntoString ("|");
}

/** A search path without any browser or opener, so that opening a page fails as it does on a
    machine without one. */
struct ScopedNoBrowser
{
    // PATH belongs to the whole process, so the old value is saved before the body changes it and
    // put back by the destructor. The fallback is what gets restored if PATH was not set at all.
    explicit ScopedNoBrowser (const juce::File& emptyFolder)
        : previous (juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin"))
    {
        emptyFolder.createDirectory();
        ::setenv ("PATH", emptyFolder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedNoBrowser() { ::setenv ("PATH", previous.toRawUTF8(), 1); }

    const juce::String previous;
};
} // namespace

/** The equipment, lyrics and notes tabs, bound to the working document. */
class EquipmentLyricsNotesTest final : public juce::UnitTest
{
public:
    EquipmentLyricsNotesTest() : juce::UnitTest ("Editor equipment, lyrics and notes", "ondara") {}

    void runTest() override
    {
        testEquipment();
        testTextBoxes();
        testDroppedFiles();
        testLyricsLayoutAndLink();
    }

    void testEquipment()
    {
        beginTest ("equipment rows follow the list: add, type, delete the second, another file's items");
        editorTests::EditorOnScreen t;
        auto& window = t.window;
        // The tab is chosen first, as the clicks and key presses below need its components on
        // screen.
        t.state.selectedTab = 3;

        auto& content = t.editor.content;
        auto& list = *content.equipmentEditor;
        expectEquals (list.getDesiredHeight(), 100);

        for (int i = 0; i < 3; ++i)
            window.click (content.equipmentHeader->addButton);

        expectEquals (t.rin.equipmentList.tree.getNumChildren(), 3);
        expectEquals (list.rows.size(), 3);
        expectEquals (list.getDesiredHeight(), 280);
        // The second row starts at 50 + 50 + 15 = 115, below the top margin, one row and one gap.
        // Its width of 960 is the list's width less 50 on either side.
        expectEquals (list.rows[1]->getBounds().toString(), juce::String ("50 115 960 50"));

        const char* names[] = { "Neve 1073", "LA-2A", "U 87" };
        for (int i = 0; i < 3; ++i)
        {
            expect (window.focus (*list.rows[i]->nameField.editor));
            window.typeKeys (names[i]);
        }
        expectEquals (equipmentNames (t.rin), juce::String ("Neve 1073|LA-2A|U 87"));

        window.click (list.rows[1]->deleteButton);
        // Removing the middle item tells a removal by index from one that drops the last row: the
        // row now second must be the former third.
        expectEquals (equipmentNames (t.rin), juce::String ("Neve 1073|U 87"));
        expectEquals (list.rows.size(), 2);
        expectEquals (list.rows[1]->nameField.editor->getText(), juce::String ("U 87"));

        brvn::Rin other (nullptr);
        for (auto* equipmentName : { "Tape", "Plate", "Spring", "Desk" })
        {
            brvn::Equipment item (nullptr);
            item.name = equipmentName;
            other.equipmentList.tree.appendChild (item.tree, nullptr);
        }
        // The list editor stays the same object while its two rows give way to four, so the
        // reference taken above is still good and the new names must come in child order.
        t.state.setSelectedRin (other, t.folder.getChildFile ("other.rin").getFullPathName());
        pumpFor (30);
        juce::StringArray shown;
        for (auto* row : list.rows)
            shown.add (row->nameField.editor->getText());
        expectEquals (shown.joinIntoString ("|"), juce::String ("Tape|Plate|Spring|Desk"));

        // 150 less the margins of 100 leaves 50, which the first row uses up.
        list.setSize (900, 150);
        expectEquals (list.rows[0]->getHeight(), 50);
        expectEquals (list.rows[1]->getHeight(), 0, "a short list gives the last rows no height");
    }

    void testTextBoxes()
    {
        beginTest ("lyrics and notes boxes write every keystroke; Return and Tab are characters");
        editorTests::EditorOnScreen t;
        auto& window = t.window;

        t.state.selectedTab = 4;
        auto& lyrics = t.editor.content.lyricsEditor->textBox.textEditor;
        expect (window.focus (lyrics));
        window.typeKeys ("la");
        expectEquals (t.rin.recording.lyrics.get(), juce::String ("la"));
        // The key press carries its text character as well as its key code, and the expected
        // lyrics below hold both characters between the two words.
        window.pressKey (juce::KeyPress (juce::KeyPress::returnKey, {}, '\n'));
        window.pressKey (juce::KeyPress (juce::KeyPress::tabKey, {}, '\t'));
        window.typeKeys ("la");
        expectEquals (t.rin.recording.lyrics.get(), juce::String ("la\n\tla"));
        lyrics.selectAll();
        window.pressKey (juce::KeyPress (juce::KeyPress::deleteKey));
        expectEquals (t.rin.recording.lyrics.get(), juce::String());

        t.state.selectedTab = 5;
        auto& notes = t.editor.content.notesEditor->textBox.textEditor;
        expect (window.focus (notes));
        window.typeKeys ("call back");
        expectEquals (t.rin.recording.private_notes.get(), juce::String ("call back"));

        // The other direction: the document is changed directly and the box has to take the new
        // text.
        t.rin.recording.private_notes = "from the file";
        expect (pumpUntil ([&] { return notes.getText() == "from the file"; }), "the box follows the document");
    }

    void testDroppedFiles()
    {
        beginTest ("a dropped text file replaces the notes; a large or a non-UTF-8 file is refused unchanged");
        EditorUnderTest t;
        auto& box = t.editor.content.notesEditor->textBox;
        // Earlier notes are put in so that the drop has something to replace.
        t.rin.recording.private_notes = "old notes";
        pumpFor (30);

        const auto text = t.folder.getChildFile ("notes.txt");
        // Written without a byte order mark and with plain line feeds, so the expected notes are
        // exactly this text.
        text.replaceWithText (
            juce::String::fromUTF8 (u8"Session at Studio B\nBring the caf\u00e9 mics"), false, false, "\n");
        const auto folder = t.folder.getChildFile ("a folder");
        folder.createDirectory();

        expect (box.isInterestedInFileDrag ({ text.getFullPathName() }));
        expect (! box.isInterestedInFileDrag ({ text.getFullPathName(), text.getFullPathName() }), "two files");
        expect (! box.isInterestedInFileDrag ({ folder.getFullPathName() }), "a folder");

        box.fileDragEnter ({ text.getFullPathName() }, 5, 5);
        expect (box.isDraggingFile);
        box.filesDropped ({ text.getFullPathName() }, 5, 5);
        expect (! box.isDraggingFile);
        expectEquals (t.rin.recording.private_notes.get(),
                      juce::String::fromUTF8 (u8"Session at Studio B\nBring the caf\u00e9 mics"));

        const auto large = t.folder.getChildFile ("large.txt");
        // 2 * 1024 * 1024 is 2097152 bytes, twice the limit of 1 MB that the message names.
        large.replaceWithText (juce::String::repeatedString ("a", 2 * 1024 * 1024));
        juce::MemoryBlock latin1;
        // Six bytes, without the terminator. In UTF-8 the byte e9 must be followed by continuation
        // bytes, and a space is not one; ff never occurs in UTF-8.
        latin1.append ("caf\xe9 \xff", 6);
        const auto invalid = t.folder.getChildFile ("latin1.txt");
        invalid.replaceWithData (latin1.getData(), latin1.getSize());

        for (const auto& [file, reason] : { std::pair { large, "larger than 1 MB" }, std::pair { invalid, "UTF-8" } })
        {
            // New boxes for each file, so the title recorded for the large file cannot satisfy the
            // wait for the second one.
            AnsweringBoxes boxes;
            box.filesDropped ({ file.getFullPathName() }, 5, 5);
            expect (pumpUntil ([&] { return boxes.titles.contains ("File could not be used"); }), file.getFileName());
            expect (boxes.messages.joinIntoString ("\n").contains (reason), boxes.messages.joinIntoString ("\n"));
            // The notes must still be those of the first, accepted drop, so a refusal neither
            // clears nor partly overwrites them.
            expectEquals (t.rin.recording.private_notes.get(),
                          juce::String::fromUTF8 (u8"Session at Studio B\nBring the caf\u00e9 mics"));
        }
    }

    void testLyricsLayoutAndLink()
    {
        beginTest ("the lyrics tab's panel comes first in a low tab; the guide link without a browser says so");
        EditorUnderTest t;
        auto& lyrics = *t.editor.content.lyricsEditor;
        lyrics.setSize (900, 400);
        // 900 less 125 on both sides gives 650, and 400 less 100 above and below gives 200. The
        // panel takes all of that height, which leaves the text box none.
        expectEquals (lyrics.instructions.getBounds().toString(), juce::String ("125 100 650 200"));
        expectEquals (lyrics.textBox.getHeight(), 0);
        lyrics.setSize (900, 800);
        expectEquals (lyrics.instructions.getHeight(), 225);
        // With 600 to share, the panel stops at 225; after a gap of 10 the box starts at 100 + 225
        // + 10 = 335 and keeps 600 - 235 = 365.
        expectEquals (lyrics.textBox.getBounds().toString(), juce::String ("125 335 650 365"));
        expectEquals (lyrics.instructions.tipIcons.size(), 3);
        expectEquals (lyrics.instructions.guidelinesLink.getButtonText(),
                      juce::String ("Review Apple lyrics guidelines."));

        wt::TestWindow window (1000, 900);
        // The click needs a component in a shown window, so the lyrics tab is moved out of the
        // editor into this one.
        window.addAndMakeVisible (lyrics);
        window.show();
        // PATH has to be changed before the click, since that is when an opener is looked for.
        const ScopedNoBrowser noBrowser (t.folder.getChildFile ("empty bin"));
        AnsweringBoxes boxes;
        window.click (lyrics.instructions.guidelinesLink);
        expect (pumpUntil ([&] { return boxes.titles.contains ("Could not open Internet browser"); }),
                boxes.titles.joinIntoString ("|"));
        // The message has to give the page's address, so that the user can still reach it by hand.
        expect (boxes.messages.joinIntoString ("").contains (lyricsGuidelinesPage()));
        // The lyrics tab belongs to the fixture, which is destroyed after this window, so it is
        // taken out while both still exist.
        window.removeChildComponent (&lyrics);
    }
};

// The UnitTest constructor adds the object to JUCE's list of tests, so this static instance is
// what lets a runner find it.
static EquipmentLyricsNotesTest equipmentLyricsNotesTest;
