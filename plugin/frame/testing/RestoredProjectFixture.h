#pragma once

// A project the host has restored into the plug-in, with its window open (tests only).

#include "credits/CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace brvn::pluginTests
{
/** A project the host has just restored into the plug-in, its window last left on the given
    screen with the named credit (if any) as the current one, and the editor open on it. */
struct RestoredProject : EditorFixture, juce::AudioProcessorListener
{
    RestoredProject (juce::ValueTree project,
                     const juce::String& screen,
                     const juce::String& creditName,
                     bool updatedSinceLastSend = false)
    {
        // No stored login here: the sign-in flag that the window's opening refreshes stays.
        project.setProperty (PluginStateIds::isLoggedIn, false, nullptr);
        project.setProperty (PluginStateIds::currentComponent, screen, nullptr);
        auto credits = project.getChildWithName (PluginStateIds::CreditGroup);

        for (const auto& credit : credits)
            if (credit.getChildWithName (PluginStateIds::EmailComponent)[PluginStateIds::name].toString() == creditName)
                credits.setProperty (PluginStateIds::currentCreditUUID, credit[PluginStateIds::creditUUID], nullptr);

        MirolaAudioProcessor saved;
        pluginState::replaceContent (saved.getStateTree(), project);
        saved.getStateTree().setProperty (PluginStateIds::updatedSinceLastSend, updatedSinceLastSend, nullptr);
        juce::MemoryBlock chunk;
        saved.getStateInformation (chunk);
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        restored = chunkText();

        processor.addListener (this);
        open();
        brvn::widgetTests::pump (100);
    }

    ~RestoredProject() override { processor.removeListener (this); }

    juce::String chunkText()
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
    }

    /** A change notice pulses the parameter to 1 and back to 0 (what a VST 2 host hears) and
        tells of a state change (what a VST3 host marks its project by). */
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (index == 0)
        {
            ++hostCalls;
            pulses += value == 1.0f ? 1 : 0;
        }
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        stateChanges += details.nonParameterStateChanged ? 1 : 0;
    }

    juce::ValueTree group (const juce::Identifier& type) { return root().getChildWithName (type); }
    juce::ValueTree songInfo() { return group (PluginStateIds::EditSongInfoGroup); }
    juce::ValueTree currentCredit() { return creditSubtree::findCurrentCredit (root()); }

    juce::String restored;
    int hostCalls = 0, pulses = 0, stateChanges = 0;
};
} // namespace brvn::pluginTests
