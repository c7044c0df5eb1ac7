#include "bridge/BridgeTestFixtures.h"
#include "credits/UnionInfoComponent.h"
#include "frame/testing/RestoredProjectFixture.h"

namespace
{
namespace stateIds = PluginStateIds;
namespace screenIds = navigation::ids;

using brvn::pluginTests::RestoredProject;

const juce::Point<int> nextButton { 344, 660 };
} // namespace

/** Next through a step the user changed nothing on writes nothing and tells the host nothing; a
    change on it writes that change alone. */
class NothingWrittenTest final : public juce::UnitTest
{
public:
    NothingWrittenTest() : juce::UnitTest ("Plug-in steps passed through unchanged", "corvina") {}

    void runTest() override
    {
        beginTest ("Next on the record label step with a label not on the list writes nothing");
        {
            // As an import leaves it: a label of the file's, no registered flag.
            auto project = bridgeFixtures::makeFullProject();
            auto info = project.getChildWithName (stateIds::EditSongInfoGroup);
            info.setProperty (stateIds::recordLabelName, "Nowhere Tapes of Elsewhere", nullptr);
            info.setProperty (stateIds::hasUnregisteredRecordLabel, "", nullptr);
            RestoredProject fixture (project, screenIds::recordLabel, {});
            const auto answers = pluginState::answersOf (fixture.root());

            fixture.window.click (fixture.child (screenIds::recordLabel), nextButton);
            brvn::widgetTests::pump (400);
            expect (fixture.root()[stateIds::currentComponent].toString() != screenIds::recordLabel, "Next left");
            expect (pluginState::answersOf (fixture.root()) == answers);
            expectEquals (fixture.songInfo()[stateIds::hasUnregisteredRecordLabel].toString(), juce::String());
            expectEquals (fixture.root()[stateIds::updatedSinceLastSend].toString(), juce::String ("0"));
            expectEquals (fixture.pulses, 0);
        }

        beginTest ("Next on the union details keeps a stored number the country on show does not take");
        {
            for (const auto* city : { "", "Austin" })
            {
                const juce::String what (juce::String (city).isEmpty() ? "nothing changed" : "the city changed");
                RestoredProject fixture (bridgeFixtures::makeFullProject(), screenIds::unionInfo, "Ann Lee");
                const auto answers = pluginState::answersOf (fixture.root());
                const auto details = [&] { return fixture.currentCredit().getChildWithName (stateIds::UnionInfo); };
                expectEquals (details()[stateIds::ssn].toString(), juce::String ("union:ssn"), what);
                auto& step = fixture.childAs<UnionInfoComponent> (screenIds::unionInfo);
                expectEquals (step.ssnField.getText(), juce::String(), what + ": not shown for this country");

                if (juce::String (city).isNotEmpty())
                    fixture.type (step.cityField, city);

                fixture.window.click (fixture.child (screenIds::unionInfo), nextButton);
                brvn::widgetTests::pump (400);
                expect (fixture.root()[stateIds::currentComponent].toString() != screenIds::unionInfo, what);
                expectEquals (details()[stateIds::ssn].toString(), juce::String ("union:ssn"), what);

                if (juce::String (city).isEmpty())
                {
                    expect (pluginState::answersOf (fixture.root()) == answers, what);
                    expectEquals (fixture.pulses, 0, what);
                }
                else
                {
                    expectEquals (details()[stateIds::city].toString(), juce::String (city), what);
                    expectEquals (details()[stateIds::country].toString(), juce::String ("union:country"), what);
                    expectEquals (fixture.pulses, 1, what);
                }
            }
        }
    }
};

static NothingWrittenTest nothingWrittenTest;
