#include "AccountActionThread.h"
#include "ResponseParser.h"
#include "UserSession.h"

AccountActionThread::AccountActionThread (juce::ApplicationCommandTarget* target,
                                          juce::Component* centreAround,
                                          Action initialAction)
    : brvn::RequestThreadBase<brvn::ProgressWindowThread> (ApiWrapper::stopWaitMs,
                                                           "Loading...",
                                                           true,
                                                           false,
                                                           juce::String(),
                                                           centreAround),
      commandTarget (target), action (initialAction)
{
    statusCode = 304;
}

AccountActionThread::~AccountActionThread() { stopRequest(); }

int AccountActionThread::performRequest()
{
    if (action == none)
        return statusCode;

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

    // A request without a reply leaves the status as it was.
    auto status = statusCode;
    const auto body = api.postMultipartFormData (path, false, fields, {}, {}, &status);

    // The credentials are not kept once they have been sent.
    email.clear();
    password.clear();
    fields.clear();

    // Broken off because the thread is being stopped (the program quits, the page goes): the
    // reply is not there and nobody waits for it.
    if (threadShouldExit())
        return status;

    readReply (body);

    // The owner set the action and the completion before the start and leaves them alone
    // while this runs; what this run answers travels with the call, which runs on the message
    // thread only while this object exists: the sign-in page's command first, then the
    // completion.
    statusCode = status;
    requestFailure = api.getLastFailureKind();
    getHandOff().post (
        [this, sendsLoginCommand = action == login || action == check, completion = onComplete]
        {
            if (sendsLoginCommand)
            {
                juce::ApplicationCommandTarget::InvocationInfo info (loginCommandId);

                if (commandTarget != nullptr)
                    commandTarget->invoke (info, false);
                else if (auto* application = juce::JUCEApplication::getInstance())
                    application->invoke (info, false);
            }

            if (completion)
                completion();
        });

    return status;
}

void AccountActionThread::readReply (const juce::String& body)
{
    const auto reply = brvn::json::parse (body);

    responseMessage = ResponseParser::getPropertyText (reply, "response_message");
    responseCode = ResponseParser::getPropertyText (reply, "response_code").getIntValue();

    if (responseCode != 200)
        return;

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

    user = signedIn;
}
