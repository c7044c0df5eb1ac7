#pragma once

// The publishing pages' tests run in a real main window, signed in to the stand-in.

#include "IndieDashboardComponent.h"
#include "UploadTestSupport.h"
#include "shell/ShellTestFixture.h"
#include "shell/ShellTestHelpers.h"

namespace ondara::testing
{
/** The main window signed in to the stand-in with the upload page on display. */
struct SignedInWindow : public SignedInMainWindow
{
    explicit SignedInWindow (ShellTestFixture& f) : SignedInMainWindow (f)
    {
        WindowInput::click (main.navigationBar->uploadButton);
        shownByClick = pumpUntil ([this] { return main.getCurrentPage() == main.upload.get(); }, 3000);
    }

    IndieDashboardComponent& dashboard() { return *main.upload; }
    UploadContainer& wizard() { return main.upload->uploadContainer; }
    SelectFilesComponent& files() { return wizard().selectFilesComponent; }

    bool shownByClick = false;
};
} // namespace ondara::testing
