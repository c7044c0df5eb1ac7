/*
 * Drives one signed-in editor window through five sections that share its session, its open
 * document and the same list row and fields, so their order matters: names are first read from a
 * generated file, then pasted over, saved and parsed back. The drawing check is the same
 * throughout: a control or paint function is handed to charactersDrawnAsBoxes with a way to change
 * its text, and the characters reported must be an empty string. Text values are compared
 * separately, so a wrong string is told apart from a right one drawn badly. The last two sections
 * leave the names behind and try sample words on the theme's own drawing and on every page.
 */
#include "EditorWindowUser.h"
#include "participants/ParticipantEditorContainer.h"

#include <brvn_fonts/testing/brvn_GlyphBoxes.h>

namespace ondara::testing
{
/** Another program's file whose people, title and artist are named in every script the
    program must draw, opened in a signed-in main window; every name is looked at where it is
    drawn (the participant list, a participant's form, the title field), then pasted into a
    name field and the title, kept exactly, drawn readable and saved. */
class ScriptNamesWindowTest final : public juce::UnitTest
{
public:
    ScriptNamesWindowTest() : juce::UnitTest ("Names in every script in the main window", "ondara") {}

    // Each name becomes one party and one contributor, and the first is also the display artist,
    // so the array must not be empty. The texts go into the XML as they are, without escaping, so
    // they must not hold characters such as & or <.
    static juce::String rinWithNames (const juce::StringArray& names, const juce::String& title)
    {
        juce::String parties, contributors;
        for (int i = 0; i < names.size(); ++i)
        {
            // The reference ties a party to its contributor entry and counts from one: names[0] is
            // P1 in both lists.
            const auto reference = "P" + juce::String (i + 1);
            parties << "    <Party><PartyReference>" << reference << "</PartyReference><PartyName><FullName>"
                    << names[i] << "</FullName></PartyName><IsOrganization>false</IsOrganization></Party>\n";
            contributors << "      <Contributor><ContributorPartyReference>" << reference
                         << "</ContributorPartyReference><Role>LeadVocalist</Role></Contributor>\n";
        }

        // The raw string is closed and opened again around each inserted value. It begins directly
        // with the XML declaration, because not even a line break may stand before that. Each
        // party and contributor line ends in its own line break, so the literal that follows
        // starts on a fresh line.
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/11" SchemaVersionId="rin/11" LanguageAndScriptCode="en">
  <FileHeader>
    <FileId>other-scripts-1</FileId>
    <FileName>scripts.rin</FileName>
    <FileCreatedDateTime>2026-03-04T10:00:00</FileCreatedDateTime>
    <SystemType>Linux</SystemType>
    <Version>Other</Version>
    <FileCreator><PartyName><FullName>Other Studio Software</FullName></PartyName></FileCreator>
  </FileHeader>
  <PartyList>
)" + parties + R"(  </PartyList>
  <MusicalWorkList><MusicalWork><MusicalWorkReference>W1</MusicalWorkReference></MusicalWork></MusicalWorkList>
  <ResourceList>
    <SoundRecording>
      <DisplayArtistName>)"
               + names[0] + R"(</DisplayArtistName>
      <ResourceReference>A1</ResourceReference>
      <Title><TitleText>)"
               + title + R"(</TitleText></Title>
      <SoundRecordingMusicalWorkReference>W1</SoundRecordingMusicalWorkReference>
)" + contributors
               + R"(    </SoundRecording>
  </ResourceList>
</rin:RecordingInformationNotification>
)";
    }

    /** The characters of a label's text drawn as boxes. The label shows a free-standing value
        while each character is replaced, so the document it follows is never written. */
    static juce::String boxesIn (juce::Label& label)
    {
        // A copied juce::Value refers to the same source as the one it was copied from, so
        // followed remembers what the label was bound to. The probe starts with the same text, so
        // the switch itself changes nothing on screen. The switch must come before the first
        // replacement, or the characters tried would go into the participant's name.
        const auto text = label.getText();
        juce::Value followed (label.getTextValue());
        juce::Value probe (text);
        label.getTextValue().referTo (probe);
        const auto found = brvn::glyphTests::charactersDrawnAsBoxes (label, text, [&] (auto& t) { probe = t; });
        // Binds the label to its document value again; otherwise it would keep showing the probe
        // and miss later changes of the name.
        label.getTextValue().referTo (followed);
        return found;
    }

    static juce::String boxesIn (juce::TextEditor& field)
    {
        // An editor needs no change of binding here: the false argument sets the text without
        // telling the field's listeners that it changed.
        return brvn::glyphTests::charactersDrawnAsBoxes (
            field, field.getText(), [&] (auto& t) { field.setText (t, false); });
    }

    void runTest() override
    {
        beginTest ("names in every script read from another program's file are drawn without a box");

        // Indexes up to 8 are used below, so at least nine names are needed. A StringArray gives
        // an empty string for an index past its end, so a shorter list would not crash but would
        // quietly test less.
        const auto names = brvn::glyphTests::namesInEveryScript();
        const auto title = names[2] + " / " + names[4];

        EditorWindowSession session (*this, "ondara_script_names_", 1400, 1000);
        auto& editor = session.editor;
        auto& state = session.state;
        auto& user = session.user;
        auto& rin = state.editorRin.rin;
        const auto ctrl = juce::ModifierKeys::commandModifier;
        const auto file = session.fixture.folder.getChildFile ("scripts.rin");
        // The two false arguments write UTF-8 without a byte order mark, matching the encoding the
        // XML declares, and nullptr leaves the line endings as they are.
        expect (file.replaceWithText (rinWithNames (names, title), false, false, nullptr));

        {
            // Opening must succeed without asking anything; a file that loads only after a prompt
            // has been answered fails here.
            AnsweringBoxes boxes;
            session.open (file);
            expectEquals (boxes.questions, 0);
        }

        // The title field on the recording's page.
        auto& basic = *editor.content.recordingEditor->basicInfo;
        auto& songName = *basic.songName.editor;
        expectEquals (songName.getText(), title);
        expectEquals (boxesIn (songName), juce::String(), "the title field");
        logMessage ("Screenshot: " + user.screenshot ("title").getFullPathName());

        // The participant list: every name on its row.
        user.click (*editor.navigationMenu.buttons[1]);
        // The page is reached through a more general pointer, and the cast gives null if it is
        // missing or of another type. An expect only records a failure and carries on, so the
        // return is needed before list is used; it also ends all the later sections, which depend
        // on the list or come after it.
        auto* list = dynamic_cast<ParticipantEditorContainer*> (editor.content.participants.page.get());
        expect (list != nullptr);
        if (list == nullptr)
            return;
        // Rows may get their expanded editors some time after the page opens, and the form steps
        // below dereference one. An empty list satisfies this wait at once; the comparison of
        // shown names further down is what catches missing rows.
        expect (pumpUntil (
            [&]
            {
                for (auto* row : list->editors)
                    if (row->expandedEditor == nullptr)
                        return false;
                return true;
            },
            4000));

        // Rows with other texts are passed over, so a name shown wrongly is not reported in the
        // loop but is then missing from shown. Joining with a bar checks number and order too:
        // "A|B" differs from both "B|A" and "A|B|B".
        juce::StringArray shown;
        for (auto* row : list->editors)
        {
            auto& label = *row->collapsedEditor->nameLabel;
            if (! names.contains (label.getText()))
                continue;
            shown.add (label.getText());
            expectEquals (boxesIn (label), juce::String(), "the list row of " + label.getText());
        }
        expectEquals (shown.joinIntoString ("|"), names.joinIntoString ("|"), "every name has its row");

        // A right-to-left name too long for its row keeps its start, cut in reading order.
        {
            // The label is drawn twice at the same narrow size, first with the full name, which it
            // must shorten itself, then with the expected cut already made. Equal images prove
            // that the label's own shortening gives that cut. The value is detached as in boxesIn,
            // since assigning the cut would otherwise rename the participant.
            auto& label = *list->editors[0]->collapsedEditor->nameLabel;
            const auto bounds = label.getBounds();
            const auto labelText = label.getText();
            juce::Value followed (label.getTextValue());
            juce::Value probe (labelText);
            label.getTextValue().referTo (probe);
            label.setSize (70, bounds.getHeight());
            const auto asDrawn = label.createComponentSnapshot (label.getLocalBounds(), false, 1.0f);
            // The width for the text is what remains inside the label's border, so this has to be
            // measured after the label has been narrowed.
            const auto area = label.getLookAndFeel().getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
            const auto cut = brvn::fonts::cutInReadingOrder (labelText,
                                                             label.getLookAndFeel().getLabelFont (label),
                                                             (float) area.getWidth(),
                                                             label.getMinimumHorizontalScale());
            // Three things must hold: something was cut, the dots come last in the string, and
            // what precedes them is the beginning of the name as stored. For "ABCDEFG", "ABC..."
            // passes, while "...EFG" and the uncut name fail. The order is that of the string, not
            // of the screen, which matters for right-to-left text.
            expect (cut != labelText && cut.endsWith ("...") && labelText.startsWith (cut.dropLastCharacters (3)), cut);
            probe = cut;
            expect (brvn::glyphTests::sameImage (label.createComponentSnapshot (label.getLocalBounds(), false, 1.0f),
                                                 asDrawn),
                    "the row draws the name's start: " + cut);
            // Binding and bounds are both put back, because this row is used again by the search
            // and the drawing checks that follow.
            label.getTextValue().referTo (followed);
            label.setBounds (bounds);
        }
        logMessage ("Screenshot: " + user.screenshot ("list").getFullPathName());

        // A participant's form: its name field shows each name, then takes each one pasted.
        auto* row = list->editors[1];
        row->setCollapsed (false);
        pumpFor (200);
        auto& nameField = *row->expandedEditor->fields->nameField.editor;
        expectEquals (nameField.getText(), names[1]);
        // The names are set silently, so this part looks at drawing alone; whether an entered name
        // reaches the participant is tested by pasting later.
        for (auto& written : names)
        {
            nameField.setText (written, false);
            expectEquals (boxesIn (nameField), juce::String(), "the participant's name field: " + written);
        }
        // The loop leaves the last name in the field, so the participant's own name is put back.
        nameField.setText (names[1], false);
        logMessage ("Screenshot: " + user.screenshot ("form").getFullPathName());

        beginTest ("a name pasted in any script into a name field and the title is kept exactly, drawn and saved");

        // As WindowUser::replaceText: now and then the keys land before the click has given
        // the field the focus, and the user pastes again.
        const auto paste = [&] (juce::TextEditor& field, const juce::String& text)
        {
            juce::SystemClipboard::copyTextToClipboard (text);
            // The first attempt is made even if the field already holds the text; up to two more
            // follow only while it differs. Selecting all first makes each paste replace the
            // content, so a repeated one cannot double it. Nothing is reported if all three fail:
            // the callers' comparisons do that.
            for (int attempt = 0; attempt < 3 && (attempt == 0 || field.getText() != text); ++attempt)
            {
                user.click (field);
                user.press (juce::KeyPress ('a', ctrl, 0));
                user.press (juce::KeyPress ('v', ctrl, 0));
            }
        };

        // The list's search box: a name pasted in finds its row, and is drawn readable.
        auto& search = list->searchField->component;
        for (auto& entered : names)
        {
            paste (search, entered);
            expectEquals (state.editorRin.participantSearchTerm.get(), entered, "the search kept as pasted");
            // Filtered rows stay in the list and are only hidden, so visibility decides what was
            // found. The result must equal the searched name alone; a second matching row would
            // give "A|B" and fail.
            juce::StringArray found;
            for (auto* each : list->editors)
                if (each->isVisible())
                    found.add (each->participant.name.get());
            expectEquals (found.joinIntoString ("|"), entered, "the search finds its row");
            expectEquals (boxesIn (search), juce::String(), "the search box: " + entered);
        }
        logMessage ("Screenshot: " + user.screenshot ("search").getFullPathName());
        // The last search leaves only one row visible. It has to be cleared, or the row whose form
        // is used next would stay hidden.
        user.click (search);
        user.press (juce::KeyPress ('a', ctrl, 0));
        user.press (juce::KeyPress (juce::KeyPress::deleteKey));
        expectEquals (state.editorRin.participantSearchTerm.get(), juce::String());

        // This serves as a live handle to the participant: its name is read again after each paste
        // and must show the new text.
        const auto participant = row->participant;
        for (auto& typed : names)
        {
            paste (nameField, typed);
            expectEquals (participant.name.get(), typed, "kept as pasted");
            expectEquals (boxesIn (nameField), juce::String(), "pasted: " + typed);
        }
        logMessage ("Screenshot: " + user.screenshot ("form_pasted").getFullPathName());

        // Joining two names puts two scripts in one string and gives a value no party had in the
        // opened file, so finding it after the save proves the edit was written.
        const auto pastedName = names[0] + " " + names[1];
        paste (nameField, pastedName);
        expectEquals (participant.name.get(), pastedName);

        // The title field can only be clicked while its page is showing. The songName reference
        // was taken before the pages were switched and must still be valid here.
        user.click (*editor.navigationMenu.buttons[0]);
        const auto pastedTitle = names[5] + " " + names[6] + " " + names[8];
        paste (songName, pastedTitle);
        expectEquals (rin.recording.title.get(), pastedTitle, "the title kept as pasted");
        expectEquals (boxesIn (songName), juce::String(), "the pasted title");

        {
            // The answering object must exist before the key is pressed, since the save ends in a
            // message box. The wait is for that box, not for the key press to return, and on
            // failure the titles that did appear are printed.
            AnsweringBoxes boxes;
            expect (user.press (juce::KeyPress ('s', ctrl, 0)), "Ctrl+S is taken");
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                    boxes.titles.joinIntoString ("|"));
        }

        // The file holds the texts as written (the writer may spell any character as a
        // character reference): read back, each is the same string.
        juce::StringArray savedNames, savedTitles;
        // If the file cannot be parsed, both arrays stay empty and the checks below fail.
        if (auto written = juce::parseXML (file))
        {
            for (auto* party : written->getChildByName ("PartyList")->getChildWithTagNameIterator ("Party"))
                if (auto* fullName = brvn::xmlHelpers::getChildFromPath (*party, "PartyName/FullName"))
                    savedNames.add (fullName->getAllSubText());
            if (auto* text =
                    brvn::xmlHelpers::getChildFromPath (*written, "ResourceList/SoundRecording/Title/TitleText"))
                savedTitles.add (text->getAllSubText());
        }
        expect (savedNames.contains (pastedName), "the pasted name saved: " + savedNames.joinIntoString ("|"));
        expect (savedTitles.contains (pastedTitle), "the pasted title saved: " + savedTitles.joinIntoString ("|"));
        // Starts at 2 because names[1] was replaced by the joined name and no longer stands alone.
        // The later names were not edited and must come through the save unchanged.
        for (int i = 2; i < names.size(); ++i)
            expect (savedNames.contains (names[i]), names[i]);

        beginTest ("a name typed key by key, and selected, is drawn without a box");
        {
            // The field lays out what is typed as it comes, one character at a time; a
            // selection draws its part of the text in the selection's colour.
            const auto typed = [&] (const juce::String& text, bool selected)
            {
                // Each call starts from an empty field and steps through whole Unicode characters,
                // not bytes, so every insertion makes the field lay out an unfinished word again.
                songName.setText ({}, false);
                for (auto t = text.getCharPointer(); ! t.isEmpty();)
                    songName.insertTextAtCaret (juce::String::charToString (t.getAndAdvance()));
                // Leaves the first and last characters unselected, so one word is drawn partly in
                // each colour: five characters give the range 1 to 4. One or two characters give
                // the empty range 1 to 1, with jmax keeping the end from falling before the start.
                if (selected)
                    songName.setHighlightedRegion ({ 1, juce::jmax (1, text.length() - 1) });
                return songName.createComponentSnapshot (songName.getLocalBounds(), false, 1.0f);
            };
            user.click (*editor.navigationMenu.buttons[0]);
            pumpFor (100);
            for (auto selected : { false, true })
                for (auto& word : brvn::glyphTests::wordsOfEveryScript())
                    expectEquals (
                        brvn::glyphTests::charactersDrawnAsBoxes ([&] (auto& t) { return typed (t, selected); }, word),
                        juce::String(),
                        (selected ? "selected: " : "typed: ") + word);
            // Replaces the last sample word with the title that was saved, before the page walk
            // below saves the document again.
            songName.setText (pastedTitle, false);
        }

        beginTest ("tooltips, pop-up menus and message boxes draw a word of every script without a box");
        {
            brvn::LightTheme theme;
            juce::TextButton button;
            // Turns a paint function into one that takes a text and returns an image, the form
            // charactersDrawnAsBoxes is given. The paint function is captured by copy because the
            // returned lambda outlives this call. The theme and button are captured by reference
            // in the entries below, so they must outlive the table.
            const auto drawn = [] (const std::function<void (juce::Graphics&, const juce::String&)>& paint)
            {
                return [paint] (const juce::String& t)
                {
                    juce::Image image (juce::Image::ARGB, 900, 40, true);
                    juce::Graphics g (image);
                    paint (g, t);
                    return image;
                };
            };
            const std::pair<const char*, std::function<juce::Image (const juce::String&)>> places[] = {
                { "a tooltip", drawn ([&] (auto& g, auto& t) { theme.drawTooltip (g, t, 900, 40); }) },
                { "a pop-up menu item",
                  drawn (
                      [&] (auto& g, auto& t) {
                          // The flags describe an enabled, highlighted item that is no separator
                          // and has no tick, submenu, shortcut or icon, so the word is the only
                          // text drawn.
                          theme.drawPopupMenuItem (
                              g, { 0, 0, 900, 40 }, false, true, true, false, false, t, {}, nullptr, nullptr);
                      }) },
                { "a message box's title",
                  drawn (
                      [&] (auto& g, auto& t)
                      {
                          // Only the font comes from the theme here; the box's own layout is not
                          // involved. The final false turns off shortening with dots, so the word
                          // is drawn as given.
                          g.setFont (theme.getAlertWindowTitleFont()),
                              g.drawText (t, 0, 0, 900, 40, juce::Justification::centredLeft, false);
                      }) },
                { "a message box's text",
                  drawn (
                      [&] (auto& g, auto& t)
                      {
                          g.setFont (theme.getAlertWindowMessageFont()),
                              g.drawText (t, 0, 0, 900, 40, juce::Justification::centredLeft, false);
                      }) },
                { "a message box's button",
                  drawn (
                      [&] (auto& g, auto& t)
                      {
                          // The theme reads the text and size from the button itself, so both are
                          // set before each drawing; the button is never shown.
                          button.setButtonText (t);
                          button.setSize (900, 40);
                          theme.drawButtonText (g, button, false, false);
                      }) },
            };
            for (auto& [place, draw] : places)
                for (auto& word : brvn::glyphTests::wordsOfEveryScript())
                    expectEquals (brvn::glyphTests::charactersDrawnAsBoxes (draw, word),
                                  juce::String(),
                                  juce::String (place) + ": " + word);
        }

        beginTest ("every text control of every page draws a word of every script without a box");
        {
            auto& bar = *session.w.main.navigationBar;
            const auto words = brvn::glyphTests::wordsOfEveryScript();
            // Checks whatever the window shows once the page has had time to settle. The count
            // guards against an empty success: a page without any text controls would report no
            // boxes either, so at least one must have been checked.
            const auto walk = [&] (const juce::String& page)
            {
                pumpFor (300);
                int checked = 0;
                expectEquals (
                    brvn::glyphTests::controlsDrawingBoxes (session.w.window, words, &checked).joinIntoString ("\n"),
                    juce::String(),
                    page);
                expect (checked > 0, page);
                logMessage (page + ": " + juce::String (checked) + " controls");
            };

            // Stays alive to the end of the section, so that boxes opened while walking through
            // the pages are answered as well as the one after the save.
            AnsweringBoxes boxes;
            user.click (bar.editorButton);
            for (int i = 0; i < editor.navigationMenu.buttons.size(); ++i)
            {
                user.click (*editor.navigationMenu.buttons[i]);
                walk ("the editor's page " + juce::String (i + 1));
            }

            // The fields were given back their texts; saved, the document lets the other pages open.
            expect (user.press (juce::KeyPress ('s', ctrl, 0)), "Ctrl+S is taken");
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                    boxes.titles.joinIntoString ("|"));
            // The buttons are listed by pointer because components cannot be copied.
            for (auto* button : { &bar.uploadButton,
                                  &bar.cloudProjectsButton,
                                  &bar.codesButton,
                                  &bar.exportsButton,
                                  &bar.settingsButton })
            {
                user.click (*button);
                // There may be no current page, so its name is read only after a null check and is
                // otherwise left empty in the label.
                walk (button->getButtonText() + " ("
                      + (session.w.main.getCurrentPage() != nullptr ? session.w.main.getCurrentPage()->getName()
                                                                    : juce::String())
                      + ")");
            }
            logMessage ("Boxes answered: " + boxes.titles.joinIntoString ("|"));
        }
    }
};

// The juce::UnitTest constructor adds the object to JUCE's global list of tests, so this static
// instance is what lets a runner find it.
static ScriptNamesWindowTest scriptNamesWindowTest;
} // namespace ondara::testing
