/*
 * Switches one page between six bound sections and the new-recording wizard. Two observed values
 * drive it: the selected file's path decides which of the two is shown, and the project id decides
 * whether a new one may be generated. Whether the wizard pointer is set is the shared state that
 * layout and desired height follow, so showing or hiding changes the pointer first and lays out
 * afterwards. When the wizard completes, its texts go into the recording, where the sections'
 * bindings pick them up.
 */
#include "RecordingEditor.h"

namespace
{
bool namesExistingFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
}
} // namespace

RecordingEditor::RecordingEditor (EditorState& state)
    : brvn::ViewportChild ("RecordingEditor"), recording (state.editorRin.rin.recording), controller (state)
{
    // The sections must exist before the click handlers are attached and before showWizard hides
    // them.
    createChildComponents();

    releaseDetails->actionButton->onClick = [this]
    { controller.writeRecordingSectionDetailsToLoadedRins ("Release", this); };
    technicalInfo->actionButton->onClick = [this]
    { controller.writeRecordingSectionDetailsToLoadedRins ("Technical", this); };

    selectedFile.referTo (state.state.getPropertyAsValue (EditorStateIds::selected_rin_file, nullptr));
    selectedFile.addListener (this);

    if (selectedFile.toString().isEmpty())
        showWizard();

    projectId.referTo (recording.albumRef.album.tree.getPropertyAsValue (brvn::AlbumIds::project_id, nullptr));
    projectId.addListener (this);
    // Adding a listener does not call it, so the button's first state is set by hand.
    updateProjectIdButton();

    setBufferedToImage (true);
    // Holds because paint fills the whole area with a solid colour.
    setOpaque (true);
}

RecordingEditor::~RecordingEditor()
{
    // Listeners come off first, so that no change is reported to a page whose sections are already
    // gone. The sections keep a reference to recording and are deleted while it is still alive.
    selectedFile.removeListener (this);
    projectId.removeListener (this);
    wizard.reset();
    technicalInfo.reset();
    codes.reset();
    description.reset();
    advancedInfo.reset();
    releaseDetails.reset();
    basicInfo.reset();
}

juce::Array<RecordingEditorSection*> RecordingEditor::sections() const
{
    // Page order from top to bottom; the heights in resized are matched to it by index.
    return { basicInfo.get(),   releaseDetails.get(), advancedInfo.get(),
             description.get(), codes.get(),          technicalInfo.get() };
}

void RecordingEditor::createChildComponents()
{
    basicInfo = std::make_unique<BasicInfoSection> (recording);
    releaseDetails = std::make_unique<ReleaseDetailSection> (recording);
    advancedInfo = std::make_unique<AdvancedInfoSection> (recording);
    description = std::make_unique<DescriptionSection> (recording);
    codes = std::make_unique<CodeSection> (recording);
    technicalInfo = std::make_unique<TechnicalInfoSection> (recording);

    for (auto* section : sections())
    {
        section->bindPropertyValues();
        addAndMakeVisible (section);
    }
}

// An id that is already there cannot be replaced by a click; clearing the field enables the button
// again.
void RecordingEditor::updateProjectIdButton() { codes->actionButton->setEnabled (projectId.toString().isEmpty()); }

void RecordingEditor::valueChanged (juce::Value& value)
{
    // The Value passed in need not be the object the listener was added to, so the sources are
    // compared, not the addresses.
    if (value.refersToSameSourceAs (selectedFile))
    {
        if (namesExistingFile (selectedFile.toString()))
        {
            if (wizard != nullptr)
                hideWizard();
        }
        else if (wizard == nullptr || wizardHoldsText())
        {
            // Another new document, or none: what was typed for the last one is not carried over.
            showWizard();
        }
    }
    else if (value.refersToSameSourceAs (projectId))
    {
        updateProjectIdButton();
    }
}

void RecordingEditor::showWizard()
{
    wizard = std::make_unique<NewRecordingWizard>();
    addAndMakeVisible (*wizard);

    wizard->onComplete = [this]
    {
        // The texts are read before hideWizard, which gives up the wizard pointer.
        recording.artist_name = wizard->mainArtist.toString();
        recording.title = wizard->songName.toString();
        recording.version = wizard->songVersion.toString();
        recording.genre = wizard->songGenre.toString();
        hideWizard();
    };

    for (auto* section : sections())
        section->setVisible (false);

    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
    {
        if (viewport->getViewedComponent() != nullptr)
            viewport->setViewPosition (0, 0);

        // The page is far shorter now.
        if (auto* page = viewport->getParentComponent())
            page->resized();
    }

    // JUCE calls resized only when the size changes, which it may not have done here, so the new
    // content is laid out explicitly.
    resized();
}

void RecordingEditor::userChanged()
{
    if (wizardHoldsText())
        showWizard();
}

bool RecordingEditor::wizardHoldsText() const
{
    if (wizard == nullptr)
        return false;

    for (auto* field :
         { &wizard->mainArtistField, &wizard->songNameField, &wizard->songVersionField, &wizard->songGenreField })
        if (field->editor->getText().isNotEmpty())
            return true;

    return false;
}

void RecordingEditor::hideWizard()
{
    // The wizard's own button may be what called: it goes once that click has returned.
    if (wizard != nullptr)
    {
        // Releasing the pointer at once makes resized and getDesiredHeight use the sections, while
        // the posted empty lambda keeps the wizard alive until its message is handled. It is a
        // shared_ptr because the std::function that carries the lambda must be copyable.
        std::shared_ptr<NewRecordingWizard> finished (wizard.release());
        finished->setVisible (false);
        removeChildComponent (finished.get());
        juce::MessageManager::callAsync ([finished] {});
    }

    for (auto* section : sections())
        section->setVisible (true);

    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* page = viewport->getParentComponent())
            page->resized();

    resized();
}

void RecordingEditor::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void RecordingEditor::resized()
{
    const juce::Rectangle<int> area (
        margin, margin, juce::jmax (0, getWidth() - 2 * margin), juce::jmax (0, getHeight() - 2 * margin));

    if (wizard != nullptr)
    {
        wizard->setBounds (area.withHeight (juce::jmin (area.getHeight(), 350)));
        return;
    }

    const int heights[] = { 180, 425, 285, 150, 180, 180 };
    auto y = area.getY();
    auto left = area.getHeight();
    const auto all = sections();

    for (int i = 0; i < all.size(); ++i)
    {
        // When the area is too short the upper sections keep their full height and the lower ones
        // give way. With 700 available, the first two and their gaps use 180 + 25 + 425 + 25 =
        // 655, the third gets 45 and the rest get zero.
        const auto height = juce::jmin (heights[i], left);
        all[i]->setBounds (area.getX(), y, area.getWidth(), height);
        y += height;
        left -= height;

        if (i < all.size() - 1)
        {
            const auto g = juce::jmin (gap, left);
            y += g;
            left -= g;
        }
    }
}

// 1400 is the sum of the six heights in resized, so both must change together: 100 of margins +
// 125 of gaps + 1400 = 1625.
int RecordingEditor::getDesiredHeight() { return wizard != nullptr ? 350 : 2 * margin + 5 * gap + 1400; }
