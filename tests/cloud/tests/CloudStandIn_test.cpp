// The stand-in cloud service, driven the way the programs drive the real one: JUCE's URL and
// WebInputStream over real HTTP on 127.0.0.1.

#include <juce_core/juce_core.h>

#include "CloudStandIn.h"

#include <thread>

namespace brvn::standin
{
// Drives the service from the client's side and checks both ends of each exchange: what the client
// received, and what the service kept of the request. The test blocks share no state, since each
// makes its own service, sets up routes, scripted replies or files on it and lets it go at the
// end. Requests pass through url(), which needs a started service because the port is picked by
// start(), and then fetch(), which blocks until the answer is read or the attempt fails. A
// scripted reply is tried before the routes, and a request that matches neither gets a 404 but is
// still journaled.
class CloudStandInTest final : public juce::UnitTest
{
public:
    CloudStandInTest() : juce::UnitTest ("Cloud stand-in service", "standin") {}

    // A failed expect is recorded and the run goes on, so sizes and pointers are tested again with
    // an if before they are used.
    void runTest() override
    {
        beginTest ("the journal holds each request's method, path, query, headers and body");
        {
            CloudStandIn service;
            expect (service.start() > 0);

            // The value holds a space, a slash and a non-ASCII letter, which have to survive being
            // escaped by the client and decoded by the service. The extra headers are one string
            // with CR LF between the lines.
            auto get = fetch (url (service, "/api/profiles/search")
                                  .withParameter ("name", juce::String::fromUTF8 (u8"a b/\u00fc"))
                                  .withParameter ("page", "2"),
                              "GET",
                              "Quillon-User-Id: 7\r\nX-Mixed-Case: Value");
            expectEquals (get.status, 404); // no endpoint: answered, and still recorded

            // The verb comes from fetch's second argument, so data attached with withPOSTData can
            // travel in a PUT.
            auto post = fetch (url (service, "/api/corvina/ondara/send").withPOSTData ("{\"title\":\"x\"}"),
                               "PUT",
                               "Content-Type: application/json");
            expectEquals (post.status, 404);

            // A form sent in the body, as a PUT with parameters is: its fields are decoded too.
            fetch (url (service, "/api/corvina/ondara/delete-sent").withParameter ("transfer_id", "-12"), "PUT");

            const auto journal = service.journal();
            expectEquals ((int) journal.size(), 3);
            // Without this guard a missing entry would turn a failed check into an out-of-range
            // access.
            if (journal.size() == 3)
            {
                auto& first = journal[0];
                expectEquals (juce::String (first.method), juce::String ("GET"));
                expectEquals (juce::String (first.path), juce::String ("/api/profiles/search"));
                // query keeps the text as it was sent, escapes included, while param() gives the
                // decoded value: "a%20b" here, "a b" there.
                expect (juce::String (first.query).contains ("name=a%20b"), first.query);
                expectEquals (juce::String::fromUTF8 (first.param ("name").c_str()),
                              juce::String::fromUTF8 (u8"a b/\u00fc"));
                expectEquals (juce::String (first.param ("page")), juce::String ("2"));
                // The headers were sent in mixed case and are looked up in lower case, so the
                // lookup must not depend on the sender's spelling.
                expectEquals (juce::String (first.header ("quillon-user-id")), juce::String ("7"));
                expectEquals (juce::String (first.header ("x-mixed-case")), juce::String ("Value"));
                // The client sent no such header, and the journal must not show one. An absent
                // header reads as an empty string.
                expect (first.header ("remote_addr").empty());

                auto& second = journal[1];
                expectEquals (juce::String (second.method), juce::String ("PUT"));
                expectEquals (juce::String (second.body), juce::String ("{\"title\":\"x\"}"));
                expectEquals (juce::String (second.header ("content-type")), juce::String ("application/json"));

                // fetch puts a PUT's parameters in the body, so the query stays empty and param()
                // has to find the field in the form text.
                auto& form = journal[2];
                expectEquals (juce::String (form.param ("transfer_id")), juce::String ("-12"));
                expectEquals (juce::String (form.body), juce::String ("transfer_id=-12"));
                expect (form.query.empty());
                expect (service.lastRequest().has_value() && service.lastRequest()->path == form.path);
            }

            service.clearJournal();
            expect (service.journal().empty());
        }

        beginTest ("scripted replies answer matching requests once each, in order");
        {
            CloudStandIn service;
            service.start();
            // A segment starting with a colon matches one path segment and hands it to the handler
            // as a parameter: "/api/version/other" gives word = "other".
            service.route ("GET",
                           "/api/version/:word",
                           [] (const RecordedRequest& r, CloudStandIn&)
                           { return Reply::json (200, "{\"word\":\"" + r.param ("word") + "\"}"); });

            Reply withHeader = Reply::text (503, "down for maintenance");
            withHeader.headers["Retry-After"] = "120";
            // The method is given in lower case, yet it has to match the GET sent below.
            service.scriptNext (withHeader, "get", "/api/version/quillon");
            service.scriptNext (Reply::json (400, "{\"message\":\"second\"}"), "GET", "/api/version/quillon");
            // With no path given, the reply fits a POST to any path. That is why "/anything",
            // which has no route, gets 201 further down.
            service.scriptNext (Reply::json (201, "{}"), "POST");

            // A request the script does not match goes to its route and leaves the script alone.
            expectEquals (fetch (url (service, "/api/version/other")).body, juce::String ("{\"word\":\"other\"}"));

            // The route would answer this with 200, so the 503 shows that the script comes first.
            // The added Retry-After header must arrive beside the content type that Reply::text
            // sets.
            auto first = fetch (url (service, "/api/version/quillon"));
            expectEquals (first.status, 503);
            expectEquals (first.body, juce::String ("down for maintenance"));
            expectEquals (first.headers["Retry-After"], juce::String ("120"));
            expect (first.headers["Content-Type"].startsWith ("text/plain"));

            auto second = fetch (url (service, "/api/version/quillon"));
            expectEquals (second.status, 400);
            expectEquals (second.body, juce::String ("{\"message\":\"second\"}"));

            // Both scripted GET replies are used up by now, so the third request for the same path
            // reaches the route.
            expectEquals (fetch (url (service, "/api/version/quillon")).status, 200);
            expectEquals (fetch (url (service, "/anything").withPOSTData ("x"), "POST").status, 201);

            // A reply without method or path would fit the very next request, so the 200 below, in
            // place of 500, proves that clearScript() dropped it.
            service.scriptNext (Reply::json (500, "{}"));
            service.clearScript();
            expectEquals (fetch (url (service, "/api/version/quillon")).status, 200);
        }

        beginTest ("routes: named segments, a trailing rest, later routes first, the file store");
        {
            CloudStandIn service;
            service.start();
            service.route ("GET",
                           "/api/items/:id/images/:image",
                           [] (const RecordedRequest& r, CloudStandIn&)
                           { return Reply::text (200, r.param ("id") + "|" + r.param ("image")); });
            // The method "*" takes any verb, and the trailing "*" takes the rest of the path,
            // slashes included, under the parameter name "*".
            service.route ("*",
                           "/api/any/*",
                           [] (const RecordedRequest& r, CloudStandIn&)
                           { return Reply::text (200, r.method + " " + r.param ("*")); });
            // Overlaps the wildcard route above. It wins for GET because it was registered later,
            // while a PUT to the same path falls back to the wildcard.
            service.route ("GET",
                           "/api/any/special",
                           [] (const RecordedRequest&, CloudStandIn&) { return Reply::text (200, "special"); });
            service.route ("POST",
                           "/api/count",
                           [] (const RecordedRequest&, CloudStandIn& s)
                           {
                               // State is kept as text under a key. The first call finds nothing,
                               // takes the default "0" and stores "1"; the second reads "1" and
                               // stores "2".
                               const auto n = std::stoi (s.getState ("count", "0")) + 1;
                               s.setState ("count", std::to_string (n));
                               return Reply::text (200, std::to_string (n));
                           });

            struct Case
            {
                const char* path;
                const char* command;
                int status;
                // Null means that the body isn't compared, which the 404 rows use.
                const char* body;
            };
            // The 404 rows for items have one segment too few, one too many, or a verb without a
            // route. "/api/any" shows that the trailing rest may be empty: the answer is "GET "
            // with nothing after the space.
            const Case cases[] = {
                { "/api/items/12/images/cover", "GET", 200, "12|cover" },
                { "/api/items/12/images", "GET", 404, nullptr },
                { "/api/items/12/images/cover/extra", "GET", 404, nullptr },
                { "/api/items/12/images/cover", "POST", 404, nullptr },
                { "/api/any/a/b/c", "DELETE", 200, "DELETE a/b/c" },
                { "/api/any", "GET", 200, "GET " },
                { "/api/any/special", "GET", 200, "special" },
                { "/api/any/special", "PUT", 200, "PUT special" },
                { "/files/projects/p1.json", "GET", 200, "{\"id\":1}" },
                { "/files/projects/absent.json", "GET", 404, nullptr },
            };

            // The name is relative to the file store, which is served under "/files/". The file is
            // added while the service is already running.
            service.putFile ("projects/p1.json", "{\"id\":1}");
            for (auto& c : cases)
            {
                auto answer = fetch (url (service, c.path), c.command);
                expectEquals (answer.status, c.status, c.path);
                if (c.body != nullptr)
                    expectEquals (answer.body, juce::String (c.body), c.path);
            }

            // This first answer is dropped on purpose: the call only raises the count to 1, so
            // that the next one can show the state lasting between requests.
            fetch (url (service, "/api/count").withPOSTData ("x"), "POST");
            expectEquals (fetch (url (service, "/api/count").withPOSTData ("x"), "POST").body, juce::String ("2"));
            expectEquals (juce::String (service.getState ("count")), juce::String ("2"));
        }

        beginTest ("the endpoint sets register themselves with every service");
        {
            const auto names = EndpointSet::names();
            expect (std::find (names.begin(), names.end(), "standin") != names.end());

            // No route is added here, so the health answer can only come from an endpoint set that
            // the service picked up by itself.
            CloudStandIn service;
            service.start();
            expectEquals (fetch (url (service, "/standin/health")).body, juce::String ("{\"status\":\"ok\"}"));
        }

        beginTest ("a scripted delay holds the answer back, and stop() ends the wait");
        {
            CloudStandIn service;
            service.start();
            service.scriptNext (Reply::delayed (300, Reply::json (200, "{\"late\":true}")));

            const auto started = juce::Time::getMillisecondCounterHiRes();
            auto answer = fetch (url (service, "/api/slow"));
            expectEquals (answer.body, juce::String ("{\"late\":true}"));
            // The limit is 10 ms below the scripted 300 ms, to leave room for timer rounding.
            expectGreaterOrEqual (juce::Time::getMillisecondCounterHiRes() - started, 290.0);

            service.scriptNext (Reply::delayed (60000, Reply::json (200, "{}")));
            // The client's timeout of 90 s is longer than the 60 s hold, so the client can't end
            // the wait before stop() does.
            std::thread client ([&service] { fetch (url (service, "/api/very-slow"), "GET", {}, 90000); });
            // The count covers the whole journal: "/api/slow" was the first request, so 2 means
            // that the slow one has arrived. Stopping earlier could miss the wait this block is
            // about.
            expect (service.waitForRequests (2, 5000));
            const auto stopping = juce::Time::getMillisecondCounterHiRes();
            service.stop();
            // The thread uses the local service by reference and must be finished before the block
            // ends. Destroying a joinable std::thread would also end the program.
            client.join();
            // Half of the 60 s hold: generous for a busy machine, yet out of reach if stop() had
            // sat the delay out.
            expectLessThan (juce::Time::getMillisecondCounterHiRes() - stopping, 30000.0);
        }

        beginTest ("a dropped connection gives the client no answer; the next request is served");
        {
            CloudStandIn service;
            service.start();
            service.scriptNext (Reply::dropped(), "POST", "/api/upload");

            auto dropped = fetch (url (service, "/api/upload").withPOSTData ("{}"), "POST");
            // The client may see a drop either as a failed connection or as a connection without a
            // status, so both are accepted.
            expect (! dropped.connected || dropped.status == 0, "status " + juce::String (dropped.status));
            expect (dropped.body.isEmpty());

            expectEquals (fetch (url (service, "/standin/health")).status, 200);
            // The dropped request counts too: it was received and journaled although no answer
            // went out.
            expectEquals ((int) service.journal().size(), 2);
        }

        beginTest ("multipart parts are recorded with their names, file names and types");
        {
            CloudStandIn service;
            service.start();

            juce::MemoryBlock image;
            // The bytes include a zero, a CR LF pair and 0xff, which would be cut or changed if
            // the part were handled as a C string or as lines of text.
            const unsigned char bytes[] = { 0x89, 'P', 'N', 'G', 0x00, 0x0d, 0x0a, 0xff };
            image.append (bytes, sizeof (bytes));

            // Attaching data to upload makes JUCE send a multipart form, in which the plain
            // parameter becomes a part of its own.
            auto upload = url (service, "/api/images/upload")
                              .withParameter ("attribution", "Photo: A. Person")
                              .withDataToUpload ("image", "cover.png", image, "image/png");
            expectEquals (fetch (upload, "POST").status, 404);

            const auto request = service.lastRequest();
            expect (request.has_value());
            if (request.has_value())
            {
                // Only the start is compared, because the boundary follows the type in the same
                // header.
                expect (juce::String (request->header ("content-type")).startsWith ("multipart/form-data"));
                // For a multipart request the content is in parts and body stays empty.
                expect (request->body.empty());
                expectEquals ((int) request->parts.size(), 2);

                const auto* field = request->part ("attribution");
                const auto* file = request->part ("image");
                expect (field != nullptr && file != nullptr);
                if (field != nullptr && file != nullptr)
                {
                    expectEquals (juce::String (field->content), juce::String ("Photo: A. Person"));
                    expect (field->filename.empty());
                    expectEquals (juce::String (file->filename), juce::String ("cover.png"));
                    expectEquals (juce::String (file->contentType), juce::String ("image/png"));
                    // The length is passed explicitly: built from the pointer alone, the string
                    // would stop at the zero byte, after 4 of the 8 bytes.
                    expect (file->content == std::string (reinterpret_cast<const char*> (bytes), sizeof (bytes)));
                }
                expect (request->part ("absent") == nullptr);
            }
        }

        beginTest ("starts and stops many times, on port 0 or a given port, under parallel requests");
        {
            CloudStandIn service;
            int previousPort = 0;
            for (int round = 0; round < 10; ++round)
            {
                const auto port = service.start();
                expectGreaterThan (port, 0);
                expectEquals (service.start(), port); // already running: same port
                expect (service.isRunning());
                // Rounds 0, 3, 6 and 9 send a request. The other six stop a service that has
                // served nothing since its start, so both ways of stopping are covered.
                if (round % 3 == 0)
                    expectEquals (fetch (url (service, "/standin/health")).status, 200);
                service.stop();
                expect (! service.isRunning());
                previousPort = port;
            }

            // The port just left is free again at once, and a taken port is reported.
            expectEquals (service.start ("127.0.0.1", previousPort), previousPort);
            // The first service still holds the port here, so the second must report -1 and not
            // claim to be running on it.
            CloudStandIn second;
            expectEquals (second.start ("127.0.0.1", previousPort), -1);

            // The health requests of the rounds above must not count towards the total of 8 * 10 =
            // 80 checked at the end.
            service.clearJournal();
            constexpr int threads = 8, requestsEach = 10;
            std::vector<std::thread> clients;
            // Atomic because eight threads raise it. The threads only count, and the checks are
            // made once they have all been joined.
            std::atomic<int> answered { 0 };
            for (int t = 0; t < threads; ++t)
                clients.emplace_back (
                    [&, t]
                    {
                        for (int i = 0; i < requestsEach; ++i)
                            if (fetch (url (service, "/standin/echo/" + juce::String (t) + "/" + juce::String (i)))
                                    .status
                                == 200)
                                ++answered;
                    });
            for (auto& c : clients)
                c.join();

            expectEquals (answered.load(), threads * requestsEach);
            expectEquals ((int) service.journal().size(), threads * requestsEach);
            service.stop();
        }
    }

private:
    // The defaults describe a request that got nowhere, and body and headers keep them when the
    // connection fails.
    struct Answer
    {
        bool connected = false;
        int status = 0;
        juce::String body;
        juce::StringPairArray headers;
    };

    static juce::URL url (const CloudStandIn& service, const juce::String& path)
    {
        return juce::URL (juce::String (service.baseUrl()) + path);
    }

    // Sends one request and blocks until the whole answer is read. The timeout is for the
    // connection, in milliseconds.
    static Answer fetch (const juce::URL& target,
                         const juce::String& command = "GET",
                         const juce::String& headers = {},
                         int timeoutMs = 10000)
    {
        // Decides where JUCE puts the URL's parameters: in the query for GET and DELETE, in the
        // body for other verbs.
        const bool usesBody = command != "GET" && command != "DELETE";
        juce::WebInputStream stream (target, usesBody);
        // Without the custom command JUCE would choose between GET and POST by itself, and PUT or
        // DELETE could not be sent.
        stream.withCustomRequestCommand (command).withConnectionTimeout (timeoutMs);
        if (headers.isNotEmpty())
            stream.withExtraHeaders (headers);

        Answer answer;
        answer.connected = stream.connect (nullptr);
        answer.status = stream.getStatusCode();
        if (answer.connected)
        {
            // The body is read before the stream goes out of scope, as the returned Answer has to
            // stand on its own.
            answer.body = stream.readEntireStreamAsString();
            answer.headers = stream.getResponseHeaders();
        }
        return answer;
    }
};

// Constructing a juce::UnitTest adds it to JUCE's list of tests, so this object is what makes a
// runner find the class.
static CloudStandInTest cloudStandInTest;
} // namespace brvn::standin
