// The long lists of the desktop program with many entries: the generated codes, the published
// entries and the cloud projects. Not a test: it prints figures. The main window is signed in
// to the stand-in service (in this process, on 127.0.0.1), which holds the entries; each list
// is opened as a user opens it, then scrolled, and the cloud projects are filtered.
//
//   list_benchmark [codes=50000] [entries=3000,10000] [projects=2000] [parse=1] [costs=1] [people=2000]
//
// The published entries are those of a label: each the recording a real upload posts (its
// people with their details and roles, organisations, the album), as the stand-in stores it
// (about 14 KB), ten to a release.
//
// Figures, in milliseconds: "shown" is the time from the click until the list holds every
// entry and no progress window is left; "stall" is the longest time the window did not answer
// (its message thread was busy) from the click until a quiet moment after that; "scroll" and
// "filter" are the median and the longest of the steps (a scroll by half a view, with the
// window painted; a key typed into the search field, or deleted, until the list has changed and
// the window is painted). "peak" is the process's largest resident memory while the list
// opened (the kernel's high-water mark, reset before the click), and how far it rose above the
// memory in use at the click; it includes the stand-in's one text of the reply it sends.
//
// "parse" reads replies at the bound of lists as the published-entries page reads them (one
// entry at a time, brvn::json::forEachArrayElement) and as the codes page does (whole): the
// most tiny entries a list may have, tiny entries filling the body cap (refused at the bound),
// and real-size entries filling it. Each line gives the time of the parse and its peak memory
// above what was in use before it (the reply's text is already in memory then).
//
// "costs" times each step between a transfer and the page, for a real-size reply and for one
// at its bound: the request log (ten real entries, 43,000 cover pictures, values of a
// megabyte), the response headers (a reply's own, and 14,000 distinct names), the texts made
// of a real title and of one of a megabyte (file name, escaped path, other names, what a cell
// shows), the codes and cloud-project pages with thirty rows of megabyte titles, and the
// memory of lists of two million values read one entry at a time and whole, and of a
// transfer of a 250 MiB list. Each "cost" line gives the time and the peak memory above what
// was in use before the step.
#include "codes/CodeTestSupport.h"
#include "codes/CodeView.h"
#include "publishing/CloudProjectThreads.h"
#include "publishing/CloudProjectsComponent.h"
#include "participants/ParticipantEditorContainer.h"
#include "publishing/PublishingTestWindow.h"
#include "publishing/ReceivedProjectNotifier.h"
#include "web/ApiLogger.h"
#include "web/ApiWrapper.h"
#include "shell/Application.h"
#include "web/UserSession.h"

#include "TolerateXErrors.h" // after the framework's headers, which say which system this is

#include <StandInMalformed.h>
#include <StandInProjects.h>
#include <StandInUploads.h>
#include <brvn_data_structures/helpers/brvn_JsonLists.h>
#include <brvn_data_structures/text/brvn_ShownText.h>

#include <fstream>
#include <iostream>

namespace
{
using namespace ondara::testing;

double now() { return juce::Time::getMillisecondCounterHiRes(); }

/** A field of /proc/self/status in MiB ("VmRSS", "VmHWM"), -1 where there is none. */
double statusMiB (const std::string& field)
{
    std::ifstream status ("/proc/self/status");
    std::string line;

    while (std::getline (status, line))
        if (line.rfind (field + ":", 0) == 0)
            return std::atof (line.c_str() + field.size() + 1) / 1024.0;

    return -1.0;
}

/** Starts the kernel's high-water mark of resident memory again from what is in use now. */
void resetPeakMemory() { std::ofstream ("/proc/self/clear_refs") << "5"; }

/** The longest time the message thread takes to run a message: a thread of its own posts one,
    waits until it has run, and posts the next. */
class StallProbe : private juce::Thread
{
public:
    StallProbe() : juce::Thread ("stall probe") { startThread(); }
    ~StallProbe() override { stopThread (-1); }

    void reset()
    {
        longest = 0.0;
        markFromNow();
    }

    double longestMs() const { return longest; }

    /** Starts a second measure now, beside the longest since reset(): a message posted before
        and answered after counts from now. */
    void markFromNow()
    {
        longestSinceMark = 0.0;
        mark = now();
    }

    double longestSinceMarkMs() const { return longestSinceMark; }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            auto answered = std::make_shared<juce::WaitableEvent>();
            const auto posted = now();
            juce::MessageManager::callAsync ([answered] { answered->signal(); });

            while (! answered->wait (20))
                if (threadShouldExit())
                    return;

            const auto answeredAt = now();
            longest = juce::jmax (longest.load(), answeredAt - posted);
            longestSinceMark = juce::jmax (longestSinceMark.load(), answeredAt - juce::jmax (posted, mark.load()));
            wait (2);
        }
    }

    std::atomic<double> longest { 0.0 }, longestSinceMark { 0.0 }, mark { 0.0 };
};

bool noProgressWindow()
{
    for (auto* box : openAlerts())
        if (box->getName().endsWith ("..."))
            return false;

    return true;
}

struct Figures
{
    double shown = -1.0, stall = 0.0, memoryBefore = 0.0, memoryPeak = 0.0;
    std::vector<double> steps;

    static juce::String median (std::vector<double> values)
    {
        if (values.empty())
            return "-";

        std::sort (values.begin(), values.end());
        return juce::String (values[values.size() / 2], 1);
    }

    static juce::String longest (const std::vector<double>& values)
    {
        return values.empty() ? juce::String ("-") : juce::String (*std::max_element (values.begin(), values.end()), 1);
    }
};

/** Figures that start now, after a quiet moment: the peak memory and the stall probe begin
    again. */
Figures beginFigures (StallProbe& probe, int quietMs)
{
    Figures figures;
    pumpFor (quietMs);
    resetPeakMemory();
    figures.memoryBefore = statusMiB ("VmRSS");
    probe.reset();
    return figures;
}

/** Clicks, then waits until the list is complete and the window is quiet. */
Figures open (StallProbe& probe, juce::Component& button, const std::function<bool()>& complete)
{
    auto figures = beginFigures (probe, 300);
    const auto start = now();
    WindowInput::click (button);

    if (pumpUntil ([&] { return complete() && noProgressWindow(); }, 600000))
        figures.shown = now() - start;

    pumpFor (300);
    figures.stall = probe.longestMs();
    figures.memoryPeak = statusMiB ("VmHWM");
    return figures;
}

/** Scrolls the list's page down by half a view at a time, then to its middle and its end,
    painting the window after each step; a mouse move over the list follows each step, as the
    pointer stays where it was. */
void scrollThrough (juce::Component& list,
                    juce::Component& window,
                    Figures& figures,
                    const juce::String& shot,
                    int steps = 12)
{
    auto* viewport = list.findParentComponentOfClass<juce::Viewport>();

    if (viewport == nullptr)
        return;

    for (int i = 1; i <= steps; ++i)
    {
        const auto start = now();
        // Half a view at a time, then to the middle of the page and to its end.
        const auto maxY = juce::jmax (0, viewport->getViewedComponent()->getHeight() - viewport->getViewHeight());
        const auto y = i == steps - 1 ? maxY / 2 : i == steps ? maxY : i * viewport->getViewHeight() / 2;
        viewport->setViewPosition (0, juce::jmin (maxY, y));
        WindowInput::send (*viewport, viewport->getLocalBounds().getCentre(), {});

        if (auto* peer = window.getPeer())
            peer->performAnyPendingRepaintsNow();

        figures.steps.push_back (now() - start);
        pumpFor (20);

        if (i == steps - 1)
            saveWindowShot (window, shot + "_middle");
    }

    viewport->setViewPosition (0, 0);
    pumpFor (100);
}

void print (const char* list, int count, const Figures& figures, const char* steps)
{
    std::cout << list << " (" << count << "): shown " << juce::roundToInt (figures.shown) << " ms, longest stall "
              << juce::roundToInt (figures.stall) << " ms, " << steps << " median " << Figures::median (figures.steps)
              << " ms, longest " << Figures::longest (figures.steps) << " ms, peak "
              << juce::roundToInt (figures.memoryPeak) << " MiB ("
              << juce::roundToInt (figures.memoryPeak - figures.memoryBefore) << " MiB above the "
              << juce::roundToInt (figures.memoryBefore) << " MiB at the click)" << std::endl;
}

/** The stand-in with the test's settings, and limits that let the large lists arrive. */
struct BenchFixture : public ShellTestFixture
{
    BenchFixture() { setDefaultLimits ({ 20000, 120000 }); }
};

/** Opens the list with the button, scrolls it and prints its figures; pictures of the window
    at the top and in the middle go to the temporary folder. */
void measureList (StallProbe& probe,
                  juce::Component& button,
                  const std::function<bool()>& complete,
                  juce::Component& list,
                  juce::Component& window,
                  const char* name,
                  int count)
{
    auto figures = open (probe, button, complete);
    const auto shot = "bench_" + juce::String (name).replaceCharacter (' ', '_');
    scrollThrough (list, window, figures, shot);
    print (name, count, figures, "scroll step");
    saveWindowShot (window, shot);
}

//==============================================================================
void measureParse (const char* name, const juce::String& text, const std::function<brvn::json::ParseResult()>& parse)
{
    pumpFor (50);
    resetPeakMemory();
    const auto before = statusMiB ("VmRSS");
    const auto start = now();
    const auto outcome = parse();
    const auto took = now() - start;
    const auto peak = statusMiB ("VmHWM");
    std::cout << "parse, " << name << " (" << juce::roundToInt ((double) text.getNumBytesAsUTF8() / (1024.0 * 1024.0))
              << " MiB): " << (outcome.wasOk() ? "read" : "refused (" + outcome.error + ")") << " in "
              << juce::roundToInt (took) << " ms, peak " << juce::roundToInt (peak - before) << " MiB above the "
              << juce::roundToInt (before) << " MiB before it" << std::endl;
}

void benchmarkParse()
{
    const auto bounds = brvn::json::listBounds;
    const auto cap = (size_t) brvn::WebTransfer::Limits().maxListBodyBytes;
    int entries = 0;
    const auto streamed = [&] (const juce::String& text)
    {
        return [&text, &entries]
        {
            entries = 0;
            return brvn::json::forEachArrayElement (text,
                                                    [&] (const juce::var& entry)
                                                    {
                                                        entries += entry.isObject() ? 1 : 0;
                                                        return true;
                                                    });
        };
    };
    const auto whole = [] (const juce::String& text)
    {
        return [&text]
        {
            juce::var value;
            return brvn::json::parse (text, value, brvn::json::listBounds);
        };
    };
    const auto listOf = [] (const std::string& entry, size_t count)
    {
        std::string text = "[";
        text.reserve (count * (entry.size() + 1) + 2);

        for (size_t i = 0; i < count; ++i)
            text += (i > 0 ? "," : "") + entry;

        return str (text + "]");
    };

    {
        const auto atBound = listOf ("{}", (size_t) bounds.maxElements);
        measureParse ("the bound's number of tiny entries, one at a time", atBound, streamed (atBound));
        measureParse ("the bound's number of tiny entries, whole", atBound, whole (atBound));
    }
    {
        const auto filling = listOf ("{}", cap / 3);
        measureParse ("tiny entries filling the cap, one at a time", filling, streamed (filling));
        measureParse ("tiny entries filling the cap, whole", filling, whole (filling));
    }
    {
        const auto filling = listOf (R"({"id":1234567})", cap / 15);
        measureParse ("{\"id\":N} entries filling the cap, one at a time", filling, streamed (filling));
    }

    // Real-size entries as the stand-in lists them, as many as the cap holds.
    BenchFixture fixture;
    const auto userId = brvn::standin::accounts::demoAccount().id;
    const auto one = realUploadJson (str (userId));
    brvn::standin::uploads::publishMany (fixture.service, userId, one, 1);
    const auto entryBytes = brvn::standin::uploads::recordings (fixture.service).front().size();
    // The list's text holds a little more than the stored entries: most of the cap.
    const auto count = (int) ((double) cap * 0.95 / (double) (entryBytes + 16));
    brvn::standin::uploads::publishMany (fixture.service, userId, one, count - 1);

    brvn::WebTransfer::Request request;
    request.address = str (fixture.service.webRoot() + brvn::standin::accounts::apiPath (fixture.service)
                           + "recordings/users/" + userId);
    request.headers = { "Quillon-User-Id: " + str (userId),
                        "Quillon-User-Token: " + str (brvn::standin::accounts::openSession (fixture.service, userId)) };
    request.growingList = true;
    request.totalMs = 600000;
    const auto reply = brvn::WebTransfer::perform (request);
    std::cout << "parse: " << count << " real-size entries of " << entryBytes << " bytes"
              << (reply.succeeded() ? "" : " (the list did not come: " + reply.error + ")") << std::endl;
    measureParse ("real-size entries filling the cap, one at a time", reply.body, streamed (reply.body));
    std::cout << "parse: " << entries << " entries handed over" << std::endl;
}

void benchmarkCodes (StallProbe& probe, int count, const std::string& longTitle = {})
{
    BenchFixture fixture;
    const auto userId = brvn::standin::accounts::demoAccount().id;
    const auto grids = count / 5, isrcs = count - grids;

    auto codes = [&longTitle] (int n, bool grid)
    {
        std::string json = "[";

        for (int i = 0; i < n; ++i)
        {
            json += (i > 0 ? "," : "");
            json += R"({"created_at":"2026-01-)" + std::to_string (1 + i % 28) + R"(","main_artist":"Artist )"
                    + std::to_string (i % 300) + R"(","title":")"
                    + (longTitle.empty() ? "Song " + std::to_string (i) : longTitle) + R"(","version":")"
                    + (i % 3 == 0 ? "Live" : "") + R"(",)" + (grid ? "" : R"("duration":210,)") + R"("identifier":")"
                    + (grid ? "A1" : "QZ") + std::to_string (1000000 + i) + R"("})";
        }

        return json + "]";
    };

    fixture.service.setState ("codes.isrc." + userId, codes (isrcs, false));
    fixture.service.setState ("codes.grid." + userId, codes (grids, true));

    CodesWindow ui (fixture);
    ui.window.setSize (1400, 900);
    auto& view = ui.view();
    measureList (
        probe,
        ui.main.navigationBar->codesButton,
        [&] { return view.isrcTable.getNumRows() == isrcs && view.gridTable.getNumRows() == grids; },
        view,
        ui.window,
        longTitle.empty() ? "generated codes" : "generated codes, titles of a megabyte",
        count);
}

void benchmarkEntries (StallProbe& probe, int count)
{
    BenchFixture fixture;
    const auto userId = brvn::standin::accounts::demoAccount().id;

    brvn::standin::uploads::publishMany (fixture.service, userId, realUploadJson (str (userId)), count);
    size_t bytes = 0;

    for (auto& entry : brvn::standin::uploads::recordings (fixture.service))
        bytes += entry.size();

    std::cout << "published entries: " << count << " of " << (count > 0 ? bytes / (size_t) count : 0)
              << " bytes on average (" << juce::roundToInt ((double) bytes / (1024.0 * 1024.0)) << " MiB)" << std::endl;

    // The stand-in makes each entry's text for its list once: asked once here, its cost is not
    // counted in the window's figures.
    {
        brvn::WebTransfer::Request warmUp;
        warmUp.address = str (fixture.service.webRoot() + brvn::standin::accounts::apiPath (fixture.service)
                              + "recordings/users/" + userId);
        warmUp.headers = { "Quillon-User-Id: " + str (userId),
                           "Quillon-User-Token: "
                               + str (brvn::standin::accounts::openSession (fixture.service, userId)) };
        warmUp.growingList = true;
        warmUp.totalMs = 600000;
        brvn::WebTransfer::perform (warmUp);
    }

    SignedInWindow ui (fixture);
    ui.window.setSize (1400, 900);
    auto& page = ui.dashboard().entriesContainer;
    measureList (
        probe,
        ui.dashboard().menu.publishedButton,
        [&]
        {
            return page.recordingsList.getNumRows() == count
                   || openAlertTitles().contains ("Could not retrieve published credits");
        },
        page,
        ui.window,
        "published entries",
        count);

    if (page.recordingsList.getNumRows() != count)
        std::cout << "published entries (" << count
                  << "): the list did not open: " << openAlertTitles().joinIntoString (", ") << " ("
                  << page.recordingsList.getNumRows() << " rows)" << std::endl;

    closeAlerts();
}

void benchmarkProjects (StallProbe& probe, int count, const std::string& longTitle = {})
{
    BenchFixture fixture;
    const auto demo = brvn::standin::accounts::demoAccount();
    brvn::standin::accounts::Account sender;
    sender.id = "2002";
    sender.email = "rene@mirola.test";
    sender.password = "rene-password";
    sender.name = sender.firstName = "Rene";
    sender.lastName = "Second";
    brvn::standin::accounts::addAccount (fixture.service, sender);
    const auto projectJson =
        juce::JSON::toString (brvn::CloudProjectJSON::fromRIN (makeDocument ({ "T", "A", "", "", "", "", "", {} })),
                              true)
            .toStdString();

    for (int i = 0; i < count; ++i)
        brvn::standin::projects::addTransfer (
            fixture.service,
            sender.id,
            demo.email,
            longTitle.empty() ? "Song " + std::to_string (i) + (i % 3 == 0 ? " Blue" : " Red") : longTitle,
            "Artist " + std::to_string (i % 50),
            "",
            projectJson);

    SignedInMainWindow ui (fixture);
    ui.window.setSize (1400, 900);
    WindowInput::click (ui.main.navigationBar->cloudProjectsButton);
    pumpUntil ([&] { return ui.main.getCurrentPage() == ui.main.cloudProjects.get(); }, 5000);
    auto& page = *ui.main.cloudProjects;
    auto& dashboard = page.receivedDashboard;
    measureList (
        probe,
        page.menu.receivedButton,
        [&] { return dashboard.table.getNumRows() == count; },
        dashboard,
        ui.window,
        longTitle.empty() ? "cloud projects" : "cloud projects, titles of a megabyte",
        count);

    if (! longTitle.empty())
        return;

    // Each key narrows or widens the list: "b" keeps a third of the projects (the "Blue" ones),
    // "bx" none; the deletions bring them back.
    Figures filter;
    juce::StringArray shownCounts;

    for (const auto& key : { juce::KeyPress ('b', {}, 'b'),
                             juce::KeyPress ('x', {}, 'x'),
                             juce::KeyPress (juce::KeyPress::backspaceKey),
                             juce::KeyPress (juce::KeyPress::backspaceKey) })
    {
        // A box that has just closed may hand the focus back late: click again then.
        for (int attempt = 0; attempt < 5 && ! dashboard.searchField.hasKeyboardFocus (true); ++attempt)
            WindowInput::click (dashboard.searchField);

        pumpFor (100);
        probe.reset();
        const auto start = now();
        const auto before = dashboard.table.getNumRows();

        if (auto* peer = dashboard.searchField.getPeer())
            peer->handleKeyPress (key);

        // The field reports its change on a later turn of the message loop.
        pumpUntil ([&] { return dashboard.table.getNumRows() != before; }, 60000);

        if (auto* peer = ui.window.getPeer())
            peer->performAnyPendingRepaintsNow();

        filter.steps.push_back (now() - start);
        shownCounts.add (juce::String (dashboard.table.getNumRows()));
        pumpFor (100);
        filter.stall = juce::jmax (filter.stall, probe.longestMs());
    }

    std::cout << "cloud projects (" << count << "): filter key median " << Figures::median (filter.steps)
              << " ms, longest " << Figures::longest (filter.steps) << " ms, longest stall "
              << juce::roundToInt (filter.stall)
              << " ms (rows shown after each key: " << shownCounts.joinIntoString (", ") << ")" << std::endl;
}

/** A file of many people opened at start with a session kept from the last run, as
    `MirolaOndara people.rin` opens it: the session is checked behind its progress window while
    the file is read and its participant page is built. Prints the time until the page is shown
    with every row, the longest stall of the window from its start until it is quiet (past the
    background build of the first rows' forms), the time the window took to build before it
    showed and the longest stall once it showed, and the peak memory; then the same for the
    file loaded again over itself. */
void benchmarkDocument (StallProbe& probe, int people)
{
    BenchFixture fixture;
    fixture.signInDemoAccount();
    {
        UserSession session;
        session.setSessionPersistence (true);
        session.write();
    }

    const auto file = fixture.folder.getChildFile ("people.rin");
    brvn::RinXmlEncoder::writeToFile (brvn::rinXmlTest::makeLargeDocument (people), file);
    const auto bytes = file.getSize();

    auto figures = beginFigures (probe, 100);
    const auto start = now();

    juce::ApplicationCommandManager commands;
    MainWindow window ("Mirola Ondara", commands);
    window.setVisible (true);
    const auto built = now() - start;
    probe.markFromNow();
    auto& main = *window.mainComponent;
    Application::openRinInMainWindow (&window, file.getFullPathName());

    auto& editor = main.getEditor();
    pumpUntil ([&] { return ! main.loginContainer->isVisible() && noProgressWindow(); }, 600000);
    editor.navigationMenu.buttons[1]->triggerClick();
    auto* list = dynamic_cast<ParticipantEditorContainer*> (editor.content.participants.page.get());

    const auto rows = editor.editorState.editorRin.rin.participantList.tree.getNumChildren();

    if (pumpUntil ([&] { return list != nullptr && list->isShowing() && list->editors.size() == rows; }, 600000))
        figures.shown = now() - start;

    // Past the one second after which the first rows' forms are built in the background.
    pumpFor (3000);
    figures.stall = probe.longestMs();
    const auto stallShown = probe.longestSinceMarkMs();
    figures.memoryPeak = statusMiB ("VmHWM");

    std::cout << "document (" << people << " people, " << rows << " rows, "
              << juce::roundToInt ((double) bytes / 1024.0)
              << " KiB), opened at start with a kept session: participant page shown "
              << juce::roundToInt (figures.shown) << " ms, longest stall " << juce::roundToInt (figures.stall)
              << " ms (the window built in " << juce::roundToInt (built)
              << " ms before it shows; once shown, longest stall " << juce::roundToInt (stallShown) << " ms), peak "
              << juce::roundToInt (figures.memoryPeak) << " MiB ("
              << juce::roundToInt (figures.memoryPeak - figures.memoryBefore) << " MiB above the "
              << juce::roundToInt (figures.memoryBefore) << " MiB before the window)" << std::endl;
    saveWindowShot (window, "bench_document_participants");

    // The same file loaded again over itself, as File > Load RIN loads it: the page that
    // shows every row gives way to the new one.
    auto again = beginFigures (probe, 300);
    const auto loadStart = now();
    bool loaded = false;
    juce::MessageManager::callAsync (
        [&]
        {
            editor.loadRinFileWithWarnings (file, true, false);
            loaded = true;
        });

    if (pumpUntil ([&] { return loaded && list->editors.size() == rows && ! list->isAddingRows(); }, 600000))
        again.shown = now() - loadStart;

    pumpFor (3000);
    again.stall = probe.longestMs();
    again.memoryPeak = statusMiB ("VmHWM");

    std::cout << "document (" << people << " people), loaded again over itself: every row in "
              << juce::roundToInt (again.shown) << " ms, longest stall " << juce::roundToInt (again.stall)
              << " ms, peak " << juce::roundToInt (again.memoryPeak) << " MiB" << std::endl;
}
} // namespace

//==============================================================================
/** Runs a step once and prints its time and the peak of resident memory above what was in
    use before it. */
void measureStep (const juce::String& name, const std::function<void()>& step)
{
    pumpFor (20);
    resetPeakMemory();
    const auto before = statusMiB ("VmRSS");
    const auto start = now();
    step();
    const auto took = now() - start;
    const auto peak = statusMiB ("VmHWM");
    std::cout << "cost, " << name << ": " << juce::String (took, 1) << " ms, peak " << juce::roundToInt (peak - before)
              << " MiB above the " << juce::roundToInt (before) << " MiB before it" << std::endl;
}

/** Each step between a transfer and the page, for a real-size reply and for one at its bound:
    the request log, the response headers, the texts made of values (file names, escapes,
    splits, what a cell shows), the pages drawing values of a megabyte, and the memory of the
    lists read one entry at a time. */
void benchmarkCosts (StallProbe& probe)
{
    BenchFixture fixture;
    const auto userId = brvn::standin::accounts::demoAccount().id;
    const auto realEntry = realUploadJson (str (userId));
    std::string realList = "[";

    for (int i = 0; i < 10; ++i)
        realList += (i > 0 ? "," : "") + realEntry;

    const auto realReply = str (realList + "]");
    juce::String pictures, valuesOfAMegabyte;

    for (const auto& c : brvn::standin::malformed::costlyReplies())
        if (c.label == "43,000 cover pictures")
            pictures = str (c.reply.body);
        else if (c.label == "values of a megabyte")
            valuesOfAMegabyte = str (c.reply.body);

    // A list of 250 MiB, nearly all of it white space, as the transfer receives it, its length
    // announced and not.
    for (const bool announced : { true, false })
    {
        auto blank =
            brvn::standin::Reply::streamed (200, (size_t) 250 * 1024 * 1024, 65536, 0, announced, "application/json");
        blank.streamFill = ' ';
        blank.streamChunked = ! announced;
        fixture.service.scriptNext (blank);
        brvn::WebTransfer::Request request;
        request.address = str (fixture.service.webRoot() + "/api/maintenance");
        request.growingList = true;
        request.totalMs = 600000;
        measureStep (juce::String ("a transfer of a 250 MiB list, its length ")
                         + (announced ? "announced" : "not announced"),
                     [&request]
                     {
                         const auto result = brvn::WebTransfer::perform (request);
                         std::cout << "  (" << result.body.getNumBytesAsUTF8() << " bytes"
                                   << (result.succeeded() ? "" : ", " + result.error) << ")" << std::endl;
                     });
    }

    // The lists' memory: two million values in 99,999 entries, read as the pages read them, and
    // as a parse of the whole text does.
    std::string entry = R"({"id": 1, "a": [[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[]]})";
    std::string many;

    for (int i = 0; i < 99999; ++i)
        many += (i > 0 ? "," : "") + entry;

    const auto codesReply = str ("{\"codes\": [" + many + "]}");
    const auto projectsReply = str ("{\"received\": [" + many + "]}");
    measureStep ("the codes list of two million values (" + juce::String (codesReply.getNumBytesAsUTF8() >> 20)
                     + " MiB), one code at a time",
                 [&]
                 {
                     GetCodesThread codes (nullptr);
                     codes.takeCodes (200, codesReply, false);
                 });
    measureStep ("the received projects of two million values, as the poll reads them",
                 [&] { ReceivedProjectNotifier::receivedIdsOfText (projectsReply); });
    measureStep ("the same list parsed whole",
                 [&]
                 {
                     juce::var value;
                     brvn::json::parse (codesReply, value, brvn::json::listBounds);
                 });

    // The request log.
    for (const auto& [name, body] : { std::pair { "ten real entries", realReply },
                                      std::pair { "43,000 cover pictures", pictures },
                                      std::pair { "values of a megabyte", valuesOfAMegabyte } })
        measureStep (
            juce::String ("the request log, ") + name + " (" + juce::String (body.getNumBytesAsUTF8() >> 10) + " KiB)",
            [&body = body] { ApiLogger::makeRecord ("GET", "https://example.test/api", {}, {}, 200, {}, body); });

    // The response headers: a reply's few, and as many distinct names as libcurl takes.
    for (const auto& c : brvn::standin::malformed::costlyReplies())
    {
        if (c.label != "14,000 distinct header names")
            continue;

        for (const auto& reply : { brvn::standin::Reply::json (200, "[]"), c.reply })
        {
            fixture.service.scriptNext (reply);
            brvn::WebTransfer::Request request;
            request.address = str (fixture.service.webRoot() + "/api/maintenance");
            measureStep ("a transfer with " + juce::String ((int) reply.headers.size()) + " extra header names",
                         [&request]
                         {
                             const auto result = brvn::WebTransfer::perform (request);
                             brvn::StringPairArray::toString (result.responseHeaders, ", ");

                             if (! result.succeeded())
                                 std::cout << "  (no reply: " << result.error << ")" << std::endl;
                         });
        }
    }

    // Texts made of values, for a real title and one of a megabyte.
    const auto megabyte =
        juce::String::repeatedString (juce::String::fromUTF8 ("\xd8\xb9\xd9\x86\xd9\x88\xd8\xa7\xd9\x86 "), 90000);

    for (const auto& [name, text] : { std::pair { "a real title", juce::String ("Song Title - Artist") },
                                      std::pair { "a title of a megabyte", megabyte } })
    {
        measureStep (juce::String ("the file name of ") + name,
                     [&text = text] { brvn::fileHelpers::makeSafeFileName (text + ".rin"); });
        measureStep (juce::String ("the escaped path of ") + name,
                     [&text = text] { ApiWrapper::percentEncode (text); });
        measureStep (juce::String ("the other names of ") + name,
                     [&text = text] { brvn::otherNames::split (text + ", " + text); });
        measureStep (juce::String ("what a cell shows of ") + name,
                     [&text = text] { brvn::shownText (text, brvn::charactersThatFit (400.0f, 16.0f)); });
    }

    // The pages, with thirty rows of megabyte titles (Arabic words, the longest to lay out).
    benchmarkCodes (probe, 30, megabyte.toStdString());
    benchmarkProjects (probe, 30, megabyte.toStdString());
}

int main (int argc, char** argv)
{
    const auto arg = [&] (int i, int fallback) { return argc > i ? juce::jmax (0, std::atoi (argv[i])) : fallback; };
    const auto codes = arg (1, 50000), projects = arg (3, 2000), parse = arg (4, 1), costs = arg (5, 1),
               people = arg (6, 2000);
    juce::Array<int> entries { 3000, 10000 };

    if (argc > 2)
    {
        entries.clear();

        for (const auto& count : juce::StringArray::fromTokens (argv[2], ",", {}))
            entries.add (juce::jmax (0, count.getIntValue()));
    }

    brvnTests::tolerateXErrors();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    {
        StallProbe probe;

        if (codes > 0)
            benchmarkCodes (probe, codes);

        for (const auto count : entries)
            if (count > 0)
                benchmarkEntries (probe, count);

        if (projects > 0)
            benchmarkProjects (probe, projects);

        if (parse > 0)
            benchmarkParse();

        if (costs > 0)
            benchmarkCosts (probe);

        if (people > 0)
            benchmarkDocument (probe, people);
    }

    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
