#include "AccountActionThread.h"
#include "ResponseParser.h"
#include "UserSession.h"

AccountActionThread::AccountActionThread (juce::ApplicationCommandTarget* target,
                                          juce::Component* centreAround,
                                          Action initialAction)
    : HttpRequestThread (
        Options::window ("Loading...", centreAround).withSession (Session::none).withAnySuccessStatus()),
      commandTarget (target), action (initialAction)
{
}

void AccountActionThread::complete()
{
    Ending ending;
    {
        // Each run posts one completion, in the order of the runs.
        const juce::ScopedLock guard (endingsLock);

        if (endings.empty())
            return;

        ending = std::move (endings.front());
        endings.pop_front();
    }

    // A run broken off because the thread is being stopped (the program quits, the page
    // goes) reports nothing; nor does one without an action.
    if (! ending.reports)
        return;

    if (ending.sendsLoginCommand)
    {
        juce::ApplicationCommandTarget::InvocationInfo info (loginCommandId);

        if (commandTarget != nullptr)
            commandTarget->invoke (info, false);
        else if (auto* application = juce::JUCEApplication::getInstance())
            application->invoke (info, false);
    }

    if (ending.completion)
        ending.completion();
}

int AccountActionThread::perform()
{
    Ending ending;
    ending.sendsLoginCommand = action == login || action == check;
    ending.completion = onComplete;
    const auto hadAction = action != none;
    const auto status = exchange();
    ending.reports = hadAction && ! threadShouldExit();

    const juce::ScopedLock guard (endingsLock);
    endings.push_back (std::move (ending));
    return status;
}

int AccountActionThread::exchange()
{
    if (action == none)
        return 0;

    setProgress (-1.0);

    std::vector<ApiWrapper::FormDataTuple> fields;
    juce::String path;

    if (action == login)
    {
        path = "account/login";
        fields = { { "email", email }, { "password", password } };
    }
    else
    {
        // The account requests identify the session by form fields, not by headers.
        const UserSession session;
        path = action == check ? "account/check" : "account/logout";
        fields = { { "user_id", session.getUserId() }, { "token", session.getSessionToken() } };
    }

    const auto reply = apiWrapper.postMultipartFormData (path, ApiWrapper::Identification::anonymous, fields);
    const auto status = reply.status;

    // The credentials are not kept once they have been sent.
    email.clear();
    password.clear();
    fields.clear();

    // Broken off because the thread is being stopped (the program quits, the page goes): the
    // reply is not there and nobody waits for it.
    if (threadShouldExit())
        return status;

    // A sign-in's or a check's answer says how it went in its response code: an object that
    // gives none, and no message either, is no answer of the service's (not a lost connection).
    if (takeReply (status, reply.body) && status == 200 && (action == login || action == check) && responseCode == 0
        && responseMessage.isEmpty())
        setReplyProblem (brvn::RequestOutcome::unreadable);

    return status;
}

bool AccountActionThread::takeReply (int status, const juce::String& body)
{
    // A 200 whose body is no reply of the service's (a page, a text cut off) is unreadable,
    // and one past the parser's bounds too large.
    const auto reply = readReply (status, body);
    const auto usable = takeReply (reply);

    // An object that is no sign-in.
    if (! usable && status == 200 && reply.getDynamicObject() != nullptr)
        setReplyProblem (brvn::RequestOutcome::unreadable);

    return usable;
}

bool AccountActionThread::takeReply (const juce::var& reply)
{
    responseMessage = ResponseParser::getPropertyText (reply, "response_message");
    responseCode = ResponseParser::getPropertyText (reply, "response_code").getIntValue();

    // juce::var counts an array as an object too; the service's answer is an object.
    if (responseCode != 200)
        return reply.getDynamicObject() != nullptr;

    const auto replyUser = reply.getProperty ("user", {});
    auto text = [&replyUser] (const char* key) { return ResponseParser::getPropertyText (replyUser, key); };

    brvn::User signedIn;
    signedIn.userId = text ("id");
    signedIn.firstName = text ("name");

    if (signedIn.firstName.isEmpty())
        signedIn.firstName = text ("first_name");

    signedIn.lastName = text ("last_name");
    signedIn.email = text ("email");
    signedIn.imagePath = text ("image_path");
    signedIn.thumbnailPath = text ("thumbnail_path");

    const auto token = replyUser.getProperty ("token", {});
    signedIn.token = token.isObject() ? ResponseParser::getPropertyText (token, "key") : text ("token");

    // A sign-in that names no user, or gives no session, is no sign-in.
    if ((action == login || action == check) && (signedIn.userId.isEmpty() || signedIn.token.isEmpty()))
        return false;

    user = signedIn;
    return true;
}
