/*
 * Drives a whole processor the way a host would: it saves and restores state chunks, listens to
 * parameter 0, opens the editor and edits the state tree, then checks what the host and the
 * screens get to see. The helpers build and take apart the binary chunk, so that a test can
 * compare saved text or feed in damaged bytes. Edits, and restores from another thread, are dealt
 * with on a later turn of the message loop, so the tests pump that loop before checking results,
 * and leave the pump out to look at the state in between. Saving matters too: once a change has
 * been told, the next one is told only after the state has been taken.
 */
#include "PluginProcessor.h"
#include <brvn_corvina_api/brvn_corvina_api.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

#include <clocale>

namespace
{
/** Records what the host would hear of parameter 0. */
struct HostRecorder final : juce::AudioProcessorListener
{
    // Grows in step with the thread list, one entry per notification, so the same index in both
    // describes the same call. Clear both when a test means to pair them.
    juce::Array<float> values;
    juce::Array<juce::Thread::ThreadID> threads;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (index == 0)
        {
            values.add (value);
            threads.add (juce::Thread::getCurrentThreadId());
        }
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // A pulse is two notifications, 1 and then 0, hence the halving: four values are two pulses.
    // An odd value left over is rounded away, so a test that must prove complete silence checks
    // the size of the value list instead.
    int pulses() const { return values.size() / 2; }
};

// More than a read: to the processor this is the host's save. After it the next changed answer is
// told to the host again, so where a test calls this decides how many pulses it counts later.
juce::MemoryBlock stateOf (MirolaAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Skips the 4 bytes of magic and 4 of length, and leaves off the trailing zero: a 109-byte chunk
// has 100 bytes of text. The length field is not consulted. The chunk must have at least 9 bytes,
// or the size passed on goes negative.
juce::String chunkText (const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

// Writes the length field exactly as given, so that a test can make it disagree with the text.
// Integers go out in little-endian order, which turns 0x21324356 into the bytes "VC2!".
juce::MemoryBlock chunkWithLength (const juce::String& text, int lengthField)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    out.writeInt (0x21324356);
    out.writeInt (lengthField);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    // The stream may have grown the block beyond what was written; flushing trims it to the exact
    // size. Without that, the size used by the callers could count spare bytes after the trailing
    // zero.
    out.flush();
    return chunk;
}

// The length counts the trailing zero here: the 4 bytes of "<a/>" give a field of 5 in a chunk of
// 13 bytes. The processor's own chunks store the length without the zero, which would be 4, so
// these tests show that it takes both.
juce::MemoryBlock chunkWithText (const juce::String& text)
{
    return chunkWithLength (text, (int) text.getNumBytesAsUTF8() + 1);
}

void restore (MirolaAudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

/** Restores as a host thread would, and returns once that thread has finished. */
void restoreFromAnotherThread (MirolaAudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    // Holds references only, which is enough because the enclosing function waits for the thread
    // before the processor and the chunk can go out of scope.
    struct HostThread final : juce::Thread
    {
        HostThread (MirolaAudioProcessor& p, const juce::MemoryBlock& c)
            : juce::Thread ("host"), processor (p), chunk (c)
        {
        }
        void run() override { restore (processor, chunk); }
        MirolaAudioProcessor& processor;
        const juce::MemoryBlock& chunk;
    } thread (processor, chunk);

    thread.startThread();
    // This blocks the calling thread, so when the message thread calls it, no message is handled
    // meanwhile. Whatever the restore has left for the message thread is therefore still pending
    // on return, and the tests rely on that to look at the moment before it is taken. The wait
    // gives up after 5 seconds.
    thread.waitForThreadToExit (5000);
}

// A ValueTree is a handle to a shared node, so the copy returned here still refers to the
// processor's own group, and setting a property through it is an edit of the project.
juce::ValueTree songInfo (MirolaAudioProcessor& p) { return p.getStateTree().getChildWithName ("EditSongInfoGroup"); }
} // namespace

// Each test block makes its own processors, so the blocks do not depend on one another's trees.
// Within a block the steps often do build on each other, above all in the pulse test, where the
// order of the cases counts.
class PluginProcessorTest final : public juce::UnitTest
{
public:
    PluginProcessorTest() : juce::UnitTest ("plug-in processor", "corvina") {}

    void runTest() override
    {
        beginTest ("host identity: one parameter, one program, stereo buses");
        {
            MirolaAudioProcessor processor;
            expectEquals (processor.getName(), juce::String ("CorvinaPlus"));
            expectEquals (processor.getParameters().size(), 1);
            expectEquals (processor.getParameters()[0]->getName (100), juce::String ("SavePromptParameter"));
            expectEquals (processor.getNumPrograms(), 1);
            expect (processor.getBus (true, 0)->getCurrentLayout() == juce::AudioChannelSet::stereo());
            expect (processor.getBus (false, 0)->getCurrentLayout() == juce::AudioChannelSet::stereo());
            expectEquals (processor.getBus (true, 0)->getName(), juce::String ("Input"));
            expectEquals (processor.getBus (false, 0)->getName(), juce::String ("Output"));

            // Nothing during construction pulsed: a pulse would have set this.
            expect (! static_cast<bool> (processor.getStateTree()["updatedSinceLastSend"]));
            expectEquals (processor.getParameters()[0]->getValue(), 0.0f);
        }

        beginTest ("bus layouts: mono or stereo, input equal to output");
        {
            MirolaAudioProcessor processor;
            const auto mono = juce::AudioChannelSet::mono();
            const auto stereo = juce::AudioChannelSet::stereo();
            const auto none = juce::AudioChannelSet::disabled();
            const auto quad = juce::AudioChannelSet::quadraphonic();

            struct Case
            {
                juce::AudioChannelSet in, out;
                bool supported;
            };
            // Being equal is not enough: quad to quad and none to none are refused although input
            // matches output. The mixed mono and stereo rows show the reverse, that two channel
            // sets which are fine by themselves are refused as a pair.
            const Case cases[] = { { mono, mono, true },    { stereo, stereo, true }, { mono, stereo, false },
                                   { stereo, mono, false }, { quad, quad, false },    { none, stereo, false },
                                   { none, none, false } };

            for (const auto& c : cases)
            {
                juce::AudioProcessor::BusesLayout layout;
                layout.inputBuses.add (c.in);
                layout.outputBuses.add (c.out);
                expect (processor.isBusesLayoutSupported (layout) == c.supported,
                        c.in.getDescription() + " -> " + c.out.getDescription());
            }
        }

        beginTest ("audio passes through unchanged");
        {
            MirolaAudioProcessor processor;
            processor.prepareToPlay (48000.0, 64);
            // The fixed seed gives the same noise on every run, so a failure can be repeated. The
            // scaling moves the range from 0..1 to -1..1: 0.75 becomes 0.5, and 0.25 becomes -0.5.
            juce::Random random (7);
            juce::AudioBuffer<float> buffer (2, 64), original (2, 64);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 64; ++i)
                    original.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

            // The processor works in place, so the input is kept in a second buffer. The
            // comparison below is exact, with no tolerance: even a gain that rounds the last bit
            // would fail it.
            buffer.makeCopyOf (original);
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 64; ++i)
                    expect (buffer.getSample (ch, i) == original.getSample (ch, i));
        }

        beginTest ("the chunk: magic, length field, one-line XML, trailing zero; the block is replaced");
        {
            MirolaAudioProcessor processor;
            // The block starts with 14 bytes of other content. If saving appended instead of
            // replacing, the first four bytes would read "left" and the check of the magic would
            // fail.
            juce::MemoryBlock chunk ("leftover bytes", 14);
            processor.getStateInformation (chunk);

            const auto* bytes = static_cast<const char*> (chunk.getData());
            expect (juce::String (bytes, 4) == "VC2!");
            // The 9 bytes taken off are the 8 of the header and the trailing zero, so the field is
            // the length of the text alone.
            expectEquals ((int) juce::ByteOrder::littleEndianInt (bytes + 4), (int) chunk.getSize() - 9);
            expectEquals ((int) bytes[chunk.getSize() - 1], 0);

            // The expected start also fixes the order of the first two root attributes, a single
            // space in place of a line break after the declaration, and a false flag written as
            // "0".
            const auto text = chunkText (chunk);
            expect (
                text.startsWith (
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <root currentComponent=\"CreditScreenComponent\" isLoggedIn=\"0\""),
                text.substring (0, 120));
            expect (! text.containsAnyOf ("\r\n"));

            // Line breaks in a text stay escaped inside the one line.
            processor.getStateTree().getChildWithName ("LyricsGroup").setProperty ("lyrics", "line 1\nline 2", nullptr);
            expect (! chunkText (stateOf (processor)).containsAnyOf ("\r\n"));
        }

        beginTest ("a saved chunk restores the same texts into a fresh instance; the host is not told");
        {
            MirolaAudioProcessor original;
            original.getStateTree().getChildWithName ("CreditGroup").setProperty ("song", "Song & \"Title\"", nullptr);
            // Gathers what is easily lost in an attribute value: a letter outside ASCII, markup
            // characters, a tab and both kinds of line break, a control character, and a symbol
            // above U+FFFF that takes four bytes in UTF-8. An XML reader turns raw tabs and line
            // breaks in attributes into spaces, so they survive only as character references.
            const auto lyrics = juce::String::fromUTF8 (u8"Caf\u00E9 <verse>\n\tline\r\n\u0007bell \U0001F3B5");
            original.getStateTree().getChildWithName ("LyricsGroup").setProperty ("lyrics", lyrics, nullptr);
            songInfo (original)
                .getChildWithName ("SessionComponent")
                .appendChild (juce::ValueTree ("Session0").setProperty ("sessionStudio", "Studio A", nullptr), nullptr);
            original.getStateTree().setProperty ("updatedSinceLastSend", false, nullptr);
            const auto chunk = stateOf (original);

            MirolaAudioProcessor fresh;
            auto& root = fresh.getStateTree();
            // Copying a ValueTree copies the handle, and == compares which node it refers to, not
            // the contents. The check after the restore therefore proves that the existing root
            // was refilled and not exchanged, so that listeners and handles taken earlier stay
            // valid.
            const auto heldRoot = root;
            HostRecorder host;
            fresh.addListener (&host);
            // On the message thread a restore is complete when the call returns, which is why the
            // checks below need no pumping.
            restore (fresh, chunk);
            fresh.removeListener (&host);

            expect (heldRoot == root, "the root object stays the same");
            expectEquals (host.pulses(), 0, "a restored project is not a modified one");
            expectEquals (root.getChildWithName ("CreditGroup")["song"].toString(), juce::String ("Song & \"Title\""));
            expectEquals (root["loadFromRINRefreshToggle"].toString(), juce::String ("0"));
            // The bell, which XML 1.0 cannot carry, is left out; the text around it is kept.
            expectEquals (root.getChildWithName ("LyricsGroup")["lyrics"].toString(),
                          lyrics.removeCharacters (juce::String::charToString (0x07)));
            // XML attributes carry no type, so a flag comes back as the text "0". Converted to
            // bool that is still false, and code that reads restored flags has to convert them and
            // not expect a bool.
            expect (! static_cast<bool> (root.getChildWithName ("LyricsGroup")["isExplicit"]));
            expectEquals (root.getChildWithName ("LyricsGroup")["isExplicit"].toString(), juce::String ("0"));
            expect (songInfo (fresh)["recordingGenre"].toString().isEmpty());
            expectEquals (
                songInfo (fresh).getChildWithName ("SessionComponent").getChild (0)["sessionStudio"].toString(),
                juce::String ("Studio A"));

            // A property that the restore had left alone would still have the type it was
            // constructed with, so finding text in each one shows that the whole root came from
            // the chunk.
            for (int i = 0; i < root.getNumProperties(); ++i)
                expect (root[root.getPropertyName (i)].isString(), root.getPropertyName (i).toString());

            // Saving again gives back the chunk the host stored.
            expectEquals (chunkText (stateOf (fresh)), chunkText (chunk));
        }

        beginTest ("a restore keeps the send flags as stored, on the message thread or from another");
        {
            struct Case
            {
                bool hasBeenSent, updatedSinceLastSend, fromAnotherThread;
            };
            // Three pairs of flags, each once on the message thread and once from another thread,
            // because the two routes apply the state at different times.
            const Case cases[] = {
                { false, false, false }, { true, false, false }, { true, true, false },
                { false, false, true },  { true, false, true },  { true, true, true },
            };

            for (const auto& c : cases)
            {
                const auto what = juce::String ("sent ") + (c.hasBeenSent ? "1" : "0") + ", updated "
                                  + (c.updatedSinceLastSend ? "1" : "0")
                                  + (c.fromAnotherThread ? ", from another thread" : ", on the message thread");
                MirolaAudioProcessor original;
                original.getStateTree().getChildWithName ("CreditGroup").setProperty ("artist", "Artist", nullptr);
                original.getStateTree().setProperty ("hasBeenSent", c.hasBeenSent, nullptr);
                original.getStateTree().setProperty ("updatedSinceLastSend", c.updatedSinceLastSend, nullptr);
                // Saved in the same turn as the edit of the artist and before any pump, so the
                // chunk has to carry the flags as they were set just above.
                const auto chunk = stateOf (original);

                // Different flags, so that the restore has to change them.
                MirolaAudioProcessor processor;
                processor.getStateTree().setProperty ("hasBeenSent", ! c.hasBeenSent, nullptr);
                processor.getStateTree().setProperty ("updatedSinceLastSend", ! c.updatedSinceLastSend, nullptr);
                HostRecorder host;
                processor.addListener (&host);

                if (c.fromAnotherThread)
                    restoreFromAnotherThread (processor, chunk);
                else
                    restore (processor, chunk);

                // The deferred restore, and anything the message thread does after it.
                brvn::testing::pumpFor (200);
                processor.removeListener (&host);

                auto& root = processor.getStateTree();
                expectEquals (
                    root.getChildWithName ("CreditGroup")["artist"].toString(), juce::String ("Artist"), what);
                expect (static_cast<bool> (root["hasBeenSent"]) == c.hasBeenSent, what);
                expect (static_cast<bool> (root["updatedSinceLastSend"]) == c.updatedSinceLastSend, what);
                expectEquals (host.pulses(), 0, what);
                // Compares the whole text, which also catches a flag or an answer that the
                // deferred work altered after the restore, beyond the three values checked one by
                // one above.
                expectEquals (chunkText (stateOf (processor)), chunkText (chunk), what);
            }
        }

        beginTest ("chunks that are damaged, hostile or of another layout are refused with the reason and kept");
        {
            const auto good = chunkWithText ("<?xml version=\"1.0\"?> <root currentComponent=\"X\"/>");

            struct Case
            {
                const char* what;
                juce::MemoryBlock chunk;
            };
            juce::Array<Case> cases;
            // Eight bytes are the magic and the length field with no text after them.
            cases.add ({ "8 bytes", juce::MemoryBlock (good.getData(), 8) });
            cases.add ({ "length field 0", chunkWithLength ("<root currentComponent=\"X\"/>", 0) });
            cases.add ({ "negative length field", chunkWithLength ("<root currentComponent=\"X\"/>", -5) });
            cases.add ({ "not XML", chunkWithText ("this is not a tree") });
            cases.add ({ "broken XML", chunkWithText ("<root currentComponent=\"X\"><CreditGroup") });
            // A node name with a space must be stored in escaped form; written raw like this, the
            // text is not well-formed XML.
            cases.add ({ "a space in an element name", chunkWithText ("<root><Mixing Mastering/></root>") });
            // JUCE's own parser never returns on this one, and overflows its stack on the next.
            cases.add ({ "a processing instruction before text",
                         chunkWithText ("<root currentComponent=\"Y\"><?a ?>x</root>") });
            // The text is balanced and well-formed, so it is the depth alone that has to be
            // refused, and without recursing once per level.
            cases.add ({ "100,000 nested elements",
                         chunkWithText ("<root>" + juce::String::repeatedString ("<a>", 100000)
                                        + juce::String::repeatedString ("</a>", 100000) + "</root>") });
            // The entity is declared and would expand to a plain "Y". The chunk is refused all the
            // same, for having a document type declaration.
            cases.add ({ "a document type declaration",
                         chunkWithText ("<!DOCTYPE root [<!ENTITY e \"Y\">]><root currentComponent=\"&e;\"/>") });
            {
                // Built byte by byte, because 0xFF and 0xFE occur nowhere in valid UTF-8 and the
                // other helpers take a juce::String. The size of the array includes its
                // terminating zero, so that zero serves as the chunk's last byte and is counted in
                // the length field.
                const char text[] = "<root song=\"\xff\xfe\"/>";
                juce::MemoryBlock notUtf8;
                juce::MemoryOutputStream out (notUtf8, false);
                out.writeInt (0x21324356);
                out.writeInt ((int) sizeof (text));
                out.write (text, sizeof (text));
                out.flush();
                cases.add ({ "bytes that are no UTF-8", notUtf8 });
            }
            // MemoryBlock copies its bytes, so changing the first one from 'V' to 'X' leaves the
            // block it was copied from as it was.
            auto foreign = good;
            static_cast<char*> (foreign.getData())[0] = 'X';
            cases.add ({ "another magic number", foreign });
            // Well-formed, but no project of this plug-in's layout: a screen could write nothing.
            cases.add ({ "a root without groups",
                         chunkWithText ("<root currentComponent=\"SongwriterComponent\" isLoggedIn=\"0\"/>") });
            cases.add ({ "the credit group only",
                         chunkWithText ("<root currentComponent=\"CreditScreenComponent\"><CreditGroup "
                                        "currentCreditUUID=\"\" song=\"S\" artist=\"A\"/></root>") });
            // The text of an untouched project, used as the pattern for the cases that follow:
            // each replaces a piece such as <PublisherGroup/>. Those pieces must match the saved
            // form to the letter. If a group gains a default property the replacement finds
            // nothing, the text stays a valid project, and the case fails because nothing is
            // refused. The temporary processor lives until the end of this statement, long enough
            // to be saved.
            const auto full = chunkText (stateOf (*std::make_unique<MirolaAudioProcessor>()));
            cases.add ({ "every group but the publishers'", chunkWithText (full.replace ("<PublisherGroup/>", "")) });
            {
                // Each attribute is checked against those before it: 1.1 MB that would take minutes.
                juce::String many;
                // With 100,000 attributes, checking each against those before it takes about
                // 100,000 x 99,999 / 2, or 5 billion, comparisons. The refusal therefore has to
                // come before a parser that works this way sees the text.
                for (int i = 0; i < 100000; ++i)
                    many << " a" << i << "=\"x\"";
                cases.add ({ "100,000 attributes on one element",
                             chunkWithText (full.replace ("<PublisherGroup/>", "<PublisherGroup" + many + "/>")) });
            }

            for (auto& c : cases)
            {
                // A new instance (a host opening its project): the host's next save gets the
                // refused bytes back.
                MirolaAudioProcessor processor;
                // Reads the tree directly and not through a save, because after a refusal a save
                // returns the refused bytes and would not show whether the tree had changed.
                const auto before = pluginState::createXml (processor.getStateTree())->toString();
                HostRecorder host;
                processor.addListener (&host);
                restore (processor, c.chunk);
                brvn::testing::pumpFor (20);
                processor.removeListener (&host);

                expectEquals (pluginState::createXml (processor.getStateTree())->toString(), before, c.what);
                // Counts single values and not pulses, so that even half a pulse would be noticed.
                expectEquals (host.values.size(), 0, c.what);
                expect (processor.getRefusalReason().isNotEmpty(), c.what);
                expect (stateOf (processor) == c.chunk, juce::String (c.what) + ": kept for the host's save");

                // Until the user answers something: then the answers are the project.
                processor.getStateTree()
                    .getChildWithName ("EditSongInfoGroup")
                    .setProperty ("recordingGenre", "Jazz", nullptr);
                // The edit is noticed on a later turn of the message loop; pumping gives the
                // processor that turn before the save is checked.
                brvn::testing::pumpFor (20);
                expect (chunkText (stateOf (processor)).contains ("recordingGenre=\"Jazz\""), c.what);

                // An instance that holds the user's answers keeps them, and says why the state
                // given was refused.
                const auto own = stateOf (processor);
                restore (processor, c.chunk);
                brvn::testing::pumpFor (20);
                expect (stateOf (processor) == own, juce::String (c.what) + ": the user's project stays");
                // The two queries differ here: the reason is still reported, but the refused bytes
                // are not kept, since the next save must hold the user's answers.
                expect (! processor.isKeepingRefusedState(), c.what);
                expect (processor.getRefusalReason().isNotEmpty(), c.what);
            }

            // Attributes in quoted values, comments and CDATA count for nothing; a long list is taken.
            {
                // Each of the 800 values has an equals sign of its own, and the comment next to
                // the list has two more. Counting every "=" would give over 1600 and break the
                // limit of 1000, while the real count of 800 is within it.
                juce::String roles;
                for (int i = 0; i < 800; ++i)
                    roles << " role" << i << "=\"a=b\"";
                const auto listed = full.replace (
                    "<PublisherGroup/>", "<PublisherGroup><!-- a=1 b=2 --><RolesList" + roles + "/></PublisherGroup>");
                MirolaAudioProcessor processor;
                restore (processor, chunkWithText (listed));
                expectEquals (processor.getRefusalReason(), juce::String());
                expectEquals (processor.getStateTree()
                                  .getChildWithName ("PublisherGroup")
                                  .getChildWithName ("RolesList")
                                  .getNumProperties(),
                              800);
            }

            // What no real project holds is refused, with the limit in the reason; up to the
            // limit is taken.
            {
                // These makers each return a complete project in which one quantity is n and the
                // rest is as in an untouched one, so a refusal can only come from that quantity.
                // They refer to the pattern text by reference and must not outlive this block.
                const auto withCredits = [&] (int n)
                {
                    return full.replace ("<CreditGroup currentCreditUUID=\"\" song=\"\" artist=\"\"/>",
                                         "<CreditGroup currentCreditUUID=\"\" song=\"\" artist=\"\">"
                                             + juce::String::repeatedString ("<Credit/>", n) + "</CreditGroup>");
                };
                const auto withSessions = [&] (int n)
                {
                    juce::String rows;
                    for (int i = 0; i < n; ++i)
                        rows << "<Session" << i << " sessionStudio=\"S\"/>";
                    return full.replace ("<SessionComponent/>", "<SessionComponent>" + rows + "</SessionComponent>");
                };
                // Builds the lyrics from two-letter pieces, so n has to be even. This is why the
                // table gives lyrics a step of 2: 100,001 / 2 is still 50,000 pieces, exactly the
                // limit, while 100,002 gives 50,001 pieces and goes over it.
                const auto withLyrics = [&] (int n) {
                    return full.replace ("lyrics=\"\"",
                                         "lyrics=\"" + juce::String::repeatedString ("la", n / 2) + "\"");
                };
                const auto withStudios = [&] (int n)
                {
                    return full.replace ("<StudioGroup/>",
                                         "<StudioGroup>" + juce::String::repeatedString ("<StudioDataComponent/>", n)
                                             + "</StudioGroup>");
                };
                const auto withAttributes = [&] (int n)
                {
                    juce::String many;
                    for (int i = 0; i < n; ++i)
                        many << " a" << i << "=\"x\"";
                    return full.replace ("<PublisherGroup/>", "<PublisherGroup" + many + "/>");
                };

                // The limits come from the constants, but the expected reasons spell the numbers
                // out. Changing a constant means changing the text here as well.
                const struct
                {
                    const char* what;
                    std::function<juce::String (int)> make;
                    int limit, step;
                    const char* reason;
                } limits[] = {
                    { "credits", withCredits, pluginState::maxCredits, 1, "credits, more than the 5000" },
                    { "union sessions",
                      withSessions,
                      pluginState::maxUnionSessions,
                      1,
                      "union sessions, more than the 1000" },
                    { "lyrics", withLyrics, pluginState::maxLyricsLength, 2, "characters long, more than the 100000" },
                    { "studios", withStudios, pluginState::maxEntriesPerList, 1, "StudioGroup holds more than 10000" },
                    { "attributes",
                      withAttributes,
                      (int) pluginState::maxAttributesPerElement,
                      1,
                      "more than 1000 attributes" },
                };

                for (const auto& limit : limits)
                {
                    MirolaAudioProcessor processor;
                    restore (processor, chunkWithText (limit.make (limit.limit)));
                    expectEquals (processor.getRefusalReason(), juce::String(), limit.what);

                    // A second instance, so that the refusal is judged on a fresh project and not
                    // on one that has just taken a state.
                    MirolaAudioProcessor another;
                    restore (another, chunkWithText (limit.make (limit.limit + limit.step)));
                    expect (another.getRefusalReason().contains (limit.reason), another.getRefusalReason());
                }
            }

            // An empty chunk leaves nothing to keep.
            MirolaAudioProcessor processor;
            const auto before = stateOf (processor);
            restore (processor, juce::MemoryBlock());
            expect (stateOf (processor) == before, "empty");

            // A state taken later ends the refusal.
            restore (processor, cases.getFirst().chunk);
            restore (processor, before);
            expectEquals (processor.getRefusalReason(), juce::String());
            expect (stateOf (processor) == before, "a good state after a refused one");
        }

        beginTest ("the window says that the project was refused, and why");
        {
            // The window looks at the stored sign-in: one of the test's own.
            const brvn::testing::TemporaryFolder folder ("refused-project");
            brvn::InMemoryCredentialStore store;
            // Made from the folder and the store, and declared after both, so it is destroyed
            // before either of them.
            const brvn::SessionPersistenceFile::ScopedTestLocation location (folder.getFolder(), store);

            // The message has two ways to reach the window: an open editor has to react when the
            // refusal happens, and one opened later has to find it already there.
            for (const auto openFirst : { false, true })
            {
                MirolaAudioProcessor processor;
                std::unique_ptr<juce::AudioProcessorEditor> editor;
                if (openFirst)
                    editor.reset (processor.createEditorIfNeeded());

                restore (processor, chunkWithText ("<root currentComponent=\"SongwriterComponent\"/>"));
                brvn::testing::pumpFor (50);
                if (! openFirst)
                    editor.reset (processor.createEditorIfNeeded());

                juce::StringArray texts;
                // A std::function because the lambda calls itself by name, which a lambda held in
                // an auto variable cannot do. It walks the whole component tree and keeps the text
                // of the labels that are showing.
                std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
                {
                    if (auto* label = dynamic_cast<juce::Label*> (&c); label != nullptr && c.isShowing())
                        texts.add (label->getText());
                    for (auto* child : c.getChildren())
                        collect (*child);
                };
                // A component counts as showing only if it and its parents are visible and it is
                // attached to a window. Without these two calls no label would be collected, and
                // the test would fail whatever the window says.
                editor->setVisible (true);
                editor->addToDesktop (0);
                brvn::testing::pumpFor (50);
                collect (*editor);
                const juce::String what (openFirst ? "opened before" : "opened after");
                expect (texts.contains ("PROJECT NOT LOADED"), what + ": " + texts.joinIntoString (" | "));
                expect (texts.joinIntoString (" ").contains ("holds no CreditGroup"),
                        what + ": " + texts.joinIntoString (" | "));
                // Closes the window while its processor still exists, before the next round makes
                // a new pair.
                editor.reset();
            }
        }

        beginTest ("a length field larger than the data uses the bytes present; any element name is accepted");
        {
            MirolaAudioProcessor processor;
            // The field claims 100,000 bytes where there are far fewer, so reading has to stop at
            // the end of the data. Three of the groups are empty elements: it is enough that they
            // exist.
            restore (processor,
                     chunkWithLength ("<project currentComponent=\"LyricsComponent\"><CreditGroup/><EditSongInfoGroup/>"
                                      "<LyricsGroup lyrics=\"la\"/><StudioGroup/><PublisherGroup/></project>",
                                      100000));
            auto& root = processor.getStateTree();
            // The stored element is called "project", yet the type stays "root": the restore fills
            // the existing root node and does not take over the name from the chunk.
            expectEquals (root.getType().toString(), juce::String ("root"));
            expectEquals (root["currentComponent"].toString(), juce::String ("LyricsComponent"));
            expectEquals (root.getNumChildren(), 5);
            expectEquals (root.getChildWithName ("LyricsGroup")["lyrics"].toString(), juce::String ("la"));
        }

        beginTest ("a node type that is no XML name survives save and restore");
        {
            MirolaAudioProcessor original;
            juce::ValueTree roles ("RolesList");
            // Two different reasons why a name cannot be an element name: the slash is allowed
            // nowhere in one, and "2nd" starts with a digit.
            roles.appendChild (juce::ValueTree ("Mixing/Mastering").setProperty ("role0", "Engineer", nullptr),
                               nullptr);
            roles.appendChild (juce::ValueTree ("2nd"), nullptr);
            original.getStateTree().getChildWithName ("CreditGroup").appendChild (roles, nullptr);

            MirolaAudioProcessor fresh;
            restore (fresh, stateOf (original));
            const auto restoredRoles =
                fresh.getStateTree().getChildWithName ("CreditGroup").getChildWithName ("RolesList");
            expectEquals (childTypesOf (restoredRoles), juce::String ("Mixing/Mastering,2nd"));
            expectEquals (restoredRoles.getChild (0)["role0"].toString(), juce::String ("Engineer"));
            // The slash is U+002F, written as _x002F_. Reading the name back reverses this, so the
            // tree never shows the escaped form.
            expect (chunkText (stateOf (original)).contains ("<Mixing_x002F_Mastering role0=\"Engineer\"/>"));
        }

        beginTest ("names outside ASCII are escaped whatever the locale; such names stored raw still read");
        {
            const auto accented = juce::String::fromUTF8 (u8"Pr\u00E9-production");
            // Form feed, bell and U+FFFE are all outside what XML 1.0 allows, even as character
            // references. With the three dropped, only the two "la" remain, which gives the "lala"
            // expected below.
            const auto pasted = juce::String ("la") + juce::String::charToString (0x0c) + "la"
                                + juce::String::charToString (0x07) + juce::String::charToString (0xfffe);

            for (const char* locale : { "C", "C.UTF-8" })
            {
                const auto* previous = std::setlocale (LC_ALL, nullptr);
                // The pointer returned by setlocale may be overwritten by the next call, so the
                // name is copied before the locale is changed.
                const std::string saved (previous != nullptr ? previous : "C");
                std::setlocale (LC_ALL, locale);

                MirolaAudioProcessor original;
                juce::ValueTree roles ("RolesList");
                roles.appendChild (juce::ValueTree (accented).setProperty ("role0", "Producer", nullptr), nullptr);
                original.getStateTree().getChildWithName ("CreditGroup").appendChild (roles, nullptr);
                original.getStateTree().getChildWithName ("LyricsGroup").setProperty ("lyrics", pasted, nullptr);

                const auto chunk = stateOf (original);
                // The accented letter is U+00E9 and becomes _x00E9_, while the hyphen stays, being
                // allowed inside a name. An escape decided by the C library's character classes
                // could differ between the two locales, hence the loop.
                expect (chunkText (chunk).contains ("<Pr_x00E9_-production role0=\"Producer\"/>"), locale);
                expect (juce::parseXML (chunkText (chunk)) != nullptr, locale);

                MirolaAudioProcessor fresh;
                restore (fresh, chunk);
                const auto back = fresh.getStateTree().getChildWithName ("CreditGroup").getChildWithName ("RolesList");
                expectEquals (childTypesOf (back), accented, locale);
                expectEquals (back.getChild (0)["role0"].toString(), juce::String ("Producer"), locale);
                // Characters XML cannot carry are left out; the text around them is kept.
                expectEquals (fresh.getStateTree().getChildWithName ("LyricsGroup")["lyrics"].toString(),
                              juce::String ("lala"),
                              locale);

                // The locale belongs to the whole process, so it has to be put back for the tests
                // that run after this one.
                std::setlocale (LC_ALL, saved.c_str());
            }

            // A chunk stored earlier holds such characters as references: they are dropped.
            MirolaAudioProcessor withReferences;
            // All the required groups but the lyrics one, which each of the two chunks below adds
            // in its own form. With a group missing, the chunk would be refused before its
            // characters mattered.
            const juce::String groups ("<CreditGroup/><EditSongInfoGroup/><StudioGroup/><PublisherGroup/>");
            // The references 7 and 0x0C are the characters to be dropped; 233 is the accented e
            // and 65 is "A". So "a", "b" and "c" close up, and the two valid references follow
            // them.
            restore (withReferences,
                     chunkWithText ("<root>" + groups + "<LyricsGroup lyrics=\"a&#7;b&#x0C;c&#233;&#65;\"/></root>"));
            expectEquals (withReferences.getStateTree().getChildWithName ("LyricsGroup")["lyrics"].toString(),
                          juce::String::fromUTF8 (u8"abc\u00E9A"));

            MirolaAudioProcessor older;
            restore (older,
                     chunkWithText ("<root>" + groups + "<LyricsGroup/>"
                                    + juce::String::fromUTF8 (u8"<Pr\u00E9-production a=\"1\"/></root>")));
            // The raw name comes last in the chunk and is no known group. It must still arrive as
            // the last child of the root, its name unchanged.
            expect (childTypesOf (older.getStateTree()).endsWith (accented));
        }

        beginTest (
            "a change of an answer pulses 1 then 0 once per turn; view state, the flag and equal answers do not");
        {
            MirolaAudioProcessor processor;
            auto& root = processor.getStateTree();
            auto studios = root.getChildWithName ("StudioGroup");
            auto credits = root.getChildWithName ("CreditGroup");
            HostRecorder host;
            processor.addListener (&host);

            struct Case
            {
                const char* what;
                std::function<void()> change;
                int pulses;
            };
            // The cases run in this order on one tree and build on each other. The repeated answer
            // needs the "A1" set before it, the reordering needs the two studios added before it,
            // and changing back to "y" needs the three answers. Moving or removing a case can
            // change what the later ones count.
            const Case cases[] = {
                { "deep property",
                  [&] { songInfo (processor).getChild (1).getChild (0).setProperty ("grid", "A1", nullptr); },
                  1 },
                { "the same answer again",
                  [&] { songInfo (processor).getChild (1).getChild (0).setProperty ("grid", "A1", nullptr); },
                  0 },
                { "the same answer in another type",
                  [&] { root.getChildWithName ("LyricsGroup").setProperty ("isExplicit", "0", nullptr); },
                  0 },
                { "child added", [&] { studios.appendChild (juce::ValueTree ("StudioDataComponent"), nullptr); }, 1 },
                { "second child",
                  [&] {
                      // The name "B" sets this studio apart from the empty one before it. Were the
                      // two alike, swapping them in the next case would give an equal list and no
                      // pulse.
                      studios.appendChild (
                          juce::ValueTree ("StudioDataComponent").setProperty ("studioName", "B", nullptr), nullptr);
                  },
                  1 },
                { "reordered", [&] { studios.moveChild (0, 1, nullptr); }, 1 },
                { "a list rebuilt as it was",
                  [&]
                  {
                      // The copy has to be taken first, since removing the children empties the
                      // list it is rebuilt from. At the end of the turn the contents equal those
                      // at its start, so nothing may be told, although many single changes were
                      // made.
                      const auto copy = studios.createCopy();
                      studios.removeAllChildren (nullptr);
                      for (const auto& child : copy)
                          studios.appendChild (child.createCopy(), nullptr);
                  },
                  0 },
                { "answer removed", [&] { songInfo (processor).removeProperty ("recordingGenre", nullptr); }, 1 },
                { "child removed", [&] { studios.removeChild (0, nullptr); }, 1 },
                { "through an undo manager",
                  [&] { credits.setProperty ("song", "x", &processor.getFirstUndoManager()); },
                  1 },
                { "three answers in one turn",
                  [&]
                  {
                      credits.setProperty ("song", "y", nullptr);
                      credits.setProperty ("artist", "z", nullptr);
                      root.getChildWithName ("LyricsGroup").setProperty ("lyrics", "la", nullptr);
                  },
                  1 },
                { "an answer changed and changed back in one turn",
                  [&]
                  {
                      credits.setProperty ("song", "other", nullptr);
                      credits.setProperty ("song", "y", nullptr);
                  },
                  0 },
                { "the screen shown", [&] { root.setProperty ("currentComponent", "LyricsComponent", nullptr); }, 0 },
                { "signing in and out",
                  [&]
                  {
                      root.setProperty ("isLoggedIn", true, nullptr);
                      root.setProperty ("isLoggedIn", false, nullptr);
                  },
                  0 },
                { "the refresh toggle", [&] { root.setProperty ("loadFromRINRefreshToggle", true, nullptr); }, 0 },
                { "the send flag removed", [&] { root.removeProperty ("hasBeenSent", nullptr); }, 0 },
                { "the flag alone", [&] { root.setProperty ("updatedSinceLastSend", false, nullptr); }, 0 },
            };

            for (const auto& c : cases)
            {
                // Brings each case to the same start: flag cleared, pending work done by the pump,
                // state taken so that a pulse is possible again, and the recorder emptied last so
                // that it holds nothing from these steps.
                root.setProperty ("updatedSinceLastSend", false, nullptr);
                brvn::testing::pumpFor (20);
                stateOf (processor); // as a host's save does
                host.values.clear();
                c.change();
                brvn::testing::pumpFor (20);
                expectEquals (host.pulses(), c.pulses, c.what);
                expect (root["updatedSinceLastSend"].isBool(), c.what);
                // Flag and pulse go together in these cases: an answer that changed sets both, and
                // anything else leaves the flag at the false written above.
                expect (static_cast<bool> (root["updatedSinceLastSend"]) == (c.pulses > 0), c.what);

                // A failed expectation does not stop the test, but indexing stays within bounds
                // even then: juce::Array returns a default value for an index it does not have.
                if (c.pulses > 0)
                    expect (host.values[0] == 1.0f && host.values[1] == 0.0f, c.what);
            }

            // Until the host takes the state its project stays marked: the next change is told
            // only after a save, a title typed key by key once.
            stateOf (processor);
            host.values.clear();
            for (const auto* title : { "a", "ab", "abc" })
            {
                credits.setProperty ("song", title, nullptr);
                // Pumping between the titles puts each in a turn of its own. Without it the three
                // would be merged into one change, and a single pulse would prove nothing about
                // the wait for a save.
                brvn::testing::pumpFor (5);
            }
            expectEquals (host.pulses(), 1, "typed key by key");
            stateOf (processor);
            credits.setProperty ("song", "abcd", nullptr);
            brvn::testing::pumpFor (5);
            // The recorder was not cleared after the save, so this is a running total: one pulse
            // for the typing and one for "abcd".
            expectEquals (host.pulses(), 2, "after a save");

            // A successful send clears the flag after the edits it sent, in the same turn.
            stateOf (processor);
            credits.setProperty ("song", "sent", nullptr);
            root.setProperty ("hasBeenSent", true, nullptr);
            root.setProperty ("updatedSinceLastSend", false, nullptr);
            host.values.clear();
            brvn::testing::pumpFor (20);
            expect (! static_cast<bool> (root["updatedSinceLastSend"]), "cleared by the send");
            expectEquals (host.pulses(), 1, "the host still hears of the edit");

            processor.removeListener (&host);
            expectEquals (processor.getParameters()[0]->getValue(), 0.0f);
        }

        beginTest ("a restore from another thread replaces the tree on the message thread");
        {
            MirolaAudioProcessor original;
            original.getStateTree().getChildWithName ("CreditGroup").setProperty ("artist", "Artist", nullptr);
            const auto chunk = stateOf (original);

            MirolaAudioProcessor processor;
            HostRecorder host;
            processor.addListener (&host);

            restoreFromAnotherThread (processor, chunk);

            // A host that saves at once gets the state it gave.
            expectEquals (chunkText (stateOf (processor)), chunkText (chunk));
            expect (processor.getStateTree().getChildWithName ("CreditGroup")["artist"].toString().isEmpty(),
                    "the tree is untouched until the message thread takes the state");

            brvn::testing::pumpFor (100);

            expectEquals (processor.getStateTree().getChildWithName ("CreditGroup")["artist"].toString(),
                          juce::String ("Artist"));
            expectEquals (host.pulses(), 0, "the restore is no edit");
            expectEquals (chunkText (stateOf (processor)), chunkText (chunk));

            // An edit after the restore is one: it sets the flag and pulses, on the message thread.
            host.values.clear();
            host.threads.clear();
            processor.getStateTree().getChildWithName ("CreditGroup").setProperty ("artist", "Other", nullptr);
            brvn::testing::pumpFor (20);
            processor.removeListener (&host);
            expectEquals (host.pulses(), 1);
            expect (host.values[0] == 1.0f && host.values[1] == 0.0f);
            expect (static_cast<bool> (processor.getStateTree()["updatedSinceLastSend"]));
            // Hosts may react to a parameter change at once, on the thread it arrives on, so both
            // halves of the pulse are checked, not only the first.
            for (auto thread : host.threads)
                expect (thread == juce::MessageManager::getInstance()->getCurrentMessageThread());
        }

        beginTest ("a later restore on the message thread wins over a pending one");
        {
            MirolaAudioProcessor first, second;
            first.getStateTree().setProperty ("currentComponent", "First", nullptr);
            second.getStateTree().setProperty ("currentComponent", "Second", nullptr);

            MirolaAudioProcessor processor;
            // Leaves "First" pending, since nothing is pumped before the next call. That call
            // applies "Second" at once, and the pump afterwards would let the older state
            // overwrite it unless the later restore had cancelled it.
            restoreFromAnotherThread (processor, stateOf (first));
            restore (processor, stateOf (second));
            brvn::testing::pumpFor (50);
            expectEquals (processor.getStateTree()["currentComponent"].toString(), juce::String ("Second"));
            expectEquals (chunkText (stateOf (processor)), chunkText (stateOf (processor)));
            expect (chunkText (stateOf (processor)).contains ("currentComponent=\"Second\""));
        }

        beginTest ("restoring with the editor open tells its screens to fetch their groups again");
        {
            MirolaAudioProcessor original;
            const auto chunk = stateOf (original);

            MirolaAudioProcessor closed;
            // The comparison case: with no editor open the toggle remains the text from the chunk.
            // A bool in its place, as expected below for the open editor, is the sign that a
            // refresh was asked for.
            restore (closed, chunk);
            expect (closed.getStateTree()["loadFromRINRefreshToggle"].isString());

            MirolaAudioProcessor open;
            std::unique_ptr<juce::AudioProcessorEditor> editor (open.createEditorIfNeeded());
            expect (editor != nullptr);

            // What a screen sees of the credit group each time the toggle changes.
            struct Screen final : juce::ValueTree::Listener
            {
                juce::Array<juce::ValueTree> groupsSeen;
                // Runs while the property is being changed, so it records which credit group a
                // screen would find if it fetched its data at that very moment.
                void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& p) override
                {
                    if (p == juce::Identifier ("loadFromRINRefreshToggle"))
                        groupsSeen.add (node.getChildWithName ("CreditGroup"));
                }
            } screen;
            open.getStateTree().addListener (&screen);
            HostRecorder host;
            open.addListener (&host);
            restore (open, chunk);
            open.getStateTree().removeListener (&screen);

            const auto& toggle = open.getStateTree()["loadFromRINRefreshToggle"];
            expect (toggle.isBool() && static_cast<bool> (toggle));
            // The toggle may change more than once during a restore, first when the stored value
            // is put in and then for the refresh. Only the last change has to find the final
            // group, compared as a node and not by content.
            expect (screen.groupsSeen.getLast() == open.getStateTree().getChildWithName ("CreditGroup"),
                    "the last refresh comes after the new groups are in place");

            // Neither the refresh nor what the screens do after it is an edit.
            brvn::testing::pumpFor (200);
            open.removeListener (&host);
            expectEquals (host.pulses(), 0);
            // Still the text from the chunk: had anything after the restore written to the flag,
            // it would be a bool by now.
            expectEquals (open.getStateTree()["updatedSinceLastSend"].toString(), juce::String ("0"));
        }

        beginTest ("opening the editor refreshes the sign-in flag, which is no edit");
        {
            MirolaAudioProcessor processor;
            processor.getStateTree().setProperty ("isLoggedIn", true, nullptr);
            HostRecorder host;
            processor.addListener (&host);

            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
            // Opening the editor has turned the true set above into false. That is a real change
            // in the tree, and it must still not count as an edit of the project.
            expect (! static_cast<bool> (processor.getStateTree()["isLoggedIn"]), "no stored login");
            brvn::testing::pumpFor (50);
            expectEquals (host.pulses(), 0);
            expect (! static_cast<bool> (processor.getStateTree()["updatedSinceLastSend"]));
            expectEquals (editor->getWidth(), 451);
            expectEquals (editor->getHeight(), 700);
            // The first editor has to be gone before another is asked for. createEditorIfNeeded
            // returns the active editor if there is one, and the pointer would then delete the
            // very object it had just been given.
            editor.reset();

            editor.reset (processor.createEditorIfNeeded());
            brvn::testing::pumpFor (50);
            expectEquals (host.pulses(), 0);
            editor.reset();
            processor.removeListener (&host);

            // A restored project holds the flag as text; the same answer in another type is no change.
            MirolaAudioProcessor saved, restored;
            restore (restored, stateOf (saved));
            HostRecorder restoredHost;
            restored.addListener (&restoredHost);
            // Opening the editor sets the sign-in flag to a bool false where the restored tree has
            // the text "0". The types differ but the answer does not, so no pulse and no change to
            // the send flag may follow.
            editor.reset (restored.createEditorIfNeeded());
            restored.removeListener (&restoredHost);
            expectEquals (restoredHost.pulses(), 0);
            expectEquals (restored.getStateTree()["updatedSinceLastSend"].toString(), juce::String ("0"));
            // Needed here: the pointer was declared before the restored processor, so at the end
            // of the block the processor would be destroyed first, with its editor still open.
            editor.reset();
        }
    }

private:
    // Lists the direct children only, in tree order, so that names and order are checked in one
    // comparison. A node without children gives an empty string.
    static juce::String childTypesOf (const juce::ValueTree& node)
    {
        juce::StringArray types;
        for (const auto& child : node)
            types.add (child.getType().toString());
        return types.joinIntoString (",");
    }
};

// The constructor of juce::UnitTest adds the object to a global list, which is where a runner
// finds its tests. Nothing else refers to this object, but without it the tests would compile and
// not run.
static PluginProcessorTest pluginProcessorTest;
