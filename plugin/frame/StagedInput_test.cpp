/*
 * Checks that writes staged in one undo transaction leave the earlier value readable and
 * restorable, and that texts differing only in line-end form compare as equal. Building the static
 * object at the end puts the test on JUCE's list, where a test runner finds it.
 */
#include "StagedInput.h"

class StagedInputTest final : public juce::UnitTest
{
public:
    StagedInputTest() : juce::UnitTest ("Plug-in staged input", "corvina") {}

    void runTest() override
    {
        static const juce::Identifier text { "text" };

        beginTest ("staged writes remember what the property held before the transaction, and undo to it");
        {
            // Without an earlier text the value before is void, and undoing has to remove the
            // property, not leave an empty one behind.
            for (const auto hadText : { true, false })
            {
                juce::ValueTree node ("Node");
                juce::UndoManager undoManager;

                if (hadText)
                    node.setProperty (text, "saved", nullptr);

                const auto before = node[text];
                undoManager.beginNewTransaction();
                stagedInput::write (node, text, "a", undoManager);
                stagedInput::write (node, text, "ab", undoManager);
                stagedInput::write (node, text, "ab", undoManager);
                expectEquals (undoManager.getNumActionsInCurrentTransaction(), 1, "one action for a run of writes");
                expect (stagedInput::savedValue (node, text, undoManager) == before);
                // A node without a write in the transaction answers with what it holds now, here
                // nothing.
                expect (stagedInput::savedValue (juce::ValueTree ("Other"), text, undoManager).isVoid());
                expectEquals (node[text].toString(), juce::String ("ab"));

                undoManager.undoCurrentTransactionOnly();
                expect (node.hasProperty (text) == hadText);
                expect (node[text] == before);

                stagedInput::write (node, text, "c", undoManager);
                // From here the write of "c" belongs to the transaction before, so "c" itself
                // counts as the saved value.
                undoManager.beginNewTransaction();
                expectEquals (stagedInput::savedValue (node, text, undoManager).toString(),
                              juce::String ("c"),
                              "an earlier transaction's write is what the node holds");
            }
        }

        beginTest ("texts that differ only in a line end's form show the same");
        {
            expect (stagedInput::isSameShownText ("a\nb", "a\r\nb"));
            expect (stagedInput::isSameShownText ("a\r\nb", "a\nb"));
            // Only the form of a line end is ignored; one line end more is a real difference.
            expect (! stagedInput::isSameShownText ("a\nb", "a\n\nb"));
            expect (! stagedInput::isSameShownText ("a", "a\n"));
        }
    }
};

static StagedInputTest stagedInputTest;
