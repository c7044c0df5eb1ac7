#pragma once

#include "EntryLists.h"

/** "Published Entries": the releases and recordings that the signed-in user has published, with
    a search field. Every request follows one road: the page fills a request thread's inputs and
    launches it behind its progress window; the thread invokes one of the page's result
    commands; the command shows the outcome and, after a successful change, fetches the
    entries again. The page fetches them whenever it comes on show. */
class EntriesContainer : public brvn::ViewportChild, public juce::ApplicationCommandTarget
{
public:
    explicit EntriesContainer (juce::ApplicationCommandManager& commandManager);
    ~EntriesContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;
    /** Forgets the last user's entries and search text. */
    void userChanged() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    /** All the user's entries, whatever the search field shows. */
    void getUserEntries();
    /** The entries matching the search field's text (all of them for an empty text). */
    void searchEntries();

    void displayUserEntries();
    void updateRecording();
    void updateRelease();
    void displayUpdateResult();
    void displayDeleteResult();

    /** "Public" or "Private", " / ", "Locked" or "Unlocked": a flag is set when its text's
        leading integer is 1 ("1", "1.0"; not "true"). */
    static juce::String statusText (const juce::String& isPublic, const juce::String& isLocked);

    juce::ApplicationCommandManager& commandManager;
    RecordingEntriesComponent recordingsList;
    RecordingReleasesComponent releasesList;
    brvn::OwnedRequest<GetEntriesThread> entriesRequest { this };
    brvn::OwnedRequest<DeleteEntriesThread> deleteRequest { this };
    brvn::OwnedRequest<UpdateThread> updateRequest { this };
    std::unique_ptr<brvn::SearchField<brvn::MirolaTextEditor>> searchField;

private:
    /** A menu action that puts one flag of an entry. */
    struct FlagAction
    {
        int action;
        const char* key;
        const char* value;
    };

    void fetch (const juce::String& searchTerm, juce::Thread::Priority priority);
    /** Deletes the entry for the delete action, puts the flag of a flag action, and does
        nothing for any other. */
    void launchAction (const juce::String& model,
                       const juce::String& id,
                       int action,
                       int deleteAction,
                       std::initializer_list<FlagAction> flagActions);
    void launchUpdate (const juce::String& model,
                       const juce::String& id,
                       const juce::String& key,
                       const juce::String& value);
    void launchDelete (const juce::String& model, const juce::String& id);
    /** The title the page shows for the entry; "" when no row shows it. */
    juce::String entryName (const juce::String& model, const juce::String& id) const;
    int recordingsHeight() const;
    int releasesHeight() const;
    void showAlert (const brvn::AlertWindow::AlertTextInfo& info);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EntriesContainer)
};
