#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class RinFileChooserTest final : public juce::UnitTest
{
public:
    RinFileChooserTest() : juce::UnitTest ("RIN file chooser", "brvn_gui") {}

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporary ("rin-chooser");
        const auto& folder = temporary.getFolder();
        const auto a = folder.getChildFile ("Song A.rin"), b = folder.getChildFile ("Song B.rin");
        const auto text = folder.getChildFile ("notes.txt");

        beginTest ("the request: title, RIN pattern, the system's open dialog");
        {
            FileDialogs::ScriptedAnswers scripted;
            scripted.answerNext ({ a });
            RinFileChooser::promptForSelection (RinFileChooser::selectRinFilesTitle, true);

            expectEquals (scripted.requests.size(), 1);
            const auto& request = scripted.requests.getReference (0);
            expect (request.mode == FileDialogRequest::Mode::openFiles);
            expectEquals (request.title, juce::String ("Select RIN File(s)"));
            expectEquals (request.filePatterns, juce::String ("*.rin"));
            expect (request.allowMultiple && request.useNativeDialog && ! request.treatFilePackagesAsDirectories);
            // No location was passed, so the request carries an empty file and the system picks
            // the folder.
            expect (request.initialLocation == juce::File());
        }

        beginTest ("what comes back: RIN files only, at most one unless several are allowed");
        {
            struct Case
            {
                juce::Array<juce::File> answer;
                bool allowMultiple;
                juce::Array<juce::File> expected;
            };

            // The fourth case keeps the first file given, not the first by name. In the last one
            // text is dropped before the limit of one applies, so b is still returned.
            const Case cases[] = {
                { {}, true, {} },           { { juce::File() }, true, {} },       { { a, b }, true, { a, b } },
                { { b, a }, false, { b } }, { { folder, text, a }, true, { a } }, { { text, b }, false, { b } },
            };

            for (auto& c : cases)
            {
                // A new script for each case, so requests[0] below belongs to this case.
                FileDialogs::ScriptedAnswers scripted;
                scripted.answerNext (c.answer);
                const auto chosen = RinFileChooser::promptForSelection ("Select RIN File(s)", c.allowMultiple);
                expect (chosen == c.expected, juce::String (chosen.size()) + " files");
                expect (scripted.requests[0].allowMultiple == c.allowMultiple);
            }
        }

        beginTest ("scripted dialogs nest, and a dialog without an answer is cancelled");
        {
            FileDialogs::ScriptedAnswers outer;
            outer.answerNext ({ a });
            {
                // Hides the outer script: its queued answer is not used here, and the call comes
                // back empty.
                FileDialogs::ScriptedAnswers inner;
                expect (RinFileChooser::promptForSelection ("Select RIN File(s)", true).isEmpty());
                expectEquals (inner.requests.size(), 1);
            }
            // With the inner script gone, the outer one answers again with its untouched file, and
            // its single request shows that the inner call was not recorded there.
            expect (RinFileChooser::promptForSelection ("Select RIN File(s)", true) == juce::Array<juce::File> { a });
            expectEquals (outer.requests.size(), 1);
        }

        beginTest ("the asynchronous form answers on a later turn of the message loop");
        {
            FileDialogs::ScriptedAnswers scripted;
            scripted.answerNext ({ a, b });

            FileDialogRequest request;
            request.mode = FileDialogRequest::Mode::saveFile;
            request.title = "Export RIN";

            juce::Array<juce::File> received;
            bool called = false;
            FileDialogs::showAsync (request,
                                    [&] (const juce::Array<juce::File>& files)
                                    {
                                        called = true;
                                        received = files;
                                    });
            // The callback must not run inside showAsync. It refers to the locals above, so it has
            // to run before this block ends, which the pumping below sees to.
            expect (! called);
            brvn::testing::pumpFor (30);
            expect (called && received == juce::Array<juce::File> { a, b });
            expectEquals (scripted.requests[0].title, juce::String ("Export RIN"));
        }
    }
};

// Registers the test with JUCE's list when the program starts.
static RinFileChooserTest rinFileChooserTest;
} // namespace brvn
