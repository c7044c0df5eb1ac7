/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_mirola_gui
  vendor:             brvn
  version:            1.0.0
  name:               Desktop program widgets, alerts and application log
  description:        The desktop program's shared screens and dialogs: alerts, participant and profile editors, lists, search, progress windows, the log and the themes
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_gui_extra, brvn_fonts, brvn_gui, brvn_mirola_core

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_MIROLA_GUI_H_INCLUDED

#include <juce_gui_extra/juce_gui_extra.h>
#include <memory>
#include <optional>
#include <brvn_fonts/brvn_fonts.h>
#include <brvn_gui/brvn_gui.h>
#include <brvn_mirola_core/brvn_mirola_core.h>

// Public headers, in dependency order.
#include "logging/brvn_AppLogger.h"
#include "files/brvn_FileHelpers.h"
#include "files/brvn_FileDialogDocument.h"
#include "alerts/brvn_AlertWindow.h"
#include "themes/brvn_Themes.h"
#include "buttons/brvn_NotificationDotTheme.h"
#include "buttons/brvn_ThemedButtons.h"
#include "buttons/brvn_ToggleButtonGroup.h"
#include "editors/brvn_MirolaTextEditor.h"
#include "editors/brvn_InputFilters.h"
#include "editors/brvn_ValidatedTextEditor.h"
#include "fields/brvn_LabelledFields.h"
#include "fields/brvn_CountryBox.h"
#include "fields/brvn_DateField.h"
#include "fields/brvn_AudioFormatField.h"
#include "fields/brvn_PercentField.h"
#include "progress/brvn_MultiStepProgressBar.h"
#include "labels/brvn_EditIconData.h"
#include "labels/brvn_EditableLabel.h"
#include "search/brvn_SearchField.h"
#include "search/brvn_SearchableListBox.h"
#include "search/brvn_SearchableRoleBox.h"
#include "popovers/brvn_TextPromptPopovers.h"
#include "lists/brvn_LoadedRinButtonList.h"
#include "profiles/brvn_LocalProfileManager.h"
#include "profiles/brvn_LocalProfileBox.h"
