#include "UploadPages.h"

namespace ondara::testing
{
class UploadTermsSectionTest final : public juce::UnitTest
{
public:
    UploadTermsSectionTest() : juce::UnitTest ("Upload terms section", "ondara") {}

    void runTest() override
    {
        beginTest ("the agreements wrap at a readable size and take the height they need, at any width");
        {
            TermsBComponent terms;

            // The section's widths on the upload page, from the smallest window to a wide one.
            for (const auto width : { 500, 700, 1000, 1600 })
            {
                const auto height = terms.getDesiredHeight (width);
                expect (height >= 275);
                terms.setSize (width, height);
                const auto what = "at " + juce::String (width) + ": ";
                int previousBottom = terms.termsEditor.getBottom();
                expect (terms.termsEditor.getHeight() >= 100, what + "the terms keep their box");

                for (auto* toggle : { &terms.agreeToTermsToggle, &terms.thirdPartyUseToggle, &terms.consentToggle })
                {
                    // What the toggle's text needs at the agreements' font, beside the tick.
                    const auto needed = brvn::LightTheme::getWrappedToggleHeight (
                        toggle->getButtonText(), TermsBComponent::Theme::agreementFont(), toggle->getWidth(), 0);
                    expect (toggle->getHeight() >= needed,
                            what + juce::String (toggle->getHeight()) + " px for " + juce::String (needed) + ": "
                                + toggle->getButtonText().substring (0, 30));
                    expect (TermsBComponent::Theme::agreementFont().getHeight() >= 14.0f);
                    expect (toggle->getY() >= previousBottom, what + "the rows do not overlap");
                    expect (toggle->getBottom() <= height, what + "inside the section");
                    previousBottom = toggle->getBottom();
                }
            }
        }
    }
};

static UploadTermsSectionTest uploadTermsSectionTest;
} // namespace ondara::testing
