#ifdef BRVN_GUI_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_gui.h"

#include <brvn_data_structures/text/brvn_ShownText.h>

// The module's sources; tests sit beside the code they test.
#include "web/brvn_WebBrowser.cpp"
#include "labels/brvn_Label.cpp"
#include "buttons/brvn_ColouredButton.cpp"
#include "viewports/brvn_Viewport.cpp"
#include "viewports/brvn_OnScreenRows.cpp"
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
#include "windows/brvn_KeptWindowPictures.cpp"
#include "windows/brvn_QueuedWindowEvents.cpp"
#include "windows/brvn_UncoveredAreaRepainter.cpp"

// The module's other tests: in the desktop build here, in the plug-in's build compiled on
// their own into its test runner only, so that the plug-in carries none of them.
#if ! BRVN_CORVINA_BUILD
 #include "testing/brvn_gui_tests.cpp"
#endif
