#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "PlaceholderPage.h"

/** The settings page. */
class SettingsContainer : public PlaceholderPage
{
public:
    explicit SettingsContainer (brvn::LocalProfileManager& profiles)
        : PlaceholderPage ("Settings"),
          localProfiles (profiles)
    {
    }

    brvn::LocalProfileManager& localProfiles;
};
