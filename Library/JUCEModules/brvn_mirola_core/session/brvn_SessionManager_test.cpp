/*
 * Checks the process-wide user store and the card-number scan. The user tests go through the
 * static functions only: one replaces and clears the user on a single thread, the other reads it
 * while a second thread keeps writing. Because they change state shared by the whole process, the
 * user found at the start is put back before the card tests begin. Those run a table of short
 * texts through both the scan and the regular expression, then a very long text through the scan
 * alone.
 */
namespace brvn
{
class SessionManagerTest final : public juce::UnitTest
{
public:
    SessionManagerTest() : juce::UnitTest ("SessionManager and card numbers", "brvn_mirola_core") {}

    // Puts the tag in front of all eight texts, in the order User declares them, so users made
    // with different tags differ in every field and a mixture equals neither.
    static User makeUser (const juce::String& tag)
    {
        return { tag + "id",  tag + "first", tag + "last",  tag + "@mail",
                 tag + "img", tag + "thumb", tag + "local", tag + "token" };
    }

    void runTest() override
    {
        static_assert (std::is_same_v<decltype (SessionManager::singletonHolder),
                                      juce::SingletonHolder<SessionManager, juce::CriticalSection, true>>,
                       "the holder must refuse to re-create the manager after shut-down");

        const auto before = SessionManager::getActiveUser();

        beginTest ("the active user is copied, replaced and emptied as a whole");
        {
            expect (SessionManager::copyUserOf (nullptr) == User(), "no holder gives an empty user");

            SessionManager::clearActiveUser();
            expect (SessionManager::getActiveUser() == User());

            const auto signedIn = makeUser ("a");
            SessionManager::setActiveUser (signedIn);
            auto copy = SessionManager::getActiveUser();
            expect (copy == signedIn);
            expectEquals (copy.getFullName(), juce::String ("afirst alast"));

            copy.token = "changed";
            expectEquals (SessionManager::getActiveUser().token, juce::String ("atoken"), "a copy is independent");

            SessionManager::clearActiveUser();
            expect (SessionManager::getActiveUser() == User());
        }

        beginTest ("a copy taken on another thread never mixes two users");
        {
            const auto a = makeUser ("a"), b = makeUser ("bb");
            std::atomic<bool> done { false };
            std::thread writer (
                [&]
                {
                    // Even steps store b and odd ones a, so neighbouring writes always change
                    // every text; the last step, 19999, leaves a.
                    for (int i = 0; i < 20000; ++i)
                        SessionManager::setActiveUser ((i & 1) != 0 ? a : b);

                    done = true;
                });

            int mixed = 0;

            while (! done)
            {
                // The empty user counts as whole too, because the test before cleared it and the
                // first read may come before the first write.
                const auto copy = SessionManager::getActiveUser();
                mixed += (copy == a || copy == b || copy == User()) ? 0 : 1;
            }

            // The thread uses done, a and b by reference and must end before they go; destroying a
            // joinable std::thread would also terminate the process.
            writer.join();
            expectEquals (mixed, 0);
        }

        SessionManager::setActiveUser (before);

        beginTest ("card numbers: two digits, two digits, five digits on one line; the last one is taken");
        {
            struct Case
            {
                const char* text;
                bool contains;
                const char* number;
            };
            // In the last text, 13 characters long, the scan starts at index 2, fails on the
            // second character, and matches at index 1.
            const Case cases[] = { { "Card 12:34:56789", true, "12:34:56789" },
                                   { "12:34:5678", false, "" },
                                   { "12-34-56789", false, "" },
                                   { "AB12:34:56789CD", true, "12:34:56789" },
                                   { "name\n12:34:56789", false, "" },
                                   { "12:34:56789\r", false, "" },
                                   { "", false, "" },
                                   { "12:34:56789 or 98:76:54321", true, "98:76:54321" },
                                   { "112:34:567890", true, "12:34:56789" } };

            for (const auto& c : cases)
            {
                expect (IdCardHelpers::containsIdCardNumber (c.text) == c.contains, c.text);
                expectEquals (IdCardHelpers::getIdCardNumber (c.text), juce::String (c.number), c.text);

                // The scan agrees with the expression on these short texts.
                std::smatch match;
                const std::string bytes (c.text);
                expect (std::regex_match (bytes, match, IdCardHelpers::getCardNumberRegex()) == c.contains, c.text);
            }

            expect (&IdCardHelpers::getCardNumberRegex() == &IdCardHelpers::getCardNumberRegex());

            // Long typed or pasted text must not exhaust the stack.
            const auto longText = juce::String::repeatedString ("x", 2000000) + "12:34:56789";
            // The number sits at index 2000000, the first position the backward scan tries.
            expect (IdCardHelpers::containsIdCardNumber (longText));
        }
    }
};

static SessionManagerTest sessionManagerTest;

} // namespace brvn
