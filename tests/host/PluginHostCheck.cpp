// Loads the built plug-in the way a music host does (JUCE's own VST 2 and VST3 hosting) and
// checks what a host relies on:
//   corvina_host_check [--without-display] [--project FILE] PLUGIN [PLUGIN ...]
// where PLUGIN is the VST 2 .so or the .vst3 bundle; --without-display runs with no display and
// checks only that the editor is created and deleted there as a headless host does it.
// --project names the state of an imported project (tests/host/imported-project.xml); with it
// the check works the editor as a user does (xdotool's pointer on the display) and counts the
// change notices the host hears (BRVN_HOST_CHECK_INPUT=name runs one of those checks alone,
// BRVN_HOST_CHECK_SHOTS=folder keeps pictures of the display). Prints each failed check and ends
// with "N passed, N failed"; exits non-zero on any failure.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>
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

juce::String stateText (juce::AudioPluginInstance&);

/** Runs the message loop for a moment, so that whatever the plug-in deferred has happened. */
void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (300); }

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

    // A restore off the plug-in's message thread is applied a moment later; the applied state
    // is saved back unchanged too, since taking a project's state is no edit.
    settle();
    restored->getStateInformation (again);
    checks.expect (again == saved,
                   "the state applied in a new instance is saved back unchanged: "
                       + stateText (*restored).substring (0, 300));

    // A damaged chunk in a host project must neither crash the plug-in nor lose its state.
    const char garbage[] = "\x01\x02 not a state chunk \xff";
    restored->setStateInformation (garbage, (int) sizeof (garbage));
    settle();
    juce::MemoryBlock afterGarbage;
    restored->getStateInformation (afterGarbage);
    checks.expect (afterGarbage == saved || afterGarbage == juce::MemoryBlock (garbage, sizeof (garbage)),
                   "a damaged state chunk leaves the state as it was, or is kept as it came for the host's save");
}

//==============================================================================
// The plug-in's own state chunk as the host stores it. A VST 2 host asks for it with
// effGetChunk and hands it back with effSetChunk; JUCE's VST3 host keeps the component's state
// (the chunk, followed by the VST3 wrapper's own data) in an XML of its own.
bool isVst2 (juce::AudioPluginInstance& plugin) { return plugin.getPluginDescription().pluginFormatName == "VST"; }

juce::MemoryBlock chunkOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock chunk;

    if (isVst2 (plugin))
    {
        juce::VSTPluginFormat::getChunkData (&plugin, chunk, false);
        return chunk;
    }

    juce::MemoryBlock state;
    plugin.getStateInformation (state);

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            chunk.fromBase64Encoding (component->getAllSubText());

    // The chunk's length field says where the wrapper's data begins.
    if (chunk.getSize() > 8)
    {
        const auto length = (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (chunk.getData()) + 4);
        if (length + 9 <= chunk.getSize())
            chunk.setSize (length + 9);
    }

    return chunk;
}

void setChunk (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk)
{
    if (isVst2 (plugin))
    {
        juce::VSTPluginFormat::setChunkData (&plugin, chunk.getData(), (int) chunk.getSize(), false);
        return;
    }

    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    plugin.setStateInformation (block.getData(), (int) block.getSize());
}

/** The text of a chunk laid out as juce::AudioProcessor::copyXmlToBinary lays it out. */
juce::String chunkText (const juce::MemoryBlock& chunk)
{
    if (chunk.getSize() <= 9)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

juce::String stateText (juce::AudioPluginInstance& plugin) { return chunkText (chunkOf (plugin)); }

/** The chunk text with a child element added first to the first element of the given name. */
juce::String withFirstChild (const juce::String& text, const juce::String& parent, const juce::String& child)
{
    const auto start = text.indexOf ("<" + parent + " ");
    const auto end = start < 0 ? -1 : text.indexOfChar (start, '>');
    if (end < 0)
        return text;
    if (text[end - 1] == '/')
        return text.substring (0, end - 1) + ">" + child + "</" + parent + ">" + text.substring (end + 1);
    return text.substring (0, end + 1) + child + text.substring (end + 1);
}

/** A chunk in the layout of juce::AudioProcessor::copyXmlToBinary. */
juce::MemoryBlock chunkWithText (const juce::String& text)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return chunk;
}

/** Hands the chunk over on a thread of its own, as a host loading a project does, while the
    message loop runs (JUCE's VST3 host locks it for the call). A restore that does not return
    within the limit ends the check, as a frozen host would be. */
void restoreWithin (Checks& checks,
                    juce::AudioPluginInstance& plugin,
                    const juce::MemoryBlock& chunk,
                    const juce::String& what)
{
    std::atomic<bool> done { false };
    std::thread host (
        [&]
        {
            setChunk (plugin, chunk);
            done = true;
        });

    const auto start = juce::Time::getMillisecondCounter();
    while (! done && juce::Time::getMillisecondCounter() - start < 10000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    if (! done)
    {
        checks.expect (false, what + ": the restore returns within 10 s");
        std::cout << checks.passed << " passed, " << checks.failed << " failed" << std::endl;
        std::_Exit (1);
    }

    host.join();
}

/** Runs the message loop until the saved state satisfies the condition (a restore off the
    plug-in's message thread is applied a moment later), at most for the limit. */
bool stateBecomes (juce::AudioPluginInstance& plugin,
                   std::function<bool (const juce::String&)> condition,
                   int limitMs = 5000)
{
    const auto start = juce::Time::getMillisecondCounter();
    for (;;)
    {
        if (condition (stateText (plugin)))
            return true;
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32) limitMs)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
}

/** What the host hears of the plug-in's one parameter (the VST 2 host hears it on the thread
    that changed the tree). */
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

    juce::Array<float> take()
    {
        const juce::ScopedLock sl (lock);
        auto heard = values;
        values.clear();
        return heard;
    }
};

/** Restores edited, hostile and accented chunks through the host, as a host loading projects
    does, and sees them applied, refused or kept. */
void checkStateThroughHost (Checks& checks,
                            juce::AudioPluginFormat& format,
                            const juce::PluginDescription& description,
                            juce::AudioPluginInstance& plugin)
{
    const auto vst2 = isVst2 (plugin);
    const auto text = stateText (plugin);
    checks.expect (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <root "),
                   "the chunk holds the state tree: " + text.substring (0, 120));
    checks.expect (text.contains ("updatedSinceLastSend=\"0\"") && text.contains ("song=\"\""),
                   "the state is unchanged since it was created: " + text.substring (0, 300));

    // An edited property: applied, saved and restored again. The tree keeps no text between
    // elements, so the stray text marks a chunk that is only echoed while its restore is pending.
    AutomationRecorder recorder;
    plugin.addListener (&recorder);
    const auto edited = chunkWithText (
        withFirstChild (text.replace ("song=\"\"", "song=\"Edited Song\""), "LyricsGroup", "stray text"));
    const auto isEditedAndApplied = [] (const juce::String& t)
    {
        return t.contains ("song=\"Edited Song\"") && ! t.contains ("stray text")
               && t.contains ("updatedSinceLastSend=\"0\"");
    };
    restoreWithin (checks, plugin, edited, "an edited chunk");
    checks.expect (stateBecomes (plugin, isEditedAndApplied), "an edited property is applied and saved back");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    checks.expect (isEditedAndApplied (stateText (plugin)),
                   "the restored state stays as stored: " + stateText (plugin).substring (0, 300));

    // Loading a project is no edit: the host is not told that it changed. (JUCE's VST3 wrapper
    // keeps the plug-in's changes during the host's own restore, and the host resets its
    // parameters itself, so only the VST 2 host is listened to.)
    if (vst2)
        checks.expect (recorder.take().isEmpty(), "a restore makes no change the host hears of");

    juce::String error;
    if (auto fresh = format.createInstanceFromDescription (description, 44100.0, 512, error))
    {
        restoreWithin (checks, *fresh, chunkOf (plugin), "the edited state in a new instance");
        checks.expect (stateBecomes (*fresh, isEditedAndApplied), "the edited property survives a new instance");
    }
    else
    {
        checks.expect (false, "a new instance for the edited state: " + error);
    }

    // Hostile chunks: each leaves the state exactly as it was, makes no change the host would
    // hear of, and the host lives.
    const auto before = stateText (plugin);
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
    cases.add ({ "8 bytes", juce::MemoryBlock (edited.getData(), 8) });
    cases.add ({ "not XML", chunkWithText ("this is not a tree") });
    cases.add ({ "an element name holding a space",
                 chunkWithText ("<root currentComponent=\"Y\"><Mixing Mastering/></root>") });
    const char garbage[] = "\x01\x02 not a state chunk \xff";
    cases.add ({ "the wrong magic number", juce::MemoryBlock (garbage, sizeof (garbage)) });
    juce::String attributes;
    for (int i = 0; i < 100000; ++i)
        attributes << " a" << i << "=\"x\"";
    cases.add ({ "100,000 attributes on one element",
                 chunkWithText (before.replace ("<PublisherGroup/>", "<PublisherGroup" + attributes + "/>")) });

    for (auto& c : cases)
    {
        const auto start = juce::Time::getMillisecondCounter();
        restoreWithin (checks, plugin, c.chunk, c.what);
        checks.expect (juce::Time::getMillisecondCounter() - start < 2000,
                       juce::String (c.what) + " is refused within 2 s");
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        checks.expect (stateText (plugin) == before, juce::String (c.what) + " leaves the state as it was");
        if (vst2)
            checks.expect (recorder.take().isEmpty(), juce::String (c.what) + " makes no change the host hears of");
    }

    // What no real project holds, well under the size cap: refused with the state left as it
    // was. (What each costs is the benchmark's to say, not a timed check's.)
    {
        juce::MemoryOutputStream sessions; // a text appended to grows by copies
        for (int i = 0; i < 100000; ++i)
            sessions << "<Session" << i << " sessionStudio=\"S\" sessionStartTime=\"10:00 AM\"/>";
        const juce::String credits = juce::String::repeatedString ("<Credit creditUUID=\"c\"/>", 5001);
        const struct
        {
            const char* what;
            juce::String text;
        } oversized[] = {
            { "100,000 union sessions",
              before.replace ("<SessionComponent/>",
                              "<SessionComponent>" + sessions.toString() + "</SessionComponent>") },
            { "5,001 credits", withFirstChild (before, "CreditGroup", credits) },
            { "8 MiB of lyrics on one line",
              before.replace ("lyrics=\"\"",
                              "lyrics=\"" + juce::String::repeatedString ("la ", (8 << 20) / 3) + "\"") },
        };

        for (const auto& c : oversized)
        {
            checks.expect (c.text != before, juce::String (c.what) + ": the case is built");
            restoreWithin (checks, plugin, chunkWithText (c.text), c.what);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
            checks.expect (stateText (plugin) == before, juce::String (c.what) + " is refused");
            if (vst2)
                checks.expect (recorder.take().isEmpty(), juce::String (c.what) + " makes no change the host hears of");
        }
    }

    plugin.removeListener (&recorder);

    // Credits under a session type outside the catalogue, with a character outside ASCII, under
    // two locales: restored raw (as older chunks hold it), they are kept, saved escaped, and
    // survive a new instance.
    const auto accented = juce::String::fromUTF8 (u8"<RolesList><Pr\u00E9-production role0=\"Producer\"/></RolesList>");
    for (const char* locale : { "C", "C.UTF-8" })
    {
        const std::string previous (std::setlocale (LC_ALL, nullptr));
        std::setlocale (LC_ALL, locale);
        const auto isKept = [] (const juce::String& t)
        { return t.contains ("<Pr_x00E9_-production role0=\"Producer\"/>") && t.contains ("song=\"Edited Song\""); };

        restoreWithin (checks, plugin, chunkWithText (withFirstChild (before, "CreditGroup", accented)), locale);
        checks.expect (stateBecomes (plugin, isKept),
                       juce::String ("the accented session type is kept under ") + locale);

        if (auto fresh = format.createInstanceFromDescription (description, 44100.0, 512, error))
        {
            restoreWithin (checks, *fresh, chunkOf (plugin), locale);
            checks.expect (stateBecomes (*fresh, isKept),
                           juce::String ("the accented session type survives a new instance under ") + locale);
        }

        std::setlocale (LC_ALL, previous.c_str());
    }
}

/** Opens the plug-in's window on the display as a host does and closes it again: the restored
    project's state stays as it was, and the state saved after closing loads into a new
    instance. */
void checkEditor (Checks& checks,
                  juce::AudioPluginFormat& format,
                  const juce::PluginDescription& description,
                  juce::AudioPluginInstance& plugin)
{
    checks.expect (plugin.hasEditor(), "it has an editor");

    // The state now is a restored project's: looking at it in the window is no edit.
    settle();
    const auto before = stateText (plugin);
    AutomationRecorder recorder;
    plugin.addListener (&recorder);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    checks.expect (editor != nullptr, "the editor opens");
    if (editor == nullptr)
    {
        plugin.removeListener (&recorder);
        return;
    }

    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

    // The hosted window takes the plug-in's size once the plug-in's view is attached.
    for (int i = 0; i < 100 && editor->getWidth() != 451; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    checks.expectEquals (editor->getWidth(), 451, "the editor's width");
    checks.expectEquals (editor->getHeight(), 700, "the editor's height");
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    plugin.removeListener (&recorder);
    checks.expect (stateText (plugin) == before,
                   "opening and closing the editor of a restored project leaves its state as it was: "
                       + stateText (plugin).substring (0, 300));
    if (isVst2 (plugin))
        checks.expect (recorder.take().isEmpty(), "opening and closing the editor makes no change the host hears of");

    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    juce::String error;
    auto restored = format.createInstanceFromDescription (description, 44100.0, 512, error);
    checks.expect (restored != nullptr, "an instance for the state after closing: " + error);
    if (restored == nullptr)
        return;

    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    settle();
    juce::MemoryBlock again;
    restored->getStateInformation (again);
    checks.expect (again == saved, "the state saved after closing the editor loads again");
}

//==============================================================================
// The editor worked as a user works it, with the change notices a host hears counted.

/** The change notices the host hears: a VST 2 host hears the parameter pulsed to 1 (and back),
    a VST3 host is told that the component's state is dirty. */
struct NoticeCounter final : juce::AudioProcessorListener
{
    explicit NoticeCounter (juce::AudioPluginInstance& p) : plugin (p), vst2 (isVst2 (p)) { plugin.addListener (this); }
    ~NoticeCounter() override { plugin.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (vst2 && index == 0 && value == 1.0f)
            ++notices;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (! vst2 && details.nonParameterStateChanged)
            ++notices;
    }

    int take() { return notices.exchange (0); }

    juce::AudioPluginInstance& plugin;
    const bool vst2;
    std::atomic<int> notices { 0 };
};

/** The plug-in's window on the display, opened as a host opens it and closed (deleted) when
    this goes. Clicks go through the display's pointer, so they reach the plug-in's own window
    as a user's do. */
struct OpenEditor
{
    OpenEditor (Checks& c, juce::AudioPluginInstance& plugin, juce::Point<int> at = { 100, 40 }) : checks (c)
    {
        editor.reset (plugin.createEditorIfNeeded());
        checks.expect (editor != nullptr, "the editor opens");
        if (editor == nullptr)
            return;

        editor->setTopLeftPosition (at);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);

        for (int i = 0; i < 100 && editor->getWidth() != 451; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        // Painted, so that the buttons' pictures take part in hit tests.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
    }

    ~OpenEditor()
    {
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    }

    /** A click at a point of the plug-in's 451 x 700 window, and what follows it for a while. */
    void click (int x, int y, int followMs = 400)
    {
        if (editor == nullptr)
            return;

        const auto at = editor->localPointToGlobal (juce::Point<int> (x, y));

        // xdotool's --sync waits for the pointer to move, forever when it is already there.
        static juce::Point<int> lastAt;
        const auto from = at == lastAt ? at + juce::Point<int> (1, 1) : at;
        lastAt = at;

        juce::ChildProcess xdotool;
        const auto started = xdotool.start (juce::StringArray { "xdotool",
                                                                "mousemove",
                                                                "--sync",
                                                                juce::String (from.x),
                                                                juce::String (from.y),
                                                                "mousemove",
                                                                juce::String (at.x),
                                                                juce::String (at.y),
                                                                "click",
                                                                "1" });
        checks.expect (started && xdotool.waitForProcessToFinish (5000) && xdotool.getExitCode() == 0,
                       "xdotool clicks at " + at.toString());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (followMs);
    }

    /** A key pressed on the display's keyboard (an xdotool key name), as a user presses it in
        the window under the pointer. */
    void press (const juce::String& key, int followMs = 400)
    {
        if (editor == nullptr)
            return;

        juce::ChildProcess xdotool;
        const auto started = xdotool.start (juce::StringArray { "xdotool", "key", key });
        checks.expect (started && xdotool.waitForProcessToFinish (5000) && xdotool.getExitCode() == 0,
                       "xdotool presses " + key);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (followMs);
    }

    /** With BRVN_HOST_CHECK_SHOTS naming a folder, a picture of the display there, for looking
        at what a check clicked. */
    static void shot (const juce::String& name)
    {
        const auto folder = juce::SystemStats::getEnvironmentVariable ("BRVN_HOST_CHECK_SHOTS", {});
        if (folder.isEmpty())
            return;

        juce::ChildProcess import;
        if (import.start (juce::StringArray {
                "import", "-window", "root", juce::File (folder).getChildFile (name + ".png").getFullPathName() }))
            import.waitForProcessToFinish (10000);
    }

    Checks& checks;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** The creditUUID of the credit whose e-mail entry names this person. */
juce::String creditUuidOf (const juce::String& text, const juce::String& name)
{
    const auto entry = text.indexOf ("<EmailComponent name=\"" + name + "\"");
    const auto start = entry < 0 ? -1 : text.substring (0, entry).lastIndexOf ("creditUUID=\"");
    return start < 0 ? juce::String() : text.substring (start + 12, text.indexOfChar (start + 12, '"'));
}

/** The imported project, its window last left on this screen with this person's credit current. */
juce::String projectOn (const juce::String& project, const juce::String& screen, const juce::String& person)
{
    return project.replace ("currentComponent=\"CreditScreenComponent\"", "currentComponent=\"" + screen + "\"")
        .replace ("currentCreditUUID=\"\"", "currentCreditUUID=\"" + creditUuidOf (project, person) + "\"");
}

/** Restores the project as a host loading it does and returns the chunk it then saves. */
juce::String restoreProject (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& text)
{
    restoreWithin (checks, plugin, chunkWithText (text), "the project");
    settle();
    return stateText (plugin);
}

juce::String isUnionOf (const juce::String& chunk, const juce::String& uuid)
{
    const auto start = chunk.indexOf ("creditUUID=\"" + uuid + "\"");
    const auto flag = start < 0 ? -1 : chunk.indexOf (start, "isUnion=\"");
    return flag < 0 ? juce::String ("missing") : chunk.substring (flag + 9, chunk.indexOfChar (flag + 9, '"'));
}

/** The union step of a credit whose answer is "Yes": "No" is chosen and the window closed,
    opened and closed again as often as the case says; Cancel in the next window brings "Yes"
    back. The host hears of the staged "No" once and of the answer coming back once. */
void checkUnionCancel (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& project)
{
    const auto uuid = creditUuidOf (project, "Ana Lopez");

    for (int closes = 1; closes <= 3; ++closes)
    {
        const auto what = "the union step's Cancel after " + juce::String (closes) + " closes";
        const auto restored = restoreProject (checks, plugin, projectOn (project, "UnionComponent", "Ana Lopez"));
        checks.expectEquals (isUnionOf (restored, uuid), juce::String ("1"), what + ": the stored answer");
        NoticeCounter notices (plugin);

        {
            OpenEditor window (checks, plugin);
            window.click (224, 461, 1000); // the answer's box: its list opens below it, a moment later
            window.click (224, 558); // "No", the second of its 44-pixel items
        }

        settle();
        checks.expectEquals (isUnionOf (stateText (plugin), uuid), juce::String ("0"), what + ": \"No\" is staged");
        checks.expectEquals (notices.take(), 1, what + ": notices for the staged answer");

        for (int i = 1; i < closes; ++i)
        {
            {
                OpenEditor window (checks, plugin);
            }
            settle();
            checks.expectEquals (isUnionOf (stateText (plugin), uuid), juce::String ("0"), what + ": still staged");
            checks.expectEquals (notices.take(), 0, what + ": notices for a close that changed nothing");
        }

        {
            OpenEditor window (checks, plugin);
            window.click (89, 659); // CANCEL
        }

        settle();
        const auto after = stateText (plugin);
        checks.expectEquals (isUnionOf (after, uuid), juce::String ("1"), what + ": \"Yes\" is back");
        checks.expectEquals (notices.take(), 1, what + ": notices for the answer coming back");
        checks.expect (after.contains ("currentComponent=\"RoleStudioDisplayComponent\""),
                       what + ": Cancel went back a step");

        // Everything else is as the host stored it; only the step shown and the flag that a
        // change happened since the last send differ.
        const auto normalised = [] (const juce::String& t)
        {
            return t.replace ("currentComponent=\"RoleStudioDisplayComponent\"", "currentComponent=\"UnionComponent\"")
                .replace ("updatedSinceLastSend=\"1\"", "updatedSinceLastSend=\"0\"");
        };
        checks.expect (normalised (after) == normalised (restored), what + ": every other answer is as it was");
    }
}

/** Opening and closing the window on each screen of the restored project: the chunk stays
    byte for byte as it was and the host hears nothing. */
void checkEveryScreenUntouched (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& project)
{
    const char* const screens[] = {
        "UnionComponent",          "RecordLabelComponent",
        "SessionComponent",        "CreditSessionComponent",
        "SamplesComponent",        "RecordingInfo1Component",
        "CreditScreenComponent",   "AddCreditScreenSearchComponent",
        "AddCreditRolesComponent", "RoleStudioDisplayComponent",
        "AddStudioRolesComponent", "RecordingStudioComponent",
        "UnionInfoComponent",      "SongwriterComponent",
        "ExitCreditScreen",        "RecordingInfo3Component",
        "LyricsComponent",         "MenuComponent",
        "ExportSendComponent",     "LoginComponent",
        "DeleteCreditScreen",      "NotesComponent",
    };

    for (const auto* screen : screens)
    {
        // The search step looks a stored address up as it opens (a sign-in is asked for
        // without a stored login): it is shown with the credit that has no address.
        const juce::String name (screen);
        const auto person = name == "AddCreditScreenSearchComponent" ? "Bo" : "Ana Lopez";
        const auto restored = restoreProject (checks, plugin, projectOn (project, name, person));
        checks.expect (restored.contains ("currentComponent=\"" + name + "\""), name + ": the project is restored");
        NoticeCounter notices (plugin);

        {
            OpenEditor window (checks, plugin);
        }

        settle();
        checks.expect (stateText (plugin) == restored, name + ": the chunk after closing is the restored one");
        checks.expectEquals (notices.take(), 0, name + ": notices for opening and closing the window");
    }
}

/** "+ CREDIT" and then Exit, with nothing typed (left by home and by Cancel, once with a save
    of the host between): no credit, no notice, the chunk as it was. */
void checkAbandonedCredit (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& project)
{
    struct Case
    {
        const char* what;
        int leaveX, leaveY;
        bool saveBetween;
    };

    const Case cases[] = {
        { "+ CREDIT, home, Exit", 75, 40, false },
        { "+ CREDIT, a save, Cancel, Exit", 89, 659, true },
    };

    for (const auto& c : cases)
    {
        const auto restored =
            restoreProject (checks, plugin, projectOn (project, "CreditScreenComponent", "Ana Lopez"));
        NoticeCounter notices (plugin);

        {
            OpenEditor window (checks, plugin);
            window.click (333, 660); // + CREDIT
            checks.expect (stateText (plugin).contains ("currentComponent=\"AddCreditScreenSearchComponent\""),
                           juce::String (c.what) + ": the search step shows");

            if (c.saveBetween)
                chunkOf (plugin);

            window.click (c.leaveX, c.leaveY);
            window.click (334, 663); // EXIT
        }

        settle();
        const auto after = stateText (plugin);
        checks.expect (after == restored,
                       juce::String (c.what) + ": the chunk is as it was: " + after.substring (0, 300));
        const auto credits = [] (const juce::String& t)
        { return (t.length() - t.replace ("<Credit ", "").length()) / (int) std::strlen ("<Credit "); };
        checks.expectEquals (credits (after), credits (restored), juce::String (c.what) + ": no credit is left behind");
        checks.expectEquals (notices.take(), 0, juce::String (c.what) + ": notices");
    }
}

/** The text of a property of the first element of the given name (after the given text, when
    one is given), or "missing". */
juce::String propertyOf (const juce::String& chunk,
                         const juce::String& element,
                         const juce::String& property,
                         const juce::String& after = {})
{
    const auto from = after.isEmpty() ? 0 : chunk.indexOf (after);
    const auto start = from < 0 ? -1 : chunk.indexOf (from, "<" + element + " ");
    const auto end = start < 0 ? -1 : chunk.indexOfChar (start, '>');
    const auto found = end < 0 ? -1 : chunk.substring (start, end).indexOf (" " + property + "=\"");
    if (found < 0)
        return "missing";
    const auto value = start + found + property.length() + 3;
    return chunk.substring (value, chunk.indexOfChar (value, '"'));
}

/** A union session's start time changed in a session table (the credit wizard's step, the
    recording flow's screen) and the window closed before the step was left: the chunk holds the
    new time and the host hears of it once; the next window shows it, so its Next keeps it. */
void checkSessionTimeSurvivesClose (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& project)
{
    struct Case
    {
        const char* screen;
        const char* next;
    };
    const Case cases[] = { { "CreditSessionComponent", "SongwriterComponent" },
                           { "SessionComponent", "SamplesComponent" } };

    const auto atTwo = project.replace ("sessionStartTime=\"10:00 AM\"", "sessionStartTime=\"2:00 PM\"");

    for (const auto& c : cases)
    {
        const juce::String what (c.screen);
        const auto restored = restoreProject (checks, plugin, projectOn (atTwo, what, "Ana Lopez"));
        checks.expectEquals (propertyOf (restored, "Session0", "sessionStartTime"),
                             juce::String ("2:00 PM"),
                             what + ": the stored start time");
        NoticeCounter notices (plugin);

        {
            OpenEditor window (checks, plugin);
            // The first row's start box: its list opens on a click, Escape closes it again with
            // the box focused, and the down key moves it to the next quarter hour.
            window.click (120, 268, 1000);
            window.press ("Escape");
            window.press ("Down");
            OpenEditor::shot (what + "-edited");
        }

        settle();
        const auto closed = stateText (plugin);
        checks.expectEquals (propertyOf (closed, "Session0", "sessionStartTime"),
                             juce::String ("2:15 PM"),
                             what + ": the new start time after closing");
        checks.expectEquals (notices.take(), 1, what + ": notices for the new start time");

        {
            OpenEditor window (checks, plugin);
            window.click (344, 660); // NEXT
        }

        settle();
        const auto next = stateText (plugin);
        checks.expect (next.contains ("currentComponent=\"" + juce::String (c.next) + "\""),
                       what + ": Next in the next window moves on: " + next.substring (0, 200));
        checks.expectEquals (propertyOf (next, "Session0", "sessionStartTime"),
                             juce::String ("2:15 PM"),
                             what + ": the next window showed the new time, and Next kept it");
        checks.expectEquals (notices.take(), 0, what + ": notices for Next");
    }
}

/** An empty date stays empty: a month picked and the step cancelled, a month picked and the
    window closed, and a restore of a project with an empty date while the window shows a date,
    leave the chunk as the host stored it, with no notice. */
void checkEmptyDateStaysEmpty (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& project)
{
    struct Screen
    {
        const char* screen;
        const char* person;
        const char* element;
        const char* property;
        const char* after;
        const char* stored;
        int monthX, monthY;
        const char* cancelledTo;
    };
    const Screen screens[] = {
        { "RecordingInfo1Component",
          "Ana Lopez",
          "EditSongInfoGroup",
          "dateOfRecording",
          "",
          "2021-01-15",
          115,
          323,
          "SamplesComponent" },
        // Bo has no date of birth.
        { "SongwriterComponent",
          "Bo",
          "SongWriterComponent",
          "dateOfBirth",
          "<EmailComponent name=\"Bo\"",
          "",
          116,
          203,
          "UnionComponent" },
    };

    for (const auto& s : screens)
    {
        const juce::String screen (s.screen), property (s.property);
        const auto emptied =
            projectOn (project.replace (property + "=\"" + s.stored + "\"", property + "=\"\""), screen, s.person);

        for (const auto cancel : { true, false })
        {
            const auto what = screen + (cancel ? ": a month, Cancel" : ": a month, close");
            const auto restored = restoreProject (checks, plugin, emptied);
            checks.expectEquals (
                propertyOf (restored, s.element, s.property, s.after), juce::String(), what + ": no date");
            NoticeCounter notices (plugin);

            {
                OpenEditor window (checks, plugin);
                window.click (s.monthX, s.monthY, 1000); // the month box: its list opens below it
                OpenEditor::shot (screen + "-months");
                window.click (s.monthX, s.monthY + 29 + 44 * 5 + 22); // "05", after "None" and four months
                OpenEditor::shot (screen + "-may");
                if (cancel)
                    window.click (89, 659); // CANCEL
            }

            settle();
            const auto after = stateText (plugin);
            checks.expectEquals (
                propertyOf (after, s.element, s.property, s.after), juce::String(), what + ": the date");
            checks.expect (after.replace ("currentComponent=\"" + juce::String (s.cancelledTo) + "\"",
                                          "currentComponent=\"" + screen + "\"")
                               == restored,
                           what + ": the chunk is as it was: " + after.substring (0, 300));
            checks.expectEquals (notices.take(), 0, what + ": notices");
        }

        // A whole date is kept: month, day and year picked, the window closed.
        {
            const auto what = screen + ": a whole date, close";
            restoreProject (checks, plugin, emptied);
            NoticeCounter notices (plugin);

            {
                OpenEditor window (checks, plugin);
                const auto below = s.monthY + 29;
                window.click (s.monthX, s.monthY, 1000);
                window.click (s.monthX, below + 44 * 5 + 22); // "05"
                // The lists of days and years are taller than the display: they open at its top,
                // their first item ("None") 2 pixels below the window's top edge.
                window.click (s.monthX + 109, s.monthY, 1000); // the day box
                window.click (s.monthX + 109, 2 + 44 * 7); // "07"
                window.click (s.monthX + 218, s.monthY, 1000); // the year box
                window.click (s.monthX + 218, 2 + 44 * 2); // last year, after "None" and this year
                OpenEditor::shot (screen + "-whole");
            }

            settle();
            const auto lastYear = juce::String (juce::Time::getCurrentTime().getYear() - 1);
            checks.expectEquals (propertyOf (stateText (plugin), s.element, s.property, s.after),
                                 lastYear + "-05-07",
                                 what + ": the date");
            checks.expectEquals (notices.take(), 1, what + ": notices");
        }

        // The window shows a date, and the host restores a project without one.
        const auto what = screen + ": a project with an empty date restored while the window is open";
        const auto dated = projectOn (
            project.replace (property + "=\"" + s.stored + "\"", property + "=\"1999-09-09\""), screen, s.person);
        restoreProject (checks, plugin, dated);
        NoticeCounter notices (plugin);
        juce::String restored;

        {
            OpenEditor window (checks, plugin);
            restored = restoreProject (checks, plugin, emptied);
            checks.expectEquals (
                propertyOf (restored, s.element, s.property, s.after), juce::String(), what + ": no date");
            juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
            checks.expect (stateText (plugin) == restored, what + ": the chunk while open is the restored one");
        }

        settle();
        checks.expect (stateText (plugin) == restored,
                       what
                           + ": the chunk after closing is the restored one: " + stateText (plugin).substring (0, 300));
        checks.expectEquals (notices.take(), 0, what + ": notices");
    }
}

/** Stored values of each kind a screen shows, as projects of older versions, RIN imports and
    other hosts leave them: texts not in a box's list, partial and odd dates and durations, flags
    spelled otherwise, texts with surrounding blanks or other line ends. Showing them is no edit:
    with the window opened on their screen and closed, and with the project restored while the
    window is open there, the chunk stays byte for byte as restored and the host hears nothing. */
void checkStoredValuesUntouched (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& project)
{
    struct Field
    {
        const char* screen;
        const char* person;
        const char* stored; // as the imported project holds it
        const char* odd;
    };
    const Field fields[] = {
        { "RecordingInfo1Component", "Ana Lopez", "dateOfRecording=\"2021-01-15\"", "dateOfRecording=\"2021\"" },
        { "RecordingInfo1Component", "Ana Lopez", "dateOfRecording=\"2021-01-15\"", "dateOfRecording=\"2021-05\"" },
        { "RecordingInfo1Component", "Ana Lopez", "dateOfRecording=\"2021-01-15\"", "dateOfRecording=\"2021-5-3\"" },
        { "RecordingInfo1Component", "Ana Lopez", "dateOfRecording=\"2021-01-15\"", "dateOfRecording=\"--\"" },
        { "RecordingInfo1Component", "Ana Lopez", "dateOfRecording=\"2021-01-15\"", "dateOfRecording=\"2021-05-\"" },
        { "RecordingInfo1Component", "Ana Lopez", "dateOfRecording=\"2021-01-15\"", "dateOfRecording=\"1850-01-01\"" },
        { "RecordingInfo1Component", "Ana Lopez", "dateOfRecording=\"2021-01-15\"", "dateOfRecording=\"2021-02-30\"" },
        { "RecordingInfo1Component", "Ana Lopez", "dateOfRecording=\"2021-01-15\"", "" },
        { "RecordingInfo1Component", "Ana Lopez", "recordingGenre=\"Rock\"", "recordingGenre=\" Rock \"" },
        { "RecordingInfo3Component", "Ana Lopez", "duration=\"00:03:20\"", "duration=\"\"" },
        { "RecordingInfo3Component", "Ana Lopez", "duration=\"00:03:20\"", "duration=\"1::\"" },
        { "RecordingInfo3Component", "Ana Lopez", "duration=\"00:03:20\"", "duration=\"::\"" },
        { "RecordingInfo3Component", "Ana Lopez", "duration=\"00:03:20\"", "duration=\"0:00\"" },
        { "RecordingInfo3Component", "Ana Lopez", "duration=\"00:03:20\"", "duration=\"PT3M20S\"" },
        { "RecordingInfo3Component", "Ana Lopez", "duration=\"00:03:20\"", "duration=\"3:20\"" },
        { "RecordingInfo3Component", "Ana Lopez", "duration=\"00:03:20\"", "duration=\"25:61:61\"" },
        { "RecordingInfo3Component", "Ana Lopez", "tempo=\"120\"", "tempo=\" 120 \"" },
        { "SongwriterComponent", "Ana Lopez", "dateOfBirth=\"1980-01-05\"", "dateOfBirth=\"1980\"" },
        { "SongwriterComponent", "Ana Lopez", "dateOfBirth=\"1980-01-05\"", "dateOfBirth=\"--\"" },
        { "SongwriterComponent", "Ana Lopez", "dateOfBirth=\"1980-01-05\"", "dateOfBirth=\"1980-1-5\"" },
        { "SongwriterComponent", "Bo", "<SongWriterComponent dateOfBirth=\"\"/>", "<SongWriterComponent/>" },
        { "SongwriterComponent", "Ana Lopez", "split=\"50\"", "split=\"50.5\"" },
        { "SongwriterComponent", "Ana Lopez", "split=\"50\"", "split=\" 50 %\"" },
        { "SongwriterComponent", "Ana Lopez", "split=\"50\"", "split=\"\"" },
        { "SongwriterComponent", "Ana Lopez", "pro=\"\"", "pro=\" ASCAP \"" },
        { "UnionInfoComponent", "Ana Lopez", "country=\"United States of America\"", "country=\"Atlantis\"" },
        { "UnionInfoComponent", "Ana Lopez", "country=\"United States of America\"", "country=\"\"" },
        { "UnionInfoComponent", "Ana Lopez", "ssn=\"1234\"", "ssn=\" 1234 \"" },
        { "RecordingStudioComponent", "Ana Lopez", "countryOfStudio=\"Germany\"", "countryOfStudio=\"Atlantis\"" },
        { "AddStudioRolesComponent", "Ana Lopez", "countryOfStudio=\"Germany\"", "countryOfStudio=\"Atlantis\"" },
        { "SessionComponent", "Ana Lopez", "sessionStartTime=\"10:00 AM\"", "sessionStartTime=\"10:07 AM\"" },
        { "SessionComponent", "Ana Lopez", "sessionStartTime=\"10:00 AM\"", "sessionStartTime=\"\"" },
        { "SessionComponent", "Ana Lopez", "sessionStartTime=\"10:00 AM\"", "" },
        { "CreditSessionComponent", "Ana Lopez", "sessionStartTime=\"10:00 AM\"", "sessionStartTime=\"14:00\"" },
        { "CreditSessionComponent", "Ana Lopez", "sessionEndTime=\"1:30 PM\"", "sessionEndTime=\"\"" },
        { "CreditSessionComponent", "Ana Lopez", "sessionStudio=\"\"", "sessionStudio=\"Nowhere\"" },
        { "RecordLabelComponent",
          "Ana Lopez",
          "recordLabelName=\"Northern Records\"",
          "recordLabelName=\"No Such Label\"" },
        { "RecordLabelComponent",
          "Ana Lopez",
          "recordLabelName=\"Northern Records\"",
          "recordLabelName=\" Northern Records \"" },
        { "RecordLabelComponent", "Ana Lopez", "isLabel=\"1\"", "isLabel=\"true\"" },
        { "RecordLabelComponent", "Ana Lopez", "isLabel=\"1\"", "isLabel=\"\"" },
        { "RecordLabelComponent",
          "Ana Lopez",
          "hasUnregisteredRecordLabel=\"0\"",
          "hasUnregisteredRecordLabel=\"yes\"" },
        { "SamplesComponent", "Ana Lopez", "isUsingSamples=\"1\"", "isUsingSamples=\"Yes\"" },
        { "SamplesComponent", "Ana Lopez", "isUsingSamples=\"1\"", "isUsingSamples=\"\"" },
        { "UnionComponent", "Ana Lopez", "isUnion=\"1\"", "isUnion=\"true\"" },
        { "UnionComponent", "Ana Lopez", "isUnion=\"1\"", "isUnion=\"\"" },
        { "AddCreditRolesComponent", "Ana Lopez", "nameToAppear=\"Ana Lopez\"", "nameToAppear=\" Ana Lopez \"" },
        { "AddCreditRolesComponent", "Ana Lopez", "isFeatureArtist=\"No\"", "isFeatureArtist=\"\"" },
        { "AddCreditRolesComponent", "Ana Lopez", "isFeatureArtist=\"No\"", "isFeatureArtist=\"false\"" },
        { "AddCreditRolesComponent", "Ana Lopez", "isFeatureArtist=\"No\"", "" },
        { "AddCreditRolesComponent", "Ana Lopez", "nameLegal=\"Ana Maria Lopez\"", "" },
        { "RoleStudioDisplayComponent", "Ana Lopez", "role0=\"Producer\"", "role0=\"No Such Role\"" },
        { "LyricsComponent", "Ana Lopez", "line one&#10;line two", "line one&#13;&#10;line two  " },
        { "LyricsComponent", "Ana Lopez", "isExplicit=\"Yes\"", "isExplicit=\"\"" },
        { "LyricsComponent", "Ana Lopez", "isExplicit=\"Yes\"", "isExplicit=\"true\"" },
        { "NotesComponent", "Ana Lopez", "notes=\"Lead\"", "notes=\" Lead&#13;&#10;\"" },
        { "CreditScreenComponent", "Ana Lopez", "nameToAppear=\"Ana Lopez\"", "nameToAppear=\" Ana Lopez \"" },
    };

    for (const auto& f : fields)
    {
        const juce::String screen (f.screen), stored (f.stored), odd (f.odd);
        const auto what =
            screen + ": " + (odd.isEmpty() ? "no " + stored.upToFirstOccurrenceOf ("=", false, false) : odd);
        checks.expect (project.contains (stored), what + ": the project holds " + stored);
        const auto plain = projectOn (project, screen, f.person);
        const auto changed = projectOn (project.replace (stored, odd), screen, f.person);

        {
            const auto restored = restoreProject (checks, plugin, changed);
            NoticeCounter notices (plugin);

            {
                OpenEditor window (checks, plugin);
            }

            settle();
            const auto after = stateText (plugin);
            checks.expect (
                after == restored,
                what + ", the window opened and closed: the chunk is the restored one: " + after.substring (0, 300));
            checks.expectEquals (notices.take(), 0, what + ", the window opened and closed: notices");
        }

        {
            restoreProject (checks, plugin, plain);
            NoticeCounter notices (plugin);
            juce::String restored;

            {
                OpenEditor window (checks, plugin);
                restored = restoreProject (checks, plugin, changed);
                juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
                checks.expect (stateText (plugin) == restored,
                               what + ", restored while the window is open: the chunk while open");
            }

            settle();
            const auto after = stateText (plugin);
            checks.expect (after == restored,
                           what
                               + ", restored while the window is open: the chunk after closing is the restored "
                                 "one: "
                               + after.substring (0, 300));
            checks.expectEquals (notices.take(), 0, what + ", restored while the window is open: notices");
        }
    }
}

/** Input in a row of each list or table editor of both flows, the window closed before the step
    was left: the chunk holds the edit and the host hears of it once; a window opened and closed
    again keeps it with no notice; Cancel in the next window takes it back, with one notice. */
void checkRowInputSurvivesClose (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& project)
{
    struct Click
    {
        int x, y, followMs;
    };
    struct Case
    {
        const char* what;
        const char* screen;
        std::vector<std::pair<const char*, const char*>> changes; // to the imported project
        std::vector<Click> clicks;
        const char* element; // what the edit changes in the chunk
        const char* property;
        const char* after;
        const char* before;
        const char* edited;
        const char* cancelledTo;
    };

    // The roles-by-studio step's edit action on Ana's entry at Studio One, session Tracking (the
    // project's lines end in CR LF).
    const std::vector<std::pair<const char*, const char*>> editedEntry {
        { "currentStudioId=\"\" currentSessionType=\"RINIMPORT\">",
          "currentStudioId=\"97e3bbeee52d43fc84a8f1c42c3ca7ad\" currentSessionType=\"Tracking\">" },
        { "studioId=\"97e3bbeee52d43fc84a8f1c42c3ca7ad\" studioRolesIsReadyToLoad=\"0\"\r\n"
          "                              studioRolesIsBeingModified=\"0\">",
          "studioId=\"97e3bbeee52d43fc84a8f1c42c3ca7ad\" studioRolesIsReadyToLoad=\"0\" "
          "studioRolesIsBeingModified=\"1\">" },
    };

    // The same entry on the recording studio step, its studio holding two session types.
    auto studioTypes = editedEntry;
    studioTypes.push_back ({ "cloud_profile_type=\"\" is_union_member=\"0\" ssn=\"\" hashid=\"\" reference_id=\"\">",
                             "cloud_profile_type=\"\" is_union_member=\"0\" ssn=\"\" hashid=\"\" reference_id=\"\">"
                             "<TypeOfSessionList type0=\"Tracking\" type1=\"Mixing\"/>" });

    const Case cases[] = {
        { "a session type taken off the studio",
          "RecordingStudioComponent",
          studioTypes,
          { { 326, 373, 600 } },
          "TypeOfSessionList",
          "type0",
          "",
          "Tracking",
          "Mixing",
          "AddStudioRolesComponent" },
        { "a studio's session types, nothing changed",
          "RecordingStudioComponent",
          studioTypes,
          {},
          "TypeOfSessionList",
          "type1",
          "",
          "Mixing",
          "Mixing",
          "AddStudioRolesComponent" },
        { "the songwriter's publisher deleted",
          "SongwriterComponent",
          {},
          { { 367, 360, 600 } },
          "Publisher0",
          "publisherName",
          "",
          "Acme Music",
          "missing",
          "UnionComponent" },
        { "the songwriter's month of birth changed",
          "SongwriterComponent",
          {},
          { { 116, 203, 1000 }, { 116, 203 + 29 + 44 * 5 + 22, 600 } },
          "SongWriterComponent",
          "dateOfBirth",
          "",
          "1980-01-05",
          "1980-05-05",
          "UnionComponent" },
        { "a role taken off a studio entry being edited",
          "AddStudioRolesComponent",
          editedEntry,
          { { 151, 186, 600 } },
          "Tracking",
          "role0",
          "",
          "Producer",
          "missing",
          "RoleStudioDisplayComponent" },
        { "a studio entry being edited, nothing changed",
          "AddStudioRolesComponent",
          editedEntry,
          {},
          "Tracking",
          "role0",
          "",
          "Producer",
          "Producer",
          "RoleStudioDisplayComponent" },
    };

    for (const auto& c : cases)
    {
        const auto what = juce::String (c.what);
        auto start = project;
        for (const auto& [from, to] : c.changes)
        {
            checks.expect (project.contains (from), what + ": the project holds " + from);
            start = start.replace (from, to);
        }
        const auto notices = c.clicks.empty() ? 0 : 1;
        const auto restored = restoreProject (checks, plugin, projectOn (start, c.screen, "Ana Lopez"));
        const auto shown = [&] (const juce::String& chunk)
        { return propertyOf (chunk, c.element, c.property, c.after); };
        checks.expectEquals (shown (restored), juce::String (c.before), what + ": as stored");
        NoticeCounter heard (plugin);

        {
            OpenEditor window (checks, plugin);
            for (const auto& click : c.clicks)
                window.click (click.x, click.y, click.followMs);
            OpenEditor::shot (juce::String (c.screen) + "-row-edited");
        }

        settle();
        checks.expectEquals (shown (stateText (plugin)), juce::String (c.edited), what + ": the edit after closing");
        checks.expectEquals (heard.take(), notices, what + ": notices for the edit");
        if (c.clicks.empty())
            checks.expect (
                stateText (plugin) == restored,
                what + ": the chunk after closing is the restored one: " + stateText (plugin).substring (0, 300));

        {
            OpenEditor window (checks, plugin);
        }

        settle();
        checks.expectEquals (shown (stateText (plugin)), juce::String (c.edited), what + ": kept by the next window");
        checks.expectEquals (heard.take(), 0, what + ": notices for a close that changed nothing");

        {
            OpenEditor window (checks, plugin);
            window.click (89, 659); // CANCEL
        }

        settle();
        const auto after = stateText (plugin);
        checks.expectEquals (shown (after), juce::String (c.before), what + ": Cancel takes it back");
        checks.expectEquals (heard.take(), notices, what + ": notices for Cancel");
        const auto normalised = [&] (const juce::String& t)
        {
            return t
                .replace ("currentComponent=\"" + juce::String (c.cancelledTo) + "\"",
                          "currentComponent=\"" + juce::String (c.screen) + "\"")
                .replace ("updatedSinceLastSend=\"1\"", "updatedSinceLastSend=\"0\"")
                .replace ("studioRolesIsBeingModified=\"1\"",
                          "studioRolesIsBeingModified=\"0\""); // Cancel ends an edit
        };
        checks.expect (normalised (after) == normalised (restored),
                       what + ": after Cancel every other answer is as it was: " + after.substring (0, 300));
    }
}

/** The chunk begins with these bytes (VST3's wrapper adds data of its own after a chunk whose
    length field does not say where it ends). */
bool beginsWith (const juce::MemoryBlock& chunk, const juce::MemoryBlock& start)
{
    return chunk.getSize() >= start.getSize() && std::memcmp (chunk.getData(), start.getData(), start.getSize()) == 0;
}

/** A new instance given the largest project the plug-in takes (as many credits and union
    sessions as a project may hold, and the longest lyrics, on one line): it is restored and
    kept, the window opens on the union sessions and closes, and the state stays. */
void checkLargestProject (Checks& checks, juce::AudioPluginFormat& format, const juce::PluginDescription& description)
{
    juce::String error;
    auto plugin = format.createInstanceFromDescription (description, 44100.0, 512, error);
    checks.expect (plugin != nullptr, "an instance for the largest project: " + error);
    if (plugin == nullptr)
        return;

    juce::MemoryOutputStream sessions, credits;
    for (int i = 0; i < 1000; ++i)
        sessions << "<Session" << i
                 << " sessionStudio=\"S\" sessionStartTime=\"10:00 AM\" sessionEndTime=\"1:00 PM\"/>";
    for (int i = 0; i < 5000; ++i)
        credits << "<Credit creditUUID=\"c" << i << "\"><RolesComponent nameToAppear=\"Person " << i << "\"/></Credit>";

    auto text = chunkText (chunkOf (*plugin))
                    .replace ("currentComponent=\"CreditScreenComponent\"", "currentComponent=\"SessionComponent\"");
    text = withFirstChild (text, "CreditGroup", credits.toString())
               .replace ("<SessionComponent/>", "<SessionComponent>" + sessions.toString() + "</SessionComponent>")
               .replace ("lyrics=\"\"", "lyrics=\"" + juce::String::repeatedString ("la ", 100000 / 3) + "\"");
    const auto isLargest = [] (const juce::String& t)
    { return t.contains ("<Session999 ") && t.contains ("nameToAppear=\"Person 4999\"") && t.contains ("la la"); };
    checks.expect (isLargest (text), "the largest project is built");

    restoreWithin (checks, *plugin, chunkWithText (text), "the largest project");
    checks.expect (stateBecomes (*plugin, isLargest), "the largest project is taken");
    settle();
    const auto before = stateText (*plugin);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    checks.expect (editor != nullptr, "the editor of the largest project opens");
    if (editor == nullptr)
        return;

    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    settle();
    editor.reset();
    settle();
    checks.expect (stateText (*plugin) == before, "opening and closing the largest project leaves it as it was");
}

/** A new instance (a host opening its project) given a project it refuses: damaged, hostile,
    or well-formed but of another layout. The host's next save gets the bytes back as they came,
    the window says why, and the first answer the user gives replaces them. */
void checkRefusedProjects (Checks& checks, juce::AudioPluginFormat& format, const juce::PluginDescription& description)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
    };
    const char foreignMagic[] = "\x01\x02 not a state chunk \xff";
    auto truncated = chunkWithText ("<root currentComponent=\"CreditScreenComponent\"><CreditGroup song=\"S\"/>");
    truncated.setSize (truncated.getSize() - 12);
    const Case cases[] = {
        { "a root without groups",
          chunkWithText ("<root currentComponent=\"SongwriterComponent\" isLoggedIn=\"0\"/>") },
        { "the credit group only",
          chunkWithText ("<root currentComponent=\"CreditScreenComponent\"><CreditGroup currentCreditUUID=\"\" "
                         "song=\"S\" artist=\"A\"/></root>") },
        { "a truncated chunk", truncated },
        { "the wrong magic", juce::MemoryBlock (foreignMagic, sizeof (foreignMagic)) },
        { "a DOCTYPE with entities",
          chunkWithText ("<!DOCTYPE root [<!ENTITY e \"Y\">]><root currentComponent=\"&e;\"/>") },
    };

    for (const auto& c : cases)
    {
        const juce::String what (c.what);
        juce::String error;
        auto fresh = format.createInstanceFromDescription (description, 44100.0, 512, error);
        checks.expect (fresh != nullptr, what + ": a new instance: " + error);
        if (fresh == nullptr)
            continue;

        NoticeCounter heard (*fresh);
        restoreWithin (checks, *fresh, c.chunk, what);
        settle();
        checks.expect (beginsWith (chunkOf (*fresh), c.chunk),
                       what + ": the host's next save gets the bytes back as they came");

        {
            // The plug-in's own tests read the message; here it is looked at in the picture.
            OpenEditor window (checks, *fresh);
            OpenEditor::shot ("refused-" + what.replace (" ", "-"));
        }
        settle();
        checks.expect (beginsWith (chunkOf (*fresh), c.chunk),
                       what + ": opening and closing the window keeps the bytes");
        checks.expectEquals (heard.take(), 0, what + ": notices");
    }
}

/** Two instances on two tracks, both windows open, share the one stored sign-in: LOG OUT
    through the second track's menu signs the first out as well (its state and its menu say
    so), and a sign-in stored by another process a moment later is what both show. */
void checkTwoInstancesSignIn (Checks& checks,
                              juce::AudioPluginFormat& format,
                              const juce::PluginDescription& description)
{
    // A home of this run's own: the VST 2 and VST3 checks run side by side with one home, and
    // each signs in and out.
    const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    const juce::TemporaryFile home ("corvina-two-instances");
    home.getFile().createDirectory();
    setenv ("HOME", home.getFile().getFullPathName().toRawUTF8(), 1);

    const auto sessionFile = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                 .getChildFile ("Mirola/CorvinaPlus/session.brv");
    sessionFile.getParentDirectory().createDirectory();
    const auto storeLogin = [&] (const char* email)
    {
        sessionFile.replaceWithText (juce::String (R"({"user": {"email": ")") + email + R"(", "token": "token-of-)"
                                     + email + R"("}})");
    };
    storeLogin ("one@mirola.test");

    // The sign-out's request goes to a closed port of this computer.
    const auto previousUrl = juce::SystemStats::getEnvironmentVariable ("MIROLA_URL", {});
    setenv ("MIROLA_URL", "http://127.0.0.1:9/", 1);

    juce::String error;
    auto track1 = format.createInstanceFromDescription (description, 44100.0, 512, error);
    auto track2 = format.createInstanceFromDescription (description, 44100.0, 512, error);
    checks.expect (track1 != nullptr && track2 != nullptr, "two instances: " + error);

    if (track1 != nullptr && track2 != nullptr)
    {
        const auto loggedIn = [] (juce::AudioPluginInstance& p) { return stateText (p).contains ("isLoggedIn=\"1\""); };
        const auto loggedOut = [] (juce::AudioPluginInstance& p)
        { return stateText (p).contains ("isLoggedIn=\"0\""); };
        OpenEditor first (checks, *track1, { 20, 40 });
        OpenEditor second (checks, *track2, { 500, 40 });
        settle();
        checks.expect (loggedIn (*track1) && loggedIn (*track2), "both tracks show the stored sign-in");

        NoticeCounter heard1 (*track1), heard2 (*track2);
        second.click (376, 42, 600); // the menu
        OpenEditor::shot ("two-instances-menu");
        second.click (226, 635, 600); // LOG OUT
        const auto start = juce::Time::getMillisecondCounter();
        while ((! loggedOut (*track1) || ! loggedOut (*track2)) && juce::Time::getMillisecondCounter() - start < 5000)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        checks.expect (loggedOut (*track2), "LOG OUT signs the second track out");
        checks.expect (loggedOut (*track1), "and the first track, whose window is open too");
        checks.expect (sessionFile.loadFileAsString().isEmpty(), "the stored login is gone");
        first.click (376, 42, 600); // the first track's menu offers LOG IN
        OpenEditor::shot ("two-instances-signed-out");

        storeLogin ("two@mirola.test");
        const auto again = juce::Time::getMillisecondCounter();
        while ((! loggedIn (*track1) || ! loggedIn (*track2)) && juce::Time::getMillisecondCounter() - again < 5000)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        checks.expect (loggedIn (*track1) && loggedIn (*track2), "a sign-in stored elsewhere reaches both tracks");
        checks.expectEquals (heard1.take() + heard2.take(), 0, "signing in and out is no change of the projects");
    }

    if (previousUrl.isEmpty())
        unsetenv ("MIROLA_URL");
    else
        setenv ("MIROLA_URL", previousUrl.toRawUTF8(), 1);

    setenv ("HOME", previousHome.toRawUTF8(), 1);
    home.getFile().deleteRecursively();
}

/** The editor checks that work the window with the pointer. */
void checkEditorInput (Checks& checks, juce::AudioPluginInstance& plugin, const juce::String& project)
{
    juce::ChildProcess probe;
    const auto hasXdotool = probe.start (juce::StringArray { "xdotool", "version" })
                            && probe.waitForProcessToFinish (5000) && probe.getExitCode() == 0;
    checks.expect (hasXdotool, "xdotool (scripts/setup installs it) works the editor's window");
    if (! hasXdotool)
        return;

    // BRVN_HOST_CHECK_INPUT naming one of them runs that one alone, for working on it.
    using InputCheck = void (*) (Checks&, juce::AudioPluginInstance&, const juce::String&);
    const std::pair<const char*, InputCheck> inputChecks[] = {
        { "union-cancel", checkUnionCancel },         { "every-screen", checkEveryScreenUntouched },
        { "abandoned-credit", checkAbandonedCredit }, { "session-time", checkSessionTimeSurvivesClose },
        { "empty-date", checkEmptyDateStaysEmpty },   { "stored-values", checkStoredValuesUntouched },
        { "row-input", checkRowInputSurvivesClose },
    };
    const auto only = juce::SystemStats::getEnvironmentVariable ("BRVN_HOST_CHECK_INPUT", {});

    for (const auto& [name, check] : inputChecks)
        if (only.isEmpty() || only == name)
            check (checks, plugin, project);
}

const juce::String unservedDisplay (":65531");

/** Creates and deletes the editor as a host without a display does (a render server, a
    validator, a host started over ssh): the editor is never put on the screen, and neither
    building it nor what it posts may need one. The process has no display to reach. */
void checkEditorWithoutDisplay (Checks& checks,
                                juce::AudioPluginFormat& format,
                                const juce::PluginDescription& description,
                                juce::AudioPluginInstance& plugin)
{
    checks.expect (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}) == unservedDisplay
                       && ! juce::File ("/tmp/.X11-unix/X" + unservedDisplay.substring (1)).exists(),
                   "no display can be reached");
    checks.expect (plugin.hasEditor(), "it has an editor");

    // A project that the host has just restored, its window last left on the search step of a
    // credit with an address, signed in (as the stored login says): opening that step looks the
    // address up again, once it shows.
    const auto project = withFirstChild (
        stateText (plugin)
            .replace ("isLoggedIn=\"0\"", "isLoggedIn=\"1\"")
            .replace ("currentComponent=\"CreditScreenComponent\"",
                      "currentComponent=\"AddCreditScreenSearchComponent\"")
            .replace ("currentCreditUUID=\"\"", "currentCreditUUID=\"c1\""),
        "CreditGroup",
        "<Credit creditUUID=\"c1\"><EmailComponent name=\"Ann\" email=\"ann@b.test\" isProfileClicked=\"1\"/>"
        "<RolesComponent nameToAppear=\"Ann\"/></Credit>");
    restoreWithin (checks, plugin, chunkWithText (project), "the project");
    settle();
    const auto before = stateText (plugin);
    checks.expect (before.contains ("ann@b.test"), "the project is restored: " + before.substring (0, 300));

    AutomationRecorder recorder;
    plugin.addListener (&recorder);

    for (int round = 0; round < 2; ++round)
    {
        const auto what = juce::String (round == 0 ? "first" : "second") + " editor";
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        checks.expect (editor != nullptr, what + " is created");
        settle();
        editor.reset();
        settle();
    }

    plugin.removeListener (&recorder);
    checks.expect (stateText (plugin) == before,
                   "creating and deleting the editor leaves the state as it was: "
                       + stateText (plugin).substring (0, 300));
    if (isVst2 (plugin))
        checks.expect (recorder.take().isEmpty(), "creating and deleting the editor makes no change the host hears of");

    // The instance still works, and a new one takes the state.
    checkPassThrough (checks, plugin, 44100.0, 512);
    juce::String error;
    if (auto fresh = format.createInstanceFromDescription (description, 44100.0, 512, error))
    {
        restoreWithin (checks, *fresh, chunkOf (plugin), "the state in a new instance");
        checks.expect (stateBecomes (*fresh, [&] (const juce::String& t) { return t == before; }),
                       "the state survives a new instance");
    }
    else
    {
        checks.expect (false, "a new instance: " + error);
    }
}

void checkPlugin (Checks& checks,
                  juce::AudioPluginFormatManager& formats,
                  const juce::String& path,
                  bool withoutDisplay,
                  const juce::String& project)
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
    checks.context = format->getName() + " " + checks.context + (withoutDisplay ? " without a display" : "");

    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, path);
    checks.expectEquals (found.size(), 1, "plug-ins found in the file");
    if (found.isEmpty())
        return;

    const auto& description = *found.getFirst();

    if (withoutDisplay)
    {
        juce::String error;
        auto plugin = format->createInstanceFromDescription (description, 44100.0, 512, error);
        checks.expect (plugin != nullptr, "an instance is created: " + error);
        if (plugin != nullptr)
            checkEditorWithoutDisplay (checks, *format, description, *plugin);
        return;
    }
    // JUCE's VST 2 host names a plug-in after its file on Linux, as other hosts list it before
    // loading it, and keeps the name the plug-in reports as the descriptive name; VST3 reports
    // it as the name. Both are the plug-in's.
    const bool isVst2 = format->getName() == "VST";
    checks.expectEquals (description.name, juce::String ("CorvinaPlus"), "the name a host lists");
    if (isVst2)
        checks.expectEquals (description.descriptiveName, juce::String ("CorvinaPlus"), "the plug-in's name");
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
    checkRefusedProjects (checks, *format, description);
    checkLargestProject (checks, *format, description);
    checkTwoInstancesSignIn (checks, *format, description);

    if (project.isNotEmpty())
        checkEditorInput (checks, *plugin, project);
}
} // namespace

int main (int argc, char** argv)
{
    const juce::String programName (argv[0]);

    // Without a display: the plug-in, loaded into this process, finds none either.
    const auto withoutDisplay = argc > 1 && juce::String (argv[1]) == "--without-display";
    std::unique_ptr<juce::TemporaryFile> home;
    if (withoutDisplay)
    {
        // JUCE opens ":0.0" when DISPLAY is unset, and on a machine running tests that start
        // X servers of their own (they take the lowest free numbers) that would be one of
        // theirs: a display nobody serves gives JUCE no display whatever else runs here.
        setenv ("DISPLAY", unservedDisplay.toRawUTF8(), 1);
        unsetenv ("WAYLAND_DISPLAY");
        --argc;
        ++argv;

        // A stored sign-in, so that the plug-in would make its requests if it made any, in a
        // home of its own (no session bus either, as on such a host) and pointed at a closed
        // port of this computer, so that no request could leave it.
        home = std::make_unique<juce::TemporaryFile> ("corvina-host-check");
        const auto config = home->getFile().getChildFile (".config");
        const auto sessionFile = config.getChildFile ("Mirola/CorvinaPlus/session.brv");
        sessionFile.getParentDirectory().createDirectory();
        sessionFile.replaceWithText (R"({"user": {"email": "check@mirola.test", "token": "check-token"}})");
        setenv ("HOME", home->getFile().getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
        unsetenv ("DBUS_SESSION_BUS_ADDRESS");
        setenv ("MIROLA_URL", "http://127.0.0.1:9/", 1);
    }

    // The imported project that the editor checks work on.
    juce::String project;
    if (argc > 2 && juce::String (argv[1]) == "--project")
    {
        project =
            juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[2])).loadFileAsString();
        if (project.isEmpty())
        {
            std::cout << "the project " << argv[2] << " cannot be read" << std::endl;
            std::cout << "0 passed, 1 failed" << std::endl;
            return 2;
        }
        argc -= 2;
        argv += 2;
    }

    // No check may reach the desktop's keyring: a sign-in the checks store keeps its token in
    // the file beside the session file, in the check's own home.
    unsetenv ("DBUS_SESSION_BUS_ADDRESS");

    brvnTests::tolerateXErrors();
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc < 2)
    {
        std::cout << "usage: " << programName << " [--without-display] [--project FILE] PLUGIN.so|PLUGIN.vst3 ..."
                  << std::endl;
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
            juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[i])).getFullPathName(),
            withoutDisplay,
            project);

    std::cout << checks.passed << " passed, " << checks.failed << " failed" << std::endl;

    if (home != nullptr)
        home->getFile().deleteRecursively();

    return checks.failed == 0 ? 0 : 1;
}
