/*
 * Supplies the text of one complete RIN document for tests that need a project written by another
 * program. The function is inline, so several test sources can include it without clashing
 * definitions, and it returns a new string that the caller can write to a file. The parts of the
 * document hang together by references: contributors, sessions and the project point at parties,
 * and the recording points at its work and its three sessions. The main window's save test
 * compares its results with the names, flags and order given here, so a change to the data has to
 * be made in those expected texts too.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace ondara::testing
{
/** A schema-valid RIN 1.1 file as another program writes it: a band credited as main artist,
    its label and a studio named only as parties with no role of their own (the label through
    the project's ProjectLabelReference), and three sessions, one at the studio, one of no
    stated type ("UserDefined") at a hall that is no party, one mixing session, each listing
    who was there. */
inline juce::String foreignRinWithoutRoles()
{
    // The XML declaration must be the very first characters, so no line break may follow the
    // opening parenthesis, and the raw string would end at the first closing parenthesis followed
    // by a quote. Plain ASCII is expected when a juce::String is made from such a literal. PLabel
    // is used by the project alone and PStudio by nothing: session O1 matches the studio only
    // through the same venue name. PMo has two roles on the recording, and sessions O1 and O3 each
    // repeat one of them. PVi's session entry has no role, so that role is stated on the recording
    // only.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/11" SchemaVersionId="rin/11" LanguageAndScriptCode="en">
  <FileHeader>
    <FileId>other-late-shift-1</FileId>
    <FileName>night bus.rin</FileName>
    <FileCreatedDateTime>2026-03-04T10:00:00</FileCreatedDateTime>
    <SystemType>Linux</SystemType>
    <Version>Other</Version>
    <FileCreator><PartyName><FullName>Other Studio Software</FullName></PartyName></FileCreator>
  </FileHeader>
  <PartyList>
    <Party><PartyId><ProprietaryId Namespace="OtherStudioSoftware">label</ProprietaryId></PartyId>
      <PartyReference>PLabel</PartyReference>
      <PartyName><FullName>Night Owl Records</FullName></PartyName><IsOrganization>true</IsOrganization></Party>
    <Party><PartyId><ProprietaryId Namespace="OtherStudioSoftware">studio</ProprietaryId></PartyId>
      <PartyReference>PStudio</PartyReference>
      <PartyName><FullName>Sun Studio</FullName></PartyName><IsOrganization>true</IsOrganization></Party>
    <Party><PartyId><ProprietaryId Namespace="OtherStudioSoftware">band</ProprietaryId></PartyId>
      <PartyReference>PBand</PartyReference>
      <PartyName><FullName>The Late Shift</FullName></PartyName><IsOrganization>true</IsOrganization></Party>
    <Party><PartyId><ProprietaryId Namespace="OtherStudioSoftware">gil</ProprietaryId></PartyId>
      <PartyReference>PGil</PartyReference>
      <PartyName><FullName>Gil Moreno</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
    <Party><PartyId><ProprietaryId Namespace="OtherStudioSoftware">vi</ProprietaryId></PartyId>
      <PartyReference>PVi</PartyReference>
      <PartyName><FullName>Vi Park</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
    <Party><PartyId><ProprietaryId Namespace="OtherStudioSoftware">mo</ProprietaryId></PartyId>
      <PartyReference>PMo</PartyReference>
      <PartyName><FullName>Mo Adeyemi</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
  </PartyList>
  <MusicalWorkList><MusicalWork><MusicalWorkReference>W1</MusicalWorkReference></MusicalWork></MusicalWorkList>
  <ResourceList>
    <SoundRecording>
      <DisplayArtistName>The Late Shift</DisplayArtistName>
      <ResourceReference>A1</ResourceReference>
      <Title><TitleText>Night Bus</TitleText></Title>
      <SoundRecordingMusicalWorkReference>W1</SoundRecordingMusicalWorkReference>
      <Contributor><ContributorPartyReference>PBand</ContributorPartyReference><Role>MusicGroup</Role></Contributor>
      <Contributor><ContributorPartyReference>PGil</ContributorPartyReference>
        <Role>Musician</Role><InstrumentType>Guitar</InstrumentType></Contributor>
      <Contributor><ContributorPartyReference>PVi</ContributorPartyReference><Role>LeadVocalist</Role></Contributor>
      <Contributor><ContributorPartyReference>PMo</ContributorPartyReference>
        <Role>RecordingEngineer</Role><Role>MixingEngineer</Role></Contributor>
      <SoundRecordingSessionReference>O1</SoundRecordingSessionReference>
      <SoundRecordingSessionReference>O2</SoundRecordingSessionReference>
      <SoundRecordingSessionReference>O3</SoundRecordingSessionReference>
    </SoundRecording>
  </ResourceList>
  <ProjectList>
    <Project><ProjectReference>J1</ProjectReference><ProjectName>Night Bus</ProjectName>
      <ProjectLabelReference>PLabel</ProjectLabelReference></Project>
  </ProjectList>
  <SessionList>
    <Session><SessionReference>O1</SessionReference><SessionType>Tracking</SessionType>
      <Venue><VenueName>Sun Studio</VenueName></Venue>
      <Contributor SequenceNumber="1"><SessionContributorReference>PGil</SessionContributorReference><InstrumentType>Guitar</InstrumentType></Contributor>
      <Contributor SequenceNumber="2"><SessionContributorReference>PMo</SessionContributorReference><Role>RecordingEngineer</Role></Contributor>
    </Session>
    <Session><SessionReference>O2</SessionReference><SessionType>UserDefined</SessionType>
      <Venue><VenueName>Hall B</VenueName></Venue>
      <Contributor SequenceNumber="1"><SessionContributorReference>PVi</SessionContributorReference></Contributor>
    </Session>
    <Session><SessionReference>O3</SessionReference><SessionType>Mixing</SessionType>
      <Venue><VenueName>Mix Room</VenueName></Venue>
      <Contributor SequenceNumber="1"><SessionContributorReference>PMo</SessionContributorReference><Role>MixingEngineer</Role></Contributor>
    </Session>
  </SessionList>
</rin:RecordingInformationNotification>
)";
}
} // namespace ondara::testing
