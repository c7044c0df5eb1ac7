#pragma once

// The stand-in's published entries (the "entries" endpoint set): listing, changes, deletion,
// and the RIN files and release archives the program downloads.

#include "CloudStandIn.h"

#include <string>
#include <utility>
#include <vector>

namespace brvn::standin::entries
{
/** Where the file store serves a release's archive, relative to its root: a test puts a ZIP
    archive there with CloudStandIn::putFile before asking for it. */
std::string archivePath (const std::string& albumHashid);

/** A release's archive as the service builds it: the files (name, bytes) stored uncompressed,
    each with its CRC-32. With damaged, the first file's bytes are changed after its CRC-32 was
    taken and the directory is left intact: an archive damaged in the store or on the way. */
std::string releaseArchive (const std::vector<std::pair<std::string, std::string>>& files, bool damaged = false);
} // namespace brvn::standin::entries
