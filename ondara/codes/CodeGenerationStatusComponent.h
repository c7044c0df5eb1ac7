#pragma once

#include <brvn_gui/brvn_gui.h>

/** One line of the "Notices and Warnings" box. */
class StatusLine : public juce::Component
{
public:
    StatusLine (const juce::String& lineText, juce::Colour lineColour);

    void paint (juce::Graphics& g) override;

    juce::String text;
    juce::Colour colour;
};

struct ExistingValidIsrcStatus : StatusLine
{
    ExistingValidIsrcStatus();
};
struct ExistingInvalidIsrcStatus : StatusLine
{
    ExistingInvalidIsrcStatus();
};
struct DuplicateIsrcStatus : StatusLine
{
    DuplicateIsrcStatus();
};
struct DuplicateTrackInfoStatus : StatusLine
{
    DuplicateTrackInfoStatus();
};
struct MissingTrackDetailStatus : StatusLine
{
    MissingTrackDetailStatus();
};
struct GridStatus : StatusLine
{
    GridStatus();
};
struct MismatchedAlbumStatus : StatusLine
{
    MismatchedAlbumStatus();
};
struct NonSequentialTrackStatus : StatusLine
{
    NonSequentialTrackStatus();
};
struct DuplicateTrackNumberStatus : StatusLine
{
    DuplicateTrackNumberStatus();
};
/** True: a sequenced release lacks its track numbers; false: the release is unsequenced. */
struct NoTrackNumberStatus : StatusLine
{
    explicit NoTrackNumberStatus (bool sequenced);
};
struct ReadyStatus : StatusLine
{
    ReadyStatus();
};

/** The "Notices and Warnings" box: its lines, top to bottom in the order they were added. */
class CodeGenerationStatusComponent : public brvn::ViewportChild
{
public:
    CodeGenerationStatusComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** 50 without lines, 25 per line + 70 with some. */
    int getDesiredHeight() override;

    template <typename LineType, typename... Arguments>
    void addStatusLine (Arguments&&... arguments)
    {
        auto* line = statusLines.add (new LineType (std::forward<Arguments> (arguments)...));
        addAndMakeVisible (line);
        resized();
    }

    void clearStatusLines();

    /** The texts of the lines, top to bottom. */
    juce::StringArray getLineTexts() const;

    juce::OwnedArray<StatusLine> statusLines;
};
