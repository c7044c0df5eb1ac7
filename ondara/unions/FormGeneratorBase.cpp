/*
 * Runs a union form page once a derived class has handed over its parts: it loads RIN files,
 * resets the form, gates the export and keeps the missing-information marks up to date. setUpPage
 * must come first, because the rest works through the pointers it stores, and tearDownPage must
 * come while those parts still exist. Marks go on when an export click is refused; the value tree
 * callbacks then take them off as the form is filled. Steps that differ between forms go through
 * the pure virtual methods.
 */
#include "FormGeneratorBase.h"

namespace
{
const juce::Colour notificationDotColour { juce::Colours::red };
} // namespace

//==============================================================================
FormOperationsMenu::FormOperationsMenu() { addAndMakeVisible (loadButton); }

void FormOperationsMenu::resized() { stackButtons (*this, getButtons(), buttonHeight); }

//==============================================================================
FormGeneratorBase::FormGeneratorBase (const juce::String& pageName, int maximum)
    : brvn::ViewportChild (pageName), fileLimit (maximum), navigationMenu (std::make_unique<FormNavigationMenu>())
{
}

// Holds only if the derived destructor has called tearDownPage, which empties this handle; by now
// the derived members that parts points to are gone.
FormGeneratorBase::~FormGeneratorBase() { jassert (parts.form == juce::ValueTree()); }

void FormGeneratorBase::setUpPage (const Parts& pageParts, const juce::Array<juce::File>& files)
{
    parts = pageParts;
    loadedRinsComponent = std::make_unique<LoadedRinsComponent> (parts.rinFiles->tree);

    addAndMakeVisible (*navigationMenu);
    addAndMakeVisible (*parts.operationsMenu);
    addAndMakeVisible (*loadedRinsComponent);

    for (auto* button : std::initializer_list<brvn::LightMenuToggleButton*> { &navigationMenu->sessionDetailsButton,
                                                                              &navigationMenu->participantsButton,
                                                                              &parts.operationsMenu->loadButton })
        button->setNotificationDotColour (notificationDotColour);

    addAndMakeVisible (viewport);
    // False leaves ownership with the derived page, so the viewport must let go of the content
    // before it is deleted.
    viewport.setViewedComponent (parts.content, false);

    navigationMenu->sessionDetailsButton.onClick = [this] { parts.content->setActiveComponent (parts.sessionPage); };
    navigationMenu->participantsButton.onClick = [this] { parts.content->setActiveComponent (parts.participantsPage); };
    parts.operationsMenu->loadButton.onClick = [this] { loadFromDialog(); };
    loadedRinsComponent->onCloseAll = [this] { clear(); };

    // A juce listener is attached to this ValueTree object, not to the data it shares, so it has
    // to be removed through the same member in tearDownPage.
    parts.form.addListener (this);
    navigationMenu->sessionDetailsButton.triggerClick();

    // Comes last because loadFiles works on the parts wired above. It also reaches pure virtual
    // methods, which works since setUpPage runs from the derived constructor's body.
    if (! files.isEmpty())
        loadFiles (files);
}

void FormGeneratorBase::tearDownPage()
{
    parts.form.removeListener (this);
    parts.form = {};
    viewport.setViewedComponent (nullptr, false);
}

void FormGeneratorBase::alert (const brvn::AlertWindow::AlertTextInfo& text)
{
    brvn::AlertWindow::alert (text, this, this);
}

FormProgressManager* FormGeneratorBase::getProgressManager() const
{
    return parts.progress != nullptr ? parts.progress->getProgressManager() : nullptr;
}

bool FormGeneratorBase::loadFiles (const juce::Array<juce::File>& files)
{
    if (files.isEmpty())
        return false;

    // Everything is read and checked before the form is touched: a refused selection keeps
    // what was loaded before.
    const auto selection = unionFormLoading::readSelection (
        files, fileLimit, [this] (const brvn::AlertWindow::AlertTextInfo& text) { alert (text); });

    if (! selection.has_value())
        return false;

    // Both checks run while this list is built, so findFormProblem also sees files that
    // findCommonProblem objects to. The common problem stands first, and one alert ends the load.
    for (auto problem : { unionFormLoading::findCommonProblem (selection->files), findFormProblem (selection->files) })
    {
        if (problem.has_value())
        {
            alert (*problem);
            return false;
        }
    }

    clear();
    takeFiles (selection->files);

    for (const auto& entry : unionFormLoading::sortedFileEntries (selection->files))
        parts.rinFiles->addObject (entry);

    parts.studio->showStudios (unionFormLoading::gatherStudioNames (selection->files));
    return true;
}

void FormGeneratorBase::clear()
{
    resetState();
    parts.studio->reset();
    parts.sessionTimes->setSessionTracks ({});
    resetWidgets();
    parts.content->resized();
    resized();
}

void FormGeneratorBase::updateHighlightedFields()
{
    auto* manager = getProgressManager();

    if (manager == nullptr || ! manager->getCurrentStep().isInitialStep())
        setNotificationDot (parts.operationsMenu->loadButton, false);

    auto sessionMissing = false;

    // The call stands to the left of ||, so every section is asked and can drop its marks even
    // after an earlier one was found lacking.
    for (auto* section : getCheckedSections())
        sessionMissing = section->detectEmptyRequiredFields (true) || sessionMissing;

    if (! sessionMissing)
        setNotificationDot (navigationMenu->sessionDetailsButton, false);

    if (! detectEmptyParticipantFields (true))
        setNotificationDot (navigationMenu->participantsButton, false);
}

void FormGeneratorBase::loadFromDialog()
{
    loadChosenFiles ([this] (const juce::Array<juce::File>& files) { return loadFiles (files); }, onFilesChanged);
}

std::optional<brvn::AlertWindow::AlertTextInfo> FormGeneratorBase::findHalfFilledSessionTime()
{
    if (parts.sessionTimes == nullptr)
        return {};

    auto& rows = parts.sessionTimes->timeEditors;

    // Stops at the first block that lacks something, so a second one comes up only at a later
    // export. With a start and no end in the first block, the alert reads "Session time 1 has a
    // start time but no end time. Complete it, then export again."; from the second block on it
    // also offers removal. A block with neither time passes, whatever its tracks.
    for (int i = 0; i < rows.size(); ++i)
    {
        auto& chooser = rows.getUnchecked (i)->timeRangeEditor;
        const auto& block = chooser.sessionTime;
        const auto hasStart = block.start_time.get().isNotEmpty(), hasEnd = block.end_time.get().isNotEmpty();
        juce::String lacking;

        if (hasStart != hasEnd)
            lacking = hasStart ? "a start time but no end time" : "an end time but no start time";
        else if (hasStart && sessionTracksRequired && block.recording_ids.get().isEmpty())
            lacking = "its times but no session track";

        if (lacking.isEmpty())
            continue;

        chooser.setHighlighted (true);
        setNotificationDot (navigationMenu->sessionDetailsButton, true);
        const auto name = "Session time " + juce::String (i + 1);
        // The first block has no remove button.
        return brvn::AlertWindow::AlertTextInfo { name + " is incomplete",
                                                  name + " has " + lacking + ". Complete it"
                                                      + (i > 0 ? " or remove it" : "") + ", then export again.",
                                                  {},
                                                  {},
                                                  {} };
    }

    return {};
}

void FormGeneratorBase::submitIfComplete (const std::function<void()>& beforeSubmit)
{
    // Every block goes into the report: one that is half filled would report hours no one
    // chose, whatever the steps say of the others.
    if (const auto halfFilled = findHalfFilledSessionTime())
    {
        alert (*halfFilled);
        return;
    }

    auto* manager = getProgressManager();

    if (evaluateNow (manager))
    {
        if (beforeSubmit != nullptr)
            beforeSubmit();

        // The local copy stays valid while it runs, even if the call replaces or clears the
        // member.
        if (auto callback = onSubmitCallback)
            callback();

        return;
    }

    // evaluateNow has just refreshed the step, so this reads the current one. Without a manager
    // the export is still refused with the alert, but no dot is set on the load button.
    if (manager != nullptr && manager->getCurrentStep().isInitialStep())
        setNotificationDot (parts.operationsMenu->loadButton, true);

    auto sessionMissing = false;

    for (auto* section : getCheckedSections())
        sessionMissing = section->detectEmptyRequiredFields (false) || sessionMissing;

    if (sessionMissing)
        setNotificationDot (navigationMenu->sessionDetailsButton, true);

    if (detectEmptyParticipantFields (false))
        setNotificationDot (navigationMenu->participantsButton, true);

    alert (missingInformationAlert());
}

void FormGeneratorBase::sessionLayoutChanged()
{
    // The page goes first to give the content its new height. The session page is then laid out
    // explicitly, since juce calls resized() by itself only when a component's size changes.
    resized();
    parts.sessionPage->resized();
}

void FormGeneratorBase::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    updateHighlightedFields();

    // Changes in subtrees arrive here too, so the studio is handled only when the form's own root
    // changed.
    if (tree == parts.form && property == parts.studioProperty)
        studioChanged (tree[property].toString());
}

void FormGeneratorBase::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    refreshHelpText();
    updateHighlightedFields();
}

void FormGeneratorBase::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    refreshHelpText();
    updateHighlightedFields();
}

void FormGeneratorBase::paint (juce::Graphics& g)
{
    // The same 4 * buttonHeight goes to layOutFormPage; if the two differed, the dividers could
    // leave the gaps between the menus.
    if (parts.operationsMenu != nullptr)
        paintFormPageMenus (g, 4 * navigationMenu->buttonHeight, parts.operationsMenu->getDesiredHeight());
}

void FormGeneratorBase::resized()
{
    if (parts.operationsMenu == nullptr || loadedRinsComponent == nullptr)
        return;

    layOutFormPage (*this,
                    *navigationMenu,
                    4 * navigationMenu->buttonHeight,
                    *parts.operationsMenu,
                    parts.operationsMenu->getDesiredHeight(),
                    *loadedRinsComponent,
                    viewport,
                    *parts.content,
                    menuWidth);
}
