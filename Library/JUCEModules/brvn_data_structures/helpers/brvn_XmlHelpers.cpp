/*
 * Finds or builds elements in a juce::XmlElement tree from slash-separated paths, matching tag
 * names without regard to case. Returned pointers refer to elements owned by the tree, so callers
 * must not delete them.
 */
namespace brvn::xmlHelpers
{
namespace
{
juce::StringArray splitPath (const juce::String& path)
{
    // Empty steps are kept ("A//B" has three), as addTokens does.
    juce::StringArray steps;
    // An empty path gives no steps, which both callers turn into a null result. A slash inside
    // double quotes does not split.
    steps.addTokens (path, "/", "\"");
    return steps;
}

juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& tagName)
{
    for (auto* child : parent.getChildIterator())
        if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (tagName))
            return child;

    return nullptr;
}
} // namespace

juce::XmlElement* createChildFromPath (juce::XmlElement& parent, const juce::String& path, bool createLast)
{
    juce::ignoreUnused (createLast);
    const auto steps = splitPath (path);

    if (steps.isEmpty())
        return nullptr;

    auto* current = &parent;

    // Steps before the last reuse the first matching child. Calling twice with "A/B" gives one A
    // holding two B elements, because the last step is always appended.
    for (int i = 0; i < steps.size() - 1; ++i)
    {
        auto* next = findChildIgnoringCase (*current, steps[i]);

        if (next == nullptr)
            next = current->createNewChildElement (steps[i]);

        current = next;
    }

    return current->createNewChildElement (steps[steps.size() - 1]);
}

juce::XmlElement* getChildFromPath (const juce::XmlElement& parent, const juce::String& path)
{
    const auto steps = splitPath (path);

    if (steps.isEmpty())
        return nullptr;

    // The cast allows a mutable result from a const parent; the parent itself is never returned,
    // since at least one step is taken.
    auto* current = const_cast<juce::XmlElement*> (&parent);

    for (const auto& step : steps)
    {
        current = findChildIgnoringCase (*current, step);

        if (current == nullptr)
            return nullptr;
    }

    return current;
}
} // namespace brvn::xmlHelpers
