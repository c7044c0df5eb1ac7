#pragma once

namespace brvn
{
/**
    The store of saved local profiles: the list in memory (the truth while the program runs) and
    its XML file, LocalProfiles.brv, rewritten whole by every save.

    Saves are deferred to the message loop and run in the order they were asked for; a save still
    queued when the manager is destroyed does nothing. A file that could not be read is moved
    aside to a backup before the first save replaces it.

    Its open and save dialogs ("Select Profiles", "Save Profiles") go through FileDialogs.

    Message thread only.
*/
class LocalProfileManager : public FileDialogDocument
{
public:
    LocalProfileManager();
    ~LocalProfileManager() override;

    juce::String getDocumentTitle() override;
    juce::Result loadDocument (const juce::File& file) override;
    juce::Result saveDocument (const juce::File& file) override;
    juce::File getLastDocumentOpened() override;
    void setLastDocumentOpened (const juce::File& file) override;

    /** One profile per child element of root, whatever its tag. */
    static juce::Array<LocalProfile> getProfilesFromXml (const juce::XmlElement& root);

    /** Saves the list to profileFile on a later turn of the message loop, then calls the
        callback (when set) with whether the save worked.
    */
    void triggerSave (std::function<void (bool)> callback);

    /** Adds the profile, or with overwrite replaces the participant of the profile of the same
        name (case-sensitive), which keeps its place and name. An existing name without overwrite
        changes nothing and calls nothing. With save, a save is triggered afterwards.
    */
    void addProfile (const LocalProfile& profile, bool overwrite, bool save, std::function<void (bool)> callback);

    /** The names in list order, duplicates kept. */
    juce::StringArray getProfileNames() const;

    /** The file that held what could not be read, once it has been moved aside (else none). */
    juce::File getBackupOfUnreadableFile() const { return backupFile; }

    ValueTreeObjectArray<LocalProfile> profiles;
    juce::File profileFile;

private:
    juce::File unreadableFile, backupFile;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LocalProfileManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalProfileManager)
};

} // namespace brvn
