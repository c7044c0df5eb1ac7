#include "RecordLabelComponent.h"
#include "bridge/BridgeTestFixtures.h"
#include "frame/testing/EditorTestFixture.h"
#include "web/testing/PluginStandInFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** A signed-in editor on a full project, with the stand-in service. */
struct LabelSend : brvn::pluginTests::EditorFixture
{
    LabelSend()
    {
        // The login and the project content are in place before the editor opens, so it starts
        // signed in and filled.
        storeLogin ("demo@mirola.test", cloud.signIn ("demo@mirola.test"));
        pluginState::replaceContent (root(), bridgeFixtures::makeFullProject());
        open();
    }

    RecordLabelComponent& screen() { return childAs<RecordLabelComponent> (ids::recordLabel); }

    /** The label screen: Record Label, a search, then the row of this name or, when empty, the
        typed text added as a new name; Next. */
    void chooseLabel (const juce::String& search, const juce::String& rowName)
    {
        screen().navigateToNextComponent (ids::recordLabel);
        brvn::widgetTests::pump (60);

        // The project may already hold a label answer, as it does in the second round; clicking
        // then would untick the box and hide the table.
        if (! screen().recordLabelToggle.getToggleState())
            click (screen().recordLabelToggle);

        type (screen().labelTable.searchEditor, search);
        brvn::widgetTests::pump();
        auto& table = screen().labelTable;

        if (rowName.isEmpty())
            click (table.addToggle);
        else
            for (auto* row : table.rows)
                if (row->labelName == rowName)
                    click (row->toggle);

        // The click's messages must arrive first: they enable Next and set the flag that it
        // stores.
        brvn::widgetTests::pump();
        window.click (screen(), { 344, 660 });
        brvn::widgetTests::pump();
    }

    /** Sends the project from the menu's export screen and returns the flag the service got. */
    juce::var sentFlag()
    {
        child (ids::menu).setTopLeftPosition (0, 0);
        child (ids::menu).setVisible (true);
        click (childAs<MenuComponent> (ids::menu).exportSendButton);
        auto& exportScreen = childAs<ExportSendComponent> (ids::exportSend);
        auto& popup = exportScreen.sendPopup;

        // The popup counts as open when it is visible with its top at 397; if it already is, the
        // button is left alone.
        if (! (popup.isVisible() && popup.getY() == 397))
            click (exportScreen.sendButton);

        brvn::testing::pumpUntil ([&] { return exportScreen.sendPopup.getY() == 397; }, 1000);
        type (exportScreen.sendPopup.emailField, "demo@mirola.test");
        brvn::widgetTests::pump (50);
        // Emptied before the send, so the wait below ends on this recording. Otherwise the second
        // send would at once read the result of the first.
        cloud.service.setState ("corvina.last-recording", "");
        click (exportScreen.sendPopup.sendButton);
        brvn::testing::pumpUntil ([this] { return ! cloud.service.getState ("corvina.last-recording").empty(); }, 5000);
        requestWindowsClosed();

        const auto recording =
            juce::JSON::parse (juce::String::fromUTF8 (cloud.service.getState ("corvina.last-recording").c_str()));
        auto flag = find (recording);
        // Goes back to the credit screen, so another chooseLabel can follow.
        navigation::showScreen (editor.get(), root(), ids::creditScreen);
        brvn::widgetTests::pump();
        return flag;
    }

    /** The first "hasUnregisteredRecordLabel" anywhere in the JSON. */
    static juce::var find (const juce::var& value)
    {
        if (auto* object = value.getDynamicObject())
        {
            if (object->hasProperty ("hasUnregisteredRecordLabel"))
                return object->getProperty ("hasUnregisteredRecordLabel");

            for (const auto& property : object->getProperties())
                if (auto found = find (property.value); ! found.isVoid())
                    return found;
        }
        else if (auto* array = value.getArray())
        {
            for (const auto& item : *array)
                if (auto found = find (item); ! found.isVoid())
                    return found;
        }

        return {};
    }

    brvn::pluginTests::StandInFixture cloud;
};
} // namespace

class RecordLabelSendStandInTest final : public juce::UnitTest
{
public:
    RecordLabelSendStandInTest() : juce::UnitTest ("Plug-in record label sent", "corvina") {}

    void runTest() override
    {
        beginTest ("a label picked from the list is sent as registered, a typed new one as unregistered");
        {
            LabelSend fixture;
            fixture.chooseLabel ("sub", "Sub Pop");
            // A ValueTree is a handle to shared data, so this one also shows the name stored by
            // the second choice.
            const auto info = fixture.root().getChildWithName (stateIds::EditSongInfoGroup);
            expectEquals (info[stateIds::recordLabelName].toString(), juce::String ("Sub Pop"));
            const auto registered = fixture.sentFlag();
            // Requires a real boolean, so a missing flag fails here instead of passing as false.
            expect (registered.isBool() && ! static_cast<bool> (registered), registered.toString());

            fixture.chooseLabel ("Basement Tapes Collective", {});
            expectEquals (info[stateIds::recordLabelName].toString(), juce::String ("Basement Tapes Collective"));
            const auto unregistered = fixture.sentFlag();
            expect (unregistered.isBool() && static_cast<bool> (unregistered), unregistered.toString());
        }
    }
};

static RecordLabelSendStandInTest recordLabelSendStandInTest;
