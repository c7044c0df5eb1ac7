/*
 * Checks the country list and the box built from it: first the order, the separator and the item
 * ids, then how a name selects a country and how the reset item empties the box. No message loop
 * is run, so the notifications used are either synchronous or switched off.
 */
#include "CountryBox.h"

class CountryBoxTest final : public juce::UnitTest
{
public:
    CountryBoxTest() : juce::UnitTest ("country box", "corvina") {}

    void runTest() override
    {
        beginTest ("favourites, a separator, then the other countries; ids count the items");
        {
            const auto& names = CountryBox::getCountryNames();
            // 249 countries and the separator marker.
            expectEquals (names.size(), 250);
            expectEquals (names[0], juce::String ("United States of America"));
            expectEquals (names[9], juce::String ("Spain"));
            expectEquals (names[10], juce::String ("<separator>"));
            // The order is that of the table, not strictly alphabetical.
            expectEquals (names.indexOf ("Cabo Verde"), names.indexOf ("Cameroon") + 1);
            // The search starts after the separator, so it shows that a favourite is not listed a
            // second time.
            expectEquals (names.indexOf ("Spain", false, 11), -1);

            CountryBox box;
            expectEquals (box.getNumItems(), 250); // the reset item and 249 countries
            struct Case
            {
                int id;
                const char* text;
            };
            const Case cases[] = { { ResettableComboBox::resetItemId, "None" },
                                   { 2, "United States of America" },
                                   { 11, "Spain" },
                                   { 12, "Afghanistan" },
                                   { 250, "Zimbabwe" } };
            for (const auto& c : cases)
                expectEquals (box.getItemText (box.indexOfItemId (c.id)), juce::String (c.text));
            expectEquals (box.getTextWhenNothingSelected(), juce::String ("Enter Country"));
        }

        beginTest ("choosing the reset item empties the box; a name selects its country");
        {
            CountryBox box;
            box.setText ("Canada", juce::dontSendNotification);
            // The reset item comes first and the United States has id 2, so Canada, the second
            // favourite, has 3.
            expectEquals (box.getSelectedId(), 3);

            juce::Array<int> heard;
            struct Listener final : juce::ComboBox::Listener
            {
                juce::Array<int>& heard;
                explicit Listener (juce::Array<int>& h) : heard (h) {}
                // Records the id the box holds at the moment of each call, so the order of
                // announcements can be checked.
                void comboBoxChanged (juce::ComboBox* b) override { heard.add (b->getSelectedId()); }
            } listener (heard);
            box.addListener (&listener);

            box.setSelectedId (ResettableComboBox::resetItemId, juce::sendNotificationSync);
            expectEquals (box.getSelectedId(), 0);
            expect (box.getText().isEmpty());
            // Only the last call is checked, because the reset item itself may be announced before
            // the box is emptied.
            expectEquals (heard.getLast(), 0, "listeners last hear of the empty box");
            box.removeListener (&listener);
        }
    }
};

static CountryBoxTest countryBoxTest;
