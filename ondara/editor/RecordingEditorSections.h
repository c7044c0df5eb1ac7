#pragma once

#include "TextBindings.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** A framed block of the recording details page: its title in the top-right corner, its fields
    in rows of 25 pixels on the left, and an optional action button in the bottom-right corner.
    Each subclass owns its fields and binds them to the shown recording in bindPropertyValues. */
class RecordingEditorSection : public brvn::ViewportChild
{
public:
    RecordingEditorSection (brvn::Recording& recording, juce::String title, const juce::String& buttonText);
    ~RecordingEditorSection() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Appends a row: the full usable width when `fillsWidth`, else at most `width` pixels.
        A null component still takes its row. */
    void addComponentWithLayout (juce::Component* component, bool fillsWidth, int width);

    virtual void bindPropertyValues() = 0;

    struct LayoutEntry
    {
        juce::Component::SafePointer<juce::Component> component;
        bool fillsWidth = false;
        int width = 0;
    };

    brvn::Recording& recording;
    juce::Array<LayoutEntry> layout;
    std::unique_ptr<brvn::SecondaryActionButton> actionButton;
    const juce::String title;

    using TextField = brvn::EditorWithLabel<brvn::MirolaTextEditor>;
    using RequiredField = brvn::EditorWithLabel<brvn::MirolaRequiredEditor>;
    using IntegerField = brvn::EditorWithLabel<brvn::IntegerEditor>;

protected:
    /** The section's text fields, each following its property and writing every keystroke. */
    TextBindings textBindings;

    static void bindValue (juce::Value& value, juce::ValueTree node, const juce::Identifier& property);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingEditorSection)
};

class BasicInfoSection : public RecordingEditorSection
{
public:
    explicit BasicInfoSection (brvn::Recording& recording);
    ~BasicInfoSection() override;

    int getDesiredHeight() override { return 180; }
    void bindPropertyValues() override;

    RequiredField mainArtist { "Main Artist", 120, brvn::LabelJustification::left, false, true };
    RequiredField songName { "Song Name", 120, brvn::LabelJustification::left, false, true };
    TextField songVersion { "Song Version", 120, brvn::LabelJustification::left, false, false };
    TextField songGenre { "Song Genre", 120, brvn::LabelJustification::left, false, false };
};

class ReleaseDetailSection : public RecordingEditorSection
{
public:
    explicit ReleaseDetailSection (brvn::Recording& recording);
    ~ReleaseDetailSection() override;

    int getDesiredHeight() override { return 425; }
    void bindPropertyValues() override;

    TextField albumTitle { "Album/EP Name", 180, brvn::LabelJustification::left, false, false };
    TextField albumArtist { "Album/EP Artist Name", 180, brvn::LabelJustification::left, false, false };
    TextField albumVersion { "Album/EP Version", 180, brvn::LabelJustification::left, false, false };
    TextField albumGenre { "Album/EP Genre", 180, brvn::LabelJustification::left, false, false };
    TextField upcEan { "UPC/EAN", 180, brvn::LabelJustification::left, false, false };
    brvn::GridField grid;
    TextField recordLabel { "Record Label", 180, brvn::LabelJustification::left, false, false };
    TextField catalogId { "Catalog ID", 180, brvn::LabelJustification::left, false, false };
    IntegerField trackNumber { "Track Number", 180, brvn::LabelJustification::left, false, false };
    IntegerField discNumber { "Disc Number", 180, brvn::LabelJustification::left, false, false };
    brvn::DateField releaseDate { "Release Date", 180 };
};

class AdvancedInfoSection : public RecordingEditorSection
{
public:
    explicit AdvancedInfoSection (brvn::Recording& recording);
    ~AdvancedInfoSection() override;

    int getDesiredHeight() override { return 285; }
    void bindPropertyValues() override;

    TextField keySignature { "Key Signature", 180, brvn::LabelJustification::left, false, false };
    TextField timeSignature { "Time Signature", 180, brvn::LabelJustification::left, false, false };
    TextField tempo { "Tempo", 180, brvn::LabelJustification::left, false, false };
    TextField moods { "Moods", 180, brvn::LabelJustification::left, false, false };
    TextField originalArtist { "Original Artist", 180, brvn::LabelJustification::left, false, false };
    brvn::ComponentWithLabel<brvn::DurationField> duration { "Duration", 180, brvn::LabelJustification::left, false };
    brvn::DateField dateMastered { "Date Mastered", 180 };
};

class DescriptionSection : public RecordingEditorSection
{
public:
    explicit DescriptionSection (brvn::Recording& recording);
    ~DescriptionSection() override;

    int getDesiredHeight() override { return 150; }
    void bindPropertyValues() override;
    void resized() override;

    TextField description { "Mirola Description", 180, brvn::LabelJustification::left, true, false };
};

/** ISRC, ISWC, update type and project id. The ISRC and ISWC fields put their separators in
    place whenever their text changes, typed or shown from the document; "GENERATE PROJECT ID"
    fills an empty project id with a new UUID. */
class CodeSection : public RecordingEditorSection
{
public:
    explicit CodeSection (brvn::Recording& recording);
    ~CodeSection() override;

    int getDesiredHeight() override { return 180; }
    void bindPropertyValues() override;

    brvn::IsrcInputFilter isrcFilter;
    brvn::IswcInputFilter iswcFilter;
    brvn::IsrcField isrc;
    brvn::IswcField iswc;
    brvn::RinNotificationTypeField updateType;
    TextField projectId { "Project ID", 120, brvn::LabelJustification::left, false, false };

private:
    template <class Filter>
    static void reformat (juce::TextEditor& editor, const Filter& filter);
};

class TechnicalInfoSection : public RecordingEditorSection
{
public:
    explicit TechnicalInfoSection (brvn::Recording& recording);
    ~TechnicalInfoSection() override;

    int getDesiredHeight() override { return 180; }
    void bindPropertyValues() override;

    using FormatField = brvn::ComponentWithLabel<brvn::AudioFormatField>;
    using YesNo = brvn::ComponentWithLabel<brvn::YesNoField>;
    FormatField sourceFormat { "Source Format", 180, brvn::LabelJustification::left, false };
    FormatField mixFormat { "Mix Format", 180, brvn::LabelJustification::left, false };
    YesNo containsSamples { "Contains Samples", 180, brvn::LabelJustification::left, false };
    YesNo explicitContent { "Explicit Content", 180, brvn::LabelJustification::left, false };
};
