#pragma once

namespace brvn
{
/** A one-line editor for a percentage (the split of a publishing share) with a "%" beside it.
    Only digits and a point can be typed, six characters at most. When the editor loses the
    focus the number is checked against the range, both ends included (a sole writer holds
    100 %), shown red when it is out of range or not a number, and a whole number is
    completed with ".00".
*/
class PercentField : public ViewportChild
{
public:
    explicit PercentField (juce::Range<double> acceptedRange);
    ~PercentField() override;

    void resized() override;

    /** Valid: empty, or digits with at most one point whose value lies in the range. */
    bool isValidText (const juce::String& text) const;

    std::function<void()> onTextChange;

    /** Owners bind its text value to the property that holds the share. */
    MirolaTextEditor editor { false, 16.0f };

private:
    void checkRange();

    Label percentLabel { "%", false, false };
    const juce::Range<double> range;
    juce::Colour normalTextColour;
    FocusLeaving leaving { editor,
                           [this] (const juce::Component* focused) { return focused == &editor; },
                           [this] { checkRange(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PercentField)
};
} // namespace brvn
