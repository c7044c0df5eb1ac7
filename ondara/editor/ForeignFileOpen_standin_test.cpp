#include "EditorWindowUser.h"
#include "editor/ForeignRinFixture.h"

namespace ondara::testing
{
/** Another program's file opened in a signed-in main window, looked at and closed or saved, by
    key presses and clicks as a user gives them: opening it changes nothing, and what a save
    would drop is said when it opens. */
class ForeignFileOpenWindowTest final : public juce::UnitTest
{
public:
    ForeignFileOpenWindowTest() : juce::UnitTest ("Another program's file opened in the main window", "ondara") {}

    /** The lyrics as another program writes CR LF line ends: by reference, as XML would take a
        CR LF in the text itself for a line feed. */
    static juce::String withCrLfLyrics()
    {
        return foreignRinWithoutRoles().replace (
            "<MusicalWork><MusicalWorkReference>W1</MusicalWorkReference>",
            "<MusicalWork><MusicalWorkReference>W1</MusicalWorkReference>"
            "<Lyrics>First line&#13;\nsecond line &#13;\n&#13;\n\tthird&#160;line</Lyrics>");
    }

    /** The same file with a second recording (its B-side) after the first. */
    static juce::String withTwoRecordings()
    {
        const auto text = foreignRinWithoutRoles();
        const auto recording = text.fromFirstOccurrenceOf ("<SoundRecording>", true, false)
                                   .upToFirstOccurrenceOf ("</SoundRecording>", true, false);
        auto second = recording.replace ("<ResourceReference>A1<", "<ResourceReference>A2<");
        second = second.replace (second.fromFirstOccurrenceOf ("<TitleText>", false, false)
                                     .upToFirstOccurrenceOf ("</TitleText>", false, false),
                                 "Night Bus (B-side)");
        return text.replace (recording, recording + "\n    " + second);
    }

    void runTest() override
    {
        beginTest ("lyrics with CR LF: looked at and closed, nothing is asked; saved after another edit, the CRs stay");

        EditorWindowSession session (*this, "ondara_foreign_open_");
        auto& editor = session.editor;
        auto& state = session.state;
        auto& user = session.user;
        auto& rin = state.editorRin.rin;
        const auto ctrl = juce::ModifierKeys::commandModifier;
        const auto file = session.fixture.folder.getChildFile ("cr lf lyrics.rin");
        expect (file.replaceWithText (withCrLfLyrics()));
        const auto lyrics =
            juce::String ("First line\r\nsecond line \r\n\r\n\tthird") + juce::String::charToString (0xa0) + "line";

        auto open = [&] (const juce::File& toOpen, AnsweringBoxes& boxes)
        {
            session.open (toOpen);
            logMessage ("Opening " + toOpen.getFileName() + " told: " + boxes.titles.joinIntoString ("|"));
        };

        {
            AnsweringBoxes boxes;
            open (file, boxes);
            expectEquals (boxes.questions, 0);
        }

        expectEquals (rin.recording.lyrics.get(), lyrics);

        // The lyrics tab, a click into the text and one on another tab, which takes its focus.
        auto& box = editor.content.lyricsEditor->textBox.textEditor;
        user.click (*editor.navigationMenu.buttons[3]);
        pumpFor (300);
        user.click (box);
        pumpFor (300);
        logMessage ("Screenshot: " + user.screenshot ("lyrics").getFullPathName());
        user.click (*editor.navigationMenu.buttons[0]);
        pumpFor (300);

        expectEquals (rin.recording.lyrics.get(), lyrics, "shown, the lyrics are as the file gave them");
        expect (! state.editorRin.hasBeenModified.get(), "looking changes nothing");

        {
            AnsweringBoxes boxes;
            user.click (editor.loadedRins.closeAllButton);
            expect (pumpUntil ([&] { return state.selectedRinFile.get().isEmpty(); }), "closed");
            pumpFor (300);
            expectEquals (boxes.questions, 0, "closing asks nothing: " + boxes.titles.joinIntoString ("|"));
        }

        {
            AnsweringBoxes boxes;
            open (file, boxes);
        }

        auto& basic = *editor.content.recordingEditor->basicInfo;
        user.replaceText (*basic.songGenre.editor, "Northern Soul");
        expect (state.editorRin.hasBeenModified.get());

        {
            AnsweringBoxes boxes;
            expect (user.press (juce::KeyPress ('s', ctrl, 0)), "Ctrl+S is taken");
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                    boxes.titles.joinIntoString ("|"));
            expectEquals (boxes.questions, 0, "no question before the save");
        }

        const auto saved = brvn::RinXmlDecoder::decodeFile (file);
        expect (saved.decoded, saved.refusal);
        expectEquals (saved.rin.recording.lyrics.get(), lyrics, "saved with its CRs");
        expectEquals (saved.rin.recording.genre.get(), juce::String ("Northern Soul"));

        beginTest ("a file of two recordings says on opening what a save of it drops");
        {
            const auto twoSides = session.fixture.folder.getChildFile ("two sides.rin");
            expect (twoSides.replaceWithText (withTwoRecordings()));
            expect (brvn::RinXmlDecoder::decodeFile (twoSides).decoded);
            user.click (editor.loadedRins.closeAllButton);
            pumpFor (300);

            // Looked at as it shows, then closed with Return, as its one button takes it.
            const auto shot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("ondara_foreign_open_not_kept.png");
            juce::String message;
            readBoxThenPressReturn ("Not everything in this file will be saved", message, shot);

            user.click (*editor.navigationMenu.buttons[0]);
            session.w.dialogs.answerNext ({ twoSides });
            expect (user.press (juce::KeyPress ('o', ctrl, 0)), "Ctrl+O is taken");
            expect (pumpUntil ([&] { return message.isNotEmpty() && openAlerts().isEmpty(); }), "the box was shown");
            logMessage ("Screenshot of the box: " + shot.getFullPathName());
            expect (message.startsWith ("two sides.rin holds 1 more recording (\"Night Bus (B-side)\")."), message);
            expectEquals (state.selectedRinFile.get(), twoSides.getFullPathName());
        }
    }
};

static ForeignFileOpenWindowTest foreignFileOpenWindowTest;
} // namespace ondara::testing
