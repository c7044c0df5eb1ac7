/*
 * Fetches the user's ISRC and GRid codes on a background thread and shows them in two stacked
 * tables, from which a right click copies a code to the clipboard. CodeView starts the request
 * when it comes on display; the thread collects both lists, and codesFetched() then copies them
 * into the view and fills the tables. The tables hand a copy command back to the view through
 * their listener pointer. The view grows to the full height of both tables, so the page scrolls
 * rather than the tables, and resized(), paint() and getDesiredHeight() must agree on the same
 * spacing.
 */
#include "CodeView.h"
#include <brvn_fonts/brvn_fonts.h>

#include "constants/OndaraConstants.h"
#include "shell/AlertMessages.h"
#include "shell/Outline.h"

#include <brvn_data_structures/text/brvn_ShownText.h>

GetCodesThread::GetCodesThread (juce::Component* parent)
    : HttpRequestThread (Options::window ("Fetching Codes...", parent).withCancelButton())
{
    completesOnExpiredSession = true;
}

ApiWrapper::Reply GetCodesThread::getCodes (bool grid)
{
    return apiWrapper.getFromModel (grid ? mirolaApi::codes::gridEndpoint : mirolaApi::codes::isrcEndpoint,
                                    {},
                                    ApiWrapper::ModelQuery().ofGrowingList());
}

// Takes a reply's rows whole or not at all. The callback appends while the reply is being read, so
// the sizes noted first mark where to cut back: with 3 rows held and 2 added before a refusal,
// everything from index 3 goes. removeRange() takes a count as its second argument; the full size
// is more than enough, and JUCE limits it to the end of the array.
bool GetCodesThread::takeCodes (int status, const juce::String& reply, bool grid)
{
    // Only the rows of the codes are kept.
    const auto gridBefore = gridCodes.size(), isrcBefore = isrcCodes.size();
    const auto taken = readReplyList (status,
                                      reply,
                                      "codes",
                                      [this, grid] (const juce::var& element)
                                      {
                                          // An element that is no code makes the list one the
                                          // service did not mean.
                                          if (element.getDynamicObject() == nullptr)
                                              return false;

                                          addCode (brvn::JsonObject (element), grid);
                                          return true;
                                      });

    if (taken)
        return true;

    // What the refused text brought goes again.
    if (grid)
        gridCodes.removeRange (gridBefore, gridCodes.size());
    else
        isrcCodes.removeRange (isrcBefore, isrcCodes.size());

    return false;
}

// Values are matched to the row's members by position, so their order here counts. The duration is
// kept for ISRC rows only, and the table does not show it.
void GetCodesThread::addCode (const brvn::JsonObject& code, bool grid)
{
    if (grid)
        gridCodes.add ({ code.getPropertyText ("created_at"),
                         code.getPropertyText ("main_artist"),
                         code.getPropertyText ("title"),
                         code.getPropertyText ("version"),
                         code.getPropertyText ("identifier") });
    else
        isrcCodes.add ({ code.getPropertyText ("created_at"),
                         code.getPropertyText ("main_artist"),
                         code.getPropertyText ("title"),
                         code.getPropertyText ("version"),
                         code.getPropertyText ("duration"),
                         code.getPropertyText ("identifier") });
}

int GetCodesThread::perform()
{
    setProgress (-1.0);
    // The same thread object serves each fetch, so without clearing, a second run would append to
    // the codes of the first.
    isrcCodes.clear();
    gridCodes.clear();

    int status = 0;

    // ISRC codes come first, then GRid codes. The first failure ends the loop: if the ISRC request
    // answers 500, no GRid request is sent and 500 is returned.
    for (const auto grid : { false, true })
    {
        // A list answered 200 that holds no list of codes (a page, a text cut off) is not
        // taken for an empty one.
        const auto reply = getCodes (grid);
        status = reply.status;

        if (status != 200 || ! takeCodes (status, reply.body, grid))
            break;
    }

    return status;
}

//==============================================================================
CodeTable::CodeTable (std::initializer_list<std::pair<juce::String, int>> columns, const juce::String& menuItem)
    : brvn::TableComponent (columns, brvn::TableComponent::defaultColumnFlags)
{
    // The id 1 is what cellClicked() tests for; JUCE reports 0 when a menu is dismissed without a
    // choice.
    rowMenu.addItem (1, menuItem, true, false);
    setTableOptions();

    // Users keep tens of thousands of codes: the page scrolls them, views exist for those on screen.
    showOnlyRowsOnScreen();
}

void CodeTable::setTableOptions()
{
    // Turns off the header's own menu, with which columns could be hidden. resized() counts hidden
    // columns too, so a hidden one would leave a gap.
    header->setPopupMenuActive (false);
    defaultStyle = std::make_unique<CellStyle>();
    defaultStyle->font = brvn::fonts::montserratRegular().withHeight (16.0f);
    defaultStyle->colour = brvn::TableColours::defaultText;
    table.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    table.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
}

// Replaces the widths given to the constructor with equal shares, and relies on column ids running
// from 1 without gaps. Five columns in 1000 pixels get 200 each; a remainder of the division stays
// unused at the right.
void CodeTable::resized()
{
    const auto columns = header->getNumColumns (false);

    for (int id = 1; id <= columns; ++id)
        header->setColumnWidth (id, getWidth() / juce::jmax (1, columns));

    layOutList();
}

// The height at which no row needs scrolling: a 30 pixel header and 10 rows of 20 give 230.
// CodeView sizes itself from this.
int CodeTable::getContentHeight() const { return table.getHeaderHeight() + data.rows.size() * table.getRowHeight(); }

void CodeTable::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    const auto columnName = header->getColumnName (columnId);
    const auto text = data.getCellData (columnName, row);
    auto* style = getFontForCell (columnName, row);

    // The font must be set before the text is cut below, because the number of characters that fit
    // is worked out from the current font's height.
    if (style != nullptr)
        g.setFont (style->font);

    // Greys the "No Version" text that IsrcTable::add() puts in for an empty version. The
    // comparison ignores case, but the wording has to stay the same in both places.
    g.setColour (text.equalsIgnoreCase ("NO VERSION") ? juce::Colours::lightgrey
                 : style != nullptr                   ? style->colour
                                                      : brvn::TableColours::defaultText);

    // Only what can show is laid out: a title may be a megabyte long.
    const juce::Rectangle<int> area (
        textPadding, textPadding, juce::jmax (0, width - 2 * textPadding), juce::jmax (0, height - 2 * textPadding));
    g.drawText (
        brvn::shownText (text, brvn::charactersThatFit ((float) area.getWidth(), g.getCurrentFont().getHeight())),
        area,
        textJustification,
        true);
}

void CodeTable::cellClicked (int row, int columnId, const juce::MouseEvent& e)
{
    brvn::TableComponent::cellClicked (row, columnId, e);

    if (! e.mods.isRightButtonDown())
        return;

    // The menu is asynchronous, so this function returns before a choice is made and the table may
    // be deleted meanwhile. The safe pointer then turns null and the choice is dropped.
    juce::Component::SafePointer<CodeTable> safeThis (this);
    rowMenu.showMenuAsync (juce::PopupMenu::Options().withMousePosition(),
                           [safeThis, row] (int result)
                           {
                               if (safeThis != nullptr && result == 1)
                                   safeThis->copyRow (row);
                           });
}

//==============================================================================
GridTable::GridTable()
    : CodeTable (
        { { "Date Generated", 140 }, { "Main Artist Name", 140 }, { "Release Name", 200 }, { "GRid Code", 200 } },
        "Copy GRid to Clipboard")
{
}

// Cells are looked up by column name, so the keys used here, the constructor's column titles and
// the name in CodeView::copyGridToClipboard() must be the same text.
void GridTable::add (const juce::String& createdAt,
                     const juce::String& mainArtist,
                     const juce::String& title,
                     const juce::String& identifier)
{
    addRow (mainArtist + "-" + title,
            { { "Date Generated", createdAt },
              { "Main Artist Name", mainArtist },
              { "Release Name", title },
              { "GRid Code", identifier } });
}

void GridTable::copyRow (int row)
{
    if (listener != nullptr)
        listener->copyGridToClipboard (row);
}

IsrcTable::IsrcTable()
    : CodeTable ({ { "Date Generated", 140 },
                   { "Main Artist Name", 140 },
                   { "Song Title", 200 },
                   { "Song Version", 120 },
                   { "ISRC Code", 120 } },
                 "Copy ISRC to Clipboard")
{
}

void IsrcTable::add (const juce::String& createdAt,
                     const juce::String& mainArtist,
                     const juce::String& title,
                     const juce::String& version,
                     const juce::String& identifier)
{
    addRow (mainArtist + "-" + title,
            { { "Date Generated", createdAt },
              { "Main Artist Name", mainArtist },
              { "Song Title", title },
              { "Song Version", version.isEmpty() ? juce::String ("No Version") : version },
              { "ISRC Code", identifier } });
}

void IsrcTable::copyRow (int row)
{
    if (listener != nullptr)
        listener->copyIsrcToClipboard (row);
}

//==============================================================================
CodeView::CodeView()
    : brvn::ViewportChild ("View Codes"), getCodesThread (std::make_unique<brvn::OwnedRequest<GetCodesThread>> (this))
{
    getCodesThread->onFinished = [this] { codesFetched(); };
    gridTable.listener = this;
    isrcTable.listener = this;
    brvn::TableComponent::makePeers ({ &gridTable, &isrcTable });
    addAndMakeVisible (gridTable);
    addAndMakeVisible (isrcTable);
}

CodeView::~CodeView()
{
    // The transfer is broken off first, so the short wait is enough and the thread is never killed.
    getCodesThread->apiWrapper.abortTransfers();
    getCodesThread->signalThreadShouldExit();
    brvn::stopThreadAndWait (*getCodesThread, 500);
    // Destroyed here, while the rest of the view still exists, because its onFinished callback
    // holds a pointer to the view.
    getCodesThread.reset();
}

// JUCE also calls this when the view is taken off its parent; isShowing() is false then and
// nothing is fetched.
void CodeView::parentHierarchyChanged()
{
    brvn::ViewportChild::parentHierarchyChanged();

    if (isShowing())
        fetch();
}

void CodeView::userChanged()
{
    gridCodes.clear();
    isrcCodes.clear();
    gridTable.clearAllRows();
    isrcTable.clearAllRows();
    resized();
}

// A call during a running fetch does nothing, which keeps perform() from being started twice on
// the same lists. Old rows go before the launch, so after a failure or a cancel the tables stay
// empty, without the "No GRids Generated" row that stands for a successful but empty answer.
void CodeView::fetch()
{
    if (getCodesThread->isThreadRunning())
        return;

    gridCodes.clear();
    isrcCodes.clear();
    gridTable.clearAllRows();
    isrcTable.clearAllRows();
    resized();
    getCodesThread->launchThread (juce::Thread::Priority::normal);
}

void CodeView::codesFetched()
{
    // The user's Cancel needs no word.
    if (getCodesThread->outcome == brvn::RequestOutcome::cancelled)
        return;

    if (getCodesThread->outcome != brvn::RequestOutcome::succeeded)
    {
        brvn::AlertWindow::alert (
            { "Could not retrieve codes",
              alertText::requests::outcomeMessage (alertText::requests::Request::codes, getCodesThread->outcome),
              "OK",
              {},
              {} },
            this,
            this);
        return;
    }

    // Copies, so the view keeps its codes when the next perform() clears the thread's lists.
    isrcCodes = getCodesThread->isrcCodes;
    gridCodes = getCodesThread->gridCodes;

    {
        // The block ends both batches before resized() asks the tables for their content heights.
        const brvn::TableComponent::BatchOfRows gridRows (gridTable), isrcRows (isrcTable);

        // The placeholder is an ordinary row with an empty code: it counts towards the table's
        // height, and copying it puts empty text on the clipboard.
        if (gridCodes.isEmpty())
            gridTable.add ({}, {}, "No GRids Generated", {});

        if (isrcCodes.isEmpty())
            isrcTable.add ({}, {}, "No ISRCs Generated", {}, {});

        for (const auto& code : gridCodes)
            gridTable.add (code.createdAt, code.mainArtist, code.title, code.identifier);

        for (const auto& code : isrcCodes)
            isrcTable.add (code.createdAt, code.mainArtist, code.title, code.version, code.identifier);
    }

    resized();
    repaint();

    // The view may just have grown, so the viewport lays itself out again for the new height.
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        viewport->resized();
}

void CodeView::copyGridToClipboard (int row)
{
    juce::SystemClipboard::copyTextToClipboard (gridTable.data.getCellData ("GRid Code", row));
}

void CodeView::copyIsrcToClipboard (int row)
{
    juce::SystemClipboard::copyTextToClipboard (isrcTable.data.getCellData ("ISRC Code", row));
}

// The 350 is the fixed space around the tables in resized(): 125 above the first, 150 between them
// and 75 below the second. The panels in paint() add up to the same sum.
int CodeView::getDesiredHeight() { return gridTable.getContentHeight() + isrcTable.getContentHeight() + 350; }

void CodeView::resized()
{
    const auto desired = getDesiredHeight();

    if (getHeight() < desired)
    {
        // setSize() calls resized() again with the new height, and that second pass does the
        // layout; hence the return. The view only grows here, it never shrinks to fit fewer rows.
        setSize (getWidth(), desired);
        return;
    }

    const auto w = getWidth(), h = getHeight();
    // With content heights of 200 and 400 the view is at least 950 high: the GRid table spans 125
    // to 325 and the ISRC table 475 to 875.
    auto y = 75 + juce::jmin (50, h - 150);
    auto left = h - y;
    const auto gridHeight = juce::jmax (0, juce::jmin (gridTable.getContentHeight(), left));
    gridTable.setBounds (75, y, juce::jmax (0, w - 150), gridHeight);
    y += gridHeight;
    left -= gridHeight;
    const auto gap = juce::jmax (0, juce::jmin (150, left));
    y += gap;
    left -= gap;
    isrcTable.setBounds (
        75, y, juce::jmax (0, w - 150), juce::jmax (0, juce::jmin (isrcTable.getContentHeight(), left)));
}

void CodeView::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    g.fillAll (brvn::theme::offWhiteBackground);

    // Repeats the layout of resized() with its own numbers, so a change of spacing belongs in
    // both. Each panel starts 75 above its table, leaving room for the title, and ends 25 below
    // it. For content heights of 200 and 400 in a height of 950, the panels span 50 to 350 and 400
    // to 900.
    const auto gridPanelHeight = juce::jmax (0, juce::jmin (gridTable.getContentHeight() + 100, h - 100));
    const juce::Rectangle<int> gridPanel (50, 50, juce::jmax (0, w - 100), gridPanelHeight);
    auto y = gridPanel.getBottom() + juce::jmax (0, juce::jmin (50, h - gridPanel.getBottom()));
    const juce::Rectangle<int> isrcPanel (
        50, y, juce::jmax (0, w - 100), juce::jmax (0, juce::jmin (isrcTable.getContentHeight() + 100, h - 50 - y)));

    for (auto [panel, title] :
         { std::pair { gridPanel, "Generated GRid Codes" }, std::pair { isrcPanel, "Generated ISRC Codes" } })
    {
        g.setColour (brvn::theme::whiteBackground);
        g.fillRect (panel);
        g.setColour (brvn::theme::darkGreyText);
        drawOutline (g, panel);
        g.setFont (brvn::fonts::montserratBold().withHeight (22.0f));
        g.drawText (juce::translate (title),
                    panel.getX() + 20,
                    panel.getY() + 20,
                    juce::jmax (0, w - 140),
                    juce::jmin (50, panel.getHeight()),
                    juce::Justification::centredLeft,
                    false);
    }
}
