/*
 * Checks that AnsweringBoxes answers a chain of boxes when each new one takes the memory of the
 * one before. Closing a box records its result and posts a message that opens the next, while the
 * helper's timer, run by the same message loop, answers what is open. The results, titles and
 * question count then show which answer went where.
 */
#include "ShellTestHelpers.h"

namespace ondara::testing
{
class AnsweringBoxesTest final : public juce::UnitTest
{
public:
    AnsweringBoxesTest() : juce::UnitTest ("Answering boxes", "ondara") {}

    void runTest() override
    {
        beginTest ("a box opened in the place of the one just answered, before the next look, is answered too");
        {
            // Boxes shown one after another, each opened in the same message that deletes the
            // last, in the same storage: the new box has the old one's address.
            struct Boxes
            {
                struct Spec
                {
                    const char* title;
                    juce::StringArray buttons;
                };

                std::vector<Spec> specs;
                std::optional<juce::AlertWindow> box;
                juce::Array<int> results;

                void open (size_t index)
                {
                    // Comes before the range check so that the call after the last box, open (3)
                    // here, still deletes that box.
                    box.reset();

                    if (index >= specs.size())
                        return;

                    box.emplace (specs[index].title, "Go on?", juce::MessageBoxIconType::QuestionIcon);

                    // Results count from 1 in button order, Save 1, No 2, Cancel 3, which leaves 0
                    // for a box closed without a button.
                    for (int i = 0; i < specs[index].buttons.size(); ++i)
                        box->addButton (specs[index].buttons[i], i + 1);

                    box->enterModalState (true,
                                          juce::ModalCallbackFunction::create (
                                              [this, index] (int result)
                                              {
                                                  results.add (result);
                                                  // Posted rather than called, because open() deletes
                                                  // the box whose modal callback is still running.
                                                  juce::MessageManager::callAsync ([this, index] { open (index + 1); });
                                              }),
                                          false);
                }
            } boxes;

            boxes.specs = { { "First", { "Save", "No", "Cancel" } },
                            { "Note", { "OK" } },
                            { "Second", { "Save", "No", "Cancel" } } };

            // Closes what is still open after a while, so that a box left unanswered fails the
            // test instead of blocking it.
            struct Rescue : public juce::Timer
            {
                Rescue() { startTimer (1500); }
                ~Rescue() override { stopTimer(); }

                void timerCallback() override
                {
                    // -1 matches no expected result. Even if all three boxes needed this, the last
                    // would close at about 4500 ms, within the 6000 ms wait below.
                    for (auto* box : openAlerts())
                        box->exitModalState (-1);
                }
            } rescue;

            {
                AnsweringBoxes answering ({ "No", "Save" });
                boxes.open (0);
                expect (pumpUntil ([&] { return boxes.results.size() == 3; }, 6000));
                pumpFor (30);

                // First takes "No", its second button; Note closes with 0 and uses up no answer,
                // so "Save" is still there for Second.
                expectEquals (boxes.results[0], 2);
                expectEquals (boxes.results[1], 0, "a message is closed");
                expectEquals (boxes.results[2], 1);
                expectEquals (answering.titles.joinIntoString ("|"), juce::String ("First|Note|Second"));
                expectEquals (answering.questions, 2);
            }

            boxes.box.reset();
        }
    }
};

static AnsweringBoxesTest answeringBoxesTest;
} // namespace ondara::testing
