#include "credits/CreditScreenComponent.h"
#include "frame/testing/EditorTestFixture.h"

#include <atomic>
#include <thread>

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

juce::MemoryBlock savedChunk (juce::AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

/** The song and artist of a chunk; nothing when it does not parse. */
std::optional<std::pair<juce::String, juce::String>> titleOf (const juce::MemoryBlock& chunk)
{
    const auto xml = pluginState::xmlFromChunk (chunk.getData(), (int) chunk.getSize());
    if (xml == nullptr)
        return {};

    const auto credits = pluginState::fromXml (*xml).getChildWithName (stateIds::CreditGroup);
    return std::pair { credits[stateIds::song].toString(), credits[stateIds::artist].toString() };
}

/** Runs the body on a thread of its own, as a host's save or autosave does, and waits for it at
    most the limit without running the message loop: a body that needed the message thread
    would not end. */
bool runsWithoutMessageThread (std::function<void()> body, int limitMs = 5000)
{
    std::atomic<bool> done { false };
    std::thread host (
        [&]
        {
            body();
            done = true;
        });

    const auto start = juce::Time::getMillisecondCounter();
    while (! done && juce::Time::getMillisecondCounter() - start < (juce::uint32) limitMs)
        juce::Thread::sleep (1);

    // A body stuck on the message thread is let go by running the loop, so the test can end.
    while (! done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    host.join();
    return juce::Time::getMillisecondCounter() - start < (juce::uint32) limitMs;
}
} // namespace

class HostThreadStateTest final : public juce::UnitTest
{
public:
    HostThreadStateTest() : juce::UnitTest ("Plug-in state saved from host threads", "corvina") {}

    void runTest() override
    {
        beginTest ("a host thread saves and restores in a loop while the user types: every chunk is a state there was");
        {
            brvn::pluginTests::EditorFixture fixture;
            fixture.open();
            auto& screen = fixture.childAs<CreditScreenComponent> (ids::creditScreen);

            // States the host hands over: song and artist alike, as in every state the user makes.
            std::vector<juce::MemoryBlock> hostStates;
            for (int m = 0; m < 8; ++m)
            {
                MirolaAudioProcessor other;
                auto credits = other.getStateTree().getChildWithName (stateIds::CreditGroup);
                credits.setProperty (stateIds::song, "Host " + juce::String (m), nullptr);
                credits.setProperty (stateIds::artist, "Host " + juce::String (m), nullptr);
                hostStates.push_back (savedChunk (other));
            }

            // Each chunk the host gets is read back at once: it parses, and holds a title and
            // artist that belong together (a torn state would mix two edits).
            std::atomic<bool> stop { false };
            std::atomic<int> saves { 0 }, restores { 0 }, unreadable { 0 }, torn { 0 };
            juce::String firstTorn;

            std::thread host (
                [&]
                {
                    for (int i = 0; ! stop; ++i)
                    {
                        const auto title = titleOf (savedChunk (fixture.processor));
                        ++saves;

                        if (! title.has_value())
                        {
                            ++unreadable;
                        }
                        else
                        {
                            const auto& [song, artist] = *title;
                            const auto number = song.fromFirstOccurrenceOf (" ", false, false);
                            const auto isEdit = song.startsWith ("Song ") && artist == "Artist " + number;
                            const auto isHostState = song.startsWith ("Host ") && artist == song;
                            const auto isNew = song.isEmpty() && artist.isEmpty();

                            if (! isEdit && ! isHostState && ! isNew && torn++ == 0)
                                firstTorn = song + " / " + artist;
                        }

                        if (i % 64 == 0)
                        {
                            const auto& state = hostStates[(size_t) (i / 64) % hostStates.size()];
                            fixture.processor.setStateInformation (state.getData(), (int) state.getSize());
                            ++restores;
                        }
                    }
                });

            int edits = 0;
            const auto start = juce::Time::getMillisecondCounter();
            while (juce::Time::getMillisecondCounter() - start < 4000)
            {
                // Title and artist change in one turn of the message loop, through the fields;
                // the session rows grow and shrink beside them.
                const auto number = juce::String (++edits);
                screen.songField.setText ("Song " + number, juce::sendNotification);
                screen.artistField.setText ("Artist " + number, juce::sendNotification);

                auto sessions = fixture.root()
                                    .getChildWithName (stateIds::EditSongInfoGroup)
                                    .getChildWithName (stateIds::SessionComponent);
                if (sessions.getNumChildren() > 12)
                    sessions.removeAllChildren (nullptr);
                sessions.appendChild (juce::ValueTree ("Session" + juce::String (sessions.getNumChildren()))
                                          .setProperty (stateIds::sessionStudio, "Studio " + number, nullptr),
                                      nullptr);

                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            }

            stop = true;
            host.join();
            brvn::widgetTests::pump (100);

            expect (edits > 20 && saves > 20 && restores > 2,
                    juce::String (edits) + " edits, " + juce::String (saves.load()) + " saves, "
                        + juce::String (restores.load()) + " restores");

            expectEquals (unreadable.load(), 0, "chunks that do not parse");
            expectEquals (torn.load(), 0, "chunks holding a state the user never had, such as " + firstTorn);

            // Once the loop has run, a host thread saves what the message thread has.
            const auto onMessageThread = savedChunk (fixture.processor);
            juce::MemoryBlock fromHost;
            expect (runsWithoutMessageThread ([&] { fromHost = savedChunk (fixture.processor); }));
            expect (fromHost == onMessageThread);
        }

        beginTest ("a host thread never waits for the message thread and soon saves a finished edit");
        {
            brvn::pluginTests::EditorFixture fixture;
            fixture.open();
            auto& screen = fixture.childAs<CreditScreenComponent> (ids::creditScreen);

            // The message thread is busy here (it waits for the host thread): saving and
            // restoring return all the same.
            const auto before = savedChunk (fixture.processor);
            juce::MemoryBlock saved;
            expect (runsWithoutMessageThread (
                [&]
                {
                    saved = savedChunk (fixture.processor);
                    fixture.processor.setStateInformation (before.getData(), (int) before.getSize());
                    saved = savedChunk (fixture.processor);
                }));
            expect (saved == before, "a state handed over is saved back before the message thread takes it");
            brvn::widgetTests::pump (50);

            // An edit is in the chunk of a save on the message thread at once, and in a host
            // thread's save as soon as the message loop has turned.
            screen.songField.setText ("Edited", juce::sendNotification);
            expect (titleOf (savedChunk (fixture.processor))->first == "Edited");

            screen.artistField.setText ("Someone", juce::sendNotification);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            std::optional<std::pair<juce::String, juce::String>> title;
            expect (runsWithoutMessageThread ([&] { title = titleOf (savedChunk (fixture.processor)); }));
            expect (title.has_value() && title->second == "Someone");
        }
    }
};

static HostThreadStateTest hostThreadStateTest;
