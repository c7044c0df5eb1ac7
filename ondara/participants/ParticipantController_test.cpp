/*
 * Holds the names offered for crediting a participant against two other paths through the same
 * text: the stage names written into a RIN document, and the list of names a cloud profile's JSON
 * was built from. Splitting has to agree with both, so quoting, apostrophes and non-Latin
 * separators are covered in each direction. Both sides of a comparison are flattened to one string
 * first, which makes a failure show where each name begins and ends.
 */
#include "ParticipantController.h"

namespace participantTests
{
class ParticipantControllerAliasesTest final : public juce::UnitTest
{
public:
    ParticipantControllerAliasesTest() : juce::UnitTest ("Names a cloud profile offers", "participants") {}

    // The bar keeps a comma inside a name apart from a break between names: one name shows as [Jo,
    // Jo], two as [Jo|Jo]. An empty list and a list of one empty name both show as [].
    static juce::String shown (const juce::StringArray& names) { return "[" + names.joinIntoString ("|") + "]"; }

    /** The stage names a RIN file of this program gives for the participant's other names. */
    static juce::StringArray stageNamesInFile (const juce::String& otherAliases)
    {
        brvn::Rin rin (nullptr);
        brvn::Participant person (nullptr, false);
        person.order_index = "1";
        person.name = "Someone";
        person.other_aliases = otherAliases;
        person.roleList.addObject (brvn::ParticipantRole ("Voice", "Lead Vocals"));
        // A ValueTree is a handle to a shared node, so this puts the person itself into the list,
        // not a copy; the null argument means no undo manager.
        rin.participantList.tree.appendChild (person.tree, nullptr);

        juce::StringArray names;
        const auto xml = juce::parseXML (brvn::RinXmlEncoder::createDocumentText (rin, "names.rin"));

        // A document that does not parse leaves the list empty, so the comparison shows [] for it.
        if (xml != nullptr)
            if (auto* parties = xml->getChildByName ("PartyList"))
                for (auto* party : parties->getChildWithTagNameIterator ("Party"))
                    for (auto* name : party->getChildWithTagNameIterator ("PartyName"))
                        if (name->getStringAttribute ("IsStageName") == "1")
                            names.add (name->getChildElementAllSubText ("FullName", {}));

        return names;
    }

    void runTest() override
    {
        beginTest ("a profile's names split as a RIN file splits the same text");
        {
            for (const auto* text : { "Ace, Bee",
                                      "\"D'A B\", C",
                                      "D'A B, C",
                                      "\"Jo, Jo\", Ace",
                                      "Ace, 'Jo, Jo', Bee",
                                      "  Ace ,\tBee ",
                                      "\"Jo \"\"JJ\"\" Smith\", Ace",
                                      "山田太郎, ヤマダ",
                                      "فيروز، نهاد حداد, Fairuz" })
            {
                // The literals hold UTF-8 bytes beyond ASCII, which juce::String's plain char
                // constructor does not accept.
                const auto aliases = juce::String::fromUTF8 (text);
                expectEquals (
                    shown (ParticipantController::splitAliases (aliases)), shown (stageNamesInFile (aliases)), aliases);
            }

            // An empty name is nothing to credit someone under.
            expectEquals (shown (ParticipantController::splitAliases ("Ace,, Bee,")), juce::String ("[Ace|Bee]"));
            // Tested with isEmpty because shown could not tell no names from one empty name.
            expect (ParticipantController::splitAliases ({}).isEmpty());
        }

        beginTest ("a profile's list of names comes back as the names it listed");
        {
            // Some of these names hold a comma or open with an apostrophe, so they survive only if
            // the profile's reader quotes them in a way the splitter undoes.
            const juce::StringArray lists[] = {
                { "Maria O", "Mo Kay" },
                { "D'A B", "C" },
                { "Jo, Jo", "Ace" },
                { "'Tis Me", "Ace" },
                { juce::String::fromUTF8 ("山田太郎"), juce::String::fromUTF8 ("김민지") },
            };

            for (const auto& names : lists)
            {
                juce::var aliases;

                // The first append turns the void var into an array.
                for (const auto& alias : names)
                    aliases.append (alias);

                auto* object = new juce::DynamicObject();
                object->setProperty ("aliases", aliases);
                // The var takes a counted reference to the object, so nothing here deletes it.
                const auto profile = brvn::CloudProfile::fromJSON (juce::var (object));
                expectEquals (shown (ParticipantController::splitAliases (profile.participant.other_aliases.get())),
                              shown (names),
                              profile.participant.other_aliases.get());
            }
        }
    }
};

static ParticipantControllerAliasesTest participantControllerAliasesTest;
} // namespace participantTests
