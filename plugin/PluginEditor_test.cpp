/*
 * Tests how the editor window opens, moves between screens, reloads after an import and hands
 * unsaved input over to the next window. Most cases open the real editor on a fixture's state
 * tree, click or navigate, and then compare the visible children and the tree's currentComponent
 * with what is expected. StagingScreen stands in for a wizard screen where a test needs to count
 * loads or look at single undo steps, and PropertyWrites counts changes in the tree.
 */
#include "frame/QXBaseComponent.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
using brvn::pluginTests::EditorFixture;

/** A wizard screen that keeps its input in two fields and writes it back through the second
    undo manager when it is destroyed, as the real screens do. */
struct StagingScreen final : QXBaseComponent
{
    StagingScreen (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
        : QXBaseComponent (root, first, second)
    {
        for (auto* field : { &tempo, &key })
            addAndMakeVisible (field);

        nextButton.setVisible (true);
        cancelButton.setVisible (true);
        // The first load, so a newly built screen has loads == 1. The class is final, so the
        // virtual call in the constructor reaches the version below.
        loadComponentsDataFromValueTree();
    }

    // Both writes go into whatever transaction is open on the second undo manager, since none is
    // begun here. The tree and the undo managers must therefore outlive the screen.
    ~StagingScreen() override
    {
        editSongInfoGroup.setProperty (PluginStateIds::tempo, tempo.getText(), &screenUndoManager);
        editSongInfoGroup.setProperty (PluginStateIds::keySignature, key.getText(), &screenUndoManager);
    }

    void resized() override
    {
        QXBaseComponent::resized();
        tempo.setBounds (60, 200, 300, 40);
        key.setBounds (60, 260, 300, 40);
    }

    // Clearing the history leaves the values in the tree and takes away the means to undo them,
    // which is how Next keeps a step.
    void handleNextButtonClick() override { screenUndoManager.clearUndoHistory(); }
    void handleCancelButtonClick() override
    {
        // Undoing changes the tree alone, so the fields are loaded again afterwards. Without that
        // they would still hold the cancelled text, and the destructor would write it back.
        screenUndoManager.undoCurrentTransactionOnly();
        loadComponentsDataFromValueTree();
    }
    void handleSkipButtonClick() override {}
    void handleHomeButtonClick() override {}

    void loadComponentsDataFromValueTree() override
    {
        // Counted so that a test can tell a reload from a field that merely happens to hold the
        // right text.
        ++loads;
        tempo.setText (editSongInfoGroup[PluginStateIds::tempo].toString(), juce::dontSendNotification);
        key.setText (editSongInfoGroup[PluginStateIds::keySignature].toString(), juce::dontSendNotification);
    }

    juce::TextEditor tempo, key;
    int loads = 0;
};

/** Counts the changes of one property anywhere under a tree. */
struct PropertyWrites final : juce::ValueTree::Listener
{
    // A listener belongs to the ValueTree object it was added to, not to the data that several
    // such objects share. The reference makes sure it is removed from that same object, which has
    // to outlive this one.
    PropertyWrites (juce::ValueTree& t, const juce::Identifier& p) : tree (t), property (p) { tree.addListener (this); }
    ~PropertyWrites() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed) override
    {
        count += changed == property ? 1 : 0;
    }

    juce::ValueTree& tree;
    juce::Identifier property;
    int count = 0;
};

// The names a tree may hold, used both as test cases and to tell a known name from an unknown one.
// The editor has one child more, the message overlay, which has no id.
const juce::StringArray allIds { ids::unionScreen,
                                 ids::recordLabel,
                                 ids::session,
                                 ids::creditSession,
                                 ids::samples,
                                 ids::recordingInfo1,
                                 ids::creditScreen,
                                 ids::addCreditSearch,
                                 ids::addCreditRoles,
                                 ids::unionInfo,
                                 ids::recordingStudio,
                                 ids::songwriter,
                                 ids::roleStudioDisplay,
                                 ids::addStudioRoles,
                                 ids::exitCredit,
                                 ids::recordingInfo3,
                                 ids::lyrics,
                                 ids::menu,
                                 ids::exportSend,
                                 ids::login,
                                 ids::deleteCredit,
                                 ids::notes };
} // namespace

// The first four tests run on the real editor, the fourth with a StagingScreen beside it; the last
// puts a StagingScreen alone into a plain test window with its own tree and undo managers.
class PluginEditorTest final : public juce::UnitTest
{
public:
    PluginEditorTest() : juce::UnitTest ("Plug-in editor", "corvina") {}

    void runTest() override
    {
        beginTest ("the window opens on the screen the tree names, over the credit list where it is no screen itself");
        {
            expectEquals (allIds.size(), 22);
            juce::StringArray cases (allIds);
            // Three cases without a matching child: an empty name, no property at all (the marker
            // is turned into a removal below) and a name no screen has. With the 22 ids that makes
            // 25 windows.
            cases.addArray ({ "", "<missing>", "ScreenOfAnotherVersion" });

            for (const auto& named : cases)
            {
                EditorFixture fixture;

                if (named == "<missing>")
                    fixture.root().removeProperty (PluginStateIds::currentComponent, nullptr);
                else
                    fixture.root().setProperty (PluginStateIds::currentComponent, named, nullptr);

                // Read before the window opens, so that a write made while opening would show up
                // in the comparison below.
                const auto before = fixture.root()[PluginStateIds::currentComponent];
                fixture.open();

                juce::StringArray expected;

                // A screen that covers the window stands alone, a known pop-up or overlay lies
                // over the credit list, and anything else falls back to the credit list. The menu,
                // for example, expects the credit screen and then the menu.
                if (navigation::coversWindow (named))
                    expected.add (named);
                else if (allIds.contains (named))
                    expected.addArray ({ ids::creditScreen, named });
                else
                    expected.add (ids::creditScreen);

                expectEquals (fixture.visibleChildren().joinIntoString (","), expected.joinIntoString (","), named);
                expect (fixture.root()[PluginStateIds::currentComponent] == before, "nothing written for " + named);
                // The menu keeps its place off the left edge even in the case where it is the
                // named child.
                expect (fixture.child (ids::menu).getBounds() == juce::Rectangle<int> (-451, 0, 451, 700), named);
                expect (fixture.editor->getBounds().getWidth() == 451 && fixture.editor->getHeight() == 700);
                expect (fixture.child (ids::creditScreen).getBounds() == juce::Rectangle<int> (0, 0, 451, 700));
            }
        }

        beginTest ("the sign-in screen named by the tree leaves a named wizard screen behind when it hides");
        {
            EditorFixture fixture;
            fixture.root().setProperty (PluginStateIds::currentComponent, ids::login, nullptr);
            fixture.open();
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen + "," + ids::login);

            auto& login = fixture.childAs<LoginComponent> (ids::login);
            // Hiding the sign-in screen must also move currentComponent off it, or the next window
            // would open on sign-in again.
            fixture.click (login.cancelButton);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen);
            expectEquals (fixture.root()[PluginStateIds::currentComponent].toString(), ids::creditScreen);

            // A refused session while another screen shows: that screen becomes current again.
            fixture.childAs<QXBaseComponent> (ids::creditScreen).navigateToNextComponent (ids::samples);
            brvn::signOutAfterRefusal (fixture.root());
            login.setVisible (true);
            fixture.click (login.cancelButton);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::samples);
            expectEquals (fixture.root()[PluginStateIds::currentComponent].toString(), ids::samples);
        }

        beginTest ("navigation hides every child of the editor but the target and writes currentComponent once");
        {
            EditorFixture fixture;
            fixture.open();
            auto& credits = fixture.childAs<QXBaseComponent> (ids::creditScreen);

            // Five overlays and the message are raised at once, so the navigation below has
            // something to hide besides the credit screen.
            for (const auto& overlay : { ids::menu, ids::exitCredit, ids::exportSend, ids::deleteCredit, ids::notes })
                fixture.child (overlay).setVisible (true);
            for (auto* c : fixture.editor->getChildren())
                if (auto* messages = dynamic_cast<GenericMessageComponent*> (c))
                    messages->showMessage ("EMAIL INVITE SENT", "sent");

            // Created after the window has opened, so it counts what navigation writes and nothing
            // from the opening.
            PropertyWrites writes (fixture.root(), PluginStateIds::currentComponent);
            credits.navigateToNextComponent (ids::recordingInfo3);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::recordingInfo3);
            expectEquals (writes.count, 1);
            expectEquals (fixture.root()[PluginStateIds::currentComponent].toString(), ids::recordingInfo3);

            // To the screen already shown: shown again, nothing written.
            fixture.childAs<QXBaseComponent> (ids::recordingInfo3).navigateToNextComponent (ids::recordingInfo3);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::recordingInfo3);
            expectEquals (writes.count, 1);

            // The credit wizard's home asks first and leaves everything else as it is.
            fixture.childAs<QXBaseComponent> (ids::recordingInfo3).navigateToNextComponent (ids::addCreditRoles);
            // The click lands on the home button of the credit roles screen. The exit pop-up
            // appears above that screen, and currentComponent stays on it because the user has not
            // yet answered.
            fixture.window.click (fixture.child (ids::addCreditRoles), { 75, 40 });
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::addCreditRoles + "," + ids::exitCredit);
            expectEquals (fixture.root()[PluginStateIds::currentComponent].toString(), ids::addCreditRoles);
        }

        beginTest ("screens reload after an import only, shown or hidden, with fresh group trees");
        {
            EditorFixture fixture;
            fixture.open();
            // This screen is not added to the window, so it is never shown. It is declared after
            // the fixture and so destroyed before it, while the tree its destructor writes to
            // still exists.
            StagingScreen hidden (
                fixture.root(), fixture.processor.getFirstUndoManager(), fixture.processor.getSecondUndoManager());
            fixture.root()
                .getChildWithName (PluginStateIds::EditSongInfoGroup)
                .setProperty (PluginStateIds::tempo, "90", nullptr);
            fixture.root().setProperty (PluginStateIds::hasBeenSent, true, nullptr);
            // Neither the tempo set directly in the tree nor hasBeenSent causes a load: the count
            // stays 1 and the field stays empty although the tree holds 90.
            expectEquals (hidden.loads, 1);
            expectEquals (hidden.tempo.getText(), juce::String());

            auto imported = pluginState::createDefaultState();
            imported.getChildWithName (PluginStateIds::EditSongInfoGroup)
                .setProperty (PluginStateIds::tempo, "128", nullptr);
            // The content is replaced before the toggle announces the import, so that the reload
            // finds the new values. Both steps together add a single load, from 1 to 2, and the
            // field showing 128 proves that the screen reads the imported group.
            pluginState::replaceContent (fixture.root(), imported);
            fixture.root().setProperty (PluginStateIds::loadFromRINRefreshToggle, true, nullptr);
            expectEquals (hidden.loads, 2);
            expectEquals (hidden.tempo.getText(), juce::String ("128"));
        }

        beginTest (
            "input held at closing comes back as one second-undo-manager step that Cancel undoes and Next keeps");
        {
            // The tree, the undo managers and the window are declared before the screen, so they
            // are still there when its destructor writes for the last time.
            auto root = pluginState::createDefaultState();
            juce::UndoManager first, second;
            brvn::widgetTests::TestWindow window (451, 700);
            window.show();

            const auto reopen = [&] (std::unique_ptr<StagingScreen>& screen)
            {
                // As the editor does when the window closes and opens again: the step's
                // transaction goes on.
                screen = nullptr;
                // The old screen has to be gone before this one is built, because its destructor
                // puts the typed text into the tree. Assigning the new screen straight over the
                // old one would build it first, and it would load the fields without that text.
                screen = std::make_unique<StagingScreen> (root, first, second);
                window.addAndMakeVisible (*screen);
                screen->setBounds (0, 0, 451, 700);
                brvn::widgetTests::pump (100); // painted, so that the buttons' pictures take part in hit tests
            };

            auto screen = std::make_unique<StagingScreen> (root, first, second);
            window.addAndMakeVisible (*screen);
            screen->setBounds (0, 0, 451, 700);
            // Typing changes the text boxes alone; nothing reaches the tree until the screen is
            // destroyed in reopen().
            window.focus (screen->tempo);
            window.typeKeys ("120");
            window.focus (screen->key);
            window.typeKeys ("F#m");

            reopen (screen);
            expectEquals (screen->tempo.getText(), juce::String ("120"));
            expectEquals (screen->key.getText(), juce::String ("F#m"));
            // One action for each field, 120 and F#m, in a single transaction, so one Cancel takes
            // both back.
            expectEquals (second.getNumActionsInCurrentTransaction(), 2);

            window.click (*screen, { 89, 659 }); // CANCEL
            expectEquals (screen->tempo.getText(), juce::String());
            expectEquals (screen->key.getText(), juce::String());
            // Cancel undid the only transaction there was, so nothing older is left to undo. The
            // first undo manager was not involved at all.
            expect (! second.canUndo(), "the one step is gone");
            expect (! first.canUndo());

            window.focus (screen->tempo);
            window.typeKeys ("96");
            // Here too the 96 reaches the tree through the old screen's destructor, as an undoable
            // change that Next then makes final.
            reopen (screen);
            window.click (*screen, { 344, 660 }); // NEXT
            expect (! second.canUndo(), "Next keeps it");
            expectEquals (root.getChildWithName (PluginStateIds::EditSongInfoGroup)[PluginStateIds::tempo].toString(),
                          juce::String ("96"));
            // The window does not own the screen, so it lets go of it while both still exist.
            window.removeAllChildren();
        }
    }
};

// Constructing the object enters the test in JUCE's list of unit tests, from which a runner picks
// it up.
static PluginEditorTest pluginEditorTest;
