/*
 * Sends one split-sheet request and turns the answer into success or a text for the failure box.
 * perform() builds the JSON from the fields set before launch and keeps the reply's message unless
 * the run succeeded. failureText() combines that message with the status and outcome, so it makes
 * sense only after perform() has ended.
 */
#include "SplitSheetGeneratorThread.h"
#include "shell/AlertMessages.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

SplitSheetGeneratorThread::SplitSheetGeneratorThread (juce::Component* wizard)
    : HttpRequestThread (Options::window ("Generating split sheet...", wizard))
{
}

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
    // A negative value makes the bar show activity without a percentage.
    setProgress (-1.0);
    // The identification lines are read from the signed-in user when the request is made.
    const auto answer = apiWrapper.sendSplitSheetJson (
        buildRequestJson (splitSheetType, requesterName, requesterEmail, leadWriterName, rin));
    const auto status = answer.status;

    const auto reply = readReply (status, answer.body);
    // Read for every status, so that a refusal with another code keeps its text. With 200, just a
    // boolean false in "success" counts as a refusal; if the property is absent, the message is
    // cleared again.
    message = ResponseParser::getPropertyText (reply, "message");

    // The function answers 200 also when it could not create the agreement, saying so.
    if (status == 200 && reply["success"].isBool() && ! (bool) reply["success"])
        setReplyProblem (brvn::RequestOutcome::refused);
    else if (status == 200)
        message = {};

    // A refusal that came with 200 still returns 200, so it shows in the outcome and not in the
    // status.
    return status;
}

juce::String SplitSheetGeneratorThread::failureText() const
{
    using Outcome = brvn::RequestOutcome;
    // A status that came (a refusal, a redirect not followed) is the function's own answer.
    const auto answered = statusCode != 0 && outcome != Outcome::unreadable && outcome != Outcome::tooLarge
                          && outcome != Outcome::succeeded;
    // With status 0 no answer came, so the recorded outcome is passed on unchanged.
    return alertText::requests::reportFailureMessage (answered ? Outcome::refused : outcome, message);
}
