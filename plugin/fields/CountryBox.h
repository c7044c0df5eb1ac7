#pragma once

#include "ResettableComboBox.h"

/** A drop-down list of the countries by name: the ten favourites, a separator, then the rest.
    A country is read from and written to the box as its name. */
class CountryBox : public ResettableComboBox
{
public:
    CountryBox();

    /** The item texts in order; the marker "<separator>" stands for the separator line. Built
        once, from the library's country table. */
    static const juce::StringArray& getCountryNames();

    inline static const juce::String separatorMarker { "<separator>" };
    static constexpr int numFavourites = 10;
};
