/*
 * Shows each listed screen with a filled project and looks for text controls that would draw a
 * missing glyph as a box. The words come from the shared glyph helpers, which also walk through
 * the controls of the fixture's editor and report the ones that fail. A screen passes when that
 * report is empty and at least one control was checked.
 */
#include "bridge/BridgeTestFixtures.h"
#include "frame/testing/RestoredProjectFixture.h"

#include <brvn_fonts/testing/brvn_GlyphBoxes.h>

namespace
{
namespace screenIds = navigation::ids;
} // namespace

/** Every screen of the plug-in, each text control on it (labels, fields, combo boxes and their
    menus, buttons) given a word of every script in turn: none is drawn as a box. */
class ScriptNamesOnEveryScreenTest final : public juce::UnitTest
{
public:
    ScriptNamesOnEveryScreenTest() : juce::UnitTest ("Names in every script on every plug-in screen", "corvina") {}

    void runTest() override
    {
        beginTest ("every text control of every screen draws a word of every script without a box");

        // Fetched once and used for all the screens, so they are measured against the same words.
        const auto words = brvn::glyphTests::wordsOfEveryScript();
        for (const auto* screen : { &screenIds::creditScreen,
                                    &screenIds::addCreditSearch,
                                    &screenIds::addCreditRoles,
                                    &screenIds::unionScreen,
                                    &screenIds::unionInfo,
                                    &screenIds::songwriter,
                                    &screenIds::notes,
                                    &screenIds::exitCredit,
                                    &screenIds::deleteCredit,
                                    &screenIds::recordLabel,
                                    &screenIds::session,
                                    &screenIds::creditSession,
                                    &screenIds::samples,
                                    &screenIds::recordingInfo1,
                                    &screenIds::recordingInfo3,
                                    &screenIds::recordingStudio,
                                    &screenIds::roleStudioDisplay,
                                    &screenIds::addStudioRoles,
                                    &screenIds::lyrics,
                                    &screenIds::menu,
                                    &screenIds::exportSend,
                                    &screenIds::login })
        {
            // Every screen gets a new project and a new editor, so words put into one screen's
            // controls cannot carry over to the next.
            brvn::pluginTests::RestoredProject fixture (bridgeFixtures::makeFullProject(), *screen, "Ann Lee");
            // Filled in by controlsDrawingBoxes through the pointer. The report is compared as
            // joined text, not by its size, so a failure prints the controls concerned.
            int checked = 0;
            expectEquals (
                brvn::glyphTests::controlsDrawingBoxes (*fixture.editor, words, &checked).joinIntoString ("\n"),
                juce::String(),
                *screen);
            // An empty report is also what a screen without a single text control would give, so
            // the count has to be above zero for the result to mean anything.
            expect (checked > 0, *screen);
            logMessage (*screen + ": " + juce::String (checked) + " controls");
        }
    }
};

static ScriptNamesOnEveryScreenTest scriptNamesOnEveryScreenTest;
