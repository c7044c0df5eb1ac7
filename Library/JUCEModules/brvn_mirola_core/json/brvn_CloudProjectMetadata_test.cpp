/*
 * Checks how list replies become project structs, feeding JSON text through the parser and
 * comparing the resulting fields. The first part uses one reply with a complete, a sparse and a
 * malformed item to pin down key names, defaults and conversions. The second part feeds replies
 * without a usable array for the role and expects an empty result.
 */
namespace brvn
{
class CloudProjectMetadataTest final : public juce::UnitTest
{
public:
    CloudProjectMetadataTest() : juce::UnitTest ("Cloud project list items", "brvn_mirola_core") {}

    void runTest() override
    {
        beginTest ("each role reads its own array; keys, defaults and the framework's conversions");
        {
            // The two user ids differ in JSON type on purpose of coverage: the number 1001 and the
            // text "2002" must both come out as text. The second item leaves out nearly every key,
            // and the third has a null title and a non-numeric id.
            const auto reply = json::parse (R"({"sent":[
                    {"title":"T","artist_name":"A","album_title":"L","path":"projects/7.json","id":7,
                     "created_at":"2026-01-31 12:00:00","updated_at":"u","sending_user_id":1001,
                     "sending_user_email":"s@x.test","receiving_user_id":"2002","receiving_user_email":"r@x.test",
                     "sending_user_deleted":false,"receiving_user_deleted":true},
                    {"id":"12"},
                    {"title":null,"id":"x"}],
                "received":[]})");

            expect (CloudProjectMetadata::fromListReply (reply, ProjectTransferRole::received).isEmpty());

            const auto sent = CloudProjectMetadata::fromListReply (reply, ProjectTransferRole::sent);
            expectEquals (sent.size(), 3);

            // This reference points into sent, which must outlive it.
            const auto& full = sent.getReference (0);
            expectEquals (full.title, juce::String ("T"));
            expectEquals (full.artistName, juce::String ("A"));
            expectEquals (full.albumTitle, juce::String ("L"));
            expectEquals (full.path, juce::String ("projects/7.json"));
            expectEquals (full.id, 7);
            expectEquals (full.createdAt, juce::String ("2026-01-31 12:00:00"));
            expectEquals (full.updatedAt, juce::String ("u"));
            expectEquals (full.sendingUserId, juce::String ("1001"));
            expectEquals (full.sendingUserEmail, juce::String ("s@x.test"));
            expectEquals (full.receivingUserId, juce::String ("2002"));
            expectEquals (full.receivingUserEmail, juce::String ("r@x.test"));
            expect (! full.sendingUserDeleted && full.receivingUserDeleted);

            expectEquals (sent.getReference (1).id, 12, "a numeric text gives its number");
            expect (sent.getReference (1).title.isEmpty() && ! sent.getReference (1).sendingUserDeleted);
            expectEquals (sent.getReference (2).id, 0, "a text without digits gives 0");
            expect (sent.getReference (2).title.isEmpty());

            // An item that was read without an id has 0, while a struct that was never filled
            // keeps its initial -1.
            expectEquals (CloudProjectMetadata::fromListItem (json::parse ("{}")).id, 0, "a missing id gives 0");
            expectEquals (CloudProjectMetadata().id, -1);
        }

        beginTest ("a reply that is no object or lacks the role's array gives no items");
        {
            // The last two texts are objects: one has an object where the array belongs, the other
            // fills only the opposite role's list. Each text doubles as the failure message, which
            // shows the case that broke.
            for (auto* text : { "", "not json", "[1,2]", R"({"sent":{}})", R"({"received":[{"id":1}]})" })
                expect (CloudProjectMetadata::fromListReply (json::parse (text), ProjectTransferRole::sent).isEmpty(),
                        text);
        }
    }
};

// The base class constructor adds the object to JUCE's global test list, so this instance is what
// lets a runner find the test.
static CloudProjectMetadataTest cloudProjectMetadataTest;
} // namespace brvn
