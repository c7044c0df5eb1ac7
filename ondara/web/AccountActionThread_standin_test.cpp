#include "AccountActionThread.h"
#include "WebTestFixture.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
using brvn::standin::RecordedRequest;
using ondara::testing::str;

/** Stands in for the sign-in page: counts the "Login" commands it receives. */
class LoginCommandTarget final : public juce::ApplicationCommandTarget
{
public:
    // No further target: this object is the whole command chain.
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& commands) override
    {
        commands.add (AccountActionThread::loginCommandId);
    }
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override
    {
        // JUCE asks for this before it invokes a command and treats it as disabled unless the
        // flags are set here; the 0 makes it active, so perform() is reached.
        info.setInfo ("Login", {}, "General", 0);
    }

    bool perform (const InvocationInfo& info) override
    {
        if (info.commandID != AccountActionThread::loginCommandId)
            return false;

        // The request may run on a worker thread, but its command must reach the page on the
        // message thread.
        jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());
        ++performed;
        return true;
    }

    int performed = 0;
};

class AccountActionThreadTest final : public juce::UnitTest
{
public:
    AccountActionThreadTest() : juce::UnitTest ("Account actions", "ondara") {}

    void runTest() override
    {
        beginTest ("replies are read: codes as numbers or text, the token as text or object");
        {
            // With no action set, a reply with code 200 is taken even if it lacks a user id or
            // token, so the cases test the reading alone.
            brvn::OwnedRequest<AccountActionThread> thread (nullptr, nullptr, AccountActionThread::none);
            const struct
            {
                const char* body;
                int code;
                const char* message;
                const char* first;
                const char* token;
            } cases[] = {
                { R"({"response_code":"200","response_message":"ok","user":{"id":5,"name":"","first_name":"Ana","token":{"key":"k1"}}})",
                  200,
                  "ok",
                  "Ana",
                  "k1" },
                { R"({"response_code":200,"user":{"id":5,"name":"Bo","first_name":"Ana","token":"t2"}})",
                  200,
                  "",
                  "Bo",
                  "t2" },
                { R"({"response_code":"401","response_message":"Nope","user":{"id":9,"name":"X","token":"t3"}})",
                  401,
                  "Nope",
                  "Bo",
                  "t2" },
                { R"({"response_code":"abc"})", 0, "", "Bo", "t2" },
                { "<html>down</html>", 0, "", "Bo", "t2" },
                { "", 0, "", "Bo", "t2" },
            };

            // The order matters, as all cases go through one object. The first falls back to
            // first_name because name is empty, the second prefers name, and the remaining four
            // have no code 200, so "Bo" and "t2" stay. "abc" is no number and reads as 0.
            for (auto& c : cases)
            {
                thread.takeReply (200, c.body);
                expectEquals (thread.responseCode, c.code, c.body);
                expectEquals (thread.responseMessage, juce::String (c.message), c.body);
                expectEquals (thread.user.firstName, juce::String (c.first), c.body);
                expectEquals (thread.user.token, juce::String (c.token), c.body);
            }

            // The number 5 became text, and the id 9 of the refused reply was not taken.
            expectEquals (thread.user.userId, juce::String ("5"));
        }

        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;
        const auto demo = brvn::standin::accounts::demoAccount();
        // With nothing recorded this gives an empty request, so the checks fail instead of reading
        // an empty optional.
        auto last = [&service]() { return service.lastRequest().value_or (RecordedRequest {}); };
        auto pump = [] { brvn::testing::pumpFor (50); };

        beginTest ("sign-in sends the form, keeps the user and sends the Login command");
        {
            // Declared before the thread, and so destroyed after it: the thread keeps a plain
            // pointer to it.
            LoginCommandTarget target;
            brvn::OwnedRequest<AccountActionThread> thread (&target, nullptr, AccountActionThread::login);
            int completions = 0;
            thread.onComplete = [&completions] { ++completions; };
            thread.email = demo.email;
            thread.password = juce::Base64::toBase64 (demo.password);

            // Blocks until the reply has been read; the command and the completion are only queued
            // by now.
            thread.run();
            pump();

            expectEquals (thread.statusCode, 200);
            expectEquals (thread.responseCode, 200);
            expectEquals (thread.user.userId, juce::String (demo.id));
            expectEquals (thread.user.firstName, juce::String (demo.firstName));
            expectEquals (thread.user.lastName, juce::String (demo.lastName));
            expectEquals (thread.user.email, juce::String (demo.email));
            expectEquals (thread.user.thumbnailPath, juce::String (demo.thumbnailPath));
            // Asks the service itself whether the token it gave out belongs to a live session.
            expect (brvn::standin::accounts::isValidSession (service, demo.id, thread.user.token.toStdString()));
            expectEquals (target.performed, 1);
            expectEquals (completions, 1);
            expect (thread.email.isEmpty() && thread.password.isEmpty(), "credentials cleared");

            const auto request = last();
            expectEquals (str (request.path), juce::String ("/api/account/login"));
            expect (str (request.header ("content-type")).startsWith ("multipart/form-data"));
            // Sign-in is sent anonymously, so no identity headers may go with it.
            expect (request.headers.count ("quillon-user-id") == 0
                    && request.headers.count ("quillon-user-token") == 0);
            expectEquals ((int) request.parts.size(), 2);
            expect (request.part ("email") != nullptr && request.part ("email")->content == demo.email);

            const auto log = fixture.logText();
            // The log masks the password in the request and the token in the reply; the next check
            // makes sure neither real value appears elsewhere in it.
            expect (log.contains ("password : ******** ;\n") && log.contains ("\"token\":\"********\""), log);
            expect (! log.contains (thread.user.token) && ! log.contains (juce::Base64::toBase64 (demo.password)));
        }

        beginTest ("a wrong password or missing fields are refused with the service's message");
        {
            LoginCommandTarget target;
            brvn::OwnedRequest<AccountActionThread> thread (&target, nullptr, AccountActionThread::login);
            // Marks the user beforehand: a reply whose code is not 200 returns before the user is
            // replaced, so the mark must survive.
            thread.user.userId = "kept";
            thread.email = demo.email;
            thread.password = juce::Base64::toBase64 ("wrong");

            thread.run();
            expectEquals (thread.statusCode, 401);
            expectEquals (thread.responseCode, 401);
            expect (thread.responseMessage.isNotEmpty());
            expectEquals (thread.user.userId, juce::String ("kept"));

            thread.run(); // the credentials were cleared after the first request
            expectEquals (thread.statusCode, 401);
            pump();
            // Both runs ended before the pump. Each had queued its own ending, so two commands
            // arrive, not one.
            expectEquals (target.performed, 2);
        }

        beginTest ("check and sign-out identify the session by form fields");
        {
            LoginCommandTarget target;
            // Leaves a session behind that the check and the sign-out below read for their form
            // fields.
            const auto token = fixture.signInDemoAccount();
            brvn::OwnedRequest<AccountActionThread> thread (&target, nullptr, AccountActionThread::check);

            thread.run();
            expectEquals (thread.statusCode, 200);
            expectEquals (thread.responseCode, 200);
            expectEquals (thread.user.token, token);
            auto request = last();
            expectEquals (str (request.path), juce::String ("/api/account/check"));
            expect (request.part ("user_id") != nullptr && request.part ("user_id")->content == demo.id);
            expect (request.part ("token") != nullptr && str (request.part ("token")->content) == token);

            // Changed while the check's completion is still waiting. What a completion does was
            // fixed when its run ended, so the check still sends its Login command after this.
            thread.action = AccountActionThread::logout;
            int completions = 0;
            thread.onComplete = [&completions] { ++completions; };
            thread.run();
            pump();
            expectEquals (thread.statusCode, 200);
            expectEquals (str (last().path), juce::String ("/api/account/logout"));
            // The callback was set after the check had run, so only the sign-out carries it.
            expectEquals (completions, 1);
            expectEquals (target.performed, 1, "sign-out sends no Login command");

            thread.action = AccountActionThread::check;
            thread.run();
            // The stored session is still sent, but the service ended it at sign-out and refuses
            // it.
            expectEquals (thread.statusCode, 401);
            expectEquals (thread.responseCode, 401);
        }

        beginTest ("with no network the status is none, the outcome says so and the command still comes");
        {
            // Points the program at an address where nothing answers, for this block only.
            const brvn::ServiceSettings::ScopedOverride unreachable (ondara::testing::WebTestFixture::unusedAddress(),
                                                                     service.fileStoreRoot() + "/",
                                                                     service.splitSheetRoot() + "/");
            LoginCommandTarget target;
            brvn::OwnedRequest<AccountActionThread> thread (&target, nullptr, AccountActionThread::login);
            thread.email = demo.email;
            thread.password = "x";

            thread.run();
            pump();
            expectEquals (thread.statusCode, 0);
            expect (thread.outcome == brvn::RequestOutcome::noConnection);
            expectEquals (thread.responseCode, 0);
            // A lost connection is a finished run, not one broken off, so the page is still told.
            expectEquals (target.performed, 1);
        }

        beginTest ("a thread without an action sends nothing and closes its window");
        {
            LoginCommandTarget target;
            brvn::OwnedRequest<AccountActionThread> thread (&target, nullptr, AccountActionThread::none);
            int completions = 0;
            thread.onComplete = [&completions] { ++completions; };
            // Emptied first, so that an empty journal afterwards proves nothing was sent.
            service.clearJournal();

            thread.launchThread();
            const auto deadline = juce::Time::getMillisecondCounter() + 5000;

            // The window can close only while messages are handled, so the wait has to pump; the
            // deadline keeps a window that never closes from hanging the tests.
            while ((thread.isThreadRunning() || juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
                   && juce::Time::getMillisecondCounter() < deadline)
                pump();

            expect (! thread.isThreadRunning());
            expectEquals (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
            expect (service.journal().empty());
            // Neither counter ever goes down, so a sum of 0 means no command and no completion.
            expectEquals (target.performed + completions, 0);
            expectEquals (thread.statusCode, 0);
        }
    }
};

// Adds itself to JUCE's list of tests on construction, before the runner starts.
static AccountActionThreadTest accountActionThreadTest;
} // namespace
