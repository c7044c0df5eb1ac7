/*
 * Compares the country box with the country table it is filled from, then binds it to a tree
 * property to see what is stored. The first test covers order, ids and the separator. The other
 * two cover the link between text and property, including stored texts that match no item.
 */
namespace brvn
{
class CountryBoxTest final : public juce::UnitTest
{
public:
    CountryBoxTest() : juce::UnitTest ("Country box", "brvn_mirola_gui") {}

    // Walks the popup menu itself, because a combo box leaves separators out of its item count and
    // indices.
    static int countSeparators (const juce::PopupMenu& menu)
    {
        int separators = 0;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().isSeparator)
                ++separators;
        return separators;
    }

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("None, the favourites up to Spain, one separator, then the other countries by name");
        {
            CountryBox box;
            const auto& table = countries::getAllCountries();
            expectEquals (box.getNumItems(), 250);
            expectEquals (box.getItemText (0), juce::String ("None"));
            expectEquals (box.getItemText (1), juce::String ("United States of America"));
            expectEquals (box.getItemId (1), 1);
            expectEquals (box.getItemText (10), juce::String ("Spain"));
            expectEquals (countSeparators (*box.getRootMenu()), 1);

            // The separator stands right after Spain.
            juce::StringArray order;
            for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
                order.add (it.getItem().isSeparator ? "---" : it.getItem().text);
            // In the menu the separator does take a place: "None" is 0, Spain is 10, the line is
            // 11.
            expectEquals (order[11], juce::String ("---"));

            // "None" shifts the table by one place, so entry i is item i + 1 and also has id i +
            // 1.
            for (int i = 0; i < table.size(); ++i)
            {
                expectEquals (box.getItemText (i + 1), table[i].name);
                expectEquals (box.getItemId (i + 1), i + 1);
            }

            // Boxes share one table but number their items separately, so the last id is 249 here
            // too.
            CountryBox second;
            expect (itemTexts (second) == itemTexts (box));
            expectEquals (second.getItemId (249), 249);
        }

        beginTest ("the chosen country's name is stored; None stores the empty text");
        {
            juce::ValueTree participant ("PARTICIPANT");
            CountryBox box;
            box.valueBacker.value.referTo (participant.getPropertyAsValue ("country", nullptr));
            choose (box, "United Kingdom");
            expectEquals (participant["country"].toString(), juce::String ("United Kingdom"));
            choose (box, "None");
            expectEquals (participant["country"].toString(), juce::String());
        }

        beginTest ("a stored text that names no country is shown as it is and kept");
        {
            // Texts are matched against country names only, so a code such as "GB" selects
            // nothing.
            for (auto* stored : { "GB", "Great Britain" })
            {
                juce::ValueTree participant ("PARTICIPANT");
                participant.setProperty ("country", stored, nullptr);
                CountryBox box;
                box.valueBacker.value.referTo (participant.getPropertyAsValue ("country", nullptr));
                pump();
                // Id 0 means that no item is selected although the box shows a text.
                expectEquals (box.getSelectedId(), 0);
                expectEquals (box.getText(), juce::String (stored));
                expectEquals (participant["country"].toString(), juce::String (stored));
            }
        }
    }
};

static CountryBoxTest countryBoxTest;
} // namespace brvn
