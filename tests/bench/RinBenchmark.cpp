// The RIN reader and writer beside xmllint, on album-session files of two sizes. Not a test: it
// prints figures. Every measurement is a process of its own (this program in a child mode, or
// xmllint), timed from outside and inside, with its peak memory from the kernel; the median of
// the rounds is shown.
//
//   rin_benchmark [people=5000] [factor=4] [rounds=3] [smallParties=200000] [--before PROGRAM]
//
// --before names this benchmark as built from an earlier commit (scripts/bench-reader builds
// one): its decode is measured beside this one's, in turns with it and xmllint, on the same
// RIN 1.1 and RIN 1.0 files, and the summary at the end gives both.
//
// Child modes (used by the run above): decode FILE | encode FILE OUT | decode-many FILE...
// To profile by hand: make PEOPLE SMALL(0|1) FILE [10] writes one file of the shape measured
// (10: in RIN 1.0).
#include <brvn_rin/brvn_rin.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

#include <iostream>

#if JUCE_LINUX || JUCE_MAC
 #include <sys/resource.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

namespace
{
//==============================================================================
double secondsNow() { return juce::Time::getMillisecondCounterHiRes() / 1000.0; }

// The peak resident memory of this process so far, in KiB (0 where the system does not say).
long peakKiBSoFar()
{
#if JUCE_LINUX || JUCE_MAC
    rusage usage {};

    if (::getrusage (RUSAGE_SELF, &usage) != 0)
        return 0;

 #if JUCE_MAC
    return (long) (usage.ru_maxrss / 1024);
 #else
    return (long) usage.ru_maxrss;
 #endif
#else
    return 0;
#endif
}

int childMain (const juce::StringArray& args)
{
    juce::Logger::setCurrentLogger (nullptr);
    const auto mode = args[0];

    // Nothing at all: what starting this program costs (only the reader's and writer's own
    // libraries; the desktop program also loads its GUI libraries), to be told from a child's
    // work.
    if (mode == "start")
    {
        std::cout << "ok 0" << std::endl;
        return 0;
    }

    if (mode == "decode")
    {
        // The process's peak before the decode (its libraries, the runtime), so the decode's own
        // memory can be told from the program's.
        const auto startKiB = peakKiBSoFar();
        const auto start = secondsNow();
        const auto result = brvn::RinXmlDecoder::decodeFile (juce::File (args[1]));
        const auto seconds = secondsNow() - start;
        std::cout << (result.decoded ? "ok " : "failed ") << seconds << " " << result.rin.participantList.size() << " "
                  << startKiB << std::endl;
        return result.decoded ? 0 : 1;
    }

    if (mode == "encode")
    {
        // The whole save, and the text alone (without the write to disk and its sync).
        const auto result = brvn::RinXmlDecoder::decodeFile (juce::File (args[1]));
        const auto start = secondsNow();
        const bool written = result.decoded && brvn::RinXmlEncoder::writeToFile (result.rin, juce::File (args[2]));
        const auto seconds = secondsNow() - start;
        const auto textStart = secondsNow();
        const auto text = brvn::RinXmlEncoder::createDocumentText (result.rin, "album.rin");
        const auto textSeconds = secondsNow() - textStart;
        std::cout << (written ? "ok " : "failed ") << seconds << " " << textSeconds << " " << text.length()
                  << std::endl;
        return written ? 0 : 1;
    }

    if (mode == "decode-many")
    {
        const auto start = secondsNow();
        bool all = true;

        for (int i = 1; i < args.size(); ++i)
            all = brvn::RinXmlDecoder::decodeFile (juce::File (args[i])).decoded && all;

        std::cout << (all ? "ok " : "failed ") << (secondsNow() - start) << std::endl;
        return all ? 0 : 1;
    }

    if (mode == "make")
    {
        // A file of the benchmark's shape to profile by hand: make <people> <small: 0 or 1> <file>
        const bool written = juce::File (args[3]).replaceWithText (
            brvn::rinXmlTest::makeOtherProducersAlbumSession (args[1].getIntValue(), args[2] == "1", args[4] == "10"));
        return written ? 0 : 1;
    }

    std::cerr << "unknown mode " << mode << std::endl;
    return 2;
}

//==============================================================================
struct Run
{
    bool ok = false;
    double wallSeconds = 0, cpuSeconds = 0, innerSeconds = 0, secondFigure = 0;
    double peakMiB = 0;
    double startMiB = 0; // the peak before the measured work began, where the child tells it
};

// One child process: its wall time, its own reported time and its peak resident memory.
Run runProcess (const juce::StringArray& command, size_t addressSpaceLimit = 0)
{
    Run run;
#if JUCE_LINUX || JUCE_MAC
    int pipeFds[2];

    if (::pipe (pipeFds) != 0)
        return run;

    std::vector<std::string> storage;
    for (const auto& a : command)
        storage.push_back (a.toStdString());

    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back (s.data());
    argv.push_back (nullptr);

    const auto start = secondsNow();
    const auto pid = ::fork();

    if (pid == 0)
    {
        ::dup2 (pipeFds[1], STDOUT_FILENO);
        ::close (pipeFds[0]);
        ::close (pipeFds[1]);

        if (addressSpaceLimit > 0)
        {
            rlimit limit { (rlim_t) addressSpaceLimit, (rlim_t) addressSpaceLimit };
            ::setrlimit (RLIMIT_AS, &limit);
        }

        ::execv (argv[0], argv.data());
        ::_exit (127);
    }

    ::close (pipeFds[1]);
    std::string output;
    char buffer[4096];

    for (ssize_t got; (got = ::read (pipeFds[0], buffer, sizeof (buffer))) > 0;)
        output.append (buffer, (size_t) got);

    ::close (pipeFds[0]);
    int status = 0;
    rusage usage {};
    ::wait4 (pid, &status, 0, &usage);
    run.wallSeconds = secondsNow() - start;
    // On a shared machine the wall time depends on what else runs; the processor time the
    // child used does not.
    run.cpuSeconds = (double) (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                     + (double) (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1.0e6;
    run.ok = WIFEXITED (status) && WEXITSTATUS (status) == 0;
 #if JUCE_MAC
    run.peakMiB = (double) usage.ru_maxrss / (1024.0 * 1024.0);
 #else
    run.peakMiB = (double) usage.ru_maxrss / 1024.0;
 #endif
    const auto words = juce::StringArray::fromTokens (juce::String (output), " \n", {});
    run.innerSeconds = words.size() > 1 ? words[1].getDoubleValue() : run.wallSeconds;
    run.secondFigure = words.size() > 2 ? words[2].getDoubleValue() : 0.0;
    run.startMiB = words.size() > 3 ? words[3].getDoubleValue() / 1024.0 : 0.0;
#else
    juce::ignoreUnused (command, addressSpaceLimit);
#endif
    return run;
}

Run medianOf (int rounds, const std::function<Run()>& measure)
{
    std::vector<Run> runs;

    for (int i = 0; i < rounds; ++i)
        runs.push_back (measure());

    const auto median = [&] (double Run::*field)
    {
        std::vector<double> values;
        for (const auto& r : runs)
            values.push_back (r.*field);
        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    };

    Run result;
    result.ok = std::all_of (runs.begin(), runs.end(), [] (const Run& r) { return r.ok; });
    result.wallSeconds = median (&Run::wallSeconds);
    result.cpuSeconds = median (&Run::cpuSeconds);
    result.innerSeconds = median (&Run::innerSeconds);
    result.secondFigure = median (&Run::secondFigure);
    result.peakMiB = median (&Run::peakMiB);
    result.startMiB = median (&Run::startMiB);
    return result;
}

juce::String figure (double value, int decimals = 3) { return juce::String (value, decimals); }

struct SizeFigures
{
    Run decode, encode, lintInput, lintOutput, start;
    double inputMiB = 0, outputMiB = 0;
};

void printRow (const juce::String& name, const Run& run, const juce::String& extra = {})
{
    std::cout << "  " << name.paddedRight (' ', 34) << (run.ok ? "" : "FAILED ") << figure (run.wallSeconds)
              << " s process (" << figure (run.cpuSeconds) << " s CPU), " << figure (run.innerSeconds)
              << " s inside, peak " << figure (run.peakMiB, 1) << " MiB" << extra << std::endl;
}

SizeFigures measureSize (const juce::String& self,
                         const juce::String& xmllint,
                         const juce::File& folder,
                         int people,
                         int rounds)
{
    SizeFigures f;
    const auto input = folder.getChildFile ("album-" + juce::String (people) + ".rin");
    const auto output = folder.getChildFile ("album-" + juce::String (people) + "-written.rin");
    // Made by a child: a forked child starts with its parent's peak memory, so the parent
    // stays as small as it was at its start.
    runProcess ({ self, "make", juce::String (people), "0", input.getFullPathName() });
    f.inputMiB = (double) input.getSize() / (1024.0 * 1024.0);

    f.decode = medianOf (rounds, [&] { return runProcess ({ self, "decode", input.getFullPathName() }); });
    f.start = medianOf (rounds, [&] { return runProcess ({ self, "start" }); });
    f.encode = medianOf (rounds,
                         [&] {
                             return runProcess ({ self, "encode", input.getFullPathName(), output.getFullPathName() });
                         });
    f.outputMiB = (double) output.getSize() / (1024.0 * 1024.0);

    if (xmllint.isNotEmpty())
    {
        f.lintInput = medianOf (rounds, [&] { return runProcess ({ xmllint, "--noout", input.getFullPathName() }); });
        f.lintOutput = medianOf (rounds, [&] { return runProcess ({ xmllint, "--noout", output.getFullPathName() }); });

        // xmllint's own start: its peak on a document of one element.
        const auto tiny = folder.getChildFile ("tiny.xml");
        tiny.replaceWithText ("<a/>");
        f.lintInput.startMiB = medianOf (rounds,
                                         [&] {
                                             return runProcess ({ xmllint, "--noout", tiny.getFullPathName() });
                                         })
                                   .peakMiB;
        tiny.deleteFile();
    }

    std::cout << people << " people: file " << figure (f.inputMiB, 2) << " MiB, written " << figure (f.outputMiB, 2)
              << " MiB (median of " << rounds << ")" << std::endl;
    printRow ("decode (decodeFile)", f.decode);
    printRow ("encode (writeToFile)", f.encode, ", the text alone " + figure (f.encode.secondFigure) + " s");

    if (xmllint.isNotEmpty())
    {
        printRow ("xmllint --noout, the file", f.lintInput);
        printRow ("xmllint --noout, the written file", f.lintOutput);
        std::cout << "  decode: " << figure (f.lintInput.wallSeconds / f.decode.wallSeconds, 2)
                  << "x xmllint's speed (process), "
                  << figure (f.lintInput.wallSeconds / juce::jmax (1.0e-6, f.decode.wallSeconds - f.start.wallSeconds),
                             2)
                  << "x (process less this program's start, " << figure (f.start.wallSeconds) << " s), "
                  << figure (f.lintInput.wallSeconds / f.decode.innerSeconds, 2) << "x (decode alone), "
                  << figure (f.lintInput.cpuSeconds / f.decode.cpuSeconds, 2) << "x (CPU time of the processes); peak "
                  << figure (f.decode.peakMiB / f.lintInput.peakMiB, 2) << "x xmllint's" << std::endl;
        const auto ownDecode = f.decode.peakMiB - f.decode.startMiB,
                   ownLint = f.lintInput.peakMiB - f.lintInput.startMiB;
        std::cout << "  memory of the parse alone (peak less the process's before it): decode " << figure (ownDecode, 1)
                  << " MiB, xmllint " << figure (ownLint, 1) << " MiB (" << figure (ownDecode / ownLint, 2) << "x)"
                  << std::endl;
        std::cout << "  encode: " << figure (f.lintOutput.wallSeconds / f.encode.innerSeconds, 2)
                  << "x the speed of xmllint parsing the written file (the text alone "
                  << figure (f.lintOutput.wallSeconds / f.encode.secondFigure, 2) << "x)" << std::endl;
    }

    input.deleteFile();
    output.deleteFile();
    return f;
}

/** One file's decode by this program, by the earlier one where there is one, and xmllint's
    parse of it, each a process of its own, taken in turns so that a change in the machine's
    load falls on all three alike. */
struct DecodeFigures
{
    juce::String version;
    int people = 0;
    double fileMiB = 0;
    Run decode, before, lint;
};

DecodeFigures measureDecodes (const juce::String& self,
                              const juce::String& before,
                              const juce::String& xmllint,
                              const juce::File& folder,
                              int people,
                              bool rin1p0,
                              int rounds)
{
    DecodeFigures f;
    f.version = rin1p0 ? "1.0" : "1.1";
    f.people = people;
    const auto input = folder.getChildFile ("decode-" + f.version + "-" + juce::String (people) + ".rin");
    runProcess ({ self, "make", juce::String (people), "0", input.getFullPathName(), rin1p0 ? "10" : "11" });
    f.fileMiB = (double) input.getSize() / (1024.0 * 1024.0);

    std::vector<Run> decodes, befores, lints;

    for (int i = 0; i < rounds; ++i)
    {
        decodes.push_back (runProcess ({ self, "decode", input.getFullPathName() }));

        if (before.isNotEmpty())
            befores.push_back (runProcess ({ before, "decode", input.getFullPathName() }));

        if (xmllint.isNotEmpty())
            lints.push_back (runProcess ({ xmllint, "--noout", input.getFullPathName() }));
    }

    const auto medianRun = [] (const std::vector<Run>& runs)
    {
        size_t next = 0;
        return runs.empty() ? Run() : medianOf ((int) runs.size(), [&] { return runs[next++]; });
    };

    f.decode = medianRun (decodes);
    f.before = medianRun (befores);
    f.lint = medianRun (lints);
    input.deleteFile();

    std::cout << "RIN " << f.version << ", " << people << " people (" << figure (f.fileMiB, 2) << " MiB), median of "
              << rounds << " in turns:" << std::endl;
    printRow ("decode", f.decode);

    if (before.isNotEmpty())
        printRow ("decode, the earlier commit", f.before);

    if (xmllint.isNotEmpty())
        printRow ("xmllint --noout", f.lint);

    return f;
}

juce::String ratio (double numerator, double denominator)
{
    return denominator > 0 && numerator > 0 ? figure (numerator / denominator, 2) + "x" : juce::String ("-");
}

/** The decode figures in one table: time and peak as whole processes, the speed as xmllint's
    time over the decode's (above 1: faster than xmllint), the memory as the decode's peak over
    xmllint's (below 1: less). */
void printSummary (const std::vector<DecodeFigures>& rows, bool withBefore)
{
    std::cout << "Summary: decode beside xmllint --noout on the same file, whole processes (median):" << std::endl;
    std::cout << "  RIN  people   file MiB   decode s   peak MiB  xmllint s   peak MiB   speed  memory";

    if (withBefore)
        std::cout << "   earlier s   peak MiB   speed  memory";

    std::cout << std::endl;

    for (const auto& row : rows)
    {
        std::cout << "  " << row.version.paddedRight (' ', 4) << juce::String (row.people).paddedLeft (' ', 7)
                  << figure (row.fileMiB, 2).paddedLeft (' ', 11)
                  << figure (row.decode.wallSeconds).paddedLeft (' ', 11)
                  << figure (row.decode.peakMiB, 1).paddedLeft (' ', 11)
                  << figure (row.lint.wallSeconds).paddedLeft (' ', 11)
                  << figure (row.lint.peakMiB, 1).paddedLeft (' ', 11)
                  << ratio (row.lint.wallSeconds, row.decode.wallSeconds).paddedLeft (' ', 8)
                  << ratio (row.decode.peakMiB, row.lint.peakMiB).paddedLeft (' ', 8);

        if (withBefore)
            std::cout << figure (row.before.wallSeconds).paddedLeft (' ', 12)
                      << figure (row.before.peakMiB, 1).paddedLeft (' ', 11)
                      << ratio (row.lint.wallSeconds, row.before.wallSeconds).paddedLeft (' ', 8)
                      << ratio (row.before.peakMiB, row.lint.peakMiB).paddedLeft (' ', 8);

        std::cout << std::endl;
    }

    if (withBefore)
        for (const auto& row : rows)
            std::cout << "  RIN " << row.version << ", " << row.people << " people: decode "
                      << ratio (row.decode.wallSeconds, row.before.wallSeconds) << " the earlier commit's time ("
                      << ratio (row.decode.innerSeconds, row.before.innerSeconds) << " the decode alone, "
                      << ratio (row.decode.cpuSeconds, row.before.cpuSeconds) << " its CPU time), peak "
                      << ratio (row.decode.peakMiB, row.before.peakMiB) << " (before the decode "
                      << figure (row.decode.startMiB, 1) << " MiB, the earlier's " << figure (row.before.startMiB, 1)
                      << " MiB)" << std::endl;
}

/** What flushing a save to the disk costs: the whole save (the text, the write, the flush of
    the file and of its folder, the rename) beside the text alone and the same bytes written
    without a flush. In this process, on the disk of the temporary folder. */
void measureFlushedSave (const juce::File& folder, int people, int rounds)
{
    const auto decoded =
        brvn::RinXmlDecoder::decodeText (brvn::rinXmlTest::makeOtherProducersAlbumSession (people, false));
    const auto target = folder.getChildFile ("saved-" + juce::String (people) + ".rin");
    const auto unflushed = folder.getChildFile ("unflushed-" + juce::String (people) + ".rin");
    std::vector<double> saves, texts, plainWrites;
    bool ok = decoded.decoded;
    size_t bytes = 0;

    for (int i = 0; ok && i < juce::jmax (3, rounds); ++i)
    {
        auto start = secondsNow();
        ok = brvn::RinXmlEncoder::saveToFile (decoded.rin, target).wasOk();
        saves.push_back (secondsNow() - start);

        start = secondsNow();
        const auto text = brvn::RinXmlEncoder::createDocumentText (decoded.rin, target.getFileName());
        texts.push_back (secondsNow() - start);
        bytes = text.getNumBytesAsUTF8();

        start = secondsNow();
        ok = unflushed.replaceWithData (text.toRawUTF8(), bytes) && ok;
        plainWrites.push_back (secondsNow() - start);
    }

    const auto median = [] (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2] * 1000.0;
    };

    std::cout
        << "  "
        << (juce::String (people) + " people (" + figure ((double) bytes / 1024.0, 1) + " KiB):").paddedRight (' ', 34)
        << (ok ? "" : "FAILED ") << figure (median (saves), 2) << " ms the flushed save, of which the text "
        << figure (median (texts), 2) << " ms and the write with its flushes "
        << figure (median (saves) - median (texts), 2) << " ms; the same bytes written without a flush "
        << figure (median (plainWrites), 2) << " ms (median of " << saves.size() << ")" << std::endl;
    target.deleteFile();
    unflushed.deleteFile();
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    juce::String before;

    for (int i = 1; i < argc; ++i)
    {
        if (juce::String (argv[i]) == "--before" && i + 1 < argc)
            before = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]).getFullPathName();
        else
            args.add (argv[i]);
    }

    // A child measures the reader or writer alone: it starts none of the GUI's machinery.
    if (args.size() > 0 && ! args[0].containsOnly ("0123456789"))
        return childMain (args);

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const int people = args.size() > 0 ? juce::jmax (50, args[0].getIntValue()) : 5000;
    const int factor = args.size() > 1 ? juce::jmax (2, args[1].getIntValue()) : 4;
    const int rounds = args.size() > 2 ? juce::jmax (1, args[2].getIntValue()) : 3;
    const int smallParties = args.size() > 3 ? juce::jmax (1, args[3].getIntValue()) : 200000;

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    juce::String xmllint;

    for (const auto& folder :
         juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (xmllint.isEmpty() && juce::File::isAbsolutePath (folder)
            && juce::File (folder).getChildFile ("xmllint").existsAsFile())
            xmllint = juce::File (folder).getChildFile ("xmllint").getFullPathName();

    if (xmllint.isEmpty())
        std::cout << "xmllint is not installed: only this program's figures" << std::endl;

    if (before.isNotEmpty() && ! juce::File (before).existsAsFile())
    {
        std::cout << "no earlier program at " << before << std::endl;
        return 1;
    }

    juce::TemporaryFile folderHolder;
    const auto folder = folderHolder.getFile();
    folder.createDirectory();

    const auto small = measureSize (self, xmllint, folder, people, rounds);
    const auto large = measureSize (self, xmllint, folder, people * factor, rounds);

    std::cout << "growth for " << factor << "x the people: decode "
              << figure (large.decode.innerSeconds / small.decode.innerSeconds, 2) << "x (process "
              << figure (large.decode.wallSeconds / small.decode.wallSeconds, 2) << "x), encode "
              << figure (large.encode.innerSeconds / small.encode.innerSeconds, 2) << "x (the text alone "
              << figure (large.encode.secondFigure / small.encode.secondFigure, 2) << "x), file "
              << figure (large.inputMiB / small.inputMiB, 2) << "x" << std::endl;

    // What the editor does when an album is opened: 20 typical files one after another.
    juce::StringArray many { self, "decode-many" }, lintMany { xmllint, "--noout" };

    for (int i = 0; i < 20; ++i)
    {
        const auto file = folder.getChildFile ("track-" + juce::String (i + 1) + ".rin");
        file.replaceWithText (brvn::rinXmlTest::makeOtherProducersAlbumSession (30, false));
        many.add (file.getFullPathName());
        lintMany.add (file.getFullPathName());
    }

    std::cout << "20 files of 30 people each, one process:" << std::endl;
    printRow ("decode one after another", medianOf (rounds, [&] { return runProcess (many); }));

    if (xmllint.isNotEmpty())
        printRow ("xmllint --noout over the 20", medianOf (rounds, [&] { return runProcess (lintMany); }));

    // A file of many small parties, below the input cap, in a 2 GiB address space.
    const auto crowd = folder.getChildFile ("crowd.rin");
    runProcess ({ self, "make", juce::String (smallParties), "1", crowd.getFullPathName() });
    std::cout << smallParties << " small parties (" << figure ((double) crowd.getSize() / (1024.0 * 1024.0), 1)
              << " MiB) in a 2 GiB address space:" << std::endl;
    printRow ("decode", runProcess ({ self, "decode", crowd.getFullPathName() }, (size_t) 2 * 1024 * 1024 * 1024));

    if (xmllint.isNotEmpty())
        printRow ("xmllint --noout", runProcess ({ xmllint, "--noout", crowd.getFullPathName() }));

    // Both versions at both sizes, beside the earlier commit's decode where one is given.
    std::vector<DecodeFigures> decodes;

    for (const bool rin1p0 : { false, true })
        for (const auto count : { people, people * factor })
            decodes.push_back (measureDecodes (self, before, xmllint, folder, count, rin1p0, rounds));

    // Last: it builds its documents in this process, which then starts no more children.
    std::cout << "The cost of a save flushed to the disk, in " << folder.getParentDirectory().getFullPathName() << ":"
              << std::endl;

    for (const auto saved : { 24, 20000 })
        measureFlushedSave (folder, saved, rounds);

    printSummary (decodes, before.isNotEmpty());

    folder.deleteRecursively();
    return 0;
}
