#pragma once

// The stand-in's published entries (the "entries" endpoint set): listing, changes, deletion,
// and the RIN files and release archives the program downloads.

#include "CloudStandIn.h"

#include <string>

namespace brvn::standin::entries
{
/** Where the file store serves a release's archive, relative to its root: a test puts a ZIP
    archive there with CloudStandIn::putFile before asking for it. */
std::string archivePath (const std::string& albumHashid);
} // namespace brvn::standin::entries
