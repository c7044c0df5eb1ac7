#pragma once

#include "FormSteps.h"

/** The pages of a union form's left column: "Session Details" and "Participants". */
class FormNavigationMenu : public juce::Component
{
public:
    FormNavigationMenu();
    void resized() override;

    brvn::LightMenuToggleButton sessionDetailsButton { "Session Details" }, participantsButton { "Participants" };
    int buttonHeight = 50;
};

/** Shows or hides the red dot that marks a menu entry with missing information. */
void setNotificationDot (brvn::LightMenuToggleButton& button, bool shown);

/** "Required information is missing": what an export before the final step says. */
brvn::AlertWindow::AlertTextInfo missingInformationAlert();

/** Evaluates the form's steps at once (an edit made just before an export click counts, not
    only after the evaluation delay); true when the form is then on its final step. */
bool evaluateNow (FormProgressManager* manager);

/** "Load RIN(s)": the multiple-file dialog, then load; only a selection that load took reaches
    onFilesChanged, so a cancelled dialog or a refused selection leaves the wizard's own
    selection as it was. */
void loadChosenFiles (const std::function<bool (const juce::Array<juce::File>&)>& load,
                      const std::function<void (const juce::Array<juce::File>&)>& onFilesChanged);

/** Gives the buttons the menu's full width, one under the other from the top, each
    buttonHeight high while there is room. */
void stackButtons (juce::Component& menu, const juce::Array<juce::Component*>& buttons, int buttonHeight);

/** "Loaded RINs": one row per child of a union form's RIN_FILE_LIST, which it follows. */
class LoadedRinsComponent : public juce::Component, public juce::ValueTree::Listener
{
public:
    explicit LoadedRinsComponent (juce::ValueTree rinFileList);
    ~LoadedRinsComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    std::function<void()> onCloseAll;
    std::unique_ptr<brvn::LightButton> closeAllButton;
    std::unique_ptr<brvn::LoadedRinButtonList> rinButtonList;
    std::unique_ptr<brvn::Viewport> listViewport;
    juce::ValueTree rinFileList;
};

/** What a union form page shows right of its menus: the progress display on top and the
    chosen page under it. */
class FormContentArea : public brvn::ViewportChild
{
public:
    explicit FormContentArea (FormProgressComponent& progressDisplay);
    ~FormContentArea() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    void setActiveComponent (brvn::ViewportChild* page);

    /** Lets the page take the content's new height. */
    void relayOut();

    juce::Component::SafePointer<juce::Component> activeComponent;

private:
    FormProgressComponent& progress;
};

/** The content area with its form's own progress display, reset for the form's state. */
template <typename ProgressComponent>
class FormContentComponent : public FormContentArea
{
public:
    template <typename FormState>
    explicit FormContentComponent (FormState& state) : FormContentArea (progressComponent)
    {
        progressComponent.resetProgressBar (state);
        addAndMakeVisible (progressComponent);
        progressComponent.onStepChanged = [this] { relayOut(); };
        resized();
    }

    ~FormContentComponent() override { removeChildComponent (&progressComponent); }

    ProgressComponent progressComponent;
};

/** The left column's background and its two separator lines, under the navigation menu and
    under the operations menu. */
void paintFormPageMenus (juce::Graphics& g, int navigationHeight, int operationsHeight);

/** Lays out a union form page: the menus and the loaded files on the left, menuWidth wide, the
    content right of them in the viewport, as high as it wants to be or as the page. */
void layOutFormPage (juce::Component& page,
                     juce::Component& navigationMenu,
                     int navigationHeight,
                     juce::Component& operationsMenu,
                     int operationsHeight,
                     juce::Component& loadedFiles,
                     juce::Viewport& viewport,
                     FormContentArea& content,
                     int menuWidth);
