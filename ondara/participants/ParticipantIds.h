#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace participantComboIds
{
/** The fixed items of the studio and publisher boxes. Reference items take their ids from a
    program-wide counter that starts at 1, so these sit at the top of the int range, below the
    reset item (brvn::ResettableComboBox::resetItemId), where the counter never arrives. */
inline constexpr int createNewStudio = 2147483646;
inline constexpr int createNewPublisher = 2147483645;
} // namespace participantComboIds

/** Makes a box report its choices without taking its text back from its value later: the
    studio and publisher boxes write their references themselves and reset their text after
    "Create New …", which a late echo from the value would undo (and ask again). */
inline void stopValueEcho (brvn::ComboBox& box) { box.valueBacker.value.removeListener (&box.valueBacker); }

inline bool hasNoModifierKeys (const juce::KeyPress& key)
{
    const auto m = key.getModifiers();
    return ! (m.isShiftDown() || m.isCtrlDown() || m.isAltDown() || m.isCommandDown());
}
