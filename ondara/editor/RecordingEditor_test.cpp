/*
 * Drives the recording details tab the way a user would and checks what reaches the screen and the
 * document. Sections are first sized by hand to check their row arithmetic; the later tests load
 * or create a file, type and click in a real window, then read the result from the recording's
 * data. The editor does part of its work through the message loop, so such results are awaited
 * with pumpUntil, while a plain expect right after a click or key demands that the effect is
 * already there. The new-album wizard runs without an editor, and a recording listener stands in
 * for its receiver.
 */
#include "EditorTestFixture.h"

namespace
{
using editorTests::EditorUnderTest;
using ondara::testing::AnsweringBoxes;
using ondara::testing::pumpFor;
using ondara::testing::pumpUntil;
namespace wt = brvn::widgetTests;

// Joins each component's "x y width height" with bars, so one comparison covers a whole column of
// rows and a failure prints all of them.
juce::String boundsOf (const juce::Array<juce::Component*>& components)
{
    juce::StringArray all;
    for (auto* c : components)
        all.add (c->getBounds().toString());
    return all.joinIntoString (" | ");
}

// Keeps each request as one line of text, artist/album/names, for example
// "Band/Record/One,Three,Two". An empty track list leaves the trailing slash: "Band/Record/".
struct AlbumRequests : public NewAlbumWizard::Listener
{
    void createAlbum (const juce::String& artist, const juce::String& album, const juce::StringArray& names) override
    {
        calls.add (artist + "/" + album + "/" + names.joinIntoString (","));
    }

    // In order of arrival and never cleared, so the tests can tell by index or by the joined text
    // how many requests came.
    juce::StringArray calls;
};
} // namespace

/** The recording details tab: its sections, its identifier fields, the new-recording wizard
    and the new-album wizard. */
class RecordingEditorTest final : public juce::UnitTest
{
public:
    RecordingEditorTest() : juce::UnitTest ("Editor recording details", "ondara") {}

    void runTest() override
    {
        testSectionLayout();
        testCodes();
        testNewRecordingWizard();
        testNewAlbumWizard();
        testNewAlbumWizardInView();
    }

    void testSectionLayout()
    {
        beginTest ("section rows: cut heights, the free right column, fixed and full widths; page heights");
        // Declared before the sections because they hold a reference to it, and so must be
        // destroyed first.
        brvn::Recording recording (nullptr);
        BasicInfoSection basic (recording);
        ReleaseDetailSection release (recording);

        // A height of 100 with margins of 25 leaves 25 to 75 for rows of 25 with gaps of 10. The
        // first row fits (25 to 50), the second starts at 60 and is cut to 15, and the others
        // collapse to height 0 at 75. The width is 800 less 50 of margins and 170 kept free at the
        // right, which gives 580.
        basic.setSize (800, 100);
        expectEquals (boundsOf ({ &basic.mainArtist, &basic.songName, &basic.songVersion, &basic.songGenre }),
                      juce::String ("25 25 580 25 | 25 60 580 15 | 25 75 580 0 | 25 75 580 0"));

        struct Case
        {
            int sectionWidth, expectedAlbumWidth, expectedButtonWidth;
        };

        // The album field takes the section width less 220, at most 500 and never below 0: 1000
        // gives 780, cut to 500; 600 gives 380; 200 gives 0. The button is 300 wide unless the
        // section less its margins is narrower, as with 200 - 50 = 150.
        for (const auto& c : { Case { 1000, 500, 300 }, Case { 600, 380, 300 }, Case { 200, 0, 150 } })
        {
            release.setSize (c.sectionWidth, 425);
            const auto what = "width " + juce::String (c.sectionWidth);
            expectEquals (release.albumTitle.getWidth(), c.expectedAlbumWidth, what);
            expectEquals (release.actionButton->getWidth(), c.expectedButtonWidth, what);
            // The height of 425 less the bottom margin of 25: at its desired height the section
            // shows this row uncut, whatever the width.
            expectEquals (release.catalogId.getBottom(), 400, what);
        }

        expectEquals (release.actionButton->getButtonText(), juce::String ("WRITE TO ALL LOADED RINS"));
        // A section without an action leaves the pointer null, so code that handles sections in
        // general has to test it before use.
        expect (basic.actionButton == nullptr);

        EditorUnderTest t;
        auto& page = *t.editor.content.recordingEditor;
        expect (page.wizard != nullptr, "no file shown: the wizard");
        expectEquals (page.getDesiredHeight(), 350);
        const auto file = t.write ("song.rin");
        t.editor.loadRinFileWithWarnings (file, true, false);
        expect (pumpUntil ([&] { return page.wizard == nullptr; }), "an existing file: the sections");
        // The six desired heights add up to 1400 (180 + 425 + 285 + 150 + 180 + 180); margins of
        // 50 above and below and five gaps of 25 add 225. A change to any section's
        // getDesiredHeight changes this sum.
        expectEquals (page.getDesiredHeight(), 1625);

        // Margins of 50 leave 50 to 450. The first section takes its full 180 and ends at 230, the
        // second starts at 255 after the gap and gets the remaining 195 of its 425, and nothing is
        // left for the other four.
        page.setSize (900, 500);
        juce::StringArray heights;
        for (auto* section : page.sections())
            heights.add (juce::String (section->getHeight()));
        expectEquals (heights.joinIntoString (" "), juce::String ("180 195 0 0 0 0"), "a short page cuts the sections");
        expectEquals (page.basicInfo->getBounds().toString(), juce::String ("50 50 800 180"));
    }

    void testCodes()
    {
        beginTest ("stored bare codes show with separators and are no edit; typing formats; the project id button");
        editorTests::EditorOnScreen t;
        auto& window = t.window;

        auto document = brvn::rinXmlTest::makeFullDocument();
        // Emptied before the file is written, because the button that generates an id is enabled
        // only while there is none.
        document.recording.albumRef.album.project_id = juce::String();
        const auto file = t.folder.getChildFile ("codes.rin");
        brvn::RinXmlEncoder::writeToFile (document, file);
        t.editor.loadRinFileWithWarnings (file, true, false);

        auto& page = *t.editor.content.recordingEditor;
        auto& codes = *page.codes;
        auto& isrc = *codes.isrc.field->editor;
        auto& iswc = *codes.iswc.field->editor;
        expect (pumpUntil ([&] { return isrc.getText() == "US-RC1-76-07839"; }), isrc.getText());
        expectEquals (iswc.getText(), juce::String ("T-034.524.680-1"));
        expectEquals (t.rin.recording.isrc.get(), juce::String ("US-RC1-76-07839"));
        // Has to come before the typing below, which does mark the document as modified. Showing a
        // stored code with its separators also rewrites the property, and that alone must not
        // count as an edit.
        expect (! t.modified(), "separators alone are no edit");
        expectEquals (page.releaseDetails->grid.field->editor->getText(), juce::String ("A1-2425G-ABC1234002-M"));

        // Typing: the filter inserts the separators as the user goes.
        expect (window.focus (isrc));
        // With the old code selected, the first key replaces it. The twelve characters typed in
        // lower case end up in capitals, grouped 2-3-2-5.
        isrc.selectAll();
        window.typeKeys ("gbabc2400001");
        expect (pumpUntil ([&] { return t.rin.recording.isrc.get() == "GB-ABC-24-00001"; }),
                t.rin.recording.isrc.get());
        expect (t.modified());

        auto& generate = *codes.actionButton;
        expect (pumpUntil ([&] { return generate.isEnabled(); }), "no project id: the button is enabled");
        // Scrolls the code section up into the viewport first, since the click goes to the
        // button's place on screen.
        t.editor.content.viewport.setViewPosition (0, codes.getY() - 50);
        window.click (generate);
        const auto id = t.rin.recording.albumRef.album.project_id.get();
        // 32 hexadecimal digits and 4 dashes. The round trip through juce::Uuid then confirms that
        // the dashes stand in the standard places, which the length alone would not show.
        expectEquals (id.length(), 36, id);
        expect (juce::Uuid (id).toDashedString() == id, id);
        expect (pumpUntil ([&] { return ! generate.isEnabled(); }), "a project id disables it");

        // The second argument sends the change message, so the field acts as if the user had
        // cleared it and the button's state follows.
        codes.projectId.editor->setText ({}, true);
        expect (pumpUntil ([&] { return generate.isEnabled(); }), "clearing the id enables it again");

        // The fields write at once, album fields included.
        auto& album = *page.releaseDetails->albumTitle.editor;
        expect (window.focus (album));
        album.selectAll();
        window.typeKeys ("Dusk");
        expectEquals (t.rin.recording.albumRef.album.album_title.get(), juce::String ("Dusk"));
    }

    void testNewRecordingWizard()
    {
        beginTest ("new-recording wizard: Next only with a main artist, Return and Shift+Return, what it writes");
        editorTests::EditorOnScreen t;
        auto& window = t.window;

        t.editor.createNewRin();
        auto& page = *t.editor.content.recordingEditor;
        expect (page.wizard != nullptr);
        // Borrowed from the page, which drops the wizard when it finishes; from then on only
        // page.wizard may be looked at, not this pointer.
        auto* wizard = page.wizard.get();

        // Fills the other three fields first, so that the state of Next can depend on nothing but
        // the main artist.
        for (auto* field : { &wizard->songNameField, &wizard->songVersionField, &wizard->songGenreField })
        {
            expect (window.focus (*field->editor));
            window.typeKeys ("x");
        }
        expect (! wizard->nextButton.isEnabled(), "only the other fields hold text");
        expectEquals (wizard->songVersionField.editor->getTextToShowWhenEmpty(), NewRecordingWizard::versionHint);

        expect (window.focus (*wizard->mainArtistField.editor));
        window.typeKeys ("A");
        expect (wizard->nextButton.isEnabled());
        window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
        expect (! wizard->nextButton.isEnabled(), "deleting the artist disables Next");
        window.typeKeys ("  ");
        expect (! wizard->nextButton.isEnabled(), "blanks are no artist");

        // Takes out the two blanks typed above, so the name starts with its first letter.
        for (int i = 0; i < 2; ++i)
            window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));

        window.typeKeys ("Artist");

        // Cleared on purpose: the checks at the end expect the version to be written as an empty
        // property, not left out.
        wizard->songVersionField.editor->setText ({}, true);
        expect (window.focus (*wizard->songGenreField.editor));
        window.pressKey (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0));
        // Gives a wrongly triggered Next time to close the wizard; checking at once could pass
        // before the close had happened.
        pumpFor (50);
        expect (page.wizard != nullptr, "Shift+Return is no trigger");

        window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        expect (pumpUntil ([&] { return page.wizard == nullptr; }), "Return in a field acts as Next");
        expectEquals (t.rin.recording.artist_name.get(), juce::String ("Artist"));
        expectEquals (t.rin.recording.title.get(), juce::String ("x"));
        expect (t.rin.recording.tree.hasProperty (brvn::RecordingIds::version));
        expectEquals (t.rin.recording.version.get(), juce::String());
        expect (page.basicInfo->isVisible());
    }

    void testNewAlbumWizardInView()
    {
        beginTest ("new-album wizard: the whole panel in view at the window's first and smallest size, also after a "
                   "resize");
        // Declared ahead of the wizard, which keeps a pointer to it as its listener, so it is
        // destroyed after the wizard.
        AlbumRequests requests;
        wt::TestWindow window (851, 504);
        NewAlbumWizard wizard (&requests);
        window.addAndMakeVisible (wizard);
        wizard.setBounds (window.getLocalBounds());
        wizard.placePanel();
        window.show();

        // Checks the panel against the window and each control against the panel. The size test
        // matters because an empty rectangle could pass the containment test while the control is
        // invisible.
        auto check = [&] (const juce::String& size)
        {
            const auto panel = wizard.getPanelBounds();
            expect (window.getLocalBounds().contains (panel), size + ": " + panel.toString());

            // The casts give the braced list one element type; pointers to different component
            // classes would not compile here.
            for (juce::Component* control : { static_cast<juce::Component*> (&wizard.titleLabel),
                                              static_cast<juce::Component*> (&wizard.albumTitle),
                                              static_cast<juce::Component*> (&wizard.viewport),
                                              static_cast<juce::Component*> (&wizard.createButton),
                                              static_cast<juce::Component*> (&wizard.cancelButton) })
                expect (panel.contains (control->getBounds()) && ! control->getBounds().isEmpty(),
                        size + ": " + control->getBounds().toString() + " is not on the panel");
        };

        check ("smallest");
        expect (wizard.viewport.getHeight() >= 100, "room for the track list");
        {
            AnsweringBoxes boxes;
            window.click (wizard.createButton);
            expect (pumpUntil ([&] { return boxes.titles.contains ("Required information missing"); }),
                    "Create is clicked where it lies");
        }

        // The wizard is not placed again by the test, so it has to follow the window itself. The
        // panel is then 650 square and centred: (1702 - 650) / 2 = 526 and (1008 - 650) / 2 = 179.
        window.setSize (1702, 1008);
        check ("first");
        expectEquals (wizard.getPanelBounds().toString(), juce::Rectangle<int> (526, 179, 650, 650).toString());
    }

    void testNewAlbumWizard()
    {
        beginTest ("new-album wizard: rows added, moved, removed; empty fields refused; Cancel asks only with rows");
        AlbumRequests requests;
        wt::TestWindow window (900, 800);
        NewAlbumWizard wizard (&requests);
        window.addAndMakeVisible (wizard);
        wizard.setBounds (window.getLocalBounds());
        wizard.centrePanel();
        wizard.resized();
        window.show();

        auto& list = wizard.trackList;
        auto names = [&] { return list.getTrackNames().joinIntoString (","); };
        auto numbers = [&]
        {
            juce::StringArray n;
            for (auto* row : list.rows)
                n.add (row->nameField.label.getText());
            return n.joinIntoString (",");
        };

        // These texts are set without a change message, so the wizard must read its fields when
        // Create is clicked rather than rely on notifications.
        wizard.artistName.editor->setText ("Band", false);
        wizard.albumTitle.editor->setText ("Record", false);
        list.addTrackEditor ("One");
        window.click (wizard.addTrackButton);
        window.click (wizard.addTrackButton);
        // Three rows, the last two with empty names, which is why the click on Create below is
        // refused.
        expectEquals (names(), juce::String ("One,,"));
        expectEquals (numbers(), juce::String ("1,2,3"));

        {
            AnsweringBoxes boxes;
            window.click (wizard.createButton);
            expect (pumpUntil ([&] { return boxes.titles.contains ("Required information missing"); }));
            expect (requests.calls.isEmpty());
        }

        list.rows[1]->nameField.editor->setText ("Two", false);
        list.rows[2]->nameField.editor->setText ("Three", false);
        // Up on the first row and down on the last must change nothing.
        window.click (list.rows[0]->upButton);
        window.click (list.rows[2]->downButton);
        expectEquals (names(), juce::String ("One,Two,Three"), "the ends do not move");
        window.click (list.rows[2]->upButton);
        expectEquals (names(), juce::String ("One,Three,Two"));
        // The numbers belong to the positions, not to the rows, so they stay in sequence after a
        // swap.
        expectEquals (numbers(), juce::String ("1,2,3"));

        // Empty or blank: the title, then a track's name.
        for (auto* title : { "", " \t" })
        {
            wizard.albumTitle.editor->setText (title, false);
            AnsweringBoxes boxes;
            window.click (wizard.createButton);
            expect (pumpUntil ([&] { return boxes.titles.contains ("Required information missing"); }));
        }

        wizard.albumTitle.editor->setText ("Record", false);
        // The second row now holds "Three" after the swap; it is blanked with the title valid,
        // then restored for the accepted request.
        list.rows[1]->nameField.editor->setText ("  ", false);
        {
            AnsweringBoxes boxes;
            window.click (wizard.createButton);
            expect (pumpUntil ([&] { return boxes.titles.contains ("Required information missing"); }));
            expect (requests.calls.isEmpty());
        }
        list.rows[1]->nameField.editor->setText ("Three", false);
        wizard.albumTitle.editor->setText ("Record", false);
        window.click (wizard.createButton);
        // The joined text is exactly one request, which also proves that none of the refused
        // clicks got through.
        expectEquals (requests.calls.joinIntoString (";"), juce::String ("Band/Record/One,Three,Two"));

        {
            AnsweringBoxes boxes ({ "Go Back" });
            window.click (wizard.cancelButton);
            expect (pumpUntil ([&] { return boxes.titles.contains ("Cancel album creation"); }));
        }
        expect (wizard.isVisible());
        expectEquals (names(), juce::String ("One,Three,Two"));

        // Looks up the first row anew each time, because the row just clicked leaves the list, and
        // runs the message loop between clicks.
        while (! list.rows.isEmpty())
        {
            window.click (list.rows[0]->removeButton);
            pumpFor (10);
        }
        window.click (wizard.createButton);
        expectEquals (requests.calls[1], juce::String ("Band/Record/"), "no rows: an empty list is handed over");

        window.click (wizard.cancelButton);
        expect (! wizard.isVisible(), "no rows: hidden without asking");
        // Hiding without rows keeps the typed artist, unlike "Close" with rows below, which clears
        // both the fields and the list.
        expectEquals (wizard.artistName.editor->getText(), juce::String ("Band"));

        wizard.setVisible (true);
        list.addTrackEditor ("Again");
        {
            AnsweringBoxes boxes ({ "Close" });
            window.click (wizard.cancelButton);
            expect (pumpUntil ([&] { return ! wizard.isVisible(); }));
        }
        expectEquals (wizard.artistName.editor->getText(), juce::String());
        expect (list.rows.isEmpty());

        // The window does not own its child, a local of this method, so it is taken out before
        // either is destroyed.
        window.removeChildComponent (&wizard);
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list, where the test runner finds it;
// without this instance the class would never run.
static RecordingEditorTest recordingEditorTest;
