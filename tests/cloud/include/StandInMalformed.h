#pragma once

// 200 replies a client must refuse, made from the well-formed reply of an endpoint, for tests
// that script them (CloudStandIn::scriptNext) in place of the endpoint's own answer.

#include "CloudStandIn.h"

#include <string>
#include <vector>

namespace brvn::standin::malformed
{
struct Case
{
    std::string label;
    Reply reply;
};

/** A body larger than any client of the service reads (its transfers stop at a few MiB). */
constexpr size_t hugeBodyBytes = (size_t) 32 * 1024 * 1024;

/** Status 200 and, in turn: a body that is not JSON, an empty body, a JSON array, a bare JSON
    string, the well-formed object padded past hugeBodyBytes, and for each member of the
    well-formed object (a JSON object's text) the object with that member replaced by each JSON
    type it is not: object, array, number, boolean, string; a member that is an array of
    strings also gets an array holding a number and one holding an object. Null is never used
    as a wrong type: the service sends null for a value it does not have. */
std::vector<Case> repliesFor (const std::string& wellFormedObject);
} // namespace brvn::standin::malformed
