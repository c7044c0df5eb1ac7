#pragma once

#include "ReportRequestThreads.h"

/** A report request whose content is a finished form object rather than RIN files: the
    service gets {"report_requested": id, <formKey>: form} and answers with the document's link,
    which is downloaded as for the ordinary report. A refusal without a reason of its own shows
    the unidentified-error text. */
class FormReportGenerationThread : public ReportGenerationThread
{
public:
    FormReportGenerationThread (juce::Component* wizard, juce::String formKey);

    /** The request's JSON text, written over several lines. */
    static juce::String buildFormRequestJson (int reportTypeId, const juce::String& formKey, const juce::var& form);

    const juce::String formKey;
    juce::var formJson; // set by the owner before launch, built on the message thread

protected:
    juce::String requestJson() const override;
    juce::String textForRefusalWithoutMessage() const override { return unidentifiedErrorText(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FormReportGenerationThread)
};

/** The SAG-AFTRA session report (type 21) from the form's "sag_form" object. */
class SagReportGenerationThread : public FormReportGenerationThread
{
public:
    explicit SagReportGenerationThread (juce::Component* wizard);

    static constexpr int sagReportTypeId = 21;
};

/** The AFM B4 or B9 report (types 18, 19) from the form's "union_form" object. */
class UnionFormGenerationThread : public FormReportGenerationThread
{
public:
    explicit UnionFormGenerationThread (juce::Component* wizard);
};
