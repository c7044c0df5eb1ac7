#pragma once

// What the participant list's tests share: the list with its header in a viewport, placed
// over an editor page the way the editor's participants tab places them, documents built
// from real RIN files, and a few readers of the list's state. Included by tests only.

#include "ParticipantEditorContainer.h"
#include "ParticipantTestFixture.h"
#include "editor/EditorContainer.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace participantListTests
{
using brvn::testing::pumpFor;
using brvn::testing::pumpUntil;

/** The participants tab: the header over a viewport that shows the list at its desired height. */
struct ParticipantPage : public juce::Component
{
    ParticipantPage (EditorState& state, brvn::LocalProfileManager& profiles)
        : container (state, profiles), header (container, container.controller, state.editorRin)
    {
        addAndMakeVisible (header);
        addAndMakeVisible (viewport);
        viewport.setViewedComponent (&container, false);
        viewport.setScrollBarsShown (true, false);
    }

    ~ParticipantPage() override { viewport.setViewedComponent (nullptr, false); }

    void resized() override
    {
        header.setBounds (0, 0, getWidth(), 70);
        viewport.setBounds (0, 70, getWidth(), juce::jmax (0, getHeight() - 70));
        container.setSize (viewport.getMaximumVisibleWidth(), container.getDesiredHeight());
    }

    ParticipantEditorContainer container;
    ParticipantEditorContainer::HeaderComponent header;
    juce::Viewport viewport;
};

/** An editor page with the participants tab over it, in a window on screen. */
struct ParticipantWindow
{
    explicit ParticipantWindow (int width = 1200, int height = 800) : window (width, height)
    {
        window.addAndMakeVisible (editor);
        editor.setBounds (window.getLocalBounds());
        page = std::make_unique<ParticipantPage> (editor.editorState, profiles);
        editor.addAndMakeVisible (*page);
        page->setBounds (editor.getLocalBounds());
        window.setTopLeftPosition (20, 20);
        window.show();
    }

    ~ParticipantWindow()
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpFor (20);
        page.reset();
    }

    ParticipantEditorContainer& list() { return page->container; }
    EditorState& state() { return editor.editorState; }
    juce::ValueTree participants() { return editor.editorState.editorRin.rin.participantList.tree; }

    participantTests::ScopedProgramLook look;
    juce::ApplicationCommandManager commands;
    brvn::LocalProfileManager profiles;
    brvn::widgetTests::TestWindow window;
    EditorContainer editor { commands, profiles };
    std::unique_ptr<ParticipantPage> page;
};

using participantTests::saveScreenshot;

struct Role
{
    Role (juce::String c, juce::String d, juce::String s = {}, juce::String si = {})
        : category (std::move (c)), detail (std::move (d)), studio (std::move (s)), studioIndex (std::move (si))
    {
    }

    juce::String category, detail, studio, studioIndex;
};

struct Person
{
    Person (juce::String n, std::vector<Role> r = {}, juce::String p = {}, juce::String pi = {}, juce::String sp = {})
        : name (std::move (n)), roles (std::move (r)), publisher (std::move (p)), publisherIndex (std::move (pi)),
          split (std::move (sp))
    {
    }

    juce::String name;
    std::vector<Role> roles;
    juce::String publisher, publisherIndex, split;
};

/** A document of these participants, numbered 1, 2, 3 … in list order. */
inline brvn::Rin makeDocument (const std::vector<Person>& people, const juce::String& artist = "The Band")
{
    brvn::Rin rin (nullptr);
    rin.recording.title = "Song";
    rin.recording.artist_name = artist;
    int index = 0;

    for (auto& person : people)
    {
        brvn::Participant p (nullptr, false);
        p.order_index = juce::String (++index);
        p.name = person.name;

        for (auto& role : person.roles)
        {
            brvn::ParticipantRole r (role.category, role.detail);
            r.studioRef.order_index = role.studioIndex;
            r.studioRef.name = role.studio;
            p.roleList.tree.appendChild (r.tree, nullptr);
        }

        if (person.publisher.isNotEmpty())
            p.publisherRefList.tree.appendChild (
                brvn::ParticipantPublisherRef (person.publisherIndex, person.publisher, person.split).tree, nullptr);

        rin.participantList.tree.appendChild (p.tree, nullptr);
    }

    return rin;
}

inline juce::File writeDocument (const brvn::Rin& rin, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    brvn::RinXmlEncoder::writeToFile (rin, file);
    return file;
}

/** "name:order_index" of every participant, in list order. */
inline juce::String listed (const juce::ValueTree& list)
{
    juce::StringArray items;

    for (const auto& p : list)
        items.add (p[brvn::ParticipantIds::name].toString() + ":" + p[brvn::ParticipantIds::order_index].toString());

    return items.joinIntoString (" ");
}

/** The names of the rows shown, in page order. */
inline juce::String shownNames (ParticipantEditorContainer& list)
{
    juce::StringArray names;

    for (auto* editor : list.editors)
        if (editor->isVisible())
            names.add (editor->participant.name.get());

    return names.joinIntoString ("|");
}

/** For each reference of the document, "owner->name@index=target name" where the target is
    the participant at that index ("?" when none): references that still name the right
    participant read "X@n=X". */
inline juce::String references (const juce::ValueTree& list)
{
    juce::StringArray items;

    auto nameAt = [&list] (const juce::String& index)
    {
        const auto i = index.getIntValue() - 1;
        return juce::isPositiveAndBelow (i, list.getNumChildren())
                   ? list.getChild (i)[brvn::ParticipantIds::name].toString()
                   : juce::String ("?");
    };

    for (const auto& p : list)
    {
        const auto owner = p[brvn::ParticipantIds::name].toString();

        for (const auto& reference : p.getChildWithName (brvn::ParticipantIds::PUBLISHER_REF_LIST))
            if (reference[brvn::PublisherRefIds::name].toString().isNotEmpty())
                items.add (owner + "->" + reference[brvn::PublisherRefIds::name].toString() + "@"
                           + reference[brvn::PublisherRefIds::order_index].toString() + "="
                           + nameAt (reference[brvn::PublisherRefIds::order_index].toString()));

        for (const auto& role : p.getChildWithName (brvn::ParticipantIds::ROLE_LIST))
        {
            const auto studio = role.getChildWithName (brvn::StudioRefIds::STUDIO_REF);

            if (studio[brvn::StudioRefIds::name].toString().isNotEmpty())
                items.add (owner + "->" + studio[brvn::StudioRefIds::name].toString() + "@"
                           + studio[brvn::StudioRefIds::order_index].toString() + "="
                           + nameAt (studio[brvn::StudioRefIds::order_index].toString()));
        }
    }

    return items.joinIntoString (" ");
}
} // namespace participantListTests
