#pragma once

#include "QXBaseComponent.h"

/** The base of the add/edit-credit wizard's screens: home does not leave the wizard but asks
    first ("ExitCreditScreen"), leaving the screen, its edits and "currentComponent" as they are. */
class AddCreditBaseComponent : public QXBaseComponent
{
public:
    using QXBaseComponent::QXBaseComponent;

    void handleHomeButtonClick() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddCreditBaseComponent)
};
