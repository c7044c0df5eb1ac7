/*
 * Runs the save checks on small documents built in memory and compares their verdict, the
 * questions shown and the participants left. An AnsweringBoxes object is created before each check
 * that may ask something: it supplies the answers and records titles and messages for the
 * comparison. The cases go from the recording's two required texts through complete and incomplete
 * participants to the exact wording, and end with a file from another program that must pass
 * untouched.
 */
#include "SaveValidator.h"
#include "editor/ForeignRinFixture.h"
#include "shell/ShellTestHelpers.h"

class SaveValidatorTest final : public juce::UnitTest
{
public:
    SaveValidatorTest() : juce::UnitTest ("Save validation", "ondara") {}

    // Appends a participant with the given category and detail pairs and returns it. With
    // withDefaultRows set it starts with the rows a new form has, which come before the given
    // roles.
    static brvn::Participant addParticipant (brvn::Rin& rin,
                                             const juce::String& name,
                                             std::initializer_list<std::pair<const char*, const char*>> roles,
                                             bool withDefaultRows = false)
    {
        brvn::Participant participant (nullptr, withDefaultRows);
        participant.name = name;

        for (const auto& [category, detail] : roles)
            participant.roleList.tree.appendChild (brvn::ParticipantRole (category, detail).tree, nullptr);

        // The tree appended is the one the returned participant holds, so the caller's object and
        // the list refer to the same node.
        rin.participantList.tree.appendChild (participant.tree, nullptr);
        return participant;
    }

    // Gives the names in list order, so that one joined string shows both who was removed and that
    // the rest kept their order.
    static juce::StringArray names (const brvn::Rin& rin)
    {
        juce::StringArray result;
        for (const auto& p : rin.participantList.getObjects())
            result.add (p.name.get());
        return result;
    }

    void runTest() override
    {
        using ondara::testing::AnsweringBoxes;
        using ondara::testing::foreignRinWithoutRoles;
        using ondara::testing::pumpFor;
        // Parent for the dialogs of all the cases below; it is declared first so that it outlives
        // them.
        juce::Component page;

        beginTest ("the recording needs a main artist and a song name; blanks and control characters are none");
        {
            struct Case
            {
                const char* artist;
                const char* title;
                bool passes;
            };

            // Blanks are refused on either side, and a control character with a line break counts
            // as blank too. Blanks around a real text, as in " Artist ", do no harm.
            const Case cases[] = { { "Artist", "", false },  { "", "Song", false },      { "", "", false },
                                   { " ", " ", false },      { "Artist", "\t ", false }, { "\x01\n", "Song", false },
                                   { " Artist ", "S", true } };

            for (const auto& c : cases)
            {
                brvn::Rin rin (nullptr);
                rin.recording.artist_name = c.artist;
                rin.recording.title = c.title;
                AnsweringBoxes boxes;
                expect (SaveValidator::recordingDataIsComplete (rin.recording, &page) == c.passes);
                pumpFor (30);
                // A passing row expects an empty string, which also proves that no message was
                // shown.
                expectEquals (boxes.titles.joinIntoString ("|"),
                              juce::String (c.passes ? "" : "Main Artist and Song Name required"));
                expectEquals (boxes.messages.joinIntoString ("|"),
                              juce::String (c.passes ? "" : "Enter Main Artist and Song Name in Recording Details."));
            }
        }

        beginTest ("complete participants: a name, and roles with both halves or an empty default row");
        {
            brvn::Rin rin (nullptr);
            const auto noRoles = addParticipant (rin, "No Roles", {});
            const auto defaultRow = addParticipant (rin, "Default Row", {}, true);
            // The second, wholly empty role is skipped by the check, so it does not spoil the
            // complete one before it.
            const auto full = addParticipant (rin, "Full", { { "Production", "Producer" }, { "", "" } });
            const auto halfRole = addParticipant (rin, "Half", { { "Production", "" } });
            const auto detailOnly = addParticipant (rin, "Detail", { { "", "Producer" } });
            const auto nameless = addParticipant (rin, "", { { "Production", "Producer" } });
            const auto blankName = addParticipant (rin, " \t\n", { { "Production", "Producer" } });
            // Escape and delete are control characters, so this name has a length but counts as
            // blank.
            const auto controlName = addParticipant (rin, "\x1b\x7f", {});
            // An organisation with no role of its own and a studio whose session has no type.
            const auto roleless = addParticipant (rin, "Label", { { "Organization", "" } });
            const auto untyped = addParticipant (rin, "Hall", { { "Studio", "" } });
            // A detail without a category is refused whatever it says; the exception for
            // organisations and studios goes by the category, which is empty here.
            const auto nameOnly = addParticipant (rin, "Detail", { { "", "Publishing Company" } });

            expect (SaveValidator::isComplete (noRoles) && SaveValidator::isComplete (defaultRow)
                    && SaveValidator::isComplete (full) && SaveValidator::isComplete (roleless)
                    && SaveValidator::isComplete (untyped));
            expect (! SaveValidator::isComplete (halfRole) && ! SaveValidator::isComplete (detailOnly)
                    && ! SaveValidator::isComplete (nameless) && ! SaveValidator::isComplete (blankName)
                    && ! SaveValidator::isComplete (controlName) && ! SaveValidator::isComplete (nameOnly));

            // Runs the asking version over participants that pass and over an empty list. Both
            // must return true without a question.
            brvn::Rin passing (nullptr);
            addParticipant (passing, "No Roles", {});
            addParticipant (passing, "Default Row", {}, true);
            AnsweringBoxes boxes;
            expect (SaveValidator::participantDataIsComplete (passing, &page));
            brvn::Rin empty (nullptr);
            expect (SaveValidator::participantDataIsComplete (empty, &page));
            pumpFor (20);
            expect (boxes.titles.isEmpty(), "no question when all pass");
        }

        beginTest ("incomplete participants: Remove removes, Return to Editing and closing the box keep everything");
        {
            struct Case
            {
                const char* what;
                juce::StringArray answers;
                bool result;
                const char* namesLeft;
            };

            // The answers are used in turn, one for each incomplete participant, and Good uses
            // none. In the first row First and Second are removed and the third answer stops the
            // check, which leaves Good and Third and the result false. The earlier removals are
            // not taken back.
            const Case cases[] = {
                { "Remove, Remove, Return to Editing",
                  { "Remove", "Remove", "Return to Editing" },
                  false,
                  "Good|Third" },
                { "Remove for each", { "Remove", "Remove", "Remove" }, true, "Good" },
                { "Escape on the first", { "" }, false, "First|Good|Second|Third" },
                { "Return to Editing on the first", { "Return to Editing" }, false, "First|Good|Second|Third" },
            };

            for (const auto& c : cases)
            {
                brvn::Rin rin (nullptr);
                addParticipant (rin, "First", { { "Production", "" } });
                addParticipant (rin, "Good", { { "Production", "Producer" } });
                addParticipant (rin, "Second", { { "", "Drums" } });
                addParticipant (rin, "Third", { { "Production", "" } });

                // Must exist before the check runs, since the check waits for its answer. The
                // empty answer stands for closing the box without a button.
                AnsweringBoxes boxes (c.answers);
                expect (SaveValidator::participantDataIsComplete (rin, &page) == c.result, c.what);
                pumpFor (20);
                expectEquals (names (rin).joinIntoString ("|"), juce::String (c.namesLeft), c.what);
                // Indexing a StringArray past its end gives an empty string, so a question that
                // was not asked fails the comparison and does not crash.
                expectEquals (boxes.titles[0], juce::String ("Participant is missing required info"));
                expect (boxes.messages[0].startsWith ("\"First\" has"), boxes.messages[0]);
                expect (boxes.messages[0].endsWith ("\n\nReturn to editing or remove the participant?"),
                        boxes.messages[0]);
            }
        }

        beginTest ("the question names the participant and what it lacks");
        {
            struct Case
            {
                const char* name;
                std::initializer_list<std::pair<const char*, const char*>> roles;
                const char* message;
            };

            // The last row lacks three things. The name comes first, with the number and the one
            // role text there is, and the roles follow in list order as "It has" sentences.
            // "Voice" has no detail, so it is not among the texts in brackets.
            const Case cases[] = {
                { "Ann Lee",
                  { { "Production", "Producer" }, { "Production", "" } },
                  "\"Ann Lee\" has a role in \"Production\" with no role chosen." },
                { "Bo", { { "", "Producer" } }, "\"Bo\" has the role \"Producer\" with no category." },
                { " ",
                  { { "Engineer", "Mixing Engineer" } },
                  "The participant number 2 in the list (Mixing Engineer) has no name." },
                { "",
                  { { "Voice", "" }, { "", "Drums" } },
                  "The participant number 2 in the list (Drums) has no name.\n"
                  "It has a role in \"Voice\" with no role chosen.\nIt has the role \"Drums\" with no category." },
            };

            for (const auto& c : cases)
            {
                brvn::Rin rin (nullptr);
                // A complete participant goes in first, so the one under test is at place 2; this
                // shows that the number counts from 1 and includes participants that pass.
                addParticipant (rin, "Good", { { "Production", "Producer" } });
                addParticipant (rin, c.name, c.roles);
                AnsweringBoxes boxes ({ "Return to Editing" });
                expect (! SaveValidator::participantDataIsComplete (rin, &page));
                pumpFor (20);
                // Joining all the messages also shows that there was just one question, as a
                // second would add a "|".
                expectEquals (boxes.messages.joinIntoString ("|"),
                              juce::String (c.message) + "\n\nReturn to editing or remove the participant?");
            }
        }

        beginTest ("another program's file passes as read: its label, venue and untyped session need no role");
        {
            // Decoded from text, so the roles are as the decoder makes them and not as this test
            // would build them.
            const auto read = brvn::RinXmlDecoder::decodeText (foreignRinWithoutRoles());
            expect (read.decoded);
            auto rin = read.rin;
            // Taken before the checks, because participantDataIsComplete may remove participants;
            // an equal count afterwards shows that it did not.
            const auto before = rin.participantList.size();
            AnsweringBoxes boxes;
            expect (SaveValidator::recordingDataIsComplete (rin.recording, &page));
            expect (SaveValidator::participantDataIsComplete (rin, &page));
            pumpFor (20);
            // Compares the titles and not just their number, so a failure prints which question
            // came up.
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String());
            expectEquals (rin.participantList.size(), before);
        }
    }
};

static SaveValidatorTest saveValidatorTest;
