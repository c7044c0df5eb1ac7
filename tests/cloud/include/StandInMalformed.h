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

/** A 200 reply whose JSON costs a parser without bounds its stack, its time or its memory. */
struct HostileCase
{
    std::string label;
    Reply reply;
    /** Whether a client refuses it as more than it reads; otherwise as text that is no JSON. */
    bool pastBounds;
};

/** Every body below the 8 MiB cap of a reply that is no list, so that the parse itself meets
    it: four million brackets behind a single-quoted string (a grammar strict JSON does not
    have) and behind an escaped quote, a list holding an object of 900,000 members (a list,
    so that readers of lists meet the object too), and a list of 2.5 million empty objects;
    strings and names past a reader's bound (2 MiB, and 1.2 million escaped NULs), one member
    repeated 900,000 times, numbers no double holds (a million digits, 1e999999), bare values
    and a list of values that are no objects, and a compressed body of two members one after
    the other (which a client decodes only the first of). */
std::vector<HostileCase> hostileReplies();

/** A 200 reply within every bound of the parser whose handling around the parse could cost
    time in proportion to the square of its size, or memory far past its own: two million
    values in a list and in each of three lists of an object ("codes", "received", "sent"),
    tens of thousands of "album_cover_image" members (which the request log shortens), some
    hundred kilobytes of distinct header names, and values of nearly a megabyte (titles,
    names, codes) in a list. What a client makes of it varies; it must end the request soon. */
std::vector<Case> costlyReplies();
} // namespace brvn::standin::malformed
