#include "credits/CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"
#include "web/testing/PluginStandInFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** What of the process's windows and requests there is: a request's progress window is a
    top-level window from the moment the request object is made. */
struct Windows
{
    // The initialisers take the snapshot, so declaring a Windows records that moment and the place
    // of the declaration matters.
    int topLevel = juce::TopLevelWindow::getNumTopLevelWindows();
    int onDesktop = juce::Desktop::getInstance().getNumComponents();
    bool modal = juce::Component::getCurrentlyModalComponent() != nullptr;

    // Compares counts, not which windows they are.
    bool operator== (const Windows& other) const
    {
        return topLevel == other.topLevel && onDesktop == other.onDesktop && modal == other.modal;
    }

    juce::String describe() const
    {
        return juce::String (topLevel) + " top-level, " + juce::String (onDesktop) + " on the desktop"
               + (modal ? ", one modal" : "");
    }
};

/** Signed in at the stand-in, with a credit whose address the search step looks up. */
struct SignedInProject : brvn::pluginTests::EditorFixture
{
    SignedInProject()
    {
        // The login, the profile and the credit's address are all in place before any editor is
        // made, so a lookup made too early would have what it needs and would show in the journal.
        // The window is shown here too, so the snapshot taken later already includes it.
        storeLogin ("demo@mirola.test", juce::String (cloud.signIn()));
        cloud.service.setState ("corvina.profile.pat@b.test", R"({"legal_name": "Pat Lee"})");
        auto credit = creditSubtree::addNewCredit (root());
        credit.getChildWithName (stateIds::EmailComponent).setProperty (stateIds::email, "pat@b.test", nullptr);
        window.show();
        brvn::widgetTests::pump (50);
    }

    /** The editor made as a host without a display makes it: never put in a window. */
    void createUnshown() { editor.reset (static_cast<MirolaAudioProcessorEditor*> (processor.createEditorIfNeeded())); }

    // Used whichever screen is current, so every editor must contain the search screen.
    CreditAddWidget& widget() { return childAs<AddCreditScreenSearchComponent> (ids::addCreditSearch).searchWidget; }

    size_t requests() const { return cloud.service.journal().size(); }

    brvn::pluginTests::StandInFixture cloud;
};
} // namespace

class EditorCreationTest final : public juce::UnitTest
{
public:
    EditorCreationTest() : juce::UnitTest ("Plug-in editor creation", "corvina") {}

    void runTest() override
    {
        beginTest ("creating the editor on any screen opens no window and makes no request until it shows");
        {
            SignedInProject fixture;
            const Windows before;
            // Counted from here because setting up the fixture may already have made requests.
            const auto requestsBefore = fixture.requests();

            for (const auto* screen : { &ids::unionScreen,    &ids::recordLabel,
                                        &ids::session,        &ids::creditSession,
                                        &ids::samples,        &ids::recordingInfo1,
                                        &ids::creditScreen,   &ids::addCreditSearch,
                                        &ids::addCreditRoles, &ids::roleStudioDisplay,
                                        &ids::addStudioRoles, &ids::recordingStudio,
                                        &ids::unionInfo,      &ids::songwriter,
                                        &ids::exitCredit,     &ids::recordingInfo3,
                                        &ids::lyrics,         &ids::menu,
                                        &ids::exportSend,     &ids::login,
                                        &ids::deleteCredit,   &ids::notes })
            {
                // Set before the editor is made, so that it is constructed with this screen as the
                // current one.
                fixture.root().setProperty (stateIds::currentComponent, *screen, nullptr);
                fixture.createUnshown();
                brvn::widgetTests::pump (50);

                const Windows now;
                expect (now == before, *screen + ": " + now.describe() + " instead of " + before.describe());
                expect (! fixture.widget().lookupThread.exists(), *screen);
                // createEditorIfNeeded returns an editor that still exists, so the old one must be
                // gone before the next round or no new one would be built.
                fixture.close();
            }

            expectEquals ((int) fixture.requests(), (int) requestsBefore, "no request");

            // Shown, the search step looks the stored address up as it always did.
            fixture.root().setProperty (stateIds::currentComponent, ids::addCreditSearch, nullptr);
            fixture.createUnshown();
            brvn::widgetTests::pump (200);
            expectEquals ((int) fixture.requests(), (int) requestsBefore, "not before it shows");
            // The window is already visible, so adding the editor is the step that makes it show.
            fixture.window.addAndMakeVisible (*fixture.editor);
            expect (brvn::testing::pumpUntil ([&] { return fixture.requests() > requestsBefore; }, 5000),
                    "once it shows");
            expect (fixture.requestWindowsClosed());
            // Leaves time for the name to reach the label and for a second, unwanted lookup to be
            // logged before the count is checked.
            brvn::widgetTests::pump (100);
            expectEquals (fixture.widget().nameLabel.getText(), juce::String ("Pat Lee"));
            expectEquals ((int) fixture.requests(), (int) requestsBefore + 1, "once");
        }
    }
};

static EditorCreationTest editorCreationTest;
