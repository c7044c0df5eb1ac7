#pragma once

#include "FormPageParts.h"
#include "SagSessionEditor.h"
#include "SessionTimeEditors.h"
#include "UnionFormLoading.h"

/** "Load RIN(s)" over a union form's export buttons, one under the other. */
class FormOperationsMenu : public juce::Component
{
public:
    FormOperationsMenu();

    void resized() override;

    /** The buttons from the top: "Load RIN(s)", then the form's exports. */
    virtual juce::Array<juce::Component*> getButtons() = 0;

    int getDesiredHeight() { return getButtons().size() * buttonHeight; }

    brvn::LightTextButton loadButton { "Load RIN(s)" };
    int buttonHeight = 30;
};

/** What both union form pages of the report wizard share: the left column (the pages, the
    operations, the loaded files), the loading of RIN files that checks a selection before it
    clears the form, the reset, the missing-information marks and the export gate.

    A form page derives from it, builds its own state and pages, then calls setUpPage() last in
    its constructor and tearDownPage() first in its destructor. */
class FormGeneratorBase : public brvn::ViewportChild, public juce::ValueTree::Listener
{
public:
    ~FormGeneratorBase() override;

    /** Reads and checks the files, then replaces the form's recordings with them. A selection
        that fails the check is refused with its alert and changes nothing; true when the
        files were taken. */
    bool loadFiles (const juce::Array<juce::File>& files);

    /** Back to an empty form at the first step. */
    void clear();

    /** Takes the missing-information marks off what has been filled since the export click. */
    void updateHighlightedFields();

    /** "Load RIN(s)": the file dialog, then loadFiles. */
    void loadFromDialog();

    FormProgressManager* getProgressManager() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return 0; }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /** What the report wizard fills: the request after an export click on the final step, and
        the files of a selection the page took. */
    std::function<void()> onSubmitCallback;
    std::function<void (const juce::Array<juce::File>&)> onFilesChanged;

    /** The most files one load reads. */
    const int fileLimit;

    std::unique_ptr<FormNavigationMenu> navigationMenu;
    std::unique_ptr<LoadedRinsComponent> loadedRinsComponent;
    brvn::Viewport viewport { nullptr, 16 };
    int menuWidth = 240;

protected:
    /** The derived page's parts that the shared code works on; all of them outlive the
        page's use of them (tearDownPage). */
    struct Parts
    {
        juce::ValueTree form;
        juce::Identifier studioProperty;
        brvn::ValueTreeObjectArray<brvn::RinFile>* rinFiles = nullptr;
        FormOperationsMenu* operationsMenu = nullptr;
        FormContentArea* content = nullptr;
        FormProgressComponent* progress = nullptr;
        brvn::ViewportChild* sessionPage = nullptr;
        brvn::ViewportChild* participantsPage = nullptr;
        StudioSectionBase* studio = nullptr;
        SessionTimeEditorContainer* sessionTimes = nullptr;
    };

    FormGeneratorBase (const juce::String& pageName, int fileLimit);

    /** The parts of a page that names them as both form pages do. */
    template <typename Page>
    static Parts partsOf (Page& page, const juce::Identifier& studioProperty)
    {
        return { page.state.tree,
                 studioProperty,
                 &page.state.rinFileList,
                 page.operationsMenu.get(),
                 page.contentComponent.get(),
                 &page.contentComponent->progressComponent,
                 page.sessionEditor.get(),
                 page.participantEditor.get(),
                 &page.sessionEditor->studioEditor,
                 &page.sessionEditor->sessionTimeEditor };
    }

    /** Wires the parts into the page, starts listening to the form and loads the files when
        there are any. */
    void setUpPage (const Parts& pageParts, const juce::Array<juce::File>& files);

    /** Stops listening and lets the viewport go of the content, before the parts go. */
    void tearDownPage();

    void alert (const brvn::AlertWindow::AlertTextInfo& text);

    /** The export gate: a session time block that is half filled is refused first, marked and
        named in an alert (every block is sent); then, on the final step (evaluated at once),
        beforeSubmit and the submit callback run; otherwise what is missing is marked and an
        alert says so. */
    void submitIfComplete (const std::function<void()>& beforeSubmit = nullptr);

    /** The alert for the first session time block that has one of its times without the other
        (or, where sessionTracksRequired, both times and no session track), which it marks;
        none when every block is whole or untouched. */
    std::optional<brvn::AlertWindow::AlertTextInfo> findHalfFilledSessionTime();

    /** Whether a session time block needs session tracks to be whole. */
    bool sessionTracksRequired = false;

    /** The session page's height changed. */
    void sessionLayoutChanged();

    /** The form's own refusal of a selection that passed the common checks, if any. */
    virtual std::optional<brvn::AlertWindow::AlertTextInfo>
        findFormProblem (const juce::Array<unionFormLoading::DecodedFile>& files) = 0;

    /** Fills the cleared form from the accepted files: its recordings, what the first file
        tells of the release, and the session tracks. */
    virtual void takeFiles (const juce::Array<unionFormLoading::DecodedFile>& files) = 0;

    /** The state back to its defaults and the loaded recordings dropped. */
    virtual void resetState() = 0;

    /** The form's own widgets back to nothing chosen, and a new progress bar for the state. */
    virtual void resetWidgets() = 0;

    virtual juce::Array<SessionEditorComponentBase*> getCheckedSections() = 0;
    virtual bool detectEmptyParticipantFields (bool keepHighlights) = 0;
    virtual void refreshHelpText() = 0;

    /** The studio chosen in the form changed (empty for none). */
    virtual void studioChanged (const juce::String& studioName) = 0;

private:
    Parts parts;

    JUCE_DECLARE_NON_COPYABLE (FormGeneratorBase)
};
