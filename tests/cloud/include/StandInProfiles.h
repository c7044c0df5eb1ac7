#pragma once

// The stand-in's cloud profiles: what a profile look-up, an invitation and a public-profile
// request of the desktop program's participant list find. Tests put profiles in; the set
// starts with a few (below) so that the program can be tried by hand.

#include "CloudStandIn.h"

#include <string>
#include <vector>

namespace brvn::standin::profiles
{
/** The card number of the profile the set starts with: a person with two aliases, one usual
    publisher and one studio; its look-up answers with an array that holds the profile. */
inline constexpr const char* demoCardNumber = "12:34:56789";

/** The e-mail address of a second starting profile (a plain object, one alias). */
inline constexpr const char* demoEmail = "ann.profile@mirola.example";

/** The id of the public profile the set starts with. */
inline constexpr const char* demoPublicId = "pr0f1le";

/** Makes a look-up of the key (a card number, an e-mail address or a name, compared exactly)
    answer 200 with the JSON text (an object, or an array holding one). */
void setLookupReply (CloudStandIn&, const std::string& key, const std::string& json);

/** Makes GET professionals/public/<id> answer 200 with the JSON object. */
void setPublicProfile (CloudStandIn&, const std::string& id, const std::string& json);

struct Invitation
{
    std::string userId, email, artistName;
};

/** The invitations the service accepted, oldest first. */
std::vector<Invitation> invitations (const CloudStandIn&);
} // namespace brvn::standin::profiles
