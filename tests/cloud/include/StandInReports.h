#pragma once

// What the stand-in keeps of report requests and label administrators (the "reports" endpoint
// set), for tests.

#include "CloudStandIn.h"

#include <string>
#include <vector>

namespace brvn::standin::reports
{
/** Makes the administrator known to the look-up, found by e-mail address (ignoring case). */
void addLabelAdmin (CloudStandIn&, const std::string& email, int adminId);

/** The invitations received, oldest first, each as the JSON text {"name", "email", "label",
    "user_id"}. */
std::vector<std::string> invitations (const CloudStandIn&);

/** The report requests accepted, oldest first: the path of each document in the file store. */
std::vector<std::string> documents (const CloudStandIn&);
} // namespace brvn::standin::reports
