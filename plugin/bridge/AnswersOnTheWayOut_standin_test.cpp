/*
 * Follows answers from the project tree along two routes, a RIN file and a project sent to the
 * cloud, and checks that they arrive. One overload of answersOf turns a tree into lines of text,
 * the other does so for the JSON the service holds. A case fills a small project; it is exported
 * and imported in one tree, which must read the same as before, and then sent from the untouched
 * project, whose received form must match the text in the table. The fixture's service is signed
 * in to once and serves all cases.
 */
#include "BridgeTestFixtures.h"
#include "ImportExportComponentBase.h"
#include "web/testing/PluginStandInFixture.h"

#include <brvn_mirola_core/brvn_mirola_core.h>

namespace
{
using namespace bridgeFixtures;

/** The answers that have no other way out than the export and the send: the label question,
    the union session rows and the publishers' PROs typed on the songwriter step. */
juce::String answersOf (const juce::ValueTree& root)
{
    // The label question has three states, which is why the value is tested for empty text before
    // it is read as true or false. Empty gives "unanswered", true gives the label's name, and both
    // false and "0" give "Indie".
    const auto info = child (root, ids::EditSongInfoGroup);
    const auto isLabel = info[ids::isLabel];
    juce::StringArray lines;
    lines.add ("label: "
               + (isLabel.toString().isEmpty()  ? juce::String ("unanswered")
                  : rinBridge::isTrue (isLabel) ? info[ids::recordLabelName].toString()
                                                : juce::String ("Indie")));

    // The times are listed as the text in the tree, without parsing, so a file that brought back
    // "09:45" for "9:45 AM" would count as a difference.
    for (const auto& row : child (info, ids::SessionComponent))
        lines.add ("session: " + row[ids::sessionStudio].toString() + " " + row[ids::sessionStartTime].toString()
                   + " - " + row[ids::sessionEndTime].toString());

    for (const auto& credit : child (root, ids::CreditGroup))
        for (const auto& entry : child (credit, ids::SongWriterComponent))
            lines.add ("publisher: " + entry[ids::publisherName].toString() + " " + entry[ids::pro].toString());

    return lines.joinIntoString ("\n");
}

/** The same answers as the cloud receives them in a sent project. */
juce::String answersOf (const juce::var& project)
{
    juce::StringArray lines;
    // JSON text keeps a real false apart from a key that is absent, which a conversion to bool
    // would not.
    lines.add ("isIndie: " + juce::JSON::toString (project["isIndie"]));
    lines.add ("includesUnionSessions: " + juce::JSON::toString (project["includesUnionSessions"]));

    // Sessions refer to their studio by a number, so the names have to be collected before the
    // sessions are listed. An id that no studio has gives an empty name and thereby a line that
    // does not match.
    std::map<int, juce::String> studioNames;

    // getArray returns null when the value is not an array, so a project without this list adds no
    // lines instead of failing here. The lists below are treated alike.
    if (auto* studios = project["studios"].getArray())
        for (const auto& studio : *studios)
            studioNames[(int) studio["id"]] = studio["name"].toString();

    if (auto* sessions = project["sessions"].getArray())
        for (const auto& session : *sessions)
        {
            const auto time = [&] (const char* key)
            {
                // fromISO8601 gives a time of zero for text it cannot parse, so a missing time
                // becomes "unset". formatted works in local time, which is why the expected texts
                // hold the hours as they were typed, whatever zone the test runs in.
                const auto parsed = juce::Time::fromISO8601 (session[key].toString());
                return parsed.toMilliseconds() == 0 ? juce::String ("unset") : parsed.formatted ("%Y-%m-%d %H:%M");
            };
            lines.add ("session: " + studioNames[(int) session["studio"]] + " " + time ("startTime") + " - "
                       + time ("endTime"));
        }

    if (auto* publishers = project["publishers"].getArray())
        for (const auto& publisher : *publishers)
            lines.add ("publisher: " + publisher["name"].toString() + " " + publisher["pro"].toString());

    return lines.joinIntoString ("\n");
}

/** A studio the credits used (so that it leaves as a studio) and a songwriter credit. */
juce::ValueTree projectWithStudio()
{
    // The roles refer to the studios by "s1" and "s2", while the session rows added later use the
    // studio's name, so both have to agree with the entries made here.
    auto root = pluginState::createDefaultState();
    child (root, ids::CreditGroup).setProperty (ids::song, "Night Drive", nullptr);
    child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Sunset Sound", "s1"), nullptr);
    child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Abbey Road", "s2"), nullptr);
    auto ann = makeCredit ("Ann Lee");
    addRoles (ann, "s1", "Tracking", { "Composer" });
    addRoles (ann, "s2", "Mixing", { "Producer" });
    child (root, ids::CreditGroup).appendChild (ann, nullptr);
    return root;
}

void addSession (juce::ValueTree& root, const juce::String& studio, const juce::String& start, const juce::String& end)
{
    // The list is a handle on the project's own node, so the append changes root. Rows are
    // numbered by the children already there: the first gets the prefix and 0, the next the prefix
    // and 1.
    auto list = child (child (root, ids::EditSongInfoGroup), ids::SessionComponent);
    juce::ValueTree row (ids::sessionRowPrefix + juce::String (list.getNumChildren()));
    row.setProperty (ids::sessionStudio, studio, nullptr);
    row.setProperty (ids::sessionStartTime, start, nullptr);
    row.setProperty (ids::sessionEndTime, end, nullptr);
    list.appendChild (row, nullptr);
}

// isLabel is a juce::var so that a case can store the bool false as well as the text "0", which is
// what a bool becomes once the state has been saved as text.
void answerLabel (juce::ValueTree& root, const juce::var& isLabel, const juce::String& name)
{
    auto info = child (root, ids::EditSongInfoGroup);
    info.setProperty (ids::isLabel, isLabel, nullptr);
    info.setProperty (ids::recordLabelName, name, nullptr);
}
} // namespace

class AnswersOnTheWayOutStandInTest final : public juce::UnitTest
{
public:
    AnswersOnTheWayOutStandInTest() : juce::UnitTest ("Plug-in answers in files and sent projects", "corvina") {}

    void runTest() override
    {
        beginTest ("Indie, union session times and publishers' PROs reach the file and come back, and reach the "
                   "service");
        {
            struct Case
            {
                const char* label;
                std::function<void (juce::ValueTree&)> fill;
                juce::String sent; // the answers of the project the service received
            };

            // A label and an unanswered question both leave as isIndie false; only the explicit
            // "no label" gives true, stored as a bool or as "0".
            const Case cases[] = {
                { "Indie ticked",
                  [] (juce::ValueTree& root) { answerLabel (root, false, {}); },
                  "isIndie: true\nincludesUnionSessions: false" },
                { "Indie ticked, as after a host restore",
                  [] (juce::ValueTree& root) { answerLabel (root, "0", {}); },
                  "isIndie: true\nincludesUnionSessions: false" },
                { "a record label",
                  [] (juce::ValueTree& root) { answerLabel (root, true, "Sub Pop"); },
                  "isIndie: false\nincludesUnionSessions: false" },
                { "the label question unanswered",
                  [] (juce::ValueTree&) {},
                  "isIndie: false\nincludesUnionSessions: false" },
                { "union sessions on the day of recording, one without its times",
                  [] (juce::ValueTree& root)
                  {
                      // The rows hold only a time of day, and the date comes from this property:
                      // "9:45 AM" becomes 2021-03-07 09:45. "12:15 AM" must become 00:15 and
                      // "12:00 PM" must stay 12:00, the two places where a twelve-hour clock is
                      // easily misread. "Other" is no time and arrives unset, yet its session is
                      // still sent.
                      child (root, ids::EditSongInfoGroup).setProperty (ids::dateOfRecording, "2021-03-07", nullptr);
                      addSession (root, "Abbey Road", "9:45 AM", "12:00 PM");
                      addSession (root, "Sunset Sound", "12:15 AM", "11:45 PM");
                      addSession (root, "Sunset Sound", "Other", "Other");
                  },
                  "isIndie: false\nincludesUnionSessions: true\n"
                  "session: Abbey Road 2021-03-07 09:45 - 2021-03-07 12:00\n"
                  "session: Sunset Sound 2021-03-07 00:15 - 2021-03-07 23:45\n"
                  "session: Sunset Sound unset - unset" },
                { "publishers with the PROs typed for them",
                  [] (juce::ValueTree& root)
                  {
                      // The publisher's own entry has just a name. The PRO is on the credit's
                      // entry for that publisher, so the sent publisher has to combine the two by
                      // name.
                      child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("North Star Music"), nullptr);
                      child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("Harbour Songs"), nullptr);
                      auto ann = child (root, ids::CreditGroup).getChild (0);
                      addPublisher (ann, "North Star Music", "ASCAP", "60");
                      addPublisher (ann, "Harbour Songs", "BMI", "40");
                  },
                  "isIndie: false\nincludesUnionSessions: false\n"
                  "publisher: North Star Music ASCAP\npublisher: Harbour Songs BMI" },
            };

            brvn::pluginTests::StandInFixture cloud;
            const auto token = cloud.signIn();

            for (const auto& c : cases)
            {
                // Built anew for each case, so one case's rows and publishers never add to the
                // next one's.
                auto project = projectWithStudio();
                c.fill (project);
                const auto entered = answersOf (project);

                // Exported to a file and imported again.
                auto root = pluginState::createDefaultState();
                // Copies the content into a separate tree. The import writes to root, and project
                // has to stay as it was entered because the send below starts from it.
                root.copyPropertiesAndChildrenFrom (project, nullptr);
                // Declared before the menu that is given them, so they are destroyed after it.
                juce::UndoManager first, second;
                struct Menu final : ImportExportComponentBase
                {
                    using ImportExportComponentBase::ImportExportComponentBase;
                } menu (root, first, second);

                // Deletes its file when it goes out of scope, so each case writes to a file of its
                // own.
                const juce::TemporaryFile file (".rin");
                expect (menu.exportRinFile (file.getFile()), c.label);
                expect (menu.importRinFile (file.getFile()).imported, c.label);
                expectEquals (answersOf (root), entered, c.label);

                // Sent as the send pop-up sends it, and read back as the service stored it.
                brvn::SendProjectThread send;
                send.email = "demo@mirola.test";
                send.token = juce::String (token);
                send.receivingEmail = "demo@mirola.test";
                send.title = "Night Drive";
                // Made from project and not from the imported root, so a loss on the way through
                // the file cannot be mistaken for one in the send.
                send.project = brvn::CloudProjectJSON::fromRIN (rinBridge::convertValueTreeToRin (project));
                // The order counts: wasSuccessful is asked only once run has come back with a
                // result that is not negative.
                expect (cloud.run (send) >= 0 && send.wasSuccessful(), c.label);
                // The service keeps the recording as UTF-8 text, so it is decoded as such before
                // the parse. Reading it here tests what was stored, not what the client meant to
                // send.
                const auto received = juce::JSON::parse (
                    juce::String::fromUTF8 (cloud.service.getState ("corvina.last-recording").c_str()));
                expectEquals (answersOf (received), c.sent, c.label);
            }
        }
    }
};

static AnswersOnTheWayOutStandInTest answersOnTheWayOutStandInTest;
