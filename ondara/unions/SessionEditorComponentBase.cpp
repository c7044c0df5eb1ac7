/*
 * Gives sections their defaults: a white fill inside a one-pixel outline, and no empty required
 * field to report.
 */
#include "SessionEditorComponentBase.h"

SessionEditorComponentBase::~SessionEditorComponentBase() = default;

void SessionEditorComponentBase::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::offWhiteOutline);
    g.drawRect (getLocalBounds(), 1);
}

bool SessionEditorComponentBase::detectEmptyRequiredFields (bool) { return false; }
