/*
 * Drives a signed-in main window through opening a RIN file from another program, typing a genre
 * and pressing Ctrl+S, then reads the file back as XML to see what was kept. The second half goes
 * on with the same window, project and file: it empties one role's text and expects the save to
 * stop with a question and write nothing. The order matters, because the second half needs the
 * loaded participants and the saved state that the first one leaves. The static helpers turn lists
 * of XML elements into short strings, so one comparison covers a whole list.
 */
#include "EditorWindowUser.h"
#include "editor/ForeignRinFixture.h"

namespace ondara::testing
{
/** Another program's file opened, edited and saved in a signed-in main window, by key presses
    and clicks through the window as a user gives them. */
class ForeignFileSaveWindowTest final : public juce::UnitTest
{
public:
    ForeignFileSaveWindowTest() : juce::UnitTest ("Another program's file saved in the main window", "ondara") {}

    // A null parent and a missing path both give an empty string, so the callers can ask for
    // optional elements without checking first. A missing element and an empty one therefore look
    // the same in the compared texts.
    static juce::String textAt (const juce::XmlElement* parent, const juce::String& path)
    {
        auto* element = parent != nullptr ? brvn::xmlHelpers::getChildFromPath (*parent, path) : nullptr;
        return element != nullptr ? element->getAllSubText() : juce::String();
    }

    /** The parties other than the recording's fixed two, as "name=IsOrganization". */
    static juce::String describeParties (const juce::XmlElement& root)
    {
        // Kept in file order, so the comparison also fails when the parties come out in another
        // order.
        juce::StringArray parties;
        for (auto* party : root.getChildByName ("PartyList")->getChildWithTagNameIterator ("Party"))
            if (! juce::StringArray { "P-00001", "P-00002" }.contains (textAt (party, "PartyReference")))
                parties.add (textAt (party, "PartyName/FullName") + "=" + textAt (party, "IsOrganization"));
        return parties.joinIntoString (",");
    }

    /** Each session as "type at venue: its contributors' names". */
    static juce::String describeSessions (const juce::XmlElement& root)
    {
        // Sessions name their contributors by party reference only, so the references are mapped
        // to full names first. A reference that no party has shows up as an empty name in the
        // result.
        std::map<juce::String, juce::String> names;
        for (auto* party : root.getChildByName ("PartyList")->getChildWithTagNameIterator ("Party"))
            names[textAt (party, "PartyReference")] = textAt (party, "PartyName/FullName");

        juce::StringArray sessions;
        if (auto* list = root.getChildByName ("SessionList"))
        {
            for (auto* session : list->getChildWithTagNameIterator ("Session"))
            {
                juce::StringArray contributors;
                for (auto* contributor : session->getChildWithTagNameIterator ("Contributor"))
                    contributors.add (names[textAt (contributor, "SessionContributorReference")]);
                sessions.add (textAt (session, "SessionType") + " at " + textAt (session, "Venue/VenueName") + ": "
                              + contributors.joinIntoString (","));
            }
        }
        // A file with no SessionList gives an empty string here.
        return sessions.joinIntoString ("; ");
    }

    void runTest() override
    {
        beginTest ("a role-less label and studio and an untyped session: a genre typed in, Ctrl+S saves it whole");

        EditorWindowSession session (*this, "ondara_foreign_save_");
        auto& editor = session.editor;
        auto& state = session.state;
        auto& user = session.user;
        auto& rin = state.editorRin.rin;
        // The modifier is Ctrl on Windows and Linux and Command on macOS.
        const auto ctrl = juce::ModifierKeys::commandModifier;
        const auto file = session.fixture.folder.getChildFile ("night bus.rin");
        expect (file.replaceWithText (foreignRinWithoutRoles()));

        {
            // Lives for this block only, so the boxes seen while opening are not mixed with those
            // of the save below.
            AnsweringBoxes boxes;
            session.open (file);
            logMessage ("Opening asked: " + boxes.titles.joinIntoString ("|"));
            expectEquals (boxes.questions, 0);
        }

        // The label has no role in the file, so its name can only be found through the project's
        // label reference.
        expectEquals (rin.recording.record_label.get(), juce::String ("Night Owl Records"));
        auto& basic = *editor.content.recordingEditor->basicInfo;
        user.replaceText (*basic.songGenre.editor, "Northern Soul");
        // The model is checked before the save, which tells a text that never left the field from
        // one that was not written.
        expectEquals (rin.recording.genre.get(), juce::String ("Northern Soul"));
        logMessage ("Screenshot: " + user.screenshot ("edited").getFullPathName());

        {
            AnsweringBoxes boxes;
            expect (user.press (juce::KeyPress ('s', ctrl, 0)), "Ctrl+S is taken");
            // The box is waited for while messages are pumped, as it need not be up when the key
            // press returns.
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                    boxes.titles.joinIntoString ("|"));
            expectEquals (boxes.questions, 0, "no question before the save");
            // The titles are joined, so a second box of any kind would make this differ from the
            // single expected title.
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("File Saved"));
        }
        // The second half starts from this cleared flag, which is what gives its own check of the
        // flag a meaning.
        expect (! state.editorRin.hasBeenModified.get());

        const auto written = juce::parseXML (file);
        expect (written != nullptr);
        if (written != nullptr)
        {
            expect (file.loadFileAsString().contains ("Northern Soul"));

            // The label the project names is the recording's label, and its party is kept too.
            expectEquals (textAt (written.get(), "ProjectList/Project/ProjectLabelReference"),
                          juce::String ("P-00002"));
            // describeParties leaves out P-00002, so the fixed label party is looked up by itself
            // here.
            juce::String fixedLabel;
            for (auto* party : written->getChildByName ("PartyList")->getChildWithTagNameIterator ("Party"))
                if (textAt (party, "PartyReference") == "P-00002")
                    fixedLabel = textAt (party, "PartyName/FullName") + "=" + textAt (party, "IsOrganization");
            expectEquals (fixedLabel, juce::String ("Night Owl Records=true"));
            // The label is listed here as well, as a party of its own beside the fixed P-00002
            // that carries the same name.
            expectEquals (describeParties (*written),
                          juce::String ("Night Owl Records=true,Sun Studio=true,The Late Shift=true,Gil Moreno=false,"
                                        "Vi Park=false,Mo Adeyemi=false"));
            // The second session keeps its "UserDefined" type and a venue that is no party, and
            // the third keeps a venue known only by name.
            expectEquals (
                describeSessions (*written),
                juce::String ("Tracking at Sun Studio: Gil Moreno,Mo Adeyemi; UserDefined at Hall B: Vi Park; "
                              "Mixing at Mix Room: Mo Adeyemi"));

            const auto schema = brvn::rinXmlTest::checkAgainstRin11Schema (file);
            if (schema.available)
                expect (schema.valid, schema.output);
            else
                logMessage ("Schema check skipped: the RIN schema kit or xmllint is not available");
        }

        beginTest ("a participant with a half-filled role stops the save with a question that names it");
        {
            // The role picker writes both texts or neither: such a role comes with a received
            // project or a saved profile. Here Vi Park's role keeps its category only.
            for (const auto& participant : rin.participantList.getObjects())
                if (participant.name.get() == "Vi Park")
                    participant.roleList.getObjects().getReference (0).detail = juce::String();

            // Emptying the role's text through the model has marked the project as changed again.
            expect (state.editorRin.hasBeenModified.get());
            const auto before = file.loadFileAsString();
            const auto numParticipants = rin.participantList.size();
            const auto shot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("ondara_foreign_save_question.png");
            // Stays empty until the question has been read, which the wait below uses as its sign.
            juce::String message;

            // Looked at as it shows, then answered with Return, which is "Return to Editing".
            readBoxThenPressReturn ("Participant is missing required info", message, shot);

            // The participants' page, which the click also brings the focus back to.
            user.click (*editor.navigationMenu.buttons[1]);
            pumpFor (1500);
            logMessage ("Screenshot: " + user.screenshot ("participants").getFullPathName());
            expect (user.press (juce::KeyPress ('s', ctrl, 0)), "Ctrl+S is taken");
            // Both conditions count: the text must have been read and the box must be closed, so
            // that the checks below see the state after the answer.
            expect (pumpUntil ([&] { return message.isNotEmpty() && openAlerts().isEmpty(); }));
            expectEquals (message,
                          juce::String ("\"Vi Park\" has a role in \"Voice\" with no role chosen.\n\n"
                                        "Return to editing or remove the participant?"));
            logMessage ("Screenshot of the question: " + shot.getFullPathName());

            // The whole text is compared, so even a partial or reordered write would show.
            expectEquals (file.loadFileAsString(), before, "nothing written");
            expectEquals (rin.participantList.size(), numParticipants, "nobody removed");
            // Returning to editing must leave the change pending, as it has not been saved.
            expect (state.editorRin.hasBeenModified.get());
        }
    }
};

// Constructing a juce::UnitTest adds it to the list of tests that a runner goes through, so this
// object is all the registration needed.
static ForeignFileSaveWindowTest foreignFileSaveWindowTest;
} // namespace ondara::testing
