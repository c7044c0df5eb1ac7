#pragma once

// The one JSON reader of the stand-in's endpoint sets (Debian's nlohmann-json), with the few
// lenient reads the service applies to what the programs send.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace brvn::standin::json
{
using Value = nlohmann::json;

/** The parsed text, or nothing when it is not JSON. Json = nlohmann::ordered_json keeps the
    members of objects in their order. */
template <typename Json = Value>
std::optional<Json> parse (const std::string& text)
{
    auto value = Json::parse (text, nullptr, false);

    if (value.is_discarded())
        return std::nullopt;

    return value;
}

/** A member as text: strings as they are, numbers and booleans written out ("12", "true");
    "" when the value is no object, the member is missing or is null, an array or an object. */
template <typename Json>
std::string text (const Json& object, const std::string& name)
{
    if (! object.is_object())
        return {};

    const auto member = object.find (name);

    if (member == object.end() || member->is_null() || member->is_structured())
        return {};

    return member->is_string() ? member->template get<std::string>() : member->dump();
}
} // namespace brvn::standin::json
