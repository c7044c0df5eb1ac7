#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** One track of the new-album wizard: move up, move down, remove, and its name. */
class PositionableTrackEditor : public juce::Component
{
public:
    PositionableTrackEditor();
    ~PositionableTrackEditor() override;

    void resized() override;

    brvn::SvgButton upButton { brvn::iconData::ChevronUp_svg, {}, {}, true };
    brvn::SvgButton downButton { brvn::iconData::ChevronDown_svg, {}, {}, true };
    brvn::SvgButton removeButton { brvn::iconData::TrashDark_svg,
                                   brvn::iconData::TrashDarkOver_svg,
                                   brvn::iconData::TrashDarkDown_svg,
                                   false };
    brvn::EditorWithLabel<brvn::MirolaRequiredEditor> nameField { "1",
                                                                  50,
                                                                  brvn::LabelJustification::left,
                                                                  false,
                                                                  false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PositionableTrackEditor)
};

/** The ordered track rows of the new-album wizard, numbered from 1. */
class TrackEditorList : public juce::Component, private juce::Button::Listener
{
public:
    TrackEditorList();
    ~TrackEditorList() override;

    void addTrackEditor (const juce::String& name);
    juce::StringArray getTrackNames() const;
    void removeAllTracks();

    void resized() override;

    juce::OwnedArray<PositionableTrackEditor> rows;
    const int rowHeight = 25;
    const int rowGap = 5;

private:
    void buttonClicked (juce::Button* button) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrackEditorList)
};

/** The popover that turns the shown recording into an album: artist, album title and the
    track names, checked for empty fields and handed to its listener, which writes the files.
    It writes nothing itself. "Cancel" only hides it; its owner deletes it. */
class NewAlbumWizard : public brvn::PopoverComponent
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Writes one file per track name into a folder the user chooses and loads them; the
            wizard stays open when the user cancels or a file could not be written. */
        virtual void createAlbum (const juce::String& artistName,
                                  const juce::String& albumTitle,
                                  const juce::StringArray& trackNames) = 0;
    };

    /** The title in Montserrat SemiBold 24; every other label as the light theme has it. */
    class Theme : public brvn::LightTheme
    {
    public:
        explicit Theme (NewAlbumWizard& owner) : wizard (owner) {}
        juce::Font getLabelFont (juce::Label& label) override;

    private:
        NewAlbumWizard& wizard;
    };

    explicit NewAlbumWizard (Listener* listener);
    ~NewAlbumWizard() override;

    void resized() override;
    /** Follows the window: covers the parent again and places the panel anew. */
    void parentSizeChanged() override;

    /** Centres the panel on the popover, 650 by 650 where the window has room and smaller
        where it has not (a margin of `margin` all round), so that all of it is in view: the
        track list scrolls in what is left. */
    void placePanel();

    static constexpr int preferredPanelSize = 650, margin = 20;

    brvn::Label titleLabel { "Create Album from RIN", false, false };
    brvn::Label numberHeading { "#", false, false };
    brvn::Label nameHeading { "Recording Name", false, false };
    brvn::EditorWithLabel<brvn::MirolaRequiredEditor> artistName { "Artist Name",
                                                                   150,
                                                                   brvn::LabelJustification::left,
                                                                   false,
                                                                   false };
    brvn::EditorWithLabel<brvn::MirolaRequiredEditor> albumTitle { "Album Title",
                                                                   150,
                                                                   brvn::LabelJustification::left,
                                                                   false,
                                                                   false };
    brvn::SvgWithLabel addTrackButton { "Add Track",
                                        brvn::iconData::PlusButton_svg,
                                        brvn::iconData::PlusButtonOver_svg,
                                        brvn::iconData::PlusButton_svg,
                                        25 };
    brvn::PrimaryActionButton createButton { "Create" };
    brvn::SecondaryActionButton cancelButton { "Cancel" };
    TrackEditorList trackList;
    juce::Viewport viewport;
    Listener* listener = nullptr;

private:
    void create();
    void cancel();

    Theme theme { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NewAlbumWizard)
};
