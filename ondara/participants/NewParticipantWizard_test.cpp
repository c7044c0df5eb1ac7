/*
 * Drives the wizard with simulated keys, clicks and focus changes and checks what its controls
 * then hold. The interactive cases build a Document and a Page over its profiles; the page's
 * callbacks record look-ups, chosen profiles and cancellations, which the case reads back as
 * joined strings and a count. JUCE posts text changes and triggered clicks as messages, so a case
 * calls pump() before it reads their effect. The layout case checks a bare wizard at a fixed size,
 * without a page.
 */
#include "NewParticipantWizard.h"
#include "ParticipantTestFixture.h"

namespace participantTests
{
class NewParticipantWizardTest final : public juce::UnitTest
{
public:
    NewParticipantWizardTest() : juce::UnitTest ("New participant wizard", "participants") {}

    /** The wizard in a window, its controls wired as the participant list wires them. */
    struct Page
    {
        // The callbacks capture this, so a page must stay where it was built, and the document
        // must outlive it.
        explicit Page (Document& d) : doc (d), wizard (d.profiles)
        {
            window.addAndMakeVisible (wizard);
            wizard.setBounds (window.getLocalBounds());

            // A card number anywhere in the text submits it without a click on Next. The button is
            // enabled first because JUCE drops a triggered click that reaches a disabled button.
            wizard.emailEditor->onTextChange = [this]
            {
                if (brvn::IdCardHelpers::containsIdCardNumber (wizard.emailEditor->getText()))
                {
                    wizard.nextButton->setEnabled (true);
                    wizard.nextButton->triggerClick();
                }
            };

            wizard.nextButton->onClick = [this]
            {
                // The text is read before the field is cleared. The suffix records the state of
                // the toggle at the moment of the click, so one string shows both inputs of a
                // look-up.
                lookups.add (wizard.emailEditor->getText() + (wizard.inviteToggle->getToggleState() ? " +invite" : ""));
                wizard.emailEditor->clear();
                wizard.nextButton->setEnabled (false);
            };

            wizard.cancelButton->onClick = [this] { ++cancels; };
            wizard.profileBox->onProfileSelected = [this] (brvn::LocalProfile& profile)
            { chosen.add (profile.profile_name.get()); };
            window.show();
            // The first case types straight away, so the e-mail field needs the focus from the
            // start.
            window.focus (*wizard.emailEditor);
        }

        Document& doc;
        // Declared before the window and the wizard, so it is set up before them and goes away
        // after them.
        ScopedProgramLook look;
        brvn::widgetTests::TestWindow window { 900, 330 };
        NewParticipantWizard wizard;
        juce::StringArray lookups, chosen;
        int cancels = 0;
    };

    void runTest() override
    {
        beginTest (
            "\"Next >\" follows the e-mail test; Return submits a valid address only; the invite flag goes along");
        {
            Document doc;
            Page page (doc);
            auto& next = *page.wizard.nextButton;
            expect (! next.isEnabled());
            expect (page.wizard.inviteToggle->getToggleState());

            struct Step
            {
                const char* typed;
                bool enabled;
            };

            for (auto step : { Step { "ada@example", false }, Step { ".o", true }, Step { ".", false } })
            {
                page.window.typeKeys (step.typed);
                expect (next.isEnabled() == step.enabled, step.typed);
            }

            page.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            expect (page.lookups.isEmpty(), "Return with an invalid address does nothing");

            page.window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
            page.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expectEquals (str (page.lookups), juce::String ("ada@example.o +invite"));
            expectEquals (page.wizard.emailEditor->getText(), juce::String());
            expect (! next.isEnabled());

            // setText() posts its change message too, so Next is tested only after the pump.
            page.wizard.emailEditor->setText ("@example.org");
            pump();
            expect (! next.isEnabled(), "a text that starts with @");

            // Switches the invitation off, so the second look-up is recorded without the suffix.
            page.window.click (*page.wizard.inviteToggle);
            page.wizard.emailEditor->setText ("bo@example.org");
            pump();
            page.window.click (next);
            expectEquals (str (page.lookups), juce::String ("ada@example.o +invite|bo@example.org"));
            saveScreenshot (page.window, "new_participant_wizard");
        }

        beginTest ("a pasted card number is looked up at once; Escape cancels without modifiers only");
        {
            Document doc;
            Page page (doc);
            page.wizard.emailEditor->insertTextAtCaret ("see 12:34:56789");
            // Two messages follow each other here: the text change, and then the click that its
            // handler triggers.
            pump (50);
            expectEquals (str (page.lookups), juce::String ("see 12:34:56789 +invite"));

            // Called directly, so that the returned value shows whether the key was taken. With
            // Shift the wizard must pass Escape on and cancel nothing.
            expect (! page.wizard.keyPressed (
                juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
            pump();
            expectEquals (page.cancels, 0);
            expect (page.wizard.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
            pump();
            expectEquals (page.cancels, 1);
            // The look-up above cleared the field and switched Next off, so Return has nothing to
            // submit and must be passed on.
            expect (! page.wizard.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)),
                    "Return is left alone while Next is off");
        }

        beginTest ("the profile search lists the saved names and selects the later of two profiles of one name");
        {
            Document doc;
            auto a = doc.add ("First", { { "Vocals", "Lead Vocals" } });
            doc.profiles.addProfile (brvn::LocalProfile ("Zed", a), false, false, {});
            doc.profiles.addProfile (brvn::LocalProfile ("Shared", a), false, false, {});
            // Two profiles of one name: only a file can hold them.
            doc.profiles.profiles.tree.appendChild (brvn::LocalProfile ("Shared", a).tree, nullptr);
            Page page (doc);

            page.window.click (*page.wizard.profileSearchButton);
            // This pointer is good only while the search is open: choosing an item destroys the
            // box, so the later checks go through the wizard's own pointer.
            auto* search = page.wizard.profileSearchBox.get();
            expect (search != nullptr);
            // Makes the search behave the same whether or not the test program is the active
            // application.
            search->isApplicationActive = [] { return true; };
            expectEquals (str (juce::StringArray (
                              [&]
                              {
                                  // The expected order is that of the profiles in storage, with
                                  // "Zed" first and the repeated name kept twice.
                                  juce::StringArray s;
                                  for (auto& i : search->items)
                                      s.add (i.text);
                                  return s;
                              }())),
                          juce::String ("Zed|Shared|Shared"));

            // Typed in lower case, to show that the search for "Shared" ignores case.
            page.window.typeKeys ("sha");
            expect (search->isMenuVisible());
            page.window.click (*search->popup->listBox, { 50, 11 });
            pump (50);
            expect (page.wizard.profileSearchBox == nullptr);
            expectEquals (page.wizard.profileBox->getText(), juce::String ("Shared"));
            // Both items show the same text, so only the item id tells which of the two was
            // selected.
            expectEquals (page.wizard.profileBox->getSelectedId(),
                          page.wizard.profileBox->getItemId (1),
                          "the later item of the name");
            expectEquals (str (page.chosen), juce::String ("Shared"), "reported once");

            page.window.click (*page.wizard.profileSearchButton);
            expect (page.wizard.profileSearchBox != nullptr);
            page.window.moveFocusAway();
            pump (50);
            expect (page.wizard.profileSearchBox == nullptr, "leaving the search closes it");
        }

        beginTest ("layout");
        {
            Document doc;
            NewParticipantWizard wizard (doc.profiles);
            wizard.setBounds (0, 0, 900, 330);
            expectEquals (str (wizard.titleLabel->getBounds()), str ({ 30, 30, 450, 40 }));
            // The box ends at 480 + 345 = 825, where the search button starts; that ends at 870,
            // 30 short of the right edge.
            expectEquals (str (wizard.profileBox->getBounds()), str ({ 480, 50, 345, 30 }));
            expectEquals (str (wizard.profileSearchButton->getBounds()), str ({ 825, 50, 45, 30 }));
            expectEquals (str (wizard.emailEditor->getBounds()), str ({ 230, 140, 450, 30 }));
            expectEquals (str (wizard.inviteToggle->getBounds()), str ({ 230, 180, 200, 30 }));
            // The buttons run leftwards from 870 with gaps of 10: Next starts at 780, the manual
            // button ends at 770 and Cancel ends at 600.
            expectEquals (str (wizard.nextButton->getBounds()), str ({ 780, 260, 90, 40 }));
            expectEquals (str (wizard.enterManuallyButton->getBounds()), str ({ 610, 260, 160, 40 }));
            expectEquals (str (wizard.cancelButton->getBounds()), str ({ 510, 260, 90, 40 }));
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list, from which a test runner takes it.
static NewParticipantWizardTest newParticipantWizardTest;
} // namespace participantTests
