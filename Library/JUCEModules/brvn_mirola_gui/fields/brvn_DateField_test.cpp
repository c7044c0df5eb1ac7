/*
 * Runs DateField through the whole loop between its three boxes and the text value they are bound
 * to. Picks made in the boxes must come out as RIN date text in a ValueTree property, and text put
 * into that property must come back into the boxes without being rewritten. BoundField supplies
 * the tree and the binding for most cases, while the caption and the plain layout are checked on
 * unbound fields. Since juce::Value reports a change later, through the message loop, the tests
 * pump messages before they look at boxes refilled from the tree.
 */
namespace brvn
{
class DateFieldTest final : public juce::UnitTest
{
public:
    DateFieldTest() : juce::UnitTest ("Date field", "brvn_mirola_gui") {}

    // A field bound to a property of its own tree, as an owner would bind it to a document. Going
    // through the tree lets a test see both what the field writes and how it reacts to a change
    // made elsewhere.
    struct BoundField
    {
        explicit BoundField (const juce::String& stored, bool offerToday = false)
            : field ("Release Date", 150, offerToday)
        {
            // An empty text leaves the property absent instead of setting it to "", so those cases
            // start from a document that has never held a date.
            if (stored.isNotEmpty())
                tree.setProperty ("release_date", stored, nullptr);
            // The field has been listening to its value since its constructor, so pointing the
            // value at the property is what makes the boxes show the stored text.
            field.value.referTo (tree.getPropertyAsValue ("release_date", nullptr));
            widgetTests::pump();
        }

        // Reads the tree and not field.value, which proves that the binding carried the text
        // through. An absent property and an empty one both read as the empty text here.
        juce::String stored() const { return tree["release_date"].toString(); }

        juce::ValueTree tree { "RECORDING" };
        DateField field;
    };

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("a new field shows its caption and the three placeholders and holds the empty text");
        {
            DateField field ("Birth Date", 120, false);
            expectEquals (field.label.getText(), juce::String ("Birth Date"));
            expectEquals (field.value.toString(), juce::String());
            // The link is made only when it is offered, so the pointer stays null and the layout
            // keeps no line for it.
            expect (field.todayLink == nullptr);
            for (auto* box : { (juce::ComboBox*) &field.yearBox,
                               (juce::ComboBox*) &field.monthBox,
                               (juce::ComboBox*) &field.dayBox })
                expectEquals (box->getText(), juce::String());
            // The constructor numbers the boxes from 1 in the order year, month, day, so tabbing
            // follows the order in which the date is written.
            expectEquals (field.yearBox.getExplicitFocusOrder(), 1);
            expectEquals (field.dayBox.getExplicitFocusOrder(), 3);
        }

        beginTest ("choices build a date a RIN file holds: a year, a year and a month, a whole date");
        {
            BoundField f ("");
            choose (f.field.yearBox, "2020");
            expectEquals (f.stored(), juce::String ("2020"));
            choose (f.field.monthBox, "02");
            expectEquals (f.stored(), juce::String ("2020-02"));
            // The "None" item plus 29 days. The day list is asked for by month alone, so February
            // offers 29 days without regard to the year.
            expectEquals (f.field.dayBox.getNumItems(), 30);
            choose (f.field.dayBox, "29");
            expectEquals (f.stored(), juce::String ("2020-02-29"));

            choose (f.field.monthBox, "None");
            // With no month chosen the list goes back to 31 days plus "None".
            expectEquals (f.field.dayBox.getNumItems(), 32);
            expectEquals (f.stored(), juce::String(), "a year and a day are no date");
            // The value has just become empty, yet the boxes are not cleared: valueChanged
            // compares the new text with getShownDate(), which is empty too for a year and a day
            // without a month, and so leaves them alone.
            expectEquals (f.field.yearBox.getText() + "/" + f.field.dayBox.getText(),
                          juce::String ("2020/29"),
                          "the boxes keep what was picked");
        }

        beginTest ("boxes picked in part with no year, or a day without a month, hold no date and keep showing");
        {
            // The picks are made on top of the stored date. An empty pick leaves its box untouched
            // and "None" clears it; the last member is the text the property must hold after all
            // the picks.
            struct Case
            {
                const char* stored;
                const char* year;
                const char* month;
                const char* day;
                const char* expected;
            };
            // The fifth case starts from a whole date and loses only its year, so "03" and "09"
            // remain shown but make no date. The last one adds a month to a stored year, which
            // gives "1999-07".
            for (auto c : { Case { "", "", "", "09", "" },
                            Case { "", "", "05", "", "" },
                            Case { "", "", "05", "09", "" },
                            Case { "", "2020", "", "09", "" },
                            Case { "2021-03-09", "None", "", "", "" },
                            Case { "1999", "", "07", "", "1999-07" } })
            {
                BoundField f (c.stored);
                const std::pair<juce::ComboBox*, const char*> picks[] = { { &f.field.yearBox, c.year },
                                                                          { &f.field.monthBox, c.month },
                                                                          { &f.field.dayBox, c.day } };
                for (const auto& [box, text] : picks)
                    if (juce::String (text).isNotEmpty())
                        choose (*box, text);

                const auto what = juce::String (c.stored) + " + " + c.year + "/" + c.month + "/" + c.day;
                expectEquals (f.stored(), juce::String (c.expected), what);
                for (const auto& [box, text] : picks)
                    if (juce::String (text).isNotEmpty() && juce::String (text) != "None")
                        expectEquals (box->getText(), juce::String (text), what + ": the box keeps its choice");
            }
        }

        beginTest ("a day the new month lacks is cleared from the date");
        {
            // April has 30 days, so shortening the list must drop the 31 before the value is
            // rewritten. Otherwise the property would hold "2021-04-31".
            BoundField f ("2021-03-31");
            choose (f.field.monthBox, "04");
            expectEquals (f.stored(), juce::String ("2021-04"));
            expectEquals (f.field.dayBox.getText(), juce::String());

            // A day that the shorter month also has must survive the rebuilding of the list, both
            // as text and as the selected item.
            BoundField kept ("2021-03-15");
            choose (kept.field.monthBox, "02");
            expectEquals (kept.stored(), juce::String ("2021-02-15"));
            expectEquals (kept.field.dayBox.getSelectedId(), 15);
        }

        beginTest ("a stored date is shown as far as it can be, and never rewritten by the showing");
        {
            // Gives the text each box must show and the id it must have selected. An id of 0
            // beside a text means that the box shows something its list does not offer, such as
            // the year 1850 or month 13.
            struct Case
            {
                const char* stored;
                const char* year;
                const char* month;
                const char* day;
                int yearItem;
                int monthId;
                int dayId;
            };
            // The year list runs backwards from the current year, which has id 1, so the id
            // expected for 2020 is counted from today: in 2024 it would be 2024 - 2020 + 1 = 5.
            const int thisYear = juce::Time::getCurrentTime().getYear();
            // Single digits are padded to two, so "5" shows as "05". A part with other characters
            // shows empty, as "09T00:00" does, while the parts beside it are kept. Four parts
            // clear all the boxes, even though the first three would make a date.
            for (auto c : { Case { "2020-5-3", "2020", "05", "03", thisYear - 2020 + 1, 5, 3 },
                            Case { "2020", "2020", "", "", thisYear - 2020 + 1, 0, 0 },
                            Case { "2020-05", "2020", "05", "", thisYear - 2020 + 1, 5, 0 },
                            Case { "2020-05-", "2020", "05", "", thisYear - 2020 + 1, 5, 0 },
                            Case { "--", "", "", "", 0, 0, 0 },
                            Case { "2020-05-01-02", "", "", "", 0, 0, 0 },
                            Case { "1850-01-01", "1850", "01", "01", 0, 1, 1 },
                            Case { "2021-03-09T00:00", "2021", "03", "", thisYear - 2021 + 1, 3, 0 },
                            Case { "2021-13-1", "2021", "13", "01", thisYear - 2021 + 1, 0, 1 },
                            Case { "abcd-xx-", "", "", "", 0, 0, 0 },
                            Case { "2021--", "2021", "", "", thisYear - 2021 + 1, 0, 0 } })
            {
                BoundField f (c.stored);
                expectEquals (f.field.yearBox.getText(), juce::String (c.year), c.stored);
                expectEquals (f.field.monthBox.getText(), juce::String (c.month), c.stored);
                expectEquals (f.field.dayBox.getText(), juce::String (c.day), c.stored);
                expectEquals (f.field.yearBox.getSelectedId(), c.yearItem, c.stored);
                expectEquals (f.field.monthBox.getSelectedId(), c.monthId, c.stored);
                expectEquals (f.field.dayBox.getSelectedId(), c.dayId, c.stored);
                // The boxes are filled with dontSendNotification, so comboBoxChanged does not run
                // and "2020-5-3" stays as stored although the boxes now read 2020-05-03.
                expectEquals (f.stored(), juce::String (c.stored), "showing does not rewrite");
            }
        }

        beginTest ("the next choice rewrites the date from what the boxes show");
        {
            // Any choice writes all three parts as shown, so the month that was stored as "5" is
            // written back as "05" along with the new day.
            BoundField padded ("2020-5-3");
            choose (padded.field.dayBox, "04");
            expectEquals (padded.stored(), juce::String ("2020-05-04"));

            // The time after the day made the day box empty. Picking a day then replaces that
            // whole third part, and the time is gone from the property.
            BoundField timed ("2021-03-09T00:00");
            choose (timed.field.dayBox, "12");
            expectEquals (timed.stored(), juce::String ("2021-03-12"));

            BoundField cleared ("2020-01-01");
            for (auto* box : { (juce::ComboBox*) &cleared.field.yearBox,
                               (juce::ComboBox*) &cleared.field.monthBox,
                               (juce::ComboBox*) &cleared.field.dayBox })
                choose (*box, "None");
            expectEquals (cleared.stored(), juce::String());
        }

        beginTest ("a document shown later replaces what the boxes show");
        {
            BoundField f ("2020-01-02");
            // The change comes from outside the field, and the field hears of it only once
            // messages run, hence the pump before the boxes are read.
            f.tree.setProperty ("release_date", "", nullptr);
            pump();
            expectEquals (f.field.yearBox.getText() + f.field.monthBox.getText() + f.field.dayBox.getText(),
                          juce::String());
            f.tree.setProperty ("release_date", "1999-12-31", nullptr);
            pump();
            expectEquals (f.field.dayBox.getSelectedId(), 31);
        }

        beginTest ("the caption takes its width and the boxes share the rest, 15 pixels apart");
        {
            DateField field ("Date Mastered", 150, false);
            field.setSize (500, 30);
            // The caption takes 150 of 500, which leaves 350. Two gaps of 15 leave 320 for the
            // boxes, or 106 each, so they start at 150, 271 and 392, and the 2 pixels lost in
            // rounding stay free at the right.
            expect (field.label.getBounds() == juce::Rectangle<int> (0, 0, 150, 30));
            expect (field.yearBox.getBounds() == juce::Rectangle<int> (150, 0, 106, 30));
            expect (field.monthBox.getBounds() == juce::Rectangle<int> (271, 0, 106, 30));
            expect (field.dayBox.getBounds() == juce::Rectangle<int> (392, 0, 106, 30));

            // Narrower than its caption, the field gives the caption all 100 pixels and the boxes
            // shrink to no width instead of reaching past the edge.
            field.setSize (100, 30);
            expectEquals (field.label.getWidth(), 100);
            expect (field.dayBox.getRight() <= 100);
        }

        beginTest ("narrow, each box still shows its whole text: the year its four digits");
        {
            // The participant editor's right column at the smallest window.
            BoundField f ("2026-12-17");

            // Less the caption of 150, these widths leave 200, 230 and 350 pixels for the three
            // boxes and their gaps.
            for (const auto width : { 350, 380, 500 })
            {
                f.field.setSize (width, 24);

                for (auto* box : { (juce::ComboBox*) &f.field.yearBox,
                                   (juce::ComboBox*) &f.field.monthBox,
                                   (juce::ComboBox*) &f.field.dayBox })
                {
                    juce::Label* text = nullptr;
                    // A juce::ComboBox shows its text in a child label, and that label's inner
                    // width decides whether the text fits, not the width of the box.
                    for (auto* child : box->getChildren())
                        if (auto* label = dynamic_cast<juce::Label*> (child))
                            text = label;

                    expect (text != nullptr);
                    // A failed expect does not stop the test, so the null case has to be skipped
                    // before the label is used.
                    if (text == nullptr)
                        continue;

                    const auto room = text->getBorderSize().subtractedFrom (text->getLocalBounds()).getWidth();
                    const auto needed = text->getFont().getStringWidthFloat (box->getText());
                    expect (room >= needed,
                            "at " + juce::String (width) + ": \"" + box->getText() + "\" needs "
                                + juce::String (needed, 1) + " px, has " + juce::String (room));
                    // Making room for the text must not push a box past the field's right edge or
                    // over the caption.
                    expect (box->getRight() <= width && box->getX() >= f.field.label.getRight());
                }
            }
        }

        beginTest ("the link has its own line under the boxes, which keep the height of a field");
        {
            BoundField f ("1999-12-31", true);
            expect (f.field.todayLink != nullptr);
            // A field's usual 24 pixels plus the link's own line of 20, so the boxes and the
            // caption must still come out 24 high.
            f.field.setSize (350, 24 + DateField::linkLineHeight);
            expectEquals (f.field.yearBox.getHeight(), 24);
            expectEquals (f.field.label.getHeight(), 24);

            auto& link = *f.field.todayLink;
            expect (link.getY() >= f.field.yearBox.getBottom());
            expect (link.getBottom() <= f.field.getHeight());
            expectEquals (link.getX(), f.field.yearBox.getX());
            expect (link.getHeight() >= 18, "a readable line: " + juce::String (link.getHeight()));
            const auto textWidth = DateField::getLinkFont().getStringWidthFloat (link.getButtonText());
            expect (link.getWidth() >= textWidth && link.getWidth() < textWidth + 20,
                    "as wide as its text: " + juce::String (link.getWidth()));

            // The click is delivered through the message loop, so the new date can be read only
            // after the pump. It has to replace the stored 1999 date in the property and in the
            // boxes.
            link.triggerClick();
            pump();
            const auto today = juce::Time::getCurrentTime();
            expectEquals (f.stored(), today.formatted ("%Y-%m-%d"));
            expectEquals (f.field.dayBox.getSelectedId(), today.getDayOfMonth());
        }
    }
};

// Constructing a juce::UnitTest adds it to the list that test runners read, so this object is all
// that is needed to have the test run.
static DateFieldTest dateFieldTest;
} // namespace brvn
