#pragma once

#include "shell/PlaceholderPage.h"

/** The exports page: report requests, images and split sheets. */
class ReportGeneratorWizard : public PlaceholderPage
{
public:
    ReportGeneratorWizard() : PlaceholderPage ("Exports") {}

    /** The page's title changed with the step shown. */
    std::function<void (const juce::String&)> onTitleChanged;
};
