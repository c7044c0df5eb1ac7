#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "EditorState.h"
#include "EquipmentEditor.h"
#include "LyricsEditor.h"
#include "RecordingEditor.h"

/** The right-hand part of the editor page: the five section pages of the working document, of
    which the one "selected_tab" names shows in a scrolling viewport, with a header strip above
    it on the participants and equipment tabs. Every page exists for the component's life, so
    switching tabs keeps each page's state. */
class EditorContentComponent : public brvn::ViewportChild, private juce::ValueTree::Listener
{
public:
    EditorContentComponent (EditorState& state, brvn::LocalProfileManager& localProfiles);
    ~EditorContentComponent() override;

    /** The participants tab's page and the strip above it (none while it has no header). */
    struct ParticipantTab
    {
        std::unique_ptr<brvn::ViewportChild> page;
        std::unique_ptr<juce::Component> header;
    };

    /** Builds the participants tab for the working document. */
    static ParticipantTab createParticipantTab (EditorState& state, brvn::LocalProfileManager& localProfiles);

    /** Tabs 1 to 5 show their page; any other value keeps the page and hides both headers. */
    void showComponentForTabId (int tab);

    int getDesiredHeight() override;
    /** Every tab's page is told. */
    void userChanged() override;
    void resized() override;

    /** The least width a tab's page is laid out in; a narrower tab scrolls sideways. */
    static constexpr int minimumPageWidth = 900;

    brvn::ViewportChild* getShownPage() const noexcept { return shownPage; }
    juce::Component* getHeaderStrip() const;

    EditorState& editorState;
    brvn::LocalProfileManager& localProfiles;

    juce::Viewport viewport;
    std::unique_ptr<RecordingEditor> recordingEditor;
    ParticipantTab participants;
    std::unique_ptr<EquipmentEditorContainer> equipmentEditor;
    std::unique_ptr<EquipmentEditorContainer::HeaderComponent> equipmentHeader;
    std::unique_ptr<LyricsEditor> lyricsEditor;
    std::unique_ptr<NotesEditor> notesEditor;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree&) override {}

    brvn::ViewportChild* shownPage = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorContentComponent)
};
