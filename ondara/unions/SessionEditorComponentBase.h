#pragma once

#include "editor/TextBindings.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** A white, outlined section of a union form's session details page. Sections place their
    widgets inside their bounds reduced by 25 on every side. */
class SessionEditorComponentBase : public brvn::ViewportChild
{
public:
    using brvn::ViewportChild::ViewportChild;
    ~SessionEditorComponentBase() override;

    void paint (juce::Graphics& g) override;

    /** Whether a required field of the section is empty. A filled required field loses its
        highlight; an empty one gains it unless keepHighlights is true (the refresh after each
        change only ever clears highlights). A section without required fields says false. */
    virtual bool detectEmptyRequiredFields (bool keepHighlights);

    /** The area sections lay their widgets out in. */
    juce::Rectangle<int> getInnerArea() const { return getLocalBounds().reduced (25); }

    /** The common rule for one required widget: clears or sets its highlight; true when empty. */
    template <typename HighlightableWidget>
    static bool checkRequired (HighlightableWidget& widget, bool isFilled, bool keepHighlights)
    {
        if (isFilled)
            widget.setHighlighted (false);
        else if (! keepHighlights)
            widget.setHighlighted (true);

        return ! isFilled;
    }

protected:
    /** The section's text fields, each following its property and writing every keystroke. */
    TextBindings textBindings;
};

using SagSessionEditorComponentBase = SessionEditorComponentBase;
