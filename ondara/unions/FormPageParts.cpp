/*
 * Provides the layout and small shared behaviour of the union form pages: a left column with
 * navigation, operations and loaded files, and a scrolled content area with a progress display
 * above the active page. Heights flow upwards, from the active page through
 * FormContentArea::getDesiredHeight into layOutFormPage, which sizes the content; relayOut starts
 * that round again after a page switch. The free functions at the end mark buttons, evaluate the
 * progress and load chosen files.
 */
#include "FormPageParts.h"

void stackButtons (juce::Component& menu, const juce::Array<juce::Component*>& buttons, int buttonHeight)
{
    auto area = menu.getLocalBounds();

    // The last buttons shrink when room runs out: three of 30 in a menu 70 high get 30, 30 and 10.
    for (auto* button : buttons)
        button->setBounds (area.removeFromTop (juce::jmin (buttonHeight, area.getHeight())));
}

//==============================================================================
FormNavigationMenu::FormNavigationMenu()
{
    for (auto* button : { &sessionDetailsButton, &participantsButton })
    {
        addAndMakeVisible (button);
        button->setRadioGroupId (200);
    }
}

void FormNavigationMenu::resized()
{
    stackButtons (*this, { &sessionDetailsButton, &participantsButton }, buttonHeight);
}

//==============================================================================
LoadedRinsComponent::LoadedRinsComponent (juce::ValueTree list)
    : closeAllButton (std::make_unique<brvn::LightButton> ("Close all")),
      rinButtonList (std::make_unique<brvn::LoadedRinButtonList> (false)),
      listViewport (std::make_unique<brvn::Viewport> (nullptr, 16)), rinFileList (std::move (list))
{
    addAndMakeVisible (*listViewport);
    listViewport->setViewedComponent (rinButtonList.get(), false);
    addAndMakeVisible (*closeAllButton);
    closeAllButton->onClick = [this]
    {
        if (auto callback = onCloseAll)
            callback();
    };
    // Rows come only from the callbacks below, so this component has to exist before files are
    // added to the list.
    rinFileList.addListener (this);
}

LoadedRinsComponent::~LoadedRinsComponent() { rinFileList.removeListener (this); }

void LoadedRinsComponent::paint (juce::Graphics& g)
{
    g.setColour (brvn::theme::lightGreyText);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (18.0f));
    g.drawText ("Loaded RINs", juce::Rectangle<int> (30, 10, getWidth(), 20), juce::Justification::centredLeft, true);
}

void LoadedRinsComponent::resized()
{
    closeAllButton->setBounds (getWidth() - 95, 10, 65, 18);
    listViewport->setBounds (0, 40, getWidth(), juce::jmax (0, getHeight() - 40));
    rinButtonList->setSize (listViewport->getWidth(), rinButtonList->getDesiredHeight());
}

void LoadedRinsComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // juce also reports children added deeper in the tree; only direct entries of the list get a
    // row.
    if (parent != rinFileList)
        return;

    if (auto* row = rinButtonList->addNewRinButton (child))
    {
        // The safe pointer turns the handler into a no-op once the row is deleted. Otherwise a
        // click ends with the toggle off again, so rows do not stay selected.
        juce::Component::SafePointer<brvn::LoadedRinButton> safeRow (row);
        row->onClick = [safeRow]
        {
            if (auto* r = safeRow.getComponent())
                r->setToggleState (false, juce::dontSendNotification);
        };
    }

    resized();
}

void LoadedRinsComponent::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int index)
{
    if (parent != rinFileList)
        return;

    // The index is the one the entry had before its removal, so rows must stay in the order of the
    // list's children.
    rinButtonList->removeRinButton (index);
    resized();
}

//==============================================================================
FormContentArea::FormContentArea (FormProgressComponent& progressDisplay)
    : brvn::ViewportChild ("FormContent"), progress (progressDisplay)
{
    // The progress display is the subclass's member: it is not built yet here.
    setOpaque (true);
}

FormContentArea::~FormContentArea() = default;

void FormContentArea::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void FormContentArea::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto t = juce::jmin (progress.getDesiredHeight(), h);
    // Centres the progress display, at most 800 wide and with at least 50 on each side: a width of
    // 1000 gives d = 100 and a display of 800, a width of 600 gives 50 and 500.
    const auto d = (w - juce::jmin (w - 100, 800)) / 2;
    progress.setBounds (d, 25, juce::jmax (0, w - 2 * d), juce::jmax (0, t - 25));

    if (auto* page = activeComponent.getComponent())
        page->setBounds (0, t, w, h - t);
}

int FormContentArea::getDesiredHeight()
{
    auto height = progress.getDesiredHeight();

    if (auto* page = dynamic_cast<brvn::ViewportChild*> (activeComponent.getComponent()))
        height += page->getDesiredHeight();

    return height;
}

void FormContentArea::setActiveComponent (brvn::ViewportChild* page)
{
    if (auto* current = activeComponent.getComponent())
        removeChildComponent (current);

    activeComponent = page;

    if (page != nullptr)
        addAndMakeVisible (page);

    relayOut();
}

void FormContentArea::relayOut()
{
    resized();

    // The viewport's parent is the form page, whose resized() asks for the desired height again
    // and sizes this area to fit the new page.
    if (auto* view = findParentComponentOfClass<juce::Viewport>())
        if (auto* page = view->getParentComponent())
            page->resized();

    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        top->resized();
}

//==============================================================================
void paintFormPageMenus (juce::Graphics& g, int navigationHeight, int operationsHeight)
{
    g.fillAll (brvn::theme_v2::subMenuBg);
    g.setColour (juce::Colours::lightgrey.withAlpha (0.5f));
    // Both lines fall in the gaps that layOutFormPage leaves: for menu heights of 120 and 90 they
    // are drawn at 170 and 310.
    g.fillRect (30, navigationHeight + 50, 180, 2);
    g.fillRect (30, navigationHeight + operationsHeight + 100, 180, 2);
}

void layOutFormPage (juce::Component& page,
                     juce::Component& navigationMenu,
                     int navigationHeight,
                     juce::Component& operationsMenu,
                     int operationsHeight,
                     juce::Component& loadedFiles,
                     juce::Viewport& viewport,
                     FormContentArea& content,
                     int menuWidth)
{
    const auto w = page.getWidth();
    const auto h = page.getHeight();
    const auto m = juce::jmin (menuWidth, w);
    // The remaining height is handed out from the top, so a short page squeezes the lower parts to
    // zero instead of giving them negative heights. With h = 600, 120 for navigation and 90 for
    // operations, the menus span 25 to 145 and 195 to 285, and the loaded files take 325 to 600.
    auto r = juce::jmax (0, h - 25);

    const auto n = juce::jmin (navigationHeight, r);
    r -= n;
    const auto g1 = juce::jmin (50, r);
    r -= g1;
    const auto o = juce::jmin (operationsHeight, r);
    r -= o;
    const auto g2 = juce::jmin (40, r);
    r -= g2;

    navigationMenu.setBounds (0, juce::jmin (25, h), m, n);
    operationsMenu.setBounds (0, 25 + n + g1, m, o);
    loadedFiles.setBounds (0, 25 + n + g1 + o + g2, m, r);
    viewport.setBounds (m, 0, w - m, h);

    const auto desired = content.getDesiredHeight();

    // Content taller than the view leaves 16 free at the right for the vertical scroll bar;
    // shorter content is stretched to fill the view.
    if (desired > h)
        content.setSize (juce::jmax (0, w - m - 16), desired);
    else
        content.setSize (w - m, h);
}

void setNotificationDot (brvn::LightMenuToggleButton& button, bool shown)
{
    if (button.showNotificationDot != shown)
    {
        button.showNotificationDot = shown;
        button.repaint();
    }
}

brvn::AlertWindow::AlertTextInfo missingInformationAlert()
{
    return { "Required information is missing",
             "The highlighted fields must be completed before creating the report.",
             {},
             {},
             {} };
}

bool evaluateNow (FormProgressManager* manager)
{
    if (manager == nullptr)
        return false;

    // The step is worked out now instead of at a later timer tick, so the export is judged by the
    // form as it stands.
    manager->stopTimer();
    manager->updateState();
    return manager->getCurrentStep().isFinalStep();
}

void loadChosenFiles (const std::function<bool (const juce::Array<juce::File>&)>& load,
                      const std::function<void (const juce::Array<juce::File>&)>& onFilesChanged)
{
    const auto files = brvn::RinFileChooser::promptForSelection (brvn::RinFileChooser::selectRinFilesTitle, true);

    // FormGeneratorBase::loadFiles returns false for an empty or refused selection, so
    // onFilesChanged hears only of files that were taken.
    if (load (files) && onFilesChanged)
        onFilesChanged (files);
}
