#pragma once

namespace brvn
{
/** The choice of a country: "None", the favourites, a separator, then every other country.
    It stores the country's name, never its code. */
class CountryBox : public ResettableComboBox
{
public:
    CountryBox();
    ~CountryBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CountryBox)
};
} // namespace brvn
