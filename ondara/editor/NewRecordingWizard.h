#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** "Enter recording details": shown in place of the recording's sections while the shown file
    is new. It keeps the four texts in values of its own and writes nothing; "Next >" is
    enabled once "Main Artist" holds text, and its owner then copies the texts into the
    recording. */
class NewRecordingWizard : public juce::Component, private juce::TextEditor::Listener
{
public:
    NewRecordingWizard();
    ~NewRecordingWizard() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    std::function<void()> onComplete;

    juce::Value mainArtist, songName, songVersion, songGenre;

    using Field = brvn::EditorWithLabel<brvn::MirolaTextEditor>;
    Field mainArtistField { "Main Artist", 120, brvn::LabelJustification::left, false, false };
    Field songNameField { "Song Name", 120, brvn::LabelJustification::left, false, false };
    Field songVersionField { "Song Version", 120, brvn::LabelJustification::left, false, false };
    Field songGenreField { "Song Genre", 120, brvn::LabelJustification::left, false, false };
    brvn::PrimaryActionButton nextButton { "Next >" };

    static const juce::String versionHint;

private:
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void triggerNextWhenEnabled();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NewRecordingWizard)
};
