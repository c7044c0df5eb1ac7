#include "ImportExportComponentBase.h"
#include "BridgeTestFixtures.h"

namespace
{
using namespace bridgeFixtures;

const juce::XmlElement* childNamed (const juce::XmlElement* parent, const juce::String& localName)
{
    if (parent != nullptr)
        for (auto* c : parent->getChildIterator())
            if (c->getTagNameWithoutNamespace() == localName)
                return c;
    return nullptr;
}

juce::String textAt (const juce::XmlElement* element, const juce::StringArray& path)
{
    for (const auto& step : path)
        element = childNamed (element, step);
    return element != nullptr ? element->getAllSubText() : juce::String();
}

juce::Array<const juce::XmlElement*> parties (const juce::XmlElement& root)
{
    juce::Array<const juce::XmlElement*> result;
    if (auto* list = childNamed (&root, "PartyList"))
        for (auto* party : list->getChildIterator())
            if (party->getTagNameWithoutNamespace() == "Party")
                result.add (party);
    return result;
}

/** The full names of the parties that the named party's MusicPublisher affiliations point at. */
juce::StringArray publishersOf (const juce::XmlElement& root, const juce::String& fullName)
{
    juce::StringArray names;

    for (auto* party : parties (root))
    {
        if (textAt (party, { "PartyName", "FullName" }) != fullName)
            continue;

        for (auto* affiliation : party->getChildIterator())
        {
            if (affiliation->getTagNameWithoutNamespace() != "Affiliation" || textAt (affiliation, { "Type" }) != "MusicPublisher")
                continue;

            const auto reference = textAt (affiliation, { "PartyAffiliateReference" });
            for (auto* other : parties (root))
                if (textAt (other, { "PartyReference" }) == reference)
                    names.add (textAt (other, { "PartyName", "FullName" }));
        }
    }

    return names;
}

/** What the screens show of a project, one line per item, in an order that does not depend on
    how a file lists its parties. */
juce::StringArray carriedSummary (const juce::ValueTree& root)
{
    juce::StringArray lines;
    const auto credits = child (root, ids::CreditGroup);
    const auto info = child (root, ids::EditSongInfoGroup);
    const auto lyrics = child (root, ids::LyricsGroup);
    const auto studios = child (root, ids::StudioGroup);

    lines.add ("song " + credits[ids::song].toString() + " / " + credits[ids::artist].toString());
    for (auto* p : { &ids::recordLabelName, &ids::recordingGenre, &ids::dateOfRecording, &ids::recordingVersion,
                     &ids::isrc, &ids::iswc, &ids::keySignature, &ids::timeSignature, &ids::tempo })
        lines.add (p->toString() + " " + info[*p].toString());
    lines.add ("samples " + juce::String ((int) rinBridge::isTrue (info[ids::isUsingSamples])));
    lines.add ("lyrics " + lyrics[ids::lyrics].toString() + " explicit " + juce::String ((int) rinBridge::isTrue (lyrics[ids::isExplicit])));

    for (const auto& studio : studios)
    {
        juce::StringArray kept;
        for (const auto& session : child (studio, ids::RIN_Unused_Sessions))
            kept.add (session[ids::detail].toString());
        lines.add ("studio " + studio[ids::studioName].toString() + " in " + studio[ids::countryOfStudio].toString()
                   + " keeps " + kept.joinIntoString ("|"));
    }

    for (const auto& publisher : child (root, ids::PublisherGroup))
        lines.add ("publisher " + publisher[ids::name].toString());

    for (const auto& credit : credits)
    {
        const auto name = child (credit, ids::RolesComponent)[ids::nameToAppear].toString();
        lines.add ("credit " + name + " legal " + child (credit, ids::RolesComponent)[ids::nameLegal].toString()
                   + " email " + child (credit, ids::EmailComponent)[ids::email].toString()
                   + " union " + juce::String ((int) rinBridge::isTrue (credit[ids::isUnion])));

        for (const auto& studioRoles : child (credit, ids::RolesComponent))
            for (const auto& group : child (studioRoles, ids::RolesList))
                for (int i = 0; i < group.getNumProperties(); ++i)
                    lines.add ("role " + name + " " + group["role" + juce::String (i)].toString() + " at "
                               + studios.getChildWithProperty (ids::studioId, studioRoles[ids::studioId])[ids::studioName].toString()
                               + " in " + group.getType().toString());

        for (const auto& entry : child (credit, ids::SongWriterComponent))
            lines.add ("share " + name + " " + entry[ids::publisherName].toString() + " " + entry[ids::split].toString());
    }

    lines.sort (false);
    return lines;
}

/** Every role text of a credit, in tree order. */
juce::StringArray roleGroupTexts (const juce::ValueTree& credit)
{
    juce::StringArray texts;
    for (const auto& studioRoles : child (credit, ids::RolesComponent))
        for (const auto& group : child (studioRoles, ids::RolesList))
            for (int i = 0; i < group.getNumProperties(); ++i)
                texts.add (group["role" + juce::String (i)].toString());
    return texts;
}
} // namespace

class RinFileRoundTripTest final : public juce::UnitTest
{
public:
    RinFileRoundTripTest() : juce::UnitTest ("RIN bridge: files", "corvina") {}

    void runTest() override
    {
        beginTest ("a project written to a .rin file and imported again");
        {
            auto root = makeFullProject();
            auto songInfo = child (root, ids::EditSongInfoGroup);
            songInfo.setProperty (ids::isrc, "USRC17607839", nullptr);
            songInfo.setProperty (ids::iswc, "T-034.524.680-1", nullptr);
            songInfo.setProperty (ids::recordingGenre, "Jazz", nullptr);
            auto ann = child (root, ids::CreditGroup).getChild (0);
            auto atAbbey = child (ann, ids::RolesComponent).getChildWithProperty (ids::studioId, "s-abbey");
            child (atAbbey, ids::RolesList).removeAllChildren (nullptr);
            child (atAbbey, ids::RolesList).appendChild (juce::ValueTree ("Mixing").setProperty ("role0", "Mixing Engineer", nullptr), nullptr);

            juce::UndoManager first, second;
            struct Menu final : ImportExportComponentBase
            {
                using ImportExportComponentBase::ImportExportComponentBase;
            } menu (root, first, second);

            const juce::TemporaryFile file (".rin");
            expect (menu.exportRinFile (file.getFile()));

            // What the same project gives without a file in between.
            auto inMemory = pluginState::createDefaultState();
            rinBridge::convertRinToValueTreeAndReplace (inMemory, rinBridge::convertValueTreeToRin (root));

            root.setProperty (ids::currentComponent, "LyricsComponent", nullptr);
            const auto result = menu.importRinFile (file.getFile());
            expect (result.imported);
            expectEquals (result.warningFlags, 0);
            expectEquals (root[ids::currentComponent].toString(), juce::String ("CreditScreenComponent"));

            // The file carries less than the bridge (no cloud fields, checked formats only), so
            // compare what a user enters on the screens.
            expectEquals (carriedSummary (root).joinIntoString ("\n"), carriedSummary (inMemory).joinIntoString ("\n"));
        }

        beginTest ("a credit's publisher affiliation names the right party, the first publisher included");
        {
            struct Case
            {
                const char* label;
                int studios;
            };

            for (const auto& c : { Case { "after studios", 2 }, Case { "first in the file", 0 } })
            {
                auto root = pluginState::createDefaultState();
                for (int i = 0; i < c.studios; ++i)
                    child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Studio " + juce::String (i), "s" + juce::String (i)), nullptr);
                child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("North Star Music"), nullptr);
                child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("Harbour Songs"), nullptr);
                auto credit = makeCredit ("Ann Lee");
                addPublisher (credit, "North Star Music", "", "100");
                child (root, ids::CreditGroup).appendChild (credit, nullptr);

                const auto text = brvn::RinXmlEncoder::createDocumentText (rinBridge::convertValueTreeToRin (root), "test.rin");
                const auto xml = juce::parseXML (text);
                expect (xml != nullptr, c.label);

                if (xml != nullptr)
                    expectEquals (publishersOf (*xml, "Ann Lee").joinIntoString (","), juce::String ("North Star Music"), c.label);
            }
        }

        beginTest ("a RIN 1.0 file from another program imports with its warnings");
        {
            // A publisher under its RIN 1.0 name ("Publisher", now "Publishing Company") and a
            // role the catalogue no longer has.
            const juce::String rin1p0 = R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/10" SchemaVersionId="f-rin/10">
  <PartyList>
    <Party><PartyReference>P-00010</PartyReference><PartyName><FullName>Ann Lee</FullName></PartyName></Party>
    <Party><PartyReference>P-00011</PartyReference><PartyName><FullName>North Star Music</FullName></PartyName></Party>
  </PartyList>
  <ResourceList>
    <SoundRecording>
      <Title><TitleText>Old Session</TitleText></Title>
      <ContributorReference><SoundRecordingContributorReference>P-00010</SoundRecordingContributorReference><InstrumentType>Guitar</InstrumentType></ContributorReference>
      <ContributorReference><SoundRecordingContributorReference>P-00010</SoundRecordingContributorReference><InstrumentType>SampledDrumMachine</InstrumentType></ContributorReference>
      <ContributorReference><SoundRecordingContributorReference>P-00011</SoundRecordingContributorReference><Role>MusicPublisher</Role></ContributorReference>
    </SoundRecording>
  </ResourceList>
</rin:RecordingInformationNotification>
)";
            const juce::TemporaryFile file (".rin");
            expect (file.getFile().replaceWithText (rin1p0));

            auto root = pluginState::createDefaultState();
            juce::UndoManager first, second;
            struct Menu final : ImportExportComponentBase
            {
                using ImportExportComponentBase::ImportExportComponentBase;
            } menu (root, first, second);

            const auto result = menu.importRinFile (file.getFile());
            expect (result.imported);
            using Flags = brvn::RinDecodeResult;
            expectEquals (result.warningFlags, Flags::unknownOrigin | Flags::rolesRenamed | Flags::rolesRemoved);

            expectEquals (child (root, ids::CreditGroup)[ids::song].toString(), juce::String ("Old Session"));
            expectEquals (child (root, ids::PublisherGroup).getNumChildren(), 1);
            expectEquals (child (root, ids::PublisherGroup).getChild (0)[ids::name].toString(), juce::String ("North Star Music"));
            expectEquals (child (root, ids::CreditGroup).getNumChildren(), 1);
            const auto ann = child (root, ids::CreditGroup).getChild (0);
            expectEquals (child (ann, ids::RolesComponent)[ids::nameToAppear].toString(), juce::String ("Ann Lee"));
            expect (roleGroupTexts (ann).contains ("Guitar"), roleGroupTexts (ann).joinIntoString (","));
        }
    }
};

static RinFileRoundTripTest rinFileRoundTripTest;
