#pragma once

#include "TextBindings.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** A large text box for one text property of the recording that also takes a dropped text
    file, whose contents replace the text. A dropped file is read only when it is UTF-8 text
    of at most maxDroppedFileBytes; otherwise the user is told why and the text stays. */
class DroppableTextEditor : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    DroppableTextEditor (juce::ValueTree node, const juce::Identifier& property, juce::UndoManager* undoManager);
    ~DroppableTextEditor() override;

    static constexpr juce::int64 maxDroppedFileBytes = 1024 * 1024;

    /** The file's text; otherwise empty, with the reason the user is shown. */
    static std::optional<juce::String> readDroppedText (const juce::File& file, juce::String& whyNot);

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    juce::TextEditor textEditor;
    bool isDraggingFile = false;

private:
    TextBindings textBinding;

public:
private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DroppableTextEditor)
};

/** The lyrics box: "lyrics" of the recording. */
class LyricsTextEditor : public DroppableTextEditor
{
public:
    explicit LyricsTextEditor (const brvn::Recording& recording);
    ~LyricsTextEditor() override;
};

/** The notes box: "private_notes" of the recording. */
class NotesTextEditor : public DroppableTextEditor
{
public:
    explicit NotesTextEditor (const brvn::Recording& recording);
    ~NotesTextEditor() override;
};

/** The lyrics tab: the entry guidelines with a link to the outside style guide, and the box. */
class LyricsEditor : public brvn::ViewportChild
{
public:
    explicit LyricsEditor (const brvn::Recording& recording);
    ~LyricsEditor() override;

    class InstructionsComponent : public juce::Component
    {
    public:
        InstructionsComponent();
        ~InstructionsComponent() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        juce::HyperlinkButton guidelinesLink { "Review Apple lyrics guidelines.", juce::URL() };
        juce::OwnedArray<juce::Drawable> tipIcons;
        const int rowHeight = 40;
        const int rowGap = 5;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InstructionsComponent)
    };

    void paint (juce::Graphics& g) override;
    void resized() override;

    InstructionsComponent instructions;
    LyricsTextEditor textBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LyricsEditor)
};

/** The notes tab: the recording's private notes. */
class NotesEditor : public brvn::ViewportChild
{
public:
    explicit NotesEditor (const brvn::Recording& recording);
    ~NotesEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    NotesTextEditor textBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotesEditor)
};
