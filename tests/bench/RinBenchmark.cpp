// Throughput of the RIN reader and writer on a large document, beside xmllint on the same file.
// Not a test: it prints figures. Run: build/rin_benchmark_artefacts/Release/rin_benchmark [participants] [rounds]
#include <brvn_rin/brvn_rin.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace
{
double megabytesPerSecond (juce::int64 bytes, double seconds)
{
    return seconds > 0.0 ? (double) bytes / (1024.0 * 1024.0) / seconds : 0.0;
}

template <typename Function>
double bestOf (int rounds, Function&& function)
{
    double best = 1.0e9;

    for (int i = 0; i < rounds; ++i)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        function();
        best = juce::jmin (best, (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
    }

    return best;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int participants = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : 2000;
    const int rounds = argc > 2 ? juce::jmax (1, juce::String (argv[2]).getIntValue()) : 3;

    auto rin = brvn::rinXmlTest::makeLargeDocument (participants);
    juce::TemporaryFile file (".rin");

    const auto writeSeconds = bestOf (rounds, [&] { brvn::RinXmlEncoder::writeToFile (rin, file.getFile()); });
    const auto bytes = file.getFile().getSize();

    int decodedParticipants = 0;
    const auto readSeconds = bestOf (rounds,
                                     [&]
                                     {
                                         auto result = brvn::RinXmlDecoder::decodeFile (file.getFile());
                                         decodedParticipants = result.rin.participantList.size();
                                     });

    std::cout << "RIN 1.1 document: " << participants << " participants (+4), 4 roles each, "
              << juce::String ((double) bytes / (1024.0 * 1024.0), 2) << " MiB; best of " << rounds << std::endl;
    std::cout << "  write (build + safe write):        " << juce::String (writeSeconds * 1000.0, 1) << " ms, "
              << juce::String (megabytesPerSecond (bytes, writeSeconds), 1) << " MB/s" << std::endl;
    std::cout << "  read (checks + parse + document):  " << juce::String (readSeconds * 1000.0, 1) << " ms, "
              << juce::String (megabytesPerSecond (bytes, readSeconds), 1) << " MB/s (" << decodedParticipants
              << " participants read)" << std::endl;

    const auto xmllint = brvn::rinXmlTest::findProgramOnPath ("xmllint");

    if (! xmllint.existsAsFile())
    {
        std::cout << "  xmllint --noout:                   not installed" << std::endl;
        return 0;
    }

    const auto lintSeconds = bestOf (
        rounds,
        [&]
        {
            juce::ChildProcess lint;
            lint.start (juce::StringArray { xmllint.getFullPathName(), "--noout", file.getFile().getFullPathName() });
            lint.waitForProcessToFinish (60000);
        });

    std::cout << "  xmllint --noout (process included): " << juce::String (lintSeconds * 1000.0, 1) << " ms, "
              << juce::String (megabytesPerSecond (bytes, lintSeconds), 1) << " MB/s" << std::endl;
    return 0;
}
