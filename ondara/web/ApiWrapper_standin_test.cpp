/*
 * Exercises ApiWrapper from call to wire against a service on this computer: the cases script a
 * reply, send a request, then compare the Reply, the request the service recorded and the log
 * text. One fixture serves them all, so a case that changes the session, the active user or the
 * service's state puts it back before the next begins. Where the recorded request cannot show the
 * bytes as sent, captureRequestHead() reads them from a plain socket. The static object at the end
 * registers the test with JUCE.
 */
#include "ApiWrapper.h"
#include "WebTestFixture.h"

#include <thread>

namespace
{
using brvn::standin::RecordedRequest;
using brvn::standin::Reply;
using ondara::testing::str;

// The text "<missing>" keeps an absent part distinct from an empty one, so a comparison fails with
// a readable value and no null pointer is followed.
juce::String partText (const RecordedRequest& request, const std::string& name)
{
    auto* part = request.part (name);
    return part != nullptr ? str (part->content) : juce::String ("<missing>");
}

/** Runs the request against a one-shot listener on 127.0.0.1 and returns the request's head
    (request line and header lines) exactly as it arrived. */
juce::String captureRequestHead (const std::function<void (const juce::String& root)>& sendRequest)
{
    juce::StreamingSocket listener;
    // Port 0 lets the system choose a free port, which getBoundPort() reports below. Listening
    // starts before the thread does, so a connection made before the thread waits for it is queued
    // and not refused.
    listener.createListener (0, "127.0.0.1");
    juce::String head;

    // The thread writes head through a reference, so the function may read it only after join().
    std::thread server (
        [&listener, &head]
        {
            std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

            // No connection arrives when sendRequest() never connected and the listener was
            // closed; the thread must then end so that join() can return.
            if (connection == nullptr)
                return;

            char buffer[4096];

            // The head may arrive in several pieces, so reading goes on until the blank line that
            // ends it. Three seconds of silence end the loop as well, which keeps a broken client
            // from hanging the test.
            while (! head.contains ("\r\n\r\n") && connection->waitUntilReady (true, 3000) == 1)
            {
                // The argument false returns whatever has arrived. Waiting for the full 4096 bytes
                // would block, because the client sends a shorter head and then waits for its
                // reply.
                const auto n = connection->read (buffer, (int) sizeof (buffer), false);

                if (n <= 0)
                    break;

                head += juce::String::fromUTF8 (buffer, n);
            }

            // A whole reply lets the client finish at once: the length of 2 matches "{}", and
            // closing the connection afterwards is announced.
            const char reply[] =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
            // sizeof counts the terminating null of the literal; without the - 1 it would go out
            // as a byte beyond the announced body.
            connection->write (reply, (int) sizeof (reply) - 1);
        });

    // Blocks until the client has its reply, so the listener is closed only after the exchange is
    // over.
    sendRequest ("http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/");
    // Closing has to come before joining: it releases a thread still waiting for a connection,
    // which join() would otherwise wait for without end.
    listener.close();
    server.join();
    // The end marker is kept, so the last header line still has its "\r\n" and can be matched like
    // the others.
    return head.upToFirstOccurrenceOf ("\r\n\r\n", true, false);
}

// Runs its cases in a fixed order over one fixture. The log grows from case to case, so a check
// for text that must be new compares against a copy taken before the request.
class ApiWrapperTest final : public juce::UnitTest
{
public:
    ApiWrapperTest() : juce::UnitTest ("Web API client", "ondara") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;
        expect (fixture.port > 0, "stand-in started");
        // The id and token that most of the header checks below expect.
        fixture.writeSession ("42", "tok-42");
        const auto api = juce::String (service.baseUrl()) + "/api/";

        // Falls back to an empty request when none was recorded, so the comparisons fail with a
        // message instead of reading an empty optional.
        auto last = [&service]() { return service.lastRequest().value_or (RecordedRequest {}); };

        beginTest ("JSON requests: method, address, body and the header lines in order");
        {
            ApiWrapper client;
            // The batch ids cover zero, a positive and a negative number: only 0 may leave the
            // header out, which shows up as an empty batchLine.
            const struct
            {
                bool usePut;
                int batch;
                const char* method;
                const char* batchLine;
            } cases[] = { { true, 0, "PUT", "" }, { false, 12, "POST", "12" }, { false, -3, "POST", "-3" } };

            for (auto& c : cases)
            {
                // A status of 201 shows that the number is passed on unchanged and not reduced to
                // 200 for success.
                service.scriptNext (Reply::json (201, "{\"ok\":true}"));
                int status = 0;
                const auto answer = client.sendJson ("surge/recordings",
                                                     "{\"title\":\"a\"}",
                                                     (c.usePut ? ApiWrapper::Method::put : ApiWrapper::Method::post),
                                                     c.batch);
                status = answer.status;
                const auto body = answer.body;

                expectEquals (body, juce::String ("{\"ok\":true}"));
                expectEquals (status, 201);
                const auto request = last();
                expectEquals (str (request.method), juce::String (c.method));
                expectEquals (str (request.path), juce::String ("/api/surge/recordings"));
                expectEquals (str (request.body), juce::String ("{\"title\":\"a\"}"));
                expectEquals (str (request.header ("content-type")), juce::String ("application/json"));
                expectEquals (str (request.header ("quillon-user-id")), juce::String ("42"));
                expectEquals (str (request.header ("quillon-user-token")), juce::String ("tok-42"));
                expectEquals (str (request.header ("quillon-batch-id")), juce::String (c.batchLine));
            }

            const auto log = fixture.logText();
            // Pins the layout of the record: for JSON requests the header lines follow one another
            // with a plain "\n", and only the first is indented.
            expect (
                log.contains (
                    "API Request: PUT " + api
                    + "surge/recordings\r\n\tRequest headers:\n\t"
                      "Content-Type: application/json\nQuillon-User-Id: 42\nQuillon-User-Token: ********\nRequest body:"),
                log);
            expect (log.contains ("Quillon-User-Token: ********\nQuillon-Batch-Id: -3\nRequest body:"), log);
            // Looks at the whole log, so the token may not appear in any other place either, such
            // as an address or a body.
            expect (! log.contains ("tok-42"));
        }

        beginTest ("getFromModel builds the address and percent-encodes the search text");
        {
            ApiWrapper client;
            // Covers both path forms, a search with a space, a slash and a non-ASCII letter, and
            // an empty id, which leaves the address ending in "/".
            const struct
            {
                const char* model;
                const char* id;
                bool userScoped;
                juce::String search;
                const char* path;
            } cases[] = {
                { "professionals", "7", true, {}, "/api/professionals/users/7" },
                { "professionals",
                  "7",
                  false,
                  juce::String::fromUTF8 (u8"a b/\u00fc"),
                  "/api/professionals/7/search/a%20b%2F%C3%BC" },
                { "users", "first-time", false, {}, "/api/users/first-time" },
                { "batch", "", false, {}, "/api/batch/" },
            };

            for (auto& c : cases)
            {
                // A search of "" adds no "/search/" part. forUser() returns a changed copy, so its
                // result has to be the one that is passed on.
                const auto query = ApiWrapper::ModelQuery().withSearch (c.search);
                client.getFromModel (c.model, c.id, c.userScoped ? query.forUser() : query);
                expectEquals (str (last().method), juce::String ("GET"));
                expect (last().body.empty());
                // The stand-in decodes the path; the raw address is in the log.
                expect (fixture.logText().contains ("API Request: GET " + juce::String (service.baseUrl()) + c.path
                                                    + "\r\n"),
                        c.path);
            }

            expectEquals (str (last().header ("quillon-user-token")), juce::String ("tok-42"));
        }

        beginTest ("an identifier that could change the path is refused before sending");
        {
            ApiWrapper client;
            // The first four hold a forbidden sequence; "." contains none and is refused only as a
            // whole identifier.
            const char* unsafe[] = { "../admin", "7/extra", "7?x=1", "7#top", "." };

            for (auto* id : unsafe)
            {
                // Emptied for each id, so the check after the loop speaks for the two requests of
                // this id alone.
                service.clearJournal();
                // Both calls are made while the list is built, before the first pass through the
                // loop.
                for (const auto& answer :
                     { client.getFromModel ("professionals", id), client.deleteFromModel ("entries", id) })
                {
                    expectEquals (answer.body, juce::String());
                    expectEquals (answer.status, 0);
                    expect (answer.failure == brvn::WebTransfer::Failure::refusedAddress, id);
                }

                expect (service.journal().empty(), id);
            }

            // A space does not change the path, so it is encoded and sent. The service shows it
            // decoded again, which is why the raw "a%20b" is looked for in the log.
            service.scriptNext (Reply::json (200, "{}"));
            client.deleteFromModel ("recordings", "a b");
            expectEquals (str (last().method), juce::String ("DELETE"));
            expectEquals (str (last().path), juce::String ("/api/recordings/a b"));
            expect (fixture.logText().contains ("DELETE " + api + "recordings/a%20b"));
        }

        beginTest ("unlogged reads write no record and work without a status");
        {
            ApiWrapper client;
            service.scriptNext (Reply::json (200, "{\"sent\":[],\"received\":[]}"));
            // The log as it stood before the request; an unlogged read must leave it equal to the
            // last character.
            const auto before = fixture.logText();

            expectEquals (client.getCloudProjectsJson (ApiWrapper::Logging::unlogged).body,
                          juce::String ("{\"sent\":[],\"received\":[]}"));
            expectEquals (str (last().path), juce::String ("/api/corvina/ondara/list"));
            expectEquals (fixture.logText(), before);

            // The same call with its default argument does write a record, so the silence above
            // comes from the flag and not from the address.
            service.scriptNext (Reply::json (200, "{}"));
            client.getCloudProjectsJson();
            expect (fixture.logText().contains ("corvina/ondara/list\r\n")
                    && fixture.logText().contains ("Response status: 200\n"));
        }

        beginTest ("error statuses return the body and are logged at ERROR");
        {
            ApiWrapper client;
            // A 422 is a whole reply, so the caller still gets the body and can show the service's
            // message.
            service.scriptNext (Reply::json (422, "{\"message\":\"The title is required.\"}"));
            int status = 0;
            const auto answer = client.sendReportGeneratorJson ("{}");
            status = answer.status;
            const auto body = answer.body;

            expectEquals (status, 422);
            expectEquals (body, juce::String ("{\"message\":\"The title is required.\"}"));
            expectEquals (str (last().path), juce::String ("/api/report-generator/request"));
            expect (fixture.logText().contains ("[ERROR] "), fixture.logText());
        }

        beginTest ("without a reply the body is empty, the status 0, and only getFromModel warns");
        {
            ApiWrapper client;
            service.scriptNext (Reply::dropped());
            // Starts at a number other than the expected 0, so the check cannot pass on a leftover
            // value.
            int status = 304;
            auto answer = client.sendJson ("surge/recordings", "{}");
            status = answer.status;
            expectEquals (answer.body, juce::String());
            expectEquals (status, 0);

            // Lasts until the end of this block, so the requests below are sent to an address that
            // gives no reply. The file store and split-sheet addresses keep their present values.
            const auto settings = std::make_unique<brvn::ServiceSettings::ScopedOverride> (
                ondara::testing::WebTestFixture::unusedAddress(),
                service.fileStoreRoot() + "/",
                service.splitSheetRoot() + "/");
            // Taken after the dropped request above, so only what getFromModel() writes is judged.
            const auto before = fixture.logText();
            status = 304;
            answer = client.getFromModel (
                "entries", "3", ApiWrapper::ModelQuery().withLogging (ApiWrapper::Logging::unlogged));
            status = answer.status;
            expectEquals (answer.body, juce::String());
            expectEquals (status, 0);
            // Cuts off the older log, so startsWith() below proves that the warning is the first
            // thing added.
            const auto added = fixture.logText().substring (before.length());
            expect (added.startsWith ("[WARN] ")
                        && added.contains (" - Input stream could not be opened for http://127.0.0.1:")
                        && added.contains ("/api/entries/3\r\n\t"),
                    added);
            // The query was unlogged and had no reply, so the warning must stand alone without a
            // request record.
            expect (! added.contains ("API Request"));
            // A request without an answer does not count as maintenance; only status 500 does.
            expect (! ApiWrapper::isUndergoingMaintenance (client.askMaintenance()));
        }

        beginTest ("a silent server ends in the stall limit, not a hang");
        {
            ApiWrapper client;
            auto started = juce::Time::getMillisecondCounter();

            // The reply is due after 8 seconds and the check below allows less than 7, so passing
            // means that the client gave up by itself and did not simply receive the late answer.
            service.scriptNext (Reply::delayed (8000, Reply::json (200, "{}")));
            int status = 304;
            auto answer = client.sendJson ("surge/recordings", "{}");
            status = answer.status;
            expectEquals (answer.body, juce::String());
            expectEquals (status, 0);
            // The counter is unsigned, so the difference stays right even if it wraps around
            // between the two readings.
            expect (juce::Time::getMillisecondCounter() - started < 7000, "the stream gave up");

            // libcurl averages the speed over a few seconds, so the multipart stall is noticed
            // a little after the limit.
            started = juce::Time::getMillisecondCounter();
            // Again the reply comes later than the bound checked below, 15 seconds against 12,
            // with more room for the slower detection.
            service.scriptNext (Reply::delayed (15000, Reply::json (200, "{}")));
            answer = client.postMultipartFormData ("rin", ApiWrapper::Identification::signedInUser, { { "a", "b" } });
            expectEquals (answer.body, juce::String());
            expectEquals (answer.status, 0);
            // Names the reason, as an empty body with status 0 would also fit a refused or
            // broken-off transfer.
            expect (answer.failure == brvn::WebTransfer::Failure::timedOut);
            expect (juce::Time::getMillisecondCounter() - started < 12000, "the multipart transfer gave up");
        }

        beginTest ("a body past the cap, a trickle and a redirect to another host give no reply, and say why");
        {
            // A second service on another loopback address: the same computer, but a different
            // host as far as the redirect check is concerned.
            brvn::standin::CloudStandIn elsewhere;
            const auto elsewherePort = elsewhere.start ("127.0.0.2");
            auto redirect = Reply::text (302, "");
            redirect.headers["Location"] = "http://127.0.0.2:" + std::to_string (elsewherePort) + "/api/list";

            ApiWrapper client;
            auto limits = client.getTimeouts();
            // The cap of 1 MiB and the total of 2.5 seconds are small enough for the cases below
            // to break them quickly.
            limits.maxBodyBytes = 1024 * 1024;
            limits.totalMs = 2500;
            client.setTimeouts (limits);

            // The first two cases end with status 0. The redirect keeps its 302, because the
            // server did answer and transfer() leaves the status of a refused address in place for
            // requests that are not multipart.
            const struct
            {
                const char* what;
                Reply reply;
                int status;
                const char* reason;
            } cases[] = {
                { "ten times the cap",
                  Reply::streamed (200, 10 * 1024 * 1024, 65536, 0, false),
                  0,
                  "larger than 1 MiB" },
                { "a trickle", Reply::streamed (200, 100, 1, 200, true), 0, "did not end within" },
                { "a redirect to another host", redirect, 302, "another host (127.0.0.2" },
            };

            for (const auto& c : cases)
            {
                // All three replies answer the same request, so only the reply decides how it
                // ends.
                service.scriptNext (c.reply);
                int status = 304;
                const auto answer = client.getFromModel ("corvina/ondara", "list");
                status = answer.status;
                expectEquals (answer.body, juce::String());
                expectEquals (status, c.status, c.what);
                // The status alone cannot tell the cap from the time limit, so the text of the
                // error is checked for its own reason.
                expect (answer.error.contains (c.reason), answer.error);
            }

            expect (elsewhere.journal().empty(), "the other host received nothing, the token least of all");
            expect (fixture.logText().contains ("Request not completed: GET " + api
                                                + "corvina/ondara/list: The reply pointed to another host"),
                    fixture.logText().getLastCharacters (2000));

            // The limits were this wrapper's own: one beside it reads the same reply under the
            // default ones, and the first keeps its own.
            ApiWrapper other;
            expect (other.getTimeouts().maxBodyBytes == brvn::WebTransfer::getDefaultLimits().maxBodyBytes);
            // At 2 MiB the body is past the first wrapper's cap of 1 MiB but within the default
            // one, so this one reply tells the two wrappers apart.
            service.scriptNext (Reply::streamed (200, 2 * 1024 * 1024, 65536, 0, false));
            int status = 0;
            auto answer = other.getFromModel ("corvina/ondara", "list");
            status = answer.status;
            expectEquals (answer.body.length(), 2 * 1024 * 1024);
            expectEquals (status, 200);
            service.scriptNext (Reply::streamed (200, 2 * 1024 * 1024, 65536, 0, false));
            // Back to the first wrapper: creating and using another must not have reset its
            // limits.
            answer = client.getFromModel ("corvina/ondara", "list");
            status = answer.status;
            expectEquals (answer.body, juce::String());
            expect (answer.error.contains ("larger than 1 MiB"), answer.error);
        }

        beginTest ("multipart requests: headers, text parts, then file parts, and the query");
        {
            ApiWrapper client;
            const auto file = fixture.folder.getChildFile ("song.rin");
            file.replaceWithText ("<RIN/>");

            juce::StringPairArray query;
            // The space shows the encoding at work: the service reads the parameter as "r 1",
            // while the address in the log has "r%201".
            query.set ("recording", "r 1");
            service.scriptNext (Reply::json (200, "{\"stored\":true}"));
            int status = 0;
            const auto answer =
                client.postMultipartFormData ("rin",
                                              ApiWrapper::Identification::signedInUser,
                                              { { "name", "Dana" }, { "note", juce::String::fromUTF8 (u8"\u00fc") } },
                                              { { "rin", file } },
                                              query);
            status = answer.status;
            const auto body = answer.body;
            expectEquals (body, juce::String ("{\"stored\":true}"));
            expectEquals (status, 200);

            const auto request = last();
            expectEquals (str (request.method), juce::String ("POST"));
            expectEquals (str (request.path), juce::String ("/api/rin"));
            expectEquals (str (request.param ("recording")), juce::String ("r 1"));
            expect (str (request.header ("content-type")).startsWith ("multipart/form-data; boundary="));
            expectEquals (str (request.header ("quillon-user-id")), juce::String ("42"));
            expectEquals (str (request.header ("quillon-user-token")), juce::String ("tok-42"));
            // Two text fields and one file.
            expectEquals ((int) request.parts.size(), 3);
            expectEquals (partText (request, "name"), juce::String ("Dana"));
            expectEquals (partText (request, "note"), juce::String::fromUTF8 (u8"\u00fc"));
            expectEquals (partText (request, "rin"), juce::String ("<RIN/>"));
            // The part carries only the file's name, although the log shows the full path. The
            // pointer is tested first, since a missing part gives null.
            expect (request.part ("rin") != nullptr && request.part ("rin")->filename == "song.rin");

            const auto log = fixture.logText();
            // Multipart records put a tab before each header line, unlike the JSON ones. The
            // expected text stops before the value of note, and the next check goes on after it.
            expect (log.contains (
                        "API Request: POST " + api
                        + "rin?recording=r%201\r\n\tRequest headers:\n\t"
                          "Content-Type: multipart/form-data\n\tQuillon-User-Id: 42\n\tQuillon-User-Token: ********\n"
                          "Request body:\n\tname : Dana ;\nnote : "),
                    log);
            // The response headers of a multipart request are logged as received, so they begin
            // with the status line.
            expect (log.contains (" ;\nrin : " + file.getFullPathName()
                                  + " ;\n\nResponse status: 200\nResponse headers:\n\tHTTP/1.1 200 OK\r\n"),
                    log);
        }

        beginTest ("without a session the identification headers are sent empty");
        {
            fixture.writeSession ({}, {});
            // Both lines stay in place with nothing after the colon and space; an empty session
            // does not shorten the header block.
            expectEquals (getAuthHeaderString(), juce::String ("Quillon-User-Id: \nQuillon-User-Token: "));

            // The stand-in's server drops empty header lines from its journal, so these two
            // requests go to a listener that keeps the raw request head.
            ApiWrapper client;
            const auto streamHead = captureRequestHead (
                [&client] (const juce::String& root)
                {
                    // Sends all three service addresses to the listener, and ends with the lambda,
                    // so later requests go to the usual service again.
                    const brvn::ServiceSettings::ScopedOverride here (root, root, root);
                    client.getFromModel (
                        "users", "first-time", ApiWrapper::ModelQuery().withLogging (ApiWrapper::Logging::unlogged));
                });
            // libcurl drops a header given as a name and colon without a value unless it is told
            // otherwise, so this would catch an empty one handed to it as it stands. On the wire
            // no space follows the colon.
            expect (streamHead.contains ("\r\nQuillon-User-Id:\r\n")
                        && streamHead.contains ("\r\nQuillon-User-Token:\r\n"),
                    streamHead);

            // Sent again as multipart, because transfer() sets up that kind of request
            // differently.
            const auto multipartHead = captureRequestHead (
                [&client] (const juce::String& root)
                {
                    const brvn::ServiceSettings::ScopedOverride here (root, root, root);
                    client.postMultipartFormData ("log", ApiWrapper::Identification::signedInUser, {});
                });
            expect (multipartHead.contains ("\r\nQuillon-User-Id:\r\n")
                        && multipartHead.contains ("\r\nQuillon-User-Token:\r\n"),
                    multipartHead);

            // Later cases expect this session again.
            fixture.writeSession ("42", "tok-42");
        }

        beginTest ("a stored user id or token with line breaks sends no header line of its own");
        {
            // One value breaks its line with "\r\n" and the other with "\n" alone, as either could
            // end a header.
            fixture.writeSession ("42\r\nX-Injected: yes", "tok-42\nX-Other: 1");
            ApiWrapper client;

            // Both kinds of request take their identification from getAuthHeaderString(), but
            // build the header block in different ways.
            for (const auto multipart : { false, true })
            {
                const auto head = captureRequestHead (
                    [&client, multipart] (const juce::String& root)
                    {
                        const brvn::ServiceSettings::ScopedOverride here (root, root, root);
                        if (multipart)
                            client.postMultipartFormData ("log", ApiWrapper::Identification::signedInUser, {});
                        else
                            client.getFromModel ("users",
                                                 "first-time",
                                                 ApiWrapper::ModelQuery().withLogging (ApiWrapper::Logging::unlogged));
                    });

                // The text after the break remains as part of the value; only the break characters
                // are taken out.
                expect (head.contains ("\r\nQuillon-User-Id: 42X-Injected: yes\r\n"), head);
                expect (head.contains ("\r\nQuillon-User-Token: tok-42X-Other: 1\r\n"), head);
                // The names do occur inside the values, so the check is for a line that begins
                // with one of them.
                expect (! head.contains ("\nX-Injected") && ! head.contains ("\nX-Other"), head);
            }

            fixture.writeSession ("42", "tok-42");
        }

        beginTest ("after a failed multipart transfer the next one carries only its own parts");
        {
            ApiWrapper client;
            // Never created, so the transfer has a file part that it cannot read.
            const auto missing = fixture.folder.getChildFile ("missing.png");
            const auto answer = client.postMultipartFormData (
                "images", ApiWrapper::Identification::signedInUser, { { "old", "1" } }, { { "image", missing } });
            expectEquals (answer.body, juce::String());
            expectEquals (answer.status, 0);
            expect (answer.failure == brvn::WebTransfer::Failure::fileError);
            int status = 0;

            service.scriptNext (Reply::json (200, "{}"));
            // The same client is used again on purpose: anything kept from the failed request
            // would show up here as an extra part.
            status = client
                         .postMultipartFormData (
                             "account/check", ApiWrapper::Identification::anonymous, { { "user_id", "42" } })
                         .status;
            expectEquals (status, 200);
            const auto request = last();
            expectEquals ((int) request.parts.size(), 1);
            // An anonymous request must not carry the identification that the earlier one had.
            expect (request.part ("old") == nullptr && request.header ("quillon-user-id").empty());
        }

        beginTest ("uploadImage sends the path hash and the attribution only when given");
        {
            ApiWrapper client;
            const auto image = fixture.folder.getChildFile ("cover.png");
            image.replaceWithText ("png");

            service.scriptNext (Reply::json (200, "{}"));
            // A link without a credit text: nothing of the attribution is sent, so the query stays
            // empty. With no path hash either, the field and the image are the only two parts.
            client.uploadImage (image, "recording", "h1", {}, ImageAttribution { "k", {}, "https://x.test" });
            auto request = last();
            expectEquals (str (request.path), juce::String ("/api/images"));
            expect (request.query.empty());
            expectEquals ((int) request.parts.size(), 2);
            expectEquals (partText (request, "recording"), juce::String ("h1"));
            expectEquals (partText (request, "image"), juce::String ("png"));

            service.scriptNext (Reply::json (200, "{}"));
            // The opposite case: a path hash adds a third part, and a credit without a link is
            // sent.
            client.uploadImage (image, "album", "h2", "hash9", ImageAttribution { "k", "Photo: Ana", {} });
            request = last();
            expectEquals ((int) request.parts.size(), 3);
            expectEquals (partText (request, "path_hash"), juce::String ("hash9"));
            expectEquals (str (request.param ("attribution")), juce::String ("Photo: Ana"));
            // The count is checked as well, since an empty value by itself might also mean that
            // the parameter was absent.
            expect (request.params.count ("attribution_link") == 1 && request.param ("attribution_link").empty());
        }

        beginTest ("cloud project requests: download, deletion, sending and the split sheet");
        {
            ApiWrapper client;
            service.putFile ("projects/p1.json", "{\"title\":\"P\"}");
            int status = 0;
            auto answer = client.getFullCloudProjectJson ("projects/p1.json");
            status = answer.status;
            expectEquals (answer.body, juce::String ("{\"title\":\"P\"}"));
            expectEquals (status, 200);
            // The count tells a header that was never sent from one sent empty.
            expect (last().headers.count ("quillon-user-id") == 0);
            // Climbing out of the file store is refused before sending, so the body is empty.
            answer = client.getFullCloudProjectJson ("../secret.json");
            status = answer.status;
            expectEquals (answer.body, juce::String());

            service.scriptNext (Reply::json (200, "{}"));
            status = client.deleteCloudProject (-7, brvn::ProjectTransferRole::received).status;
            auto request = last();
            expectEquals (str (request.method), juce::String ("PUT"));
            expectEquals (str (request.path), juce::String ("/api/corvina/ondara/delete-received"));
            expectEquals (str (request.param ("transfer_id")), juce::String ("-7"));
            // The parameter was found above, so with an empty query it can only have come from the
            // form-encoded body.
            expect (request.query.empty(), "sent in the body");
            expectEquals (str (request.header ("quillon-user-token")), juce::String ("tok-42"));
            // The log shows the parameter twice, in the address and in the body, although the wire
            // has it only in the body.
            expect (fixture.logText().contains ("PUT " + api + "corvina/ondara/delete-received?transfer_id=-7\r\n")
                    && fixture.logText().contains ("Request body:\n\ttransfer_id: -7\n"));

            service.scriptNext (Reply::json (200, "{}"));
            status = client.sendCloudProjectJson ("{\"title\":\"P\"}").status;
            request = last();
            expectEquals (str (request.path), juce::String ("/api/corvina/ondara/send"));
            expectEquals (str (request.header ("content-type")), juce::String ("application/json"));
            expectEquals (str (request.header ("quillon-user-id")), juce::String ("42"));

            // Differs from the stored session, which still holds "42", so the headers below show
            // which of the two sources the split sheet uses.
            brvn::User user;
            user.userId = "77";
            user.token = "mgr-token";
            brvn::SessionManager::setActiveUser (user);
            service.scriptNext (Reply::json (200, "{}"));
            status = client.sendSplitSheetJson ("{}").status;
            request = last();
            // Cleared before the checks, so that the active user does not carry over into the next
            // case.
            brvn::SessionManager::clearActiveUser();
            expectEquals (str (request.path), juce::String ("/splitsheet/split-sheet-agreement-generator"));
            expectEquals (str (request.header ("quillon-user-id")), juce::String ("77"));
            expectEquals (str (request.header ("quillon-user-token")), juce::String ("mgr-token"));
        }

        beginTest ("the first sign-in notice answers once per user, and only to a valid session");
        {
            ApiWrapper client;
            int status = 0;
            // No reply is scripted here, so the service judges the session itself and turns down
            // the one written by the fixture.
            auto answer = client.getFromModel ("users", "first-time");
            status = answer.status;
            expectEquals (answer.body, juce::String ("{\"message\":\"Unauthenticated.\"}"));
            expectEquals (status, 401);

            fixture.signInDemoAccount();
            answer = client.getFromModel ("users", "first-time");
            status = answer.status;
            expectEquals (answer.body, juce::String ("{\"first_time\":true}"));
            expectEquals (status, 200);
            // The repeated call must differ from the first: the service remembers that this user
            // was told, and the client must not hold back or reuse an answer.
            answer = client.getFromModel ("users", "first-time");
            status = answer.status;
            expectEquals (answer.body, juce::String ("{\"first_time\":false}"));
            // Replaces the demo account's session with the one that the other cases use.
            fixture.writeSession ("42", "tok-42");
        }

        beginTest ("maintenance is reported exactly for status 500");
        {
            ApiWrapper client;
            // Asked once in the normal state, so the change of answer below is due to the
            // service's state alone.
            expect (! ApiWrapper::isUndergoingMaintenance (client.askMaintenance()));
            service.setState ("maintenance", "on");
            expect (ApiWrapper::isUndergoingMaintenance (client.askMaintenance()));
            expectEquals (str (last().path), juce::String ("/api/maintenance"));
            expect (last().headers.count ("quillon-user-id") == 0);
            // Puts the service back to normal, as its state outlasts this case.
            service.setState ("maintenance", "");
        }

        beginTest ("percent-encoding keeps only the unreserved characters");
        {
            // The "%" is encoded too, as "%25", so encoded text cannot be mistaken for an escape
            // already present. The single letter "é" is two bytes in UTF-8 and so gives two
            // escapes, "%C3%A9".
            expectEquals (ApiWrapper::percentEncode (juce::String::fromUTF8 (u8"Az09-._~ /?%\u00e9")),
                          juce::String ("Az09-._~%20%2F%3F%25%C3%A9"));
            // Two dots are refused even inside a name, not only as a whole segment.
            expect (ApiWrapper::encodePathIdentifier ("a..b") == std::nullopt);
            // The fallback "?" cannot be a real result, because percentEncode() would have written
            // it as "%3F", so a refusal shows up as a mismatch.
            expectEquals (ApiWrapper::encodePathIdentifier ("a.b").value_or ("?"), juce::String ("a.b"));
        }
    }
};

// The constructor of juce::UnitTest adds the object to JUCE's global list of tests, where a runner
// finds it; without this instance the cases would compile but not run.
static ApiWrapperTest apiWrapperTest;
} // namespace
