/*
 * Builds the request body of the form reports: the base thread asks requestJson() for it, and the
 * type and finished form go in under the subclass's key.
 */
#include "FormReportRequestThreads.h"

#include <brvn_data_structures/brvn_data_structures.h>

FormReportGenerationThread::FormReportGenerationThread (juce::Component* wizard, juce::String key)
    : ReportGenerationThread (wizard), formKey (std::move (key))
{
}

juce::String
    FormReportGenerationThread::buildFormRequestJson (int typeId, const juce::String& key, const juce::var& form)
{
    // The var made in the return statement takes shared ownership of this object.
    auto* object = new juce::DynamicObject();
    object->setProperty ("report_requested", typeId);
    object->setProperty (key, form);
    return brvn::json::toString (juce::var (object), false);
}

juce::String FormReportGenerationThread::requestJson() const
{
    return buildFormRequestJson (reportTypeId, formKey, formJson);
}

SagReportGenerationThread::SagReportGenerationThread (juce::Component* wizard)
    : FormReportGenerationThread (wizard, "sag_form")
{
    reportTypeId = sagReportTypeId;
}

// No type is set here, because one key serves both 18 and 19.
UnionFormGenerationThread::UnionFormGenerationThread (juce::Component* wizard)
    : FormReportGenerationThread (wizard, "union_form")
{
}
