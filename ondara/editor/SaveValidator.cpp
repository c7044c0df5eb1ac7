/*
 * Decides whether a document may be saved, and asks the user when it may not. The wording and the
 * verdict come from one place: getMissingInfo lists what a participant lacks, isComplete tests
 * that list for emptiness, and participantDataIsComplete shows it in a question. A participant is
 * thus refused exactly when there is a sentence to explain why.
 */
#include "SaveValidator.h"

namespace
{
// The two categories whose role may be left without its text: an organisation a file names
// with no role of its own (a label, a venue's owner) and a studio whose session a file gives
// no type. Files say so, and they are written back so.
bool mayStandWithoutDetail (const juce::String& category)
{
    return category == brvn::rinXml::organizationCategory || category == brvn::rinXml::studioCategory;
}

juce::String quoted (const juce::String& text) { return "\"" + text + "\""; }
} // namespace

bool SaveValidator::recordingDataIsComplete (const brvn::Recording& recording, juce::Component* dialogParent)
{
    if (! brvn::isBlank (recording.artist_name.get()) && ! brvn::isBlank (recording.title.get()))
        return true;

    brvn::AlertWindow::alert (
        { "Main Artist and Song Name required", "Enter Main Artist and Song Name in Recording Details.", "OK", {}, {} },
        dialogParent,
        dialogParent);
    return false;
}

juce::StringArray SaveValidator::getMissingInfo (const brvn::Participant& participant, int placeInList)
{
    juce::StringArray missing;
    juce::StringArray roleTexts;

    for (const auto& role : participant.roleList.tree)
    {
        const auto category = role[brvn::RoleIds::category].toString();
        const auto detail = role[brvn::RoleIds::detail].toString();

        // Collected from complete roles too, since these texts help the user recognise a
        // participant that has no name.
        if (detail.isNotEmpty())
            roleTexts.add (detail);

        if (category.isEmpty() && detail.isEmpty())
            continue;

        // Past the check above at least one half is filled, so an empty detail means a category is
        // there to name.
        if (detail.isEmpty() && ! mayStandWithoutDetail (category))
            missing.add ("a role in " + quoted (category) + " with no role chosen");
        else if (category.isEmpty())
            missing.add ("the role " + quoted (detail) + " with no category");
    }

    const auto name = participant.name.get();
    const auto who = brvn::isBlank (name)
                         ? "The participant number " + juce::String (placeInList) + " in the list"
                               + (roleTexts.isEmpty() ? juce::String() : " (" + roleTexts.joinIntoString (", ") + ")")
                         : quoted (name);
    juce::StringArray lines;

    if (brvn::isBlank (name))
        lines.add (who + " has no name.");

    // Only the first line names the participant. With no name and one half-filled role the second
    // line begins with "It".
    for (const auto& what : missing)
        lines.add ((lines.isEmpty() ? who : juce::String ("It")) + " has " + what + ".");

    return lines;
}

bool SaveValidator::isComplete (const brvn::Participant& participant)
{
    // The place appears only in the wording, so 0 does not affect the result.
    return getMissingInfo (participant, 0).isEmpty();
}

bool SaveValidator::participantDataIsComplete (brvn::Rin& document, juce::Component* dialogParent)
{
    for (const auto& participant : document.participantList.getObjects())
    {
        // Counted afresh each time: with First removed from First, Good, Second, Second is at
        // place 2.
        const auto place = document.participantList.tree.indexOf (participant.tree) + 1;
        const auto missing = getMissingInfo (participant, place);

        if (missing.isEmpty())
            continue;

        const auto answer = brvn::AlertWindow::choose (
            { "Participant is missing required info",
              missing.joinIntoString ("\n") + "\n\nReturn to editing or remove the participant?",
              "Return to Editing",
              "Remove",
              {} },
            dialogParent,
            dialogParent);

        // Only the second button, "Remove", goes on. Participants removed before this answer stay
        // removed.
        if (answer != 2)
            return false;

        // Looked up again after the answer; -1 means the node has left the list and nothing is
        // removed.
        const auto index = document.participantList.tree.indexOf (participant.tree);

        if (index >= 0)
            document.participantList.tree.removeChild (index, document.participantList.undoManager);
    }

    return true;
}
