#include "SaveValidator.h"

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

bool SaveValidator::isComplete (const brvn::Participant& participant)
{
    if (brvn::isBlank (participant.name.get()))
        return false;

    for (const auto& role : participant.roleList.tree)
    {
        const auto category = role[brvn::RoleIds::category].toString();
        const auto detail = role[brvn::RoleIds::detail].toString();

        if (category.isEmpty() && detail.isEmpty())
            continue;

        if (category.isEmpty() || detail.isEmpty())
            return false;
    }

    return true;
}

bool SaveValidator::participantDataIsComplete (brvn::Rin& document, juce::Component* dialogParent)
{
    for (const auto& participant : document.participantList.getObjects())
    {
        if (isComplete (participant))
            continue;

        const auto answer = brvn::AlertWindow::choose ({ "Participant is missing required info",
                                                         "Return to editing or remove the participant?",
                                                         "Return to Editing",
                                                         "Remove",
                                                         {} },
                                                       dialogParent,
                                                       dialogParent);

        if (answer != 2)
            return false;

        const auto index = document.participantList.tree.indexOf (participant.tree);

        if (index >= 0)
            document.participantList.tree.removeChild (index, document.participantList.undoManager);
    }

    return true;
}
