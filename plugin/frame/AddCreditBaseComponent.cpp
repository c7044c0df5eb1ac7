/*
 * Sends the home click to the exit question, a sibling screen.
 */
#include "AddCreditBaseComponent.h"

#include "Navigation.h"

void AddCreditBaseComponent::handleHomeButtonClick() { navigation::showSibling (*this, navigation::ids::exitCredit); }
