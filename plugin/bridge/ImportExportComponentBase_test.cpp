/*
 * Exercises the import and export base class with temporary files, scripted dialog answers and a
 * small editor-like component tree. The test blocks set up their own trees and undo managers ahead
 * of the components that refer to them, so the components are destroyed first. That a project
 * stayed untouched is shown by comparing the XML text of the whole tree before and after. Dialog
 * answers and the removal of bubbles need the message loop, so the tests pump it before they look
 * at the outcome.
 */
#include "BridgeTestFixtures.h"
#include "ImportExportComponentBase.h"

#include <brvn_gui/brvn_gui.h>
#include <brvn_rin/brvn_rin.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
// Makes the protected bubbleFont and showScreen public, so that the tests can reach them directly.
struct Menu final : ImportExportComponentBase
{
    using ImportExportComponentBase::bubbleFont;
    using ImportExportComponentBase::ImportExportComponentBase;
    using ImportExportComponentBase::showScreen;
};

/** An editor-like parent holding the menu and two screens. */
struct Editor final : juce::Component
{
    Editor (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second) : menu (root, first, second)
    {
        for (auto* screen : { &credits, &lyrics })
            addAndMakeVisible (screen);
        // showScreen picks screens by these IDs; this one has to equal creditScreenComponentId or
        // the credit list would never be found.
        credits.setComponentID ("CreditScreenComponent");
        lyrics.setComponentID ("LyricsComponent");
        menu.setComponentID ("MenuComponent");
        addAndMakeVisible (menu);
        setSize (451, 700);
        // The two plain components do not follow their parent's size as the menu does in
        // parentSizeChanged, so all children get their bounds here.
        for (auto* c : getChildren())
            c->setBounds (getLocalBounds());
    }

    // Declared before the menu and therefore destroyed after it, so a bubble still pointing at
    // credits goes first.
    juce::Component credits, lyrics;
    Menu menu;
};

// Looks at direct children only. A bubble counts for as long as it is a child of the parent,
// visible or not.
int countBubbles (const juce::Component& parent)
{
    int count = 0;
    for (auto* c : parent.getChildren())
        if (dynamic_cast<juce::BubbleMessageComponent*> (c) != nullptr)
            ++count;
    return count;
}
} // namespace

class ImportExportComponentBaseTest final : public juce::UnitTest
{
public:
    ImportExportComponentBaseTest() : juce::UnitTest ("import/export base", "corvina") {}

    void runTest() override
    {
        using namespace bridgeFixtures;

        beginTest ("a file that is not a RIN document changes nothing and says so");
        {
            auto root = makeFullProject();
            // Differs from the credit screen, so a wrong change of screen would show up in the XML
            // comparison.
            root.setProperty (ids::currentComponent, "LyricsComponent", nullptr);
            juce::UndoManager first, second;
            first.beginNewTransaction();
            // Gives the first undo manager a step to lose: if a failed import cleared the
            // histories, canUndo would turn false below.
            child (root, ids::CreditGroup).setProperty (ids::song, "Edited", &first);
            Editor editor (root, first, second);
            // Taken after the edit, so the expected text contains the title "Edited".
            const auto before = root.toXmlString();

            const juce::TemporaryFile notRin (".rin"), otherRoot (".rin");
            expect (notRin.getFile().replaceWithText ("<html><body>not a RIN file</body></html>"));
            expect (otherRoot.getFile().replaceWithText ("<?xml version=\"1.0\"?>\n<rin:Other xmlns:rin=\"x\" "
                                                         "SchemaVersionId=\"f-rin/11\"/>"));

            // Three kinds of failure: an HTML page, XML whose root is rin:Other although it
            // carries a SchemaVersionId, and a path where no file was created.
            for (const auto& file :
                 { notRin.getFile(), otherRoot.getFile(), notRin.getFile().getSiblingFile ("missing.rin") })
            {
                const auto result = editor.menu.importRinFile (file);
                expect (! result.imported, file.getFileName());
                expectEquals (result.message, ImportExportComponentBase::importFailedMessage);
                expectEquals (root.toXmlString(), before);
                // Every screen starts visible here, so a call to showScreen would have hidden
                // these two.
                expect (editor.lyrics.isVisible() && editor.menu.isVisible());
                expect (first.canUndo() && ! second.canUndo());
            }
        }

        beginTest ("a file whose project the host could not give back is not imported, and says why");
        {
            // Lyrics longer than a restored project may hold: taken, the host's next restore
            // would refuse the project.
            auto large = makeFullProject();
            // The repeated text has three characters, so the lyrics are three times the limit: a
            // limit of 1000 would give 3000.
            child (large, ids::LyricsGroup)
                .setProperty (ids::lyrics, juce::String::repeatedString ("la ", pluginState::maxLyricsLength), nullptr);
            const juce::TemporaryFile file (".rin");
            // Written through the bridge and the encoder directly, so the file is a readable RIN
            // document and only the storage check can refuse it.
            expect (brvn::RinXmlEncoder::writeToFile (rinBridge::convertValueTreeToRin (large), file.getFile()));

            auto root = makeFullProject();
            juce::UndoManager first, second;
            Editor editor (root, first, second);
            const auto before = root.toXmlString();
            const auto result = editor.menu.importRinFile (file.getFile());
            expect (! result.imported);
            // Pins the beginning only; the rest of the reason is worded by whyNotStorable.
            expect (result.message.startsWith (ImportExportComponentBase::importFailedMessage + ": its lyrics are "),
                    result.message);
            expectEquals (root.toXmlString(), before);
        }

        beginTest ("the import entry asks for one RIN file without blocking and imports the answer");
        {
            auto source = makeFullProject();
            juce::UndoManager first, second;
            const juce::TemporaryFile rinFile (".rin"), notRin (".rin");
            // The temporary panel lives until the end of this statement and then takes its
            // listener off the source tree.
            expect (ImportExportComponentBase (source, first, second).exportRinFile (rinFile.getFile()));
            expect (notRin.getFile().replaceWithText ("not a RIN file"));

            // Starts from the default state, not the full project, so that the later comparison of
            // participants can only succeed through the import.
            auto root = pluginState::createDefaultState();
            root.setProperty (ids::currentComponent, "LyricsComponent", nullptr);
            Editor editor (root, first, second);
            const auto before = root.toXmlString();

            brvn::FileDialogs::ScriptedAnswers dialogs;
            // The answers are used up in this order, one for each importRin call: a cancel, an
            // unreadable file, a valid one.
            dialogs.cancelNext();
            dialogs.answerNext ({ notRin.getFile() });
            dialogs.answerNext ({ rinFile.getFile() });

            // A cancel: nothing changes and nothing is said.
            editor.menu.importRin (&editor.credits);
            expectEquals (dialogs.requests.size(), 1);
            expectEquals (root.toXmlString(), before); // the answer comes on a later turn, never inside the call
            // A fixed wait, because nothing is expected to happen that could be waited for.
            brvn::testing::pumpFor (100);
            expectEquals (root.toXmlString(), before);
            expectEquals (countBubbles (editor.menu), 0);

            // The reference is used up before the next importRin, which adds a request and may
            // move the array's elements.
            const auto& request = dialogs.requests.getReference (0);
            expect (request.mode == brvn::FileDialogRequest::Mode::openFiles);
            expectEquals (request.title, juce::String ("Select RIN File(s)"));
            expectEquals (request.filePatterns, juce::String ("*.rin"));
            expect (! request.allowMultiple && request.useNativeDialog);

            // A file that cannot be read: the project stays, a bubble says why.
            editor.menu.importRin (&editor.credits);
            // The import's bubble stays until clicked, so the wait cannot miss it.
            expect (brvn::testing::pumpUntil ([&] { return countBubbles (editor.menu) == 1; }));
            expectEquals (root.toXmlString(), before);
            expect (editor.lyrics.isVisible());

            // A RIN file: the project is replaced and the credit list shown.
            editor.menu.importRin (&editor.credits);
            // importRinFile sets this property after replacing the project and clearing the
            // histories, so the new content is in place once it changes.
            expect (brvn::testing::pumpUntil (
                [&] { return root[ids::currentComponent].toString() == "CreditScreenComponent"; }));
            expectEquals (participantSummary (editor.menu.convertValueTreeToRin()),
                          participantSummary (rinBridge::convertValueTreeToRin (source)));
            expect (editor.credits.isVisible() && ! editor.lyrics.isVisible());
            expectEquals (dialogs.requests.size(), 3);

            // A screen that goes while its dialog is open is left alone when the answer comes.
            auto gone = std::make_unique<Menu> (root, first, second);
            // An unreadable file would lead to a bubble, the very step that needs the deleted
            // panel.
            dialogs.answerNext ({ notRin.getFile() });
            gone->importRin();
            // Deleted before the message loop runs again, so the answer finds no panel. The
            // request count below shows that the dialog was opened; beyond that, the test passes
            // by not crashing.
            gone.reset();
            brvn::testing::pumpFor (100);
            expectEquals (dialogs.requests.size(), 4);
        }

        beginTest ("the conversions work on the processor's tree");
        {
            auto root = makeFullProject();
            juce::UndoManager first, second;
            Menu menu (root, first, second);

            const auto rin = menu.convertValueTreeToRin();
            expectEquals (participantSummary (rin), participantSummary (rinBridge::convertValueTreeToRin (root)));

            // ValueTree's == compares the shared node, not the content. Equality afterwards means
            // that the tree was refilled in place, so other holders of the root still see the
            // project.
            const juce::ValueTree sameRoot = root;
            // An empty document gives a project without credits, and replacing goes past both undo
            // managers.
            menu.convertRinToValueTreeAndReplace (brvn::Rin (nullptr));
            expect (root == sameRoot);
            expectEquals (child (root, ids::CreditGroup).getNumChildren(), 0);
            expect (! first.canUndo() && ! second.canUndo());
        }

        beginTest ("showing the credit list hides the other screens and records it");
        {
            auto root = pluginState::createDefaultState();
            root.setProperty (ids::currentComponent, "LyricsComponent", nullptr);
            juce::UndoManager first, second;
            Editor editor (root, first, second);

            editor.menu.showScreen (ImportExportComponentBase::creditScreenComponentId);
            // The menu is a child of the editor like the other screens, so it is hidden as well.
            expect (editor.credits.isVisible() && ! editor.lyrics.isVisible() && ! editor.menu.isVisible());
            expectEquals (root[ids::currentComponent].toString(), juce::String ("CreditScreenComponent"));
            expect (! first.canUndo());
        }

        beginTest ("bubbles in the plug-in's font go away by themselves, also when two are shown");
        {
            auto root = pluginState::createDefaultState();
            juce::UndoManager first, second;
            Editor editor (root, first, second);
            expectEquals (editor.menu.bubbleFont.getTypefaceName(), juce::String ("Saira Condensed"));
            expectEquals (editor.menu.bubbleFont.getHeight(), 28.0f);

            editor.menu.showBubbleMessage (
                "Export to .rin file successful!", editor.credits, 50, juce::BubbleComponent::below);
            editor.menu.showBubbleMessage (
                "Failed to export to .rin file", editor.credits, 50, juce::BubbleComponent::below);
            // Counted before the message loop runs, so neither 50 ms timeout can have removed a
            // bubble yet. Two at once show that the second does not replace the first.
            expectEquals (countBubbles (editor.menu), 2);

            expect (brvn::testing::pumpUntil ([&] { return countBubbles (editor.menu) == 0; }));

            // One still showing when the screen goes is deleted with it (the leak detector would tell).
            editor.menu.showBubbleMessage ("Project sent", editor.credits, 3000, juce::BubbleComponent::below);
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list, from which a test runner takes it.
static ImportExportComponentBaseTest importExportComponentBaseTest;
