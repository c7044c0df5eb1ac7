#pragma once

// The stand-in's accounts and sign-in sessions, shared by every endpoint set that checks the
// identification headers ("quillon-user-id", "quillon-user-token") of a request.

#include "CloudStandIn.h"

#include <string>

namespace brvn::standin::accounts
{
struct Account
{
    std::string id, email, password; // password in clear; the service receives it in Base64
    std::string name, firstName, lastName, imagePath, thumbnailPath;
};

/** The account every stand-in starts with, so the program can be signed in by hand. */
Account demoAccount();

/** A second user of the service (the demo account's picture, another id, e-mail and name), for
    tests of what one user may see or send of another's. Not added to a stand-in until asked. */
Account secondAccount();

/** The PNG the file store serves under the demo account's thumbnail path. */
std::string demoProfileImage();

/** Adds or replaces an account (found by e-mail). */
void addAccount (CloudStandIn&, const Account&);

/** Opens a session for the user as a sign-in would and returns its token. */
std::string openSession (CloudStandIn&, const std::string& userId);

/** Keeps the sessions in the file from now on, as a real service keeps them across its
    restarts: the sessions the file holds are open again, and every sign-in and sign-out
    rewrites it. */
void keepSessionsIn (CloudStandIn&, const std::string& file);

/** Ends the user's session, as a sign-out or an expiry on the service's side would. */
void closeSession (CloudStandIn&, const std::string& userId);

/** True when the token is the user's current session token. */
bool isValidSession (const CloudStandIn&, const std::string& userId, const std::string& token);

/** The user id of a request whose identification headers name a valid session, else "". */
std::string authenticatedUser (const RecordedRequest&, const CloudStandIn&);

/** The path under which the service's API lives ("/api/api/" for a web root of "/api/"). */
std::string apiPath (const CloudStandIn&);

/** Standard Base64 (RFC 4648, "=" padding) of the bytes, as the program sends passwords. */
std::string toBase64 (const std::string& bytes);

/** The text as a JSON string literal, quotes included. */
std::string jsonString (const std::string& text);
} // namespace brvn::standin::accounts
