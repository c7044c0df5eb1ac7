#pragma once

#include <brvn_rin/brvn_rin.h>

/** One RIN file selected on the code generator page: the file, what it lacks and holds, and
    its document as read when it was selected. Copies share the document's tree. */
struct CodeGenerationSelection
{
    CodeGenerationSelection() = default;
    /** Reads the file; one that cannot be read keeps the reader's empty document. */
    explicit CodeGenerationSelection (const juce::File& selectedFile);

    juce::File file;
    juce::String fileName;
    juce::String missingDetails; // "Artist, Duration" or "No missing details"
    juce::String gridStatus; // "Has GRid" or "No GRid"
    juce::String isrcStatus; // "Has ISRC", "Invalid ISRC", "No ISRC" or "Duplicate ISRC"
    brvn::Rin rin { nullptr };

    static inline const juce::String noMissingDetails { "No missing details" };
    static inline const juce::String hasGrid { "Has GRid" }, noGrid { "No GRid" };
    static inline const juce::String hasIsrc { "Has ISRC" }, invalidIsrc { "Invalid ISRC" }, noIsrc { "No ISRC" },
        duplicateIsrc { "Duplicate ISRC" };
};

/** What a check of the whole selection needs to know, gathered in one pass. The one change it
    makes to the list: a repeated ISRC's selection reads "Duplicate ISRC" from then on. */
struct RinSelectionState
{
    explicit RinSelectionState (juce::Array<CodeGenerationSelection>& selections);

    int gridCount = 0;
    int existingIsrcCount = 0;
    int invalidIsrcCount = 0;
    int missingTrackNumberCount = 0;
    int missingBasicInfoCount = 0;
    int missingInfoCount = 0;
    bool tracksSequential = true;
    bool noDuplicateTrackNumbers = true;
    bool noDuplicateTrackInfo = true;
    bool sameRelease = true;
    bool noDuplicateIsrc = true;
};
