/*
 * Runs one long user session against a real window: open three files, edit and save, save under a
 * new name, create a document and save it, then reopen each written file and compare. The steps
 * build on each other, since each expected list and request count includes what came before. File
 * choosers get their answers from a script, which must be filled before the key press that opens
 * one. A copy of the document is taken just before each save and serves as the expected content at
 * the end.
 */
#include "shell/ShellTestFixture.h"
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
/** The editor's document commands in a main window, driven by key presses through the window
    as a user types them, against real RIN files. */
class EditorMainWindowTest final : public juce::UnitTest
{
public:
    EditorMainWindowTest() : juce::UnitTest ("Editor commands in the main window", "ondara") {}

    void runTest() override
    {
        beginTest ("Ctrl+O, an edit, Ctrl+S, Ctrl+Shift+S and Ctrl+N on real files; every file reads back as written");

        ShellTestFixture fixture;
        brvn::FileDialogs::ScriptedAnswers dialogs;
        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        window.setSize (1280, 800);
        window.setVisible (true);
        auto& main = *window.mainComponent;
        // The login page is hidden and the editor command performed directly, so the test needs no
        // signed-in user.
        main.loginContainer->setVisible (false);
        main.perform (juce::ApplicationCommandTarget::InvocationInfo (MainCommandIds::showEditor));
        window.toFront (true);
        pumpFor (100);

        auto& editor = main.getEditor();
        auto& state = editor.editorState;
        auto& rin = state.editorRin.rin;
        const auto ctrl = juce::ModifierKeys::commandModifier;

        // A box that closes leaves no window active here (no window manager hands activation
        // back): a click on the page brings the focus back, as it would for a user.
        auto clickPage = [&]
        {
            brvn::widgetTests::clickThroughPeer (window, editor, juce::Time::currentTimeMillis());
            pumpFor (30);
        };

        // Returns whether the window took the key, and false if it has no native peer. The pump
        // afterwards lets posted work, such as the list's sort, finish before the caller checks
        // anything.
        auto press = [&] (int key, juce::ModifierKeys modifiers)
        {
            clickPage();
            auto* peer = window.getPeer();
            const auto used = peer != nullptr && peer->handleKeyPress (juce::KeyPress (key, modifiers, 0));
            pumpFor (60);
            return used;
        };

        // Gives the file names in tree order, so comparing the result checks the sorting as well
        // as the contents.
        auto listed = [&]
        {
            juce::StringArray paths;
            for (const auto& entry : state.loadedRinFiles)
                paths.add (juce::File (entry[brvn::RinFileIds::path].toString()).getFileName());
            return paths.joinIntoString ("|");
        };

        // What each save wrote, to compare with what reading the file gives back.
        std::map<juce::String, juce::ValueTree> written;
        // The code fields show ISRC and ISWC with separators; files carry them without.
        auto asWritten = [] (juce::ValueTree recording)
        {
            namespace ids = brvn::RecordingIds;
            // A ValueTree parameter shares its data with the caller's, so these writes would reach
            // the caller's tree; that is why callers pass createCopy().
            recording.setProperty (ids::isrc, brvn::rinXml::isrcForFile (recording[ids::isrc]), nullptr);
            recording.setProperty (ids::iswc, brvn::rinXml::iswcForFile (recording[ids::iswc]), nullptr);
            return recording;
        };
        // A deep copy, so later edits to the working document do not alter it. It is keyed by the
        // path the file will have after the save, which for Save As is the new one.
        auto remember = [&] (const juce::File& file) { written[file.getFullPathName()] = rin.tree.createCopy(); };

        const auto files = fixture.folder.getChildFile ("songs");
        const auto one = ShellTestFixture::writeRinFile (files.getChildFile ("one.rin"), "One");
        const auto two = ShellTestFixture::writeRinFile (files.getChildFile ("two.rin"), "Two");
        const auto three = ShellTestFixture::writeRinFile (files.getChildFile ("three.rin"), "Three");

        // Ctrl+O opens three files at once and shows the first.
        dialogs.answerNext ({ one, two, three });
        expect (press ('o', ctrl), "Ctrl+O is taken");
        expectEquals (dialogs.requests.getLast().title, juce::String ("Select RIN(s) to Load"));
        expectEquals (listed(), juce::String ("one.rin|two.rin|three.rin"));
        expectEquals (state.selectedRinFile.get(), one.getFullPathName());
        expectEquals (rin.recording.title.get(), juce::String ("One"));
        expect (! state.editorRin.hasBeenModified.get());

        // An edit marks the document; Ctrl+S writes it to its own file.
        rin.recording.title = "One, edited";
        // Removing a participant tests a structural change beside the changed title. The flag is
        // checked once after both edits, so this does not show which of them set it.
        rin.participantList.tree.removeChild (rin.participantList.tree.getNumChildren() - 1, nullptr);
        expect (state.editorRin.hasBeenModified.get());
        {
            // Created before the key press so that the box announcing the save is answered and its
            // title recorded.
            AnsweringBoxes boxes;
            remember (one);
            expect (press ('s', ctrl), "Ctrl+S is taken");
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                    boxes.titles.joinIntoString ("|"));
        }
        // The single request is the one from Ctrl+O.
        expectEquals (dialogs.requests.size(), 1, "Save asks for no file");
        expect (! state.editorRin.hasBeenModified.get());

        // Ctrl+Shift+S saves under a new name, adds ".rin" and lists it beside the old one.
        rin.recording.version = "Radio Edit";
        // The answer has no extension while radioEdit has one, so the checks below fail unless
        // Save As adds it.
        dialogs.answerNext ({ files.getChildFile ("one radio edit") });
        const auto radioEdit = files.getChildFile ("one radio edit.rin");
        {
            AnsweringBoxes boxes;
            remember (radioEdit);
            expect (press ('s', ctrl | juce::ModifierKeys::shiftModifier), "Ctrl+Shift+S is taken");
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }));
        }
        expectEquals (dialogs.requests.getLast().title, juce::String ("Select File to Save RIN As..."));
        // The old file stays listed. Its stored copy has no "Radio Edit" version, so reopening it
        // later also shows that Save As left it alone.
        expectEquals (listed(), juce::String ("one.rin|two.rin|three.rin|one radio edit.rin"));
        expectEquals (state.selectedRinFile.get(), radioEdit.getFullPathName());

        // Ctrl+N makes a new document, which Ctrl+S sends to Save As.
        expect (press ('n', ctrl), "Ctrl+N is taken");
        expect (juce::File (state.selectedRinFile.get()).getFileName() == "new song.rin", state.selectedRinFile.get());
        // The new document has a path but no file behind it yet.
        expect (! juce::File (state.selectedRinFile.get()).exists());
        rin.recording.artist_name = "New Artist";
        rin.recording.title = "Fresh";
        rin.recording.albumRef.album.artist_name = "New Artist";
        brvn::Participant guest (nullptr, true);
        // guest.tree is a handle to shared data, so the node appended below carries this name.
        guest.name = "Guest";
        rin.participantList.tree.appendChild (guest.tree, nullptr);
        // Unlike the first Ctrl+S, this one opens a chooser, so an answer has to be waiting.
        dialogs.answerNext ({ files.getChildFile ("fresh.rin") });
        const auto fresh = files.getChildFile ("fresh.rin");
        {
            AnsweringBoxes boxes;
            remember (fresh);
            expect (press ('s', ctrl));
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }));
        }
        expectEquals (dialogs.requests.getLast().title, juce::String ("Select File to Save RIN As..."));
        // The list is sorted by album title: the new document has none.
        expectEquals (listed(), juce::String ("fresh.rin|one.rin|two.rin|three.rin|one radio edit.rin"));

        // Reopening every written file gives back what was written.
        for (const auto& [path, expected] : written)
        {
            // The map holds the three saved files; two.rin and three.rin were never written by the
            // editor and are not reopened.
            const juce::File file (path);
            editor.loadRinFileWithWarnings (file, true, true);
            expectEquals (state.selectedRinFile.get(), path);
            // Wraps the stored tree for typed access. Meanwhile rin still refers to the editor's
            // working document, which now holds what was just read from the file.
            const brvn::Rin before (expected, nullptr);

            using brvn::rinXmlTest::compareProperties;
            // An empty string means no difference; otherwise the text names what differs and
            // appears in the failure. Both sides go through asWritten(), so separators in the
            // codes do not count.
            expectEquals (compareProperties (asWritten (before.recording.tree.createCopy()),
                                             asWritten (rin.recording.tree.createCopy())),
                          juce::String(),
                          path);
            expectEquals (compareProperties (before.recording.albumRef.tree, rin.recording.albumRef.tree),
                          juce::String());
            expectEquals (compareProperties (before.recording.albumRef.album.tree, rin.recording.albumRef.album.tree),
                          juce::String());

            // Names and roles are joined in list order, so a changed order of participants fails
            // too.
            juce::StringArray namesBefore, namesAfter;
            for (const auto& p : before.participantList.getObjects())
                namesBefore.add (p.name.get() + ": " + brvn::rinXmlTest::describeRoles (p));
            for (const auto& p : rin.participantList.getObjects())
                namesAfter.add (p.name.get() + ": " + brvn::rinXmlTest::describeRoles (p));
            expectEquals (namesAfter.joinIntoString ("\n"), namesBefore.joinIntoString ("\n"), path);
            // Equipment is compared by number of entries only, not by content.
            expectEquals (rin.equipmentList.tree.getNumChildren(), before.equipmentList.tree.getNumChildren());
            expect (! state.editorRin.hasBeenModified.get(), "showing a file is no edit");

            // The schema check depends on outside tools; where they are absent it is logged as
            // skipped and the test can still pass.
            const auto schema = brvn::rinXmlTest::checkAgainstRin11Schema (file);
            if (schema.available)
                expect (schema.valid, schema.output);
            else
                logMessage ("Schema check skipped: the RIN schema kit or xmllint is not available");
        }

        const auto shot =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondara_editor_window.png");
        // JUCE's FileOutputStream appends to an existing file, so an older picture has to be
        // deleted first. The picture is for people to look at; nothing compares it.
        shot.deleteFile();
        juce::FileOutputStream out (shot);
        juce::PNGImageFormat().writeImageToStream (window.createComponentSnapshot (window.getLocalBounds()), out);
        logMessage ("Screenshot of the editor window: " + shot.getFullPathName());
    }
};

// Constructing a UnitTest adds it to JUCE's list of tests, so this static object is all the
// registration needed.
static EditorMainWindowTest editorMainWindowTest;
} // namespace ondara::testing
