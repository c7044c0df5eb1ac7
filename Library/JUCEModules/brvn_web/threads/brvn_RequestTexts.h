#pragma once

#include <brvn_web/brvn_web.h>

namespace brvn
{
/** The sentences both programs show for what became of a request: one text for each outcome
    and request, which each program lays out its own way (the plug-in's bubbles break the line
    after each sentence). */
namespace requestTexts
{
/** The requests whose sentences say in their own words what became of them. */
enum class Request
{
    signIn, // the sign-in and the stored-session check
    publishedEntries, // the list of the user's published credits
    entryChange, // a flag of a published entry changed, or the entry deleted
    fileDownload, // a recording's RIN file
    archiveDownload, // a release's archive of RIN files
    codes, // the lists of generated codes
    cloudProjects, // the lists of sent and received cloud projects
    codeGeneration, // new ISRC or GRid codes
    cloudProjectTransfer, // one cloud project sent or downloaded
    profileLookUp, // a public profile, a profile card or a label's administrator looked up
    report // a report, a session form or a split sheet asked for, and its document
};

/** The advice of a connection that could not be made, for the request. */
juce::String connectionAdvice (Request request);

/** What a request's run came to, in one or more sentences ("" when it succeeded): the
    request's own words where it has them, the words all requests share otherwise. A
    connection that failed keeps the request's connection advice, after the service addresses
    of the environment or the settings file that were refused and why. programName is the
    program the sentences speak of ("which Ondara does not follow"). */
juce::String outcomeSentence (Request request, RequestOutcome outcome, const juce::String& programName);

/** The sentence of a transfer that gave no usable reply: connectionMessage for a connection
    that failed (or no failure), a reply larger than this version reads ("The <what> is
    larger ..."), otherwise the outcome's sentence. */
juce::String failureSentence (WebTransfer::Failure failure,
                              const juce::String& connectionMessage,
                              const juce::String& what,
                              const juce::String& programName);

/** A download that came whole but was not the file asked for (a cut-off archive, an error
    page). */
juce::String damagedDownload();
} // namespace requestTexts
} // namespace brvn
