/*
 * Checks that the box mirrors a manager's profile list and reports choices by name. Profiles are
 * added with saving switched off, so no file is written. Changes to the list show in the box at
 * once, while reported choices are checked after the message loop has been pumped.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class LocalProfileBoxTest final : public juce::UnitTest
{
public:
    LocalProfileBoxTest() : juce::UnitTest ("Local profile box", "brvn_mirola_gui") {}

    static juce::StringArray itemsOf (const juce::ComboBox& box)
    {
        // Each entry reads "name=id", so one comparison covers both the order and the ids.
        juce::StringArray items;

        for (int i = 0; i < box.getNumItems(); ++i)
            items.add (box.getItemText (i) + "=" + juce::String (box.getItemId (i)));

        return items;
    }

    // Runs the message loop for a moment, so that queued notifications arrive, and a second report
    // of the same choice would show up.
    static void pump() { brvn::testing::pumpFor (50); }

    void runTest() override
    {
        beginTest ("an empty list gives no items and the prompt");
        {
            LocalProfileManager manager;
            LocalProfileBox box (manager.profiles);
            expectEquals (box.getNumItems(), 0);
            expectEquals (box.getTextWhenNothingSelected(), juce::String ("Select from saved profiles"));
            expectEquals (box.getText(), juce::String());
        }

        beginTest ("the items follow the list, sorted ignoring case, and keep the shown choice");
        {
            LocalProfileManager manager;
            for (auto* profileName : { "bo", "Cy", "Ann" })
                manager.addProfile (LocalProfile (profileName, Participant (nullptr, false)), false, false, {});

            LocalProfileBox box (manager.profiles);
            expectEquals (itemsOf (box).joinIntoString (","), juce::String ("Ann=1,bo=2,Cy=3"));

            box.setText ("bo", juce::dontSendNotification);
            // addProfile compares names exactly, so "ann" is a new profile beside "Ann" and the
            // count goes to 4.
            manager.addProfile (LocalProfile ("ann", Participant (nullptr, false)), false, false, {});
            expectEquals (box.getNumItems(), 4);
            // The sort treats the two as equal, so either order is accepted.
            expect (itemsOf (box).joinIntoString (",").startsWith ("Ann=1,ann=2")
                        || itemsOf (box).joinIntoString (",").startsWith ("ann=1,Ann=2"),
                    "names differing in case sit side by side");
            expectEquals (box.getText(), juce::String ("bo"));
            // "bo" had id 2 and now follows two spellings of Ann, so its id is 3: the selection
            // was restored by name.
            expectEquals (box.getSelectedId(), 3);

            // Overwriting keeps the items; removing one rebuilds.
            manager.addProfile (LocalProfile ("Cy", Participant (nullptr, false)), true, false, {});
            expectEquals (box.getNumItems(), 4);
            // The list keeps the order of adding, not the sorted one, so index 0 is "bo", the
            // shown choice.
            manager.profiles.removeObject (manager.profiles.getObjects().getReference (0));
            expect (! itemsOf (box).joinIntoString (",").contains ("bo="));
            expectEquals (box.getText(), juce::String(), "the removed choice is no longer shown");
        }

        beginTest ("choosing an item reports the first profile of that name, once");
        {
            LocalProfileManager manager;
            Participant first (nullptr, false), second (nullptr, false);
            first.legal_name = "First";
            second.legal_name = "Second";
            manager.addProfile (LocalProfile ("Ann", first), false, false, {});
            manager.addProfile (LocalProfile ("Bo", second), false, false, {});
            // addProfile would refuse a second "Ann", so the node goes straight into the tree.
            manager.profiles.tree.appendChild (LocalProfile ("Ann", second).tree, nullptr); // a duplicate from a file

            LocalProfileBox box (manager.profiles);
            juce::StringArray reported;
            box.onProfileSelected = [&] (LocalProfile& p)
            { reported.add (p.profile_name.get() + ":" + p.getParticipant().legal_name.get()); };

            // Both Anns sort to the top, and the search goes through the list in its own order, so
            // "First" is reported.
            box.setSelectedItemIndex (0, juce::sendNotificationSync);
            pump();
            expectEquals (reported.joinIntoString (","), juce::String ("Ann:First"));

            box.setText ("Bo", juce::sendNotificationSync);
            pump();
            expectEquals (reported.joinIntoString (","), juce::String ("Ann:First,Bo:Second"));

            // No profile has this name, so nothing is reported and the count stays at 2.
            box.setText ("Nobody", juce::sendNotificationSync);
            pump();
            expectEquals (reported.size(), 2);
        }
    }
};

static LocalProfileBoxTest localProfileBoxTest;

} // namespace brvn
