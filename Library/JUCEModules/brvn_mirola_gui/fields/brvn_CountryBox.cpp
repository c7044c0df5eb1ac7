namespace brvn
{
namespace
{
/** One copy of the country table for every country box of the run. */
const juce::Array<Country>& countryBoxEntries()
{
    static const juce::Array<Country> entries (countries::getAllCountries());
    return entries;
}
} // namespace

CountryBox::CountryBox() : ResettableComboBox ("None")
{
    int id = 1;
    for (auto& country : countryBoxEntries())
    {
        addItem (country.name, id++);

        // The favourites end with Spain; the line sets them apart from the rest.
        if (country.name == "Spain")
            addSeparator();
    }
}

CountryBox::~CountryBox() = default;
} // namespace brvn
