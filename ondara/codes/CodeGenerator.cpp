/*
 * Runs the panel on which RIN files are chosen, checked and given ISRC and GRid codes. A change of
 * files or of code type leads to validateSelections(), which fills the status lines and sets
 * selectionsValid; together with the legal agreement and the chosen type this decides whether the
 * generate button is on. generate() copies the selections and options to the request thread, and
 * generationFinished() takes over when the run ends. From there the codes are written into the
 * files or the failure is explained. Codes are matched to files by keys worked out again from the
 * selections, so the list must still be the one that was sent.
 */
#include "CodeGenerator.h"
#include <brvn_fonts/brvn_fonts.h>

#include "constants/OndaraConstants.h"
#include "shell/AlertMessages.h"

namespace
{
constexpr int tableRowHeight = 40;
} // namespace

//==============================================================================
CodeGeneratorTable::CodeGeneratorTable()
    : brvn::TableComponent (
        { { "", 50 }, { "Selected RINs", 350 }, { "Missing Details", 200 }, { "GRid", 120 }, { "ISRC", 120 } },
        brvn::TableComponent::defaultColumnFlags),
      recordingIcon (brvn::SvgButton::createDrawableFromSvg (brvn::iconData::SoundWave_svg))
{
    table.setRowHeight (tableRowHeight);
    header->setPopupMenuActive (false);
    defaultStyle = std::make_unique<CellStyle>();
    defaultStyle->font = brvn::fonts::montserratBold().withHeight (16.0f);
    defaultStyle->colour = brvn::TableColours::defaultText;
}

// The icon column keeps its 50 pixels. The file name gets a third of the rest and the other three
// columns share two thirds equally: at a width of 950 that is 300 and three times 200, which fills
// the table exactly.
void CodeGeneratorTable::resized()
{
    const auto third = (getWidth() - 50) / 3;
    header->setColumnWidth (2, juce::jmax (0, third));

    for (int column = 3; column <= 5; ++column)
        header->setColumnWidth (column, juce::jmax (0, (2 * third) / 3));

    table.setBounds (getLocalBounds());
}

int CodeGeneratorTable::getContentHeight() const
{
    return table.getHeaderHeight() + data.rows.size() * table.getRowHeight();
}

void CodeGeneratorTable::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    const auto inset = juce::Rectangle<int> (
        textPadding, textPadding, juce::jmax (0, width - 2 * textPadding), juce::jmax (0, height - 2 * textPadding));

    if (columnId == 1)
    {
        if (recordingIcon != nullptr)
            recordingIcon->drawWithin (g, inset.toFloat(), juce::RectanglePlacement::centred, 1.0f);

        return;
    }

    const auto columnName = header->getColumnName (columnId);
    const auto text = data.getCellData (columnName, row);
    const auto upper = text.toUpperCase();
    auto* style = getFontForCell (columnName, row);

    // The missing details and GRid columns are red unless they hold their one harmless text, so a
    // file that already has a GRid shows red. The ISRC column works the other way round: only an
    // invalid or duplicate ISRC is red, and an existing valid one is not. The texts are compared
    // in upper case, so the case in the cell does not matter.
    const auto warning =
        (columnId == 3 && upper != juce::translate ("NO MISSING DETAILS"))
        || (columnId == 4 && upper != juce::translate ("NO GRID"))
        || (columnId == 5
            && (upper == juce::translate ("INVALID ISRC") || upper == juce::translate ("DUPLICATE ISRC")));

    if (style != nullptr)
        g.setFont (style->font);

    g.setColour (warning ? juce::Colours::red : style != nullptr ? style->colour : brvn::TableColours::defaultText);
    g.drawText (text, inset, textJustification, true);
}

//==============================================================================
CodeGenerationFileSelector::CodeGenerationFileSelector (Listener& selectorListener)
    : brvn::ViewportChild ("RINs"), listener (selectorListener)
{
    selectRinsButton.onClick = [this] { listener.promptForFileSelection (false); };
    clearRinsButton.onClick = [this] { listener.clearFileSelections (true); };

    addAndMakeVisible (selectRinsButton);
    addAndMakeVisible (clearRinsButton);
    addAndMakeVisible (table);
}

void CodeGenerationFileSelector::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::lightGreyText);
    g.drawRect (getLocalBounds(), 1);

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (20.0f));
    g.drawFittedText ("RINs",
                      50,
                      15,
                      juce::jmax (0, w - 100),
                      juce::jmax (0, juce::jmin (h - 30, 30)),
                      juce::Justification::centredLeft,
                      1);

    g.setFont (brvn::fonts::montserratRegular().withHeight (16.0f));
    // At full height this is 65, which puts the instruction at 45 to 65, right under the heading.
    const auto instructionBottom = 15 + juce::jmin (juce::jmax (0, h - 30), 50);
    g.drawFittedText (descriptionText::codegenInstruction,
                      50,
                      instructionBottom - 20,
                      juce::jmax (0, w - 100),
                      20,
                      juce::Justification::centredLeft,
                      1);

    // At full height the rule is drawn at 125, between the buttons, which end at 115, and the
    // table, which begins at 135. These numbers have to move together with those in resized().
    g.fillRect (50, 25 + juce::jmax (0, juce::jmin (h - 50, 100)), juce::jmax (0, w - 100), 2);
}

void CodeGenerationFileSelector::resized()
{
    auto area = getLocalBounds().reduced (50, 25);
    area.removeFromTop (50);
    auto buttons = area.removeFromTop (40);
    selectRinsButton.setBounds (buttons.removeFromLeft (120));
    buttons.removeFromLeft (15);
    clearRinsButton.setBounds (buttons.removeFromLeft (120));
    area.removeFromTop (20);
    // The table is only as tall as its rows need, and is cut to the space left when there are
    // more.
    table.setBounds (area.withHeight (juce::jmin (table.getContentHeight(), area.getHeight())));
}

// The 160 is what resized() takes around the table: margins of 25 above and below, 50 for the
// heading, 40 for the buttons and 20 beneath them.
int CodeGenerationFileSelector::getDesiredHeight() { return table.getContentHeight() + 160; }

//==============================================================================
CodeGenerator::CodeGenerator() : brvn::ViewportChild ("Code Generator")
{
    codeGenerationThread.onFinished = [this] { generationFinished(); };
    legalAgreement.listener = this;
    legalAgreement.addListenerToButtons (&legalAgreement);
    typeSelector.listener = this;
    typeSelector.addListenerToButtons (&typeSelector);
    // Set without notification, so the toggles do not set off typeChanged() while the panel is
    // still being built.
    typeSelector.firstButton.setToggleState (true, juce::dontSendNotification);
    typeSelector.secondButton.setToggleState (false, juce::dontSendNotification);
    typeSelector.thirdButton.setToggleState (false, juce::dontSendNotification);

    addAndMakeVisible (fileSelector);
    addAndMakeVisible (statusComponent);
    addAndMakeVisible (legalAgreement);
    addAndMakeVisible (typeSelector);
    addAndMakeVisible (generateButton);
    generateButton.setEnabled (false);
    generateButton.onClick = [this] { generate(); };
}

CodeGenerator::~CodeGenerator()
{
    // A completion still queued is dropped with it.
    codeGenerationThread.stopRequestForGood();
}

void CodeGenerator::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

int CodeGenerator::getDesiredHeight()
{
    // The same width that resized() hands to the two boxes; with another one their desired heights
    // would not fit the layout. The 380 holds 160 around the table, 100 for the panel's margins,
    // four gaps of 10 and the button's 40, and leaves 40 free above the button.
    const auto boxWidth = juce::jmax (0, getWidth() - 100);
    return fileSelector.table.getContentHeight() + statusComponent.getDesiredHeight()
           + legalAgreement.getDesiredHeight (boxWidth, 170) + typeSelector.getDesiredHeight (boxWidth, 140) + 380;
}

void CodeGenerator::resized()
{
    const auto desired = getDesiredHeight();

    // The panel only grows here. The desired height depends on the width and the contents, not on
    // the current height, so the nested call finds enough room and goes on to the layout.
    if (getHeight() < desired)
    {
        setSize (getWidth(), desired);
        return; // setSize lays the panel out again
    }

    auto work = getLocalBounds().reduced (50);
    work.setSize (juce::jmax (0, getWidth() - 100), juce::jmax (0, getHeight() - 100));
    auto area = work;

    auto take = [&area] (int height) { return area.removeFromTop (juce::jmin (height, area.getHeight())); };

    fileSelector.setBounds (take (fileSelector.getDesiredHeight()));
    take (10);
    statusComponent.setBounds (take (statusComponent.getDesiredHeight()));
    take (10);
    legalAgreement.setBounds (take (legalAgreement.getDesiredHeight (work.getWidth(), 170)));
    take (10);
    typeSelector.setBounds (take (typeSelector.getDesiredHeight (work.getWidth(), 140)));
    take (10);

    const auto buttonWidth = juce::jmax (0, juce::jmin (work.getWidth() - 25, 120));
    const auto buttonHeight = juce::jmin (area.getHeight(), 40);
    generateButton.setBounds (
        work.getRight() - 25 - buttonWidth, work.getBottom() - buttonHeight, buttonWidth, buttonHeight);
}

void CodeGenerator::relayoutEnclosingViewport()
{
    // Called directly, because new rows or status lines change the height needed without changing
    // the bounds, and JUCE calls resized() by itself only when the size changes.
    resized();
    repaint();

    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        viewport->resized();
}

//==============================================================================
void CodeGenerator::promptForFileSelection (bool allOfRelease)
{
    const auto files = brvn::RinFileChooser::promptForSelection (
        allOfRelease ? "Select all RIN files for the Album/EP/Single" : "Select RIN files to generate codes", true);

    // Cancelling leaves the earlier selection as it was. When the rest of a release was asked for,
    // it empties the selection instead, since the single file was said not to be the whole
    // release.
    if (files.isEmpty())
    {
        if (allOfRelease)
            clearFileSelections (true);

        return;
    }

    // The rows and status lines of the earlier files go too, because validation writes them again
    // for the whole list.
    fileSelector.table.clearAllRows();
    statusComponent.clearStatusLines();

    for (const auto& file : files)
    {
        // New files join those already chosen. The list grows inside this loop, so a path that
        // comes twice in one choice is also added only once.
        const auto alreadySelected = std::any_of (selections.begin(),
                                                  selections.end(),
                                                  [&file] (const CodeGenerationSelection& selection) {
                                                      return selection.file.getFullPathName() == file.getFullPathName();
                                                  });

        if (! alreadySelected)
            selections.add (CodeGenerationSelection (file));
    }

    validateAndRenderSelections();
}

void CodeGenerator::clearFileSelections (bool relayout)
{
    selections.clear();
    selections.minimiseStorageOverheads();
    fileSelector.table.clearAllRows();
    statusComponent.clearStatusLines();
    // Takes back an earlier "Continue Without Track Numbers", which belonged to the files just
    // removed.
    isSequencedRelease = true;

    // Nothing is left to send: "GENERATE" must not come back on with an empty selection.
    selectionsValid = false;
    updateGenerateButton();

    if (relayout)
        relayoutEnclosingViewport();
}

void CodeGenerator::typeChanged (CodeGenerationTypeSelector::Type newType)
{
    type = newType;
    fileSelector.table.clearAllRows();
    statusComponent.clearStatusLines();

    // The same files are judged again, because the two code types have different rules: files from
    // different releases can pass for ISRCs alone but not for a GRid.
    if (! selections.isEmpty())
        validateAndRenderSelections();

    updateGenerateButton();
}

void CodeGenerator::agreementChanged (CodeGenerationLegalAgreement::Status status)
{
    agreementGiven = status == CodeGenerationLegalAgreement::agreed;
    updateGenerateButton();
}

void CodeGenerator::updateGenerateButton()
{
    generateButton.setEnabled (selectionsValid && agreementGiven && type != CodeGenerationTypeSelector::none);
}

void CodeGenerator::reset()
{
    // This also sets selectionsValid to false, so the button stays off until new files have passed
    // validation.
    clearFileSelections (false);
    legalAgreement.clear();
    agreementGiven = false;
    typeSelector.clear();
    type = CodeGenerationTypeSelector::gridAndIsrc;
    isSequencedRelease = true;
    generateButton.setEnabled (false);
}

//==============================================================================
bool CodeGenerator::validateSelections (bool revalidating)
{
    // The result does not say whether the files are valid; that goes into selectionsValid. It
    // tells the caller whether to draw the rows, and is true for faulty files as well, so that
    // their red cells can be seen. It is false only when the question below has led to a new
    // choice of files.
    const RinSelectionState state (selections);
    const auto gridAndIsrc = type == CodeGenerationTypeSelector::gridAndIsrc;

    // Skipped when revalidating, so that the question is not put twice for the same files.
    if (gridAndIsrc && selections.size() == 1 && ! revalidating)
    {
        const auto oneTrack = brvn::AlertWindow::confirm (
            { "Only one file selected", "Does this release only contain one track?", "Yes", "No", {} }, this, this);

        if (oneTrack == 0)
        {
            // This call validates and draws its own result. Returning false keeps the outer call
            // from adding the same rows again.
            promptForFileSelection (true);
            return false;
        }
    }

    // Existing valid ISRCs are only reported; they do not hold up the request.
    if (state.existingIsrcCount > 0)
        addStatus<ExistingValidIsrcStatus>();

    const auto trackNumbersFine =
        state.tracksSequential && state.noDuplicateTrackNumbers && state.missingTrackNumberCount == 0;
    // These rules apply to both code types. A single file that already has a GRid is enough to
    // fail, even when only ISRCs are asked for.
    const auto basicsFine = state.gridCount == 0 && state.missingBasicInfoCount == 0 && state.invalidIsrcCount == 0
                            && state.noDuplicateIsrc && state.noDuplicateTrackInfo;
    // A GRid also needs all files to be of one release. Missing details and the track number rules
    // count only while the release is sequenced, so choosing to go on without numbers can make the
    // same files ready.
    const auto releaseFine = state.sameRelease && ! (isSequencedRelease && state.missingInfoCount > 0);
    const auto ready =
        gridAndIsrc ? basicsFine && releaseFine && (trackNumbersFine || ! isSequencedRelease) : basicsFine;

    if (ready)
    {
        if (gridAndIsrc && ! isSequencedRelease)
            addStatus<NoTrackNumberStatus> (false);

        addStatus<ReadyStatus>();
        selectionsValid = true;
        return true;
    }

    selectionsValid = false;

    if (state.invalidIsrcCount > 0)
        addStatus<ExistingInvalidIsrcStatus>();

    if (! state.noDuplicateIsrc)
        addStatus<DuplicateIsrcStatus>();

    if (! state.noDuplicateTrackInfo)
        addStatus<DuplicateTrackInfoStatus>();

    if (! gridAndIsrc && state.missingBasicInfoCount > 0)
        addStatus<MissingTrackDetailStatus>();

    if (state.gridCount > 0)
        addStatus<GridStatus>();

    // The checks below concern a release as a whole and mean nothing for ISRCs alone.
    if (! gridAndIsrc)
        return true;

    if (state.missingInfoCount > 0)
        addStatus<MissingTrackDetailStatus>();

    if (! state.sameRelease)
        addStatus<MismatchedAlbumStatus>();

    if (state.missingTrackNumberCount > 0 && isSequencedRelease)
    {
        // Going on without track numbers is offered only when no file has one; a partly numbered
        // release does not get the choice.
        if (state.missingTrackNumberCount == selections.size())
        {
            // Only the second button goes on without track numbers: Escape or closing the
            // box goes back, as "Go Back" does.
            const auto answer = brvn::AlertWindow::choose (
                { "Track Numbers Missing",
                  "Add track numbers in Prepare Credits unless it is a release without track numbers.",
                  "Go Back",
                  "Continue Without Track Numbers",
                  {} },
                this,
                this);

            if (answer == 2)
            {
                // The flag has to change first, since the nested run judges by it. With two
                // complete files of one release and no track numbers, the first pass fails on the
                // numbers; the second ignores them and sets selectionsValid to true, which this
                // outer run does not touch again. The old lines are cleared because the nested run
                // adds its own.
                isSequencedRelease = false;
                statusComponent.clearStatusLines();
                validateSelections (true);
            }

            addStatus<NoTrackNumberStatus> (true);
        }

        return true;
    }

    // Only one of the two is reported: tracks 1, 1, 2 count as duplicates, and the order is named
    // once the numbers differ.
    if (! state.noDuplicateTrackNumbers)
        addStatus<DuplicateTrackNumberStatus>();
    else if (! state.tracksSequential)
        addStatus<NonSequentialTrackStatus>();

    return true;
}

void CodeGenerator::validateAndRenderSelections()
{
    if (validateSelections (false))
    {
        for (const auto& selection : selections)
            fileSelector.table.addRow (selection.file.getFullPathName(),
                                       { { "Selected RINs", selection.fileName },
                                         { "Missing Details", selection.missingDetails },
                                         { "GRid", selection.gridStatus },
                                         { "ISRC", selection.isrcStatus } });

        relayoutEnclosingViewport();
    }

    // Needed after failed validation too, to switch off a button that an earlier selection had
    // switched on.
    updateGenerateButton();
}

//==============================================================================
void CodeGenerator::generate()
{
    // The thread works on its own copies, which must be in place before the launch because
    // perform() reads them. The enum's value is used as the code type, so it has to keep the
    // numbers 1 for an ISRC batch and 2 for a GRid that getRequestJson() expects.
    codeGenerationThread.selections = selections;
    codeGenerationThread.codeType = (int) type;
    codeGenerationThread.isSequencedRelease = isSequencedRelease;
    codeGenerationThread.launchThread (juce::Thread::Priority::normal);
}

void CodeGenerator::generationFinished()
{
    // A run without selections asked for nothing.
    if (codeGenerationThread.selections.isEmpty())
        return;

    const auto outcome = codeGenerationThread.outcome;

    // A reply that is no answer of the service's, or more than this version reads, writes
    // nothing and says so; so does a refused session, or an address the service does not have,
    // when the service gives no text of its own.
    const auto saysNothing = codeGenerationThread.responseText.isEmpty();

    if (outcome == brvn::RequestOutcome::unreadable || outcome == brvn::RequestOutcome::tooLarge
        || (saysNothing
            && (outcome == brvn::RequestOutcome::sessionExpired || outcome == brvn::RequestOutcome::notFound
                || outcome == brvn::RequestOutcome::serviceError)))
    {
        showAlert ("A problem occurred",
                   alertText::requests::outcomeMessage (alertText::requests::Request::codeGeneration, outcome));
        return;
    }

    // Any other status may still bring codes: handleRequestError() writes them when the response
    // code says that they already exist.
    if (codeGenerationThread.statusCode == 200)
        writeGeneratedCodes (true);
    else
        handleRequestError();
}

juce::String CodeGenerator::codeToWrite (const juce::String& returned)
{
    // An empty result means that the file's own code is left alone. "found:QZABC2400009" gives
    // "QZABC2400009", and a new code is passed on as it came.
    if (returned.isEmpty() || returned == "confirmed")
        return {};

    if (returned.contains ("found:"))
        return returned.fromFirstOccurrenceOf ("found:", false, false);

    return returned;
}

bool CodeGenerator::writeCodeToRin (const juce::String& key, const juce::String& isrc, const juce::String& grid)
{
    // The keys are worked out for the whole list, as they were for the request. Hashing one file
    // alone would miss a key that was moved because of a clash.
    const auto index = CodeGenerationThread::resourceKeys (selections).indexOf (key);

    if (index < 0)
        return false;

    const auto* target = &selections.getReference (index);

    // The file is read afresh rather than taken from the selection, so that what it holds now is
    // what gets written back with the codes.
    auto decoded = brvn::RinXmlDecoder::decodeFile (target->file);

    if (! decoded.decoded)
        return false;

    // Both codes are checked before either is set: if one is malformed, neither is written.
    const auto newIsrc = codeToWrite (isrc);
    const auto newGrid = codeToWrite (grid);

    // The service's text goes into the file only when it is a well-formed code.
    if ((newIsrc.isNotEmpty() && ! brvn::IsrcValidator::isValid (newIsrc, false))
        || (newGrid.isNotEmpty() && ! brvn::GridValidator::isValid (newGrid)))
        return false;

    auto& recording = decoded.rin.recording;
    // Remembered before the setters run, to tell afterwards whether anything changed. A
    // "confirmed" ISRC without a new GRid changes nothing and counts as success.
    const auto isrcBefore = recording.isrc.get();
    const auto gridBefore = recording.albumRef.album.grid.get();

    if (newIsrc.isNotEmpty())
        recording.setIsrc (newIsrc);

    if (newGrid.isNotEmpty())
        recording.setGrid (newGrid);

    // A file whose codes stand as they were is left exactly as it is on disk.
    if (recording.isrc.get() == isrcBefore && recording.albumRef.album.grid.get() == gridBefore)
        return true;

    // The writer replaces the file in one step, which a read-only file would not stop.
    return target->file.hasWriteAccess() && brvn::RinXmlEncoder::writeToFile (decoded.rin, target->file);
}

namespace
{
/** The files' names, each on a line of its own after a dash. */
juce::String listed (const juce::StringArray& names)
{
    // Each name starts with the line break, so the list can follow its heading directly: "\n-
    // one.rin\n- two.rin".
    juce::String text;

    for (const auto& name : names)
        text << "\n- " << name;

    return text;
}
} // namespace

juce::String CodeGenerator::WritingOutcome::describe() const
{
    if (isComplete())
        return selected == 1
                   ? juce::String ("The codes were generated and written to the selected RIN file.")
                   : "The codes were generated and written to all " + juce::String (selected) + " selected RIN files.";

    // With three files selected and one in each list, the text begins "Codes were written to 1 of
    // the 3 selected RIN files." and then names the other two under their own headings.
    juce::String text;
    text << "Codes were written to " << written.size() << " of the " << selected << " selected RIN files.";

    if (! leftOut.isEmpty())
        text << "\n\nThe service returned no codes for:" << listed (leftOut);

    if (! notWritten.isEmpty())
        text << "\n\nThe codes could not be added to:" << listed (notWritten)
             << "\nAdd these codes manually from the View Codes tab.";

    if (! leftOut.isEmpty())
        text << "\n\nGenerate codes again for the files that got none.";

    return text;
}

CodeGenerator::WritingOutcome CodeGenerator::writeGeneratedCodes (bool showAlerts)
{
    // After this method each selection stands in exactly one of the outcome's lists: written, left
    // out by the service, or not written. With showAlerts off it reports through the returned
    // lists alone, so that the caller can put them into its own message.
    const auto codes = codeGenerationThread.generatedCodes;
    WritingOutcome outcome;
    outcome.selected = selections.size();

    if (codes.isEmpty())
    {
        for (const auto& selection : selections)
            outcome.leftOut.add (selection.file.getFileName());

        // A reply without any code wrote nothing: that is no success.
        if (showAlerts)
            showAlert ("A problem occurred",
                       codeGenerationThread.responseText.isNotEmpty() ? codeGenerationThread.responseText
                                                                      : juce::String ("Please try again later."));
        return outcome;
    }

    // Each selection takes the answer to the key it was sent under; an answer to a key that
    // was not sent belongs to no file and is not written anywhere.
    const auto keys = CodeGenerationThread::resourceKeys (selections);
    juce::StringArray fileNames;

    for (const auto& selection : selections)
        fileNames.add (selection.file.getFileName());

    for (int i = 0; i < selections.size(); ++i)
    {
        const auto& file = selections.getReference (i).file;
        // Two selected files of one name (from two folders) are told apart by their paths.
        const auto name = std::count (fileNames.begin(), fileNames.end(), file.getFileName()) == 1
                              ? file.getFileName()
                              : file.getFullPathName();
        const auto* code =
            std::find_if (codes.begin(), codes.end(), [&] (const GeneratedCodes& c) { return c.key == keys[i]; });

        // A failed write does not end the loop; the remaining files still get their codes.
        if (code == codes.end())
            outcome.leftOut.add (name);
        else if (writeCodeToRin (code->key, code->isrc, code->grid))
            outcome.written.add (name);
        else
            outcome.notWritten.add (name);
    }

    if (showAlerts)
        showAlert (outcome.isComplete()        ? "Codes have been generated"
                   : outcome.written.isEmpty() ? "Could not add codes to selected files"
                                               : "Not all codes could be added",
                   outcome.describe());

    return outcome;
}

CodeGenerator::Outcomes CodeGenerator::readOutcomes (int responseCode)
{
    // The response code is 200 plus a sum of parts: 17 for noMessage, 15 for alreadyExists, 13 for
    // partialFailure and 1 for aborted. The parts are taken off from the largest down, so the
    // order of the steps matters. 215 gives alreadyExists alone, 216 adds aborted, and 245 goes
    // from 45 to 28, 13 and 0, which sets the first three.
    Outcomes outcomes;
    auto t = responseCode - 200;

    // The excluded range holds sums made without the 17. For 228 the rest is 28, which is 15 + 13;
    // taking 17 off first would leave 11 and lose both parts.
    if (t >= 17 && ! (t >= 19 && t <= 29))
    {
        outcomes.noMessage = true;
        t -= 17;
    }

    if (t >= 15 && ! (t >= 30 && t <= 44))
    {
        outcomes.alreadyExists = true;
        t -= 15;
    }

    if (t >= 13 && ! (t >= 32 && t <= 44))
    {
        outcomes.partialFailure = true;
        t -= 13;
    }

    // Whatever is left by now counts only if it is exactly 1; other remainders are passed over.
    outcomes.aborted = t == 1;
    return outcomes;
}

void CodeGenerator::handleRequestError()
{
    const auto responseCode = codeGenerationThread.responseCode;

    // Only 201 to 299 are read as sums of outcomes. A reply without a response code gives 0 and
    // ends up here as well.
    if (responseCode < 201 || responseCode > 299)
    {
        // A request that got no reply says why, unless only the connection failed.
        const auto& text = codeGenerationThread.responseText;
        showAlert (
            "A problem occurred",
            alertText::requests::failureMessage (codeGenerationThread.failure,
                                                 text.isNotEmpty() ? text : juce::String ("Please try again later."),
                                                 "reply"));
        return;
    }

    const auto outcomes = readOutcomes (responseCode);
    juce::String message;

    if (outcomes.partialFailure)
        message << "- " << codeGenerationWarnings::partialFailure << "\n";

    if (outcomes.alreadyExists)
    {
        // Writes without an alert of its own, so that the user gets a single box with all the
        // warnings.
        const auto written = writeGeneratedCodes (false);
        message << "- " << codeGenerationWarnings::alreadyExists << "\n";

        // The warning says the existing codes were written: name what could not be.
        if (! written.notWritten.isEmpty())
            message << "- The codes could not be added to:" << listed (written.notWritten)
                    << "\nAdd these codes manually from the View Codes tab.\n";
    }

    if (outcomes.aborted)
        message << "- " << codeGenerationWarnings::aborted << "\n";

    showAlert ("Warning", message);
}

void CodeGenerator::showAlert (const juce::String& title, const juce::String& message)
{
    brvn::AlertWindow::alert ({ title, message, "OK", {}, {} }, this, this);
}
