/*
 * Makes one change of each kind to a small tree and compares the debugger's last line after each.
 */
#include "ValueTreeDebugger.h"

class ValueTreeDebuggerTest final : public juce::UnitTest
{
public:
    ValueTreeDebuggerTest() : juce::UnitTest ("value tree debugger", "corvina") {}

    void runTest() override
    {
        beginTest ("each kind of change is described in one line");
        {
            juce::ValueTree root ("root");
            root.appendChild (juce::ValueTree ("First"), nullptr);
            // "First" is already in the tree when the debugger attaches, so the last line is still
            // the constructor's.
            brvn::ValueTreeDebugger debugger (root, true);
            expectEquals (debugger.getLastLine(), juce::String ("Listening to ValueTree"));

            struct Case
            {
                std::function<void()> change;
                const char* line;
            };
            // The cases share one root and depend on their order. "Second" is appended at index 1,
            // moving child 0 to 1 gives Second, First, and so removing index 1 takes out "First".
            const Case cases[] = {
                { [&] { root.setProperty ("song", "x", nullptr); }, "root tree property changed (song):" },
                { [&] { root.appendChild (juce::ValueTree ("Second"), nullptr); }, "root tree child added (Second):" },
                { [&] { root.moveChild (0, 1, nullptr); },
                  "root tree child order changed (root old index: 0 new index: 1):" },
                { [&] { root.removeChild (1, nullptr); }, "root tree child removed (First index: 1):" },
            };

            for (const auto& c : cases)
            {
                c.change();
                expectEquals (debugger.getLastLine(), juce::String (c.line));
            }
        }
    }
};

static ValueTreeDebuggerTest valueTreeDebuggerTest;
