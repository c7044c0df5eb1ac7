namespace brvn
{
namespace fileBackedList
{
LoadResult readList (const juce::File& file)
{
    LoadResult result;

    if (! file.existsAsFile() || file.getSize() == 0)
        return result;

    // Through the safe reader: capped, no entities, nesting bounded (fromXml recurses).
    juce::String whyNot;

    if (auto element = safeXml::parseFile (file, whyNot))
        result.tree = juce::ValueTree::fromXml (*element);
    else
        juce::Logger::writeToLog ("The list file " + makeLogSafe (file.getFullPathName(), 260)
                                  + " cannot be read: " + whyNot);

    result.mustKeepOldBytes = ! result.tree.isValid();
    return result;
}

bool keepOldBytes (const juce::File& file)
{
    if (! file.exists())
        return true;

    auto backup = file.getSiblingFile (file.getFileName() + ".bak");

    if (backup.exists())
        backup = backup.getNonexistentSibling (false);

    if (file.copyFileTo (backup))
    {
        juce::Logger::writeToLog ("The unreadable list file " + makeLogSafe (file.getFullPathName(), 260)
                                  + " was kept as " + makeLogSafe (backup.getFileName(), 260));
        return true;
    }

    juce::Logger::writeToLog ("The unreadable list file " + makeLogSafe (file.getFullPathName(), 260)
                              + " could not be kept aside; it is left as it is");
    return false;
}

bool writeList (const juce::ValueTree& tree, const juce::File& file)
{
    const auto xml = tree.createXml();

    if (xml == nullptr)
        return false;

    safeXml::removeNonXmlCharacters (*xml);

    file.getParentDirectory().createDirectory();
    return atomicFile::replaceWithText (file, xml->toString());
}
} // namespace fileBackedList
} // namespace brvn
