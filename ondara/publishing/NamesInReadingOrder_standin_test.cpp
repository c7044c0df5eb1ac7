#include "PublishingTestWindow.h"
#include "editor/EditorWindowUser.h"

#include <StandInUploads.h>
#include <brvn_fonts/testing/brvn_GlyphBoxes.h>

namespace ondara::testing
{
namespace
{
// The bytes are named as UTF-8 explicitly because a juce::String made from a plain char pointer
// expects ASCII.
juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

/** Release titles in right-to-left, mixed and shaped scripts, long enough to wrap in their cells. */
juce::StringArray releaseTitles()
{
    // Seven titles. The list must reach that many rows before its labels are checked, and at least
    // four of the titles must wrap, so a new one should be long as well.
    return {
        utf8 (
            "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x9c\xd7\x99\xd7\x9b\xd7\x9d \xd7\xa0\xd7\xa2\xd7\x9e\xd7\x99 "
            "\xd7\xa9\xd7\x9e\xd7\xa8 \xd7\x95\xd7\x94\xd7\x9c\xd7\x94\xd7\xa7\xd7\x94 \xd7\x94\xd7\x92\xd7\x93\xd7\x95\xd7\x9c"
            "\xd7\x94"),
        utf8 (
            "\xd9\x85\xd9\x8f\xd8\xad\xd9\x8e\xd9\x85\xd9\x8e\xd9\x91\xd8\xaf \xd8\xb9\xd8\xa8\xd8\xaf "
            "\xd8\xa7\xd9\x84\xd9\x88\xd9\x87\xd8\xa7\xd8\xa8 \xd9\x88\xd8\xa7\xd9\x84\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 "
            "\xd8\xb9\xd9\x84\xd9\x8a\xd9\x83\xd9\x85 \xd9\x8a\xd8\xa7 \xd8\xa3\xd8\xb5\xd8\xaf\xd9\x82\xd8\xa7\xd8\xa1"),
        utf8 ("DJ \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 2000 and the \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d Orchestra of the "
              "Night Sky"),
        utf8 ("\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x87\xd9\x85 \xd9\x86\xd8\xa7\xd9\x85 "
              "\xd9\x85\xd9\x87\xd8\xaf\xdb\x8c \xd8\xb1\xd8\xb6\xd8\xa7\xdb\x8c\xdb\x8c \xd9\x88 "
              "\xd8\xaf\xd9\x88\xd8\xb3\xd8\xaa\xd8\xa7\xd9\x86 \xd9\x82\xd8\xaf\xdb\x8c\xd9\x85\xdb\x8c"),
        utf8 (
            "\xd9\x86\xd8\xb5\xd8\xb1\xd8\xaa \xd9\x81\xd8\xaa\xd8\xad \xd8\xb9\xd9\x84\xdb\x8c \xd8\xae\xd8\xa7\xd9\x86 "
            "\xd8\xa7\xd9\x88\xd8\xb1 \xd8\xb3\xd8\xa7\xd8\xaa\xda\xbe\xdb\x8c \xd9\x82\xd9\x88\xd8\xa7\xd9\x84"),
        utf8 (
            "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa4\xbf\xe0\xa4\x9c "
            "\xe0\xa4\xb6\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa5\x80\xe0\xa4\xb5\xe0\xa4\xbe\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xa4"
            "\xe0\xa4\xb5 \xe0\xa4\x94\xe0\xa4\xb0 \xe0\xa4\x89\xe0\xa4\xa8\xe0\xa4\x95\xe0\xa5\x87 "
            "\xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa5\x8d\xe0\xa4\xb0 \xe0\xa4\xb8\xe0\xa4\xbe\xe0\xa4\xa5"),
        utf8 (
            "\xe0\xb8\xaa\xe0\xb8\xa1\xe0\xb8\x8a\xe0\xb8\xb2\xe0\xb8\xa2 \xe0\xb9\x83\xe0\xb8\x88\xe0\xb8\x94\xe0\xb8\xb5 "
            "\xe0\xb9\x81\xe0\xb8\xa5\xe0\xb8\xb0\xe0\xb9\x80\xe0\xb8\x9e\xe0\xb8\xb7\xe0\xb9\x88\xe0\xb8\xad\xe0\xb8\x99 "
            "\xe0\xb8\x97\xe0\xb8\xb8\xe0\xb8\x81\xe0\xb8\x84\xe0\xb8\x99 \xe0\xb8\x97\xe0\xb8\xb5\xe0\xb9\x88\xe0\xb8\xa3"
            "\xe0\xb8\xb1\xe0\xb8\x81"),
    };
}
} // namespace

/** Published releases titled in right-to-left, mixed and shaped scripts on "Published
    Credits", and message boxes naming such releases and files: every line of a wrapped title
    and of a message is drawn as the reference reorders it, top line first. */
class NamesInReadingOrderTest final : public juce::UnitTest
{
public:
    // The second argument is the category, by which a runner can pick the tests of this program.
    NamesInReadingOrderTest() : juce::UnitTest ("Names in reading order in the main window", "ondara") {}

    void runTest() override
    {
        // The fixture is declared before the window that is built on it, so it also outlives that
        // window.
        ShellTestFixture fixture;
        auto& service = fixture.service;
        const auto userId = brvn::standin::accounts::demoAccount().id;
        const auto titles = releaseTitles();
        for (auto& title : titles)
        {
            // Every release has the same track, artist and flags, so the album title set below is
            // the only thing that differs between the rows.
            auto json = nlohmann::json::parse (R"({"title":"Song","artist_name":"Ann","is_public":"1","is_locked":"0",
                                                   "albums":[{"artist_name":"Ann","track_number":"1"}]})");
            // The title is set as a value and not pasted into the JSON text, so the library does
            // whatever escaping it needs.
            json["albums"][0]["album_title"] = title.toStdString();
            // The releases are published before the window signs in, so they are there when the
            // page asks for its list.
            brvn::standin::uploads::publish (service, userId, json.dump(), {});
        }

        beginTest ("a release title wrapped over its cell's lines keeps its reading order, broken between words");
        SignedInWindow ui (fixture);
        // The fixed size settles how wide the title cells are, and with it where the titles wrap.
        ui.window.setSize (1200, 900);
        auto& page = ui.dashboard().entriesContainer;
        WindowInput::click (ui.dashboard().menu.publishedButton);
        // The list is filled while the message loop runs, so the row count is waited for and not
        // read at once.
        expect (pumpUntil ([&] { return page.releasesList.getNumRows() == titles.size(); }, 10000));
        pumpFor (300);

        int wrapped = 0;
        for (int i = 0; i < page.releasesList.getNumRows(); ++i)
        {
            // A row may have no view. Such rows are skipped here, and the count of wrapped titles
            // below keeps the loop from passing without having checked enough of them.
            auto* row = page.releasesList.getRowView (i);
            if (row == nullptr)
                continue;
            for (auto* label : row->labels)
            {
                if (label->getComponentID() != "album_title")
                    continue;
                const auto text = label->getText();
                // The lines come from the glyphs the label really paints, so the check covers the
                // drawing and not just the stored text.
                const auto lines = brvn::glyphTests::linesDrawn (brvn::glyphTests::glyphsDrawnBy (*label));
                wrapped += lines.size() > 1 ? 1 : 0;
                // An empty string means no fault was found. The title is passed as the message
                // too, so a failure shows which one it was.
                expectEquals (brvn::glyphTests::readingOrderFault (lines, text), juce::String(), text);
            }
        }
        // More than 3, so at least 4 titles must have wrapped; with single lines alone the order
        // of the lines would go untested.
        expectGreaterThan (wrapped, 3, "titles drawn over more than one line");
        logMessage ("Screenshot: " + saveWindowShot (ui.window, "ondara_names_in_reading_order").getFullPathName());

        beginTest ("\"Delete Release\" quoting a right-to-left title reads as its sentence, the title isolated");
        for (int i : { 0, 4 })
        {
            auto* row = page.releasesList.getRowView (i);
            expect (row != nullptr);
            if (row == nullptr)
                continue;
            // The title is taken from the row itself, so the test does not rely on the list
            // keeping the order in which the releases were published.
            const auto title = row->getCellText ("album_title");
            // Stands until the callback has read a box. If none opens, or one of another type, the
            // wait below runs out and the comparison fails with this text.
            juce::String fault = "no box";
            actOnBox ("Delete Release",
                      [&] (juce::ComponentPeer& peer)
                      {
                          if (auto* box = dynamic_cast<juce::AlertWindow*> (&peer.getComponent()))
                          {
                              const auto font = box->getLookAndFeel().getAlertWindowMessageFont();
                              const auto lines = brvn::glyphTests::linesDrawn (brvn::glyphTests::glyphsDrawnBy (*box),
                                                                               font.getHeight());
                              // U+2068 and U+2069 are Unicode's first strong isolate and its
                              // closing mark. Between them a right-to-left title is ordered by
                              // itself and cannot pull the quotes or the words after it out of
                              // place.
                              fault = brvn::glyphTests::readingOrderFault (
                                  lines,
                                  "Delete the release \"" + juce::String::charToString (0x2068) + title
                                      + juce::String::charToString (0x2069) + "\" from Mirola? This cannot be undone.",
                                  true);
                              saveWindowShot (*box, "ondara_delete_release_" + juce::String (i));
                          }
                          // Escape leaves the box without confirming, so the release stays in the
                          // list. It comes last because the glyphs have to be read while the box
                          // is open.
                          peer.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
                      });
            // Sent asynchronously, so the choice is acted on only once the wait below runs the
            // message loop.
            row->actionsBox.setSelectedId (ReleaseEntry::deleteRelease, juce::sendNotificationAsync);
            // Waits for the box to be gone as well as read, so the next pass cannot meet the old
            // one.
            expect (
                pumpUntil ([&] { return fault != "no box" && ! openAlertTitles().contains ("Delete Release"); }, 6000));
            expectEquals (fault, juce::String(), title);
        }

        beginTest ("\"Could not open files\" keeps each right-to-left file name before its \".rin:\"");
        {
            const juce::StringArray names { utf8 ("\xd7\xa9\xd7\x99\xd7\xa8 \xd7\x97\xd7\x93\xd7\xa9"),
                                            utf8 ("\xd8\xa3\xd8\xba\xd9\x86\xd9\x8a\xd8\xa9") };
            juce::Array<juce::File> files;
            for (auto& fileName : names)
            {
                files.add (fixture.folder.getChildFile (fileName + ".rin"));
                // The files exist but hold plain text, so opening them fails and their names end
                // up in the message.
                expect (files.getLast().replaceWithText ("not a RIN file"));
            }

            WindowInput::click (ui.main.navigationBar->editorButton);
            pumpFor (300);
            juce::String message, fault = "no box";
            actOnBox (
                "Could not open files",
                [&] (juce::ComponentPeer& peer)
                {
                    if (auto* box = dynamic_cast<brvn::AlertBox*> (&peer.getComponent()))
                    {
                        // The box's own message serves as the expected text, so this compares only
                        // drawing with content; that a file name is in it is checked separately
                        // below.
                        message = box->getFullMessage();
                        const auto font = box->getLookAndFeel().getAlertWindowMessageFont();
                        fault = brvn::glyphTests::readingOrderFault (
                            brvn::glyphTests::linesDrawn (brvn::glyphTests::glyphsDrawnBy (*box), font.getHeight()),
                            message,
                            true);
                        saveWindowShot (*box, "ondara_could_not_open_files");
                    }
                    peer.handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
                });
            // The answer to the file dialog is laid ready before the shortcut that asks for it.
            ui.dialogs.answerNext (files);
            // The command modifier is Ctrl on Windows and Linux and Cmd on macOS.
            WindowUser (ui.window).press (juce::KeyPress ('o', juce::ModifierKeys::commandModifier, 0));
            expect (pumpUntil (
                [&] { return fault != "no box" && ! openAlertTitles().contains ("Could not open files"); }, 8000));
            expect (message.contains (names[0] + ".rin"), message);
            expectEquals (fault, juce::String(), message);
        }
    }
};

// Constructing the object enters it in JUCE's list of unit tests.
static NamesInReadingOrderTest namesInReadingOrderTest;
} // namespace ondara::testing
