/*
 * Shows a participant's roles as one label each, followed by the publishers and studios they refer
 * to. The role list listens to the role nodes: adding, removing or changing a role updates the
 * labels and decides again which of the two reference lists has to exist. Each reference list
 * collects its names from the nodes without repeats and shows a warning when there are none. The
 * names and heights are also computed by functions that need no component, so a row's height is
 * known before it is built.
 */
#include "CollapsedRoleList.h"
#include <brvn_fonts/brvn_fonts.h>

CollapsedReferenceList::EmptyListAlertComponent::EmptyListAlertComponent (const juce::String& svgText,
                                                                          const juce::String& t)
    : icon (brvn::SvgHelpers::createDrawableFromSvg (svgText)), text (t)
{
}

CollapsedReferenceList::EmptyListAlertComponent::~EmptyListAlertComponent() = default;

void CollapsedReferenceList::EmptyListAlertComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The icon's square is 5 px smaller than the height, and the text starts 5 px after it. At a
    // height of 20 the icon takes 15 and the text starts at 20.
    const auto a = juce::jmax (0, juce::jmin (w, h - 5));

    if (icon != nullptr)
        icon->drawWithin (g,
                          juce::Rectangle<float> (0.0f, 0.0f, (float) a, (float) juce::jmax (0, h)),
                          juce::RectanglePlacement::centred,
                          1.0f);

    const auto gap = juce::jmin (w - a, 5);
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratItalic().withHeight (14.0f));
    g.drawFittedText (text, a + gap, 0, juce::jmax (0, w - a - gap), h, juce::Justification::centredLeft, 1);
}

//==============================================================================
CollapsedReferenceList::CollapsedReferenceList (const juce::String& titleText, juce::ValueTree& tree)
    : brvn::ViewportChild ("CollapsedReferenceList"), watchedTree (tree),
      emptyListAlert (
          std::make_unique<EmptyListAlertComponent> (brvn::iconData::Warning_svg,
                                                     "No studio selected. Enter a studio, then select it.")),
      title (titleText)
{
    addAndMakeVisible (*emptyListAlert);
    watchedTree.addListener (this);
}

// JUCE keeps listeners per ValueTree object, not per shared node, so removal must go through the
// same object that was used to register.
CollapsedReferenceList::~CollapsedReferenceList() { watchedTree.removeListener (this); }

// Has to be called after construction, because the names come from the derived class, which does
// not exist yet while the base constructor runs.
void CollapsedReferenceList::refresh()
{
    referenceNames = getReferenceNames();
    emptyListAlert->setVisible (referenceNames.isEmpty());
    repaint();

    // The warning gets its bounds only while it is visible, so one that has just appeared needs a
    // new layout.
    if (referenceNames.isEmpty())
        resized();
}

int CollapsedReferenceList::getDesiredHeight() { return heightFor (referenceNames.size()); }

void CollapsedReferenceList::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (brvn::theme::lightGreyText.withAlpha ((juce::uint8) 0xb2));
    g.setFont (brvn::fonts::montserratBold().withHeight (15.0f));
    g.drawFittedText (title, 0, 0, w, juce::jmin (h, 20), juce::Justification::topLeft, 1);

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratItalic().withHeight (14.0f));

    auto y = juce::jmin (h, 20);

    for (auto& name : referenceNames)
    {
        // Lines that no longer fit get the height that is left, down to 0, so nothing is drawn
        // below the component.
        const auto lineHeight = juce::jmax (0, juce::jmin (h - y, 20));
        g.drawFittedText (name, 0, y, w, lineHeight, juce::Justification::centredLeft, 1);
        y += 20;
    }
}

void CollapsedReferenceList::resized()
{
    // Leaves 20 px for the title and 10 at the bottom. A list 50 high gives the warning a height
    // of 20.
    if (emptyListAlert->isVisible())
        emptyListAlert->setBounds (0, 20, getWidth(), juce::jmax (0, getHeight() - 30));
}

//==============================================================================
CollapsedStudioList::CollapsedStudioList (brvn::Participant& p)
    : CollapsedReferenceList ("Studios", p.roleList.tree), participant (&p)
{
}

juce::StringArray CollapsedStudioList::getReferenceNames() { return namesOf (participant->roleList.tree); }

juce::StringArray CollapsedStudioList::namesOf (const juce::ValueTree& roleList)
{
    juce::StringArray names;

    for (const auto& role : roleList)
    {
        // A role without a studio reference yields an invalid tree here. Its properties read as
        // empty text, so the role is skipped.
        const auto reference = role.getChildWithName (brvn::StudioRefIds::STUDIO_REF);
        const auto name = reference[brvn::StudioRefIds::name].toString();

        // The session is part of the entry: two roles with "Blue Room" and "Mixing" give one "Blue
        // Room (Mixing)", while "Tracking" adds a second entry. The comparison is case-sensitive.
        if (name.isNotEmpty())
            names.addIfNotAlreadyThere (name + " (" + reference[brvn::StudioRefIds::role].toString() + ")");
    }

    return names;
}

CollapsedPublisherList::CollapsedPublisherList (brvn::Participant& p)
    : CollapsedReferenceList ("Publishers", p.publisherRefList.tree), participant (&p)
{
}

juce::StringArray CollapsedPublisherList::getReferenceNames() { return namesOf (participant->publisherRefList.tree); }

juce::StringArray CollapsedPublisherList::namesOf (const juce::ValueTree& publisherRefList)
{
    juce::StringArray names;

    for (const auto& reference : publisherRefList)
    {
        const auto name = reference[brvn::PublisherRefIds::name].toString();

        // Unnamed references are left out, so a list that holds only those counts as empty and
        // shows the warning.
        if (name.isNotEmpty())
            names.addIfNotAlreadyThere (name);
    }

    return names;
}

//==============================================================================
CollapsedRoleList::CollapsedRoleList (const brvn::Participant& p)
    : brvn::ViewportChild ("CollapsedRoleList"), participant (p), roleListTree (participant.roleList.tree)
{
    roleListTree.addListener (this);

    // Nodes of another type get no label. The height computed from the nodes counts by the same
    // test.
    for (auto child : roleListTree)
        if (child.hasType (brvn::RoleIds::ROLE))
            addNewRoleLabel (child);

    askParentToLayOut();
    resized();
    updateReferenceListVisibility();
}

CollapsedRoleList::~CollapsedRoleList() { roleListTree.removeListener (this); }

// Has no effect while there is no parent, as during construction. Later the parent has to place
// this component again because its desired height has changed.
void CollapsedRoleList::askParentToLayOut()
{
    if (auto* parent = getParentComponent())
        parent->resized();
}

void CollapsedRoleList::addNewRoleLabel (juce::ValueTree& roleNode)
{
    auto* label = roleLabels.add (new brvn::Label (roleNode[brvn::RoleIds::detail].toString(), false, false));
    addAndMakeVisible (label);
    label->setBorderSize ({});
    // Binds the label to the role's detail, so a later change shows without building a new label.
    // No undo manager is passed, so a change made through the label is not undoable.
    label->getTextValue().referTo (roleNode.getPropertyAsValue (brvn::RoleIds::detail, nullptr));
    askParentToLayOut();
    resized();
}

// A height of 0 stands for a list that is not there, which then adds no 10 either. Three roles
// with lists of 50 and 70 give 60 + 60 + 80 = 200.
int CollapsedRoleList::heightOf (int numRoles, int publisherListHeight, int studioListHeight)
{
    auto height = rowHeight * numRoles;

    for (const auto listHeight : { publisherListHeight, studioListHeight })
        if (listHeight > 0)
            height += listHeight + 10;

    return height;
}

int CollapsedRoleList::getDesiredHeight()
{
    return heightOf (roleLabels.size(),
                     publisherList != nullptr ? publisherList->getDesiredHeight() : 0,
                     studioList != nullptr ? studioList->getDesiredHeight() : 0);
}

void CollapsedRoleList::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // Changes deeper in the tree arrive here too, such as a studio reference added to a role. Only
    // a new role in the role list needs a label.
    if (! parent.hasType (brvn::ParticipantIds::ROLE_LIST) || ! child.hasType (brvn::RoleIds::ROLE))
        return;

    addNewRoleLabel (child);
    updateReferenceListVisibility();
}

void CollapsedRoleList::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index)
{
    if (! parent.hasType (brvn::ParticipantIds::ROLE_LIST) || ! child.hasType (brvn::RoleIds::ROLE))
        return;

    // The removed node's former index picks the label, which relies on labels and nodes standing
    // in the same order and on the list holding only ROLE nodes.
    if (juce::isPositiveAndBelow (index, roleLabels.size()))
        roleLabels.remove (index);

    updateReferenceListVisibility();
}

void CollapsedRoleList::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // A change inside a studio reference comes with that reference's own node type. It cannot
    // change which lists are needed, so it is ignored here.
    if (tree.hasType (brvn::RoleIds::ROLE))
        updateReferenceListVisibility();
}

// Walks the roles once and notes which lists they call for. One matching role is enough for each
// list, and an empty role list needs neither.
CollapsedRoleList::ReferenceListsNeeded CollapsedRoleList::referenceListsNeededFor (const juce::ValueTree& roleList)
{
    // Fetched on the first call and then shared, as this runs again for each change to a role.
    static const auto writers = brvn::rin1p1::roles::getRolesForGroup ("Writer");
    ReferenceListsNeeded needed;

    for (const auto& role : roleList)
    {
        // The match is exact, including letter case: "Songwriter" is a writer role, "songwriter"
        // is not.
        const auto detail = role[brvn::RoleIds::detail].toString();
        const auto isWriter =
            std::any_of (writers.begin(),
                         writers.end(),
                         [&detail] (const brvn::RinParticipantRole& w) { return w.userFacingValue == detail; });

        // The writer test comes first, so a role with a writer's detail asks for publishers even
        // if its category is "Engineer".
        if (isWriter)
            needed.publishers = true;
        else if (role[brvn::RoleIds::category].toString() == "Engineer")
            needed.studios = true;
    }

    return needed;
}

// Gives the height that a built list would report, without creating components. It must stay in
// step with getDesiredHeight, or a row would change its height once its summary is built. A needed
// list without names still counts, as its warning takes up room.
int CollapsedRoleList::desiredHeightFor (const brvn::Participant& p)
{
    const auto& roles = p.roleList.tree;
    const auto needed = referenceListsNeededFor (roles);
    int numRoles = 0;

    for (const auto& child : roles)
        if (child.hasType (brvn::RoleIds::ROLE))
            ++numRoles;

    return heightOf (
        numRoles,
        needed.publishers
            ? CollapsedReferenceList::heightFor (CollapsedPublisherList::namesOf (p.publisherRefList.tree).size())
            : 0,
        needed.studios ? CollapsedReferenceList::heightFor (CollapsedStudioList::namesOf (roles).size()) : 0);
}

// Creates a reference list when the first role needs it and destroys it when the last such role
// has gone. Calling it again without a change keeps the existing lists.
void CollapsedRoleList::updateReferenceListVisibility()
{
    // The names bind in the order in which the struct declares its members, so reordering those
    // would swap the two lists without a compile error.
    const auto [needsPublishers, needsStudios] = referenceListsNeededFor (participant.roleList.tree);

    if (needsPublishers && publisherList == nullptr)
    {
        publisherList = std::make_unique<CollapsedPublisherList> (participant);
        // The base class starts with the studio wording, so the publisher list has to replace it.
        publisherList->emptyListAlert->text = "No publisher selected. Enter a publisher, then select it.";
        publisherList->refresh();
        addAndMakeVisible (*publisherList);
    }

    if (publisherList != nullptr)
    {
        if (needsPublishers)
            publisherList->setVisible (true);
        else
            publisherList.reset();
    }

    if (needsStudios && studioList == nullptr)
    {
        studioList = std::make_unique<CollapsedStudioList> (participant);
        // Reads the names now, since the constructor does not, so the list has its desired height
        // and warning state before it is added.
        studioList->refresh();
        addAndMakeVisible (*studioList);
    }

    if (studioList != nullptr)
    {
        if (needsStudios)
            studioList->setVisible (true);
        else
            studioList.reset();
    }
}

// Stacks labels, publishers and studios from the top, taking each height out of what remains, so
// in a component that is too low the later parts shrink to 0 instead of running over the edge.
// With a height of 200, three labels and lists of 50 and 70, the publishers start at 70 and the
// studios at 120.
void CollapsedRoleList::resized()
{
    const auto w = getWidth();
    auto remaining = getHeight();
    auto y = 0;

    for (auto* label : roleLabels)
    {
        const auto h = juce::jmax (0, juce::jmin (remaining, rowHeight));
        label->setBounds (0, y, w, h);
        y += h;
        remaining -= h;
    }

    if (publisherList != nullptr)
    {
        const auto gap = juce::jmax (0, juce::jmin (remaining, 10));
        y += gap;
        remaining -= gap;
        const auto h = juce::jmax (0, juce::jmin (publisherList->getDesiredHeight(), remaining));
        publisherList->setBounds (0, y, w, h);
        y += h;
        remaining -= h;
    }

    if (studioList != nullptr)
    {
        // The gap separates the labels from the first reference list only. Studios that follow
        // publishers are placed directly below them.
        if (publisherList == nullptr)
        {
            const auto gap = juce::jmax (0, juce::jmin (remaining, 10));
            y += gap;
            remaining -= gap;
        }

        studioList->setBounds (0, y, w, juce::jmax (0, juce::jmin (studioList->getDesiredHeight(), remaining)));
    }
}

void CollapsedRoleList::paintOverChildren (juce::Graphics& g)
{
    // The check for no labels must come first, because getFirst returns null on an empty array.
    // Drawing over the children puts the text on top of the empty first label.
    if (roleLabels.isEmpty() || roleLabels.getFirst()->getText().isEmpty())
    {
        g.setColour (juce::Colours::red);
        g.setFont (brvn::fonts::robotoBold().withHeight (18.0f));
        g.drawFittedText ("No role selected",
                          0,
                          0,
                          getWidth(),
                          juce::jmin (getHeight(), rowHeight),
                          juce::Justification::centredLeft,
                          1);
    }
}
