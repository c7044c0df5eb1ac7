#pragma once

#include <brvn_corvina_api/brvn_corvina_api.h>
#include <brvn_web/threads/brvn_RequestTexts.h>

#include <optional>
#include <type_traits>

namespace brvn
{
/** The cloud profile a look-up found for an e-mail address. */
struct CorvinaCloudProfile
{
    juce::String email;
    juce::String legalName;
    juce::String country;
    juce::StringArray aliases;
    juce::String isni;
    juce::String ipiCae;

    /** From a look-up reply: "legal_name", "country", "aliases" (an array, its elements as
        texts), "isni", "ipi_cae"; missing keys give empty values. */
    static CorvinaCloudProfile fromJSON (const juce::String& lookedUpEmail, const juce::var& reply);

    /** The reply's "class" names an organisation, not a person. */
    static bool isOrganisation (const juce::var& reply);
};

class LoginThread;

/** Texts the owners of the requests show for their outcomes: the sentences both programs
    share (brvn_RequestTexts.h), laid out for a bubble. */
namespace requestTexts
{
inline const juce::String wrongCredentials { "No account found using that username and password." };
inline const juce::String projectSent { "Project sent" };

/** The program the shared sentences speak of. */
inline const char* const programName = "CorvinaPlus";

/** A text as a bubble shows it: each sentence of its last line on a line of its own (the
    lines before it, refused service addresses, keep theirs). */
inline juce::String inBubble (const juce::String& text)
{
    const auto lastLine = text.fromLastOccurrenceOf ("\n", false, false);
    return text.dropLastCharacters (lastLine.length()) + lastLine.replace (". ", ".\n");
}

/** The bubble of an outcome, as the sign-in's (every request of the plug-in has the words all
    requests share). */
inline juce::String outcomeText (RequestOutcome outcome)
{
    return inBubble (outcomeSentence (Request::signIn, outcome, programName));
}

inline juce::String timedOut() { return outcomeText (RequestOutcome::timedOut); }
inline juce::String sentElsewhere() { return outcomeText (RequestOutcome::refusedAddress); }
inline juce::String brokenOff() { return outcomeText (RequestOutcome::brokenOff); }
inline juce::String serviceTrouble() { return outcomeText (RequestOutcome::serviceError); }
inline juce::String refused() { return outcomeText (RequestOutcome::refused); }
/** A 2xx reply whose body is not what the request expects (not JSON, or another shape). */
inline juce::String unreadableReply() { return outcomeText (RequestOutcome::unreadable); }
/** A connection that could not be made: first each service address of the environment or the
    settings file that was refused and why (the likely cause), then the advice. */
inline juce::String noConnectionText() { return outcomeText (RequestOutcome::noConnection); }

/** Whether a refusal is the sign-in's answer that no account has that address and password
    (401, whatever its reply says); no other request's is. */
template <typename AnyRequest>
bool refusesCredentials (const AnyRequest& request)
{
    return std::is_base_of_v<LoginThread, AnyRequest> && request.statusCode == 401;
}

/** A failed request's text by its status alone: a server answer (100 to 599) that says
    nothing more, or a missing connection. */
inline juce::String failureText (int statusCode)
{
    if (statusCode < 100 || statusCode >= 600)
        return noConnectionText();

    return statusCode >= 500 ? serviceTrouble() : refused();
}

/** An answered refusal's text: what the service said in its reply's "message" when it said
    something, otherwise that it had a problem (500 and up) or refused the request. */
template <typename AnyRequest>
juce::String refusalText (const AnyRequest& request)
{
    if (refusesCredentials (request))
        return wrongCredentials;

    if (const auto said = json::textOf (request.responseJson, "message").trim(); said.isNotEmpty())
        return said;

    return failureText (request.statusCode);
}

/** A failed request's text, telling an unreadable answer (too large an answer included) from
    a refusal (refusalText), an answer that did not come in time, broke off or was sent
    elsewhere, and a lost connection. */
template <typename AnyRequest>
juce::String failureText (const AnyRequest& request)
{
    switch (request.failure)
    {
        case WebTransfer::Failure::timedOut:
        case WebTransfer::Failure::refusedAddress:
        case WebTransfer::Failure::brokenOff:
            return outcomeText (outcomeOf (request.failure));
        case WebTransfer::Failure::tooLarge:
        case WebTransfer::Failure::unreadable:
            // Too much to read is, to the plug-in, an answer it cannot read.
            return unreadableReply();
        case WebTransfer::Failure::none:
        case WebTransfer::Failure::noConnection:
        case WebTransfer::Failure::aborted:
        case WebTransfer::Failure::fileError:
            break;
    }

    if (request.hasUnreadableReply())
        return unreadableReply();

    return request.statusCode >= 100 && request.statusCode < 600 ? refusalText (request) : noConnectionText();
}
} // namespace requestTexts

/** Signs in: POST account/corvina/token/request with {"email", "password" (Base64 of the
    UTF-8 password, as the sign-in screen encodes it), "is_kiosk": true}. The reply's "email"
    and "token" (non-empty texts) are the login; a 2xx reply without both is unreadable, and
    no success. */
class LoginThread : public ApiRequestThreadWithProgressWindow
{
public:
    explicit LoginThread (juce::Component* owner = nullptr);

    ApiResponse perform() override;

    /** Base64 (RFC 4648, "=" padding) of the password's UTF-8 bytes. */
    static juce::String encodePassword (const juce::String& password);

    juce::String email;
    juce::String password;

protected:
    /** A sign-in is only a success when it gave a login to keep. */
    bool readsReply (int status, const juce::var& json) const override;
};

/** Signs out: PUT account/corvina/token/clear with the identification headers and no body. */
class LogoutThread : public ApiRequestThreadWithProgressWindow
{
public:
    explicit LogoutThread (juce::Component* owner = nullptr);

    ApiResponse perform() override;

    juce::String email;
    juce::String token;
};

/** Looks up a cloud profile: POST profile/corvina-lookup with {"lookup"}. 404 (no profile
    has that address) counts as a success without a profile. A 200 reply is a profile only when
    it is an object whose "legal_name", "country", "isni", "ipi_cae" and "class" are texts and
    whose "aliases" is an array of texts (each of them may be missing or null); anything else
    is unreadable, and no success. */
class ProfileLookupThread : public ApiRequestThreadWithProgressWindow
{
public:
    explicit ProfileLookupThread (juce::Component* owner = nullptr);

    ApiResponse perform() override;

    /** The profile of a readable 200 reply; nothing otherwise. */
    std::optional<CorvinaCloudProfile> getProfile() const;

    juce::String email;
    juce::String token;
    juce::String lookupValue;

protected:
    bool isSuccessStatus (int status) const override { return (status >= 200 && status <= 299) || status == 404; }
    /** Only a 200 carries a profile; other answers are not read. */
    bool readsReply (int status, const juce::var& json) const override;
};

/** Sends the project to another user: POST corvina/send with {"receiving_email", "title",
    "artist_name", "album_title", "recording" (the project's one-line JSON, as a string)}. The
    service confirms with a JSON object; a 2xx reply that is none is unreadable, and no success. */
class SendProjectThread : public ApiRequestThreadWithProgressWindow
{
public:
    explicit SendProjectThread (juce::Component* owner = nullptr);

    ApiResponse perform() override;

    juce::String email;
    juce::String token;
    juce::String receivingEmail;
    juce::String title;
    juce::String artistName;
    juce::String albumTitle;
    juce::var project;

protected:
    /** Whatever else it holds, the service's confirmation is a JSON object. */
    bool readsReply (int status, const juce::var& json) const override;
};

/** A 401 on a signed-in request means the server no longer knows the token: the owner
    calls signOutAfterRefusal instead of showing a failure message. */
inline bool isSessionRefused (int statusCode) { return statusCode == 401; }

/** Empties the stored login, sets the root's isLoggedIn to false and makes the sign-in screen
    ("LoginComponent") the current one, all without undo manager. */
void signOutAfterRefusal (juce::ValueTree& root);
} // namespace brvn
