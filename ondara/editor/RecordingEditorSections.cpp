/*
 * Builds the framed sections of the recording page on a common base that draws the frame and title
 * and stacks the rows. A derived constructor registers its rows in display order;
 * bindPropertyValues is a separate later step that ties the controls to nodes of the recording's
 * tree. Text editors are bound through textBindings, and controls that expose a juce::Value
 * through bindValue. All sections work on the same recording by reference, so it has to outlive
 * them.
 */
#include "RecordingEditorSections.h"

#include <brvn_fonts/brvn_fonts.h>

namespace
{
const juce::Colour placeholderColour { 0xff777777 };

void showWhenEmpty (juce::TextEditor& editor, const juce::String& text)
{
    editor.setTextToShowWhenEmpty (text, placeholderColour);
}
} // namespace

// The base class is initialised before the members, so it receives sectionTitle before that string
// is moved into title.
RecordingEditorSection::RecordingEditorSection (brvn::Recording& shownRecording,
                                                juce::String sectionTitle,
                                                const juce::String& buttonText)
    : brvn::ViewportChild (sectionTitle), recording (shownRecording), title (std::move (sectionTitle))
{
    // Without a button text actionButton stays null, so only sections that pass one may have a
    // click handler attached.
    if (buttonText.isNotEmpty())
    {
        actionButton = std::make_unique<brvn::SecondaryActionButton> (buttonText);
        addAndMakeVisible (*actionButton);
    }
}

RecordingEditorSection::~RecordingEditorSection() = default;

void RecordingEditorSection::addComponentWithLayout (juce::Component* component, bool fillsWidth, int width)
{
    // Rows appear in the order of these calls. The width counts only when fillsWidth is false, and
    // then as an upper limit. A null component is allowed: it adds nothing to the section but
    // still takes up a row.
    layout.add ({ component, fillsWidth, width });

    if (component != nullptr)
        addAndMakeVisible (component);
}

void RecordingEditorSection::bindValue (juce::Value& value, juce::ValueTree node, const juce::Identifier& property)
{
    // A ValueTree is a handle to shared data, so the copy passed as node still writes to the
    // recording itself. With no undo manager given, edits made through the value cannot be undone.
    value.referTo (node.getPropertyAsValue (property, nullptr));
}

void RecordingEditorSection::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::offWhiteBackground.darker (0.2f));
    g.drawRect (getLocalBounds(), 1);

    // The title is confined to a corner of at most 200 by 50 at the top right. In a section 800
    // wide the corner starts at 600 and the text runs from 615 to 785.
    const auto corner = juce::Rectangle<int> (
        getWidth() - juce::jmin (getWidth(), 200), 0, juce::jmin (getWidth(), 200), juce::jmin (getHeight(), 50));
    const juce::Rectangle<int> titleArea (
        corner.getX() + 15, 15, juce::jmax (0, corner.getWidth() - 30), juce::jmax (0, corner.getHeight() - 30));
    g.setColour (brvn::theme::lightGreyText);
    g.setFont (brvn::fonts::robotoBold().withHeight (22.0f));
    g.drawFittedText (title, titleArea, juce::Justification::topRight, 1);
}

void RecordingEditorSection::resized()
{
    const auto contentWidth = juce::jmax (0, getWidth() - 50);
    const auto contentHeight = juce::jmax (0, getHeight() - 50);
    // Rows end 170 short of the content's right edge to stay clear of the title. At a width of 800
    // the content is 750 wide and the limit 580, so the widest row ends at 605, 10 before the
    // title's text begins.
    const auto limit = juce::jmax (0, contentWidth - 170);
    auto y = 25;
    auto left = contentHeight;

    for (int i = 0; i < layout.size(); ++i)
    {
        const auto& entry = layout.getReference (i);
        const auto width = entry.fillsWidth ? limit : juce::jmin (entry.width, limit);
        // A row is 25 high with a gap of 10 between rows, so n rows need 35n + 40 including the
        // two margins of 25: 4 rows give 180, 7 give 285 and 11 give 425. RecordingEditor::resized
        // uses these heights, so a row added here needs a larger one there and in
        // getDesiredHeight, or the last rows shrink to nothing.
        const auto height = juce::jmin (25, left);

        if (entry.component != nullptr)
            entry.component->setBounds (25, y, width, height);

        y += height;
        left -= height;

        if (i < layout.size() - 1)
        {
            const auto gap = juce::jmin (10, left);
            y += gap;
            left -= gap;
        }
    }

    if (actionButton != nullptr)
    {
        const auto width = juce::jmin (300, contentWidth);
        const auto height = juce::jmin (50, contentHeight);
        // The button is anchored to the bottom right corner of the content and takes no part in
        // the stacking of the rows.
        actionButton->setBounds (25 + contentWidth - width, 25 + contentHeight - height, width, height);
    }
}

//==============================================================================
BasicInfoSection::BasicInfoSection (brvn::Recording& r) : RecordingEditorSection (r, "Basic Info", {})
{
    showWhenEmpty (*songVersion.editor,
                   "Leave blank if this is not a special version (e.g. Live, TV Track, Radio Edit, etc.)");

    // All four rows stretch to the limit, so the width passed is ignored.
    for (auto* field : std::initializer_list<juce::Component*> { &mainArtist, &songName, &songVersion, &songGenre })
        addComponentWithLayout (field, true, 0);
}

BasicInfoSection::~BasicInfoSection() = default;

void BasicInfoSection::bindPropertyValues()
{
    namespace ids = brvn::RecordingIds;
    textBindings.bind (*mainArtist.editor, recording.tree, ids::artist_name);
    textBindings.bind (*songName.editor, recording.tree, ids::title);
    textBindings.bind (*songVersion.editor, recording.tree, ids::version);
    textBindings.bind (*songGenre.editor, recording.tree, ids::genre);
}

//==============================================================================
ReleaseDetailSection::ReleaseDetailSection (brvn::Recording& r)
    : RecordingEditorSection (r, "Release Details", "WRITE TO ALL LOADED RINS")
{
    showWhenEmpty (*albumTitle.editor, "Album, EP, or single name");
    showWhenEmpty (*albumArtist.editor, "If different from Main Artist above");
    showWhenEmpty (*upcEan.editor, "Enter all numbers");
    showWhenEmpty (*catalogId.editor, "Often found on the album spine");

    // The widths are maxima: in a section 600 wide the limit is 380, so the rows of 390 and more
    // all shrink to it. The click handler of this section's button is attached by RecordingEditor,
    // since the write needs its controller.
    addComponentWithLayout (&albumTitle, false, 500);
    addComponentWithLayout (&albumArtist, false, 500);
    addComponentWithLayout (&albumVersion, false, 500);
    addComponentWithLayout (&albumGenre, false, 500);
    addComponentWithLayout (&recordLabel, false, 500);
    addComponentWithLayout (&releaseDate, false, 450);
    addComponentWithLayout (&trackNumber, false, 320);
    addComponentWithLayout (&discNumber, false, 320);
    addComponentWithLayout (&upcEan, false, 320);
    addComponentWithLayout (&grid, false, 390);
    addComponentWithLayout (&catalogId, false, 390);
}

ReleaseDetailSection::~ReleaseDetailSection() = default;

void ReleaseDetailSection::bindPropertyValues()
{
    namespace album = brvn::AlbumIds;
    // The fields are spread over three nodes, which decides what the button copies. Album
    // properties and the record label go to all loaded files; track and disc number, on the album
    // reference, and the release date, on the recording, are not copied and stay each file's own.
    const auto albumNode = recording.albumRef.album.tree;
    textBindings.bind (*albumTitle.editor, albumNode, album::album_title);
    textBindings.bind (*albumArtist.editor, albumNode, album::artist_name);
    textBindings.bind (*albumVersion.editor, albumNode, album::version);
    textBindings.bind (*albumGenre.editor, albumNode, album::genre);
    textBindings.bind (*upcEan.editor, albumNode, album::upc_ean);
    textBindings.bind (*grid.field->editor, albumNode, album::grid);
    textBindings.bind (*recordLabel.editor, recording.tree, brvn::RecordingIds::record_label);
    textBindings.bind (*catalogId.editor, albumNode, album::catalog_id);
    textBindings.bind (*trackNumber.editor, recording.albumRef.tree, brvn::AlbumRefIds::track_number);
    textBindings.bind (*discNumber.editor, recording.albumRef.tree, brvn::AlbumRefIds::disc_number);
    bindValue (releaseDate.value, recording.tree, brvn::RecordingIds::release_date);
}

//==============================================================================
AdvancedInfoSection::AdvancedInfoSection (brvn::Recording& r) : RecordingEditorSection (r, "Advanced Info", {})
{
    showWhenEmpty (*moods.editor, "Happy, energetic, somber, etc.");
    showWhenEmpty (*originalArtist.editor, "If different from artist name");

    addComponentWithLayout (&keySignature, false, 320);
    addComponentWithLayout (&timeSignature, false, 320);
    addComponentWithLayout (&tempo, false, 320);
    addComponentWithLayout (&moods, false, 500);
    addComponentWithLayout (&originalArtist, false, 500);
    addComponentWithLayout (&duration, false, 500);
    addComponentWithLayout (&dateMastered, false, 500);
}

AdvancedInfoSection::~AdvancedInfoSection() = default;

void AdvancedInfoSection::bindPropertyValues()
{
    namespace ids = brvn::RecordingIds;
    textBindings.bind (*keySignature.editor, recording.tree, ids::key_signature);
    textBindings.bind (*timeSignature.editor, recording.tree, ids::time_signature);
    textBindings.bind (*tempo.editor, recording.tree, ids::tempo);
    textBindings.bind (*moods.editor, recording.tree, ids::moods);
    textBindings.bind (*originalArtist.editor, recording.tree, ids::original_artist);
    // Duration and mastering date are not plain text editors; their controls hand out a
    // juce::Value, which is pointed straight at the property.
    bindValue (duration.component.value, recording.tree, ids::duration);
    bindValue (dateMastered.value, recording.tree, ids::date_mastered);
}

//==============================================================================
DescriptionSection::DescriptionSection (brvn::Recording& r) : RecordingEditorSection (r, "Description & Notes", {})
{
    showWhenEmpty (*description.editor, "Optional song description for website");
    // Registering the row makes the editor a visible child; its bounds come from the resized
    // override below, not from the row layout.
    addComponentWithLayout (&description, true, 0);
}

DescriptionSection::~DescriptionSection() = default;

void DescriptionSection::bindPropertyValues()
{
    textBindings.bind (*description.editor, recording.tree, brvn::RecordingIds::notes);
}

void DescriptionSection::resized()
{
    // Replaces the base layout, whose rows are only 25 high, with one tall editor. In a section of
    // 800 by 150 it is 760 - 170 = 590 wide, which keeps it clear of the title, and 100 high, the
    // cap, although 110 would fit. The base's button placement is not needed, as this section
    // passes no button text.
    description.setBounds (20,
                           20,
                           juce::jmax (0, juce::jmax (0, getWidth() - 40) - 170),
                           juce::jmin (juce::jmax (0, getHeight() - 40), 100));
}

//==============================================================================
CodeSection::CodeSection (brvn::Recording& r) : RecordingEditorSection (r, "Codes & Flags", "GENERATE PROJECT ID")
{
    // The false leaves ownership of the filter with the section, which also uses it in reformat;
    // the editor only points to it.
    isrc.field->editor->setInputFilter (&isrcFilter, false);
    iswc.field->editor->setInputFilter (&iswcFilter, false);

    // Runs for typing and for codes shown from a file, so stored bare codes read with their
    // separators. Setting the text without a notification does not come back here.
    isrc.field->onTextChange = [this] { reformat (*isrc.field->editor, isrcFilter); };
    iswc.field->onTextChange = [this] { reformat (*iswc.field->editor, iswcFilter); };

    // Creates a random UUID in dashed form. RecordingEditor enables this button only while the
    // project id is empty.
    actionButton->onClick = [this] { projectId.editor->setText (juce::Uuid().toDashedString(), false); };

    addComponentWithLayout (&isrc, false, 500);
    addComponentWithLayout (&iswc, false, 500);
    addComponentWithLayout (&updateType, false, 390);
    addComponentWithLayout (&projectId, false, 390);
}

CodeSection::~CodeSection() = default;

// A template because the two codes have filters of different types; all it needs from them is
// formatEntireString.
template <class Filter>
void CodeSection::reformat (juce::TextEditor& editor, const Filter& filter)
{
    const auto text = editor.getText();
    const auto formatted = filter.formatEntireString (text);

    // Text that already has its separators is left alone, so the editor is not rewritten on every
    // keystroke.
    if (formatted != text)
        editor.setText (formatted, false);
}

void CodeSection::bindPropertyValues()
{
    namespace ids = brvn::RecordingIds;
    textBindings.bind (*isrc.field->editor, recording.tree, ids::isrc);
    textBindings.bind (*iswc.field->editor, recording.tree, ids::iswc);
    bindValue (updateType.component.valueBacker.value, recording.tree, ids::notification_type);
    // The project id belongs to the album node, not the recording. RecordingEditor watches this
    // same property to switch the generate button, and the "Release" write carries it to the other
    // files.
    textBindings.bind (*projectId.editor, recording.albumRef.album.tree, brvn::AlbumIds::project_id);
}

//==============================================================================
TechnicalInfoSection::TechnicalInfoSection (brvn::Recording& r)
    : RecordingEditorSection (r, "Technical Info", "WRITE TO ALL LOADED RINS")
{
    // As in the release section, RecordingEditor attaches the button's click handler.
    addComponentWithLayout (&sourceFormat, false, 500);
    addComponentWithLayout (&mixFormat, false, 500);
    addComponentWithLayout (&containsSamples, false, 320);
    addComponentWithLayout (&explicitContent, false, 320);
}

TechnicalInfoSection::~TechnicalInfoSection() = default;

void TechnicalInfoSection::bindPropertyValues()
{
    namespace ids = brvn::RecordingIds;
    // Each format control carries three separate values: format, sample rate and bit depth.
    // Together with the two flags these are the eight properties that RecordingController copies
    // for "Technical", so a property added here is not spread to the other files until it is added
    // there as well.
    bindValue (sourceFormat.component.formatValue, recording.tree, ids::source_format);
    bindValue (sourceFormat.component.sampleRateValue, recording.tree, ids::source_samplerate);
    bindValue (sourceFormat.component.bitDepthValue, recording.tree, ids::source_bitdepth);
    bindValue (mixFormat.component.formatValue, recording.tree, ids::mix_format);
    bindValue (mixFormat.component.sampleRateValue, recording.tree, ids::mix_samplerate);
    bindValue (mixFormat.component.bitDepthValue, recording.tree, ids::mix_bitdepth);
    bindValue (containsSamples.component.value, recording.tree, ids::contains_samples);
    bindValue (explicitContent.component.value, recording.tree, ids::is_explicit);
}
