/*
 * Checks the table of built-in report types without opening a window. The first part walks the
 * known ids through the look-up and checks names, icons and the fallback; the second compares each
 * group's ids, in order, with a fixed list and then gathers the flagged types by scanning an id
 * range. Adding, renumbering or regrouping a type means changing the literals here as well.
 */
#include "RinReportTypes.h"

#include <brvn_gui/brvn_gui.h>

#include <set>

class RinReportTypesTest final : public juce::UnitTest
{
public:
    RinReportTypesTest() : juce::UnitTest ("Report types", "exports") {}

    void runTest() override
    {
        using namespace rinReportTypes;

        beginTest ("the look-up by id: 26 types, unknown ids give Mirola (Single)");
        {
            const int ids[] = { 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,
                                14, 15, 16, 18, 19, 21, 22, 23, 24, 25, 26, 101, 102 };
            // Sets drop duplicates, so their sizes count distinct values: 26 names means no two
            // types share one, while 10 icons means that types do share drawings.
            std::set<juce::String> names, icons;

            for (auto id : ids)
            {
                const auto& type = getTypeWithID (id);
                // An id that fell through to the fallback would come back carrying Mirola
                // (Single)'s id, so this comparison tells a real match from the default.
                expectEquals (type.id, id);
                names.insert (type.name);
                icons.insert (type.icon);
                expect (brvn::SvgHelpers::createDrawableFromSvg (type.icon) != nullptr, type.name);
            }

            expectEquals ((int) names.size(), 26);
            expectEquals ((int) icons.size(), 10, "ten drawings, one per role");

            for (auto id : { 17, 20, 0, -1, 103 })
                expect (&getTypeWithID (id) == &MirolaSingle(), juce::String (id));

            expectEquals (getTypeWithID (11).name, juce::String ("Vinyl Sleeve (Short)"));
            expectEquals (getTypeWithID (10).name, juce::String ("Vinyl Sleeve (Long)"));
            expectEquals (getTypeWithID (2).name, juce::String ("Label-style Release (Long)"));
            expect (getTypeWithID (10).description.contains ("12\" vinyl"));
            // Compares addresses, not contents: callers may keep the references, so a second call
            // must not build a new object.
            expect (&MirolaSingle() == &MirolaSingle() && &getLabelReportTypes() == &getLabelReportTypes());
            expect (SplitSheetSWC().description.startsWith ("Sends an eSignature request"));
            expectEquals (juce::StringArray::fromLines (SplitSheetSWC().description).size(), 2);
        }

        beginTest ("flags and groups");
        {
            auto idsOf = [] (const juce::Array<RinReportType>& group)
            {
                juce::StringArray ids;

                for (auto& type : group)
                    ids.add (juce::String (type.id));

                return ids.joinIntoString (",");
            };

            expectEquals (idsOf (getLabelReportTypes()), juce::String ("8,9,1,3,2,7,22,23"));
            expectEquals (idsOf (getIncompleteReportTypes()), juce::String ("13,14,15,16"));
            expectEquals (idsOf (getSplitSheetTypes()), juce::String ("101,102"));
            expectEquals (idsOf (getUnionReportTypes()), juce::String ("18,19"));
            expectEquals (idsOf (getSagReportTypes()), juce::String ("21"));
            expectEquals (idsOf (getSocialMediaImageTypes()), juce::String ("24,25,26"));

            juce::StringArray release, unionForms;

            for (int id = 0; id <= 102; ++id)
            {
                const auto& type = getTypeWithID (id);

                // The range has gaps such as 17 and 27 to 100, where the look-up answers with the
                // fallback type. Skipping those counts each type only under its own id.
                if (type.id != id)
                    continue;

                if (type.releaseReport)
                    release.add (juce::String (id));

                if (type.unionForm)
                    unionForms.add (juce::String (id));
            }

            expectEquals (release.joinIntoString (","), juce::String ("2,3,9,23"));
            expectEquals (unionForms.joinIntoString (","), juce::String ("18,19,21"));
            // Flags and groups are separate: type 21 carries the unionForm flag, yet it sits in
            // the SAG group and not in the union group.
            expect (isInGroup (SagAftraForm(), getSagReportTypes())
                    && ! isInGroup (SagAftraForm(), getUnionReportTypes()));
            expect (isInGroup (LabelStyleSpreadsheet(), getLabelReportTypes())
                    && ! LabelStyleSpreadsheet().releaseReport);
        }
    }
};

static RinReportTypesTest rinReportTypesTest;
