#pragma once

// What the stand-in keeps of projects that users send each other (the "projects" endpoint
// set), for the plug-in's send and for tests.

#include "CloudStandIn.h"

#include <string>
#include <vector>

namespace brvn::standin::projects
{
/** Stores the project JSON in the file store under "projects/<id>.json" and adds one item,
    with a new id, to the sender's "sent" list and to the recipient's "received" list.
    Returns the id, or -1 when no account has the recipient's address. */
int addTransfer (CloudStandIn&,
                 const std::string& senderId,
                 const std::string& recipientEmail,
                 const std::string& title,
                 const std::string& artistName,
                 const std::string& albumTitle,
                 const std::string& projectJson);

/** Every transfer ever made, oldest first, as the JSON text of one list item (the keys of
    the list reply: "title", "artist_name", "album_title", "path", "id", "created_at",
    "updated_at", "sending_user_id", "sending_user_email", "receiving_user_id",
    "receiving_user_email", "sending_user_deleted", "receiving_user_deleted"). */
std::vector<std::string> transfers (const CloudStandIn&);
} // namespace brvn::standin::projects
