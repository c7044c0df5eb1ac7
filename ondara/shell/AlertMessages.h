#pragma once

// The recurring texts of the program's message boxes, grouped by the area that shows them.
// Each function returns a ready-made record; its second button reads "Cancel".

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace alertText
{
using AlertTextInfo = brvn::AlertWindow::AlertTextInfo;

namespace general
{
AlertTextInfo fileDownloadSuccessAlert (const juce::String& location);
AlertTextInfo fileDownloadErrorAlert();
} // namespace general

namespace entries
{
/** "The recording was successfully deleted" (no full stop). */
AlertTextInfo entryOperationSuccessAlert (const juce::String& noun, juce::StringRef verb);

/** "The release could not be updated.\nPlease try again later." */
AlertTextInfo entryOperationErrorAlert (const juce::String& noun, juce::StringRef verb);

/** "Delete Recording" / "Delete Release": the question before the service deletes a published
    entry, naming it, with "Delete" and "Cancel". */
AlertTextInfo entryDeleteQuestion (const juce::String& noun, const juce::String& name);
} // namespace entries

namespace cloudProjects
{
/** "Operation Failed": what failed ("The project could not be sent."), then the advice to
    check the connection or write to the support address of the settings. */
AlertTextInfo operationFailedAlert (const juce::String& whatFailed);

/** "Download Failed", with the same advice. */
AlertTextInfo downloadFailedAlert();
} // namespace cloudProjects

namespace settings
{
/** The verb ("export", "import") always takes "ed". */
AlertTextInfo profileOperationErrorAlert (const juce::String& verb);

/** A file chosen for import that is no profile file, or is damaged: nothing was imported. */
AlertTextInfo profileFileRefusedAlert();
} // namespace settings
} // namespace alertText
