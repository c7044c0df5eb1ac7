/*
 * Builds the trees and documents that tests of the plug-in start from, and turns trees into short
 * texts or lists that can be compared. The small makers return detached nodes that the caller
 * fills and appends, whereas the add functions write into a tree they are given. makeFullProject
 * puts them together over a default state. All of it relies on juce::ValueTree being a handle on
 * shared data: a node fetched with child or kept in a variable after being appended is still the
 * one in the project.
 */
#pragma once

#include "RinBridge.h"

/** Small trees and documents for the bridge's tests, built as the screens and readers build them. */
namespace bridgeFixtures
{
namespace ids = PluginStateIds;

// Returns an invalid tree when there is no child of that type. Setting a property or appending to
// it has no effect on the project, so callers have to ask for nodes that the default state or a
// maker has created.
inline juce::ValueTree child (const juce::ValueTree& node, const juce::Identifier& type)
{
    return node.getChildWithName (type);
}

// The entry always has its list for unused sessions, even when empty, so that a test can append to
// it without checking. The studio id is what the roles of a credit refer to.
inline juce::ValueTree makeStudioEntry (const juce::String& name, const juce::String& studioId)
{
    juce::ValueTree entry (ids::StudioDataComponent);
    entry.setProperty (ids::studioName, name, nullptr);
    entry.setProperty (ids::studioId, studioId, nullptr);
    entry.setProperty (ids::countryOfStudio, "", nullptr);
    entry.appendChild (juce::ValueTree (ids::RIN_Unused_Sessions), nullptr);
    return entry;
}

// Sets nothing but the name. The other properties are absent, not empty, which gives the tests a
// sparse publisher beside the filled one.
inline juce::ValueTree makePublisherEntry (const juce::String& name)
{
    juce::ValueTree entry (ids::PublisherDataComponent);
    entry.setProperty (ids::name, name, nullptr);
    return entry;
}

/** A credit as the screens leave it, with the given name and no roles. */
inline juce::ValueTree makeCredit (const juce::String& name)
{
    juce::ValueTree credit (ids::Credit);
    // A new id for every call, so two credits with the same name remain distinct. For the same
    // reason two projects built by separate calls are not equal property by property.
    credit.setProperty (ids::creditUUID, rinBridge::createUuidText(), nullptr);
    credit.setProperty (ids::isReadyToLoad, false, nullptr);
    credit.setProperty (ids::isBeingModified, false, nullptr);
    // Empty text stands for a question nobody has answered, which is different from false, the
    // answer "No".
    credit.setProperty (ids::isUnion, "", nullptr);

    juce::ValueTree email (ids::EmailComponent);
    email.setProperty (ids::name, name, nullptr);
    email.setProperty (ids::email, "", nullptr);

    juce::ValueTree roles (ids::RolesComponent);
    roles.setProperty (ids::nameToAppear, name, nullptr);

    // Appended in a fixed order, as the order of children is part of a ValueTree: it shows in its
    // XML and in childTypes.
    credit.appendChild (email, nullptr);
    credit.appendChild (roles, nullptr);
    credit.appendChild (juce::ValueTree (ids::UnionInfo), nullptr);
    credit.appendChild (juce::ValueTree (ids::SongWriterComponent), nullptr);
    return credit;
}

/** Files role texts under the credit's studio and the role group of that type. */
inline void addRoles (juce::ValueTree& credit,
                      const juce::String& studioId,
                      const juce::String& groupType,
                      const juce::StringArray& roleTexts)
{
    auto rolesComponent = child (credit, ids::RolesComponent);
    // One node per studio: a second call with the same id finds the first one's node and adds its
    // group there. Ann's two calls for "s-sunset" therefore give one studio node with two groups,
    // and the call for "s-abbey" gives another.
    auto studioRoles = rolesComponent.getChildWithProperty (ids::studioId, studioId);

    if (! studioRoles.isValid())
    {
        studioRoles = juce::ValueTree (ids::StudioRolesComponent);
        studioRoles.setProperty (ids::studioId, studioId, nullptr);
        studioRoles.setProperty (ids::studioRolesIsReadyToLoad, true, nullptr);
        studioRoles.setProperty (ids::studioRolesIsBeingModified, false, nullptr);
        studioRoles.appendChild (juce::ValueTree (ids::RolesList), nullptr);
        rolesComponent.appendChild (studioRoles, nullptr);
    }

    // Always a new group, even if the studio already has one of this type, so the texts of two
    // calls are not merged. { "Guitar", "Vocals" } become two properties, the prefix followed by 0
    // and by 1.
    juce::ValueTree group (groupType);
    for (int i = 0; i < roleTexts.size(); ++i)
        group.setProperty (ids::rolePropertyPrefix + juce::String (i), roleTexts[i], nullptr);

    child (studioRoles, ids::RolesList).appendChild (group, nullptr);
}

inline void addPublisher (juce::ValueTree& credit,
                          const juce::String& publisherName,
                          const juce::String& pro,
                          const juce::String& split)
{
    // Entries are numbered by how many are already there, so the first publisher gets the prefix
    // and 0, the second the prefix and 1. The name should match an entry in the publisher group,
    // which is not checked here.
    auto songWriter = child (credit, ids::SongWriterComponent);
    juce::ValueTree entry (ids::publisherEntryPrefix + juce::String (songWriter.getNumChildren()));
    entry.setProperty (ids::publisherName, publisherName, nullptr);
    entry.setProperty (ids::pro, pro, nullptr);
    entry.setProperty (ids::split, split, nullptr);
    songWriter.appendChild (entry, nullptr);
}

/** Every text property of the node set to "<prefix><property name>". */
inline void fillTexts (juce::ValueTree node, const juce::String& prefix)
{
    // The node is passed by value but still refers to the caller's data. Only properties that
    // exist are rewritten and none are added, so the count and the indices stay put during the
    // loop.
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        // Bools, numbers and void values keep what they have. Empty text is still text and gets
        // filled, which is the purpose: every text answer ends up with a value that names its own
        // property.
        if (node[name].isString())
            node.setProperty (name, prefix + name.toString(), nullptr);
    }
}

/** A project with every part filled in: recording, album, lyrics, label and samples answers,
    three studios (two used by credits, one keeping an unused session, one unnamed), two
    publishers, a songwriter credit with roles at two studios and publisher shares, a union
    member, and a credit without roles. */
inline juce::ValueTree makeFullProject()
{
    auto root = pluginState::createDefaultState();
    root.setProperty (ids::isLoggedIn, true, nullptr);

    auto creditGroup = child (root, ids::CreditGroup);
    creditGroup.setProperty (ids::song, "Night Drive", nullptr);
    creditGroup.setProperty (ids::artist, "The Vans", nullptr);

    auto songInfo = child (root, ids::EditSongInfoGroup);
    // Has to come before the lines that follow. Run after them, it would replace texts that need a
    // real value: the date would read "info:dateOfRecording" instead of "2021-03-07".
    fillTexts (songInfo, "info:");
    songInfo.setProperty (ids::isLabel, true, nullptr);
    songInfo.setProperty (ids::recordLabelName, "Blue Harbour Records", nullptr);
    songInfo.setProperty (ids::hasUnregisteredRecordLabel, true, nullptr);
    songInfo.setProperty (ids::isUsingSamples, true, nullptr);
    songInfo.setProperty (ids::dateOfRecording, "2021-03-07", nullptr);
    songInfo.setProperty (ids::primary_image, "", nullptr);

    auto sessions = child (songInfo, ids::SessionComponent);
    juce::ValueTree session ("Session0");
    // A session names its studio by the studio's name and not by its id, so this text has to match
    // the entry added to the studio group below.
    session.setProperty (ids::sessionStudio, "Sunset Sound", nullptr);
    session.setProperty (ids::sessionStartTime, "10:00", nullptr);
    session.setProperty (ids::sessionEndTime, "14:00", nullptr);
    sessions.appendChild (session, nullptr);

    // The track and disk numbers belong to the reference, the texts about the album to the ALBUM
    // node inside it, so just the inner node is filled.
    auto albumRef = child (songInfo, ids::ALBUMREF);
    albumRef.setProperty (ids::track_number, "3", nullptr);
    albumRef.setProperty (ids::disk_number, "2", nullptr);
    fillTexts (child (albumRef, ids::ALBUM), "album:");

    auto lyrics = child (root, ids::LyricsGroup);
    // The line break and the accented letter are there on purpose: both are easily lost when text
    // is written to a document and read back.
    lyrics.setProperty (
        ids::lyrics, juce::String::fromUTF8 (u8"Lights on the bridge,\nsí, the night is ours"), nullptr);
    lyrics.setProperty (ids::isExplicit, true, nullptr);

    auto studioGroup = child (root, ids::StudioGroup);
    auto sunset = makeStudioEntry ("Sunset Sound", "s-sunset");
    // Every property gets a value that contains its own name, such as "sunset:city", so a field
    // that ends up in the place of another shows at once in a comparison.
    for (auto* p : { &ids::legal_name,  &ids::other_aliases,   &ids::ipn,
                     &ids::isni,        &ids::address1,        &ids::address2,
                     &ids::email,       &ids::phone,           &ids::city,
                     &ids::state,       &ids::postal_code,     &ids::ipi_cae,
                     &ids::is_featured, &ids::manager,         &ids::attorney,
                     &ids::birth_date,  &ids::apple_artist_id, &ids::cloud_profile_type,
                     &ids::ssn,         &ids::hashid,          &ids::reference_id })
        sunset.setProperty (*p, "sunset:" + p->toString(), nullptr);
    sunset.setProperty (ids::countryOfStudio, "United States of America", nullptr);
    // The same kind of answer is stored in different forms across the project: "1" here, "Yes" for
    // the publisher and true for Ann. Readers of the tree have to accept all three.
    sunset.setProperty (ids::linked_to_cloud_profile, "1", nullptr);
    sunset.setProperty (ids::is_union_member, "", nullptr);
    studioGroup.appendChild (sunset, nullptr);
    // Has an id but no name, and no credit has roles at it.
    studioGroup.appendChild (makeStudioEntry ("", "s-unnamed"), nullptr);
    studioGroup.appendChild (makeStudioEntry ("Abbey Road", "s-abbey"), nullptr);
    // No credit works at this studio either. What it has is an unused session, a role with a
    // category and a detail that belongs to no participant.
    auto electric = makeStudioEntry ("Electric Lady", "s-electric");
    juce::ValueTree unused (ids::Role);
    unused.setProperty (ids::category, "Studio", nullptr);
    unused.setProperty (ids::detail, "Transfers And Safeties", nullptr);
    child (electric, ids::RIN_Unused_Sessions).appendChild (unused, nullptr);
    studioGroup.appendChild (electric, nullptr);

    auto publisherGroup = child (root, ids::PublisherGroup);
    auto warner = makePublisherEntry ("North Star Music");
    for (auto* p : { &ids::legal_name, &ids::other_aliases,   &ids::ipn,
                     &ids::isni,       &ids::address1,        &ids::address2,
                     &ids::email,      &ids::phone,           &ids::city,
                     &ids::state,      &ids::country,         &ids::postal_code,
                     &ids::ipi_cae,    &ids::manager,         &ids::attorney,
                     &ids::birth_date, &ids::apple_artist_id, &ids::cloud_profile_type,
                     &ids::hashid,     &ids::reference_id })
        warner.setProperty (*p, "north:" + p->toString(), nullptr);
    warner.setProperty (ids::linked_to_cloud_profile, "Yes", nullptr);
    // A definite "No", in contrast to the studio above, whose empty text leaves the question open.
    warner.setProperty (ids::is_union_member, false, nullptr);
    publisherGroup.appendChild (warner, nullptr);
    publisherGroup.appendChild (makePublisherEntry ("Harbour Songs"), nullptr);

    auto ann = makeCredit ("Ann Lee");
    auto annRoles = child (ann, ids::RolesComponent);
    // Differs from the "Ann Lee" that makeCredit used as the name to appear, so a mix-up of the
    // two names can be seen.
    annRoles.setProperty (ids::nameLegal, "Annabel Lee", nullptr);
    annRoles.setProperty (ids::isFeatureArtist, "Yes", nullptr);
    ann.setProperty (ids::isUnion, true, nullptr);
    for (auto* p : { &ids::notes,
                     &ids::other_aliases,
                     &ids::ipn,
                     &ids::isni,
                     &ids::address2,
                     &ids::phone,
                     &ids::ipi_cae,
                     &ids::manager,
                     &ids::attorney,
                     &ids::apple_artist_id,
                     &ids::cloud_profile_type,
                     &ids::hashid,
                     &ids::reference_id })
        ann.setProperty (*p, "ann:" + p->toString(), nullptr);
    ann.setProperty (ids::linked_to_cloud_profile, true, nullptr);
    // The stored address sets Ann apart from "Bo Hart", whose e-mail stays empty. The screen tests
    // depend on it when they choose a credit for the search step.
    child (ann, ids::EmailComponent).setProperty (ids::email, "ann@example.com", nullptr);
    for (auto* p : { &ids::ssn, &ids::address, &ids::city, &ids::state, &ids::postal, &ids::country })
        child (ann, ids::UnionInfo).setProperty (*p, "union:" + p->toString(), nullptr);
    // The date is a property of the songwriter node, while the publishers' shares become its
    // children, so the two do not disturb the numbering of the entries.
    child (ann, ids::SongWriterComponent).setProperty (ids::dateOfBirth, "1990-05-01", nullptr);
    addRoles (ann, "s-sunset", "Live-Performance", { "Guitar", "Vocals" });
    addRoles (ann, "s-sunset", "Pre-Production", { "Producer" });
    addRoles (ann, "s-abbey", "NONE", { "Mixing Engineer" });
    // Both names exist in the publisher group, and the shares of 60 and 40 add up to 100. The
    // screen test that deletes the first row counts on this order.
    addPublisher (ann, "North Star Music", "ASCAP", "60");
    addPublisher (ann, "Harbour Songs", "BMI", "40");
    // Only Ann gets this empty node, as makeCredit does not create it, so the project has credits
    // both with and without one.
    ann.appendChild (juce::ValueTree (ids::SessionComponent), nullptr);
    creditGroup.appendChild (ann, nullptr);

    creditGroup.appendChild (makeCredit ("Bo Hart"), nullptr);
    return root;
}

/** A document participant with roles given as { category, detail, studio name, studio order index, session type }. */
struct RoleSpec
{
    // The order of the members matters, since tests fill them by position in braces. All are text,
    // the studio's order index included.
    juce::String category, detail, studioName, studioOrderIndex, sessionType;
};

inline brvn::Participant addParticipant (brvn::Rin& rin,
                                         const juce::String& name,
                                         const juce::String& orderIndex,
                                         std::initializer_list<RoleSpec> roles)
{
    // The nodes are built first and joined at the end: roles into the participant, then the
    // participant into the document's list, after any that are already there.
    brvn::Participant participant (nullptr);
    participant.name = name;
    participant.order_index = orderIndex;

    for (const auto& spec : roles)
    {
        brvn::ParticipantRole role (spec.category, spec.detail);
        role.studioRef.name = spec.studioName;
        role.studioRef.order_index = spec.studioOrderIndex;
        role.studioRef.role = spec.sessionType;
        // The role object ends with this pass of the loop, but its tree is reference counted and
        // lives on in the participant's list.
        participant.roleList.tree.appendChild (role.tree, nullptr);
    }

    // The node itself is added, not a copy of it, so the tree of the participant built here is the
    // one the document holds.
    rin.participantList.tree.appendChild (participant.tree, nullptr);
    return participant;
}

inline juce::StringArray childTypes (const juce::ValueTree& node)
{
    // Keeps the order of the children and repeats a type that occurs twice, so a comparison checks
    // order and number as well.
    juce::StringArray types;
    for (const auto& c : node)
        types.add (c.getType().toString());
    return types;
}

inline juce::StringArray propertyNames (const juce::ValueTree& node)
{
    // In the order in which the node stores its properties, so a test can check that order too.
    juce::StringArray names;
    for (int i = 0; i < node.getNumProperties(); ++i)
        names.add (node.getPropertyName (i).toString());
    return names;
}

/** "name:order_index" of every participant in list order. */
inline juce::String participantSummary (const brvn::Rin& rin)
{
    // For two participants the result looks like "Ann Lee:1,Bo Hart:2". An empty list gives empty
    // text, and a missing index leaves nothing after the colon.
    juce::StringArray items;
    for (const auto& node : rin.participantList.tree)
        items.add (node[brvn::ParticipantIds::name].toString() + ":"
                   + node[brvn::ParticipantIds::order_index].toString());
    return items.joinIntoString (",");
}

/** The document's participants as one text, for comparing two exports. */
inline juce::String documentText (const brvn::Rin& rin) { return rin.tree.toXmlString(); }
} // namespace bridgeFixtures
