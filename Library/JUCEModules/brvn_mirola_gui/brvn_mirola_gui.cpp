#ifdef BRVN_MIROLA_GUI_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_mirola_gui.h"

#include <regex>
#include <thread>

// The module's sources; tests sit beside the code they test.
#include "logging/brvn_AppLogger.cpp"
#include "files/brvn_FileHelpers.cpp"
#include "files/brvn_FileDialogDocument.cpp"
#include "alerts/brvn_AlertWindow.cpp"
#include "themes/brvn_Themes.cpp"
#include "buttons/brvn_ThemedButtons.cpp"
#include "buttons/brvn_ToggleButtonGroup.cpp"
#include "editors/brvn_MirolaTextEditor.cpp"
#include "fields/brvn_LabelledFields.cpp"
#include "fields/brvn_CountryBox.cpp"
#include "fields/brvn_DateField.cpp"
#include "fields/brvn_AudioFormatField.cpp"
#include "fields/brvn_PercentField.cpp"
#include "progress/brvn_MultiStepProgressBar.cpp"
#include "labels/brvn_EditableLabel.cpp"
#include "search/brvn_SearchableListBox.cpp"
#include "search/brvn_SearchableRoleBox.cpp"
#include "popovers/brvn_TextPromptPopovers.cpp"
#include "lists/brvn_LoadedRinButtonList.cpp"
#include "profiles/brvn_LocalProfileManager.cpp"
#include "profiles/brvn_LocalProfileBox.cpp"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

#include "logging/brvn_AppLogger_test.cpp"
#include "files/brvn_FileHelpers_test.cpp"
#include "alerts/brvn_AlertWindow_test.cpp"
#include "themes/brvn_Themes_test.cpp"
#include "buttons/brvn_ThemedButtons_test.cpp"
#include "buttons/brvn_ToggleButtonGroup_test.cpp"
#include "editors/brvn_MirolaTextEditor_test.cpp"
#include "editors/brvn_InputFilters_test.cpp"
#include "fields/brvn_LabelledFields_test.cpp"
#include "fields/brvn_CountryBox_test.cpp"
#include "fields/brvn_DateField_test.cpp"
#include "fields/brvn_AudioFormatField_test.cpp"
#include "fields/brvn_PercentField_test.cpp"
#include "progress/brvn_MultiStepProgressBar_test.cpp"
#include "labels/brvn_EditableLabel_test.cpp"
#include "search/brvn_SearchField_test.cpp"
#include "search/brvn_SearchableListBox_test.cpp"
#include "search/brvn_SearchableRoleBox_test.cpp"
#include "popovers/brvn_TextPromptPopovers_test.cpp"
#include "lists/brvn_LoadedRinButtonList_test.cpp"
#include "profiles/brvn_LocalProfileManager_test.cpp"
#include "profiles/brvn_LocalProfileBox_test.cpp"
#include "testing/brvn_PageScreenshot_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
