/*
 * Carries out the four web requests of the plug-in (sign-in, sign-out, profile look-up, project
 * sending) and judges their replies. Each perform() turns the request's public members into a body
 * and headers and passes them to ApiClientHelpers::performRequest, so an owner fills those members
 * before starting the request. The readsReply overrides check the shape of the parsed reply, and
 * getProfile builds a profile only from a look-up that succeeded. signOutAfterRefusal sends
 * nothing: it only drops the login on this side.
 */
#include "PluginRequests.h"
#include "core/PluginStateTree.h"
#include "frame/SignedInUserWatch.h"

namespace brvn
{
namespace
{
juce::StringPairArray jsonHeaders()
{
    // False makes the names compare case-sensitively, so a later set() replaces an entry only if
    // its name is spelt exactly alike.
    juce::StringPairArray headers (false);
    headers.set ("Content-Type", "application/json");
    return headers;
}

/** The identification headers, after the ones already there. Empty values are sent too. */
juce::StringPairArray
    withIdentification (juce::StringPairArray headers, const juce::String& email, const juce::String& token)
{
    // New names go to the end, so a request with a body sends Content-Type, then the address, then
    // the token. The array came in by value, and the caller's own stays as it was.
    headers.set (corvina::emailHeader, email);
    headers.set (corvina::tokenHeader, token);
    return headers;
}

juce::URL endpoint (std::initializer_list<const char*> segments)
{
    auto url = corvina::webApiRoot();

    // getChildURL returns a new URL and leaves the old one alone, hence the reassignment: "token",
    // then "clear" gives token/clear below the root.
    for (auto* segment : segments)
        url = url.getChildURL (segment);

    return url;
}

/** A JSON object of the given members, in order, as one-line text. */
juce::String oneLineObject (std::initializer_list<std::pair<const char*, juce::var>> members)
{
    // Reference-counted: the var made in the return statement takes it over and frees it, so there
    // is no delete here.
    auto* object = new juce::DynamicObject();

    for (const auto& [key, value] : members)
        object->setProperty (key, value);

    return brvn::json::toString (juce::var (object), true);
}

juce::String text (const juce::var& reply, const char* key) { return brvn::json::textOf (reply, key); }

// A JSON array is an object to juce::var too: only a DynamicObject is a JSON object.
bool isJsonObject (const juce::var& reply) { return reply.getDynamicObject() != nullptr; }

// JSON null reads as void: a member given as null counts as missing.
bool isTextOrMissing (const juce::var& reply, const char* key)
{
    const auto value = reply.getProperty (key, {});
    return value.isVoid() || value.isString();
}

// Stricter than isTextOrMissing: a missing member, null, a number and "" all fail.
bool isNonEmptyText (const juce::var& reply, const char* key)
{
    const auto value = reply.getProperty (key, {});
    return value.isString() && value.toString().isNotEmpty();
}

// An empty array passes, and so does ["P", "7"]; ["P", 7] does not, because a number is not
// converted.
bool isTextListOrMissing (const juce::var& reply, const char* key)
{
    const auto value = reply.getProperty (key, {});

    // Has to come before the array test, which a missing or null member would fail.
    if (value.isVoid())
        return true;

    if (! value.isArray())
        return false;

    for (const auto& element : *value.getArray())
        if (! element.isString())
            return false;

    return true;
}

bool isProfileReply (const juce::var& reply)
{
    // Without this test a reply such as [] would pass: getProperty finds no members in it, so each
    // of them would count as missing.
    if (! isJsonObject (reply))
        return false;

    // "class" is checked too, although the profile does not keep it, because isOrganisation reads
    // it from the same reply.
    for (auto* key : { "legal_name", "country", "isni", "ipi_cae", "class" })
        if (! isTextOrMissing (reply, key))
            return false;

    return isTextListOrMissing (reply, "aliases");
}
} // namespace

//==============================================================================
CorvinaCloudProfile CorvinaCloudProfile::fromJSON (const juce::String& lookedUpEmail, const juce::var& reply)
{
    CorvinaCloudProfile profile;
    // The address comes from the request, not from the reply.
    profile.email = lookedUpEmail;
    profile.legalName = text (reply, "legal_name");
    profile.country = text (reply, "country");
    profile.isni = text (reply, "isni");
    profile.ipiCae = text (reply, "ipi_cae");

    // getArray gives null for a missing member or one of another type, which leaves the aliases
    // empty.
    if (auto* aliases = reply.getProperty ("aliases", {}).getArray())
        for (const auto& alias : *aliases)
            profile.aliases.add (alias.toString());

    return profile;
}

bool CorvinaCloudProfile::isOrganisation (const juce::var& reply)
{
    // The comparison is exact and case-sensitive; a missing class reads as empty text and gives
    // false.
    return reply.getProperty ("class", {}).toString() == "organization";
}

//==============================================================================
LoginThread::LoginThread (juce::Component* owner) : ApiRequestThreadWithProgressWindow ({ "Logging in...", owner }) {}

juce::String LoginThread::encodePassword (const juce::String& password)
{
    // The length is in bytes, not characters: an accented letter can take two bytes in UTF-8, and
    // a character count would cut the end off. The 13 bytes of "demo-password" become 20
    // characters, padding included.
    return juce::Base64::toBase64 (password.toRawUTF8(), password.getNumBytesAsUTF8());
}

// Sends the password member as it stands, so the owner must have put it through encodePassword
// first. There are no identification headers, as the token is what this request is to obtain.
ApiResponse LoginThread::perform()
{
    // A value outside 0 to 1 makes the bar show activity without an amount, since the length of
    // the exchange is not known.
    setProgress (-1.0);

    const auto body = oneLineObject ({ { "email", email }, { "password", password }, { "is_kiosk", true } });
    return ApiClientHelpers::performRequest ("login",
                                             "POST",
                                             endpoint ({ "account", "corvina", "token", "request" }),
                                             jsonHeaders(),
                                             body,
                                             getTransferControl(),
                                             transferLimits);
}

bool LoginThread::readsReply (int, const juce::var& json) const
{
    return isJsonObject (json) && isNonEmptyText (json, "email") && isNonEmptyText (json, "token");
}

//==============================================================================
LogoutThread::LogoutThread (juce::Component* owner) : ApiRequestThreadWithProgressWindow ({ "Logging out...", owner })
{
}

ApiResponse LogoutThread::perform()
{
    setProgress (-1.0);

    // The headers start from an empty array rather than jsonHeaders(), because a request without a
    // body declares no content type.
    return ApiClientHelpers::performRequest ("logout",
                                             "PUT",
                                             endpoint ({ "account", "corvina", "token", "clear" }),
                                             withIdentification (juce::StringPairArray (false), email, token),
                                             {},
                                             getTransferControl(),
                                             transferLimits);
}

//==============================================================================
ProfileLookupThread::ProfileLookupThread (juce::Component* owner)
    : ApiRequestThreadWithProgressWindow ({ "Searching profiles...", owner })
{
}

ApiResponse ProfileLookupThread::perform()
{
    setProgress (-1.0);

    const auto body = oneLineObject ({ { "lookup", lookupValue } });
    return ApiClientHelpers::performRequest ("lookupCloudProfile",
                                             "POST",
                                             endpoint ({ "profile", "corvina-lookup" }),
                                             withIdentification (jsonHeaders(), email, token),
                                             body,
                                             getTransferControl(),
                                             transferLimits);
}

bool ProfileLookupThread::readsReply (int status, const juce::var& json) const
{
    // Letting other statuses through keeps a 404 a success whatever its body holds; checking its
    // shape could turn it into an unreadable reply.
    return status != 200 || isProfileReply (json);
}

std::optional<CorvinaCloudProfile> ProfileLookupThread::getProfile() const
{
    // The status needs its own test, because a 404 is successful as well but has no profile to
    // give.
    if (statusCode != 200 || ! wasSuccessful())
        return std::nullopt;

    // lookupValue is read now, not when the request ran: changing it in between would put the
    // wrong address in the profile.
    return CorvinaCloudProfile::fromJSON (lookupValue, responseJson);
}

//==============================================================================
SendProjectThread::SendProjectThread (juce::Component* owner)
    : ApiRequestThreadWithProgressWindow ({ "Sending project...", owner })
{
}

ApiResponse SendProjectThread::perform()
{
    setProgress (-1.0);

    // The project is turned into text first and then escaped again as a string member, so {"id":
    // 0} travels as "{\"id\": 0}".
    const auto body = oneLineObject ({ { "receiving_email", receivingEmail },
                                       { "title", title },
                                       { "artist_name", artistName },
                                       { "album_title", albumTitle },
                                       { "recording", brvn::json::toString (project, true) } });

    return ApiClientHelpers::performRequest ("sendCloudProject",
                                             "POST",
                                             endpoint ({ "corvina", "send" }),
                                             withIdentification (jsonHeaders(), email, token),
                                             body,
                                             getTransferControl(),
                                             transferLimits);
}

bool SendProjectThread::readsReply (int, const juce::var& json) const { return isJsonObject (json); }

//==============================================================================
void signOutAfterRefusal (juce::ValueTree& root)
{
    // The stored login goes first, because setProperty calls the tree's listeners at once, and
    // they should find no login left. For the same reason isLoggedIn turns false before the screen
    // changes.
    SessionPersistenceFile (corvina::productName).clearUserData();
    StoredSignIn::changedTo ({});
    root.setProperty (PluginStateIds::isLoggedIn, false, nullptr);
    root.setProperty (PluginStateIds::currentComponent, "LoginComponent", nullptr);
}
} // namespace brvn
