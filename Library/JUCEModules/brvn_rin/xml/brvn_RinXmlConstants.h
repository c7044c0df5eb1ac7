#pragma once

namespace brvn
{
/** The program's own DDEX party identifier (DPID form, 18 characters). It is the Namespace of
    the proprietary identifiers the writer puts into every file, alone or followed by
    "-OrderIndex" / "-ProjectID", and the decoder recognises the program's own files by it.
    Changing it makes every file written before look foreign (warning bit unknownOrigin). */
inline const juce::String programPartyId { "PADPIDA2021051301M" };

namespace rinXml
{
/** The RIN 1.1 namespace, as the standard's schema declares it (its targetNamespace). */
inline const juce::String rin11Namespace { "http://ddex.net/xml/f-rin/11" };
inline const juce::String rin11SchemaUrl {
    "http://service.ddex.net/xml/f-rin/11/full-recording-information-notification.xsd"
};
inline const juce::String xmlSchemaInstanceNamespace { "http://www.w3.org/2001/XMLSchema-instance" };
inline const juce::String rootTagName { "rin:RecordingInformationNotification" };
inline const juce::String rootLocalName { "RecordingInformationNotification" };
inline const juce::String schemaVersionIdWritten { "rin/11" };

/** Format texts other programs' files and older versions of ours rely on. */
inline const juce::String fileCreatorName { "MirolaQuillon" };
inline const juce::String cloudProfileNamespace { "MirolaCloudProfile" };
inline const juce::String orderIndexSuffix { "-OrderIndex" };
inline const juce::String projectIdSuffix { "-ProjectID" };

inline juce::String orderIndexNamespace() { return programPartyId + orderIndexSuffix; }
inline juce::String projectIdNamespace() { return programPartyId + projectIdSuffix; }

inline const juce::String mainArtistReference { "P-00001" };
inline const juce::String recordLabelReference { "P-00002" };
inline const juce::String studioCategory { "Studio" };
inline const juce::String organizationCategory { "Organization" };

/** The standard's SessionType for a type outside its list, and the session Comment member that
        then holds the session's own text. */
inline const juce::String userDefinedSessionType { "UserDefined" };
inline const juce::String sessionTypeMember { "session_type" };

/** The standard's Role / InstrumentType token for a role outside its list, and the attribute
    that then holds the role's own text. */
inline const juce::String userDefinedRole { "UserDefined" };
inline const char* const userDefinedValueAttribute = "UserDefinedValue";

/** The categories a role outside the catalogue is read into: the one that offers the recording's
    and the musical work's roles, and the one for instruments. */
inline const juce::String unlistedRoleCategory { "Contributor" };
inline const juce::String unlistedInstrumentCategory { "Other Instrument" };

/** A code as the standard writes it: without the separators the input fields add, but only
    when what remains is letters and digits; anything else is kept as typed, so nothing the
    user wrote is lost. */
inline juce::String codeWithoutSeparators (const juce::String& code, const char* separators)
{
    const auto bare = code.removeCharacters (separators);

    for (auto c : bare)
        if (! ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return code;

    return bare.isEmpty() ? code : bare;
}

/** ISRC: "US-RC1-76-07839" is written USRC17607839. */
inline juce::String isrcForFile (const juce::String& isrc) { return codeWithoutSeparators (isrc, "-"); }

/** ISWC: "T-034.524.680-1" is written T0345246801. */
inline juce::String iswcForFile (const juce::String& iswc) { return codeWithoutSeparators (iswc, "-."); }
} // namespace rinXml
} // namespace brvn
