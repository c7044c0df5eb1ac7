#include "SplitSheetGeneratorThread.h"

SplitSheetGeneratorThread::SplitSheetGeneratorThread (juce::Component* wizard)
    : HttpRequestThreadWithProgressWindow ("Generating split sheet...", true, false, wizard, 10000, {}, true)
{
}

SplitSheetGeneratorThread::~SplitSheetGeneratorThread() { stopRequest(); }

juce::String SplitSheetGeneratorThread::buildRequestJson (int type,
                                                          const juce::String& name,
                                                          const juce::String& email,
                                                          const juce::String& leadWriter,
                                                          const brvn::Rin& recording)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("report_requested", type == 101 ? 1 : type == 102 ? 2 : -1);
    object->setProperty ("requester_name", name);
    object->setProperty ("requester_email", email);
    object->setProperty ("lead_writer_name", leadWriter);
    object->setProperty ("rins", juce::Array<juce::var> { brvn::RIN::toJSON (recording, false, false, {}) });
    return brvn::json::toString (juce::var (object), true);
}

int SplitSheetGeneratorThread::perform()
{
    setProgress (-1.0);
    int status = 0;
    // The identification lines are read from the signed-in user when the request is made.
    const auto body = apiWrapper.sendSplitSheetJson (
        buildRequestJson (splitSheetType, requesterName, requesterEmail, leadWriterName, rin), &status);

    if (status != 200)
        message = ResponseParser::getPropertyText (brvn::json::parse (body), "message");

    return status;
}
