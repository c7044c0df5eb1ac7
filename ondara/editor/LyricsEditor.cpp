/*
 * Builds the lyrics and notes tabs, whose text boxes are filled by typing or by dropping a file.
 * Both boxes share a base that binds a text editor to one property of the recording's tree, and
 * the subclasses only choose the property. A drop goes from the drag callbacks to a reading step
 * that gives either the text or a reason, and ends in the editor or in an alert. The layout uses
 * fixed margins and clamps sizes at zero, so a tab smaller than its margins gets empty boxes
 * instead of negative ones.
 */
#include "LyricsEditor.h"
#include "constants/OndaraConstants.h"

#include <brvn_fonts/brvn_fonts.h>

namespace
{
// The three tips' icons: a sung note, two lines that repeat, two blocks apart.
const char* const tipIconSvgs[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
    R"(<circle cx="12" cy="12" r="11" fill="none" stroke="#8500d1" stroke-width="1.5"/>)"
    R"(<path d="M10 16.5a2 2 0 1 1-1-1.7V7l7-1.5v8.2a2 2 0 1 1-1-1.7V7.8l-5 1.1z" fill="#8500d1"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 23 23" width="23" height="23">)"
    R"(<circle cx="11.5" cy="11.5" r="10.5" fill="none" stroke="#8500d1" stroke-width="1.5"/>)"
    R"(<path d="M6 8.5h11M6 11.5h11M6 14.5h7" stroke="#8500d1" stroke-width="1.6" stroke-linecap="round"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 23 23" width="23" height="23">)"
    R"(<circle cx="11.5" cy="11.5" r="10.5" fill="none" stroke="#8500d1" stroke-width="1.5"/>)"
    R"(<path d="M6 7h11M6 9.5h9M6 14h11M6 16.5h8" stroke="#8500d1" stroke-width="1.6" stroke-linecap="round"/></svg>)",
};

// Both pointers refer to string literals, so a tip owns nothing and needs no clean-up.
struct Tip
{
    const char* title;
    const char* description;
};

// The order matches tipIconSvgs, because paint() takes the icon and the text by the same index.
// The note below the tips is placed for a heading and three tip rows, so another tip also needs a
// new position for the note and the link.
const Tip tips[] = {
    { "Enter lyrics as sung.", "Listen to the full recording and enter lyrics exactly as recorded." },
    { "Type repeated lines.", "Type out every line. Do not use expressions like \"repeat x4\"." },
    { "Use empty line to separate sections.",
      "Do not label sections as chorus or verse. Separate sections with an empty line." },
};

const char* const censoringNote = "Use asterisks for censored content, omit spoken word unless it is part of the "
                                  "songwriting, and put background vocals in parenthesis.";

// Keeps the position and raises a negative size to zero: a width of 200 less margins of 250 gives
// 0, not -50.
juce::Rectangle<int> clampedBox (int x, int y, int w, int h) { return { x, y, juce::jmax (0, w), juce::jmax (0, h) }; }

// The white box lies 50 inside each edge, so a tab of 800 by 600 gets a box of 700 by 500. The
// tabs place their contents at 125 and 100, which keeps them inside this border.
void paintTabFrame (juce::Graphics& g, juce::Component& tab)
{
    g.fillAll (brvn::theme::offWhiteBackground);
    const auto box = clampedBox (50, 50, tab.getWidth() - 100, tab.getHeight() - 100);
    g.setColour (brvn::theme::whiteBackground);
    g.fillRect (box);
    g.setColour (brvn::theme::lightGreyText);
    g.drawRect (box, 1);
}
} // namespace

//==============================================================================
DroppableTextEditor::DroppableTextEditor (juce::ValueTree node,
                                          const juce::Identifier& property,
                                          juce::UndoManager* undoManager)
{
    textEditor.setFont (brvn::fonts::robotoRegular().withHeight (16.0f));
    textEditor.setMultiLine (true, true);
    // Return would otherwise not be entered as a line break, and the lyrics depend on empty lines
    // between sections.
    textEditor.setReturnKeyStartsNewLine (true);
    // Tab is typed into the text, so it does not move the focus out of the box.
    textEditor.setTabKeyUsedAsCharacter (true);
    // textBinding is declared after textEditor and so is destroyed before it, while the bound
    // editor still exists.
    textBinding.bind (textEditor, node, property, undoManager);
    addAndMakeVisible (textEditor);
}

DroppableTextEditor::~DroppableTextEditor() = default;

// The result is optional so that a refusal cannot be mistaken for text. whyNot is set on the
// failing paths only, and each of them returns at once, so the reason belongs to the first check
// that failed.
std::optional<juce::String> DroppableTextEditor::readDroppedText (const juce::File& file, juce::String& whyNot)
{
    const auto name = file.getFileName();

    if (! file.existsAsFile())
    {
        whyNot = name + " could not be read.";
        return {};
    }

    // Checked before loading, so that a huge file is not read into memory first. A file of exactly
    // 1048576 bytes still passes.
    if (file.getSize() > maxDroppedFileBytes)
    {
        whyNot = name + " is larger than 1 MB. Only text files up to 1 MB can be dropped here.";
        return {};
    }

    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
    {
        whyNot = name + " could not be read.";
        return {};
    }

    // The size may have changed since it was checked.
    if ((juce::int64) data.getSize() > maxDroppedFileBytes)
    {
        whyNot = name + " is larger than 1 MB. Only text files up to 1 MB can be dropped here.";
        return {};
    }

    auto* bytes = static_cast<const char*> (data.getData());
    auto size = data.getSize();

    // These three bytes are the UTF-8 byte order mark, which would otherwise become an invisible
    // first character of the text. The casts matter where char is signed: 0xef would then read as
    // -17 and never match.
    if (size >= 3 && (juce::uint8) bytes[0] == 0xef && (juce::uint8) bytes[1] == 0xbb && (juce::uint8) bytes[2] == 0xbf)
    {
        bytes += 3;
        size -= 3;
    }

    // A zero byte is valid UTF-8 but no text: such a file is a binary one.
    const bool hasZeroByte = std::memchr (bytes, 0, size) != nullptr;

    // The cast to int cannot overflow, as the size is at most 1 MB by now.
    if (hasZeroByte || ! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
    {
        whyNot = name + " is not a UTF-8 text file. Save it as UTF-8 text and drop it again.";
        return {};
    }

    return juce::String::fromUTF8 (bytes, (int) size);
}

// Folders and drags of several files are turned down here, before any highlight. Size and encoding
// are judged only after the drop, when the user can be told the reason.
bool DroppableTextEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return files.size() == 1 && juce::File (files[0]).existsAsFile();
}

void DroppableTextEditor::fileDragEnter (const juce::StringArray&, int, int)
{
    isDraggingFile = true;
    repaint();
}

void DroppableTextEditor::fileDragExit (const juce::StringArray&)
{
    isDraggingFile = false;
    repaint();
}

void DroppableTextEditor::filesDropped (const juce::StringArray& files, int, int)
{
    // JUCE may not call fileDragExit after a drop, so the highlight has to be cleared here as
    // well.
    isDraggingFile = false;
    repaint();

    // juce::File expects an absolute path. Anything else becomes an empty File, which does not
    // exist and so ends in the ordinary "could not be read" message.
    const juce::File file (juce::File::isAbsolutePath (files[0]) ? juce::File (files[0]) : juce::File());
    juce::String whyNot;

    // The text replaces the whole content, and the true argument sends the change notification. On
    // failure the box keeps what it had.
    if (const auto text = readDroppedText (file, whyNot))
        textEditor.setText (*text, true);
    else
        brvn::AlertWindow::alert ({ "File could not be used", whyNot, "OK", {}, {} }, this, this);
}

// Drawn over the children because the text editor fills the whole component and would cover
// anything drawn in paint().
void DroppableTextEditor::paintOverChildren (juce::Graphics& g)
{
    if (! isDraggingFile)
        return;

    g.fillAll (juce::Colour (0xb2000000));
    g.setColour (juce::Colours::white);
    g.setFont (brvn::fonts::robotoBold().withHeight (14.0f));
    g.drawFittedText ("Drop file to enter its contents", getLocalBounds(), juce::Justification::centred, 1);
}

void DroppableTextEditor::resized() { textEditor.setBounds (getLocalBounds()); }

// A juce::ValueTree is a handle to shared data, so the box works on the recording's own node, not
// on a copy.
LyricsTextEditor::LyricsTextEditor (const brvn::Recording& recording)
    : DroppableTextEditor (recording.tree, brvn::RecordingIds::lyrics, recording.undoManager)
{
}

LyricsTextEditor::~LyricsTextEditor() = default;

NotesTextEditor::NotesTextEditor (const brvn::Recording& recording)
    : DroppableTextEditor (recording.tree, brvn::RecordingIds::private_notes, recording.undoManager)
{
}

NotesTextEditor::~NotesTextEditor() = default;

//==============================================================================
LyricsEditor::InstructionsComponent::InstructionsComponent()
{
    guidelinesLink.setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xff0c3aef));
    // The false argument keeps the font at 18, where JUCE would otherwise scale it to the button's
    // height.
    guidelinesLink.setFont (brvn::fonts::robotoBold().withHeight (18.0f), false, juce::Justification::centred);
    // Through the program's checked launcher, which tells the user when no browser starts.
    guidelinesLink.onClick = [this] { brvn::openHelpPage (juce::URL (lyricsGuidelinesPage()), this); };
    addAndMakeVisible (guidelinesLink);

    // The icons are added in list order, since paint() finds them by the index of the tip. The
    // array takes over ownership with release().
    for (auto* svg : tipIconSvgs)
        if (auto icon = brvn::SvgButton::createDrawableFromSvg (svg))
            tipIcons.add (icon.release());
}

LyricsEditor::InstructionsComponent::~InstructionsComponent() = default;

// Lays out the heading and one row for each tip from the top, with "left" holding the height that
// remains. When it runs out, rows shrink and then become empty, and nothing is drawn below the
// component.
void LyricsEditor::InstructionsComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    auto left = getHeight();
    const auto titleFont = brvn::fonts::robotoBold().withHeight (20.0f);
    const auto tipTitleFont = brvn::fonts::robotoBold().withHeight (18.0f);
    const auto descriptionFont = brvn::fonts::robotoRegular().withHeight (18.0f);
    const auto topLeft = juce::Justification::topLeft;

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (titleFont);
    g.drawFittedText ("Edit Song Lyrics", clampedBox (0, 0, w, juce::jmin (left, rowHeight)), topLeft, 1, 0.7f);

    auto y = rowHeight + rowGap;
    left = juce::jmax (0, getHeight() - y);

    for (int i = 0; i < (int) std::size (tips); ++i)
    {
        const auto height = juce::jmin (rowHeight, left);
        // A full row of 40 gives a box 26 high that starts 7 down, and the two texts use the same
        // top and height.
        const auto iconBox = clampedBox (0, y + 7, juce::jmin (rowHeight, w), height - 14);

        if (auto* icon = tipIcons[i])
            icon->drawWithin (
                g, iconBox.toFloat(), juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop, 1.0f);

        auto x = juce::jmin (w, iconBox.getRight() + 15);
        // Rounded up, so that a fraction of a pixel does not make the title shrink to fit.
        const auto titleWidth = (int) std::ceil (tipTitleFont.getStringWidthFloat (tips[i].title));
        g.setColour (brvn::theme::darkGreyText);
        g.setFont (tipTitleFont);
        g.drawFittedText (tips[i].title,
                          clampedBox (x, iconBox.getY(), juce::jmin (titleWidth, w - x), iconBox.getHeight()),
                          topLeft,
                          1,
                          0.7f);

        // Each description starts 15 after its own title, so the descriptions do not line up in a
        // column.
        x = juce::jmin (w, x + titleWidth + 15);
        g.setFont (descriptionFont);
        g.drawFittedText (
            tips[i].description, clampedBox (x, iconBox.getY(), w - x, iconBox.getHeight()), topLeft, 2, 0.7f);

        // With full rows the tips start at 45, 90 and 135, and y ends at 180.
        left -= height;
        const auto gap = juce::jmin (rowGap, left);
        y += height + gap;
        left -= gap;
    }

    // Gives 4 * 40 + 5 * 5 = 185, the same sum as in resized(), so the note stands level with the
    // link. It does not depend on where the loop ended.
    y = 4 * rowHeight + 5 * rowGap;
    g.setFont (descriptionFont);
    g.drawFittedText (
        censoringNote, clampedBox (230, y, w - 230, juce::jmin (getHeight() - y, rowHeight)), topLeft, 2, 0.7f);
}

void LyricsEditor::InstructionsComponent::resized()
{
    const auto y = 4 * rowHeight + 5 * rowGap;
    // The link is at most 220 wide and the note starts at 230, which leaves 10 between them.
    guidelinesLink.setBounds (
        clampedBox (0, y, juce::jmin (getWidth(), 220), juce::jmin (getHeight() - y, rowHeight / 2)));
}

LyricsEditor::LyricsEditor (const brvn::Recording& recording)
    : brvn::ViewportChild ("LyricsEditor"), textBox (recording)
{
    addAndMakeVisible (instructions);
    addAndMakeVisible (textBox);
}

LyricsEditor::~LyricsEditor() = default;

void LyricsEditor::paint (juce::Graphics& g) { paintTabFrame (g, *this); }

// The panel of tips is served first and the text box gets the rest. In a tab 600 high the content
// is 400: the panel takes 5 * 45 = 225, the gap 10, and the box starts at 335 with a height of
// 165. In a tab 400 high the panel takes all 200 and the box has no height.
void LyricsEditor::resized()
{
    const auto w = getWidth() - 250;
    const auto content = juce::jmax (0, getHeight() - 200);
    const auto panel = juce::jmin (content, 5 * (instructions.rowHeight + instructions.rowGap));
    const auto gap = juce::jmin (10, content - panel);
    instructions.setBounds (clampedBox (125, 100, w, panel));
    textBox.setBounds (clampedBox (125, 100 + panel + gap, w, content - panel - gap));
}

//==============================================================================
NotesEditor::NotesEditor (const brvn::Recording& recording) : brvn::ViewportChild ("NotesEditor"), textBox (recording)
{
    addAndMakeVisible (textBox);
}

NotesEditor::~NotesEditor() = default;

// The heading and the hint take 30 and 70 below the top margin of 100, which ends at 200, just
// where resized() puts the text box. A change to one needs the other.
void NotesEditor::paint (juce::Graphics& g)
{
    paintTabFrame (g, *this);

    const auto w = getWidth() - 250;
    const auto content = juce::jmax (0, getHeight() - 200);
    const auto titleHeight = juce::jmin (content, 30);

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::robotoBold().withHeight (20.0f));
    g.drawFittedText ("Edit Song Notes", clampedBox (125, 100, w, titleHeight), juce::Justification::topLeft, 1, 0.7f);
    g.setFont (brvn::fonts::robotoRegular().withHeight (16.0f));
    g.drawFittedText ("Enter notes for the current recording.",
                      clampedBox (125, 100 + titleHeight, w, juce::jmin (content - titleHeight, 70)),
                      juce::Justification::centredLeft,
                      1);
}

// 200 above and 100 below are left free, so a tab 600 high has a box of 300.
void NotesEditor::resized() { textBox.setBounds (clampedBox (125, 200, getWidth() - 250, getHeight() - 300)); }
