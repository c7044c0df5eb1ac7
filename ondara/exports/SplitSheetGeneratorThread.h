#pragma once

#include "web/HttpRequestThread.h"

#include <brvn_mirola_core/brvn_mirola_core.h>
#include <brvn_rin/brvn_rin.h>

/** Asks the split-sheet function to create the agreement for one recording and send its
    songwriters their e-signature requests, behind a window with a busy bar. Nothing is
    downloaded; the base posts onFinished (not on 401, which signs the user out). */
class SplitSheetGeneratorThread : public HttpRequestThread
{
public:
    explicit SplitSheetGeneratorThread (juce::Component* wizard);

    /** The request's one-line JSON text: "report_requested" (1 for the standard agreement 101,
        2 for single-writer control 102, -1 otherwise), the requester's name and e-mail, the
        controlling writer ("" for the standard one) and the one recording. */
    static juce::String buildRequestJson (int splitSheetType,
                                          const juce::String& requesterName,
                                          const juce::String& requesterEmail,
                                          const juce::String& leadWriterName,
                                          const brvn::Rin& rin);

    // Set by the owner before launch, read only by the request.
    int splitSheetType = 0;
    brvn::Rin rin { nullptr };
    juce::String leadWriterName, requesterName, requesterEmail;

    juce::String message; // after a failure, the reply's "message" ("" for none)

    /** What the failure box says after a run that did not succeed: what the function said,
        when it said something, otherwise why nothing usable came. */
    juce::String failureText() const;

private:
    int perform() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplitSheetGeneratorThread)
};
