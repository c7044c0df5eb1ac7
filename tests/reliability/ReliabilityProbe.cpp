// The child process of the reliability tests (tests/reliability/*.py):
//
//   rin_reliability_probe decode FILE
//       decodes the file as the program opens one and prints one JSON line: whether it was
//       decoded, the warning bits, the number of participants, the document as the writer
//       would save it, and whether that text decodes again to the same text (a sane document);
//   rin_reliability_probe save FILE PARTICIPANTS
//       builds a large document, prints "ready", writes it over FILE with the RIN writer and
//       prints "written <milliseconds>".
#include <brvn_rin/brvn_rin.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

#include <iostream>

namespace
{
class SilentLogger final : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

int decode (const juce::File& file)
{
    const auto result = brvn::RinXmlDecoder::decodeFile (file);
    auto* report = new juce::DynamicObject();
    report->setProperty ("decoded", result.decoded);
    report->setProperty ("warnings", result.warningFlags);
    report->setProperty ("participants", result.rin.participantList.getObjects().size());

    // Sane: the document as saved reads back and saves to the same text again (less the
    // header's file id and time). The writer appends children one by one, which grows with the
    // square of a list's length, so for documents with thousands of participants the result is
    // given as the document's tree instead; the decoder is what is timed.
    const auto participants = result.rin.participantList.getObjects().size();

    if (participants <= 2000)
    {
        const auto withoutHeaderStamps = [] (const juce::String& document)
        {
            juce::StringArray lines, kept;
            lines.addLines (document);

            for (const auto& line : lines)
                if (! line.contains ("<FileId>") && ! line.contains ("<FileCreatedDateTime>"))
                    kept.add (line);

            return kept.joinIntoString ("\n");
        };

        // The first save may still drop what only the reader of another version keeps (a
        // RIN 1.0 file's link to a studio the file does not list); from then on a save must
        // change nothing.
        const auto text = brvn::RinXmlEncoder::createDocumentText (result.rin, "probe.rin");
        const auto second = brvn::RinXmlDecoder::decodeText (text);
        const auto secondText = brvn::RinXmlEncoder::createDocumentText (second.rin, "probe.rin");
        const auto third = brvn::RinXmlDecoder::decodeText (secondText);
        report->setProperty ("document", text);
        report->setProperty (
            "stable",
            second.decoded && third.decoded
                && withoutHeaderStamps (brvn::RinXmlEncoder::createDocumentText (third.rin, "probe.rin"))
                       == withoutHeaderStamps (secondText));
        report->setProperty ("firstSaveKept", withoutHeaderStamps (secondText) == withoutHeaderStamps (text));
    }
    else
    {
        report->setProperty ("document", result.rin.tree.toXmlString());
        report->setProperty ("stable", juce::var());
    }

    std::cout << juce::JSON::toString (juce::var (report), true).toStdString() << std::endl;
    return 0;
}

int save (const juce::File& file, int participants)
{
    const auto rin = brvn::rinXmlTest::makeLargeDocument (participants);
    std::cout << "ready" << std::endl;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const bool ok = brvn::RinXmlEncoder::writeToFile (rin, file);
    std::cout << (ok ? "written " : "failed ") << (juce::Time::getMillisecondCounterHiRes() - start) << std::endl;
    return ok ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    SilentLogger logger;
    juce::Logger::setCurrentLogger (&logger);
    const juce::String mode (argc > 1 ? argv[1] : "");
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 2 ? argv[2] : "");
    int status = 2;

    if (mode == "decode" && argc == 3)
        status = decode (file);
    else if (mode == "save" && argc == 4)
        status = save (file, juce::String (argv[3]).getIntValue());
    else
        std::cerr << "usage: rin_reliability_probe decode FILE | save FILE PARTICIPANTS" << std::endl;

    juce::Logger::setCurrentLogger (nullptr);
    return status;
}
