#include "brvn_mirola_gui.h"

#include <regex>
#include <thread>

// The module's sources; tests sit beside the code they test.
#include "logging/brvn_AppLogger.cpp"
#include "files/brvn_FileHelpers.cpp"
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
#include "profiles/brvn_LocalProfileManager_test.cpp"
#include "profiles/brvn_LocalProfileBox_test.cpp"
#include "testing/brvn_PageScreenshot_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
