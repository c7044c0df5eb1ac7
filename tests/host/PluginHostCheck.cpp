// Loads the built plug-in the way a music host does (JUCE's own VST 2 and VST3 hosting) and
// checks what a host relies on:
//   corvina_host_check PLUGIN [PLUGIN ...]
// where PLUGIN is the VST 2 .so or the .vst3 bundle. Prints each failed check and ends with
// "N passed, N failed"; exits non-zero on any failure.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <clocale>
#include <iostream>
#include <thread>
#include "../TolerateXErrors.h"

namespace
{
class Checks
{
public:
    void expect (bool condition, const juce::String& what)
    {
        if (condition)
        {
            ++passed;
            return;
        }
        ++failed;
        std::cout << "FAIL [" << context << "] " << what << std::endl;
    }

    template <typename T>
    void expectEquals (const T& actual, const T& expected, const juce::String& what)
    {
        expect (actual == expected, what + ": expected " + toText (expected) + ", got " + toText (actual));
    }

    juce::String context;
    int passed = 0, failed = 0;

private:
    template <typename T>
    static juce::String toText (const T& value)
    {
        return juce::String (value);
    }
};

juce::String describe (const juce::AudioProcessor::BusesLayout& layout)
{
    return layout.getMainInputChannelSet().getDescription() + " in, "
           + layout.getMainOutputChannelSet().getDescription() + " out";
}

juce::AudioBuffer<float> makeNoise (int channels, int samples)
{
    juce::Random random (0x436f7276);
    juce::AudioBuffer<float> noise (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            noise.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
    return noise;
}

void checkPassThrough (Checks& checks, juce::AudioPluginInstance& plugin, double sampleRate, int blockSize)
{
    const auto channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    plugin.setPlayConfigDetails (
        plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels(), sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);

    const auto input = makeNoise (channels, blockSize);
    int differing = 0;
    for (int block = 0; block < 4; ++block)
    {
        auto buffer = input;
        juce::MidiBuffer midi;
        plugin.processBlock (buffer, midi);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < blockSize; ++i)
                if (buffer.getSample (c, i) != input.getSample (c, i))
                    ++differing;

        checks.expect (midi.isEmpty(), "no MIDI comes out of block " + juce::String (block));
    }
    checks.expectEquals (differing,
                         0,
                         "samples that differ from the input after 4 blocks of noise on " + juce::String (channels)
                             + " channels");

    plugin.releaseResources();
}

void checkStateRoundTrip (Checks& checks,
                          juce::AudioPluginFormat& format,
                          const juce::PluginDescription& description,
                          juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    checks.expect (saved.getSize() > 0, "the state is not empty");

    juce::String error;
    auto restored = format.createInstanceFromDescription (description, 44100.0, 512, error);
    checks.expect (restored != nullptr, "a second instance is created: " + error);
    if (restored == nullptr)
        return;

    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    restored->getStateInformation (again);
    checks.expect (again == saved, "the state restored into a new instance is saved back unchanged");

    // A damaged chunk in a host project must neither crash the plug-in nor lose its state.
    const char garbage[] = "\x01\x02 not a state chunk \xff";
    restored->setStateInformation (garbage, (int) sizeof (garbage));
    juce::MemoryBlock afterGarbage;
    restored->getStateInformation (afterGarbage);
    checks.expect (afterGarbage == saved, "a damaged state chunk leaves the state as it was");
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

/** The text of a chunk laid out as juce::AudioProcessor::copyXmlToBinary lays it out. */
juce::String chunkText (const juce::MemoryBlock& chunk)
{
    if (chunk.getSize() <= 9)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

juce::MemoryBlock chunkWithText (const juce::String& text)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8() + 1);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return chunk;
}

/** Hands the chunk over as a host does; a restore that does not return within the limit ends
    the check, as a frozen host would be. */
void restoreWithin (Checks& checks,
                    juce::AudioPluginInstance& plugin,
                    const juce::MemoryBlock& chunk,
                    const juce::String& what)
{
    std::atomic<bool> done { false };
    std::thread host (
        [&]
        {
            plugin.setStateInformation (chunk.getData(), (int) chunk.getSize());
            done = true;
        });

    const auto start = juce::Time::getMillisecondCounter();
    while (! done && juce::Time::getMillisecondCounter() - start < 10000)
        juce::Thread::sleep (5);

    if (! done)
    {
        checks.expect (false, what + ": the restore returns within 10 s");
        std::cout << checks.passed << " passed, " << checks.failed << " failed" << std::endl;
        std::_Exit (1);
    }

    host.join();
}

/** Runs the message loop until the saved state satisfies the condition (a restore off the
    message thread is applied a moment later), at most for the limit. */
bool stateBecomes (juce::AudioPluginInstance& plugin,
                   std::function<bool (const juce::String&)> condition,
                   int limitMs = 5000)
{
    const auto start = juce::Time::getMillisecondCounter();
    for (;;)
    {
        if (condition (chunkText (stateOf (plugin))))
            return true;
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32) limitMs)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
}

/** Counts what the host hears of the plug-in's one parameter. */
struct AutomationRecorder final : juce::AudioProcessorListener
{
    juce::Array<float> values;
    juce::CriticalSection lock;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        const juce::ScopedLock sl (lock);
        if (index == 0)
            values.add (value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

/** Restores chunks a damaged or hostile project may hold, and edited ones, through the host. */
void checkStateThroughHost (Checks& checks,
                            juce::AudioPluginFormat& format,
                            const juce::PluginDescription& description,
                            juce::AudioPluginInstance& plugin)
{
    const auto saved = stateOf (plugin);
    const auto text = chunkText (saved);
    checks.expect (text.contains ("song=\"\""), "the state holds an empty song title: " + text.substring (0, 200));

    // An edited property, restored (off the message thread in VST 2), saved and restored again.
    AutomationRecorder recorder;
    plugin.addListener (&recorder);
    const auto edited = chunkWithText (text.replace ("song=\"\"", "song=\"Edited Song\""));
    restoreWithin (checks, plugin, edited, "an edited chunk");
    checks.expect (stateBecomes (plugin, [] (const juce::String& t) { return t.contains ("song=\"Edited Song\""); }),
                   "an edited property is applied and saved back");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    plugin.removeListener (&recorder);
    {
        const juce::ScopedLock sl (recorder.lock);
        const auto& v = recorder.values;
        checks.expect (v.size() >= 2 && v.contains (1.0f) && v.getLast() == 0.0f,
                       "a restore pulses the parameter 1 then 0: " + juce::String (v.size()) + " changes");
    }

    juce::String error;
    if (auto fresh = format.createInstanceFromDescription (description, 44100.0, 512, error))
    {
        restoreWithin (checks, *fresh, stateOf (plugin), "the edited state in a new instance");
        checks.expect (
            stateBecomes (*fresh, [] (const juce::String& t) { return t.contains ("song=\"Edited Song\""); }),
            "the edited property survives a new instance");
    }

    // Hostile chunks: each leaves the state exactly as it was, and the host lives.
    const auto before = chunkText (stateOf (plugin));
    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
    };
    juce::Array<Case> cases;
    cases.add (
        { "a processing instruction before text", chunkWithText ("<root currentComponent=\"Y\"><?a ?>x</root>") });
    cases.add ({ "100,000 nested elements",
                 chunkWithText ("<root currentComponent=\"Y\">" + juce::String::repeatedString ("<a>", 100000)
                                + juce::String::repeatedString ("</a>", 100000) + "</root>") });
    cases.add ({ "8 bytes", juce::MemoryBlock (saved.getData(), 8) });
    cases.add ({ "not XML", chunkWithText ("this is not a tree") });
    cases.add ({ "an element name holding a space",
                 chunkWithText ("<root currentComponent=\"Y\"><Mixing Mastering/></root>") });
    const char garbage[] = "\x01\x02 not a state chunk \xff";
    cases.add ({ "the wrong magic number", juce::MemoryBlock (garbage, sizeof (garbage)) });

    for (auto& c : cases)
    {
        restoreWithin (checks, plugin, c.chunk, c.what);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        checks.expect (chunkText (stateOf (plugin)) == before, juce::String (c.what) + " leaves the state as it was");
    }

    // A session type outside the catalogue, with a character outside ASCII, under two locales.
    const auto accented = juce::String::fromUTF8 (u8"<RolesList><Pr\u00E9-production role0=\"Producer\"/></RolesList>");
    for (const char* locale : { "C", "C.UTF-8" })
    {
        const std::string previous (std::setlocale (LC_ALL, nullptr));
        std::setlocale (LC_ALL, locale);
        const auto isKept = [] (const juce::String& t)
        { return t.contains ("<Pr_x00E9_-production role0=\"Producer\"/>"); };

        restoreWithin (checks, plugin, chunkWithText (before.replace ("</root>", accented + "</root>")), locale);
        checks.expect (stateBecomes (plugin, isKept),
                       juce::String ("the accented session type is kept under ") + locale);

        if (auto fresh = format.createInstanceFromDescription (description, 44100.0, 512, error))
        {
            restoreWithin (checks, *fresh, stateOf (plugin), locale);
            checks.expect (stateBecomes (*fresh, isKept),
                           juce::String ("the accented session type survives a new instance under ") + locale);
        }

        std::setlocale (LC_ALL, previous.c_str());
    }
}

/** Opens the plug-in's window on the display as a host does and closes it again; the state
    saved after closing loads into a new instance. */
void checkEditor (Checks& checks,
                  juce::AudioPluginFormat& format,
                  const juce::PluginDescription& description,
                  juce::AudioPluginInstance& plugin)
{
    checks.expect (plugin.hasEditor(), "it has an editor");
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    checks.expect (editor != nullptr, "the editor opens");
    if (editor == nullptr)
        return;

    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

    // The hosted window takes the plug-in's size once the plug-in's view is attached.
    for (int i = 0; i < 100 && editor->getWidth() != 451; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    checks.expectEquals (editor->getWidth(), 451, "the editor's width");
    checks.expectEquals (editor->getHeight(), 700, "the editor's height");
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    juce::String error;
    auto restored = format.createInstanceFromDescription (description, 44100.0, 512, error);
    checks.expect (restored != nullptr, "an instance for the state after closing: " + error);
    if (restored == nullptr)
        return;

    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    restored->getStateInformation (again);
    checks.expect (again == saved, "the state saved after closing the editor loads again");
}

void checkPlugin (Checks& checks, juce::AudioPluginFormatManager& formats, const juce::String& path)
{
    checks.context = juce::File (path).getFileName();

    juce::AudioPluginFormat* format = nullptr;
    for (auto* candidate : formats.getFormats())
        if (candidate->fileMightContainThisPluginType (path)
            && (path.endsWithIgnoreCase (".vst3") == (candidate->getName() == "VST3")))
            format = candidate;

    checks.expect (format != nullptr, "a format can load " + path);
    if (format == nullptr)
        return;
    checks.context = format->getName() + " " + checks.context;

    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, path);
    checks.expectEquals (found.size(), 1, "plug-ins found in the file");
    if (found.isEmpty())
        return;

    const auto& description = *found.getFirst();
    // JUCE's VST 2 host names a plug-in after its file on Linux and keeps the name the
    // plug-in reports as the descriptive name; VST3 reports it as the name.
    const bool isVst2 = format->getName() == "VST";
    const auto reportedName = isVst2 ? description.descriptiveName : description.name;
    checks.expectEquals (reportedName, juce::String ("CorvinaPlus"), "the plug-in's name");
    checks.expect (! description.isInstrument, "it is an effect, not an instrument");

    juce::String error;
    auto plugin = format->createInstanceFromDescription (description, 44100.0, 512, error);
    checks.expect (plugin != nullptr, "an instance is created: " + error);
    if (plugin == nullptr)
        return;

    if (! isVst2)
        checks.expectEquals (plugin->getName(), juce::String ("CorvinaPlus"), "the instance's name");
    checks.expectEquals (plugin->getPluginDescription().manufacturerName, juce::String ("Mirola"), "the maker's name");
    checks.expect (! plugin->acceptsMidi() && ! plugin->producesMidi(), "it takes and gives no MIDI");
    // JUCE's VST3 wrapper adds a bypass parameter of its own, and shows a program list only
    // for more than one program: a VST3 host sees the one program as none.
    int ownParameters = 0;
    for (auto* parameter : plugin->getParameters())
        if (isVst2 || parameter != plugin->getBypassParameter())
            ++ownParameters;
    checks.expectEquals (ownParameters, 1, "parameters");
    if (isVst2)
        checks.expectEquals (plugin->getNumPrograms(), 1, "programs");
    else
        checks.expect (plugin->getNumPrograms() <= 1,
                       "at most one program: " + juce::String (plugin->getNumPrograms()));

    const auto layout = plugin->getBusesLayout();
    const auto in = layout.getMainInputChannelSet(), out = layout.getMainOutputChannelSet();
    checks.expect (in == out && (out == juce::AudioChannelSet::stereo() || out == juce::AudioChannelSet::mono()),
                   "the input equals the output, stereo or mono: " + describe (layout));

    checkPassThrough (checks, *plugin, 44100.0, 512);

    // A host may ask for mono; the plug-in passes that through as well when it accepts it.
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    if (plugin->setBusesLayout (mono))
    {
        checks.expectEquals (plugin->getTotalNumOutputChannels(), 1, "output channels after choosing mono");
        checkPassThrough (checks, *plugin, 48000.0, 256);
    }

    checkStateRoundTrip (checks, *format, description, *plugin);
    checkStateThroughHost (checks, *format, description, *plugin);
    checkEditor (checks, *format, description, *plugin);
}
} // namespace

int main (int argc, char** argv)
{
    brvnTests::tolerateXErrors();
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc < 2)
    {
        std::cout << "usage: " << argv[0] << " PLUGIN.so|PLUGIN.vst3 ..." << std::endl;
        std::cout << "0 passed, 1 failed" << std::endl;
        return 2;
    }

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VSTPluginFormat());
    formats.addFormat (new juce::VST3PluginFormat());

    Checks checks;
    for (int i = 1; i < argc; ++i)
        checkPlugin (
            checks,
            formats,
            juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[i])).getFullPathName());

    std::cout << checks.passed << " passed, " << checks.failed << " failed" << std::endl;
    return checks.failed == 0 ? 0 : 1;
}
