#ifdef BRVN_GUI_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_gui.h"

// The module's sources; tests sit beside the code they test.
#include "web/brvn_WebBrowser.cpp"
#include "labels/brvn_Label.cpp"
#include "buttons/brvn_ColouredButton.cpp"
#include "viewports/brvn_Viewport.cpp"
#include "widgets/brvn_ComboBox.cpp"
#include "fields/brvn_TimeAndDateBoxes.cpp"
#include "fields/brvn_DurationField.cpp"
#include "rows/brvn_SvgHelpers.cpp"
#include "rows/brvn_DynamicField.cpp"
#include "rows/brvn_DraggableComponent.cpp"
#include "rows/brvn_SvgWithLabel.cpp"
#include "tables/brvn_TableData.cpp"
#include "tables/brvn_TableComponent.cpp"
#include "popovers/brvn_PopoverComponent.cpp"
#include "files/brvn_FileDialogs.cpp"
#include "files/brvn_RinFileChooser.cpp"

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
#include "rows/brvn_DynamicField_test.cpp"
#include "rows/brvn_DraggableComponent_test.cpp"
#include "tables/brvn_TableComponent_test.cpp"
#include "popovers/brvn_PopoverComponent_test.cpp"
#include "files/brvn_RinFileChooser_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
