/*
 * Sends the three profile requests to a local HTTP service and checks what they leave in their
 * result fields. One fixture and one set of request objects serve the sections up to the last, so
 * their order matters: the refusals come before the demo account signs in, and later sections
 * build on addresses and statuses left by earlier ones. Requests run on their own threads and
 * complete through the message loop, which the test pumps by hand to decide when a completion may
 * run. The last section destroys a whole participant list while a completion is waiting.
 */
#include "ParticipantEditorContainer.h"
#include "StandInProfiles.h"
#include "web/WebTestFixture.h"

namespace
{
using brvn::testing::pumpFor;

/** Waits for the thread without running the message loop, so its completion stays queued. */
void waitUntilFinished (juce::Thread& thread)
{
    // Gives up after 1000 sleeps of 5 ms, about five seconds, so a thread that hangs cannot block
    // the test here.
    for (int i = 0; i < 1000 && thread.isThreadRunning(); ++i)
        juce::Thread::sleep (5);
}
} // namespace

/** The participant list's three profile requests against the stand-in over real HTTP. */
class CloudProfileThreadsTest final : public juce::UnitTest
{
public:
    CloudProfileThreadsTest() : juce::UnitTest ("Participant profile requests", "participants") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        juce::Component owner;
        brvn::OwnedRequest<GetCloudProfileThread> lookup (&owner);
        brvn::OwnedRequest<InviteUserThread> invite (&owner);
        brvn::OwnedRequest<GetParticipantFromURLThread> fromUrl (&owner);

        beginTest ("a refused look-up, invitation or public-profile request runs no completion");
        {
            int completions = 0;
            lookup.lookupKey = brvn::standin::profiles::demoCardNumber;
            invite.email = "a@mirola.example";
            fromUrl.url =
                juce::URL (juce::String (fixture.service.webRoot()) + "/p/" + brvn::standin::profiles::demoPublicId);

            for (auto* thread : std::initializer_list<HttpRequestThread*> { &lookup, &invite, &fromUrl })
            {
                thread->onFinished = [&completions] { ++completions; };
                thread->startThread (juce::Thread::Priority::low);
            }

            for (auto* thread : std::initializer_list<juce::Thread*> { &lookup, &invite, &fromUrl })
                waitUntilFinished (*thread);

            // A completion would be queued by now. Without this pump the count would be 0 even if
            // one had been queued.
            pumpFor (200);
            expectEquals (completions, 0);
            // One sum covers the three statuses: 401 from each request gives 1203.
            expectEquals (lookup.statusCode + invite.statusCode + fromUrl.statusCode, 3 * 401);
            expectEquals (fromUrl.participant.name.get(), juce::String());
        }

        fixture.signInDemoAccount();

        // Pumps the message loop until the completion has run, then returns the status that the
        // request left. The completion is set again on each call because it refers to a flag that
        // lives only as long as that call.
        auto run = [] (HttpRequestThread& thread)
        {
            bool finished = false;
            thread.onFinished = [&finished] { finished = true; };
            thread.startThread (juce::Thread::Priority::low);
            brvn::testing::pumpUntil ([&] { return finished; }, 8000);
            return thread.statusCode;
        };

        beginTest ("a look-up reads the first element of an array; an empty array gives an empty profile");
        {
            expectEquals (run (lookup), 200);
            expectEquals (lookup.profile.participant.legal_name.get(), juce::String ("Maria Okafor"));
            expectEquals (lookup.profile.associatedPublishers.size(), 1);

            // The reply is still a 200, so the profile is replaced: the legal name read just
            // before must be gone, not kept from the earlier look-up.
            brvn::standin::profiles::setLookupReply (fixture.service, "empty", "[]");
            lookup.lookupKey = "empty";
            expectEquals (run (lookup), 200);
            expectEquals (lookup.profile.participant.legal_name.get(), juce::String());

            lookup.lookupKey = "nobody";
            expectEquals (run (lookup), 404);
        }

        beginTest ("every request starts from status 0: no answer reads 0, not the previous status");
        {
            // The override lasts until the end of this block, so the sections below reach the
            // service again.
            const brvn::ServiceSettings::ScopedOverride unreachable (ondara::testing::WebTestFixture::unusedAddress(),
                                                                     ondara::testing::WebTestFixture::unusedAddress(),
                                                                     ondara::testing::WebTestFixture::unusedAddress());
            // The look-up last ended with 404 and the invitation with 401, so a 0 here shows that
            // the old status was cleared.
            expectEquals (run (lookup), 0);
            expectEquals (run (invite), 0);
        }

        beginTest ("the profile id is the text after the last \"/\" of the address without its query");
        {
            // The first address has a query, which must not end up in the id: "abc?share=1" gives
            // "abc".
            const struct
            {
                const char* address;
                const char* id;
            } cases[] = { { "https://www.mirola.example/p/abc?share=1", "abc" },
                          { "https://www.mirola.example/professionals/", "" },
                          { "https://www.mirola.example/a/b/c", "c" } };

            for (auto& c : cases)
                expectEquals (GetParticipantFromURLThread::getProfileId (juce::URL (c.address)), juce::String (c.id));
        }

        beginTest ("a public profile fills its five properties; one without \"isni\" empties it");
        {
            // The address is still the demo profile's, set in the first section. That request was
            // refused then and is answered now that the account is signed in.
            expectEquals (run (fromUrl), 200);
            expectEquals (fromUrl.participant.isni.get(), juce::String ("0000000412345678"));
            // This reply has no "isni" key, so the number read just before must be emptied: name
            // and number joined give "Plain|".
            brvn::standin::profiles::setPublicProfile (
                fixture.service, "plain", R"({"name":"Plain","hashid":"plain"})");
            fromUrl.url = juce::URL (juce::String (fixture.service.webRoot()) + "/p/plain");
            expectEquals (run (fromUrl), 200);
            expectEquals (fromUrl.participant.name.get() + "|" + fromUrl.participant.isni.get(),
                          juce::String ("Plain|"));

            // As a path segment ".." means the parent folder, so the request would go to another
            // endpoint. Status 0 shows that nothing was sent, and the participant keeps the values
            // of the last 200.
            fromUrl.url = juce::URL (juce::String (fixture.service.webRoot()) + "/p/..");
            expectEquals (run (fromUrl), 0, "an id that would change the path is never sent");
            expectEquals (fromUrl.participant.name.get(), juce::String ("Plain"));
        }

        beginTest ("the invitation sends the address and the main artist");
        {
            invite.email = "invited@mirola.example";
            invite.artistName = "The Band";
            expectEquals (run (invite), 200);
            // Must be read straight after the invitation, as a further request would take its
            // place.
            const auto request = fixture.service.lastRequest();
            expect (request && request->part ("email") != nullptr && request->part ("artist_name") != nullptr
                    && request->part ("email")->content == "invited@mirola.example"
                    && request->part ("artist_name")->content == "The Band");
        }

        beginTest ("a completion still queued when its list is destroyed does not run");
        {
            EditorState state;
            state.editorRin.rin.recording.artist_name = "The Band";
            brvn::LocalProfileManager profiles;
            auto list = std::make_unique<ParticipantEditorContainer> (state, profiles);
            // The second call comes before the message loop has run, so the first look-up's
            // completion cannot have been handled yet.
            expect (list->controller.performCloudProfileLookup (brvn::standin::profiles::demoEmail, false));
            expect (! list->controller.performCloudProfileLookup ("again", false), "one look-up at a time");
            // Waiting without pumping leaves the completion queued while the list is destroyed.
            // The pump after that gives it the chance to run.
            waitUntilFinished (list->controller.cloudProfileThread);
            list.reset();
            pumpFor (200);
            // The state outlives the list, so a participant added by a late completion would show
            // up here.
            expectEquals (state.editorRin.rin.participantList.tree.getNumChildren(), 0);
        }
    }
};

static CloudProfileThreadsTest cloudProfileThreadsTest;
