/*
 * Draws and lays out the home screen's credit rows, its recording menu, clickable fields and
 * pictures, and turns clicks into changes of the visible screen and the state tree. The list owns
 * its rows and stacks them by the heights they have; a row that expands resizes itself first and
 * then calls back into the list for a new layout. Rows and menu find the editor through their
 * parents and switch the visibility of its children. The credit acted on is passed on as
 * currentCreditUUID in CreditGroup, and an edit also begins an undo transaction.
 */
#include "CreditScreenWidget.h"

#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>

namespace ids = PluginStateIds;

namespace
{
const juce::Colour collapsedText { 0xffa4a4a4 };

int widthOf (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}

/** The editor holding the home screen that holds this component. */
juce::Component* editorOf (juce::Component& component)
{
    // The search starts at the parent, and the result is the screen's own parent, which is null
    // while that screen is not attached to anything.
    for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (c->getComponentID() == navigation::ids::creditScreen)
            return c->getParentComponent();

    return nullptr;
}

void hideEditorChildren (juce::Component* editor)
{
    // The home screen is one of these children, so a caller that wants it to stay must show it
    // again.
    if (editor != nullptr)
        for (auto* child : editor->getChildren())
            child->setVisible (false);
}

void showEditorChild (juce::Component* editor, const juce::String& componentId)
{
    if (auto* child = navigation::findChild (editor, componentId))
        child->setVisible (true);
}
} // namespace

namespace creditList
{
// Goes from space to space, remembering the last one passed. With room for five letters of equal
// width, "aa bb cc" passes the spaces at 2 and 5, finds the text up to 8 too wide and cuts at 5,
// which gives "aa bb" and " cc".
juce::StringArray breakIntoLines (const juce::String& text, const juce::Font& font, int maxWidth)
{
    juce::StringArray lines;
    const auto length = text.length();
    int lineStart = 0;
    int lastBreak = -1; // the last space inside the current line, none yet
    int searchFrom = 0;

    while (lineStart < length)
    {
        auto end = text.indexOfChar (searchFrom, ' ');

        if (end < 0)
            end = length;

        // Too wide with a space to break at: the line ends there and the next one begins with
        // that space. Without one, the word stays on the line, however wide it is.
        if (lastBreak > lineStart && widthOf (font, text.substring (lineStart, end)) > maxWidth)
        {
            lines.add (text.substring (lineStart, lastBreak));
            lineStart = lastBreak;
            lastBreak = -1;
            searchFrom = lineStart + 1;
            continue;
        }

        if (end == length)
        {
            lines.add (text.substring (lineStart, end));
            break;
        }

        lastBreak = end;
        searchFrom = end + 1;
    }

    return lines;
}
} // namespace creditList

//==============================================================================
CreditScreenWidget::CreditScreenWidgetRow::CreditScreenWidgetRow (CreditScreenWidget& owner,
                                                                  juce::ValueTree& root,
                                                                  juce::UndoManager& undo,
                                                                  const juce::String& creditName,
                                                                  const juce::String& rolesText,
                                                                  const juce::String& uuid,
                                                                  int position,
                                                                  juce::Image avatarPicture)
    : avatar (avatarPicture), list (owner), rootTree (root), undoManager (undo), name (creditName), roles (rolesText),
      creditUuid (uuid), index (position),
      nameFont (brvn::fonts::sairaCondensedMedium().withHeight (26.0f).withExtraKerningFactor (0.025f)),
      rolesFont (brvn::fonts::sairaCondensedRegular().withHeight (26.0f).withExtraKerningFactor (0.012f)),
      textColour (collapsedText)
{
    setBounds (getX(), getY(), width, collapsedHeight);

    artwork::setImages (notesButton, "row_notes_png", nullptr, juce::Colours::transparentBlack);
    artwork::setImages (editButton, "row_edit_png", nullptr, juce::Colours::transparentBlack);
    artwork::setImages (deleteButton, "row_delete_png", nullptr, juce::Colours::transparentBlack);
    notesButton.onClick = [this] { openNotes(); };
    editButton.onClick = [this] { editCredit(); };
    deleteButton.onClick = [this] { deleteCredit(); };

    for (auto* button : { &notesButton, &editButton, &deleteButton })
        addAndMakeVisible (button);

    nameLabel.setLookAndFeel (&nameLAF);
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setFont (nameFont);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    nameLabel.setBorderSize ({ 0, 0, 0, 0 });
    nameLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (nameLabel);

    rolesLines = creditList::breakIntoLines (roles, rolesFont, wrapWidth);
    // The first line is already part of the 65 pixels, so three lines add 2 * 30 and give 125.
    // Empty roles have no lines, and jmax keeps that from shrinking the row.
    const auto extraLines = juce::jmax (0, rolesLines.size() - 1);
    collapsedHeight += 30 * extraLines;
    lineHeight += 30 * extraLines;
    setSize (width, collapsedHeight);

    resized();
    rowButton.setLookAndFeel (&invisibleButtonLAF);
    rowButton.onClick = [this] { toggleExpansion(); };
    // Added last and so on top of the name label. It covers the collapsed height only, which
    // leaves the action buttons below it clickable.
    addAndMakeVisible (rowButton);
}

CreditScreenWidget::CreditScreenWidgetRow::~CreditScreenWidgetRow()
{
    rowButton.setLookAndFeel (nullptr);
    nameLabel.setLookAndFeel (nullptr);
}

void CreditScreenWidget::CreditScreenWidgetRow::paint (juce::Graphics& g)
{
    if (expanded)
    {
        g.setColour (palette::highlightedItem);
        g.fillRect (0, 0, width, collapsedHeight + extraHeight);
    }

    g.drawImage (avatar, 3, 6, 45, 45, 0, 0, 93, 93);
    g.setFont (rolesFont);
    g.setColour (textColour);

    for (int i = 0; i < rolesLines.size(); ++i)
    {
        // Lines are 25 apart but 30 high: with three, the tops are 30, 55 and 80, and the last
        // ends at 110, inside the collapsed height of 125.
        const juce::Rectangle<int> area (63, 30 + 25 * i, wrapWidth, 30);
        // A text in a script that is shaped: the font's letter-spacing between clusters.
        if (brvn::fonts::isDrawnByFrameworkLayout (rolesFont, rolesLines[i]))
            g.drawText (rolesLines[i], area, juce::Justification::centredLeft, true);
        else
            brvn::fonts::drawFittedText (g, rolesLines[i], area, juce::Justification::centredLeft, 1, 1.0f);
    }
}

void CreditScreenWidget::CreditScreenWidgetRow::resized()
{
    const auto buttonsY = collapsedHeight + extraHeight - 35;
    nameLabel.setBounds (63, 0, wrapWidth, 30);
    notesButton.setBounds (12, buttonsY, 73, 25);
    editButton.setBounds (141, buttonsY, 62, 25);
    deleteButton.setBounds (257, buttonsY, 69, 25);
    rowButton.setBounds (0, 0, width, collapsedHeight);
}

// Changes this row alone. The caller has to run layOutRows afterwards, or the rows below keep
// their old places.
void CreditScreenWidget::CreditScreenWidgetRow::collapse()
{
    expanded = false;
    textColour = collapsedText;
    setSize (getWidth(), collapsedHeight);
    repaint();
}

void CreditScreenWidget::CreditScreenWidgetRow::toggleExpansion()
{
    if (expanded)
    {
        collapse();
    }
    else
    {
        // Closes every row, this one included, so that at most one is expanded once this one opens
        // below.
        for (auto* row : list.rows)
            row->collapse();

        expanded = true;
        textColour = juce::Colours::white;
        setSize (getWidth(), collapsedHeight + extraHeight);
        repaint();
    }

    resized();
    list.layOutRows();

    // The last row grows at the lower end of the content, so the view follows it there. This has
    // to come after layOutRows, which sets the content height that the scroll range depends on.
    if (list.rows.getLast() == this)
        list.viewport.getVerticalScrollBar().scrollToBottom (juce::sendNotificationAsync);
}

// Shows the notes together with the home screen, so the list stays visible. Both properties are
// set without undo manager and cannot be undone.
void CreditScreenWidget::CreditScreenWidgetRow::openNotes()
{
    auto* editor = editorOf (*this);
    hideEditorChildren (editor);
    showEditorChild (editor, navigation::ids::notes);
    showEditorChild (editor, navigation::ids::creditScreen);
    rootTree.setProperty (ids::currentComponent, navigation::ids::notes, nullptr);
    rootTree.getChildWithName (ids::CreditGroup).setProperty (ids::currentCreditUUID, creditUuid, nullptr);
}

void CreditScreenWidget::CreditScreenWidgetRow::editCredit()
{
    auto* editor = editorOf (*this);
    hideEditorChildren (editor);
    showEditorChild (editor, navigation::ids::addCreditSearch);
    rootTree.setProperty (ids::currentComponent, navigation::ids::addCreditSearch, nullptr);

    auto group = rootTree.getChildWithName (ids::CreditGroup);
    group.setProperty (ids::currentCreditUUID, creditUuid, nullptr);

    // The exit pop-up rolls back exactly what this edit records.
    undoManager.beginNewTransaction();
    // Written without undo manager, so undoing the edit does not reset the flag. While it is true,
    // creditSubtree::undoManagerForCreditWrite returns the undo manager it is given instead of
    // null.
    group.getChildWithProperty (ids::creditUUID, creditUuid).setProperty (ids::isBeingModified, true, nullptr);
}

// Removes nothing itself: it makes the credit the current one and shows the deleteCredit
// component, leaving the home screen visible and currentComponent unchanged.
void CreditScreenWidget::CreditScreenWidgetRow::deleteCredit()
{
    rootTree.getChildWithName (ids::CreditGroup).setProperty (ids::currentCreditUUID, creditUuid, nullptr);
    showEditorChild (editorOf (*this), navigation::ids::deleteCredit);
}

//==============================================================================
CreditScreenWidget::CreditScreenWidget (juce::ValueTree& root, juce::UndoManager& first)
    : rootTree (root), undoManager (first)
{
    scrollBarLAF.setColour (juce::ScrollBar::thumbColourId, palette::accent);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (6);
    viewport.getVerticalScrollBar().setLookAndFeel (&scrollBarLAF);
    // The false keeps the viewport from deleting content, which is a member of this class.
    viewport.setViewedComponent (&content, false);
    viewport.setBounds (0, 0, 349, 371);
    addAndMakeVisible (viewport);
}

CreditScreenWidget::~CreditScreenWidget()
{
    // The rows go first, while content and viewport still exist for layOutRows. The scroll bar
    // then lets go of its look-and-feel, which is a member too.
    clear();
    viewport.getVerticalScrollBar().setLookAndFeel (nullptr);
}

void CreditScreenWidget::clear()
{
    // Runs from the end, so that no removal shifts the rows still to go. The array owns the rows,
    // so remove also deletes them.
    for (int i = rows.size(); --i >= 0;)
        rows.remove (i);

    numShownRows = 0;
    layOutRows();
}

void CreditScreenWidget::addRow (const juce::String& name,
                                 const juce::String& roles,
                                 const juce::String& creditUuid,
                                 juce::Image avatar)
{
    auto* row = rows.insert (
        numShownRows,
        new CreditScreenWidgetRow (*this, rootTree, undoManager, name, roles, creditUuid, numShownRows, avatar));
    content.addAndMakeVisible (row);

    // A row added last goes below the others, which stay where they are: a list filled row by
    // row costs in proportion to its rows.
    if (row == rows.getLast())
    {
        // getBottom counts an expansion too: after a one-line row and an expanded one, 65 + 110,
        // the new row starts at 175.
        const auto top = rows.size() > 1 ? rows[rows.size() - 2]->getBottom() : 0;
        row->setBounds (0, top, viewport.getWidth(), row->getHeight());
        content.setSize (viewport.getWidth(), row->getBottom());
    }
    else
    {
        layOutRows();
    }

    ++numShownRows;
}

// Keeps each row's height and sets its position and width. Heights of 65, 110 and 65 give tops of
// 0, 65 and 175 and a content height of 240; no rows give 0.
void CreditScreenWidget::layOutRows()
{
    int y = 0;

    for (auto* row : rows)
    {
        row->setBounds (0, y, viewport.getWidth(), row->getHeight());
        y += row->getHeight();
    }

    content.setSize (viewport.getWidth(), y);
}

//==============================================================================
CreditScreenPopup::CreditScreenPopup (juce::ValueTree& root, juce::UndoManager& first)
    : rootTree (root), undoManager (first), panel (artwork::image ("recording_menu_panel_png"))
{
    artwork::setImages (closeButton, "close_word_png", nullptr, palette::mouseOverOverlay);
    artwork::setImages (recordLabelButton,
                        "recording_menu_label_png",
                        "recording_menu_label_over_png",
                        juce::Colours::transparentBlack);
    artwork::setImages (
        lyricsButton, "recording_menu_lyrics_png", "recording_menu_lyrics_over_png", juce::Colours::transparentBlack);
    closeButton.onClick = [this] { slideAway(); };
    recordLabelButton.onClick = [this] { open (navigation::ids::recordLabel); };
    lyricsButton.onClick = [this] { open (navigation::ids::lyrics); };

    for (auto* button : { &closeButton, &recordLabelButton, &lyricsButton })
        addAndMakeVisible (button);
}

CreditScreenPopup::~CreditScreenPopup() = default;

void CreditScreenPopup::paint (juce::Graphics& g) { g.drawImage (panel, 0, 0, 393, 337, 18, 0, 786, 674); }

void CreditScreenPopup::resized()
{
    closeButton.setBounds (295, 42, 48, 28);
    recordLabelButton.setBounds (25, 170, 326, 55);
    lyricsButton.setBounds (25, 230, 326, 55);
}

void CreditScreenPopup::slideAway()
{
    // Moves the component itself within 150 ms at full opacity. It stays visible and attached;
    // only its top edge ends up at the parent's bottom.
    animator.animateComponent (this, { 38, getParentHeight(), 375, 318 }, 1.0f, 150, false, 1.0, 1.0);
}

void CreditScreenPopup::open (const juce::String& componentId)
{
    // The menu lies inside the home screen, and hiding that screen leaves the menu's own visible
    // flag set. Clearing it here keeps the menu from reappearing with the screen.
    setVisible (false);
    auto* editor = editorOf (*this);
    hideEditorChildren (editor);
    showEditorChild (editor, componentId);
    rootTree.setProperty (ids::currentComponent, componentId, nullptr);
}

//==============================================================================
ClickableFieldComponent::ClickableFieldComponent (const juce::String& name)
    : juce::Button (name), editIcon (artwork::image ("edit_icon_png")),
      font (brvn::fonts::sairaCondensedRegular().withHeight (30.0f))
{
}

void ClickableFieldComponent::setFieldText (const juce::String& newText)
{
    text = newText;
    // The extra 20 pixels separate text and icon: a text 100 wide gives 120, and the icon covers
    // 120 to 130. The button's own size is not changed here.
    textWidth = widthOf (font, text) + 20;
    repaint();
}

void ClickableFieldComponent::paintButton (juce::Graphics& g, bool isMouseOver, bool)
{
    const auto colour = isMouseOver ? juce::Colours::white : collapsedText;
    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, 0, 2, textWidth, 28, juce::Justification::centredLeft, true);
    g.setOpacity (1.0f);
    // The last argument makes the icon's alpha a mask for the current colour, so the icon
    // brightens with the text under the mouse.
    g.drawImage (editIcon, textWidth, 10, 10, 15, 0, 0, 21, 31, true);
}

//==============================================================================
TableHeaderImage::TableHeaderImage() : picture (artwork::image ("table_header_png"))
{
    setInterceptsMouseClicks (false, false);
}

void TableHeaderImage::paint (juce::Graphics& g)
{
    // The source area is twice the component's size: 300 by 40 shows the top left 600 by 80
    // pixels. A wider component therefore reveals more of the picture instead of stretching it.
    g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, getWidth() * 2, getHeight() * 2);
}

FirstCreditImageComponent::FirstCreditImageComponent() : picture (artwork::image ("first_credit_png"))
{
    setInterceptsMouseClicks (false, false);
}

void FirstCreditImageComponent::paint (juce::Graphics& g)
{
    g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, 582, 731);
}
