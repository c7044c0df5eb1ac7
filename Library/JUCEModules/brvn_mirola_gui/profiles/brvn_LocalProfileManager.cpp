/*
 * Keeps the list of local profiles in a ValueTree and moves it to and from an XML file. Loading
 * replaces the whole list; a file that can't be read is remembered, and the next save to it first
 * moves it to a backup. Adding a profile changes the tree at once, while the save it may ask for
 * runs later from the message loop.
 */
namespace brvn
{
LocalProfileManager::LocalProfileManager()
    : FileDialogDocument (".brv", "*.brv", "Select Profiles", "Save Profiles"),
      profiles (juce::ValueTree (LocalProfileIds::LOCAL_PROFILE_LIST), nullptr)
{
}

LocalProfileManager::~LocalProfileManager() = default;

juce::String LocalProfileManager::getDocumentTitle() { return profileFile.getFileName(); }

juce::File LocalProfileManager::getLastDocumentOpened() { return {}; }

void LocalProfileManager::setLastDocumentOpened (const juce::File&) {}

juce::Result LocalProfileManager::loadDocument (const juce::File& file)
{
    // Goes backwards so that a removal doesn't shift the indices still to come. The list is
    // emptied before the read, so a failed load leaves it empty.
    for (auto i = profiles.tree.getNumChildren(); --i >= 0;)
        profiles.tree.removeChild (i, nullptr);

    juce::Array<LocalProfile> read;
    juce::String whyNot;

    if (! localProfileFile::read (file, read, whyNot))
    {
        // Tells saveDocument that this file holds content which isn't in the list and must not
        // simply be overwritten.
        unreadableFile = file;
        return juce::Result::fail ("Could not parse XML file.");
    }

    setFile (file);

    for (const auto& profile : read)
        profiles.tree.appendChild (profile.tree, nullptr);

    return juce::Result::ok();
}

juce::Result LocalProfileManager::saveDocument (const juce::File& file)
{
    if (file == unreadableFile && file.existsAsFile())
    {
        auto backup = file.getSiblingFile (file.getFileName() + ".bak");

        // An earlier backup is kept: if "a.brv.bak" exists, the new one becomes "a.brv2.bak".
        if (backup.exists())
            backup = backup.getNonexistentSibling (false);

        // If the move fails, nothing is written and unreadableFile stays set, so the next save
        // tries the backup again.
        if (! file.moveFileTo (backup))
            return juce::Result::fail ("Could not write profiles to file.");

        backupFile = backup;
        // Cleared once the old content is moved away, so later saves replace the file without
        // another backup.
        unreadableFile = juce::File();
    }

    juce::XmlElement root (LocalProfileIds::LOCAL_PROFILE_LIST);

    for (const auto& child : profiles.tree)
        if (auto xml = child.createXml())
            root.addChildElement (xml.release());

    juce::XmlElement::TextFormat format; // XML declaration, UTF-8, CR LF, wrapped at 60
    // Must come before toString. It works on the freshly built elements, so the profiles in memory
    // keep their text.
    safeXml::removeNonXmlCharacters (root);

    if (! atomicFile::replaceWithText (file, root.toString (format)))
        return juce::Result::fail ("Could not write profiles to file.");

    return juce::Result::ok();
}

juce::Array<LocalProfile> LocalProfileManager::getProfilesFromXml (const juce::XmlElement& root)
{
    return localProfileFile::profilesFromXml (root);
}

void LocalProfileManager::triggerSave (std::function<void (bool)> callback)
{
    // The manager may be deleted before the message arrives. Then nothing is saved and the
    // callback isn't called.
    juce::WeakReference<LocalProfileManager> weakThis (this);

    juce::MessageManager::callAsync (
        [weakThis, callback = std::move (callback)]
        {
            if (weakThis == nullptr)
                return;

            // Saves the list as it is when the message runs, so changes made after triggerSave was
            // called are included.
            const auto result = weakThis->saveDocument (weakThis->profileFile);

            if (callback)
                callback (result.getErrorMessage().isEmpty());
        });
}

void LocalProfileManager::addProfile (const LocalProfile& profile,
                                      bool overwrite,
                                      bool save,
                                      std::function<void (bool)> callback)
{
    const auto name = profile.profile_name.get();

    for (const auto& existing : profiles.getObjects())
    {
        if (existing.profile_name.get() != name)
            continue;

        // A taken name without overwrite leaves the list as it is: no save is started and the
        // callback isn't called.
        if (! overwrite)
            return;

        // A ValueTree is a handle to shared data, so changing target updates the stored profile in
        // place, and it keeps its position in the list.
        auto target = existing.tree.getChildWithName (ParticipantIds::PARTICIPANT);
        const auto source = profile.getParticipant().tree;

        if (target.isValid())
        {
            target.copyPropertiesAndChildrenFrom (source, nullptr);
        }
        else
        {
            auto profileTree = existing.tree;
            // Appends a copy, so the profile passed in keeps its own participant node.
            profileTree.appendChild (source.createCopy(), nullptr);
        }

        if (save)
            triggerSave (std::move (callback));

        return;
    }

    // A node can have one parent only; a profile that already sits in another list is copied.
    profiles.tree.appendChild (profile.tree.getParent().isValid() ? profile.tree.createCopy() : profile.tree, nullptr);

    if (save)
        triggerSave (std::move (callback));
}

juce::StringArray LocalProfileManager::getProfileNames() const
{
    juce::StringArray names;

    // Names come in list order, unsorted, and a name that occurs twice is listed twice.
    for (const auto& profile : profiles.getObjects())
        names.add (profile.profile_name.get());

    return names;
}

} // namespace brvn
