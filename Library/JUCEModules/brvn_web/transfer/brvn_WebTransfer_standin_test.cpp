/*
 * Drives WebTransfer::perform against a scripted HTTP service that runs on this computer, and
 * checks what each transfer returns, what it leaves on disk and what the service heard. A section
 * queues its replies with scriptNext, performs the request on the test's own thread, then reads
 * the Result and, where it matters, the service's journal of requests. One service, one temporary
 * folder and one set of shortened default limits are shared by the sections, so a reply left in
 * the queue or an old journal entry would carry over into the next one. Sections that judge by the
 * journal therefore clear it first, and the redirect chain clears its unused replies.
 */
#include "CloudStandIn.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

#include <thread>

namespace brvn
{
namespace
{
using standin::Reply;

using testing::PeakMemory;
using testing::residentBytes;

// Leaves the method at GET and the limits unset, so a request built here runs under whatever
// default limits are in force when it is performed.
WebTransfer::Request get (const std::string& address, const juce::StringArray& headers = {})
{
    WebTransfer::Request request;
    request.address = juce::String (address);
    request.headers = headers;
    return request;
}
} // namespace

class WebTransferStandInTest final : public juce::UnitTest
{
public:
    WebTransferStandInTest() : juce::UnitTest ("Web transfer", "brvn_web") {}

    // The order of the sections matters only through the shared service: each one has to use up or
    // clear the replies it queued before the next begins.
    void runTest() override
    {
        standin::CloudStandIn service;
        service.start();
        const auto root = service.baseUrl();

        // The values are chosen against each other. A stall limit of 1 s lets a byte every 200 ms
        // pass, while the overall limit of 3 s still ends it. The body cap of 1 MiB lies below the
        // 2 MiB caps for downloads and lists, so a body of 1.5 MiB shows which cap was applied.
        WebTransfer::Limits limits;
        limits.connectMs = 2000;
        limits.stallMs = 1000;
        limits.totalMs = 3000;
        limits.fileTotalMs = 3000;
        limits.maxBodyBytes = 1024 * 1024;
        limits.maxDownloadBytes = 2 * 1024 * 1024;
        limits.maxListBodyBytes = 2 * 1024 * 1024;
        // Has to be a named object: the limits hold only while it lives, here to the end of
        // runTest, and a temporary would put the previous ones back at once.
        const WebTransfer::ScopedDefaultLimits shortLimits (limits);

        const testing::TemporaryFolder temporary ("webtransfer");
        const auto folder = temporary.getFolder();

        beginTest ("replies past a cap, a trickle and a reply cut short fail with their reason and keep nothing");
        {
            // One reply and the way it has to fail. With download set the body goes to a file,
            // otherwise into memory, and message is a piece of the error text, so that the reason
            // given is checked as well as the kind of failure.
            struct Case
            {
                const char* label;
                Reply reply;
                bool download;
                WebTransfer::Failure failure;
                const char* message;
            };

            // The oversized replies come both with and without an announced length, because the
            // first can be refused by the announcement and the second only by counting what
            // arrives. The trickling ones would need 1000 bytes times 200 ms, or 200 s, far past
            // the 3 s limit. The last one announces 100 bytes and sends the four of "half".
            const Case cases[] = {
                { "announced body ten times the cap",
                  Reply::streamed (200, 10 * 1024 * 1024, 65536, 0, true),
                  false,
                  WebTransfer::Failure::tooLarge,
                  "larger than 1 MiB" },
                { "chunked body ten times the cap",
                  Reply::streamed (200, 10 * 1024 * 1024, 65536, 0, false),
                  false,
                  WebTransfer::Failure::tooLarge,
                  "larger than 1 MiB" },
                { "chunked download ten times its cap",
                  Reply::streamed (200, 20 * 1024 * 1024, 65536, 0, false),
                  true,
                  WebTransfer::Failure::tooLarge,
                  "larger than 2 MiB" },
                { "a byte every 200 ms passes the stall limit but not the overall one",
                  Reply::streamed (200, 1000, 1, 200, true),
                  false,
                  WebTransfer::Failure::timedOut,
                  "did not end within 3.0 s" },
                { "a download that trickles",
                  Reply::streamed (200, 1000, 1, 200, false),
                  true,
                  WebTransfer::Failure::timedOut,
                  "did not end within 3.0 s" },
                { "a reply that ends before its announced length",
                  Reply::truncated (200, "half", 100),
                  true,
                  WebTransfer::Failure::brokenOff,
                  "broke off" },
            };

            for (const auto& c : cases)
            {
                // Queued before the request is made, since perform blocks this thread until the
                // transfer has ended.
                service.scriptNext (c.reply);
                auto request = get (root + "/api/big");
                // The same name serves each case, and its absence is checked after each one, so a
                // file left behind is reported with the case that left it.
                const auto target = folder.getChildFile (".report.pdf.part");

                if (c.download)
                    request.destination = target;

                // Measuring begins before the transfer and stops right after it, so the peak
                // covers the time the body was arriving and not only what is still held at the
                // end.
                PeakMemory memory;
                const auto before = residentBytes();
                const auto started = juce::Time::getMillisecondCounter();
                const auto result = WebTransfer::perform (request);
                const auto took = juce::Time::getMillisecondCounter() - started;
                const auto peak = memory.stop();

                expect (result.failure == c.failure, juce::String (c.label) + ": " + result.error);
                expect (result.error.contains (c.message), juce::String (c.label) + ": " + result.error);
                expect (result.body.isEmpty(), c.label);
                // The slowest cases end at the overall limit of 3 s; the remaining 2 s are slack
                // for a busy machine.
                expect (took < 5000, juce::String (c.label) + " took " + juce::String (took) + " ms");
                expect (! target.exists(), juce::String (c.label) + ": no partial file is left");
                expect (peak - before < 40 * 1024 * 1024,
                        juce::String (c.label) + ": memory grew by " + juce::String ((peak - before) >> 20) + " MiB");
            }

            // A body within the cap and a download within its own (larger) cap arrive whole.
            service.scriptNext (Reply::streamed (200, 1000 * 1000, 65536, 0, false));
            // 1,000,000 bytes stay just under the cap of 1,048,576. The length counts characters,
            // which equals the bytes sent because the filler takes one byte for each.
            expectEquals (WebTransfer::perform (get (root + "/api/big")).body.length(), 1000 * 1000);

            // 1536 KiB is past the 1 MiB body cap but within the 2 MiB for downloads, so this
            // succeeds only if a transfer to a file is measured by its own cap.
            service.scriptNext (Reply::streamed (200, 1536 * 1024, 65536, 0, true));
            auto request = get (root + "/api/big");
            request.destination = folder.getChildFile ("whole.bin");
            const auto result = WebTransfer::perform (request);
            expect (result.succeeded(), result.error);
            expectEquals (request.destination.getSize(), (juce::int64) 1536 * 1024);

            // A list that grows with the account has a cap of its own, past the body's.
            auto list = get (root + "/api/codes");
            // The same 1536 KiB, now read into memory, would be refused as an ordinary body; the
            // flag raises the cap to 2 MiB, and the 20 MiB reply after it shows that a list still
            // has one.
            list.growingList = true;
            service.scriptNext (Reply::streamed (200, 1536 * 1024, 65536, 0, false));
            expectEquals (WebTransfer::perform (list).body.length(), 1536 * 1024);
            service.scriptNext (Reply::streamed (200, 20 * 1024 * 1024, 65536, 0, false));
            const auto tooLong = WebTransfer::perform (list);
            expect (tooLong.failure == WebTransfer::Failure::tooLarge, tooLong.error);
            expect (tooLong.body.isEmpty());
        }

        beginTest ("an answer without a status line, or a body that cannot be decoded, is unreadable");
        {
            // Two compressed members one after the other: libcurl decodes the first only.
            juce::MemoryOutputStream twoMembers;

            // The JSON text is split across the two members, so a transfer that handed over only
            // the first would pass off half a document as a whole reply.
            for (const auto* part : { R"({"a":)", "1}" })
            {
                juce::MemoryOutputStream member;
                {
                    // The inner scope ends the compressor before the block is read: it writes the
                    // end of its gzip data when it is destroyed, and without that the member would
                    // be incomplete.
                    juce::GZIPCompressorOutputStream zipped (
                        member, 9, juce::GZIPCompressorOutputStream::windowBitsGZIP);
                    zipped.writeString (part);
                }
                twoMembers << member.getMemoryBlock();
            }

            // Of this type the stand-in compresses nothing itself.
            auto compressed =
                Reply::text (200,
                             std::string (static_cast<const char*> (twoMembers.getData()), twoMembers.getDataSize()),
                             "application/octet-stream");
            // The bytes are compressed already, so the header that says so is set by hand.
            compressed.headers["Content-Encoding"] = "gzip";
            service.scriptNext (compressed);
            auto offering = get (root + "/api/gzip");
            // Without this libcurl would neither offer an encoding nor decode the reply, and the
            // compressed bytes would come through as the body.
            offering.acceptCompressed = true;
            const auto decoded = WebTransfer::perform (offering);
            expect (decoded.failure == WebTransfer::Failure::unreadable,
                    juce::String ((int) decoded.failure) + ": " + decoded.error);

            // A server on this computer that answers with a body alone (HTTP/0.9).
            juce::StreamingSocket listener;
            // Port 0 lets the system pick a free one, read back below with getBoundPort. Listening
            // starts before the thread does, so the request can connect even if the thread is not
            // yet waiting.
            expect (listener.createListener (0, "127.0.0.1"));
            // The answer has to come from another thread, because perform holds this one until the
            // exchange is over.
            std::thread bare (
                [&listener]
                {
                    // The caller owns the returned socket. It closes when the lambda ends, which
                    // is also what tells the client that the body is complete, as no length is
                    // sent.
                    std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());

                    if (client == nullptr)
                        return;

                    char request[4096];
                    // The request is read before the answer goes out: closing a socket with unread
                    // input can reset the connection, and the client could then lose the answer.
                    // The wait is bounded, so a request that never comes cannot hold the thread.
                    client->waitUntilReady (true, 2000);
                    client->read (request, sizeof (request), false);
                    const std::string body = R"({"a":1})";
                    client->write (body.data(), (int) body.size());
                });
            const auto bareAnswer =
                WebTransfer::perform (get ("http://127.0.0.1:" + std::to_string (listener.getBoundPort()) + "/api/x"));
            // Joined before the checks and before the listener goes, since the thread uses it by
            // reference.
            bare.join();
            expect (bareAnswer.failure == WebTransfer::Failure::unreadable, bareAnswer.error);
            expect (bareAnswer.body.isEmpty());
        }

        beginTest ("a list's body arrives as it was sent, whether its length was announced or not");
        {
            // Builds a JSON array of about 1800 KiB, past the ordinary body cap but within the 2
            // MiB for lists. It begins [0,"é",1,2,3 and has the two-byte é after every seventh
            // number, so a piece of the body may end in the middle of a character. The closing 0]
            // follows the last comma and keeps the array valid.
            std::string sent = "[";

            for (int i = 0; sent.size() < 1800 * 1024; ++i)
                sent += std::to_string (i) + (i % 7 == 0 ? ",\"\xc3\xa9\"," : ",");

            sent += "0]";
            auto list = get (root + "/api/codes");
            list.growingList = true;

            for (const bool announced : { true, false })
            {
                auto reply = Reply::json (200, sent);
                // With this set the reply states no length and the end of the connection ends the
                // body, so the reader cannot know the size beforehand.
                reply.closeWithoutLength = ! announced;
                service.scriptNext (reply);
                const auto result = WebTransfer::perform (list);
                expect (result.succeeded(), result.error);
                // Compares the whole text and not just its length, so a character broken where two
                // pieces meet would show.
                expect (result.body == juce::String::fromUTF8 (sent.data(), (int) sent.size()),
                        announced ? "announced" : "not announced");
            }
        }

        beginTest ("response headers by name: a repeated name's values are joined, and only the first names are kept");
        {
            // Two spellings of one name go out as separate header lines. The values are trimmed
            // and joined with a bare comma, so "one" and " two " become "one,two".
            auto reply = Reply::json (200, "{}");
            reply.headers["X-Repeated"] = "one";
            reply.headers["x-repeated"] = " two ";
            service.scriptNext (reply);
            auto result = WebTransfer::perform (get (root + "/api/headers"));
            expect (result.hasReply(), result.error);
            // A name is one in any case, and keeps the spelling it came with first.
            expectEquals (result.responseHeaders["X-Repeated"], juce::String ("one,two"));
            expectEquals (result.responseHeaders["Content-Type"], juce::String ("application/json"));

            // Some hundred kilobytes of distinct names, as many as libcurl takes: read once each.
            auto many = Reply::json (200, "{}");

            // The names run from X-Name-100000 to X-Name-113999. At 18 bytes a line with its line
            // break, that makes 252,000 bytes of headers.
            for (int i = 0; i < 14000; ++i)
                many.headers["X-Name-" + std::to_string (100000 + i)] = "v";

            service.scriptNext (many);
            result = WebTransfer::perform (get (root + "/api/headers"));
            expect (result.hasReply(), result.error);
            // Only 64 names are kept for lookup, while the raw text still holds the last line
            // sent. Content-Type is found because it came among the first 64.
            expectEquals (result.responseHeaders.size(), 64);
            expect (result.rawResponseHeaders.contains ("X-Name-113999: v"));
            expectEquals (result.responseHeaders["Content-Type"], juce::String ("application/json"));
        }

        beginTest ("a request's own limits hold for it alone; a scoped default comes back when it goes");
        {
            // 4 MiB and 64 KiB lie on either side of the 1 MiB default, so each result below tells
            // which of the three caps was used.
            auto larger = limits;
            larger.maxBodyBytes = 4 * 1024 * 1024;
            auto smaller = limits;
            smaller.maxBodyBytes = 64 * 1024;
            // Queues one reply of the given size without an announced length and fetches it. An
            // empty optional leaves the request without limits of its own, so the default ones
            // apply.
            const auto bodyOf = [&] (std::optional<WebTransfer::Limits> own, size_t bytes)
            {
                auto request = get (root + "/api/big");
                request.limits = own;
                service.scriptNext (Reply::streamed (200, bytes, 65536, 0, false));
                return WebTransfer::perform (request);
            };

            expectEquals (bodyOf (larger, 2 * 1024 * 1024).body.length(), 2 * 1024 * 1024, "past the default cap");
            // 512 KiB would pass under the default cap, so the refusal can only come from the
            // request's own 64 KiB.
            const auto refused = bodyOf (smaller, 512 * 1024);
            expect (refused.failure == WebTransfer::Failure::tooLarge, refused.error);
            expectEquals (bodyOf ({}, 512 * 1024).body.length(), 512 * 1024, "without its own, the default limits");

            {
                // Nested in the outer scoped limits: when this block ends, the shortened limits of
                // the whole test come back and not the built-in ones, which the last check of the
                // section confirms.
                const WebTransfer::ScopedDefaultLimits inner (smaller);
                expect (WebTransfer::getDefaultLimits().maxBodyBytes == smaller.maxBodyBytes);
                expect (bodyOf ({}, 512 * 1024).failure == WebTransfer::Failure::tooLarge);
                expectEquals (bodyOf (larger, 2 * 1024 * 1024).body.length(),
                              2 * 1024 * 1024,
                              "its own limits, not the scoped default");
            }

            expect (WebTransfer::getDefaultLimits().maxBodyBytes == limits.maxBodyBytes, "the default is back");
        }

        beginTest ("only https, or http on this computer, is fetched: nothing is sent otherwise");
        {
            service.clearJournal();

            for (const auto* address : { "file:///etc/passwd",
                                         "ftp://127.0.0.1/x",
                                         "http://192.0.2.1/api/x",
                                         "http://127.0.0.1@192.0.2.1/x",
                                         "gopher://127.0.0.1/",
                                         "" })
            {
                const auto result = WebTransfer::perform (get (address));
                expect (result.failure == WebTransfer::Failure::refusedAddress, address);
                expect (result.error.contains ("was not fetched"), result.error);
            }

            expect (service.journal().empty());
        }

        beginTest ("a redirect goes only to the same host; the token never reaches another");
        {
            // Another loopback address counts as another host, so crossing from one host to
            // another can be tried without leaving this computer.
            standin::CloudStandIn elsewhere;
            const auto elsewherePort = elsewhere.start ("127.0.0.2");
            expect (elsewherePort > 0, "a second listener on 127.0.0.2");
            const auto other = "http://127.0.0.2:" + std::to_string (elsewherePort);
            const juce::StringArray identification { "Quillon-User-Id: 42", "Quillon-User-Token: secret-token" };

            // Builds an empty reply whose Location header names the next address; the status is
            // 302 unless the caller gives another.
            auto redirectTo = [] (const std::string& location, int status = 302)
            {
                auto reply = Reply::text (status, "");
                reply.headers["Location"] = location;
                return reply;
            };

            for (const auto& location :
                 { other + "/steal", std::string ("ftp://127.0.0.1/x"), std::string ("file:///etc") })
            {
                service.scriptNext (redirectTo (location));
                const auto result = WebTransfer::perform (get (root + "/api/list", identification));
                expect (result.failure == WebTransfer::Failure::refusedAddress, location);
                // The status of the redirect itself stays in the result, which shows that the
                // first request was answered and only the next step was refused.
                expectEquals (result.status, 302);
                expect (result.error.startsWith ("The reply pointed to"), result.error);
            }

            expect (elsewhere.journal().empty(), "the other host heard nothing");

            // The same host: followed with the identification; a POST becomes a GET after a 302.
            service.clearJournal();
            // Two replies are queued because the transfer makes two requests: the first is
            // answered with the redirect, the second with the JSON.
            service.scriptNext (redirectTo (root + "/api/moved"));
            service.scriptNext (Reply::json (200, "{\"here\":true}"));
            auto post = get (root + "/api/list", identification);
            post.method = "POST";
            post.body.append ("{}", 2);
            auto result = WebTransfer::perform (post);
            expect (result.succeeded(), result.error);
            expectEquals (result.body, juce::String ("{\"here\":true}"));
            // The last request in the journal is the one made after the redirect. It has to carry
            // the new path, the method changed to GET, and the token, since the host is the same.
            expectEquals (juce::String (service.lastRequest()->path), juce::String ("/api/moved"));
            expectEquals (juce::String (service.lastRequest()->method), juce::String ("GET"));
            expectEquals (juce::String (service.lastRequest()->header ("quillon-user-token")),
                          juce::String ("secret-token"));

            // A download of a file-store link may go to another host, without any header line.
            service.scriptNext (redirectTo (other + "/files/report.pdf"));
            elsewhere.putFile ("report.pdf", "%PDF");
            auto download = get (root + "/files/report.pdf", identification);
            download.destination = folder.getChildFile ("report.part");
            // This permission is what lets the redirect leave the host, and its price is that the
            // request's header lines stay behind, which the two empty headers below confirm.
            download.allowRedirectToOtherHosts = true;
            result = WebTransfer::perform (download);
            expect (result.succeeded(), result.error);
            expectEquals (download.destination.loadFileAsString(), juce::String ("%PDF"));
            // Exactly one entry also proves that the refused redirects above never reached this
            // host.
            expectEquals ((int) elsewhere.journal().size(), 1);
            expect (elsewhere.lastRequest()->header ("quillon-user-token").empty());
            expect (elsewhere.lastRequest()->header ("quillon-user-id").empty());

            // More than five hops end the chain.
            for (int i = 0; i < 7; ++i)
                service.scriptNext (redirectTo (root + "/api/again"));

            // The first request and the five redirects that may be followed use six of the seven
            // replies, and the sixth redirect is refused.
            result = WebTransfer::perform (get (root + "/api/again"));
            expect (result.failure == WebTransfer::Failure::refusedAddress, result.error);
            // At least one redirect is still queued here and would otherwise answer the first
            // request of the next section.
            service.clearScript();
        }

        beginTest ("an abort from another thread ends a slow transfer at once, and later ones until allowed");
        {
            WebTransfer::Control control;
            service.scriptNext (Reply::delayed (5000, Reply::json (200, "{}")));

            // Counted before the request can arrive: counted inside the thread, a request that
            // came first would make it wait for one more that never comes.
            const auto requestsBefore = service.journal().size();
            std::thread aborter (
                [&]
                {
                    // Waits until the service has the request, then a little longer, so that the
                    // abort meets a transfer that is waiting for its reply and not one that has
                    // yet to start.
                    service.waitForRequests (requestsBefore + 1, 2000);
                    std::this_thread::sleep_for (std::chrono::milliseconds (100));
                    control.abort();
                });

            const auto started = juce::Time::getMillisecondCounter();
            const auto result = WebTransfer::perform (get (root + "/api/slow"), &control);
            const auto took = (int) (juce::Time::getMillisecondCounter() - started);
            // Joined before anything is checked, because the thread uses control and service by
            // reference.
            aborter.join();

            expect (result.failure == WebTransfer::Failure::aborted, result.error);
            // The bound lies below the stall limit of 1000 ms, so a transfer ended by that limit
            // instead of the abort would also fail on time.
            expect (took < 900, "took " + juce::String (took) + " ms");

            service.clearJournal();
            // The control is still aborted, so this transfer ends before it sends anything, as the
            // empty journal shows.
            expect (WebTransfer::perform (get (root + "/api/x"), &control).failure == WebTransfer::Failure::aborted);
            expect (service.journal().empty());

            control.allow();
            // No reply is queued for this one: hasReply accepts any status, so whatever the
            // service answers by itself will do.
            expect (WebTransfer::perform (get (root + "/api/x"), &control).hasReply());
        }

        beginTest ("a multipart form sends its text parts, then its files; a missing file sends nothing");
        {
            const auto file = folder.getChildFile ("song.rin");
            file.replaceWithText ("<RIN/>");
            // The caller's Content-Type has no boundary, and the receiver cannot split the parts
            // without one; the check below wants the header to arrive with it.
            auto request = get (root + "/api/rin", { "Content-Type: multipart/form-data", "Quillon-User-Id:" });
            request.method = "POST";
            // The members are name, value and file. A default file makes a text part, and a part
            // with a file leaves its value empty.
            request.form = { { "name", "Dana", {} }, { "rin", {}, file } };
            service.scriptNext (Reply::json (200, "{}"));

            expect (WebTransfer::perform (request).succeeded());
            const auto received = *service.lastRequest();
            expectEquals ((int) received.parts.size(), 2);
            expect (received.part ("rin") != nullptr && received.part ("rin")->content == "<RIN/>");
            expect (juce::String (received.header ("content-type")).startsWith ("multipart/form-data; boundary="));

            service.clearJournal();
            // The file is named but was never created, so the transfer has to fail before a
            // request goes out, and the journal stays empty.
            request.form = { { "rin", {}, folder.getChildFile ("missing.rin") } };
            const auto result = WebTransfer::perform (request);
            expect (result.failure == WebTransfer::Failure::fileError, result.error);
            expect (service.journal().empty());
        }

        service.stop();
    }
};

// The base class constructor enters each test in JUCE's list of tests, so this object has to exist
// for a runner to find the test.
static WebTransferStandInTest webTransferStandInTest;
} // namespace brvn
