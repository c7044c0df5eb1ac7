/*
 * Tests the conversion of legacy role names, first on fixed pairs, then against the RIN 1.0 and
 * 1.1 catalogues, then for removed names and finally on small participant documents. The catalogue
 * blocks tie three data sets together: the map's keys are looked for among the RIN 1.0 texts and
 * its replacements among the RIN 1.1 rows, so an edit to one of them can fail here. The document
 * block builds its trees without an undo manager and then runs the check with one, so that a
 * recorded write would show in the undo history.
 */
namespace brvn::rin1p1::roleConverter
{
class Rin1p1RoleConverterTest final : public juce::UnitTest
{
public:
    Rin1p1RoleConverterTest() : juce::UnitTest ("RIN legacy role names", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("legacy names convert exactly, keys taken as they stand");
        {
            struct Case
            {
                const char* value;
                const char* updated; // empty: not a legacy name
            };

            const Case cases[] = {
                { "Quinet", "Quintet" },
                { "Quintet", "" },
                { "Fretlett Bass ", "Fretless Bass Guitar" },
                { "Fretlett Bass", "" },
                { "Sopranino Recorder ", "Sopranino Recorder" },
                { "Sopranino Recorder", "" },
                { "Electric Piano", "Wurlitzer Electric Piano" },
                { "Tar", "Tar (Percussion)" },
                { "Oboe D'Amore", "Oboe D'amore" },
                { "Oboe D'amore", "" },
                { "Epinette Des Vosges", "Epinette des Vosges" },
                { "Epinette des Vosges", "" },
                { "Tarogato", "T\xc3\xa1rogat\xc3\xb3" },
                { "Wind Instrument", "Winds" },
                { "String Instrument", "Stringed Instrument" },
                { "Orchesta Group", "Orchestra Group" },
                { "Mixing Second Engineer", "Mixing Assistant Engineer" },
                { "mixing second engineer", "" },
                { "Publisher", "Publishing Company" },
                { "", "" },
            };

            for (const auto& c : cases)
            {
                // The replacement for "Tarogato" holds two-byte UTF-8 characters, which the plain
                // const char* constructor of juce::String does not decode.
                const juce::String updated = juce::String::fromUTF8 (c.updated);
                // Both functions have to agree. A key mapped to an empty text would count as
                // deprecated while its update looked like that of an unknown name.
                expectEquals ((int) hasBeenDeprecated (c.value), (int) updated.isNotEmpty(), c.value);
                expectEquals (getUpdatedUserFacingValue (c.value), updated, c.value);
            }

            // The map is filled with emplace(), which silently drops a repeated key, so a
            // duplicate among the 40 pairs would show up as a smaller size.
            expectEquals ((int) getUserRoleMap().size(), 40);
            expect (&getUserRoleMap() == &getUserRoleMap());
        }

        beginTest ("legacy names come from the RIN 1.0 tables and lead to catalogue rows");
        {
            juce::StringArray rin1p0Values;

            for (const auto& role : rin1p0::roles::getAllRoles())
                rin1p0Values.add (role.userFacingValue);

            for (const auto& [legacy, current] : getUserRoleMap())
            {
                // A replacement without a row in the RIN 1.1 catalogue gives an empty role, whose
                // text then differs from the name asked for.
                expect (rin1p1::roles::getRoleWithUserFacingValue (current, "").userFacingValue == current, current);

                // The two keys with a trailing blank match no RIN 1.0 text; every other key does.
                expectEquals ((int) rin1p0Values.contains (legacy), (int) ! legacy.endsWithChar (' '), legacy);
            }

            // Guards against chains, where a replacement is itself a legacy name and one
            // conversion would not be enough. "Quinet" becomes "Quintet", which has no entry of
            // its own.
            for (const auto& [legacy, current] : getUserRoleMap())
                expect (! hasBeenDeprecated (current) || current == "Electric Piano", current);
        }

        beginTest ("removed roles");
        {
            for (auto value : { "Featuring",
                                "Featured Part",
                                "Special Guest",
                                "Solo Vocals",
                                "Bass Drum (Kick)",
                                "Other Instrument",
                                "Moog Taurus Bass Pedals" })
                expect (hasBeenRemoved (value), value);

            // Covers a change of case, a trailing blank, the empty string, the mere beginning of a
            // removed name, and a name that is still in use.
            for (auto value : { "featuring", "Featuring ", "", "Moog Taurus", "Percussion" })
                expect (! hasBeenRemoved (value), value);

            // Every removed value is a RIN 1.0 text; only "Moog Taurus Bass Pedals" still names a row.
            int stillInCatalogue = 0;

            for (const auto& role : rin1p0::roles::getAllRoles())
            {
                if (hasBeenRemoved (role.userFacingValue)
                    && rin1p1::roles::getRoleWithUserFacingValue (role.userFacingValue, "")
                           .userFacingValue.isNotEmpty())
                {
                    expectEquals (role.userFacingValue, juce::String ("Moog Taurus Bass Pedals"));
                    ++stillInCatalogue;
                }
            }

            // Needed besides the check inside the loop, which would not run at all if no row met
            // the condition.
            expectEquals (stillInCatalogue, 1);

            int removedInRin1p0 = 0;

            for (const auto& role : rin1p0::roles::getAllRoles())
                removedInRin1p0 += hasBeenRemoved (role.userFacingValue) ? 1 : 0;

            // Counts rows, not distinct names. It equals the number of names in the removed set,
            // so a second RIN 1.0 row with a removed text would raise it.
            expectEquals (removedInRin1p0, 14);
        }

        beginTest ("participants with removed roles, found without touching the document");
        {
            // Shared by all cases below, so a single recorded edit would also fail the cases after
            // it.
            juce::UndoManager undoManager;

            // Each inner list is one participant, given as pairs of role category and detail.
            auto makeList =
                [] (std::initializer_list<std::initializer_list<std::pair<const char*, const char*>>> participants)
            {
                juce::ValueTree list (RinIds::PARTICIPANT_LIST);

                for (const auto& roles : participants)
                {
                    auto participant = Participant::createDefault();

                    // Relies on the default participant bringing its role list along. The child
                    // returned is a handle to the same node, so appending to it changes the
                    // participant.
                    for (const auto& [roleCategory, detail] : roles)
                        participant.getChildWithName (ParticipantIds::ROLE_LIST)
                            .appendChild (ParticipantRole (roleCategory, detail).tree, nullptr);

                    list.appendChild (participant, nullptr);
                }

                return list;
            };

            struct Case
            {
                const char* label;
                juce::ValueTree list;
                bool expected;
            };

            // A participant node without a role list, as a hand-made or older document may have.
            auto bare = makeList ({ { { "Brass", "Trumpet" } } });
            // For this node the look-up of the role list gives an invalid tree, which has no
            // children to loop over, so the check must pass it by.
            bare.appendChild (juce::ValueTree (ParticipantIds::PARTICIPANT), nullptr);

            const Case cases[] = {
                { "no participants", makeList ({}), false },
                { "participants without roles", makeList ({ {}, {} }), false },
                { "only empty details", makeList ({ { { "", "" }, { "Voice", "" } } }), false },
                { "live row that is a removed value",
                  makeList ({ { { "Synthesizer / Sequencer", "Moog Taurus Bass Pedals" } } }),
                  true },
                { "removed role of a later participant",
                  makeList ({ { { "Brass", "Trumpet" } }, { { "Voice", "Lead Vocals" }, { "Voice", "Featuring" } } }),
                  true },
                { "removed value as category only", makeList ({ { { "Other Instrument", "Kazoo" } } }), false },
                { "detail differs in case", makeList ({ { { "Voice", "featuring" } } }), false },
                { "participant without role list", bare, false },
            };

            for (const auto& c : cases)
            {
                // A deep copy is needed: assigning a ValueTree would share the node, and the
                // comparison below would then compare the tree with itself.
                const auto before = c.list.createCopy();
                const ValueTreeObjectArray<Participant> participants (c.list, &undoManager);

                expectEquals ((int) hasRemovedRoles (participants), (int) c.expected, c.label);
                expect (c.list.isEquivalentTo (before), c.label);
                // Catches what the comparison cannot, namely recorded edits that leave the tree
                // with equal contents.
                expect (! undoManager.canUndo(), c.label);
            }

            // An invalid tree stands for a document without any participant list and must count as
            // having no removed roles.
            expect (! hasRemovedRoles (ValueTreeObjectArray<Participant> (juce::ValueTree(), nullptr)));
        }
    }
};

// Registers the test with JUCE through the base class constructor.
static Rin1p1RoleConverterTest rin1p1RoleConverterTest;

} // namespace brvn::rin1p1::roleConverter
