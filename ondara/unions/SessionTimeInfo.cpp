/*
 * Keeps one block of session time as text properties on a tree node and turns it into the JSON and
 * the time range that the form's request needs. Every constructor ends by binding the cached
 * values to the node, because cached values cannot be copied along with a record; without that
 * step they would stay unattached. The bindings pass no undo manager, so edits through them cannot
 * be undone.
 */
#include "SessionTimeInfo.h"

SessionTimeInfo::SessionTimeInfo (juce::UndoManager* um) : ValueTreeBackedObject (createDefault(), um)
{
    bindPropertyValues();
}

SessionTimeInfo::SessionTimeInfo (juce::ValueTree node, juce::UndoManager* um)
    : ValueTreeBackedObject (std::move (node), um)
{
    bindPropertyValues();
}

SessionTimeInfo::SessionTimeInfo (const SessionTimeInfo& other) : ValueTreeBackedObject (other)
{
    bindPropertyValues();
}

// A move shares the node like a copy: arrays of blocks move their elements around, and the
// moved-from block must still read its node.
SessionTimeInfo::SessionTimeInfo (SessionTimeInfo&& other) : ValueTreeBackedObject (other) { bindPropertyValues(); }

SessionTimeInfo& SessionTimeInfo::operator= (const SessionTimeInfo& other)
{
    return brvn::recordView::assign (*this, other);
}

SessionTimeInfo::~SessionTimeInfo() = default;

juce::ValueTree SessionTimeInfo::createDefault()
{
    juce::ValueTree node (SessionTimeInfoIds::SESSION_TIME_INFO);
    node.setProperty (SessionTimeInfoIds::start_time, juce::String(), nullptr);
    node.setProperty (SessionTimeInfoIds::end_time, juce::String(), nullptr);
    node.setProperty (SessionTimeInfoIds::recording_ids, juce::String(), nullptr);
    return node;
}

void SessionTimeInfo::bindPropertyValues()
{
    start_time.referTo (tree, SessionTimeInfoIds::start_time, nullptr, {});
    end_time.referTo (tree, SessionTimeInfoIds::end_time, nullptr, {});
    recording_ids.referTo (tree, SessionTimeInfoIds::recording_ids, nullptr, {});
}

juce::var SessionTimeInfo::toJSON() const
{
    auto json = brvn::valueTreeHelpers::getPropertiesAsJSON (tree);

    // Only the JSON gets the array; the node keeps its comma-separated text.
    if (auto* object = json.getDynamicObject())
        object->setProperty (SessionTimeInfoIds::recording_ids, getRecordingIdArray());

    return json;
}

juce::var SessionTimeInfo::getRecordingIdArray() const
{
    juce::StringArray tokens;
    // Splits on commas outside double quotes: "4,7" becomes [4, 7], and a token without a leading
    // number reads as 0.
    tokens.addTokens (recording_ids.get(), ",", "\"");

    juce::var ids;

    for (const auto& token : tokens)
        ids.append (token.getIntValue());

    return ids;
}

juce::String SessionTimeInfo::getTimeRangeString() const
{
    const auto start = start_time.get();
    const auto end = end_time.get();
    return start.isNotEmpty() && end.isNotEmpty() ? start + "-" + end : juce::String();
}
