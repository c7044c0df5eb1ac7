/*
 * Checks how XML input is refused or accepted, from opening the file to looking up names in the
 * parsed document. Some cases call the safeXml functions directly, others go through RinXmlDecoder
 * and RinVersionDetector, where a refusal shows in the result or the captured log. The cases run
 * in order inside one runTest() and each sets up its own data. Those that need a parsed document
 * get it from parsedDocument() and skip their look-ups when it is null, because a failed expect
 * does not stop the test.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace brvn::tests
{
class SafeXmlFileTests final : public juce::UnitTest
{
public:
    SafeXmlFileTests() : juce::UnitTest ("Safe XML files", "brvn_rin") {}

    void runTest() override
    {
#if JUCE_WINDOWS
        logMessage ("named pipes and devices are POSIX cases: skipped");
#else
        // Reads each special file on a second thread, so that a read which blocks shows up as a
        // failed check and not as a hanging test run.
        beginTest ("pipes, devices and folders named like RIN files are refused before anything is read");
        {
            const brvn::testing::TemporaryFolder temporary;
            const auto& folder = temporary.getFolder();

            const auto pipe = folder.getChildFile ("pipe.rin");
            // mkfifo() returns 0 on success. The pipe has no writer, which is what would make a
            // plain open for reading wait.
            expectEquals (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
            const auto device = folder.getChildFile ("zero.rin");
            // Creating a device node takes special rights, so a link with a .rin name stands in;
            // opening it follows the link to the device.
            expect (juce::File ("/dev/zero").createSymbolicLink (device, true));
            const auto subfolder = folder.getChildFile ("folder.rin");
            expect (subfolder.createDirectory());

            struct Case
            {
                juce::File file;
                const char* reason;
            };
            const Case cases[] = { { pipe, "not a regular file" },
                                   { device, "not a regular file" },
                                   { subfolder, "folder" } };

            for (const auto& c : cases)
            {
                // The reason for a refusal is looked for in the logged lines, so the capture has
                // to be in place before the reader starts.
                testing::ScopedLogCapture log;
                // Written by the reader and polled by this thread, hence atomic. The plain result
                // needs no such care because it is read after join().
                std::atomic<bool> finished { false };
                RinDecodeResult result;
                std::thread reader (
                    [&]
                    {
                        result = RinXmlDecoder::decodeFile (c.file);
                        finished = true;
                    });

                // Waits at most 500 times 10 ms, about five seconds, and stops early once the
                // reader is done.
                for (int i = 0; i < 500 && ! finished; ++i)
                    juce::Thread::sleep (10);

                expect (finished.load(), "the reader blocked on " + c.file.getFileName());

                // O_NONBLOCK keeps this open from waiting in turn: with no reader at the other end
                // it fails at once, and fd stays below 0.
                if (! finished)
                {
                    // Frees a reader stuck in open() on the pipe, so the test can end.
                    const int fd = ::open (c.file.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);

                    if (fd >= 0)
                        ::close (fd);
                }

                // Must come before the end of the loop body, since the thread uses finished,
                // result and c by reference.
                reader.join();
                expect (! result.decoded);
                expect (log.getLines().joinIntoString ("\n").contains (c.reason), log.getLines().joinIntoString ("\n"));
                // The version look-up takes the file by its own route, so it is checked as well.
                expect (RinVersionDetector::getRinXmlVersion (c.file).isEmpty());
            }
        }
#endif

        // Each entry pairs an input with a part of the expected reason. In the first one an
        // instruction holds a control character's neighbourhood on both sides, yet the control
        // character is named, because the scanner checks all bytes before any markup. The inputs
        // spell "\?" so that no two question marks stand before '>', a trigraph in older C++.
        beginTest ("inputs the fuzzers found: refused before JUCE's parser sees them");
        {
            // A processing instruction followed by text inside an element made JUCE's parser
            // loop for ever (session file fuzzer); raw control characters are not XML.
            const char* const refused[][2] = {
                { "<?\?><QuillonConfig><?\?>\x16</QuillonConfig>", "control character" },
                { "<Q><?a ?>x</Q>", "processing instruction" },
                { "<Q><?a?>\n</Q>", "processing instruction" },
                { "<Q>\x01</Q>", "control character" },
                { "<Q a=\"\x1f\"/>", "control character" },
                { "<!--\x0c--><Q/>", "control character" },
                { "<Q a=\"&#x16;\"/>", "character reference" },
                { "<Q>&#1;</Q>", "character reference" },
                { "<Q>&#xFFFE;</Q>", "character reference" },
            };

            for (const auto& c : refused)
            {
                // An accepted input gives an empty string, which contains none of the expected
                // reasons, so wrong acceptance fails here too.
                const auto why = safeXml::checkWellFormed (c[0], std::strlen (c[0]));
                expect (why.contains (c[1]), juce::String (c[0]).quoted() + ": " + why);
            }

            // Another program's document reads around an instruction, as the text it splits; one of
            // the program's own files is refused.
            const char rin[] = "<rin:RecordingInformationNotification SchemaVersionId=\"rin/11\">"
                               "<FileHeader>a<?a ?>x</FileHeader></rin:RecordingInformationNotification>";
            juce::String whyNot;
            int line = 0;

            // sizeof counts the literal's closing zero, hence the minus one. The else branch
            // reports why the text was refused.
            if (const auto document =
                    safeXml::parseDocument (rin, sizeof (rin) - 1, whyNot, line, safeXml::Markup::otherPrograms))
                expectEquals (document->getRootElement().getChildIgnoringCase ("FileHeader").getAllSubText(),
                              juce::String ("ax"));
            else
                expect (false, whyNot);

            // The same bytes without the otherPrograms argument: now the instruction inside
            // FileHeader must lead to a refusal.
            expect (safeXml::parseDocument (rin, sizeof (rin) - 1, whyNot) == nullptr);
            expect (whyNot.contains ("processing instruction"), whyNot);

            // What stays accepted: instructions before and after the root, and tab, CR and LF,
            // also written as references.
            for (const char* accepted :
                 { "<?xml version=\"1.0\"?><?app x?><Q>\t\r\n</Q><?after?>", "<Q a=\"&#x9;\">&#10;&#13;</Q>" })
                expectEquals (safeXml::checkWellFormed (accepted, std::strlen (accepted)), juce::String(), accepted);
        }

        beginTest (
            "references in attribute values and text give the characters they stand for; CDATA stays as written");
        {
            // Mixes named, decimal and hexadecimal references, both kinds of quotes, a CDATA
            // section and a prefixed attribute in one document.
            const char text[] = "<Q a=\"&amp;&#38;&lt;&#x1F3B8;&quot; x\" b='&apos;&#x9;'>&amp;&#38;&gt;"
                                "<![CDATA[&amp;]]><R xmlns:p=\"u\" p:c=\"&amp;amp;\"/></Q>";
            const auto document = parsedDocument (text, sizeof (text) - 1);

            if (document != nullptr)
            {
                const auto root = document->getRootElement();
                // U+1F3B8 lies above U+FFFF, so the reference must survive as one character beyond
                // the 16-bit range.
                const auto guitar = juce::String::charToString ((juce::juce_wchar) 0x1f3b8);
                expectEquals (root.getAttributeValue ("a"), "&&<" + guitar + "\" x");
                expectEquals (root.getAttributeValue ("b"), juce::String ("'\t"));
                // Text before the CDATA section gives "&&>"; inside it "&amp;" is five literal
                // characters. R has no text to add.
                expectEquals (root.getAllSubText(), juce::String ("&&>&amp;"));
                const auto child = root.getChildIgnoringCase ("r");
                // The namespace declaration counts as an attribute like p:c, in the order written.
                expectEquals (child.getNumAttributes(), 2);
                expectEquals (child.getAttributeName (0), juce::String ("xmlns:p"));
                // The source holds "&amp;amp;". Decoding once gives "&amp;"; decoding twice would
                // give a bare "&".
                expectEquals (child.getAttributeValue ("p:c"), juce::String ("&amp;"));
            }
        }

        beginTest ("look-ups by name: the same buffer holding other names, paths, names the parser repeats");
        {
            // Party and party differ only in case, as do Name and NAME, and Other carries both id
            // and Id. Element look-ups ignore case and take the first match; attribute look-ups
            // tell the two apart.
            const char text[] = "<Root><Party><Name>A</Name><Role>x</Role></Party><party><NAME>B</NAME></party>"
                                "<Other id=\"1\" Id=\"2\"/></Root>";
            const auto document = parsedDocument (text, sizeof (text) - 1);

            if (document != nullptr)
            {
                const auto root = document->getRootElement();

                // One buffer, one address, several names in turn: each look-up answers for the
                // name it now holds, however often the address was asked before.
                char buffer[16];

                // Three rounds, so that names asked for before come up again after the buffer has
                // held others.
                for (int round = 0; round < 3; ++round)
                {
                    for (const auto& [tag, expected] : { std::pair<const char*, const char*> { "party", "A" },
                                                         { "PARTY", "A" },
                                                         { "other", "" },
                                                         { "nothing", "" } })
                    {
                        std::strcpy (buffer, tag);
                        const auto found = root.getChildIgnoringCase (buffer);
                        // Of the four names only "nothing" has no element. "other" is found but
                        // has no name child, so its expected text is empty as well.
                        expect (found.isValid() == (juce::String (tag) != "nothing"), tag);
                        expectEquals (rinXml::childText (found, "name"), juce::String (expected), tag);
                    }

                    // Same address again, now for attributes: id must give 1 and Id must give 2.
                    std::strcpy (buffer, "id");
                    expectEquals (root.getChildIgnoringCase ("Other").getAttributeValue (buffer), juce::String ("1"));
                    std::strcpy (buffer, "Id");
                    expectEquals (root.getChildIgnoringCase ("Other").getAttributeValue (buffer), juce::String ("2"));
                }

                expectEquals (rinXml::pathText (root, "Party/Name"), juce::String ("A"));
                expectEquals (rinXml::pathText (root, "party/role"), juce::String ("x"));
                expectEquals (rinXml::pathText (root, "Party/Nothing"), juce::String());
                // A path ending in a slash names no last element and is expected to give empty
                // text, not that of Party.
                expectEquals (rinXml::pathText (root, "Party/"), juce::String());
                // Starts at the first Party and expects the second, spelled in lower case, whose
                // NAME holds B.
                expectEquals (rinXml::nextSibling (root.getChildIgnoringCase ("party"), "Party")
                                  .getChildIgnoringCase ("name")
                                  .getAllSubText(),
                              juce::String ("B"));
            }

            // NUL bytes would let the parser take the text for UTF-16 or UCS-4; a control
            // character is named even when the parser stops at an earlier fault.
            const std::pair<std::string, const char*> refused[] = {
                { std::string ("<\0Q\0/\0>\0", 8), "NUL character in the text (at byte 1)" },
                { std::string ("<Q>a\0</Q>", 9), "NUL character in the text (at byte 4)" },
                { std::string ("<Q></R>\x02"), "control character in the text (at byte 7)" },
            };

            // The inputs are std::string objects built with explicit lengths where they hold NUL
            // bytes, since a plain C string would end at the first one. In the third, the wrong
            // end tag stands before the control character at byte 7, which must still be the one
            // reported.
            for (const auto& [input, reason] : refused)
                expectEquals (safeXml::checkWellFormed (input.data(), input.size()), juce::String (reason));

            // No bytes at all, as an empty block gives them: no pointer to read from.
            juce::String whyEmpty;
            expect (safeXml::parseDocument (juce::MemoryBlock().getData(), 0, whyEmpty) == nullptr);
            expect (whyEmpty.startsWith ("no root element"), whyEmpty);
        }

        beginTest ("UTF-8 is checked strictly: JUCE's string code overflows on sequences its own check lets through");
        {
            // In order: a lead byte followed by another lead byte, overlong forms of two and three
            // bytes, a surrogate, a value above U+10FFFF, a five-byte lead, a sequence cut short,
            // a lone continuation byte and a byte that UTF-8 never uses. None holds a zero byte,
            // so strlen() gives the full length.
            const char* const invalid[] = { "\xc2\xc3\xc0\x9e\xdf\xc0\xc1\x83",
                                            "\xc0\x80",
                                            "\xe0\x80\x80",
                                            "\xed\xa0\x80",
                                            "\xf4\x90\x80\x80",
                                            "\xf8\x88\x80\x80\x80",
                                            "\xe2\x82",
                                            "\x80",
                                            "a\xff" };

            for (const auto* text : invalid)
                expect (! safeXml::isValidUtf8 (text, std::strlen (text)),
                        juce::String::toHexString (text, (int) std::strlen (text)));

            // The last entries sit on the borders: U+D7FF and U+E000 on either side of the
            // surrogates, and U+10FFFF, the highest code point.
            const char* const valid[] = { "",
                                          "plain",
                                          "\xc3\xb1",
                                          "\xe2\x82\xac",
                                          "\xed\x9f\xbf",
                                          "\xee\x80\x80",
                                          "\xf0\x9f\x8e\xb5",
                                          "\xf4\x8f\xbf\xbf" };

            for (const auto* text : valid)
                expect (safeXml::isValidUtf8 (text, std::strlen (text)),
                        juce::String::toHexString (text, (int) std::strlen (text)));

            // The same answers wherever a sequence stands in plain text: the check passes over
            // ASCII in blocks of 32 and of 8 bytes.
            for (size_t offset = 0; offset <= 40; ++offset)
            {
                const auto check = [&] (const char* text, bool isValid)
                {
                    // The sequence goes in among 80 plain characters, so there is text behind it
                    // at each offset. The cut-off e2 82 is then followed by 'x' and has to fail on
                    // the missing continuation byte, not on the end of the input.
                    std::string embedded (80, 'x');
                    embedded.insert (offset, text);
                    expect (safeXml::isValidUtf8 (embedded.data(), embedded.size()) == isValid,
                            juce::String::toHexString (text, (int) std::strlen (text)) + " at "
                                + juce::String ((int) offset));
                };

                for (const auto* text : invalid)
                    check (text, false);

                for (const auto* text : valid)
                    check (text, true);
            }

            // Plain text of every length up to a few blocks, followed by a byte the check must
            // not read: it ends where the text does.
            for (size_t length = 0; length <= 72; ++length)
            {
                std::string text (length, 'x');
                // 0xff is invalid anywhere in UTF-8, so reading even one byte too far would turn
                // the expected true into false.
                text.push_back ('\xff');
                expect (safeXml::isValidUtf8 (text.data(), length), juce::String ((int) length));
            }

            // The fuzzer's input: an invalid sequence on the line holding the version marker.
            const char rin[] =
                "<rin:RecordingInformationNotification SchemaVersionId=\"rin/11\">\xc2\xc3\xc0\x9e\xdf\xc0\xc1\x83"
                "</rin:RecordingInformationNotification>";
            testing::ScopedLogCapture log;
            // The outer calls must refuse the input as well: nothing decoded, and no version found
            // although the marker is on that line.
            expect (! RinXmlDecoder::decodeData (rin, sizeof (rin) - 1).decoded);
            expect (RinVersionDetector::getRinXmlVersion (rin, sizeof (rin) - 1).isEmpty());
        }

        beginTest ("a comment's JSON nested too deeply to parse is no comment, and the file still opens");
        {
            // Half a million opening brackets and no closing one. The title comes after the
            // comment, so finding it shows that decoding went on past it.
            const auto file =
                "<rin:RecordingInformationNotification xmlns:rin=\"http://ddex.net/xml/f-rin/10\" SchemaVersionId=\"rin/10\">"
                "<Comment>"
                + juce::String::repeatedString ("[", 500000)
                + "</Comment>"
                  "<ResourceList><SoundRecording><Title><TitleText>Deep</TitleText></Title></SoundRecording></ResourceList>"
                  "</rin:RecordingInformationNotification>";
            testing::ScopedLogCapture log;
            const auto result = RinXmlDecoder::decodeText (file);
            expect (result.decoded);
            expectEquals (result.rin.recording.title.get(), juce::String ("Deep"));
        }

        beginTest ("a file read back whole, however its size compares with the read steps");
        {
            juce::TemporaryFile temporary (".rin");

            // Sizes around readFile()'s growth steps where it reads through a descriptor: 0 makes
            // the block start at 4096, 1 grows from 1 to 4096, 4096 and 4097 double after a full
            // first read, and 100000 grows to 200000 before the end is seen.
            for (const size_t size : { (size_t) 0, (size_t) 1, (size_t) 4096, (size_t) 4097, (size_t) 100000 })
            {
                juce::MemoryBlock written (size);

                // A repeating alphabet makes misplaced data visible: a shift by 4096 bytes moves
                // the pattern by 14 letters, since 4096 % 26 is 14.
                for (size_t i = 0; i < size; ++i)
                    static_cast<char*> (written.getData())[i] = (char) ('a' + i % 26);

                // (File::replaceWithData deletes the file for no data.)
                expect (temporary.getFile().deleteFile() && temporary.getFile().create());
                // (FileOutputStream::write takes no null data, which an empty block holds.)
                if (size > 0)
                    expect (juce::FileOutputStream (temporary.getFile()).write (written.getData(), written.getSize()));
                juce::MemoryBlock read;
                juce::String whyNot;
                expect (safeXml::readFile (temporary.getFile(), read, whyNot), whyNot);
                // Compares size and contents, so spare room left in the block would fail as surely
                // as a wrong byte.
                expect (read == written, juce::String ((juce::int64) size));
            }
        }
    }

    /** The document of well-formed text; a failure says why it was refused. */
    std::unique_ptr<safeXml::Document> parsedDocument (const char* text, size_t numBytes)
    {
        juce::String why;
        auto document = safeXml::parseDocument (text, numBytes, why);
        // Records the failure and still returns the null pointer, so callers must test it before
        // use.
        expect (document != nullptr, why);
        return document;
    }
};

// Constructing a juce::UnitTest adds it to JUCE's list of tests, so this object is what makes the
// runner find the class.
static SafeXmlFileTests safeXmlFileTests;
} // namespace brvn::tests
