/*
 * Writes documents built in memory, looks at the XML that comes out, reads it back and compares
 * the two. The usual path is to fill a Rin, write it with RinXmlEncoder, parse the text into an
 * element tree for the written form, and decode it with RinXmlDecoder for the values. Several
 * blocks then write the decoded document again and compare the trees without their FileHeader,
 * which changes with each write. Saved files also go through xmllint when it and the schema are at
 * hand. The blocks share no documents, so they can be changed one at a time.
 */
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

#if JUCE_LINUX
 #include <csignal>
 #include <sys/resource.h>
#endif

namespace brvn::rinXmlTest
{
// The "11" is the name of the folder that holds this version's schema below the schema directory.
SchemaCheckResult checkAgainstRin11Schema (const juce::File& file) { return checkAgainstRinSchema (file, "11"); }

// Gives one of three answers: not available, available but not valid with xmllint's messages in
// output, or valid. Callers have to look at available first, since a check that did not run says
// nothing about the file.
SchemaCheckResult checkAgainstRinSchema (const juce::File& file, const juce::String& versionFolder)
{
    // The console runners point BRVN_RIN_SCHEMA_DIR at the kit beside the source tree unless
    // it already names another copy; the program itself knows no such path.
    const auto schemaDir = juce::SystemStats::getEnvironmentVariable ("BRVN_RIN_SCHEMA_DIR", {});
    // Without the environment variable this is an empty File, which does not exist as a file, so
    // the test below ends the call as "not available".
    const auto schema =
        schemaDir.isNotEmpty()
            ? juce::File (schemaDir).getChildFile (versionFolder + "/full-recording-information-notification.xsd")
            : juce::File();
    const auto xmllint = findProgramOnPath ("xmllint");
    SchemaCheckResult result;

    if (! schema.existsAsFile() || ! xmllint.existsAsFile())
        return result;

    // Set before the start, so that an xmllint which is there but does not start counts as a
    // failed check and not as a skipped one.
    result.available = true;
    juce::ChildProcess lint;

    // The arguments go in as an array, so a path with spaces stays one argument. With --nonet
    // nothing is fetched from the network, so whatever the schema includes must be on disk, and
    // --noout keeps the document itself out of the messages.
    if (! lint.start (juce::StringArray { xmllint.getFullPathName(),
                                          "--noout",
                                          "--nonet",
                                          "--schema",
                                          schema.getFullPathName(),
                                          file.getFullPathName() },
                      juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        result.output = "xmllint could not be started";
        return result;
    }

    // The output is read to its end before the wait. The other way round, a long list of errors
    // could fill the pipe and leave xmllint blocked until the timeout.
    result.output = lint.readAllProcessOutput();
    lint.waitForProcessToFinish (30000);
    // xmllint ends with 0 only when the document was parsed and matched the schema.
    result.valid = lint.getExitCode() == 0;
    return result;
}
} // namespace brvn::rinXmlTest

namespace brvn::tests
{
class RinXmlEncoderTests final : public juce::UnitTest
{
public:
    RinXmlEncoderTests() : juce::UnitTest ("RIN 1.1 writer and reader", "brvn_rin") {}

    // Takes null and gives null, so lookups can be nested or follow one another without a check
    // between them; a path that leads nowhere gives null as well.
    static juce::XmlElement* child (const juce::XmlElement* parent, const juce::String& path)
    {
        return parent != nullptr ? xmlHelpers::getChildFromPath (*parent, path) : nullptr;
    }

    // Lists an element's children as one line, with the text of those that hold nothing but text.
    // An address with a city and no street reads "PostalAddressLine,CityName=Paris": an empty
    // child shows its bare tag, and so does one that holds further elements. A null parent gives
    // the empty string, which lets a table say "no such element" with "".
    static juce::String tagsOf (const juce::XmlElement* parent)
    {
        juce::StringArray tags;

        if (parent != nullptr)
            for (auto* e : parent->getChildIterator())
            {
                const bool leaf = e->getNumChildElements() == 1 && e->getFirstChildElement()->isTextElement();
                tags.add (e->getTagName() + (leaf ? "=" + e->getAllSubText() : juce::String()));
            }

        return tags.joinIntoString (",");
    }

    // The result is null when the text is not well formed, since that is what parseXML gives.
    static std::unique_ptr<juce::XmlElement> writeAndParse (const Rin& rin)
    {
        return juce::parseXML (RinXmlEncoder::createDocumentText (rin, "song.rin"));
    }

    /** Each session as "type at venue: names of its contributors". */
    static juce::String describeSessions (const juce::XmlElement* root)
    {
        // Sessions name their contributors by party reference, so the parties are read first to
        // turn references into names. A reference that no party has shows up as an empty name.
        std::map<juce::String, juce::String> names;
        for (auto* party : child (root, "PartyList")->getChildWithTagNameIterator ("Party"))
            names[child (party, "PartyReference")->getAllSubText()] =
                child (party, "PartyName/FullName")->getAllSubText();

        juce::StringArray sessions;
        // A document without a SessionList is described by the empty string.
        if (auto* list = child (root, "SessionList"))
            for (auto* session : list->getChildWithTagNameIterator ("Session"))
            {
                juce::StringArray contributors;
                for (auto* contributor : session->getChildWithTagNameIterator ("Contributor"))
                    contributors.add (names[child (contributor, "SessionContributorReference")->getAllSubText()]);

                sessions.add (child (session, "SessionType")->getAllSubText() + " at "
                              + child (session, "Venue/VenueName")->getAllSubText() + ": "
                              + contributors.joinIntoString (","));
            }

        return sessions.joinIntoString ("; ");
    }

    void runTest() override
    {
        using namespace rinXmlTest;

        beginTest ("a fully filled document reads back unchanged, participants, roles and studios included");
        {
            auto original = makeFullDocument();
            const auto text = RinXmlEncoder::createDocumentText (original, "song.rin");
            auto result = RinXmlDecoder::decodeText (text);
            expect (result.decoded);
            // No flag may be raised when the reader meets a file this writer made.
            expectEquals (result.warningFlags, 0);

            auto& read = result.rin;
            // compareProperties gives its findings as text and an empty text for no difference, so
            // a failure prints what differs and not just that something does.
            expectEquals (compareProperties (original.recording.tree, read.recording.tree), juce::String());
            expectEquals (compareProperties (original.recording.albumRef.tree, read.recording.albumRef.tree),
                          juce::String());
            expectEquals (
                compareProperties (original.recording.albumRef.album.tree, read.recording.albumRef.album.tree),
                juce::String());

            expectEquals (read.recording.unionSessions.size(), 1);
            // A failed expectation does not end the test, so the size is asked again before the
            // first entry is used. The same guard stands before other lookups by index below.
            if (read.recording.unionSessions.size() == 1)
            {
                const auto& session = read.recording.unionSessions.getReference (0);
                expectEquals (session.studio, 1);
                expectEquals (session.sessionType, juce::String ("Tracking"));
                expect (session.startTime == original.recording.unionSessions[0].startTime);
                expect (session.endTime == original.recording.unionSessions[0].endTime);
            }

            const auto expected = original.participantList.getObjects();
            const auto actual = read.participantList.getObjects();
            expectEquals (actual.size(), expected.size());

            // A studio carries only its venue details through a session.
            const juce::StringArray studioNotCarried { "phone",
                                                       "ipi_cae",
                                                       "ipn",
                                                       "legal_name",
                                                       "other_aliases",
                                                       "rights_organization",
                                                       "participation_date",
                                                       "country_of_performance",
                                                       "birth_date",
                                                       "ssn",
                                                       "reference_id",
                                                       "is_union_member",
                                                       "linked_to_cloud_profile" };

            // Runs to the shorter of the two lists: when the sizes differ, the check above has
            // already failed and this loop must not read past an end.
            for (int i = 0; i < juce::jmin (expected.size(), actual.size()); ++i)
            {
                const auto& e = expected.getReference (i);
                const auto& a = actual.getReference (i);
                // A person is compared with nothing left out. For a studio the listed properties
                // are skipped, because there is no place for them in a session.
                expectEquals (compareProperties (e.tree, a.tree, e.isStudio() ? studioNotCarried : juce::StringArray()),
                              juce::String());
                expectEquals (describeRoles (a), describeRoles (e));
            }

            // Studio references point at the studio's order index; the publisher reference too.
            expectEquals (describeRoles (actual.getReference (0), true),
                          juce::String ("Contributor|Songwriter|||; Production|Producer|Studio One|Tracking|2; "
                                        "Guitar / Fretted|Guitar|Studio One|Mixing|2"));
            // The publisher is described as name, order index and split, so the expected text says
            // that entry 3 is Acme Music with 50.
            const auto publishers = actual.getReference (0).publisherRefList.getObjects();
            expectEquals (publishers.size(), 1);
            if (publishers.size() == 1)
                expectEquals (publishers.getReference (0).name.get() + "|"
                                  + publishers.getReference (0).order_index.get() + "|"
                                  + publishers.getReference (0).split.get(),
                              juce::String ("Acme Music|3|50"));

            const auto equipment = read.equipmentList.getObjects();
            expectEquals (equipment.size(), 2);
            expectEquals (equipment.getReference (1).name.get(), juce::String ("Neve 1073"));

            // Writing what was read gives the same document again (header aside).
            auto again = writeAndParse (read);
            auto first = juce::parseXML (text);
            // The header has a new id and a new time in every text, so it goes from both trees
            // before they are compared.
            again->deleteAllChildElementsWithTagName ("FileHeader");
            first->deleteAllChildElementsWithTagName ("FileHeader");
            // The false means that the order of attributes counts too, so a writer that swapped
            // two of them would fail here.
            expect (again->isEquivalentTo (first.get(), false));
        }

        beginTest ("the frame: root attributes, header, top-level order, CR LF, and lists dropped when empty");
        {
            auto full = makeFullDocument();
            const auto text = RinXmlEncoder::createDocumentText (full, "song.rin");
            expect (text.startsWith (
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<rin:RecordingInformationNotification"));
            const auto minimalText = RinXmlEncoder::createDocumentText (Rin (nullptr), "empty.rin");
            // Once the CR LF pairs are taken out, no single CR or LF may be left, which catches a
            // line end written in another way. The first half makes sure there were pairs at all.
            expect (minimalText.contains ("\r\n") && ! minimalText.replace ("\r\n", "").containsAnyOf ("\r\n"));
            expectEquals (RinVersionDetector::getRinXmlVersion (text.toRawUTF8(), text.getNumBytesAsUTF8()),
                          juce::String ("1.1"));

            auto root = juce::parseXML (text);
            expectEquals (root->getStringAttribute ("xmlns:rin"), juce::String ("http://ddex.net/xml/f-rin/11"));
            expectEquals (
                root->getStringAttribute ("xsi:schemaLocation"),
                juce::String (
                    "http://ddex.net/xml/f-rin/11 http://service.ddex.net/xml/f-rin/11/full-recording-information-notification.xsd"));
            // Index 3 is the fourth attribute, after the two namespace declarations and the schema
            // location, so this fixes the order in which the root's attributes are written.
            expectEquals (root->getAttributeName (3), juce::String ("SchemaVersionId"));

            juce::StringArray topLevel;
            for (auto* e : root->getChildIterator())
                topLevel.add (e->getTagName());
            expectEquals (
                topLevel.joinIntoString (","),
                juce::String (
                    "FileHeader,Comment,PartyList,MusicalWorkList,ResourceList,ProjectList,SessionList,EquipmentList,FileList"));

            auto* header = child (root.get(), "FileHeader");
            // Reading the id as a Uuid and printing it again gives the same text only when it was
            // a dashed id in lower-case hex to begin with.
            expect (juce::Uuid (child (header, "FileId")->getAllSubText()).toDashedString()
                    == child (header, "FileId")->getAllSubText());
            expectEquals (child (header, "FileName")->getAllSubText(), juce::String ("song.rin"));
            expect (child (header, "SystemType")->getAllSubText().isNotEmpty());
            expectEquals (child (header, "FileCreator/PartyName/FullName")->getAllSubText(),
                          juce::String ("MirolaQuillon"));

            // An empty document still gets its parties, its musical work, its resource and its
            // project. The comment and the session, equipment and file lists have nothing to hold
            // and are missing altogether.
            Rin empty (nullptr);
            auto minimal = writeAndParse (empty);
            topLevel.clear();
            for (auto* e : minimal->getChildIterator())
                topLevel.add (e->getTagName());
            expectEquals (topLevel.joinIntoString (","),
                          juce::String ("FileHeader,PartyList,MusicalWorkList,ResourceList,ProjectList"));
        }

        beginTest ("the header's Version names the systems of its table and is empty for any other");
        {
            using OS = juce::SystemStats::OperatingSystemType;
            // getVersionTextFor takes the system as an argument, so the whole table is checked on
            // whatever machine runs the test. A system outside the writer's table must give an
            // empty text and not a guess at the nearest name.
            const std::pair<OS, const char*> cases[] = { { OS::MacOSX_10_7, "MacOS 10.7" },
                                                         { OS::MacOSX_10_14, "MacOS 10.14" },
                                                         { OS::MacOSX_10_15, "" },
                                                         { OS::MacOS_13, "" },
                                                         { OS::WinXP, "Windows XP" },
                                                         { OS::Windows8_0, "Windows 8.0" },
                                                         { OS::Windows10, "Windows 10" },
                                                         { OS::Windows11, "" },
                                                         { OS::Linux, "" } };

            for (const auto& c : cases)
                expectEquals (platformInfo::getVersionTextFor (c.first), juce::String (c.second));

            // This one asks the running machine, so no more than "not empty" can be expected of
            // it.
            expect (platformInfo::getSystemType().isNotEmpty());
        }

        beginTest (
            "party references follow the order index (ties keep list order); studios take none; the document keeps them");
        {
            Rin rin (nullptr);
            // The "x" sorts ahead of the ones, and the two with "1" keep their order in the list.
            // N2, N1, N3 and N0 therefore become P-00003 to P-00006. The two numbers before them
            // belong to the main artist's and the label's parties.
            const char* indexes[] = { "2", "1", "x", "1" };
            juce::Array<Participant> people;

            for (int i = 0; i < 4; ++i)
            {
                Participant p (nullptr, false);
                p.order_index = indexes[i];
                p.name = "N" + juce::String (i);
                // A reference left over from an earlier save, which has to be overwritten and must
                // not influence the numbering.
                p.reference_id = "P-99999";
                rin.participantList.addObject (p);
                // The copy shares its node with the participant in the document, so the references
                // stored during writing can be read through people afterwards.
                people.add (p);
            }

            // The studio has the same order index as two of the people. If it took a number, one
            // of theirs would move up, and its own text "keep" would be lost.
            Participant studio (nullptr, false);
            studio.order_index = "1";
            studio.roleList.addObject (makeRole ("Studio", "Tracking"));
            studio.reference_id = "keep";
            rin.participantList.addObject (studio);

            juce::UndoManager undo;
            // A second Rin over the same tree, this time with an undo manager. The changes made
            // through it are seen in rin as well, and the manager can take them back.
            Rin edited (rin.tree, &undo);
            RinXmlEncoder::createDocumentText (edited, "a.rin");

            expectEquals (people.getReference (2).reference_id.get(), juce::String ("P-00003"));
            expectEquals (people.getReference (1).reference_id.get(), juce::String ("P-00004"));
            expectEquals (people.getReference (3).reference_id.get(), juce::String ("P-00005"));
            expectEquals (people.getReference (0).reference_id.get(), juce::String ("P-00006"));
            expectEquals (studio.reference_id.get(), juce::String ("keep"));
            expect (undo.canUndo()); // through the document's undo manager
            // Five digits are the least width, not the greatest: a number with six is written in
            // full.
            expectEquals (rin1p1::partyListHelpers::makePartyReference (100000), juce::String ("P-100000"));
        }

        beginTest (
            "contributors: every Role before every InstrumentType, one Musician marker, songwriting in the musical work");
        {
            // Roles are given as "category|detail". The first expectation is what the recording's
            // Contributor holds in file order, the second what the reader makes of it.
            struct Case
            {
                juce::StringArray roles;
                const char* expectedSoundRecording;
                const char* expectedReadBack;
            };
            // The first two rows write the same elements although their roles were given in
            // opposite orders, and still each reads back in its own order. An instrument brings
            // one Musician marker in front. A real "Other Instrument|Musician" adds a second
            // Musician of its own, and by that count the reader can tell the marker from the role.
            const Case cases[] = {
                { { "Production|Producer", "Guitar / Fretted|Guitar" },
                  "Role=Musician,Role=StudioProducer,InstrumentType=Guitar",
                  "Production|Producer; Guitar / Fretted|Guitar" },
                { { "Guitar / Fretted|Guitar", "Production|Producer" },
                  "Role=Musician,Role=StudioProducer,InstrumentType=Guitar",
                  "Guitar / Fretted|Guitar; Production|Producer" },
                { { "Other Instrument|Musician" }, "Role=Musician,Role=Musician", "Other Instrument|Musician" },
                { { "Guitar / Fretted|Guitar", "Other Instrument|Musician" },
                  "Role=Musician,Role=Musician,InstrumentType=Guitar",
                  "Guitar / Fretted|Guitar; Other Instrument|Musician" },
                { { "Contributor|Songwriter" }, "", "Contributor|Songwriter" },
                // Texts the catalogue does not know (in that category) are the standard's UserDefined:
                // a Role, or an InstrumentType in a category of instruments; they read back into the
                // category such an element implies.
                { { "Nowhere|Not A Role", "Production|Producer" },
                  "Role=UserDefined[Not A Role],Role=StudioProducer",
                  "Contributor|Not A Role; Production|Producer" },
                { { "|Beat Maker" }, "Role=UserDefined[Beat Maker]", "Contributor|Beat Maker" },
                { { "Engineer|Composer", "Contributor|Songwriter" },
                  "Role=UserDefined[Composer]",
                  "Contributor|Composer; Contributor|Songwriter" },
                { { "Guitar / Fretted|Seven-String Lute", "Production|Producer", "Voice|Throat Singing" },
                  "Role=Musician,Role=StudioProducer,InstrumentType=UserDefined[Seven-String Lute],"
                  "InstrumentType=UserDefined[Throat Singing]",
                  "Other Instrument|Seven-String Lute; Production|Producer; Other Instrument|Throat Singing" },
                { { "Nowhere|Tape & \"Op\" <2>\nnights" },
                  "Role=UserDefined[Tape & \"Op\" <2>\nnights]",
                  "Contributor|Tape & \"Op\" <2>\nnights" },
            };

            for (const auto& c : cases)
            {
                Rin rin (nullptr);
                Participant p (nullptr, false);
                p.order_index = "1";

                // The split is at the first bar, so "|Beat Maker" is a role with an empty
                // category.
                for (const auto& role : c.roles)
                    p.roleList.addObject (makeRole (role.upToFirstOccurrenceOf ("|", false, false),
                                                    role.fromFirstOccurrenceOf ("|", false, false)));

                rin.participantList.addObject (p);
                auto root = writeAndParse (rin);
                // A songwriter with neither credit flag answered (the plug-in's participants start
                // so) is no contributor of the recording.
                auto* contributor = child (root.get(), "ResourceList/SoundRecording/Contributor");
                juce::StringArray roleTags;

                // Without a contributor the list stays empty, which is just what the row with the
                // songwriter alone expects.
                if (contributor != nullptr)
                    for (auto* e : contributor->getChildIterator())
                        if (e->getTagName() == "Role" || e->getTagName() == "InstrumentType")
                            roleTags.add (e->getTagName() + "=" + e->getAllSubText()
                                          + (e->hasAttribute ("UserDefinedValue")
                                                 ? "[" + e->getStringAttribute ("UserDefinedValue") + "]"
                                                 : juce::String()));

                expectEquals (roleTags.joinIntoString (","),
                              juce::String (c.expectedSoundRecording),
                              c.roles.joinIntoString (","));

                // Decodes the parsed tree printed again, so the reader also meets text that
                // XmlTextWriter did not lay out.
                auto read = RinXmlDecoder::decodeText (root->toString());
                juce::StringArray readRoles;
                for (const auto& role : read.rin.participantList.getObjects().getReference (0).roleList.getObjects())
                    readRoles.add (role.category.get() + "|" + role.detail.get());
                expectEquals (readRoles.joinIntoString ("; "), juce::String (c.expectedReadBack));
            }
        }

        beginTest ("roles read back in the order given; a private role order that does not fit them all is ignored");
        {
            // Ana's roles as given: the guitar first, then songwriting, then production; the
            // file lists songwriting, the Role, then the InstrumentType.
            auto rin = makeFullDocument();
            auto ana = rin.participantList.tree.getChild (0);
            auto anaRoles = ana.getChildWithName (ParticipantIds::ROLE_LIST);
            // The guitar was third and goes to the front, which pushes songwriting and production
            // back by one. The edit is made on the node itself, so rin has the new order at once.
            anaRoles.moveChild (2, 0, nullptr);
            const auto given = describeRoles (Participant (ana, nullptr));
            expectEquals (given,
                          juce::String ("Guitar / Fretted|Guitar|Studio One|Mixing; Contributor|Songwriter||; "
                                        "Production|Producer|Studio One|Tracking"));

            const auto text = RinXmlEncoder::createDocumentText (rin, "song.rin");
            const auto read = RinXmlDecoder::decodeText (text);
            expect (read.decoded);
            expectEquals (read.warningFlags, 0);
            expectEquals (describeRoles (read.rin.participantList.getObjects().getReference (0)), given);

            const juce::TemporaryFile file (".rin");
            expect (file.getFile().replaceWithText (text));
            if (const auto check = checkAgainstRin11Schema (file.getFile()); check.available)
                expect (check.valid, check.output);

            // Ana's party's private fields, with their role order.
            const auto root = juce::parseXML (text);
            // The party is found by Ana's name, and within it the ProprietaryId with this
            // program's namespace holds the private fields as JSON.
            juce::XmlElement* anaFields = nullptr;
            for (auto* party : child (root.get(), "PartyList")->getChildWithTagNameIterator ("Party"))
                if (child (party, "PartyName/FullName")->getAllSubText() == ana[ParticipantIds::name].toString())
                    for (auto* id : party->getChildByName ("PartyId")->getChildWithTagNameIterator ("ProprietaryId"))
                        if (id->getStringAttribute ("Namespace") == programPartyId)
                            anaFields = id;

            expect (anaFields != nullptr);
            if (anaFields == nullptr)
                return;

            const auto fields = juce::JSON::parse (anaFields->getAllSubText());
            // The entry at each place of the file's order is the place that role had when given.
            // In the file songwriting comes first, then the producer, then the guitar; they were
            // given as second, third and first, hence 1, 2, 0.
            expectEquals (juce::JSON::toString (fields["role_order"], true), juce::String ("[1, 2, 0]"));

            // Files written before, and lists that are not a rearrangement of every role read,
            // give the file's order.
            const auto fileOrder = juce::String ("Contributor|Songwriter||; Production|Producer|Studio One|Tracking; "
                                                 "Guitar / Fretted|Guitar|Studio One|Mixing");

            // An empty text stands for no role_order at all. The others are too short, too long,
            // repeat a place, go past the last one or below zero, hold something that is not a
            // whole number, or are not a list. None may lose or double a role: the reader has to
            // fall back to the file's order for the whole party.
            for (const auto* roleOrder : { "",
                                           "[1, 0]",
                                           "[1, 2, 0, 3]",
                                           "[1, 1, 0]",
                                           "[1, 2, 3]",
                                           "[1, -1, 0]",
                                           "[1, \"2\", 0]",
                                           "[1, true, 0]",
                                           "[1.5, 2, 0]",
                                           "null",
                                           "{\"a\": 1}" })
            {
                // Works on a clone, so each pass starts from the fields as written and not from
                // the change of the pass before.
                const juce::var changed (fields.getDynamicObject()->clone().get());
                auto* object = changed.getDynamicObject();

                // Removed first: a var takes [1, true, 0] for equal to [1, 2, 0] and would keep it.
                object->removeProperty ("role_order");

                if (juce::String (roleOrder).isNotEmpty())
                    object->setProperty ("role_order", juce::JSON::parse (roleOrder));

                // addTextElement appends, so the old JSON has to go first or the field would hold
                // two objects in a row.
                anaFields->deleteAllTextElements();
                anaFields->addTextElement (juce::JSON::toString (changed, true));
                const auto older = RinXmlDecoder::decodeText (root->toString());
                expect (older.decoded, roleOrder);
                expectEquals (
                    describeRoles (older.rin.participantList.getObjects().getReference (0)), fileOrder, roleOrder);
            }
        }

        beginTest ("people and organisations keep their kind, and their roles the categories, texts and order given");
        {
            struct KindCase
            {
                const char* name;
                juce::StringArray roles; // category|detail, in the order given
                bool organization;
                const char* isOrganizationWritten;
            };

            // In these rows one role in the category Organization makes the party an organisation,
            // even when its text is unknown or still empty. Other categories beside it do not
            // change that, and the distributor's bell roles have to keep their places between the
            // organisation roles.
            const KindCase cases[] = {
                { "Pat",
                  { "Other Instrument|Glass Harp",
                    "Production|Producer",
                    "Contributor|Beat Maker",
                    "Guitar / Fretted|Guitar" },
                  false,
                  "false" },
                { "Acme Distribution",
                  { "Organization|Imaginary Role",
                    "Percussion|Bell Tree",
                    "Organization|Distribution Company",
                    "Other Instrument|Bell Choir" },
                  true,
                  "true" },
                // The catalogue lists no role of this organisation's.
                { "Imaginary Ltd", { "Organization|Imaginary Role" }, true, "true" },
                // An organisation whose role is not chosen yet.
                { "Nameless Ltd", { "Organization|" }, true, "true" },
                { "Nobody", {}, false, "false" },
            };

            Rin rin (nullptr);

            for (const auto& c : cases)
            {
                Participant p (nullptr, false);
                // Numbers the parties from 1 in table order, which is what lets the loops below
                // walk the written parties and the table side by side.
                p.order_index = juce::String (rin.participantList.size() + 1);
                p.name = c.name;

                for (const auto& role : c.roles)
                    p.roleList.addObject (makeRole (role.upToFirstOccurrenceOf ("|", false, false),
                                                    role.fromFirstOccurrenceOf ("|", false, false)));

                expect (p.isOrganization() == c.organization, c.name);
                rin.participantList.addObject (p);
            }

            const auto text = RinXmlEncoder::createDocumentText (rin, "song.rin");
            const auto root = juce::parseXML (text);
            // The first two parties are the main artist's and the label's, so the table's first
            // name is the third child.
            auto* party = child (root.get(), "PartyList")->getChildElement (2);

            for (const auto& c : cases)
            {
                expectEquals (
                    child (party, "IsOrganization")->getAllSubText(), juce::String (c.isOrganizationWritten), c.name);
                // Moves to the next party in step with the table.
                party = party->getNextElementWithTagName ("Party");
            }

            // The written form stays the standard's: a role the catalogue lacks is UserDefined.
            expect (text.contains ("UserDefinedValue=\"Imaginary Role\">UserDefined</Role>"));
            expect (text.contains ("UserDefinedValue=\"Bell Choir\">UserDefined</InstrumentType>"));

            const juce::TemporaryFile file (".rin");
            expect (file.getFile().replaceWithText (text));
            if (const auto check = checkAgainstRin11Schema (file.getFile()); check.available)
                expect (check.valid, check.output);

            const auto result = RinXmlDecoder::decodeText (text);
            expect (result.decoded);
            const auto read = result.rin.participantList.getObjects();
            expectEquals (read.size(), (int) std::size (cases));

            // Checks name, roles and kind by position, so a party that changed places would fail
            // even if its contents were right.
            for (int i = 0; i < juce::jmin (read.size(), (int) std::size (cases)); ++i)
            {
                const auto& c = cases[i];
                juce::StringArray roles;
                for (const auto& role : read.getReference (i).roleList.getObjects())
                    roles.add (role.category.get() + "|" + role.detail.get());

                expectEquals (read.getReference (i).name.get(), juce::String (c.name));
                expectEquals (roles.joinIntoString ("; "), c.roles.joinIntoString ("; "), c.name);
                expect (read.getReference (i).isOrganization() == c.organization, c.name);
            }

            // Read and saved again, every party says the same.
            auto again = writeAndParse (result.rin);
            again->deleteAllChildElementsWithTagName ("FileHeader");
            root->deleteAllChildElementsWithTagName ("FileHeader");
            expect (again->isEquivalentTo (root.get(), false));
        }

        beginTest ("another program's organisations stay organisations, with or without a role of their own");
        {
            // The root uses another prefix for the namespace than this program does, and one flag
            // is written as 1 with spaces around it. Big Room is a party without any contribution
            // and also the name of the session's venue. Label Co and Ann have the same
            // user-defined role, but only one of them is an organisation.
            const juce::String text = R"(<?xml version="1.0" encoding="UTF-8"?>
<ddex:RecordingInformationNotification xmlns:ddex="http://ddex.net/xml/f-rin/11" SchemaVersionId="f-rin/11">
  <PartyList>
    <Party><PartyReference>P1</PartyReference><PartyName><FullName>Big Room</FullName></PartyName>
      <IsOrganization>true</IsOrganization></Party>
    <Party><PartyReference>P2</PartyReference><PartyName><FullName>Label Co</FullName></PartyName>
      <IsOrganization> 1 </IsOrganization></Party>
    <Party><PartyReference>P3</PartyReference><PartyName><FullName>Ann</FullName></PartyName>
      <IsOrganization>false</IsOrganization></Party>
    <Party><PartyReference>P4</PartyReference><PartyName><FullName>Distro</FullName></PartyName>
      <IsOrganization>true</IsOrganization></Party>
  </PartyList>
  <ResourceList><SoundRecording>
    <Contributor><ContributorPartyReference>P2</ContributorPartyReference>
      <Role UserDefinedValue="Tour Support">UserDefined</Role>
      <InstrumentType UserDefinedValue="Stomp Box">UserDefined</InstrumentType></Contributor>
    <Contributor><ContributorPartyReference>P3</ContributorPartyReference>
      <Role UserDefinedValue="Tour Support">UserDefined</Role></Contributor>
    <Contributor><ContributorPartyReference>P4</ContributorPartyReference>
      <Role>DistributionCompany</Role></Contributor>
  </SoundRecording></ResourceList>
  <SessionList><Session><SessionReference>O1</SessionReference><SessionType>Mixing</SessionType>
    <Venue><VenueName>Big Room</VenueName></Venue></Session></SessionList>
</ddex:RecordingInformationNotification>)";

            const auto result = RinXmlDecoder::decodeText (text);
            expect (result.decoded);
            juce::StringArray kinds;
            // Asks isStudio before isOrganization, so a studio is named as such whatever the
            // second question would answer.
            for (const auto& p : result.rin.participantList.getObjects())
                kinds.add (p.name.get()
                           + (p.isStudio()         ? " studio"
                              : p.isOrganization() ? " organisation"
                                                   : " person")
                           + " [" + describeRoles (p) + "]");

            // Big Room appears twice: as the organisation from the party list, which gets a role
            // without a text to carry its kind, and as the studio made from the venue. "Tour
            // Support" goes to Organization for Label Co and to Contributor for Ann, so the
            // party's flag picks the category when the catalogue does not know the role.
            expectEquals (
                kinds.joinIntoString ("\n"),
                juce::String ("Big Room organisation [Organization|||]\n"
                              "Label Co organisation [Organization|Tour Support||; Other Instrument|Stomp Box||]\n"
                              "Ann person [Contributor|Tour Support||]\n"
                              "Distro organisation [Organization|Distribution Company||]\n"
                              "Big Room studio [Studio|Mixing||]"));

            // Saved, the venue's party is still an organisation.
            auto root = writeAndParse (result.rin);
            juce::StringArray written;
            for (auto* party : child (root.get(), "PartyList")->getChildWithTagNameIterator ("Party"))
                written.add (child (party, "PartyName/FullName")->getAllSubText() + "="
                             + child (party, "IsOrganization")->getAllSubText());
            // The first two entries are the artist and the label, whose names are empty here. The
            // studio has no entry, since it is written as a session's venue and not as a party.
            expectEquals (written.joinIntoString (","),
                          juce::String ("=false,=true,Big Room=true,Label Co=true,Ann=false,Distro=true"));
        }

        beginTest ("a party keeps the kind its file gave until its roles change category; own files never store one");
        {
            // Flags and roles disagree on purpose. The band and the orchestra are organisations by
            // their flag although their roles are musical ones, Pia is a person with a
            // distributor's role, and Night Owl has no role at all.
            const juce::String foreign = R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/11" SchemaVersionId="rin/11" LanguageAndScriptCode="en">
  <FileHeader><FileId>other-2</FileId><FileName>song.rin</FileName>
    <FileCreatedDateTime>2026-01-02T10:00:00</FileCreatedDateTime><SystemType>Linux</SystemType>
    <Version>Other</Version><FileCreator><PartyName><FullName>Other Studio Software</FullName></PartyName></FileCreator>
  </FileHeader>
  <PartyList>
    <Party><PartyId><ISNI>0000000121032683</ISNI></PartyId><PartyReference>PBand</PartyReference>
      <PartyName><FullName>The Late Shift</FullName></PartyName><IsOrganization>true</IsOrganization></Party>
    <Party><PartyId><ISNI>0000000121032684</ISNI></PartyId><PartyReference>POrchestra</PartyReference>
      <PartyName><FullName>City Strings</FullName></PartyName><IsOrganization>1</IsOrganization></Party>
    <Party><PartyId><ISNI>0000000121032685</ISNI></PartyId><PartyReference>PPia</PartyReference>
      <PartyName><FullName>Pia</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
    <Party><PartyId><ISNI>0000000121032686</ISNI></PartyId><PartyReference>PGil</PartyReference>
      <PartyName><FullName>Gil</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
    <Party><PartyId><ISNI>0000000121032687</ISNI></PartyId><PartyReference>PLabel</PartyReference>
      <PartyName><FullName>Night Owl</FullName></PartyName><IsOrganization>true</IsOrganization></Party>
  </PartyList>
  <ResourceList><SoundRecording>
    <DisplayArtistName>The Late Shift</DisplayArtistName><ResourceReference>A1</ResourceReference>
    <Title><TitleText>Night Bus</TitleText></Title>
    <Contributor><ContributorPartyReference>PBand</ContributorPartyReference><Role>MusicGroup</Role></Contributor>
    <Contributor><ContributorPartyReference>POrchestra</ContributorPartyReference><Role>Orchestra</Role></Contributor>
    <Contributor><ContributorPartyReference>PPia</ContributorPartyReference><Role>DistributionCompany</Role></Contributor>
    <Contributor><ContributorPartyReference>PGil</ContributorPartyReference><Role>Musician</Role><InstrumentType>Guitar</InstrumentType></Contributor>
  </SoundRecording></ResourceList>
</rin:RecordingInformationNotification>)";

            // Leaves out the parties with the first two references, the main artist and the label,
            // so that the text lists just those of the file.
            auto kinds = [] (const juce::XmlElement* root)
            {
                juce::StringArray written;
                for (auto* party : child (root, "PartyList")->getChildWithTagNameIterator ("Party"))
                    if (! juce::StringArray { "P-00001", "P-00002" }.contains (
                            child (party, "PartyReference")->getAllSubText()))
                        written.add (child (party, "PartyName/FullName")->getAllSubText() + "="
                                     + child (party, "IsOrganization")->getAllSubText());
                return written.joinIntoString (",");
            };

            const auto asGiven =
                juce::String ("The Late Shift=true,City Strings=true,Pia=false,Gil=false,Night Owl=true");
            const auto result = RinXmlDecoder::decodeText (foreign);
            expect (result.decoded);
            auto root = writeAndParse (result.rin);
            expectEquals (kinds (root.get()), asGiven);

            const juce::TemporaryFile file (".rin");
            expect (file.getFile().replaceWithText (root->toString()));
            if (const auto check = checkAgainstRin11Schema (file.getFile()); check.available)
                expect (check.valid, check.output);

            // Read back as this program's file, the same kinds again, and the same file.
            const auto again = RinXmlDecoder::decodeText (root->toString());
            expectEquals (again.warningFlags, 0);
            auto rootAgain = writeAndParse (again.rin);
            // Takes the headers out of both trees, as their id and time would make them differ.
            for (auto* r : { root.get(), rootAgain.get() })
                r->deleteAllChildElementsWithTagName ("FileHeader");
            expect (rootAgain->isEquivalentTo (root.get(), false));

            // A role of the same category keeps the file's kind; one of another category lets the
            // roles decide, as for any participant.
            struct Edit
            {
                // The place of the participant in the list that was read: 0 is The Late Shift and
                // 2 is Pia.
                int participant;
                const char* category;
                const char* detail;
                const char* kinds;
            };

            // The first row stays within Music Group, so the file's "true" holds. Production is
            // another category and no organisation's, so the band becomes "false". Organization is
            // another category too, but there the role itself says "true". For Pia the fourth row
            // stays in her category and keeps the file's "false"; in the fifth the roles decide,
            // and a producer is "false" as well.
            const Edit edits[] = {
                { 0, "Music Group", "Rock Group", "The Late Shift=true" },
                { 0, "Production", "Producer", "The Late Shift=false" },
                { 0, "Organization", "Distribution Company", "The Late Shift=true" },
                { 2, "Organization", "Record Label", "Pia=false" },
                { 2, "Production", "Producer", "Pia=false" },
            };

            for (const auto& edit : edits)
            {
                // Decoded anew for every edit, so that no edit sees the category left by the one
                // before.
                const auto read = RinXmlDecoder::decodeText (foreign);
                auto participant = read.rin.participantList.getObjects().getReference (edit.participant);
                // The object is a temporary, but it writes to the node it shares with the
                // document, so the change lasts.
                participant.roleList.getObjects().getReference (0).category = edit.category;
                participant.roleList.getObjects().getReference (0).detail = edit.detail;
                const auto written = kinds (writeAndParse (read.rin).get());
                expect (written.contains (edit.kinds), juce::String (edit.detail) + ": " + written);
            }

            // Pia keeps "false" only while her role stays a company's; an organisation role of
            // her own again is the roles' "true".
            {
                const auto read = RinXmlDecoder::decodeText (foreign);
                auto pia = read.rin.participantList.getObjects().getReference (2);
                // The added role changes the set of categories, so the file's "false" no longer
                // holds. Her distributor's role is still there and now makes her an organisation.
                pia.roleList.addObject (makeRole ("Production", "Producer"));
                expect (kinds (writeAndParse (read.rin).get()).contains ("Pia=true"));
            }

            // This program's own files agree with their roles: nothing is stored on reading them.
            for (const auto& document : { makeFullDocument(), makeLargeDocument (50) })
            {
                const auto read = RinXmlDecoder::decodeText (RinXmlEncoder::createDocumentText (document, "own.rin"));
                // Asks whether the property exists and not what it says, since even a correct
                // value must not be stored for a file whose roles already tell the kind.
                for (const auto& p : read.rin.participantList.getObjects())
                    expect (! p.tree.hasProperty (ParticipantIds::party_is_organization), p.name.get());
            }
        }

        beginTest ("roles the catalogue does not know keep their text, studio and place through a valid file");
        {
            Rin rin (nullptr);
            Participant dee (nullptr, false);
            dee.order_index = "1";
            dee.name = "Dee";
            // Two of Dee's roles are unknown, one in a category that does not exist and one under
            // Brass. Between them stand catalogued ones, so a role that was dropped or moved would
            // show in the order.
            dee.roleList.addObject (makeRole ("Nowhere", "Not A Role", "Studio One", "Tracking"));
            dee.roleList.addObject (makeRole ("Contributor", "Songwriter"));
            dee.roleList.addObject (makeRole ("Brass", "Conch Shell", "Studio One", "Mixing"));
            dee.roleList.addObject (makeRole ("Production", "Producer", "Studio One", "Tracking"));
            rin.participantList.addObject (dee);

            Participant studio (nullptr, false);
            // The studio comes second in the list, which is why the links read back below end in
            // 2.
            studio.order_index = "2";
            studio.name = "Studio One";
            studio.roleList.addObject (makeRole ("Studio", "Tracking"));
            studio.roleList.addObject (makeRole ("Studio", "Mixing"));
            rin.participantList.addObject (studio);

            const auto text = RinXmlEncoder::createDocumentText (rin, "song.rin");
            expect (text.contains ("UserDefinedValue=\"Not A Role\">UserDefined</Role>"));
            expect (text.contains ("UserDefinedValue=\"Conch Shell\">UserDefined</InstrumentType>"));
            // The namespace marks the user-defined value as this program's own, and it has to
            // stand directly before the value in the text.
            expect (text.contains ("Namespace=\"" + programPartyId + "\" UserDefinedValue"));

            const auto result = RinXmlDecoder::decodeText (text);
            expect (result.decoded);
            expectEquals (result.warningFlags, 0);
            const auto read = result.rin.participantList.getObjects();
            expectEquals (read.size(), 2);
            // Not A Role comes back under Contributor and Conch Shell under Other Instrument, the
            // categories their elements imply. The original category names are not kept, but text,
            // studio, session type and order are.
            if (read.size() == 2)
                expectEquals (describeRoles (read.getReference (0), true),
                              juce::String ("Contributor|Not A Role|Studio One|Tracking|2; Contributor|Songwriter|||; "
                                            "Other Instrument|Conch Shell|Studio One|Mixing|2; "
                                            "Production|Producer|Studio One|Tracking|2"));

            // Each session at the studio names Dee once, however many roles she had in it.
            auto root = juce::parseXML (text);
            juce::StringArray sessionContributors;
            // Each session here has five children besides its contributors, so what is left over
            // is their number. Dee has two roles in the Tracking session, and it must still name
            // her once.
            for (auto* session : child (root.get(), "SessionList")->getChildWithTagNameIterator ("Session"))
                sessionContributors.add (juce::String (session->getNumChildElements() - 5));
            expectEquals (sessionContributors.joinIntoString (","), juce::String ("1,1"));

            const juce::TemporaryFile file (".rin");
            expect (file.getFile().replaceWithText (text));
            if (const auto check = checkAgainstRin11Schema (file.getFile()); check.available)
                expect (check.valid, check.output);
            else
                logMessage ("Schema check skipped: the RIN schema kit or xmllint is not available");

            // What was read writes the same file again (header aside).
            auto again = writeAndParse (result.rin);
            again->deleteAllChildElementsWithTagName ("FileHeader");
            root->deleteAllChildElementsWithTagName ("FileHeader");
            expect (again->isEquivalentTo (root.get(), false));
        }

        beginTest ("another program's sessions keep who was in each, and their standard types, through a valid file");
        {
            // Three sessions at two studios, their contributors named with their roles or without.
            const juce::String foreign = R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/11" SchemaVersionId="rin/11" LanguageAndScriptCode="en">
  <FileHeader>
    <FileId>other-1</FileId>
    <FileName>song.rin</FileName>
    <FileCreatedDateTime>2026-01-02T10:00:00</FileCreatedDateTime>
    <SystemType>Linux</SystemType>
    <Version>Other</Version>
    <FileCreator><PartyName><FullName>Other Studio Software</FullName></PartyName></FileCreator>
  </FileHeader>
  <PartyList>
    <Party><PartyId><ISNI>0000000121032683</ISNI></PartyId><PartyReference>PVenue</PartyReference>
      <PartyName><FullName>Big Room</FullName></PartyName><IsOrganization>true</IsOrganization></Party>
    <Party><PartyId><ISNI>0000000121464380</ISNI></PartyId><PartyReference>PGuitar</PartyReference>
      <PartyName><FullName>Gil</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
    <Party><PartyId><ISNI>0000000121464381</ISNI></PartyId><PartyReference>PVoice</PartyReference>
      <PartyName><FullName>Vi</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
    <Party><PartyId><ISNI>0000000121464382</ISNI></PartyId><PartyReference>PDesk</PartyReference>
      <PartyName><FullName>Mo</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
  </PartyList>
  <MusicalWorkList><MusicalWork><MusicalWorkReference>W1</MusicalWorkReference></MusicalWork></MusicalWorkList>
  <ResourceList>
    <SoundRecording>
      <DisplayArtistName>The Others</DisplayArtistName>
      <ResourceReference>A1</ResourceReference>
      <Title><TitleText>Theirs</TitleText></Title>
      <SoundRecordingMusicalWorkReference>W1</SoundRecordingMusicalWorkReference>
      <Contributor><ContributorPartyReference>PGuitar</ContributorPartyReference>
        <Role>Musician</Role><InstrumentType>Guitar</InstrumentType><InstrumentType>Banjo</InstrumentType></Contributor>
      <Contributor><ContributorPartyReference>PVoice</ContributorPartyReference>
        <Role>LeadVocalist</Role></Contributor>
      <Contributor><ContributorPartyReference>PDesk</ContributorPartyReference>
        <Role>RecordingEngineer</Role><Role>MixingEngineer</Role></Contributor>
      <SoundRecordingSessionReference>O1</SoundRecordingSessionReference>
      <SoundRecordingSessionReference>O2</SoundRecordingSessionReference>
      <SoundRecordingSessionReference>O3</SoundRecordingSessionReference>
    </SoundRecording>
  </ResourceList>
  <SessionList>
    <Session><SessionReference>O1</SessionReference><SessionType>Recording</SessionType>
      <Venue><VenueName>Big Room</VenueName><TerritoryCode>DE</TerritoryCode></Venue>
      <Contributor SequenceNumber="1"><SessionContributorReference>PGuitar</SessionContributorReference><Role>Musician</Role><InstrumentType>Guitar</InstrumentType></Contributor>
      <Contributor SequenceNumber="2"><SessionContributorReference>PDesk</SessionContributorReference><Role>RecordingEngineer</Role></Contributor>
    </Session>
    <Session><SessionReference>O2</SessionReference><SessionType>Overdub</SessionType>
      <Venue><VenueName>Big Room</VenueName></Venue>
      <Contributor SequenceNumber="1"><SessionContributorReference>PVoice</SessionContributorReference></Contributor>
      <Contributor SequenceNumber="2"><SessionContributorReference>PGuitar</SessionContributorReference><InstrumentType>Banjo</InstrumentType></Contributor>
    </Session>
    <Session><SessionReference>O3</SessionReference><SessionType>Mixing</SessionType>
      <Venue><VenueName>Mix Suite</VenueName></Venue>
      <Contributor SequenceNumber="1"><SessionContributorReference>PDesk</SessionContributorReference><Role>MixingEngineer</Role></Contributor>
    </Session>
  </SessionList>
</rin:RecordingInformationNotification>)";

            // Two files, so the other program's text stays as it was while the program saves its
            // own version beside it.
            const juce::TemporaryFile original (".rin"), saved (".rin");
            expect (original.getFile().replaceWithText (foreign));
            // The fixture is checked first. If it were not valid itself, a later complaint about
            // the saved file could not be blamed on the writer.
            const auto schemaAvailable = checkAgainstRin11Schema (original.getFile()).available;
            if (schemaAvailable)
                expect (checkAgainstRin11Schema (original.getFile()).valid, "the fixture itself is not valid");
            else
                logMessage ("Schema check skipped: the RIN schema kit or xmllint is not available");

            // In the foreign file Vi stands before Gil in the overdub session. Here Gil comes
            // first, because the saved sessions list people in the order of the participants.
            const auto sessions = juce::String ("Recording at Big Room: Gil,Mo; Overdub at Big Room: Gil,Vi; "
                                                "Mixing at Mix Suite: Mo");
            const auto result = RinXmlDecoder::decodeFile (original.getFile());
            expect (result.decoded);
            // The file names another program as its creator, and the reader has to say so with
            // this flag while still decoding it.
            expect ((result.warningFlags & RinDecodeResult::unknownOrigin) != 0);

            // Each contributor's role at the session, as the editor links a role to a studio.
            juce::StringArray links;
            for (const auto& p : result.rin.participantList.getObjects())
                links.add (p.order_index.get() + " " + p.name.get() + ": " + describeRoles (p, true));

            // Gil's guitar goes to the recording and his banjo to the overdub, because the
            // sessions name the instruments. Vi's session gives no role, and her one role is
            // linked to it all the same. The two sessions at Big Room become one studio with two
            // types, number 5, and Mix Suite is number 6. The last field of a linked role is that
            // number.
            expectEquals (links.joinIntoString ("\n"),
                          juce::String ("1 Big Room: Organization||||\n"
                                        "2 Gil: Guitar / Fretted|Guitar|Big Room|Recording|5; "
                                        "Guitar / Fretted|Banjo|Big Room|Overdub|5\n"
                                        "3 Vi: Voice|Lead Vocals|Big Room|Overdub|5\n"
                                        "4 Mo: Engineer|Recording Engineer|Big Room|Recording|5; "
                                        "Engineer|Mixing Engineer|Mix Suite|Mixing|6\n"
                                        "5 Big Room: Studio|Recording|||; Studio|Overdub|||\n"
                                        "6 Mix Suite: Studio|Mixing|||"));

            // From here on the file is this program's own. The sessions must be the same after
            // this save, after reading it, and after one more write.
            expect (RinXmlEncoder::writeToFile (result.rin, saved.getFile()));
            const auto written = juce::parseXML (saved.getFile());
            expectEquals (describeSessions (written.get()), sessions);

            if (schemaAvailable)
            {
                const auto check = checkAgainstRin11Schema (saved.getFile());
                expect (check.valid, check.output);
            }

            // Read back as this program's own file, and saved once more, nobody moves.
            const auto again = RinXmlDecoder::decodeFile (saved.getFile());
            // The warning of the first reading must be gone, as the saved file names this program
            // as its creator.
            expectEquals (again.warningFlags, 0);
            expectEquals (describeSessions (writeAndParse (again.rin).get()), sessions);
        }

        beginTest ("each session at a studio lists only who worked in that session");
        {
            Rin rin (nullptr);
            // Each row is a name, a role as "category|detail" and the type of session the person
            // worked in.
            const char* people[][3] = { { "Gil", "Guitar / Fretted|Guitar", "Tracking" },
                                        { "Vi", "Voice|Lead Vocals", "Vocal" },
                                        { "Mo", "Engineer|Recording Engineer", "Tracking" } };

            for (const auto& person : people)
            {
                Participant p (nullptr, false);
                p.order_index = juce::String (rin.participantList.size() + 1);
                p.name = person[0];
                const juce::String role (person[1]);
                p.roleList.addObject (makeRole (role.upToFirstOccurrenceOf ("|", false, false),
                                                role.fromFirstOccurrenceOf ("|", false, false),
                                                "Hall",
                                                person[2]));
                rin.participantList.addObject (p);
            }

            Participant studio (nullptr, false);
            studio.order_index = "4";
            studio.name = "Hall";
            // The studio offers three kinds of session, but nobody has a role in the last one.
            for (auto* type : { "Tracking", "Vocal", "Mixing" })
                studio.roleList.addObject (makeRole ("Studio", type));
            rin.participantList.addObject (studio);

            // Gil and Mo share the Tracking session and Vi is alone in hers. The Mixing session is
            // written as well, with nobody in it, which is why the text ends after the colon.
            expectEquals (describeSessions (writeAndParse (rin).get()),
                          juce::String ("Tracking at Hall: Gil,Mo; Vocal at Hall: Vi; Mixing at Hall: "));
        }

        beginTest ("reading older files: the first Musician is the marker, also behind an empty Role");
        {
            auto root = writeAndParse (makeFullDocument());
            auto* contributor = child (root.get(), "ResourceList/SoundRecording/Contributor");
            // The contributor's own elements are removed so that the hand-made ones below are the
            // whole list.
            contributor->deleteAllChildElementsWithTagName ("Role");
            contributor->deleteAllChildElementsWithTagName ("InstrumentType");
            // The order an older file may have: an empty Role in front, then the marker, and an
            // instrument ahead of the producer's Role.
            const char* older[][2] = {
                { "Role", "" }, { "Role", "Musician" }, { "InstrumentType", "Guitar" }, { "Role", "StudioProducer" }
            };

            // Goes through the table from its end and inserts at the same place each time. The
            // element put in later pushes the earlier ones down, so the finished order is that of
            // the table, with the empty Role first.
            for (int i = (int) std::size (older); --i >= 0;)
            {
                // The contributor takes ownership with insertChildElement, so there is nothing to
                // delete here.
                auto* element = new juce::XmlElement (older[i][0]);
                element->addTextElement (older[i][1]);
                contributor->insertChildElement (element, 1); // after ContributorPartyReference
            }

            auto read = RinXmlDecoder::decodeText (root->toString());
            const auto roles = describeRoles (read.rin.participantList.getObjects().getReference (0));
            // Neither the empty Role nor the marker became a role of its own, and the guitar still
            // found its studio.
            expectEquals (
                roles,
                juce::String (
                    "Contributor|Songwriter||; Production|Producer|Studio One|Tracking; Guitar / Fretted|Guitar|Studio One|Mixing"));
        }

        beginTest ("another program's roles stay in the Contributor list they were named in");
        {
            // A role of the user's own named for the musical work, a musical-work role named for the
            // recording, both catalogued and not.
            const juce::String text = R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/11" SchemaVersionId="rin/11" LanguageAndScriptCode="en">
  <PartyList>
    <Party><PartyId><ISNI>0000000121464380</ISNI></PartyId><PartyReference>PA</PartyReference>
      <PartyName><FullName>Ada</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
  </PartyList>
  <MusicalWorkList><MusicalWork><MusicalWorkReference>W1</MusicalWorkReference>
    <Contributor><MusicalWorkContributorReference>PA</MusicalWorkContributorReference>
      <Role>Composer</Role><Role Namespace="PADPIDA2017060701C" UserDefinedValue="Topliner">UserDefined</Role></Contributor>
  </MusicalWork></MusicalWorkList>
  <ResourceList><SoundRecording><DisplayArtistName>Ada</DisplayArtistName><ResourceReference>A1</ResourceReference>
    <SoundRecordingMusicalWorkReference>W1</SoundRecordingMusicalWorkReference>
    <Contributor><ContributorPartyReference>PA</ContributorPartyReference>
      <Role>Arranger</Role><Role>Librettist</Role><Role>BackgroundVocalist</Role></Contributor>
    <ContainsSamples>false</ContainsSamples>
  </SoundRecording></ResourceList>
</rin:RecordingInformationNotification>)";

            const auto first = RinXmlDecoder::decodeText (text);
            const auto saved = RinXmlEncoder::createDocumentText (first.rin, "song.rin");
            const auto root = juce::parseXML (saved);

            // Joins a role's text with its user-defined value, so an own role reads
            // "UserDefinedTopliner" and a standard one is just its name. A missing contributor
            // gives the empty string.
            auto rolesOf = [] (const juce::XmlElement* contributor)
            {
                juce::StringArray roles;
                if (contributor != nullptr)
                    for (auto* role : contributor->getChildWithTagNameIterator ("Role"))
                        roles.add (role->getAllSubText() + role->getStringAttribute ("UserDefinedValue"));
                return roles.joinIntoString (",");
            };

            // Composer and the own role were named for the musical work and have to be written
            // there again. Librettist was named for the recording and stays there, so the place in
            // the file wins over the kind of role.
            expectEquals (rolesOf (child (root.get(), "MusicalWorkList/MusicalWork/Contributor")),
                          juce::String ("Composer,UserDefinedTopliner"));
            expectEquals (rolesOf (child (root.get(), "ResourceList/SoundRecording/Contributor")),
                          juce::String ("Arranger,Librettist,BackgroundVocalist"));

            const juce::TemporaryFile file (".rin");
            expect (file.getFile().replaceWithText (saved));
            if (const auto check = checkAgainstRin11Schema (file.getFile()); check.available)
                expect (check.valid, check.output);

            // Read as our own file and saved again, each stays where it is.
            const auto again = RinXmlDecoder::decodeText (saved);
            // Compares the complete text, header included, once the values that change from one
            // write to the next are taken out.
            expectEquals (withoutVaryingHeaderValues (RinXmlEncoder::createDocumentText (again.rin, "song.rin")),
                          withoutVaryingHeaderValues (saved));
        }

        beginTest ("values the schema cannot take are left out or written as its own catch-all");
        {
            auto rin = makeValuesOutsideTheSchema();
            auto root = writeAndParse (rin);
            auto* sound = child (root.get(), "ResourceList/SoundRecording");
            // Values that the schema's types would refuse leave no element behind, not even an
            // empty one.
            expect (child (sound, "SequenceNumber") == nullptr && child (sound, "Duration") == nullptr
                    && child (sound, "MasteredDate") == nullptr);
            // The track number has no SequenceNumber to stand in, so the recording's JSON comment
            // carries it, and the end of this block gets "A1" back from there.
            expect (child (sound, "Comment")->getAllSubText().contains ("\"track_number\": \"A1\""));

            // Index 2 again skips the artist's and the label's parties.
            auto* party = root->getChildByName ("PartyList")->getChildElement (2);
            juce::StringArray affiliations;
            for (auto* affiliation : party->getChildWithTagNameIterator ("Affiliation"))
                affiliations.add (tagsOf (affiliation));
            // Both publisher entries point at the same party. The second is written without its
            // percentage, so one part that is unfit does not take the whole affiliation with it.
            // The rights society is named by its company name, since it has no party to refer to.
            expectEquals (
                affiliations.joinIntoString (" / "),
                juce::String (
                    "PartyAffiliateReference=P-00004,Type=MusicPublisher,TerritoryCode=Worldwide,PercentageOfRightsAssignment=50 / "
                    "PartyAffiliateReference=P-00004,Type=MusicPublisher,TerritoryCode=Worldwide / "
                    "CompanyName=PRS,Type=MusicRightsSociety,TerritoryCode=Worldwide"));
            expect (child (party, "PostalAddress/TerritoryCode") == nullptr
                    && child (party, "DateAndPlaceOfBirth") == nullptr);
            // A session needs a type, so this one is written with the standard's catch-all where
            // other elements would be left out.
            expectEquals (child (root.get(), "SessionList/Session/SessionType")->getAllSubText(),
                          juce::String ("UserDefined"));
            expect (child (root.get(), "SessionList/Session/Venue/TerritoryCode") == nullptr);

            auto* fileList = child (root.get(), "FileList");
            // The source format gives no File at all. The mix keeps its reference F2 even as the
            // only entry, and has neither a bit depth nor a sampling rate because those values are
            // no numbers.
            expectEquals (fileList->getNumChildElements(), 1);
            expectEquals (tagsOf (fileList->getChildElement (0)),
                          juce::String ("FileReference=F2,FileType=AnaFile,Comment=FinalMixFormat"));

            auto read = RinXmlDecoder::decodeText (root->toString());
            expectEquals (read.rin.recording.albumRef.track_number.get(), juce::String ("A1"));
            // AnaFile has to be turned back into the format's own name on reading.
            expectEquals (read.rin.recording.mix_format.get(), juce::String ("Analog"));
        }

        beginTest (
            "a studio whose session types the catalogue lacks stays a studio with its texts, and the roles at it keep their link");
        {
            // "NONE" is the plug-in's placeholder for no session type; users may type their own.
            Rin rin (nullptr);
            Participant credit (nullptr, false);
            credit.order_index = "1";
            credit.name = "Cy";
            // The role names the studio and the type of session in the same words as the studio's
            // own list below, and that match is what ties the two together.
            credit.roleList.addObject (makeRole ("Production", "Producer", "Night Room", "NONE"));
            credit.roleList.addObject (makeRole ("Guitar / Fretted", "Guitar", "Night Room", "Vinyl Cutting Night"));
            rin.participantList.addObject (credit);

            Participant studio (nullptr, false);
            studio.order_index = "2";
            studio.name = "Night Room";
            studio.notes = "Upstairs";
            // Two texts the catalogue lacks, an empty one and a known one, so that each way of
            // writing a session type occurs once.
            for (auto* type : { "NONE", "Vinyl Cutting Night", "", "Mixing" })
                studio.roleList.addObject (makeRole ("Studio", type));
            rin.participantList.addObject (studio);

            const auto text = RinXmlEncoder::createDocumentText (rin, "song.rin");
            auto root = juce::parseXML (text);
            juce::StringArray sessions;
            // As above, the five children that are not contributors are taken off, so x1 means one
            // person in the session and x0 nobody.
            for (auto* session : child (root.get(), "SessionList")->getChildWithTagNameIterator ("Session"))
                sessions.add (child (session, "SessionType")->getAllSubText() + " "
                              + child (session, "Comment")->getAllSubText() + " x"
                              + juce::String (session->getNumChildElements() - 5));
            // The comment holds session_type whenever SessionType is UserDefined, even for the
            // empty text. Mixing is in the catalogue, so its comment has no such member. Cy is
            // counted in the two sessions his roles name.
            expectEquals (
                sessions.joinIntoString ("\n"),
                juce::String (
                    "UserDefined {\"isni\": \"\", \"manager\": \"\", \"attorney\": \"\", \"address2\": \"\", \"city\": \"\", \"state\": \"\", \"post_code\": \"\", \"email\": \"\", \"notes\": \"Upstairs\", \"session_type\": \"NONE\"} x1\n"
                    "UserDefined {\"isni\": \"\", \"manager\": \"\", \"attorney\": \"\", \"address2\": \"\", \"city\": \"\", \"state\": \"\", \"post_code\": \"\", \"email\": \"\", \"notes\": \"Upstairs\", \"session_type\": \"Vinyl Cutting Night\"} x1\n"
                    "UserDefined {\"isni\": \"\", \"manager\": \"\", \"attorney\": \"\", \"address2\": \"\", \"city\": \"\", \"state\": \"\", \"post_code\": \"\", \"email\": \"\", \"notes\": \"Upstairs\", \"session_type\": \"\"} x0\n"
                    "Mixing {\"isni\": \"\", \"manager\": \"\", \"attorney\": \"\", \"address2\": \"\", \"city\": \"\", \"state\": \"\", \"post_code\": \"\", \"email\": \"\", \"notes\": \"Upstairs\"} x0"));

            auto result = RinXmlDecoder::decodeText (text);
            expect (result.decoded);
            expectEquals (result.warningFlags, 0);
            const auto read = result.rin.participantList.getObjects();
            expectEquals (read.size(), 2);

            if (read.size() == 2)
            {
                // The kind has to survive although three of the four session types are unknown to
                // the catalogue.
                expect (! read.getReference (0).isStudio() && read.getReference (1).isStudio());
                expectEquals (
                    describeRoles (read.getReference (0), true),
                    juce::String (
                        "Production|Producer|Night Room|NONE|2; Guitar / Fretted|Guitar|Night Room|Vinyl Cutting Night|2"));
                // All four types come back in their order, the empty one included. It must not be
                // dropped, or the studio would lose a session with each save.
                expectEquals (describeRoles (read.getReference (1)),
                              juce::String ("Studio|NONE||; Studio|Vinyl Cutting Night||; Studio|||; Studio|Mixing||"));
                // The notes stand in the comment of each of the four sessions and must come back
                // once, not joined four times.
                expectEquals (read.getReference (1).notes.get(), juce::String ("Upstairs"));
            }

            auto again = writeAndParse (result.rin);
            again->deleteAllChildElementsWithTagName ("FileHeader");
            root->deleteAllChildElementsWithTagName ("FileHeader");
            expect (again->isEquivalentTo (root.get(), false));
        }

        beginTest (
            "other programs' sessions: every one is a Studio role, a bare UserDefined has no type, unknown tokens are kept");
        {
            // A null comment means that the session has no Comment element at all, which is not
            // the same as one with an empty text.
            struct Case
            {
                const char* type;
                const char* comment;
                const char* expected;
            };

            // The comment is asked for the type only when SessionType says UserDefined: the
            // Tracking row has an "Overnight" in its comment and stays Tracking. A comment that is
            // no JSON, or has no session_type, gives an empty type and not the word UserDefined. A
            // token the standard does not know is kept as it is, and white space around a known
            // one is removed.
            const Case cases[] = {
                { "UserDefined", nullptr, "Studio|" },
                { "UserDefined", "{\"notes\": \"n\"}", "Studio|" },
                { "UserDefined", "{\"session_type\": \"Overnight\"}", "Studio|Overnight" },
                { "UserDefined", "not json", "Studio|" },
                { "FieldRecordingNight", nullptr, "Studio|FieldRecordingNight" },
                { " Tracking ", nullptr, "Studio|Tracking" },
                { "Tracking", "{\"session_type\": \"Overnight\"}", "Studio|Tracking" },
                { "", nullptr, "Studio|" },
            };

            for (const auto& c : cases)
            {
                // Builds the list alone and hands it straight to the function that turns sessions
                // into studios, so the rows need no parties and no complete file.
                juce::XmlElement list ("SessionList");
                auto* session = list.createNewChildElement ("Session");
                rinXml::addTextElement (*session, "SessionType", c.type);
                rinXml::addTextElement (*session->createNewChildElement ("Venue"), "VenueName", "Elsewhere");
                if (c.comment != nullptr)
                    rinXml::addTextElement (*session, "Comment", c.comment);

                juce::String whyNot;
                const auto document =
                    safeXml::parseDocument (list.toString().toRawUTF8(), list.toString().getNumBytesAsUTF8(), whyNot);
                const auto studios = rin1p1::sessionListHelpers::getStudiosFromSessionList (document->getRootElement());
                // Even the session with an empty type makes a studio, so a venue is not lost for
                // want of a type.
                expectEquals ((int) studios.size(), 1);
                if (studios.size() == 1)
                {
                    // The result holds a bare node, and a Participant around it gives access to
                    // the first role.
                    const auto role = Participant (studios[0].node, nullptr).roleList.getObjects().getReference (0);
                    expectEquals (role.category.get() + "|" + role.detail.get(),
                                  juce::String (c.expected),
                                  juce::String ("\"") + c.type + "\"");
                }
            }
        }

        beginTest (
            "the written file validates against the RIN 1.1 schema: fully filled, minimal, every role, values outside the schema");
        {
            juce::TemporaryFile probe (".rin");
            // The probe is written only to find out whether the schema check can run on this
            // machine.
            expect (RinXmlEncoder::writeToFile (Rin (nullptr), probe.getFile()));

            if (! checkAgainstRin11Schema (probe.getFile()).available)
            {
                logMessage ("Skipped: the RIN schema kit or xmllint is not available");
            }
            else
            {
                // One file for each kind of document, and a last one that must fail.
                juce::TemporaryFile fullFile (".rin"), minimalFile (".rin"), everyRoleFile (".rin"),
                    outsideFile (".rin"), edgeFile (".rin");
                auto full = makeFullDocument();
                expect (RinXmlEncoder::writeToFile (full, fullFile.getFile()));
                expect (RinXmlEncoder::writeToFile (Rin (nullptr), minimalFile.getFile()));
                expect (RinXmlEncoder::writeToFile (makeValuesOutsideTheSchema(), outsideFile.getFile()));

                // Every catalogue row once: one participant per category (the studio rows make
                // one studio with every session type).
                Rin everyRole (nullptr);
                int orderIndex = 1;

                // The names come from the catalogue itself, so a category or role added there is
                // put before the schema without a change here.
                for (const auto& categoryName : rin1p1::roles::getRoleCategoryNames())
                {
                    Participant p (nullptr, false);
                    p.order_index = juce::String (orderIndex++);
                    p.name = categoryName;

                    for (const auto& row : rin1p1::roles::getRolesForCategory (categoryName))
                        p.roleList.addObject (makeRole (row.category, row.userFacingValue));

                    everyRole.participantList.addObject (p);
                }

                expect (RinXmlEncoder::writeToFile (everyRole, everyRoleFile.getFile()));

                // The harness itself must see a failure: a root the schema does not know.
                expect (edgeFile.getFile().replaceWithText (
                    "<rin:RecordingInformationNotification xmlns:rin=\"http://ddex.net/xml/f-rin/11\"/>"));

                // The pointer tells which file is the faulty one. Were it to pass, the results of
                // the other four would mean nothing.
                for (auto& file : { &fullFile, &minimalFile, &everyRoleFile, &outsideFile, &edgeFile })
                {
                    const auto check = checkAgainstRin11Schema (file->getFile());
                    if (file == &edgeFile)
                        expect (! check.valid, "an invalid file passed the schema check");
                    else
                        expect (check.valid, check.output);
                }
            }
        }

        beginTest ("ISRC and ISWC are written without separators when the rest is letters and digits");
        {
            struct CodeCase
            {
                const char* isrc;
                const char* iswc;
                const char* isrcWritten;
                const char* iswcWritten;
            };

            // The separators go only when letters and digits alone remain. "US.RC1-7607839" still
            // has its dot without the dashes, so it is kept whole, dashes too. "---" would leave
            // nothing and is kept as well. For an ISWC the dot is a separator like the dash, so
            // "T-034.524.680-1" becomes "T0345246801". Lower case stays lower case.
            const CodeCase cases[] = {
                { "US-RC1-76-07839", "T-034.524.680-1", "USRC17607839", "T0345246801" },
                { "USRC17607839", "T0345246801", "USRC17607839", "T0345246801" },
                { "us-rc1-76-07839", "t-034524680-1", "usrc17607839", "t0345246801" },
                // Not letters and digits once the separators are gone: kept as typed.
                { "US RC1-76", "T-034/524", "US RC1-76", "T-034/524" },
                { "---", "-.-", "---", "-.-" },
                // A dot is no separator of an ISRC.
                { "US.RC1-7607839", "T-034.524.680-1", "US.RC1-7607839", "T0345246801" },
            };

            for (const auto& c : cases)
            {
                auto rin = makeFullDocument();
                rin.recording.isrc = c.isrc;
                rin.recording.iswc = c.iswc;
                auto root = writeAndParse (rin);
                expectEquals (child (root.get(), "ResourceList/SoundRecording/SoundRecordingId/ISRC")->getAllSubText(),
                              juce::String (c.isrcWritten));
                expectEquals (child (root.get(), "MusicalWorkList/MusicalWork/MusicalWorkId/ISWC")->getAllSubText(),
                              juce::String (c.iswcWritten));
                // Only the written text is shortened, so saving must not change what the user
                // typed.
                expectEquals (rin.recording.isrc.get(), juce::String (c.isrc), "the document keeps its own text");

                const auto read = RinXmlDecoder::decodeText (root->toString());
                // The file knows nothing of the removed dashes, so reading it gives the short
                // form. A value kept as typed comes back just as it was.
                expectEquals (read.rin.recording.isrc.get(), juce::String (c.isrcWritten));
                expectEquals (read.rin.recording.iswc.get(), juce::String (c.iswcWritten));
            }
        }

        beginTest ("an address is written with whatever part of it is given, reads back, and the file stays valid");
        {
            struct AddressCase
            {
                const char* address1;
                const char* city;
                const char* postCode;
                const char* country;
                const char* written; // the PostalAddress's children, or "" for none
            };

            // One part is enough for an address. PostalAddressLine and CityName are then written
            // even when empty, while the post code and the territory appear only with a value.
            // France becomes FR through the country table.
            const AddressCase cases[] = {
                { "1 Main Street", "", "", "", "PostalAddressLine=1 Main Street,CityName" },
                { "", "", "", "France", "PostalAddressLine,CityName,TerritoryCode=FR" },
                { "", "", "75001", "", "PostalAddressLine,CityName,PostCode=75001" },
                { "", "Paris", "", "", "PostalAddressLine,CityName=Paris" },
                { "1 Main Street",
                  "Paris",
                  "75001",
                  "France",
                  "PostalAddressLine=1 Main Street,CityName=Paris,PostCode=75001,TerritoryCode=FR" },
                // A country the table lacks has no code to write; alone it makes no address.
                { "", "", "", "Atlantis", "" },
                { "", "", "", "", "" },
            };

            Rin all (nullptr);

            for (const auto& c : cases)
            {
                Participant p (nullptr, false);
                p.order_index = juce::String (all.participantList.size() + 1);
                p.name = "Person " + p.order_index.get();
                p.address1 = c.address1;
                p.city = c.city;
                p.post_code = c.postCode;
                p.country = c.country;
                p.roleList.addObject (makeRole ("Contributor", "Songwriter"));
                all.participantList.addObject (p);

                Rin rin (nullptr);
                rin.participantList.addObject (p);
                auto root = writeAndParse (rin);
                // After the main artist's and the record label's parties.
                auto* party = root->getChildByName ("PartyList")->getChildElement (2);
                expect (party != nullptr && party->getChildByName ("PartyReference") != nullptr);
                // A party without an address gives a null here, which tagsOf turns into the "" of
                // the last two rows.
                expectEquals (tagsOf (party != nullptr ? party->getChildByName ("PostalAddress") : nullptr),
                              juce::String (c.written),
                              c.written);

                const auto read = RinXmlDecoder::decodeText (root->toString());
                const auto participants = read.rin.participantList.getObjects();
                // Refers into participants, which is kept in a variable of its own so that the
                // object outlives this line.
                const auto& back = participants.getReference (0);
                expectEquals (back.address1.get(), juce::String (c.address1));
                expectEquals (back.city.get(), juce::String (c.city));
                expectEquals (back.post_code.get(), juce::String (c.postCode));
                // The unknown country never reached the file, so it reads back empty. The known
                // one comes back as its name and not as the code.
                expectEquals (back.country.get(),
                              juce::String (juce::String (c.country) == "Atlantis" ? "" : c.country));
            }

            juce::TemporaryFile file (".rin");
            expect (RinXmlEncoder::writeToFile (all, file.getFile()));
            const auto check = checkAgainstRin11Schema (file.getFile());
            if (check.available)
                expect (check.valid, check.output);
            else
                logMessage ("Schema check skipped: the RIN schema kit or xmllint is not available");
        }

        beginTest ("a date given in part is written as the parts given; one with a gap is left out");
        {
            // A date is written as far as it is given from the left, with month and day filled up
            // to two digits: "1990-5-7" becomes "1990-05-07" and "1990-05-" becomes "1990-05".
            // When a part is missing before one that is given, as the month in "1990--07", the
            // date is left out whole, since cutting it down to the year would change what was
            // said.
            struct DateCase
            {
                const char* stored;
                const char* written; // "" for no date
            };

            // Earlier versions of the date field stored a year, or a year and a month, with the
            // separators of the missing parts.
            const DateCase cases[] = {
                { "1990-05-07", "1990-05-07" },
                { "1990-5-7", "1990-05-07" },
                { "1990-05", "1990-05" },
                { "1990", "1990" },
                { "1990-05-", "1990-05" },
                { "1990--", "1990" },
                { "--07", "" },
                { "1990--07", "" },
                { "-05-", "" },
                { "--", "" },
            };

            for (const auto& c : cases)
            {
                // Goes into the messages, as the same checks run for each row and the value alone
                // would not tell which one failed.
                const auto what = juce::String (c.stored).quoted();
                Rin rin (nullptr);
                // The same text goes into four places, the two release dates, the mastering date
                // and the birth date, because they are written by different parts of the file and
                // must follow one rule.
                rin.recording.date_mastered = c.stored;
                rin.recording.release_date = c.stored;
                rin.recording.albumRef.album.album_title = "Dawn";
                rin.recording.albumRef.album.release_date = c.stored;
                Participant p (nullptr, false);
                p.order_index = "1";
                p.name = "Ann Lee";
                p.birth_date = c.stored;
                p.roleList.addObject (makeRole ("Contributor", "Songwriter"));
                rin.participantList.addObject (p);

                const auto text = RinXmlEncoder::createDocumentText (rin, "song.rin");
                const auto root = juce::parseXML (text);
                expect (root != nullptr, what);
                // The lookups below need a tree, so a row whose text does not parse is reported
                // and passed over while the others still run.
                if (root == nullptr)
                    continue;

                // A missing element and an empty one both give "", which is how the table says
                // that no date is written.
                const auto textOf = [&] (const char* path)
                {
                    auto* element = child (root.get(), path);
                    return element == nullptr ? juce::String() : element->getAllSubText();
                };
                const auto commentDate = [&] (const char* path)
                { return json::parse (textOf (path))["release_date"].toString(); };

                expectEquals (textOf ("ResourceList/SoundRecording/MasteredDate"), juce::String (c.written), what);
                // Birth dates are gathered from all the parties, the artist's and the label's
                // included, so a second one would show up behind a bar.
                juce::StringArray births;
                for (auto* party : root->getChildByName ("PartyList")->getChildIterator())
                    if (auto* birth = party->getChildByName ("DateAndPlaceOfBirth"))
                        births.add (birth->getAllSubText());
                expectEquals (births.joinIntoString ("|"), juce::String (c.written), what + ": the birth date");
                // The release dates have no element of their own here and travel in the JSON
                // comments of the recording and of the project. They have to follow the same rule
                // although the schema would take any text there.
                expectEquals (commentDate ("ResourceList/SoundRecording/Comment"), juce::String (c.written), what);
                expectEquals (commentDate ("ProjectList/Project/Comment"), juce::String (c.written), what);

                const auto read = RinXmlDecoder::decodeText (text);
                // What comes back is the written form, so a date with a gap is gone after one save
                // and "1990-5-7" has its zeros.
                expectEquals (read.rin.recording.release_date.get(), juce::String (c.written), what + " read back");
                expectEquals (read.rin.recording.albumRef.album.release_date.get(),
                              juce::String (c.written),
                              what + " read back");

                juce::TemporaryFile file (".rin");
                expect (file.getFile().replaceWithText (text));
                if (const auto check = checkAgainstRin11Schema (file.getFile()); check.available)
                    expect (check.valid, what + ": " + check.output);
            }
        }

        beginTest ("characters XML cannot carry are left out of the file, the text around them is kept");
        {
            auto rin = makeFullDocument();
            // The text holds a form feed, a bell, an escape and the code point FFFE, none of which
            // XML 1.0 allows, next to a tab and a line feed, which it does. The first literal ends
            // after the form feed because the f of "feed" would be read as another hex digit.
            rin.recording.lyrics = juce::String::fromUTF8 ("form\x0c"
                                                           "feed bell\x07 escape\x1b tab\tline\nend ")
                                   + juce::String::charToString (0xfffe) + juce::String::fromUTF8 (u8"\u00f1");
            const auto text = RinXmlEncoder::createDocumentText (rin, "song.rin");
            // Writing them as character references is no way out, since XML 1.0 forbids the
            // characters in that form too and a parser would refuse the whole file.
            expect (! text.contains ("&#12;") && ! text.contains ("&#7;") && ! text.contains ("&#27;")
                    && ! text.contains ("&#65534;"));

            const auto read = RinXmlDecoder::decodeText (text);
            expect (read.decoded);
            // Each forbidden character goes without a space or a mark in its place: "form" and
            // "feed" close up, while the spaces that stood beside the others are still there.
            expectEquals (read.rin.recording.lyrics.get(),
                          juce::String::fromUTF8 (u8"formfeed bell escape tab\tline\nend \u00f1"));
        }

        beginTest ("a party's private fields are the project's JSON, awkward characters included, and read back");
        {
            Rin rin (nullptr);
            Participant p (nullptr, false);
            p.order_index = "1";
            p.name = "Ana";
            // Has the characters that JSON must escape or XML treats specially: quote, backslash,
            // tab, both line ends, control characters and two letters beyond ASCII.
            const auto inPlane = juce::String::fromUTF8 (u8"quote\" back\\slash tab\t cr\r lf\n bell\x07 "
                                                         u8"feed\x0c del\x7f \u00f1 \u20ac ");
            // Adds a character outside the basic plane, which JSON's escapes can only give as a
            // pair of surrogates.
            const auto awkward = inPlane + juce::String::fromUTF8 (u8"\U0001F3B5");
            p.notes = awkward;
            p.manager = "";
            p.ssn = "1234";
            p.is_union_member = true;
            // The studio's name has quotes in it, so the "studios" list below needs escaping as
            // well. The second role has no studio.
            p.roleList.addObject (makeRole ("Production", "Producer", "Studio \"One\"", "Tracking"));
            p.roleList.addObject (makeRole ("Guitar / Fretted", "Guitar"));
            rin.participantList.addObject (p);

            // Builds the expected JSON with the project's own printer. The texts are compared as a
            // whole, so the members have to be set in the order in which the writer puts them.
            auto* expected = new juce::DynamicObject();
            juce::var expectedJson (expected);

            for (const auto& [member, value] : { std::pair<const char*, juce::String> { "date", {} },
                                                 { "manager", {} },
                                                 { "attorney", {} },
                                                 { "notes", awkward },
                                                 { "participation_country", {} },
                                                 { "last4", "1234" } })
                expected->setProperty (member, value);

            expected->setProperty ("is_union_member", true);
            juce::var studios;
            studios.append ("Studio \"One\" (Tracking)");
            // A role without a studio gives a null and not a gap, which keeps the list in step
            // with the roles. No role_order is expected, because producer and then guitar is the
            // file's own order already.
            studios.append (juce::var());
            expected->setProperty ("studios", studios);

            const auto xml = writeAndParse (rin);
            juce::String written;

            // The party can have more than one id with this namespace. The brace at the start
            // picks the one that holds the JSON.
            for (auto* party : child (xml.get(), "PartyList")->getChildWithTagNameIterator ("Party"))
                for (auto* id : party->getChildByName ("PartyId")->getChildWithTagNameIterator ("ProprietaryId"))
                    if (id->getStringAttribute ("Namespace") == programPartyId && id->getAllSubText().startsWith ("{"))
                        written = id->getAllSubText();

            expectEquals (written, brvn::json::toString (expectedJson, true));

            const auto read = RinXmlDecoder::decodeText (RinXmlEncoder::createDocumentText (rin, "song.rin"));
            expect (read.decoded);
            expectEquals (read.rin.participantList.size(), 1);
            const auto participants = read.rin.participantList.getObjects();
            const auto& back = participants.getReference (0);
            // The JSON reader takes a surrogate pair as two characters: only the text in the
            // basic plane is compared.
            expect (back.notes.get().startsWith (inPlane), back.notes.get());
            expectEquals (back.ssn.get(), juce::String ("1234"));
            expect (back.is_union_member.get());
        }

        beginTest ("a failed write returns false and leaves the old file as it was");
        {
            juce::TemporaryFile target (".rin");
            expect (target.getFile().replaceWithText ("old content"));
            // The target lies below a regular file, where no folder can exist, so the write has to
            // fail before there is anything to replace.
            expect (
                ! RinXmlEncoder::writeToFile (makeFullDocument(), target.getFile().getChildFile ("below-a-file.rin")));
            // A folder as the target is turned down by writeToFile itself.
            expect (! RinXmlEncoder::writeToFile (makeFullDocument(), target.getFile().getParentDirectory()));

#if JUCE_LINUX
            // A file-size limit makes the write come up short, as a full disk would, even for root.
            rlimit previous {};
            getrlimit (RLIMIT_FSIZE, &previous);
            // By default this signal ends the process when a write passes the limit. Ignored, it
            // lets the write fail with an error instead. It must be in place before the limit is
            // lowered.
            auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            rlimit limited = previous;
            // Lowers the soft limit alone. The hard limit stays, so the old value can be set again
            // without special rights. 200 bytes are far less than the full document needs.
            limited.rlim_cur = 200;
            setrlimit (RLIMIT_FSIZE, &limited);
            const bool written = RinXmlEncoder::writeToFile (makeFullDocument(), target.getFile());
            // Limit and handler are put back before the first expectation, so that nothing the
            // test framework may write runs into them.
            setrlimit (RLIMIT_FSIZE, &previous);
            std::signal (SIGXFSZ, previousHandler);

            expect (! written);
            expectEquals (target.getFile().loadFileAsString(), juce::String ("old content"));
            // Looks for files whose names contain the target's. One hit is the target itself, so
            // the failed save has left no partial file next to it.
            expectEquals (target.getFile()
                              .getParentDirectory()
                              .findChildFiles (juce::File::findFiles,
                                               false,
                                               "*" + target.getFile().getFileNameWithoutExtension() + "*")
                              .size(),
                          1);
#endif

            // With the limit gone, the same call to the same target works, so it was the limit
            // that made the earlier one fail, and the failure did no lasting harm.
            expect (RinXmlEncoder::writeToFile (makeFullDocument(), target.getFile()));
            expect (RinXmlDecoder::decodeFile (target.getFile()).decoded);
        }
    }
};

// The constructor adds the object to JUCE's list of unit tests, which is how a runner finds the
// class without naming it.
static RinXmlEncoderTests rinXmlEncoderTests;
} // namespace brvn::tests
