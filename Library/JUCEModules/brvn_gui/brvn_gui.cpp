#include "brvn_gui.h"

// The module's sources; tests sit beside the code they test.
#include "web/brvn_WebBrowser.cpp"
#include "labels/brvn_Label.cpp"
#include "buttons/brvn_ColouredButton.cpp"
#include "viewports/brvn_Viewport.cpp"
#include "widgets/brvn_ComboBox.cpp"
#include "fields/brvn_TimeAndDateBoxes.cpp"
#include "fields/brvn_DurationField.cpp"

#include "testing/brvn_WidgetTestSupport.h"

#include "style/brvn_Palette_test.cpp"
#include "web/brvn_WebBrowser_test.cpp"
#include "labels/brvn_Label_test.cpp"
#include "buttons/brvn_ColouredButton_test.cpp"
#include "icons/brvn_IconData_test.cpp"
#include "viewports/brvn_Viewport_test.cpp"
#include "widgets/brvn_ComboBox_test.cpp"
#include "fields/brvn_TimeAndDateBoxes_test.cpp"
#include "fields/brvn_DurationField_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
