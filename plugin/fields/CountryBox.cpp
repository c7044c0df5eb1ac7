/*
 * Fills a resettable drop-down with country names in the order of the library's table, from a list
 * that is built once and shared by all boxes.
 */
#include "CountryBox.h"

#include <brvn_rin/brvn_rin.h>

CountryBox::CountryBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("Enter Country");

    for (const auto& name : getCountryNames())
    {
        // A separator does not count as an item, so ids run on across it: Spain is 11, Afghanistan
        // 12.
        if (name == separatorMarker)
            addSeparator();
        else
            addItem (name, getNumItems() + 1);
    }
}

const juce::StringArray& CountryBox::getCountryNames()
{
    static const auto names = []
    {
        juce::StringArray list;
        const auto& countries = brvn::countries::getAllCountries();

        for (int i = 0; i < countries.size(); ++i)
        {
            if (i == numFavourites)
                list.add (separatorMarker);

            list.add (countries.getReference (i).name);
        }

        return list;
    }();

    return names;
}
