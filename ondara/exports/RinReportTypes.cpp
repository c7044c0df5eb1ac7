/*
 * Holds the fixed table of report types, with their ids, texts, icons and two flags, and answers
 * questions about them. Each type is a static object behind its own accessor; the group functions
 * return lists of copies, while getTypeWithID returns the static object itself. The id is what
 * ties the parts together: buttons store it, isInGroup compares it and the lookup map is keyed by
 * it. A new type therefore needs an id of its own and an entry in getTypeWithID's list as well as
 * its accessor. Everything is built on first use and then only read.
 */
#include "RinReportTypes.h"

#include <unordered_map>

namespace rinReportTypes
{
namespace
{
// One drawing per role; types of one role share it.
namespace icons
{
// A page with a folded corner and a note on it. Adjacent raw literals join into one string with no
// line breaks between them, and the quotes inside need no escaping. The button scales each drawing
// into its icon area with the proportions kept: in an area of 40 by 40, this 40 by 46 page becomes
// about 35 by 40.
const char* const singleReport =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="46" viewBox="0 0 40 46">)"
    R"(<path fill="#ab1aff" d="M4 0h22l14 14v28a4 4 0 0 1-4 4H4a4 4 0 0 1-4-4V4a4 4 0 0 1 4-4z"/>)"
    R"(<path fill="#ffffff" d="M26 0v10a4 4 0 0 0 4 4h10z" opacity="0.5"/>)"
    R"(<circle cx="16" cy="31" r="5" fill="#ffffff"/><rect x="19" y="17" width="3" height="14" fill="#ffffff"/>)"
    R"(</svg>)";

// Two sheets of 38, the back one at half opacity and shifted by 8 each way, so together they fill
// the 46 of the view box exactly.
const char* const releaseReport =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="46" height="46" viewBox="0 0 46 46">)"
    R"(<rect x="8" y="0" width="38" height="38" rx="4" fill="#ab1aff" opacity="0.5"/>)"
    R"(<rect x="0" y="8" width="38" height="38" rx="4" fill="#ab1aff"/>)"
    R"(<rect x="7" y="17" width="24" height="3" fill="#ffffff"/><rect x="7" y="25" width="24" height="3" fill="#ffffff"/>)"
    R"(<rect x="7" y="33" width="16" height="3" fill="#ffffff"/></svg>)";

// Three circles on one centre. Later shapes cover earlier ones, so the order from the largest to
// the smallest is what makes the rings visible.
const char* const labelSingle =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="44" viewBox="0 0 44 44">)"
    R"(<circle cx="22" cy="22" r="22" fill="#ab1aff"/><circle cx="22" cy="22" r="9" fill="#ffffff"/>)"
    R"(<circle cx="22" cy="22" r="3" fill="#ab1aff"/></svg>)";

// The disc is centred on the sleeve's right edge at x 36 and reaches 36 + 14 = 50, the full width.
// The white lines come last because they run to x 26, into the disc, which starts at x 22.
const char* const labelRelease =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="40" viewBox="0 0 50 40">)"
    R"(<rect x="0" y="0" width="36" height="40" rx="3" fill="#ab1aff"/>)"
    R"(<circle cx="36" cy="20" r="14" fill="#ab1aff" opacity="0.6"/>)"
    R"(<rect x="6" y="8" width="20" height="3" fill="#ffffff"/><rect x="6" y="16" width="20" height="3" fill="#ffffff"/>)"
    R"(<rect x="6" y="24" width="14" height="3" fill="#ffffff"/></svg>)";

// One path holds the whole grid: four bars across and two down. The upright bars run from 8 to 40,
// where the lowest bar across, at 38 and 2 high, ends too.
const char* const spreadsheet =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="44" viewBox="0 0 40 44">)"
    R"(<rect width="40" height="44" rx="3" fill="#ab1aff"/>)"
    R"(<path fill="#ffffff" d="M5 8h30v2H5zM5 18h30v2H5zM5 28h30v2H5zM5 38h30v2H5zM14 8h2v32h-2zM25 8h2v32h-2z"/>)"
    R"(</svg>)";

// The tinted circle is 2 smaller in radius than the white one beneath it, which leaves a white rim
// around the disc.
const char* const cd =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="44" viewBox="0 0 44 44">)"
    R"(<rect width="44" height="44" rx="3" fill="#ab1aff"/><circle cx="22" cy="22" r="16" fill="#ffffff"/>)"
    R"(<circle cx="22" cy="22" r="14" fill="#ab1aff" opacity="0.4"/><circle cx="22" cy="22" r="4" fill="#ffffff"/>)"
    R"(</svg>)";

// The disc spans x 8 to 48, and the sleeve drawn over it ends at 32, so 16 of it stick out.
// Swapping the two shapes would lay the disc on top of the sleeve.
const char* const vinyl =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="40" viewBox="0 0 48 40">)"
    R"(<circle cx="28" cy="20" r="20" fill="#ab1aff" opacity="0.6"/><rect width="32" height="40" fill="#ab1aff"/>)"
    R"(<circle cx="16" cy="20" r="6" fill="#ffffff"/></svg>)";

// The note's stem ends at x 28, the right edge of its head (24 + 4), and runs down to the head's
// centre at y 37, so the two join without a gap.
const char* const lyricSheet =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="46" viewBox="0 0 36 46">)"
    R"(<rect width="36" height="46" rx="3" fill="#ab1aff"/>)"
    R"(<path fill="#ffffff" d="M6 8h24v2H6zM6 14h18v2H6zM6 20h24v2H6zM6 26h14v2H6z"/>)"
    R"(<circle cx="24" cy="37" r="4" fill="#ffffff"/><rect x="26" y="28" width="2" height="9" fill="#ffffff"/>)"
    R"(</svg>)";

// Four bars stand on a common line at y 30, with heights of 16, 22, 12 and 8, above a separate
// strip at y 33.
const char* const mastering = R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="40" viewBox="0 0 44 40">)"
                              R"(<rect width="44" height="40" rx="3" fill="#ab1aff"/>)"
                              R"(<path fill="#ffffff" d="M8 30h4V14H8zM17 30h4V8h-4zM26 30h4V18h-4zM35 30h2V22h-2z"/>)"
                              R"(<rect x="5" y="33" width="34" height="2" fill="#ffffff"/></svg>)";

// The connecting lines come first, so the circles cover their ends.
const char* const sharing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="31" height="34" viewBox="0 0 31 34">)"
    R"(<path stroke="#ab1aff" stroke-width="3" d="M7 17L24 7M7 17l17 10"/>)"
    R"(<circle cx="6" cy="17" r="6" fill="#ab1aff"/><circle cx="25" cy="6" r="6" fill="#ab1aff"/>)"
    R"(<circle cx="25" cy="28" r="6" fill="#ab1aff"/></svg>)";
} // namespace icons

// A function-local static is built once, also when two threads ask at the same time.
#define BRVN_REPORT_TYPE(accessor, id, name, description, icon, release, union_)           \
 const RinReportType& accessor()                                                           \
 {                                                                                         \
  static const RinReportType type { id, name, description, icons::icon, release, union_ }; \
  return type;                                                                             \
 }

// The lists hold copies, not the accessors' own objects, so a member has the same id as its
// original but another address.
juce::Array<RinReportType> copies (std::initializer_list<const RinReportType*> types)
{
    juce::Array<RinReportType> list;

    for (auto* type : types)
        list.add (*type);

    return list;
}
} // namespace

// The macro's arguments are the accessor, id, name, description, icon (a name from icons, without
// the prefix) and two flags. The release flag is set for ids 2, 3, 9 and 23, the union flag for
// 18, 19 and 21. Ids follow neither the page's order nor a pattern by length: the short CD insert
// is 5 and the long one 6, but the long vinyl sleeve is 10 and the short one 11. There is no 17 or
// 20. Choosing a type goes through its id, so two types must not share one.
BRVN_REPORT_TYPE (LabelStyleSingle,
                  1,
                  "Label-style Single",
                  "For singles, this report can be used to deliver information.",
                  labelSingle,
                  false,
                  false)
BRVN_REPORT_TYPE (LabelStyleLongRelease,
                  2,
                  "Label-style Release (Long)",
                  "For albums and EPs, this report can be used to deliver information for long-form printing.",
                  labelRelease,
                  true,
                  false)
BRVN_REPORT_TYPE (LabelStyleRelease,
                  3,
                  "Label-style Release (Regular)",
                  "For albums and EPs, this report provides a compact credit listing used for most releases.",
                  labelRelease,
                  true,
                  false)
BRVN_REPORT_TYPE (LyricSheet,
                  4,
                  "Mirola Lyric Sheet",
                  "Lyric sheets provide basic information with a focus on lyrics.",
                  lyricSheet,
                  false,
                  false)
BRVN_REPORT_TYPE (CDInsert,
                  5,
                  "CD Insert (Short)",
                  "Generate CD inserts with full information listed with a minimum length.",
                  cd,
                  false,
                  false)
BRVN_REPORT_TYPE (LongCDInsert,
                  6,
                  "CD Insert (Long)",
                  "Generate CD inserts with full information listed in a long form.",
                  cd,
                  false,
                  false)
BRVN_REPORT_TYPE (LabelStyleSpreadsheet,
                  7,
                  "Label-style Personnel Spreadsheet",
                  "This spreadsheet can be used to provide a performer and studio personnel list.",
                  spreadsheet,
                  false,
                  false)
BRVN_REPORT_TYPE (MirolaSingle,
                  8,
                  "Mirola (Single)",
                  "The standard Mirola report for a single.",
                  singleReport,
                  false,
                  false)
BRVN_REPORT_TYPE (MirolaRelease,
                  9,
                  "Mirola (Release)",
                  "The standard Mirola report for an album or EP.",
                  releaseReport,
                  true,
                  false)
BRVN_REPORT_TYPE (LongVinylSleeve,
                  10,
                  "Vinyl Sleeve (Long)",
                  "Create a 12\" vinyl sleeve that contains the full credits.",
                  vinyl,
                  false,
                  false)
BRVN_REPORT_TYPE (VinylSleeve,
                  11,
                  "Vinyl Sleeve (Short)",
                  "Create a 12\" vinyl sleeve that contains the full credits listed in a short way.",
                  vinyl,
                  false,
                  false)
BRVN_REPORT_TYPE (CDText,
                  12,
                  "Metadata for Mastering",
                  "Export metadata for Sequoia and WaveLab that should be provided to mastering engineers.",
                  mastering,
                  false,
                  false)
BRVN_REPORT_TYPE (AllMusicSpreadsheet,
                  13,
                  "All Music Spreadsheet",
                  "Export a starting point for an All Music spreadsheet.",
                  spreadsheet,
                  false,
                  false)
BRVN_REPORT_TYPE (OrchardSpreadsheet,
                  14,
                  "The Orchard Spreadsheet",
                  "Export a starting point for a spreadsheet for The Orchard.",
                  spreadsheet,
                  false,
                  false)
BRVN_REPORT_TYPE (SoundExchangeSpreadsheet,
                  15,
                  "Sound Exchange Spreadsheet",
                  "Export a starting point for a Sound Exchange spreadsheet.",
                  spreadsheet,
                  false,
                  false)
BRVN_REPORT_TYPE (MlcSpreadsheet,
                  16,
                  "MLC Spreadsheet",
                  "Export a starting point for an MLC spreadsheet.",
                  spreadsheet,
                  false,
                  false)
BRVN_REPORT_TYPE (UnionFormB4,
                  18,
                  "Union Form AFM B4",
                  "Export a starting point for an AFM B4 report.",
                  labelRelease,
                  false,
                  true)
BRVN_REPORT_TYPE (UnionFormB9,
                  19,
                  "Union Form AFM B9",
                  "Export a starting point for an AFM B9 report.",
                  labelRelease,
                  false,
                  true)
BRVN_REPORT_TYPE (SagAftraForm,
                  21,
                  "SAG-AFTRA Session Report",
                  "Export a starting point for a SAG-AFTRA Session Report.",
                  labelRelease,
                  false,
                  true)
BRVN_REPORT_TYPE (BigMachineSingle,
                  22,
                  "Big Machine Single Report",
                  "Export a starting point for a Big Machine single report.",
                  labelSingle,
                  false,
                  false)
BRVN_REPORT_TYPE (BigMachineRelease,
                  23,
                  "Big Machine Release Report",
                  "Export a starting point for a Big Machine release report.",
                  labelRelease,
                  true,
                  false)
BRVN_REPORT_TYPE (InstagramImage,
                  24,
                  "Social Media Image (Instagram)",
                  "Export an image to share on social media.",
                  sharing,
                  false,
                  false)
BRVN_REPORT_TYPE (StoriesImage,
                  25,
                  "Social Media Image (Stories)",
                  "Export an image to share on social media.",
                  sharing,
                  false,
                  false)
BRVN_REPORT_TYPE (FacebookImage,
                  26,
                  "Social Media Image (Facebook/Twitter)",
                  "Export an image to share on social media.",
                  sharing,
                  false,
                  false)
BRVN_REPORT_TYPE (SplitSheetStandard,
                  101,
                  "Split Sheet (Standard)",
                  "Sends an eSignature request via email.\nAll writers control usage and administration of the song.",
                  sharing,
                  false,
                  false)
BRVN_REPORT_TYPE (SplitSheetSWC,
                  102,
                  "Split Sheet (Single Writer Control)",
                  "Sends an eSignature request via email.\nA single designated writer controls usage and "
                  "administration of the song.",
                  sharing,
                  false,
                  false)

#undef BRVN_REPORT_TYPE

const juce::Array<RinReportType>& getLabelReportTypes()
{
    // The union and SAG-AFTRA forms are missing here although the page shows them in its section
    // for labels, so this list has 8 types and that section 11. The list is built by the first
    // call, and later calls return the same array.
    static const auto list = copies ({ &MirolaSingle(),
                                       &MirolaRelease(),
                                       &LabelStyleSingle(),
                                       &LabelStyleRelease(),
                                       &LabelStyleLongRelease(),
                                       &LabelStyleSpreadsheet(),
                                       &BigMachineSingle(),
                                       &BigMachineRelease() });
    return list;
}

const juce::Array<RinReportType>& getIncompleteReportTypes()
{
    // The label-style personnel spreadsheet shares these types' icon but belongs to the label
    // list. CD inserts, vinyl sleeves, the lyric sheet and the mastering metadata are in none of
    // the groups.
    static const auto list =
        copies ({ &AllMusicSpreadsheet(), &OrchardSpreadsheet(), &SoundExchangeSpreadsheet(), &MlcSpreadsheet() });
    return list;
}

const juce::Array<RinReportType>& getSplitSheetTypes()
{
    // The same two types, in the same order, as the page's last section.
    static const auto list = copies ({ &SplitSheetStandard(), &SplitSheetSWC() });
    return list;
}

const juce::Array<RinReportType>& getUnionReportTypes()
{
    // Only the two AFM forms are listed. The SAG-AFTRA form carries the union flag too but has a
    // list of its own, so the flag and this group do not mean the same.
    static const auto list = copies ({ &UnionFormB4(), &UnionFormB9() });
    return list;
}

const juce::Array<RinReportType>& getSagReportTypes()
{
    // A single type, still returned as a list so that isInGroup takes it like the other groups.
    static const auto list = copies ({ &SagAftraForm() });
    return list;
}

const juce::Array<RinReportType>& getSocialMediaImageTypes()
{
    // These three share icon and description; only the id and the name tell them apart.
    static const auto list = copies ({ &InstagramImage(), &StoriesImage(), &FacebookImage() });
    return list;
}

bool isInGroup (const RinReportType& type, const juce::Array<RinReportType>& group)
{
    // Ids are compared because the group holds copies, whose addresses never match an accessor's
    // object. The SAG-AFTRA form, 21, is not in the union group of 18 and 19, and an empty group
    // contains nothing.
    for (const auto& member : group)
        if (member.id == type.id)
            return true;

    return false;
}

const RinReportType& getTypeWithID (int id)
{
    // The map stores pointers to the accessors' static objects, so the references handed out stay
    // valid when the call ends.
    static const auto byId = []
    {
        std::unordered_map<int, const RinReportType*> map;

        // All 26 types must be named here. One left out would still get its button if the page
        // lists it, but choosing it would write the single report into the request, because the
        // lookup below would not find its id. emplace keeps the first entry for a repeated id, so
        // a second type with that id could not be reached.
        for (auto* type : { &MirolaSingle(),
                            &MirolaRelease(),
                            &LabelStyleSingle(),
                            &LabelStyleRelease(),
                            &LabelStyleLongRelease(),
                            &LabelStyleSpreadsheet(),
                            &CDInsert(),
                            &LongCDInsert(),
                            &VinylSleeve(),
                            &LongVinylSleeve(),
                            &LyricSheet(),
                            &CDText(),
                            &AllMusicSpreadsheet(),
                            &OrchardSpreadsheet(),
                            &SoundExchangeSpreadsheet(),
                            &MlcSpreadsheet(),
                            &BigMachineSingle(),
                            &BigMachineRelease(),
                            &UnionFormB4(),
                            &UnionFormB9(),
                            &SagAftraForm(),
                            &InstagramImage(),
                            &StoriesImage(),
                            &FacebookImage(),
                            &SplitSheetStandard(),
                            &SplitSheetSWC() })
            map.emplace (type->id, type);

        return map;
    }();

    // An unknown id gives the standard single report, not an error: 17 and 0 both return the type
    // with id 8. A caller that must tell the cases apart has to compare the returned id with the
    // one it asked for.
    const auto found = byId.find (id);
    return found != byId.end() ? *found->second : MirolaSingle();
}
} // namespace rinReportTypes
