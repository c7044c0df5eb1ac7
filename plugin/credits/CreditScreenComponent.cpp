/*
 * Shows a song's home screen and keeps it in step with the CreditGroup node of the state tree. The
 * song and artist editors write to the tree through shared juce::Value objects, and each gives way
 * to a button once it holds text. The credit list is emptied and refilled from the tree on a load,
 * a removal or a change in the search box. A new credit node alone changes just the picture: its
 * row waits until the credit is current and its isReadyToLoad flag is raised.
 */
#include "CreditScreenComponent.h"
#include "frame/ParentArea.h"

#include "CreditSubtree.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>

namespace ids = PluginStateIds;

namespace
{
// Closed and open share the right edge, 290 + 0 and 105 + 185, so the box grows leftwards from
// beside the search button at x 305.
const juce::Rectangle<int> searchClosed { 290, 26, 0, 31 };
const juce::Rectangle<int> searchOpen { 105, 26, 185, 31 };
// The x, width and height match the menu's bounds in resized(), which keeps the slide purely
// vertical.
const juce::Rectangle<int> menuOpen { 38, 397, 375, 318 };
} // namespace

CreditScreenComponent::CreditScreenComponent (juce::ValueTree& root,
                                              juce::UndoManager& first,
                                              juce::UndoManager& second)
    : QXBaseComponent (root, first, second), creditList (root, first), recordingMenu (root, first), songButton ("song"),
      artistButton ("artist"), avatar (artwork::image ("avatar_png"))
{
    searchBoxLAF.setColour (juce::TextEditor::backgroundColourId, palette::fieldBackground);
    searchBoxLAF.setColour (juce::TextEditor::outlineColourId, palette::secondaryText);
    searchBoxLAF.setColour (juce::TextEditor::focusedOutlineColourId, palette::secondaryText);

    addAndMakeVisible (headerStrip);

    const auto labelFont = brvn::fonts::sairaCondensedSemiBold().withHeight (28.0f);
    const std::pair<juce::Label*, const char*> labels[] = {
        { &songLabel, "SONG:" },
        { &artistLabel, "ARTIST:" },
        { &creditsLabel, "CREDITS" },
    };

    for (const auto& [label, text] : labels)
    {
        label->setFont (labelFont);
        label->setJustificationType (juce::Justification::left);
        label->setBorderSize ({ 0, 0, 0, 0 });
        label->setText (text, juce::dontSendNotification);
        addAndMakeVisible (label);
    }

    addAndMakeVisible (creditList);

    for (auto* field : { &songField, &artistField })
    {
        setUpEntryField (*field, textBoxLAF, regularFont, 10);
        field->setColour (juce::TextEditor::textColourId, palette::secondaryText);
        addAndMakeVisible (field);
    }

    addChildComponent (songButton);
    addChildComponent (artistButton);

    // Return opens the artist editor even when the artist is already shown as a button. The song's
    // own swap to a button comes from the focus leaving songField, through onFocusLost.
    songField.onReturnKey = [this]
    {
        artistField.setVisible (true);
        artistButton.setVisible (false);
        artistField.grabKeyboardFocus();
    };
    songField.onFocusLost = [this] { fieldEdited (songField, songButton); };
    artistField.onReturnKey = [this] { fieldEdited (artistField, artistButton); };
    artistField.onFocusLost = [this] { fieldEdited (artistField, artistButton); };
    songButton.onClick = [this] { openField (songField, songButton); };
    artistButton.onClick = [this] { openField (artistField, artistButton); };

    artwork::setImages (recordingMenuButton, "recording_menu_button_png", nullptr, juce::Colours::transparentBlack);
    // The menu starts hidden. Animating without a proxy component makes JUCE show the menu itself,
    // so no setVisible call is needed.
    recordingMenuButton.onClick = [this]
    { menuAnimator.animateComponent (&recordingMenu, menuOpen, 1.0f, 150, false, 0.0, 1.0); };
    addAndMakeVisible (recordingMenuButton);

    artwork::setImages (newCreditButton, "new_credit_png", "new_credit_over_png", juce::Colours::transparentBlack);
    newCreditButton.onClick = [this]
    {
        // The first undo manager's history is this credit's from here on: leaving the wizard
        // through the exit pop-up undoes it, which makes the credit current before it current
        // again.
        creditUndoManager.clearUndoHistory();
        creditSubtree::addNewCredit (rootTree, &creditUndoManager);
        navigateToNextComponent (navigation::ids::addCreditSearch);
    };
    addAndMakeVisible (newCreditButton);

    const auto searchIcon = artwork::image ("search_icon_png");
    searchButton.setImages (false,
                            true,
                            true,
                            searchIcon,
                            1.0f,
                            juce::Colours::transparentBlack,
                            artwork::image ("search_icon_over_png"),
                            1.0f,
                            juce::Colours::transparentBlack,
                            searchIcon,
                            1.0f,
                            juce::Colours::transparentBlack);
    // The toggle state is the one record of whether the search is open. JUCE flips it before
    // onClick runs, so toggleSearch() reads the new state.
    searchButton.setClickingTogglesState (true);
    searchButton.onClick = [this] { toggleSearch(); };
    addAndMakeVisible (searchButton);

    searchBox.setLookAndFeel (&searchBoxLAF);
    searchBox.setColour (juce::TextEditor::textColourId, palette::secondaryText);
    searchBox.setFont (regularFont);
    searchBox.applyFontToAllText (regularFont);
    searchBox.setIndents (10, 0);
    searchBox.onTextChange = [this] { searchAndDisplayCreditFromValueTree (searchBox.getText()); };
    addAndMakeVisible (searchBox);
    searchAnimator.addChangeListener (this);

    addChildComponent (firstCreditImage);
    addChildComponent (recordingMenu);

    // This must come before the loop below, which reads the restored text back from the editors to
    // choose between editor and button.
    bindFields (creditGroup);

    for (auto [field, button] : { std::pair (&songField, &songButton), std::pair (&artistField, &artistButton) })
    {
        if (field->getText().isNotEmpty())
        {
            field->setVisible (false);
            button->setVisible (true);
            button->setFieldText (field->getText());
        }
    }

    loadComponentsDataFromValueTree();
}

// JUCE expects no component to refer to a look-and-feel that is being destroyed, so the editors
// let go of theirs first.
CreditScreenComponent::~CreditScreenComponent()
{
    searchAnimator.removeChangeListener (this);

    for (auto* field : { &songField, &artistField })
        field->setLookAndFeel (nullptr);
    searchBox.setLookAndFeel (nullptr);
}

// The null undo manager keeps typing out of the undo history. It is called again when the group is
// reloaded, because the old values would go on pointing at the former node.
void CreditScreenComponent::bindFields (juce::ValueTree group)
{
    // The editors write through these: a value the editor alone refers to is not updated.
    songValue.referTo (group.getPropertyAsValue (ids::song, nullptr));
    artistValue.referTo (group.getPropertyAsValue (ids::artist, nullptr));
    songField.getTextValue().referTo (songValue);
    artistField.getTextValue().referTo (artistValue);
}

void CreditScreenComponent::resized()
{
    QXBaseComponent::resized();
    searchButton.setBounds (305, 31, 22, 22);

    // During a slide the animator owns the box's bounds; setting them here would make it jump.
    if (! searchAnimator.isAnimating (&searchBox))
        searchBox.setBounds (searchButton.getToggleState() ? searchOpen : searchClosed);

    songLabel.setBounds (57, 79, 60, 28);
    songField.setBounds (115, 76, 274, 31);
    songButton.setBounds (115, 76, 274, 31);
    artistLabel.setBounds (57, 117, 60, 28);
    artistField.setBounds (115, 115, 274, 31);
    artistButton.setBounds (115, 115, 274, 31);
    headerStrip.setBounds (57, 158, 337, 62);
    creditsLabel.setBounds (57, 175, 60, 28);
    creditList.setBounds (57, 236, 349, 371);
    firstCreditImage.setBounds (90, 258, 272, 346);
    recordingMenuButton.setBounds (60, 645, 103, 28);
    newCreditButton.setBounds (266, 633, 134, 55);
    // Parks the menu just below the visible area, at y 700 for a parent 700 high, or at this
    // component's own height if the parent's is not positive. A resize also parks a menu that was
    // open.
    recordingMenu.setBounds (38, parentArea::height (*this) > 0 ? parentArea::height (*this) : getHeight(), 375, 318);
}

void CreditScreenComponent::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (getX(), getY(), parent->getWidth(), parent->getHeight());
    else
        setSize (juce::Desktop::getInstance().getDisplays().getTotalBounds (true).getWidth(),
                 juce::Desktop::getInstance().getDisplays().getTotalBounds (true).getHeight());
}

// An empty field stays an editor, so there is still something to type into. Return and the loss of
// focus can both lead here for one edit; the second run repeats the same assignments without
// further effect.
void CreditScreenComponent::fieldEdited (juce::TextEditor& field, ClickableFieldComponent& button)
{
    if (field.getText().isEmpty())
        return;

    field.setVisible (false);
    button.setFieldText (field.getText());
    button.setVisible (true);
}

void CreditScreenComponent::openField (juce::TextEditor& field, ClickableFieldComponent& button)
{
    // The field has to be visible first, since a hidden component cannot take the keyboard focus.
    field.setVisible (true);
    field.grabKeyboardFocus();
    button.setVisible (false);
}

// Opening and closing both clear the text. The notification runs the search again with an empty
// text, which brings back the credits that the last search had filtered out.
void CreditScreenComponent::toggleSearch()
{
    searchAnimator.animateComponent (
        &searchBox, searchButton.getToggleState() ? searchOpen : searchClosed, 1.0f, 100, false, 1.0, 1.0);
    searchBox.setText ({}, juce::sendNotification);
}

// Waits for the slide to end before taking the focus. Closing also ends here, but with the toggle
// off, so the focus is left alone.
void CreditScreenComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (! searchAnimator.isAnimating() && searchButton.getToggleState())
        searchBox.grabKeyboardFocus();
}

// Counts nodes in the tree, not rows, so a search without matches does not bring up the picture.
void CreditScreenComponent::showEmptyState() { firstCreditImage.setVisible (creditGroup.getNumChildren() == 0); }

// An open search is closed first, or its text would disagree with the full list built below. The
// toggle is turned off silently because toggleSearch() is called by hand and must read the new
// state.
void CreditScreenComponent::loadComponentsDataFromValueTree()
{
    if (searchButton.getToggleState())
    {
        searchButton.setToggleState (false, juce::dontSendNotification);
        toggleSearch();
    }

    showEmptyState();
    searchAndDisplayCreditFromValueTree ({});
}

// Sessions of one studio run together with commas. Sessions {Vocals} and {Bass} at Studio A, then
// {Drums} at a studio without a name, give "Vocals, Bass (Studio A); Drums".
juce::String CreditScreenComponent::rolesText (const juce::ValueTree& credit, const juce::ValueTree& studioGroup)
{
    juce::String text;
    const auto studios = credit.getChildWithName (ids::RolesComponent);
    const auto numStudios = studios.getNumChildren();

    for (int j = 0; j < numStudios; ++j)
    {
        const auto studio = studios.getChild (j);
        const auto sessions = studio.getChildWithName (ids::RolesList);

        for (int n = 0; n < sessions.getNumChildren(); ++n)
        {
            const auto session = sessions.getChild (n);
            // The property count drives the role index, so a session must hold nothing but role
            // properties numbered from 0 without gaps.
            const auto numRoles = session.getNumProperties();

            for (int l = 0; l < numRoles; ++l)
            {
                text << session[juce::Identifier (ids::rolePropertyPrefix + juce::String (l))].toString();

                if (l != numRoles - 1 || n != sessions.getNumChildren() - 1)
                    text << ", ";
            }
        }

        const auto separator = j < numStudios - 1 ? "; " : "";
        // An id that is not in the group yields an invalid tree and so an empty name, and the
        // brackets are left out.
        const auto studioName =
            studioGroup.getChildWithProperty (ids::studioId, studio[ids::studioId])[ids::studioName].toString();

        if (studioName.isNotEmpty())
            text << " (" << studioName << ")" << separator;
        else
            text << separator;
    }

    return text;
}

// Rows follow the order of the group's children. The match runs on the finished roles text, so a
// studio's name finds its credits too.
void CreditScreenComponent::searchAndDisplayCreditFromValueTree (juce::String searchText)
{
    creditList.clear();

    for (const auto& credit : creditGroup)
    {
        const auto name = credit.getChildWithName (ids::RolesComponent)[ids::nameToAppear].toString();
        const auto roles = rolesText (credit, studioGroup);

        if (searchText.isNotEmpty() && ! name.containsIgnoreCase (searchText)
            && ! roles.containsIgnoreCase (searchText))
            continue;

        creditList.addRow (name, roles, credit[ids::creditUUID].toString(), avatar);
    }
}

void CreditScreenComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == ids::loadFromRINRefreshToggle)
    {
        // Each field keeps its editor-or-button state and takes the new group's text.
        bindFields (rootTree.getChildWithName (ids::CreditGroup));
        // The buttons hold a copy of the text and are not bound to the values, so they are
        // refreshed by hand.
        songButton.setFieldText (songField.getText());
        artistButton.setFieldText (artistField.getText());
    }

    QXBaseComponent::valueTreePropertyChanged (tree, property);

    // A finished credit is handed over by raising this flag, and other credits than the current
    // one are ignored. Lowering it below calls this method again, but the value is then false and
    // the branch is not entered. The null undo manager keeps both resets out of the undo history.
    if (property == ids::isReadyToLoad && rinBridge::isTrue (tree[ids::isReadyToLoad])
        && tree == creditSubtree::findCurrentCredit (rootTree))
    {
        loadComponentsDataFromValueTree();
        tree.setProperty (ids::isReadyToLoad, false, nullptr);
        tree.setProperty (ids::isBeingModified, false, nullptr);
    }
}

void CreditScreenComponent::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { showEmptyState(); }

// The arguments are not looked at: a removal reported from elsewhere in the tree also rebuilds the
// list and closes an open search.
void CreditScreenComponent::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    showEmptyState();
    loadComponentsDataFromValueTree();
}
