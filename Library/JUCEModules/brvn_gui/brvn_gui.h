/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_gui
  vendor:             brvn
  version:            1.0.0
  name:               Reusable widgets, themes and dialogs
  description:        Widgets both programs build their screens from: labels, buttons, combo boxes, date and duration fields, rows, tables, pop-overs, the web view and the file dialogs
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_gui_basics, brvn_data_structures

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_GUI_H_INCLUDED

#include <juce_gui_basics/juce_gui_basics.h>
#include <brvn_data_structures/brvn_data_structures.h>

// Public headers, in dependency order.
#include "style/brvn_Palette.h"
#include "web/brvn_WebBrowser.h"
#include "labels/brvn_Label.h"
#include "buttons/brvn_ColouredButton.h"
#include "icons/brvn_IconData.h"
#include "viewports/brvn_Viewport.h"
#include "viewports/brvn_OnScreenRows.h"
#include "widgets/brvn_ComboBox.h"
#include "widgets/brvn_Decorators.h"
#include "fields/brvn_TimeAndDateBoxes.h"
#include "fields/brvn_DurationField.h"
#include "rows/brvn_SvgHelpers.h"
#include "rows/brvn_DynamicField.h"
#include "rows/brvn_DraggableComponent.h"
#include "rows/brvn_SvgWithLabel.h"
#include "tables/brvn_TableData.h"
#include "tables/brvn_TableComponent.h"
#include "popovers/brvn_PopoverComponent.h"
#include "files/brvn_FileDialogs.h"
#include "files/brvn_RinFileChooser.h"
#include "windows/brvn_KeptWindowPictures.h"
#include "windows/brvn_QueuedWindowEvents.h"
#include "windows/brvn_UncoveredAreaRepainter.h"
