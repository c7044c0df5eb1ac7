#pragma once

#include <juce_core/juce_core.h>

/** One kind of report the cloud service builds from RIN data. The id is all the service knows
    the report by; the name, description and icon are what the user sees. */
struct RinReportType
{
    int id = 0;
    juce::String name;
    juce::String description;
    juce::String icon; // a complete SVG document
    /** A whole release: several files, one per track, each with the album/EP name. */
    bool releaseReport = false;
    /** A union session form gathered from several files. */
    bool unionForm = false;

    /** Neither a release nor a union form: the report covers one recording. */
    bool coversOneRecording() const noexcept { return ! releaseReport && ! unionForm; }
};

/** The built-in report types and their groups. Every record and list is made on first use and
    lives for the rest of the program; the same call always returns the same object. */
namespace rinReportTypes
{
const RinReportType& LabelStyleSingle();
const RinReportType& LabelStyleLongRelease();
const RinReportType& LabelStyleRelease();
const RinReportType& LyricSheet();
const RinReportType& CDInsert();
const RinReportType& LongCDInsert();
const RinReportType& LabelStyleSpreadsheet();
const RinReportType& MirolaSingle();
const RinReportType& MirolaRelease();
const RinReportType& LongVinylSleeve();
const RinReportType& VinylSleeve();
const RinReportType& CDText();
const RinReportType& AllMusicSpreadsheet();
const RinReportType& OrchardSpreadsheet();
const RinReportType& SoundExchangeSpreadsheet();
const RinReportType& MlcSpreadsheet();
const RinReportType& UnionFormB4();
const RinReportType& UnionFormB9();
const RinReportType& SagAftraForm();
const RinReportType& BigMachineSingle();
const RinReportType& BigMachineRelease();
const RinReportType& InstagramImage();
const RinReportType& StoriesImage();
const RinReportType& FacebookImage();
const RinReportType& SplitSheetStandard();
const RinReportType& SplitSheetSWC();

/** Reports addressed to the label's A&R administrator, who is looked up first. */
const juce::Array<RinReportType>& getLabelReportTypes();
/** Spreadsheets that are only a starting point: the user acknowledges that first. */
const juce::Array<RinReportType>& getIncompleteReportTypes();
const juce::Array<RinReportType>& getSplitSheetTypes();
/** The AFM session forms. */
const juce::Array<RinReportType>& getUnionReportTypes();
const juce::Array<RinReportType>& getSagReportTypes();
const juce::Array<RinReportType>& getSocialMediaImageTypes();

/** True when a member of the group has the type's id. */
bool isInGroup (const RinReportType& type, const juce::Array<RinReportType>& group);

/** The built-in type with that id; Mirola (Single) for an id no type has. */
const RinReportType& getTypeWithID (int id);
} // namespace rinReportTypes

/** The report wizard's current request: the chosen type, the RIN files and the label's A&R
    administrator. */
struct RinReport
{
    RinReportType type;
    juce::Array<juce::File> files; // in selection order
    juce::String arAdminId; // the administrator's id at the service, "" until a look-up finds one
    juce::String arAdminName;
    juce::String arAdminEmail;
    juce::String recordLabel;
};
