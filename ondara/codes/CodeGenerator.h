#pragma once

#include "CodeGenerationSelection.h"
#include "CodeGenerationStatusComponent.h"
#include "CodeGenerationThread.h"
#include "ToggleSelectionComponent.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The table of selected files: a recording icon, the file's name, its missing details and
    its GRid and ISRC state, problem values in red. */
class CodeGeneratorTable : public brvn::TableComponent
{
public:
    CodeGeneratorTable();

    void resized() override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;

    /** The height that shows the header and every row. */
    int getContentHeight() const;

    std::unique_ptr<juce::Drawable> recordingIcon;
};

/** The "RINs" box: "SELECT RINS", "CLEAR RINS" and the table of selected files. */
class CodeGenerationFileSelector : public brvn::ViewportChild
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void promptForFileSelection (bool allOfRelease) = 0;
        virtual void clearFileSelections (bool relayout) = 0;
    };

    explicit CodeGenerationFileSelector (Listener& listener);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    Listener& listener;
    brvn::ColouredButton selectRinsButton { "SELECT RINS", brvn::theme::accentColour, false, juce::Colours::white };
    brvn::ColouredButton clearRinsButton { "CLEAR RINS", brvn::theme::lightGreyButton, false, juce::Colours::white };
    CodeGeneratorTable table;
};

/** The code generator panel: the selected files and their check, the certifications, the code
    type and "GENERATE"; after a request it writes the returned codes into the files. */
class CodeGenerator : public brvn::ViewportChild,
                      public CodeGenerationFileSelector::Listener,
                      public CodeGenerationLegalAgreement::Listener,
                      public CodeGenerationTypeSelector::Listener
{
public:
    CodeGenerator();
    ~CodeGenerator() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;
    /** The generation's completion: writes the codes it brought, or says why none came. */
    void generationFinished();
    void agreementChanged (CodeGenerationLegalAgreement::Status status) override;
    void typeChanged (CodeGenerationTypeSelector::Type newType) override;
    void promptForFileSelection (bool allOfRelease) override;
    void clearFileSelections (bool relayout) override;

    /** Checks the selection for the current type, adds the status lines and sets
        selectionsValid. False only when the user said a single file is not the whole release. */
    bool validateSelections (bool revalidating);
    /** Checks the selection and fills the table; then applies the "GENERATE" rule. */
    void validateAndRenderSelections();

    template <typename LineType, typename... Arguments>
    void addStatus (Arguments&&... arguments)
    {
        statusComponent.addStatusLine<LineType> (std::forward<Arguments> (arguments)...);
    }

    /** What writing a reply's codes did to the selected files: the names of those that hold
        their codes now, of those the reply left out, and of those it gave codes for that could
        not be written (a code that is not well-formed, a file that no longer reads or that
        cannot be written). */
    struct WritingOutcome
    {
        int selected = 0;
        juce::StringArray written, leftOut, notWritten;

        bool isComplete() const { return written.size() == selected; }
        /** How many of the selected files got their codes, and each that did not. */
        juce::String describe() const;
    };

    /** Writes the returned codes into every selected file the reply gives codes for, each into
        the file it was sent for; a file that cannot be written does not stop the others. With
        showAlerts, says what was done. */
    WritingOutcome writeGeneratedCodes (bool showAlerts);
    /** Reports a reply whose status was not 200, writing the codes of an "already exists" outcome. */
    void handleRequestError();
    /** Writes one pair into the selected file sent under that key (resourceKeys); true when
        the file holds the codes afterwards. A code that is not well-formed is never written. */
    bool writeCodeToRin (const juce::String& key, const juce::String& isrc, const juce::String& grid);

    /** Hands a copy of the selection to the request thread and launches it. */
    void generate();
    /** The page's reset when it is left. */
    void reset();

    /** The value to write for a returned code text; "" for none. */
    static juce::String codeToWrite (const juce::String& returned);

    struct Outcomes
    {
        bool noMessage = false, alreadyExists = false, partialFailure = false, aborted = false;
    };
    /** The outcomes a response code from 201 to 299 stands for. */
    static Outcomes readOutcomes (int responseCode);

    brvn::ColouredButton generateButton { "GENERATE", brvn::theme::accentColour, false, juce::Colours::white };
    CodeGenerationFileSelector fileSelector { *this };
    CodeGenerationStatusComponent statusComponent;
    CodeGenerationLegalAgreement legalAgreement;
    CodeGenerationTypeSelector typeSelector;
    juce::Array<CodeGenerationSelection> selections;
    bool isSequencedRelease = true;
    bool agreementGiven = false;
    bool selectionsValid = false;
    brvn::OwnedRequest<CodeGenerationThread> codeGenerationThread { this };
    CodeGenerationTypeSelector::Type type = CodeGenerationTypeSelector::gridAndIsrc;

private:
    void updateGenerateButton();
    void relayoutEnclosingViewport();
    void showAlert (const juce::String& title, const juce::String& message);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CodeGenerator)
};
