#pragma once

// Small helpers for the JSON tests of this module.
namespace brvn::jsonTestHelpers
{
inline juce::StringArray keysOf (const juce::var& value)
{
    juce::StringArray keys;

    if (auto* object = value.getDynamicObject())
        for (const auto& property : object->getProperties())
            keys.add (property.name.toString());

    return keys;
}

/** The value as it travels: printed and parsed again. */
inline juce::var throughText (const juce::var& value) { return juce::JSON::parse (juce::JSON::toString (value, true)); }

/** A participant with one role per (category, detail) pair. */
inline Participant makeParticipant (const juce::String& name,
                                    std::initializer_list<std::pair<const char*, const char*>> roles)
{
    Participant participant (nullptr, false);
    participant.name = name;

    for (const auto& [category, detail] : roles)
        participant.roleList.addObject (ParticipantRole (category, detail));

    return participant;
}
} // namespace brvn::jsonTestHelpers
