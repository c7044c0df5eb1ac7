/*
 * Opens a real main window with the full test document and measures whether its controls fit, at
 * the starting size and again after asking for half of it. For each size it selects the
 * participant tab and then the equipment tab, lets the message loop run so that layout settles,
 * collects the controls from the component tree and compares their areas with those of the
 * components around them. The window is resized in place, so the second round depends on the first
 * leaving its row closed.
 */
#include "shell/ShellTestFixture.h"
#include "participants/ParticipantEditor.h"

namespace ondara::testing
{
/** The participant and equipment tabs in the main window at its first size and at the smallest
    it allows: every control lies whole inside its tab's page and inside each component that
    holds it, and the tab's page never needs to scroll sideways inside the window's own page
    (which does, below its width), so scrolling that one page reaches everything. */
class EditorWindowSizesTest final : public juce::UnitTest
{
public:
    EditorWindowSizesTest() : juce::UnitTest ("Editor tabs at every window size", "ondara") {}

    /** The controls a user clicks or types into, each checked whole; not what they hold inside. */
    static void collectControls (juce::Component& root, juce::Array<juce::Component*>& controls)
    {
        for (auto* child : root.getChildren())
        {
            // A hidden or empty component is skipped along with its children, so controls that are
            // not on display are not judged.
            if (! child->isVisible() || child->getBounds().isEmpty())
                continue;

            // A control ends the descent, so the inner parts of a combo box or text editor, which
            // may rightly extend past its edge, are not collected.
            if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::TextEditor*> (child) != nullptr
                || dynamic_cast<juce::ComboBox*> (child) != nullptr)
                controls.add (child);
            else
                collectControls (*child, controls);
        }
    }

    static juce::String describe (juce::Component& c)
    {
        juce::String text;

        if (auto* button = dynamic_cast<juce::Button*> (&c))
            text = button->getButtonText();

        // A control without button text borrows the first name found, starting with its own and
        // going up through its parents, so that a failure can be traced to a place on the page.
        for (auto* p = &c; p != nullptr && text.isEmpty(); p = p->getParentComponent())
            text = p->getName();

        return juce::String (typeid (c).name()).fromLastOccurrenceOf ("N", false, false) + " \"" + text + "\"";
    }

    /** Every control whole inside each of its parents up to the page. */
    void expectWhole (juce::Component& page, const juce::String& what)
    {
        // Finding no controls is a failure too, or an empty page would pass.
        juce::Array<juce::Component*> controls;
        collectControls (page, controls);
        expect (! controls.isEmpty(), what + ": controls found");
        int cut = 0;

        for (auto* control : controls)
        {
            for (auto* holder = control->getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
            {
                // The control's area in the holder's coordinates, so that the two rectangles can
                // be compared at any depth.
                const auto area = holder->getLocalArea (control, control->getLocalBounds());

                // Counts each holder that cuts a control, so one control cut by two holders adds
                // 2. The first 12 are described in full; with 30 cuts, 12 messages appear and the
                // total below still says 30.
                if (! holder->getLocalBounds().contains (area) && ++cut <= 12)
                    expect (false,
                            what + ": " + describe (*control) + " " + area.toString() + " cut by " + describe (*holder)
                                + " " + holder->getLocalBounds().toString());

                // Stops at the page itself. What lies above it scrolls and may well be smaller
                // than the page.
                if (holder == &page)
                    break;
            }
        }

        expectEquals (cut, 0, what + ": controls cut");
    }

    void runTest() override
    {
        beginTest ("the open participant and the equipment rows, whole at the first and at the smallest size");

        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        window.setTopLeftPosition (0, 0);
        window.setVisible (true);
        auto& main = *window.mainComponent;
        main.loginContainer->setVisible (false);
        main.perform (juce::ApplicationCommandTarget::InvocationInfo (MainCommandIds::showEditor));

        const auto file = fixture.folder.getChildFile ("full.rin");
        brvn::RinXmlEncoder::writeToFile (brvn::rinXmlTest::makeFullDocument(), file);
        auto& editor = main.getEditor();
        editor.loadRinFileWithWarnings (file, true, false);
        pumpFor (200);

        // A copy taken before any resizing, since both sizes in the loop are derived from it.
        const auto first = window.getBounds();
        auto& content = editor.content;

        for (const auto size : { first, first.withSize (first.getWidth() / 2, first.getHeight() / 2) })
        {
            window.setSize (size.getWidth(), size.getHeight());
            // Uses the size the window really has, which need not be the size asked for.
            const auto sizeName = juce::String (size == first ? "first size" : "smallest size") + " "
                                  + juce::String (window.getWidth()) + "x" + juce::String (window.getHeight());

            for (const auto tab : { 2, 3 })
            {
                editor.editorState.selectedTab = tab;
                pumpFor (200);
                const auto what = sizeName + (tab == 2 ? ", participants" : ", equipment");
                juce::Array<ParticipantEditor*> rows;

                if (tab == 2)
                {
                    for (auto* child : content.participants.page->getChildren())
                        if (auto* row = dynamic_cast<ParticipantEditor*> (child))
                            rows.add (row);

                    // Asks for two rows so that an open participant is measured together with a
                    // closed one below it.
                    expect (rows.size() >= 2, what + ": participant rows");
                    if (! rows.isEmpty())
                        rows.getFirst()->setCollapsed (false);
                    pumpFor (300);
                }

                auto* page = content.viewport.getViewedComponent();
                expect (page != nullptr, what);
                if (page == nullptr)
                    continue;

                // Checks the width alone: the page may be taller than its viewport and scroll
                // down, but must not need to scroll sideways.
                expect (page->getWidth() <= content.viewport.getMaximumVisibleWidth(),
                        what + ": the tab's page (" + juce::String (page->getWidth()) + ") fits its viewport's width ("
                            + juce::String (content.viewport.getMaximumVisibleWidth()) + ")");
                expectWhole (*page, what);

                // The window's own page holds the whole tab: scrolling it reaches every part.
                auto* outer = main.getCurrentPage();
                // Compares with the outer page's full bounds, not with the part now visible in the
                // window.
                expect (
                    outer != nullptr
                        && outer->getLocalBounds().contains (outer->getLocalArea (&content, content.getLocalBounds())),
                    what + ": the tab inside the window's page");

                // Closes the row again so that opening it at the next size lays it out afresh.
                if (! rows.isEmpty())
                    rows.getFirst()->setCollapsed (true);
            }
        }
    }
};

// Registers the test with JUCE's list of unit tests when the program starts.
static EditorWindowSizesTest editorWindowSizesTest;
} // namespace ondara::testing
