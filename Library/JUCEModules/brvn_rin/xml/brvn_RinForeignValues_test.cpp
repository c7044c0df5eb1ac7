/*
 * Takes RIN files as other programs write them through a round trip: decode into a Rin document,
 * encode to a temporary file, check the schema where that is possible, then decode and encode
 * again. Static helpers turn a document or a saved XML tree into short lines of text, so one
 * string comparison covers many values. makeCases pairs each fixture with a description of the
 * document and one of the saved XML, and runTest runs every case plain and with added white space.
 * A second test rewrites values inside one fixture to try many spellings. Both need the fixtures
 * folder.
 */
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace brvn::tests
{
/** Single values as other programs write them (tests/fixtures/rin/foreign/values): each file is
    read, saved, checked against the schema and read again, and the value comes back as the file
    gave it, in the document and in the saved file. */
class RinForeignValuesTests final : public juce::UnitTest
{
public:
    // The second string is the category, by which JUCE's runner can run this group of tests alone.
    RinForeignValuesTests() : juce::UnitTest ("RIN values of other programs", "brvn_rin") {}

    //==============================================================================
    /** A view of the first participant of that name (over its node), or none. */
    static std::optional<Participant> participantNamed (const Rin& rin, const juce::String& name)
    {
        // The name must match exactly, and with duplicates the first in list order wins.
        for (const auto& p : rin.participantList.getObjects())
            if (p.name.get() == name)
                return p;

        // An empty optional, not a default participant, lets the describing helpers print
        // "missing", which is a different answer from a participant whose fields are empty.
        return std::nullopt;
    }

    /** "name: featured F, credited C" for each participant named. */
    static juce::String flagsOf (const Rin& rin, std::initializer_list<const char*> names)
    {
        // One line per name, in the order asked for, so the expected strings depend on the
        // caller's list and not on the document's order.
        juce::StringArray lines;

        for (const auto* name : names)
        {
            // Names reach the helpers as UTF-8 bytes. juce::String's plain const char* constructor
            // is meant for ASCII, so names in other scripts have to go through fromUTF8 or they
            // would not match.
            const auto p = participantNamed (rin, juce::String::fromUTF8 (name));
            // A participant with no flags still gets its line, with nothing after the words:
            // "featured , credited " is the expected text for parties outside the recording, while
            // "missing" means that the name was not found at all.
            lines.add (juce::String::fromUTF8 (name) + ": "
                       + (! p ? juce::String ("missing")
                              : "featured " + p->is_featured.get() + ", credited " + p->is_credited.get()));
        }

        return lines.joinIntoString ("\n");
    }

    /** "name: Yes", "name: No" or "name: not stated" for each participant named: a contributor
        the file gave no featured answer shows the build's default, which is never written. */
    static juce::String featuredOf (const Rin& rin, std::initializer_list<const char*> names)
    {
        // Differs from flagsOf in telling a stated "No" apart from an answer the file never gave.
        juce::StringArray lines;

        for (const auto* name : names)
        {
            // The name is converted without fromUTF8 here, so callers must pass ASCII names, as
            // the featured-flags cases do.
            const auto p = participantNamed (rin, name);
            // Two things count as not stated: an empty field, or the featured_not_stated property
            // set beside a field that holds a default. Testing p first keeps an absent participant
            // from being dereferenced.
            const auto unstated =
                p && (p->is_featured.get().isEmpty() || (bool) p->tree[ParticipantIds::featured_not_stated]);
            // The order of the choices matters: unstated is false for an absent participant, so
            // "missing" has to be tested before the last branch reads through p.
            lines.add (juce::String (name) + ": "
                       + (! p        ? juce::String ("missing")
                          : unstated ? juce::String ("not stated")
                                     : p->is_featured.get()));
        }

        return lines.joinIntoString ("\n");
    }

    //==============================================================================
    static juce::String textAt (const juce::XmlElement* parent, const juce::String& path)
    {
        // A null parent is accepted, so the result of a search can be passed straight in. An
        // absent element and an empty one both give an empty string; a caller that must tell them
        // apart has to look for the element itself, as the featured-flags case does.
        auto* element = parent != nullptr ? xmlHelpers::getChildFromPath (*parent, path) : nullptr;
        return element != nullptr ? element->getAllSubText() : juce::String();
    }

    /** A party of the saved file by name; the program's fixed artist and label parties aside. */
    static juce::XmlElement* partyNamed (const juce::XmlElement& root, const juce::String& name)
    {
        // The two fixed references are skipped because the artist or the label can share a name
        // with a participant. The search then goes on to the participant's own party, whose
        // identifiers, flags and affiliations the tests want.
        if (auto* partyList = root.getChildByName ("PartyList"))
            for (auto* party : partyList->getChildWithTagNameIterator ("Party"))
            {
                // Taken once per party, as it is compared with both fixed references.
                const auto reference = textAt (party, "PartyReference");

                if (textAt (party, "PartyName/FullName") == name && reference != rinXml::mainArtistReference
                    && reference != rinXml::recordLabelReference)
                    return party;
            }

        // Null is a normal result: textAt turns it into empty text, and writtenAffiliationsOf then
        // lists nothing after the name.
        return nullptr;
    }

    // Goes from the name to the party, from the party to its reference, and from the reference to
    // the contributor, since a contributor is tied to its party by ContributorPartyReference and
    // is not searched by name.
    static juce::XmlElement* recordingContributorOf (const juce::XmlElement& root, const juce::String& name)
    {
        // The reference comes from partyNamed, so a contributor that points at the fixed artist
        // party is not the one found for a participant of the same name.
        const auto reference = textAt (partyNamed (root, name), "PartyReference");

        // Contributors are taken from the recording alone; those of the musical work are read by
        // writtenWorkRolesOf.
        if (auto* recording = xmlHelpers::getChildFromPath (root, "ResourceList/SoundRecording"))
            for (auto* contributor : recording->getChildWithTagNameIterator ("Contributor"))
                if (textAt (contributor, "ContributorPartyReference") == reference)
                    return contributor;

        // Null says that the party is not listed on the recording, which some cases expect of
        // writers, publishers and labels.
        return nullptr;
    }

    /** "name: HasMadeFeaturedContribution / IsCreditedArtist / IsOrganization" as written. */
    static juce::String writtenFlagsOf (const juce::XmlElement& root, std::initializer_list<const char*> names)
    {
        // Gathers flags from two places: the first two belong to the recording's contributor, the
        // last to the party itself.
        juce::StringArray lines;

        for (const auto* name : names)
        {
            const auto text = juce::String::fromUTF8 (name);
            auto* contributor = recordingContributorOf (root, text);
            // IsOrganization is added outside the choice, so it is shown even for a party with no
            // contributor. A publisher that stays out of the recording reads "no contributor /
            // true", and a contributor stated as featured but not credited, and not an
            // organization, reads "true / false / false".
            lines.add (text + ": "
                       + (contributor == nullptr ? juce::String ("no contributor")
                                                 : textAt (contributor, "HasMadeFeaturedContribution") + " / "
                                                       + textAt (contributor, "IsCreditedArtist"))
                       + " / " + textAt (partyNamed (root, text), "IsOrganization"));
        }

        return lines.joinIntoString ("\n");
    }

    /** The territory a publisher link is written with: the one kept from the file, else the
        writer's own (the publisher's country, or "Worldwide"). */
    static juce::String territoryOf (const Rin& rin, const ParticipantPublisherRef& reference)
    {
        // A kept territory counts only while territory_publisher still equals the reference's
        // name. If the reference has since been given another publisher, the old territory no
        // longer applies and the fallback below is used.
        if (const auto kept = reference.tree[PublisherRefIds::territory].toString();
            kept.isNotEmpty()
            && reference.tree[PublisherRefIds::territory_publisher].toString() == reference.name.get())
            return kept;

        // The reference and its publisher are matched by order_index. A match whose country gives
        // no code does not end the search; if no match gives one, the result is "Worldwide". The
        // kept text comes first, so "-US -CA" from a file is returned whatever the publisher's
        // country is.
        for (const auto& p : rin.participantList.getObjects())
            if (p.order_index.get() == reference.order_index.get())
                if (const auto code = rin1p1::helpers::getTerritoryCode (p.country.get()); code.isNotEmpty())
                    return code;

        return "Worldwide";
    }

    /** "name: publishers P share territory, ...; societies S territory, ..." */
    static juce::String affiliationsOf (const Rin& rin, std::initializer_list<const char*> names)
    {
        // Shares and societies are described together, so a share that lands on the wrong
        // publisher or a territory that moves between the two shows up in one comparison.
        juce::StringArray lines;

        for (const auto* name : names)
        {
            // The optional is kept for the whole iteration, as both the publisher list and the
            // society properties are read through it.
            const auto p = participantNamed (rin, juce::String::fromUTF8 (name));

            // Everything after this reads through p, so an absent participant gets its own line
            // and the loop moves on to the next name.
            if (! p)
            {
                lines.add (juce::String::fromUTF8 (name) + ": missing");
                continue;
            }

            // Each entry is name, share and territory. An empty share leaves two spaces between
            // name and territory, and an expected string for a publisher without a share contains
            // exactly that.
            juce::StringArray publishers;
            for (const auto& reference : p->publisherRefList.getObjects())
                publishers.add (reference.name.get() + " " + reference.split.get() + " "
                                + territoryOf (rin, reference));

            // society_territories can hold tabs and line breaks; they become spaces and commas so
            // that each participant stays on one line. With no society the text is "societies
            // []": two spaces around the empty rights_organization, then empty brackets.
            lines.add (
                p->name.get() + ": publishers " + publishers.joinIntoString (", ") + "; societies "
                + p->rights_organization.get() + " ["
                + p->tree[ParticipantIds::society_territories].toString().replace ("\t", " ").replace ("\n", ", ")
                + "]");
        }

        return lines.joinIntoString ("\n");
    }

    /** Each Affiliation of the saved file's party: whom it names, its type, territories (an
        excluded one after "-") and share. */
    static juce::String writtenAffiliationsOf (const juce::XmlElement& root, std::initializer_list<const char*> names)
    {
        // Affiliations may point to another party by reference, so every party's name is collected
        // first, whatever its place in the list. The fixed artist and label parties are included
        // here, unlike in partyNamed, because an affiliation is resolved by reference and not by
        // name.
        std::map<juce::String, juce::String> partyNames;

        if (auto* partyList = root.getChildByName ("PartyList"))
            for (auto* party : partyList->getChildWithTagNameIterator ("Party"))
                partyNames[textAt (party, "PartyReference")] = textAt (party, "PartyName/FullName");

        // A name always gets its line, even if the party is absent or has no affiliations.
        juce::StringArray lines;

        for (const auto* name : names)
        {
            juce::StringArray affiliations;

            // An absent party and a party with no Affiliation give the same result, the name with
            // nothing after the colon.
            if (auto* party = partyNamed (root, juce::String::fromUTF8 (name)))
            {
                // Affiliations keep the order of the file, so the expected strings also fix the
                // order in which publishers and societies are written.
                for (auto* affiliation : party->getChildWithTagNameIterator ("Affiliation"))
                {
                    // The "@" marks an affiliate linked by reference and its lack marks one named
                    // by CompanyName. That makes the link itself part of the comparison: a
                    // publisher written by bare name instead of as a party would fail even with
                    // the same name, share and territory.
                    auto line = affiliation->getChildByName ("CompanyName") != nullptr
                                    ? textAt (affiliation, "CompanyName")
                                    : "@" + partyNames[textAt (affiliation, "PartyAffiliateReference")];
                    line << " " << textAt (affiliation, "Type");

                    // All children are walked, not one tag after the other, so included and
                    // excluded codes appear in the order the file has them. Two
                    // ExcludedTerritoryCode elements, US and CA, add " -US -CA" to the line.
                    for (auto* code : affiliation->getChildIterator())
                        if (code->hasTagName ("TerritoryCode") || code->hasTagName ("ExcludedTerritoryCode"))
                            line << " " << (code->hasTagName ("TerritoryCode") ? "" : "-") << code->getAllSubText();

                    // An affiliation without a share would end in a space, which trimEnd removes:
                    // a society's line ends with its last territory code, a publisher's with its
                    // percentage.
                    line << " " << textAt (affiliation, "PercentageOfRightsAssignment");
                    affiliations.add (line.trimEnd());
                }
            }

            lines.add (juce::String::fromUTF8 (name) + ": " + affiliations.joinIntoString ("; "));
        }

        return lines.joinIntoString ("\n");
    }

    /** The roles of the saved file's musical-work contributor of that name. */
    static juce::String writtenWorkRolesOf (const juce::XmlElement& root, const juce::String& name)
    {
        // The work's contributors use MusicalWorkContributorReference, not the element name used
        // in the recording, but both hold the PartyReference looked up here.
        const auto reference = textAt (partyNamed (root, name), "PartyReference");
        juce::StringArray roles;

        // Roles are gathered from every contributor entry with this reference, so a party listed
        // twice shows all its roles. A party without a role in the work gives an empty string,
        // which the two-sides case relies on.
        if (auto* work = xmlHelpers::getChildFromPath (root, "MusicalWorkList/MusicalWork"))
            for (auto* contributor : work->getChildWithTagNameIterator ("Contributor"))
                if (textAt (contributor, "MusicalWorkContributorReference") == reference)
                    for (auto* role : contributor->getChildWithTagNameIterator ("Role"))
                        roles.add (role->getAllSubText());

        return roles.joinIntoString (", ");
    }

    /** "name: credited C" for each participant named (the featured flag a file does not state
        is each build's own default). */
    static juce::String creditedOf (const Rin& rin, std::initializer_list<const char*> names)
    {
        // Leaves the featured flag out of the comparison, where flagsOf would tie the expected
        // text to a default value.
        juce::StringArray lines;

        for (const auto* name : names)
        {
            const auto p = participantNamed (rin, juce::String::fromUTF8 (name));
            // An empty flag still prints "credited ", so it cannot be confused with an absent
            // participant.
            lines.add (juce::String::fromUTF8 (name) + ": "
                       + (p ? "credited " + p->is_credited.get() : juce::String ("missing")));
        }

        return lines.joinIntoString ("\n");
    }

    /** "name: IsCreditedArtist / IsOrganization" as written. */
    static juce::String writtenCreditedOf (const juce::XmlElement& root, std::initializer_list<const char*> names)
    {
        // The counterpart of creditedOf for the saved XML, with IsOrganization added from the
        // party.
        juce::StringArray lines;

        for (const auto* name : names)
        {
            const auto text = juce::String::fromUTF8 (name);
            // Both lookups accept a party that is not there: the line then reads as two empty
            // values around the slash.
            lines.add (text + ": " + textAt (recordingContributorOf (root, text), "IsCreditedArtist") + " / "
                       + textAt (partyNamed (root, text), "IsOrganization"));
        }

        return lines.joinIntoString ("\n");
    }

    /** "name: roles" for every participant, in the document's order. */
    static juce::String everyonesRoles (const Rin& rin)
    {
        // Covers the whole list, so a participant that should have been left out, an unexpected
        // extra one or a changed order fails the comparison, which helpers that take names cannot
        // notice.
        juce::StringArray lines;

        for (const auto& p : rin.participantList.getObjects())
            lines.add (p.name.get() + ": " + rinXmlTest::describeRoles (p));

        return lines.joinIntoString ("\n");
    }

    //==============================================================================
    struct Case
    {
        // Shown together with the file name, which is what tells two cases with the same text
        // apart. Like the other char pointers here it is not copied, so it must point to a string
        // literal or something else that outlives the case.
        const char* item; ///< what the row shows
        const char* file;
        std::function<juce::String (const Rin&)> read;
        const char* expectedRead; ///< of the first reading, and of the saved file read again (UTF-8)
        std::function<juce::String (const juce::XmlElement&)> written;
        const char* expectedWritten; ///< of the saved file (UTF-8)
    };

    // A new case needs a fixture in foreign/values and text for both readings. The lambdas must
    // not capture references to locals of this function, since they are called after it has
    // returned.
    static std::vector<Case> makeCases()
    {
        std::vector<Case> cases;

        // xs:boolean is true, false, 1 or 0, white space around it allowed.
        cases.push_back ({ "booleans written 1 and 0, with white space",
                           "booleans.rin",
                           [] (const Rin& rin)
                           {
                               // The document holds a boolean as "Yes" or "No". The legal name,
                               // the alias and the sample flag are read too, as plain values from
                               // the same parties and recording.
                               return flagsOf (rin, { "نور حداد", "森 海斗", "Orquesta del Sur" }) + "\nlegal name: "
                                      + participantNamed (rin, juce::String::fromUTF8 ("نور حداد"))->legal_name.get()
                                      + "\naliases: "
                                      + participantNamed (rin, juce::String::fromUTF8 ("森 海斗"))->other_aliases.get()
                                      + "\nsamples: " + rin.recording.contains_samples.get();
                           },
                           "نور حداد: featured Yes, credited No\n"
                           "森 海斗: featured No, credited Yes\n"
                           "Orquesta del Sur: featured Yes, credited No\n"
                           "legal name: Noor Haddad\n"
                           "aliases: Kaito\n"
                           "samples: Yes",
                           [] (const juce::XmlElement& root)
                           {
                               // The saved file spells booleans as true and false whatever the
                               // source used, so a value given as 1 is expected here as "true".
                               return writtenFlagsOf (root, { "نور حداد", "森 海斗", "Orquesta del Sur" })
                                      + "\nsamples: " + textAt (&root, "ResourceList/SoundRecording/ContainsSamples");
                           },
                           "نور حداد: true / false / false\n"
                           "森 海斗: false / true / false\n"
                           "Orquesta del Sur: true / false / true\n"
                           "samples: true" });

        // A territory the file gave a share or a society, as it gave it: not the publisher's or
        // the writer's country, several codes, excluded ones.
        cases.push_back (
            { "affiliation territories",
              "territories.rin",
              [] (const Rin& rin) {
                  // The share of 10 with "-US -CA" and the society with two codes are the telling
                  // ones: no single country of a publisher or a writer could produce either.
                  return affiliationsOf (rin, { "Rami Khoury", "יעל כהן" });
              },
              "Rami Khoury: publishers Dar Al-Nagham 60 Worldwide; societies SACEM [SACEM FR]\n"
              "יעל כהן: publishers Cedar Songs 30 LB, Dar Al-Nagham 10 -US -CA; societies ACUM [ACUM IL PS]",
              [] (const juce::XmlElement& root) {
                  // Reads the same facts from the XML, where exclusion is a separate element. The
                  // "-" added by the helper makes them comparable with the model's text.
                  return writtenAffiliationsOf (root, { "Rami Khoury", "יעל כהן" });
              },
              "Rami Khoury: @Dar Al-Nagham MusicPublisher Worldwide 60; SACEM MusicRightsSociety FR\n"
              "יעל כהן: @Cedar Songs MusicPublisher LB 30; @Dar Al-Nagham MusicPublisher -US -CA 10; "
              "ACUM MusicRightsSociety IL PS" });

        // A publisher named by company name only: linked to the party of that name where there is
        // one, else a publisher of its own; the share and territory stay.
        cases.push_back (
            { "publishers named by company name",
              "publishers-by-company-name.rin",
              [] (const Rin& rin)
              {
                  // Lists every publisher in the document. One of them is named by both writers
                  // and must still appear once, which shows that the second mention was linked and
                  // did not make another participant.
                  juce::StringArray publishers;

                  for (const auto& p : rin.participantList.getObjects())
                      if (p.isPublisher())
                          publishers.add (p.name.get() + " (" + rinXmlTest::describeRoles (p) + ")");

                  // The expected text has one writer with 50, the other with 25 and 25.5, so the
                  // fraction must survive along with the different territories for the same
                  // publisher.
                  return affiliationsOf (rin, { "करण मेहता", "முருகன் செல்வம்" })
                         + "\npublishers: " + publishers.joinIntoString (", ");
              },
              "करण मेहता: publishers Saregama Songs 50 IN; societies  []\n"
              "முருகன் செல்வம்: publishers Saregama Songs 25 Worldwide, Chennai Tunes 25.5 IN; societies  []\n"
              "publishers: Saregama Songs (Organization|Publishing Company||), "
              "Chennai Tunes (Organization|Publishing Company||)",
              [] (const juce::XmlElement& root)
              {
                  // The publisher made from a bare company name must be a full party in the saved
                  // file: a publisher role in the work, marked as an organization, and no
                  // contributor of the recording.
                  return writtenAffiliationsOf (root, { "करण मेहता", "முருகன் செல்வம்" })
                         + "\nChennai Tunes: " + writtenWorkRolesOf (root, "Chennai Tunes") + "; "
                         + writtenFlagsOf (root, { "Chennai Tunes" });
              },
              "करण मेहता: @Saregama Songs MusicPublisher IN 50\n"
              "முருகன் செல்வம்: @Saregama Songs MusicPublisher Worldwide 25; @Chennai Tunes MusicPublisher IN 25.5\n"
              "Chennai Tunes: MusicPublisher; Chennai Tunes: no contributor / true" });

        // Dates of the schema's date type given as a year or a year and month, and a duration
        // with a fraction of a second.
        cases.push_back (
            { "partial dates and a fractional duration",
              "dates-and-durations.rin",
              [] (const Rin& rin)
              {
                  // The duration field holds whole seconds, so the file's 3 minutes 15.5 seconds
                  // read as 00:03:15. The partial dates are expected without an invented month or
                  // day.
                  return "mastered " + rin.recording.date_mastered.get() + "; births "
                         + participantNamed (rin, juce::String::fromUTF8 ("Ελένη Παπαδάκη"))->birth_date.get() + ", "
                         + participantNamed (rin, juce::String::fromUTF8 ("Νίκος Αλεξίου"))->birth_date.get()
                         + "; duration " + rin.recording.duration.get();
              },
              "mastered 2019-05; births 1971, 1984-03; duration 00:03:15",
              [] (const juce::XmlElement& root)
              {
                  // Here the half second is expected back: the file must say PT3M15.5S although
                  // the field shows 15 seconds, so the given spelling has to be kept beside the
                  // field, through the second reading too.
                  return "mastered " + textAt (&root, "ResourceList/SoundRecording/MasteredDate") + "; births "
                         + textAt (partyNamed (root, juce::String::fromUTF8 ("Ελένη Παπαδάκη")), "DateAndPlaceOfBirth")
                         + ", "
                         + textAt (partyNamed (root, juce::String::fromUTF8 ("Νίκος Αλεξίου")), "DateAndPlaceOfBirth")
                         + "; duration " + textAt (&root, "ResourceList/SoundRecording/Duration");
              },
              "mastered 2019-05; births 1971, 1984-03; duration PT3M15.5S" });

        // What the model keeps of a recording and its parties beyond its own fields, and parties
        // the recording does not list (a writer, a publisher, the label) stay out of its list.
        cases.push_back (
            { "title type, subtitle, own sub-genre, party identifiers, parties outside the recording",
              "titles-genres-and-ids.rin",
              [] (const Rin& rin)
              {
                  // Title type, subtitle and sub-genre are read as properties of the tree, while
                  // title and genre are fields of the model.
                  const auto& tree = rin.recording.tree;
                  juce::StringArray ids;

                  // One party has both identifiers and the other has no society identifier, so the
                  // expected text ends with a space after the second.
                  for (const auto* name : { "Hanbit Music Publishing", "Spring Wave Records" })
                      if (const auto p = participantNamed (rin, name))
                          ids.add (p->name.get() + " " + p->tree[ParticipantIds::dpid].toString() + " "
                                   + p->tree[ParticipantIds::cisac_society_id].toString());

                  // The recording's genre and the project's differ on purpose of the comparison:
                  // Jazz against Pop shows at once if one is read in place of the other.
                  return rin.recording.title.get() + " [" + tree[RecordingIds::title_type].toString() + "] "
                         + tree[RecordingIds::sub_title].toString() + "; genre " + rin.recording.genre.get() + " / "
                         + tree[RecordingIds::sub_genre].toString() + "; project "
                         + rin.recording.albumRef.album.genre.get() + "\nids: " + ids.joinIntoString (", ") + "\n"
                         + flagsOf (rin, { "김서연", "박민준", "Hanbit Music Publishing", "Spring Wave Records" });
              },
              "봄 [FormalTitle] Acoustic Version; genre Jazz / Vocal Jazz; project Pop\n"
              "ids: Hanbit Music Publishing PADPIDA2016081101U 319, Spring Wave Records PADPIDA2012042301S \n"
              "김서연: featured No, credited Yes\n"
              "박민준: featured , credited \n"
              "Hanbit Music Publishing: featured , credited \n"
              "Spring Wave Records: featured , credited ",
              [] (const juce::XmlElement& root)
              {
                  // textAt accepts a null title, but getStringAttribute needs an element, hence
                  // the check of its own where the type is read.
                  auto* title = xmlHelpers::getChildFromPath (root, "ResourceList/SoundRecording/Title");
                  juce::StringArray ids;

                  // Identifiers belong to the party, so they can be checked for parties that have
                  // no contributor on the recording.
                  for (const auto* name : { "Hanbit Music Publishing", "Spring Wave Records" })
                      ids.add (juce::String (name) + " " + textAt (partyNamed (root, name), "PartyId/DPID") + " "
                               + textAt (partyNamed (root, name), "PartyId/CisacSocietyId"));

                  // One contributor is expected with flags; the writer, the publisher and the
                  // label must read "no contributor" while keeping their IsOrganization value.
                  return textAt (title, "TitleText") + " ["
                         + (title != nullptr ? title->getStringAttribute ("TitleType") : juce::String()) + "] "
                         + textAt (title, "SubTitle") + "; genre "
                         + textAt (&root, "ResourceList/SoundRecording/Genre/GenreText") + " / "
                         + textAt (&root, "ResourceList/SoundRecording/Genre/SubGenre") + "; project "
                         + textAt (&root, "ProjectList/Project/Genre/GenreText") + "\nids: " + ids.joinIntoString (", ")
                         + "\n"
                         + writtenFlagsOf (root,
                                           { "김서연", "박민준", "Hanbit Music Publishing", "Spring Wave Records" });
              },
              "봄 [FormalTitle] Acoustic Version; genre Jazz / Vocal Jazz; project Pop\n"
              "ids: Hanbit Music Publishing PADPIDA2016081101U 319, Spring Wave Records PADPIDA2012042301S \n"
              "김서연: false / true / false\n"
              "박민준: no contributor / false\n"
              "Hanbit Music Publishing: no contributor / true\n"
              "Spring Wave Records: no contributor / true" });

        // Text as XML may spell it: CDATA, character and entity references, a comment inside a
        // value, carriage returns given by reference (line ends in the file are line feeds to
        // XML); the root in the default namespace, undeclared again on its children.
        cases.push_back (
            { "CDATA, references, comments and carriage returns in texts",
              "texts.rin",
              [] (const Rin& rin)
              {
                  // The names carry an ampersand, an apostrophe and angle brackets, so text
                  // unescaped too little or twice changes the joined line.
                  juce::StringArray names;

                  for (const auto& p : rin.participantList.getObjects())
                      names.add (p.name.get());

                  // Carriage returns and line feeds are made visible as \\r and \\n, so CR LF, a
                  // lone CR and a lone LF stay distinct in the comparison and in a failure
                  // message.
                  return names.joinIntoString (" | ") + "\nartist " + rin.recording.artist_name.get() + "\ntitle "
                         + rin.recording.title.get() + "\nproject " + rin.recording.albumRef.album.album_title.get()
                         + "\nlyrics " + rin.recording.lyrics.get().replace ("\r", "\\r").replace ("\n", "\\n");
              },
              "Tom & Jerry's <Band> | אבג & Co | Maya Lev\n"
              "artist Tom & Jerry's <Band>\n"
              "title Night Shift\n"
              "project Songs & Stories\n"
              "lyrics first line\\r\\nsecond line\\rthird line\\nfourth <line> <5>",
              [] (const juce::XmlElement& root)
              {
                  // An XML parser turns a raw carriage return into a line feed, so the saved file
                  // has to hold it as a character reference for \\r to come back here. The name is
                  // looked up with its ampersand already decoded.
                  return textAt (partyNamed (root, juce::String::fromUTF8 ("אבג & Co")), "PartyName/FullName") + "\n"
                         + textAt (&root, "MusicalWorkList/MusicalWork/Lyrics")
                               .replace ("\r", "\\r")
                               .replace ("\n", "\\n");
              },
              "אבג & Co\n"
              "first line\\r\\nsecond line\\rthird line\\nfourth <line> <5>" });

        // A file of several recordings: the first recording keeps the work, the project and the
        // sessions it names, wherever they stand in their lists, and the equipment its sessions
        // name or none does; the other's stay out. A list of files that does not say which is
        // the source and which the final mix gives neither.
        for (const auto* file : { "two-sides.rin", "two-sides-rin10.rin" })
            cases.push_back (
                { "the work, project and sessions the first recording names",
                  file,
                  [] (const Rin& rin)
                  {
                      // Both fixtures share one expectation, so the two files must come out as the
                      // same document.
                      const auto& r = rin.recording;
                      juce::StringArray equipment;

                      // Goes over the child trees directly and takes the name property of each, in
                      // list order.
                      for (const auto& item : rin.equipmentList.tree)
                          equipment.add (item[EquipmentIds::name].toString());

                      // "formats  / " is the expected text when all six format fields are empty:
                      // nothing was guessed from a list of files without stated purposes.
                      // everyonesRoles then shows which participants and which session details
                      // came in; one participant stays listed with no roles.
                      return "iswc " + r.iswc.get() + "; lyrics " + r.lyrics.get() + "; project "
                             + r.albumRef.album.album_title.get() + "; label " + r.record_label.get() + "\n"
                             + "equipment " + equipment.joinIntoString (", ") + "; formats " + r.source_format.get()
                             + r.source_samplerate.get() + r.source_bitdepth.get() + " / " + r.mix_format.get()
                             + r.mix_samplerate.get() + r.mix_bitdepth.get() + "\n" + everyonesRoles (rin);
                  },
                  "iswc T0000000010; lyrics Side A words; project Tide Song / Low Water; label Harbour Records\n"
                  "equipment Ribbon Mic, Console; formats  / \n"
                  "Lena Brook: Contributor|Composer||; Voice|Lead Vocals|Dock Room|Recording\n"
                  "Joe Marsh: Guitar / Fretted|Electric Guitar|Dock Room|Recording\n"
                  "Otto Vance: \n"
                  "Sampler Records: Organization|||\n"
                  "Harbour Records: Organization|||\n"
                  "Dock Room: Studio|Recording||",
                  [] (const juce::XmlElement& root)
                  {
                      // The sessions are named by their venue. A single name is expected, so a
                      // session of another recording would appear as a second entry.
                      juce::StringArray sessions;

                      if (auto* list = root.getChildByName ("SessionList"))
                          for (auto* session : list->getChildWithTagNameIterator ("Session"))
                              sessions.add (textAt (session, "Venue/VenueName"));

                      // Two items are expected, in the same order as in the document.
                      juce::StringArray equipment;

                      if (auto* list = root.getChildByName ("EquipmentList"))
                          for (auto* item : list->getChildWithTagNameIterator ("Equipment"))
                              equipment.add (textAt (item, "EquipmentName"));

                      // The participant without roles must also have none in the saved work, and
                      // the sub-genre stays empty, which leaves "Folk / " at the end.
                      return textAt (&root, "MusicalWorkList/MusicalWork/MusicalWorkId/ISWC") + "; "
                             + textAt (&root, "ProjectList/Project/ProjectName") + "; sessions "
                             + sessions.joinIntoString (", ") + "; equipment " + equipment.joinIntoString (", ")
                             + "; Otto Vance: " + writtenWorkRolesOf (root, "Otto Vance") + "; genre "
                             + textAt (&root, "ResourceList/SoundRecording/Genre/GenreText") + " / "
                             + textAt (&root, "ResourceList/SoundRecording/Genre/SubGenre");
                  },
                  "T0000000010; Tide Song / Low Water; sessions Dock Room; equipment Ribbon Mic, Console; Otto Vance: ; "
                  "genre Folk / " });

        // Identifiers in any of their elements (a replaced one given up for the current one), a
        // society named by its party, a plain "Musician", another program's comment, a flag
        // stated in one of two rows; RIN 1.0: a publisher by company name, a society's
        // territory, a second name.
        for (const auto& [file, expected, written] :
             { std::tuple<const char*, const char*, const char*> {
                   "ids-societies-and-roles.rin",
                   "isrc FRAB12600002; iswc T9000000017; version ; disc ; notes {\"version\": \"5.1.0\", "
                   "\"disc_number\": \"3\", \"public_notes\": \"exported\"}\n"
                   "Claire Morel: isni 0000000121464384, cisac 058, aliases \n"
                   "Claire Morel: publishers ; societies SACEM [SACEM FR BE]\n"
                   "Hugo Petit: publishers ; societies  []\n"
                   "Claire Morel: credited No\n"
                   "Hugo Petit: credited Yes\n"
                   "Claire Morel: Contributor|Composer||; Voice|Lead Vocals||; Production|Producer||\n"
                   "SACEM: Organization|||\n"
                   "Hugo Petit: Other Instrument|Musician||",
                   "FRAB12600002; T9000000017\n"
                   "Claire Morel: SACEM MusicRightsSociety FR BE\n"
                   "Claire Morel: false / false\n"
                   "Hugo Petit: true / false" },
               std::tuple<const char*, const char*, const char*> {
                   "ids-societies-and-roles-rin10.rin",
                   "isrc FRAB12600002; iswc T9000000017; version ; disc ; notes {\"version\": \"5.1.0\", "
                   "\"disc_number\": \"3\", \"public_notes\": \"exported\"}\n"
                   "Claire Morel: isni 0000000121464384, cisac 058, aliases Claire M.\n"
                   "Claire Morel: publishers Liffey Songs  IE; societies SACEM [SACEM FR BE]\n"
                   "Hugo Petit: publishers ; societies IMRO [IMRO IE]\n"
                   "Claire Morel: credited No\n"
                   "Hugo Petit: credited Yes\n"
                   "Claire Morel: Contributor|Composer||; Voice|Lead Vocals||; Production|Producer||\n"
                   "SACEM: Organization|||\n"
                   "Hugo Petit: Other Instrument|Musician||\n"
                   "Liffey Songs: Organization|Publishing Company||",
                   "FRAB12600002; T9000000017\n"
                   "Claire Morel: @Liffey Songs MusicPublisher IE; SACEM MusicRightsSociety FR BE\n"
                   "Claire Morel: false / false\n"
                   "Hugo Petit: true / false" } })
            cases.push_back ({ "identifiers, societies, a plain Musician, a comment and a flag stated once",
                               file,
                               [] (const Rin& rin)
                               {
                                   // The version and disc number fields are expected to be empty
                                   // although the notes text contains both words: another
                                   // program's comment stays whole in the notes and is not spread
                                   // over the fields.
                                   const auto& r = rin.recording;
                                   // Kept in a local because several properties are read from the
                                   // same participant.
                                   const auto claire = participantNamed (rin, "Claire Morel");
                                   // If the participant is absent, the recording's tree stands in
                                   // so that nothing is read through an empty optional; the
                                   // comparison then fails on the text, as affiliationsOf prints
                                   // "missing".
                                   const auto& tree = claire ? claire->tree : r.tree;
                                   // The two expectations differ where the second fixture has more
                                   // to give: an alias, a publisher with a territory but no share
                                   // (two spaces before its code), a second society, and the
                                   // publisher at the end of the list of roles.
                                   return "isrc " + r.isrc.get() + "; iswc " + r.iswc.get() + "; version "
                                          + r.version.get() + "; disc " + r.albumRef.disc_number.get() + "; notes "
                                          + r.notes.get() + "\nClaire Morel: isni "
                                          + tree[ParticipantIds::isni].toString() + ", cisac "
                                          + tree[ParticipantIds::cisac_society_id].toString() + ", aliases "
                                          + tree[ParticipantIds::other_aliases].toString() + "\n"
                                          + affiliationsOf (rin, { "Claire Morel", "Hugo Petit" }) + "\n"
                                          + creditedOf (rin, { "Claire Morel", "Hugo Petit" }) + "\n"
                                          + everyonesRoles (rin);
                               },
                               expected,
                               [] (const juce::XmlElement& root)
                               {
                                   // The identifiers are read from the elements meant for them, so
                                   // a value found elsewhere in the source must have moved to its
                                   // proper place in the saved file.
                                   return textAt (&root, "ResourceList/SoundRecording/SoundRecordingId/ISRC") + "; "
                                          + textAt (&root, "MusicalWorkList/MusicalWork/MusicalWorkId/ISWC") + "\n"
                                          + writtenAffiliationsOf (root, { "Claire Morel" }) + "\n"
                                          + writtenCreditedOf (root, { "Claire Morel", "Hugo Petit" });
                               },
                               written });

        // A featured answer given true, false, in one row of two, or in none: only what the
        // file stated is written back.
        for (const auto* file : { "featured-flags.rin", "featured-flags-rin10.rin" })
            cases.push_back (
                { "featured answers stated or left out",
                  file,
                  [] (const Rin& rin) {
                      // All three answers occur among the five names, so reading an absent answer
                      // as "No" would fail on the third.
                      return featuredOf (rin, { "Anna Roth", "Ben Ode", "Cara Lind", "Dev Anand", "Emi Sato" });
                  },
                  "Anna Roth: Yes\nBen Ode: No\nCara Lind: not stated\nDev Anand: No\nEmi Sato: Yes",
                  [] (const juce::XmlElement& root)
                  {
                      // Written out here and not through writtenFlagsOf, because that helper shows
                      // an absent element and an empty one alike.
                      juce::StringArray lines;

                      for (const auto* name : { "Anna Roth", "Ben Ode", "Cara Lind", "Dev Anand", "Emi Sato" })
                      {
                          // Looked up once, then asked first whether it exists, next whether it
                          // has the element, and last for its text. "none" is right for the name
                          // that reads "not stated" in the document: the default it shows must not
                          // reach the file.
                          auto* contributor = recordingContributorOf (root, name);
                          lines.add (juce::String (name) + ": "
                                     + (contributor == nullptr ? juce::String ("no contributor")
                                        : contributor->getChildByName ("HasMadeFeaturedContribution") == nullptr
                                            ? juce::String ("none")
                                            : textAt (contributor, "HasMadeFeaturedContribution")));
                      }

                      return lines.joinIntoString ("\n");
                  },
                  "Anna Roth: true\nBen Ode: false\nCara Lind: none\nDev Anand: false\nEmi Sato: true" });

        // The cases hold copies of the lambdas and pointers to literals, so nothing in them refers
        // back to this function.
        return cases;
    }

    // Each case comes out as two neighbouring pairs, first as the file is and then spaced, so a
    // fault of white space alone shows as a failing second label after a passing first.
    static std::vector<std::pair<Case, bool>> casesInBothSpellings()
    {
        std::vector<std::pair<Case, bool>> result;

        // Each pair holds its own copy of the case, as the list from makeCases is gone after the
        // loop.
        for (const auto& c : makeCases())
            for (const auto spaced : { false, true })
                result.emplace_back (c, spaced);

        return result;
    }

    // A failed expectation is recorded and the run goes on, so one bad fixture does not hide the
    // rest. Where a later step would use a null result, the code therefore has to check for it
    // itself.
    void runTest() override
    {
        using namespace rinXmlTest;

        beginTest ("a value another program wrote reads as the file gave it, saves valid, and reads back the same");
        {
            const auto folder = getRinFixturesFolder();

            if (folder == juce::File())
            {
                // With no folder there is nothing to read, which is logged and not counted as a
                // failure. The return leaves runTest as a whole, so the second test is not begun
                // either.
                logMessage ("Skipped: BRVN_RIN_FIXTURES names no folder of test files");
                return;
            }

            // Becomes true as soon as one input could be checked and stays so, which decides on a
            // single message after the loop instead of one for each case.
            bool schemaChecked = false;

            // Each file as it is, and with white space around every value whose type collapses it.
            for (const auto& [c, spaced] : casesInBothSpellings())
            {
                const auto fixture = folder.getChildFile ("foreign/values").getChildFile (c.file);
                // Goes with every expectation below, as the same lines run for all fixtures and
                // both spellings.
                const auto label = juce::String (c.item) + " (" + c.file + (spaced ? ", spaced)" : ")");
                // Declared in the loop body so that it lives through the iteration: the file read
                // below is obtained from it.
                const FixtureInSpelling spelling (*this, fixture, spaced, label);
                const auto& file = spelling.getFile();
                // The earlier value comes first in the test, so a later input without a check
                // cannot reset it.
                schemaChecked = schemaChecked || spelling.schemaChecked;

                const auto first = RinXmlDecoder::decodeFile (file);
                expect (first.decoded, label);
                // Tested as one bit of the flags, so other warnings may be set beside it. A
                // foreign file that is not reported as of unknown origin fails.
                expect ((first.warningFlags & RinDecodeResult::unknownOrigin) != 0, label);
                // Establishes the first reading before anything is saved, so a failure here points
                // to the decoder and not to the encoder.
                expectEquals (c.read (first.rin), juce::String::fromUTF8 (c.expectedRead), label);

                // JUCE deletes the temporary file when this object goes out of scope, so it must
                // outlive the second reading and the comparison with the second save.
                const juce::TemporaryFile saved (".rin");
                expect (RinXmlEncoder::writeToFile (first.rin, saved.getFile()), label);

                // If the check cannot be run, it is passed over and does not fail the test; its
                // output is added to the label to say what the schema objected to.
                if (const auto check = checkAgainstRin11Schema (saved.getFile()); check.available)
                    expect (check.valid, label + " saved: " + check.output);

                // The saved XML is examined directly, because decoding it again could hide a value
                // that the encoder and decoder misplace in the same way.
                if (const auto root = juce::parseXML (saved.getFile()))
                    expectEquals (c.written (*root), juce::String::fromUTF8 (c.expectedWritten), label + " saved");
                else
                    expect (false, label + " saved is no XML");

                // Read from disk and compared with the same expected text as the first reading, so
                // a value that the saved file lost or changed fails here.
                const auto again = RinXmlDecoder::decodeFile (saved.getFile());
                expect (again.decoded, label + " read again");
                expectEquals (c.read (again.rin), juce::String::fromUTF8 (c.expectedRead), label + " read again");

                // Saved a second time, the file is the one the first save wrote.
                expectEquals (firstDifferentLine (withoutVaryingHeaderValues (saved.getFile().loadFileAsString()),
                                                  withoutVaryingHeaderValues (RinXmlEncoder::createDocumentText (
                                                      again.rin, saved.getFile().getFileName()))),
                              juce::String(),
                              label + " saved again");
            }

            // Without this a run in which no schema check took place would look the same as one in
            // which all of them passed.
            if (! schemaChecked)
                logMessage ("Schema checks skipped: the RIN schema kit or xmllint is not available");
        }

        beginTest ("every spelling of a duration, a date, a share and a track number the schema allows is written back "
                   "as the file gave it");
        {
            const auto folder = getRinFixturesFolder();

            if (folder == juce::File())
            {
                logMessage ("Skipped: BRVN_RIN_FIXTURES names no folder of test files");
                return;
            }

            // Loaded as text, not decoded, because the spellings are put in by replacing pieces of
            // it.
            const auto fixture = folder.getChildFile ("foreign/values/dates-and-durations.rin").loadFileAsString();
            // String::replace does nothing when its search text is not there. Were the fixture
            // changed, every row would quietly test the old values, so the five pieces replaced
            // below are required first.
            expect (fixture.contains ("<Duration>PT3M15.5S</Duration>") && fixture.contains ("<MasteredDate>2019-05<")
                    && fixture.contains ("<DateAndPlaceOfBirth>1971<")
                    && fixture.contains ("<PercentageOfRightsAssignment>50<")
                    && fixture.contains ("<SequenceNumber>3<"));

            // One row fills all five places at once; the columns are independent of each other and
            // are combined only to save runs.
            struct Spelling
            {
                const char* duration; ///< as the file writes it
                const char* model; ///< the duration field's hours, minutes and seconds
                const char* date; ///< the mastering date and the birth date as the file writes them
                const char* share; ///< a publisher's share (xs:decimal, white space collapsed)
                const char* track; ///< the track number (xs:integer, white space collapsed)
            };
            // The model column is not normalised: PT195S gives 00:00:195, with no carry into
            // minutes. Days become hours, so P1DT2H is 24 + 2 = 26:00:00, and fractions are
            // dropped, so PT0.75S is 00:00:00. Years and months have no fixed length and a
            // negative duration has no such form, so P1Y2M and -PT3M15S leave the field empty;
            // zero years and months do no harm, as P0Y0M1DT0.5S gives 24:00:00.
            const Spelling spellings[] = {
                { "PT3M15S", "00:03:15", "2019", "50", "3" },
                { "PT195S", "00:00:195", "2019-05", "50.0", "03" },
                { "PT1H2M3.25S", "01:02:03", "2019-05-17", "+50", "+3" },
                { "P0DT3M", "00:03:00", "1999", "050.00", "0" },
                { "PT3M15.5S", "00:03:15", "0001-01", "33.333333", "12" },
                { "P1DT2H", "26:00:00", "2020-02-29", " 50 ", " 7 " },
                { "PT0S", "00:00:00", "2020", ".5", "004" },
                { "PT0.75S", "00:00:00", "1970-12", "5.", "\n 2\n" },
                { "PT00H03M15S", "00:03:15", "2021-03-09", "\n\t12.5\r\n", "99" },
                { "P2D", "48:00:00", "1984", "0", "1" },
                { "\n  PT4M\t", "00:04:00", "2019-11", "100", "10" },
                { "P1Y2M", "", "2018", "25", "5" },
                { "-PT3M15S", "", "2017-01", "75", "6" },
                { "P0Y0M1DT0.5S", "24:00:00", "2016-02-03", "1", "8" },
            };

            for (const auto& spelling : spellings)
            {
                const auto given = juce::String (spelling.duration);
                // Names all the values of the row, since any one of them may be the cause of a
                // failure.
                const auto label =
                    "\"" + given + "\", " + spelling.date + ", \"" + spelling.share + "\", \"" + spelling.track + "\"";
                // The opening tag and the "<" after the value tie a replacement to an element
                // whose whole text is that value: a 50 elsewhere, or a share that merely begins
                // with 50, stays as it is. The date goes into two elements, the mastering date and
                // a birth date.
                const auto text =
                    fixture.replace ("PT3M15.5S", given)
                        .replace ("<MasteredDate>2019-05<", "<MasteredDate>" + juce::String (spelling.date) + "<")
                        .replace ("<DateAndPlaceOfBirth>1971<",
                                  "<DateAndPlaceOfBirth>" + juce::String (spelling.date) + "<")
                        .replace ("<PercentageOfRightsAssignment>50<",
                                  "<PercentageOfRightsAssignment>" + juce::String (spelling.share) + "<")
                        .replace ("<SequenceNumber>3<", "<SequenceNumber>" + juce::String (spelling.track) + "<");
                // White space around these values is not part of them, so it is gone from the
                // expectation: "\\n\\t12.5\\r\\n" becomes "12.5". Everything else stays as
                // spelled, such as "+50", "050.00", ".5" and "004".
                const auto share = juce::String (spelling.share).trim(), track = juce::String (spelling.track).trim();

                // The share and the track number as the document holds them, read and read again.
                auto readNumbers = [] (const Rin& rin)
                {
                    // All of the writer's shares are joined, so an unexpected second one shows
                    // after a comma. An absent writer leaves the part before the slash empty and
                    // the comparison fails without reading through an empty optional.
                    juce::StringArray shares;

                    if (const auto writer = participantNamed (rin, juce::String::fromUTF8 ("Νίκος Αλεξίου")))
                        for (const auto& reference : writer->publisherRefList.getObjects())
                            shares.add (reference.split.get());

                    return shares.joinIntoString (", ") + " / " + rin.recording.albumRef.track_number.get();
                };

                // Decoded from text in memory; the first file on disk for this row is the saved
                // one.
                const auto first = RinXmlDecoder::decodeText (text);
                expect (first.decoded, label);
                expectEquals (first.rin.recording.duration.get(), juce::String (spelling.model), label);
                // The numbers are compared as text, not as values: 50.0 read as 50 would be a
                // failure, as the spelling itself has to be kept.
                expectEquals (readNumbers (first.rin), share + " / " + track, label);

                const juce::TemporaryFile saved (".rin");
                expect (RinXmlEncoder::writeToFile (first.rin, saved.getFile()), label);

                // The spelling kept from the source is written back unchanged, so the saved file
                // has to pass the schema with it.
                if (const auto check = checkAgainstRin11Schema (saved.getFile()); check.available)
                    expect (check.valid, label + " saved: " + check.output);

                const auto root = juce::parseXML (saved.getFile());
                expect (root != nullptr, label);

                // The expectation above records the failure but does not stop the test, and root
                // is dereferenced below, so the row ends here.
                if (root == nullptr)
                    continue;

                // Holds for rows with an empty duration field too: P1Y2M must return as P1Y2M
                // although the model could not express it. Outer white space alone is lost, so
                // "\\n  PT4M\\t" returns as PT4M.
                expectEquals (textAt (root.get(), "ResourceList/SoundRecording/Duration"), given.trim(), label);
                // Compared untrimmed, as no date in the table has white space around it.
                expectEquals (textAt (root.get(), "ResourceList/SoundRecording/MasteredDate"),
                              juce::String (spelling.date),
                              label);
                // The same date in a party, so both places where a partial date can stand are
                // covered by each row.
                expectEquals (
                    textAt (partyNamed (*root, juce::String::fromUTF8 ("Ελένη Παπαδάκη")), "DateAndPlaceOfBirth"),
                    juce::String (spelling.date),
                    label);
                // Share and track number are joined into one text, in the form that readNumbers
                // gives for the document.
                expectEquals (textAt (partyNamed (*root, juce::String::fromUTF8 ("Νίκος Αλεξίου")),
                                      "Affiliation/PercentageOfRightsAssignment")
                                  + " / " + textAt (root.get(), "ResourceList/SoundRecording/SequenceNumber"),
                              share + " / " + track,
                              label);

                // Saved again, the file is the same; a duration the user changes is the writer's own.
                auto again = RinXmlDecoder::decodeFile (saved.getFile());
                // An empty model value must stay empty on the second reading as well, and not turn
                // into a zero duration.
                expectEquals (again.rin.recording.duration.get(), juce::String (spelling.model), label + " read again");
                expectEquals (readNumbers (again.rin), share + " / " + track, label + " read again");
                // The parsed tree is a temporary that lives to the end of the whole expression, so
                // textAt can read from its raw pointer; keeping that pointer for a later statement
                // would not work.
                expectEquals (textAt (juce::parseXML (RinXmlEncoder::createDocumentText (again.rin, "again.rin")).get(),
                                      "ResourceList/SoundRecording/Duration"),
                              given.trim(),
                              label + " saved again");

                // A new value in the field has to outweigh the spelling kept from the file,
                // otherwise the user's edit would be lost on saving. The document is therefore
                // held in a variable that can be changed.
                again.rin.recording.duration = "00:05:00";
                // Once edited, the field is written in the writer's own form: 00, 05 and 00 become
                // PT00H05M00S, with zero parts included. Every row must give this same text,
                // whatever its original spelling was.
                expectEquals (
                    textAt (juce::parseXML (RinXmlEncoder::createDocumentText (again.rin, "edited.rin")).get(),
                            "ResourceList/SoundRecording/Duration"),
                    juce::String ("PT00H05M00S"),
                    label + " changed");
            }
        }
    }
};

// A juce::UnitTest adds itself to the list of all tests when it is constructed, so this one object
// is what makes the class run.
static RinForeignValuesTests rinForeignValuesTests;
} // namespace brvn::tests
