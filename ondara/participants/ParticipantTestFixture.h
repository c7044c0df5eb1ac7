#pragma once

// What the participant editors' tests share: a document with its role-reference manager and
// saved profiles, and a stand-in for the participant list that hosts an expanded editor in a
// viewport and adds the publishers and studios that the editor hands up, as the list does.
// Included by tests only.

#include "ExpandedParticipantEditor.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace participantTests
{
using brvn::widgetTests::pump;

struct RoleSpec
{
    juce::String category, detail;
};

/** The program's default look-and-feel, as the main window installs it, while a test runs. */
struct ScopedProgramLook
{
    ScopedProgramLook() { juce::LookAndFeel::setDefaultLookAndFeel (&theme); }
    ~ScopedProgramLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    brvn::LightTheme theme;
};

/** A document whose participants carry order indexes 1, 2, 3 … as the list keeps them. */
struct Document
{
    Document() = default;

    /** A view of another document's nodes, such as the editor's working document. */
    explicit Document (const brvn::Rin& shown) : rin (shown) {}

    brvn::Participant
        add (const juce::String& name, std::initializer_list<RoleSpec> roles = {}, bool withDefaultEntries = false)
    {
        brvn::Participant participant (nullptr, withDefaultEntries);

        if (roles.size() > 0)
            participant.roleList.tree.removeAllChildren (nullptr);

        participant.order_index = juce::String (rin.participantList.tree.getNumChildren() + 1);
        participant.name = name;

        for (auto& role : roles)
            participant.roleList.tree.appendChild (brvn::ParticipantRole (role.category, role.detail).tree, nullptr);

        rin.participantList.tree.appendChild (participant.tree, nullptr);
        return brvn::Participant (participant.tree, nullptr);
    }

    brvn::Participant participant (int index) const
    {
        return brvn::Participant (rin.participantList.tree.getChild (index), nullptr);
    }

    /** Moves a participant node and renumbers every order index from 1, as the list does after a drag. */
    void move (int from, int to)
    {
        rin.participantList.tree.moveChild (from, to, nullptr);

        for (int i = 0; i < rin.participantList.tree.getNumChildren(); ++i)
            participant (i).order_index = juce::String (i + 1);
    }

    brvn::Rin rin { nullptr };
    brvn::RoleReferenceItemManager manager { rin.participantList };
    brvn::LocalProfileManager profiles;
};

/** The list stand-in: a viewport showing one expanded editor, inside a window that the
    editor's dialogs cover. It adds what the editor hands it the way the participant list does. */
struct ListStandIn : public juce::Component, public ExpandedParticipantEditor::Listener
{
    explicit ListStandIn (Document& d) : document (d) { addAndMakeVisible (viewport); }

    ~ListStandIn() override { viewport.setViewedComponent (nullptr, false); }

    void resized() override { viewport.setBounds (getLocalBounds()); }

    void addPublisherFor (const brvn::Participant& newPublisher, brvn::Participant participant) override
    {
        auto added = append (newPublisher);
        handedPublishers.add (added);

        auto& references = participant.publisherRefList.tree;

        if (references.getNumChildren() > 0)
            references.removeChild (references.getNumChildren() - 1, nullptr);

        references.appendChild (brvn::ParticipantPublisherRef (added.order_index.get(), added.name.get(), {}).tree,
                                nullptr);
    }

    void addStudioFor (const brvn::Participant& newStudio, brvn::ParticipantRole role) override
    {
        auto added = append (newStudio);
        handedStudios.add (added);

        const brvn::ParticipantStudioRef reference (added.order_index.get(),
                                                    added.name.get(),
                                                    added.roleList.tree.getChild (0)[brvn::RoleIds::detail].toString());
        role.studioRef.tree.copyPropertiesFrom (reference.tree, role.undoManager);

        // The role rows are built again from the roles, as the list does.
        auto roles = role.tree.getParent();
        juce::Array<juce::ValueTree> children;

        for (int i = roles.getNumChildren(); --i >= 0;)
        {
            children.insert (0, roles.getChild (i));
            roles.removeChild (i, nullptr);
        }

        for (auto& child : children)
            roles.appendChild (child, nullptr);
    }

    brvn::Participant append (const brvn::Participant& source)
    {
        brvn::Participant copy (nullptr, false);
        copy.copyFrom (source, false);
        copy.order_index = juce::String (document.rin.participantList.tree.getNumChildren() + 1);
        document.rin.participantList.tree.appendChild (copy.tree, nullptr);
        return brvn::Participant (copy.tree, nullptr);
    }

    Document& document;
    juce::Viewport viewport;
    juce::Array<brvn::Participant> handedPublishers, handedStudios;
};

/** A window with the list stand-in and the expanded editor of one participant in it. */
struct EditorPage
{
    EditorPage (Document& d, brvn::Participant p, int width = 1100, int height = 760)
        : document (d), participant (p), window (width, height), list (d)
    {
        editor = std::make_unique<ExpandedParticipantEditor> (participant, document.manager, document.profiles);
        window.addAndMakeVisible (list);
        list.setBounds (window.getLocalBounds());
        list.viewport.setViewedComponent (editor.get(), false);
        editor->onDesiredHeightChanged = [this] { layOut(); };
        layOut();
        window.show();
    }

    ~EditorPage()
    {
        list.viewport.setViewedComponent (nullptr, false);
        editor.reset();
    }

    void layOut() { editor->setBounds (0, 0, list.viewport.getMaximumVisibleWidth(), editor->getDesiredHeight()); }

    ParticipantRoleEditor& roleRow (int index) { return *editor->fields->roleList.roleEditors[index]; }
    PublisherField& publisherRow (int index) { return *editor->fields->publisherList.rows[index]; }

    Document& document;
    brvn::Participant participant;
    ScopedProgramLook look;
    brvn::widgetTests::TestWindow window;
    ListStandIn list;
    std::unique_ptr<ExpandedParticipantEditor> editor;
};

/** Keeps a picture of a screen in the temporary folder, for a look at how it comes out. */
inline juce::File saveScreenshot (juce::Component& component, const juce::String& name)
{
    const auto file =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondara_" + name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (component.createComponentSnapshot (component.getLocalBounds()), out);
    return file;
}

inline juce::StringArray itemTexts (const juce::ComboBox& box) { return brvn::widgetTests::itemTexts (box); }

/** Texts that expectEquals can show. */
inline juce::String str (juce::Rectangle<int> r) { return r.toString(); }
inline juce::String str (const juce::StringArray& a) { return a.joinIntoString ("|"); }

inline brvn::ParticipantRole roleOf (const brvn::Participant& p, int index)
{
    return brvn::ParticipantRole (p.roleList.tree.getChild (index), nullptr);
}

inline brvn::ParticipantPublisherRef publisherRefOf (const brvn::Participant& p, int index)
{
    return brvn::ParticipantPublisherRef (p.publisherRefList.tree.getChild (index), nullptr);
}
} // namespace participantTests
