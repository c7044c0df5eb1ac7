#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** What both union forms do with the RIN files the user picks, before each fills its own rows:
    read them, check them and gather their studios. Nothing here changes a form, so a
    selection that fails its check leaves the form as it was. */
namespace unionFormLoading
{
struct DecodedFile
{
    juce::File file;
    brvn::Rin rin;

    /** The file's position in the user's selection: the recording's number in the form. */
    int reference = 0;
};

struct Selection
{
    /** The readable files among the first `limit` of the selection, in selection order;
        unreadable ones are skipped and keep their number. */
    juce::Array<DecodedFile> files;
    bool overLimit = false;
};

Selection decode (const juce::Array<juce::File>& chosen, int limit);

/** "More than N files selected" / "Reports can only be generated for N recordings at a time". */
brvn::AlertWindow::AlertTextInfo overLimitAlert (int limit);

/** Reads the selection for a form that takes at most `limit` files: over the limit, the alert
    "More than N files selected" and the first `limit` files read all the same; when none of
    them can be read, the alert "Could not read the selected file(s)" and nothing. */
std::optional<Selection> readSelection (const juce::Array<juce::File>& chosen,
                                        int limit,
                                        const std::function<void (const brvn::AlertWindow::AlertTextInfo&)>& alert);

/** The refusal of a selection without producers, under the form's own title. */
brvn::AlertWindow::AlertTextInfo noProducersAlert (const juce::String& title);

/** "Could not read the selected file(s)": none of the selection could be read. */
brvn::AlertWindow::AlertTextInfo unreadableSelectionAlert();

/** Adds the employee row gathered from a file, or, when an earlier row is the same person
    (the same name, and addresses and SSNs that agree where both are known), fills that row's
    empty properties from it and adds its recordings (one digit each) to the row's. */
template <typename Professional>
void addOrMerge (juce::Array<Professional>& gathered,
                 const Professional& professional,
                 juce::CachedValue<juce::String> Professional::*name,
                 juce::CachedValue<juce::String> Professional::*address,
                 juce::CachedValue<juce::String> Professional::*ssn,
                 juce::CachedValue<juce::String> Professional::*recordings)
{
    auto sameOrEmpty = [] (const juce::String& a, const juce::String& b)
    { return a == b || a.isEmpty() || b.isEmpty(); };

    for (auto& earlier : gathered)
    {
        if ((earlier.*name).get() == (professional.*name).get()
            && sameOrEmpty ((earlier.*address).get(), (professional.*address).get())
            && sameOrEmpty ((earlier.*ssn).get(), (professional.*ssn).get()))
        {
            const auto known = (earlier.*recordings).get();
            brvn::valueTreeHelpers::copyPropertiesWithoutOverwriting (professional.tree, earlier.tree, nullptr);
            earlier.*recordings = known + (professional.*recordings).get().removeCharacters (known);
            return;
        }
    }

    gathered.add (professional);
}

/** The first finding both forms share, if any: a missing artist name or album title, then
    several albums. */
std::optional<brvn::AlertWindow::AlertTextInfo> findCommonProblem (const juce::Array<DecodedFile>& files);

bool hasRoleOfCategory (const brvn::Participant& participant, const juce::String& category);

/** Whether any participant of the files has a role of the category. */
bool anyParticipantHasRole (const juce::Array<DecodedFile>& files, const juce::String& category);

/** Whether any of the participant's roles refers to the studio, at any depth. */
bool isConnectedToStudio (const brvn::Participant& participant, const juce::String& studioName);

/** The minutes of an "h:mm:ss" duration; "" with fewer than two fields. */
juce::String minutesOf (const juce::String& duration);

/** The studios' names, each file's studios in list order, without names an earlier file gave. */
juce::StringArray gatherStudioNames (const juce::Array<DecodedFile>& files);

/** The "RIN_FILE" entries of the files, sorted by track number. */
juce::Array<brvn::RinFile> sortedFileEntries (const juce::Array<DecodedFile>& files);
} // namespace unionFormLoading
