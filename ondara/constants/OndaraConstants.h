#pragma once

// The desktop program's own constants: its API root, code-generator endpoints and texts,
// runtime files and about line. The library's shared constants are in brvn_rin/constants.

#include <brvn_gui/brvn_gui.h>
#include <brvn_rin/brvn_rin.h>

/** The root of every web API request: the service's web root followed by "api/". Read at each
    call, so it follows the service settings (see brvn::urls). */
inline juce::String apiBaseUrl() { return brvn::urls::mirolaUrl() + "api/"; }

/** The outside lyrics style guide that the lyrics tab links to. */
inline juce::String lyricsGuidelinesPage() { return "https://help.apple.com/itc/musicstyleguide/en.lproj/static.html"; }

/** Paths below apiBaseUrl() used by the identifier code generator. */
namespace mirolaApi::codes
{
inline const juce::String isrcEndpoint { "codes/isrc" };
inline const juce::String isrcBatchEndpoint { "codes/isrc/batch" };
inline const juce::String gridEndpoint { "codes/grid" };
} // namespace mirolaApi::codes

namespace ondara
{
/** <application data>/Mirola/Ondara/, with the trailing separator: the runtime file names
    below are appended to it directly. */
inline const juce::String appDataFolder = brvn::filepaths::userAppData + brvn::filepaths::separator + "Mirola"
                                          + brvn::filepaths::separator + "Ondara" + brvn::filepaths::separator;

namespace runtimeFiles
{
inline const juce::String sessionFilepath = appDataFolder + "sessioncfg";
inline const juce::String profileImageDir = appDataFolder + "profile/";
inline const juce::String unionRepProfileFilepath = appDataFolder + "UnionRepProfiles.brv";
inline const juce::String lastUnionContractNumFilepath = appDataFolder + "rpno.brv";
inline const juce::String lastSagJobNumFilepath = appDataFolder + "jobno.brv";
inline const juce::String lastReceivedProjectFilepath = appDataFolder + "lastreceived.brv";
} // namespace runtimeFiles
} // namespace ondara

namespace UserStrings
{
/** The about line: the program's name and version, the year it was built and the rights
    notice. The year comes from the compiler's __DATE__ ("Mmm dd yyyy"), not from the clock. */
inline const juce::String appInfoText =
    juce::String (JUCE_APPLICATION_NAME_STRING) + " " + JUCE_APPLICATION_VERSION_STRING + " - Copyright (c) "
    + juce::String (__DATE__).getLastCharacters (4) + " Mirola. All rights reserved.";

/** The captions of the union session forms' four steps, in order. */
inline const juce::StringArray unionFormSteps { "Load Recordings",
                                                "Enter Session Info",
                                                "Enter Participant Info",
                                                "Finalize & Export" };

/** The two lines of the badge that tells the outcome of an invitation to a participant who
    has no cloud profile. */
inline const juce::String profileInviteSentBadgeFirst { "No profile found, invite sent." };
inline const juce::String profileInviteSentBadgeSecond { "Enter Manually." };
inline const juce::String profileInviteNotSentBadgeFirst { "No profile found, invite could not be sent." };
inline const juce::String profileInviteNotSentBadgeSecond { "Enter manually." };
} // namespace UserStrings

namespace brvn::TableColours
{
/** The text colour of the report wizard's and the code generator's tables. */
inline const juce::Colour defaultText = brvn::theme::darkGreyText;
} // namespace brvn::TableColours

//==============================================================================
// Texts of the identifier code generator.

namespace descriptionText
{
inline const juce::String codegenInstruction {
    "All RINs for an Album/EP/Single release must be selected and shown below to generate a GRid"
};
} // namespace descriptionText

/** The statements the user confirms before codes are generated. */
namespace AgreementText
{
inline const juce::String first {
    "I certify that I am not generating a GRid code for a release for which a GRid has been generated at any time, by any person."
};
inline const juce::String second {
    "I certify that I am not working for another entity that intends to assign an ISRC or GRid"
};
inline const juce::String third {
    "I certify that I am fully authorized to generate codes for this release by the rights holders of the recording."
};
} // namespace AgreementText

/** The status lines of the check of the selected files. */
namespace NoticeText
{
inline const juce::String existingGrid { "A GRid has been entered in one or more RINs." };
inline const juce::String duplicateIsrc { "The same ISRC appears in two or more RINs, see the table above." };
inline const juce::String existingInvalidIsrc { "An incorrectly formatted ISRC has been entered in one or more RINs." };
inline const juce::String existingValidIsrc {
    "An ISRC exists in one or more RINs. Existing codes will not be replaced."
};
inline const juce::String duplicateTrackNumber { "Track numbers are the same in two or more RINs." };
inline const juce::String nonSequentialTrackNumbers { "A track number is out of sequence" };
inline const juce::String noTrackNumbersSequenced { "This release does not have track numbers" };
inline const juce::String noTrackNumbersUnsequenced { "This is an unsequenced release." };
inline const juce::String duplicateTrackInfo { "Track information is the same in two or more RINs." };
inline const juce::String missingTrackDetails { "Basic information is missing, see the table above" };
inline const juce::String mismatchedAlbumInfo { "Selected RINs do not have the same release information" };
inline const juce::String ready { "The selected RINs are valid and ready for code generation" };
} // namespace NoticeText

/** The messages after a failed or partial generation request. */
namespace codeGenerationWarnings
{
inline const juce::String partialFailure { "One or more codes failed to generate. Please try again later." };
inline const juce::String alreadyExists {
    "One or more selections appear to already have codes assigned. Existing codes have been written to the selected RINs. \n"
    "Check your email for the report, and correct your RINs if there is an error."
};
inline const juce::String aborted { "The server aborted. Please try again later." };
} // namespace codeGenerationWarnings
