namespace brvn::rin1p1::roleConverter
{
const std::unordered_map<juce::String, juce::String>& getUserRoleMap()
{
    // Keys are matched exactly as they stand. Two of them end in a blank ("Fretlett Bass ",
    // "Sopranino Recorder "): that is how the mapping has always been keyed, so the RIN 1.0
    // texts without the blank are not converted here.
    static const std::unordered_map<juce::String, juce::String> roleMap = []
    {
        static constexpr const char* pairs[][2] = {
            // clang-format off
            { "Artist Vocal Second Engineer", "Artist Vocal Assistant Engineer" },
            { "Digital Editing Second Engineer", "Digital Editing Assistant Engineer" },
            { "Overdub Second Engineer", "Overdub Assistant Engineer" },
            { "Recording Second Engineer", "Recording Assistant Engineer" },
            { "Remixing Second Engineer", "Remixing Assistant Engineer" },
            { "Tracking Second Engineer", "Tracking Assistant Engineer" },
            { "Transfers And Safeties Second Engineer", "Transfers And Safeties Assistant Engineer" },
            { "Mastering Second Engineer", "Mastering Assistant Engineer" },
            { "Mixing Second Engineer", "Mixing Assistant Engineer" },
            { "Fretlett Bass ", "Fretless Bass Guitar" },
            { "Electric Piano", "Wurlitzer Electric Piano" },
            { "Mixed Choir Group", "Choir (Mixed)" },
            { "Orchesta Group", "Orchestra Group" },
            { "Quinet", "Quintet" },
            { "Female Choir", "Choir (Female)" },
            { "Male Choir Group", "Choir (Male)" },
            { "Publisher", "Publishing Company" },
            { "Computermusic Synth", "Computer Music Synthesis" },
            { "Unpitched Percussion Instrument", "Percussion" },
            { "Sound Design", "Sound Designer" },
            { "Pandiero", "Pandeiro" },
            { "Reco Reco", "Reco-Reco" },
            { "Tar", "Tar (Percussion)" },
            { "Pitched Percussion Instrument", "Pitched Percussion" },
            { "Contra Alto Clarinet", "Contra-Alto Clarinet" },
            { "Cornett", "Cornetto" },
            { "Oboe D'Amore", "Oboe D'amore" },
            { "Tarogato", "T\xc3\xa1rogat\xc3\xb3" },
            { "String Instrument", "Stringed Instrument" },
            { "Electric Violin (6-String)", "Electric 6-String Violin" },
            { "Epinette Des Vosges", "Epinette des Vosges" },
            { "Korg MS10", "Korg MS-10" },
            { "Background Vocals (Female)", "Female Background Vocals" },
            { "Background Vocals (Male)", "Male Background Vocals" },
            { "Background Vocal Group", "Background Vocals" },
            { "Wind Instrument", "Winds" },
            { "Bosuns Whistle", "Bosun's Whistle" },
            { "Electronic Wind Instrument", "EWI (Electronic Wind Instrument)" },
            { "Sopranino Recorder ", "Sopranino Recorder" },
            { "Woodwind", "Woodwind Section" },
            // clang-format on
        };

        std::unordered_map<juce::String, juce::String> map;

        for (const auto& pair : pairs)
            map.emplace (juce::String::fromUTF8 (pair[0]), juce::String::fromUTF8 (pair[1]));

        return map;
    }();

    return roleMap;
}

bool hasBeenDeprecated (const juce::String& value)
{
    static const auto& roleMap = getUserRoleMap();
    return roleMap.find (value) != roleMap.end();
}

juce::String getUpdatedUserFacingValue (const juce::String& value)
{
    static const auto& roleMap = getUserRoleMap();
    auto entry = roleMap.find (value);
    return entry != roleMap.end() ? entry->second : juce::String();
}

bool hasBeenRemoved (const juce::String& value)
{
    // "Moog Taurus Bass Pedals" is also a live catalogue row, and counts as removed all the same.
    // Checked for every role of every document read: a hash set of the bytes, not a list to
    // search nor a tree of texts compared character by character.
    static const std::unordered_set<juce::String, helpers::Utf8Hash, helpers::Utf8Equal> removedRoleValues {
        "Sampled Drum Machine",
        "Mixed Backgrounds Group",
        "Instrument",
        "Other Instrument",
        "Bass Drum (Kick)",
        "Arpeggiating Synth",
        "Casio",
        "Korg",
        "Moog Taurus Bass Pedals",
        "Synth Lead",
        "Featured Part",
        "Featuring",
        "Solo Vocals",
        "Special Guest"
    };
    return removedRoleValues.count (value) > 0;
}

bool hasRemovedRoles (const ValueTreeObjectArray<Participant>& participants)
{
    // Reads the nodes instead of building Participant / ParticipantRole views: binding a view
    // appends the children it expects (role list, studio reference), and a check must not edit
    // the document or leave steps in its undo history.
    for (const auto& participant : participants.tree)
        for (const auto& role : participant.getChildWithName (ParticipantIds::ROLE_LIST))
            if (hasBeenRemoved (role[RoleIds::detail].toString()))
                return true;

    return false;
}

} // namespace brvn::rin1p1::roleConverter
