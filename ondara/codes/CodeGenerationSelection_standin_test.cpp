/*
 * Checks the status texts of single files and the counts and flags worked out for a list of them.
 * Each case writes a real RIN file into a temporary folder and reads it back through
 * CodeGenerationSelection, so the decoder is exercised too. Cases start from one complete base
 * track and alter only the fields they are about. The list checks then pass an array of selections
 * to RinSelectionState, which may change its entries.
 */
#include "CodeGenerationSelection.h"
#include "CodeTestSupport.h"

namespace ondara::testing
{
class CodeGenerationSelectionTest final : public juce::UnitTest
{
public:
    CodeGenerationSelectionTest() : juce::UnitTest ("Code generator selection check", "codes") {}

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporary ("codeselection");
        const auto folder = temporary.getFolder();
        int fileNumber = 0;

        // The counter is captured by reference and raised before use, so every call writes a file
        // of its own and fileNumber names the latest one.
        auto selectionOf = [&] (const CodeTrack& track)
        { return CodeGenerationSelection (writeCodeFile (folder, juce::String (++fileNumber) + ".rin", track)); };

        const CodeTrack track ("Blue", "Ann", "Sky", "Ann", "1");

        beginTest ("a file's missing details, GRid and ISRC state");
        {
            // The two emptied fields are far apart in the table of details, which shows that the
            // text keeps the table's order and skips what is present.
            auto noArtist = track.with (&CodeTrack::artist, "").with (&CodeTrack::duration, "");
            const auto selection = selectionOf (noArtist);
            expectEquals (selection.missingDetails, juce::String ("Artist, Duration"));
            expectEquals (selection.fileName, juce::String (fileNumber) + ".rin");

            // Hyphens are accepted. The third has a letter among its last five characters, and the
            // fourth has 11 characters where an ISRC has 12.
            const std::pair<const char*, const char*> isrcs[] = {
                { "", "No ISRC" },
                { "QZ-ABC-24-00001", "Has ISRC" },
                { "QZABC24A0001", "Invalid ISRC" },
                { "QZABC240001", "Invalid ISRC" },
            };

            for (auto& [isrc, status] : isrcs)
                expectEquals (
                    selectionOf (track.with (&CodeTrack::isrc, isrc)).isrcStatus, juce::String (status), isrc);

            // Any non-empty GRid counts as present; its form isn't checked.
            expectEquals (selectionOf (track.with (&CodeTrack::grid, "anything")).gridStatus,
                          juce::String ("Has GRid"));

            // Malformed XML must still yield a usable selection, with all six details reported as
            // missing.
            const auto broken = folder.getChildFile ("broken.rin");
            broken.replaceWithText ("<not a rin");
            const CodeGenerationSelection unreadable (broken);
            expectEquals (unreadable.missingDetails,
                          juce::String ("Artist, Song, Release, Release Date, Track Number, Duration"));
        }

        beginTest ("track numbers: their sequence and repeats, read as leading numbers");
        {
            struct Case
            {
                juce::StringArray numbers;
                bool sequential, noDuplicates;
                int missing;
            };

            // "01" reads as 1 and "2b" as 2, so both lists run 1, 2. "a1" reads as 0, which sorts
            // first where 1 is expected: out of sequence, yet no repeat. An empty number is
            // counted as missing and left out of the sequence, so "1" alone still passes.
            const Case cases[] = {
                { { "2", "1", "3" }, true, true, 0 },   { { "1", "3" }, false, true, 0 },
                { { "1", "1", "2" }, false, false, 0 }, { { "01", "2" }, true, true, 0 },
                { { "1", "2b" }, true, true, 0 },       { { "a1", "1" }, false, true, 0 },
                { { "1", "" }, true, true, 1 },
            };

            for (const auto& c : cases)
            {
                juce::Array<CodeGenerationSelection> selections;

                for (int i = 0; i < c.numbers.size(); ++i)
                    selections.add (selectionOf (track.with (&CodeTrack::title, "Song " + juce::String (i))
                                                     .with (&CodeTrack::trackNumber, c.numbers[i])));

                const RinSelectionState state (selections);
                const auto label = c.numbers.joinIntoString (",");
                expect (state.tracksSequential == c.sequential, label);
                expect (state.noDuplicateTrackNumbers == c.noDuplicates, label);
                expectEquals (state.missingTrackNumberCount, c.missing, label);
            }
        }

        beginTest ("repeated ISRCs, track information and releases");
        {
            // The list can't be const: building the state rewrites the status of the third entry,
            // which the checks below read back.
            juce::Array<CodeGenerationSelection> selections {
                selectionOf (track.with (&CodeTrack::isrc, "QZABC2400001")),
                selectionOf (track.with (&CodeTrack::isrc, "qzabc2400001").with (&CodeTrack::trackNumber, "2")),
                selectionOf (track.with (&CodeTrack::isrc, "QZABC2400001").with (&CodeTrack::trackNumber, "3")),
            };

            const RinSelectionState state (selections);
            expect (! state.noDuplicateIsrc);
            expectEquals (selections[0].isrcStatus, juce::String ("Has ISRC"), "the first keeps its state");
            expectEquals (
                selections[1].isrcStatus, juce::String ("Invalid ISRC"), "another ISRC by letter case, not a repeat");
            expectEquals (selections[2].isrcStatus, juce::String ("Duplicate ISRC"));
            // The first and third entries count; the second was already invalid because of its
            // lower-case letters.
            expectEquals (state.existingIsrcCount, 2, "the valid one and its repeat");
            // Track numbers are not part of the compared key, so three different numbers don't
            // tell these tracks apart.
            expect (! state.noDuplicateTrackInfo, "same artist, title and release");
            expect (state.sameRelease);

            // The album artist alone makes the releases differ. It isn't part of the track key, so
            // the title has to change as well for the track information to count as distinct.
            juce::Array<CodeGenerationSelection> releases {
                selectionOf (track),
                selectionOf (track.with (&CodeTrack::title, "Red").with (&CodeTrack::albumArtist, "Ann B"))
            };
            const RinSelectionState differentRelease (releases);
            expect (! differentRelease.sameRelease);
            expect (differentRelease.noDuplicateTrackInfo);
        }

        beginTest ("which missing details count as basic and which as release information");
        {
            // Each tuple holds the file, then the expected basic and information counts. A missing
            // release date alone adds to neither, but together with a missing release title it
            // adds to both, because the combined text is matched as a whole.
            const std::tuple<CodeTrack, int, int> cases[] = {
                { track, 0, 0 },
                { track.with (&CodeTrack::releaseDate, ""), 0, 0 },
                { track.with (&CodeTrack::trackNumber, ""), 0, 1 },
                { track.with (&CodeTrack::albumTitle, "").with (&CodeTrack::trackNumber, ""), 0, 1 },
                { track.with (&CodeTrack::albumTitle, "").with (&CodeTrack::releaseDate, ""), 1, 1 },
                { track.with (&CodeTrack::duration, ""), 1, 1 },
            };

            for (auto& [file, basic, info] : cases)
            {
                juce::Array<CodeGenerationSelection> selections { selectionOf (file) };
                const RinSelectionState state (selections);
                // The missing details serve as the message, so a failure shows which case it came
                // from.
                expectEquals (state.missingBasicInfoCount, basic, selections[0].missingDetails);
                expectEquals (state.missingInfoCount, info, selections[0].missingDetails);
            }
        }
    }
};

// Constructing this object adds the test to JUCE's list of unit tests, from which a runner picks
// it up.
static CodeGenerationSelectionTest codeGenerationSelectionTest;
} // namespace ondara::testing
