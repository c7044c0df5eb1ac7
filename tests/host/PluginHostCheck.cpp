// Loads the built plug-in the way a music host does (JUCE's own VST 2 and VST3 hosting) and
// checks what a host relies on:
//   corvina_host_check PLUGIN [PLUGIN ...]
// where PLUGIN is the VST 2 .so or the .vst3 bundle. Prints each failed check and ends with
// "N passed, N failed"; exits non-zero on any failure.

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>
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
