#pragma once

#include "PlaceholderPage.h"

/** The help page: the web service's help pages. */
class HelpContainer : public PlaceholderPage
{
public:
    HelpContainer() : PlaceholderPage ("Help") {}
};
