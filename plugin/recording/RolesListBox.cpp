/*
 * Lets the user collect roles as pills in a scrolling list, with a search field that flows along
 * behind the last pill. Typing searches the known roles and shows the matches as a strip of
 * buttons; picking one adds a pill, empties the field and hides the strip. The pills are the only
 * store of the chosen roles, and roleCount must match their number. Listeners are told to enable
 * Next whenever a role is added and to disable it when none is left.
 */
#include "RolesListBox.h"

#include "core/Roles.h"
#include "frame/Artwork.h"
#include "frame/ListParts.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>
#include <brvn_gui/brvn_gui.h>

namespace
{
constexpr int rowHeight = 45;
constexpr int editorWidth = 130;
constexpr int editorHeight = 25;
const juce::String enableNext { "enable next" };
const juce::String disableNext { "disable next" };
} // namespace

//==============================================================================
RolesListBox::PillButton::PillButton (RolesListBox& owner, const juce::String& role, int position)
    : roleText (role), index (position), textWidth ((int) std::ceil (font().getStringWidthFloat (role)))
{
    bodyWidth = textWidth + 2 * innerMargin + 20;
    setSize (bodyWidth + 2 * outerMargin, rowHeight);

    label.setLookAndFeel (&labelLook);
    label.setFont (font());
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setBorderSize ({ 0, 0, 0, 0 });
    label.setText (role, juce::dontSendNotification);
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);

    artwork::setImages (removeIcon, "close_cross_png", nullptr, palette::mouseOverOverlay);
    // The index is read when the click comes, so removePill only has to renumber the pills for
    // their icons to stay right.
    removeIcon.onClick = [&owner, this] { owner.removePill (index); };
    addAndMakeVisible (removeIcon);
}

RolesListBox::PillButton::~PillButton() { label.setLookAndFeel (nullptr); }

juce::Font RolesListBox::PillButton::font()
{
    return brvn::fonts::sairaCondensedLight().withHeight (24.0f).withExtraKerningFactor (0.032f);
}

void RolesListBox::PillButton::paint (juce::Graphics& g)
{
    g.setColour (palette::accent);
    g.fillRoundedRectangle (juce::Rectangle<int> (5, 5, bodyWidth, 35).toFloat(), 17.0f);
}

void RolesListBox::PillButton::resized()
{
    // A role 60 pixels wide puts the label at 15 to 75 and the icon at 78 to 92.
    label.setBounds (15, 7, textWidth, 30);
    removeIcon.setBounds (textWidth + 18, 16, 14, 14);
}

//==============================================================================
RolesListBox::RoleSearchResults::RoleSearchResults (RolesListBox& owner)
    : allRoles (roles::getParticipantRoles()), box (owner)
{
    look.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00ffffff));
    look.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    look.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    addAndMakeVisible (inner);
}

RolesListBox::RoleSearchResults::~RoleSearchResults() { resultButtons.clear(); }

void RolesListBox::RoleSearchResults::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xa0000000)); }

void RolesListBox::RoleSearchResults::resized()
{
    inner.setBounds (getLocalBounds());
    layOutButtons();
}

// A name equal to the text, ignoring case, pushes out all other matches. With the roles Bass and
// Bass Guitar, "bas" finds both and "bass" only the first. Shorter names come first and equal
// lengths keep the order of the role list. An empty text finds no partial matches, which hides the
// strip.
void RolesListBox::RoleSearchResults::searchRoles (const juce::String& text)
{
    resultButtons.clear();
    juce::StringArray matches;

    for (const auto& name : allRoles)
    {
        if (name.equalsIgnoreCase (text))
        {
            matches = { name };
            break;
        }

        if (text.isNotEmpty() && name.containsIgnoreCase (text))
            matches.add (name);
    }

    std::stable_sort (matches.begin(),
                      matches.end(),
                      [] (const juce::String& a, const juce::String& b) { return a.length() < b.length(); });

    for (const auto& match : matches)
        addRoleToSearchResults (match);

    box.showResults (! resultButtons.isEmpty());
}

void RolesListBox::RoleSearchResults::addRoleToSearchResults (const juce::String& role)
{
    auto* button = resultButtons.add (std::make_unique<juce::TextButton> (role));
    button->setLookAndFeel (&look);
    button->changeWidthToFitText (getHeight());
    // The editor posts its change notice instead of calling back at once, so the search that
    // deletes this button runs only after the click has returned.
    button->onClick = [this, role]
    {
        box.addRole (role);
        box.searchEditor.setText ({}, true);
        box.searchEditor.grabKeyboardFocus();
        box.showResults (false);
    };
    inner.addAndMakeVisible (button);
    layOutButtons();
}

// Fills the strip from the left. With 300 pixels and buttons of 120, 200 and 90, the first leaves
// 180, the second is hidden and the third goes to 120. A button exactly as wide as the remaining
// space is hidden too.
void RolesListBox::RoleSearchResults::layOutButtons()
{
    auto remaining = getWidth();
    auto x = 0;

    for (auto* button : resultButtons)
    {
        // A result too wide for what is left is hidden; a narrower one after it may still fit.
        if (button->getWidth() < remaining)
        {
            button->setVisible (true);
            button->setBounds (x, 0, button->getWidth(), getHeight());
            x += button->getWidth();
            remaining -= button->getWidth();
        }
        else
        {
            button->setVisible (false);
        }
    }
}

// Return takes the first result if it is alone or if the second found no room; with the first two
// visible it does nothing. Turning the toggle on with a notification also sends the click, which
// runs onClick.
void RolesListBox::RoleSearchResults::pickSingleResult()
{
    if (resultButtons.size() == 1 || (resultButtons.size() >= 2 && ! resultButtons[1]->isVisible()))
        resultButtons[0]->setToggleState (true, juce::sendNotificationSync);
}

//==============================================================================
RolesListBox::RolesListBox() : backgroundPicture (artwork::image ("role_list_background_png"))
{
    listParts::setUpViewport (viewport, scrollBarLook, content);
    viewport.setBounds (25, 22, listWidth, listHeight);
    content.setSize (listWidth, rowHeight);
    addAndMakeVisible (viewport);

    const auto font = brvn::fonts::sairaCondensedLight().withHeight (25.0f).withExtraKerningFactor (0.032f);
    searchEditor.setTextToShowWhenEmpty ("Enter Role", juce::Colours::white);
    searchEditor.setFont (font);
    searchEditor.applyFontToAllText (font);
    searchEditor.setJustification (juce::Justification::centredLeft);
    searchEditor.setIndents (0, 0);
    searchEditor.setColour (juce::TextEditor::textColourId, juce::Colours::white);

    for (auto colour : { juce::TextEditor::backgroundColourId,
                         juce::TextEditor::outlineColourId,
                         juce::TextEditor::focusedOutlineColourId })
        searchEditor.setColour (colour, juce::Colours::transparentBlack);

    searchEditor.onTextChange = [this] { results.searchRoles (searchEditor.getText()); };
    searchEditor.onReturnKey = [this] { results.pickSingleResult(); };
    // The editor is a child of the scrolled content, so it moves with the pills.
    content.addAndMakeVisible (searchEditor);

    addChildComponent (results);
    positionListRows();
}

RolesListBox::~RolesListBox()
{
    removeAllActionListeners();
    pills.clear();
    viewport.setLookAndFeel (nullptr);
}

void RolesListBox::paint (juce::Graphics& g)
{
    g.drawImage (backgroundPicture, juce::Rectangle<float> (0.0f, 0.0f, 358.0f, 188.0f));
}

void RolesListBox::resized() { results.setBounds (25, 126, listWidth, (int) (listHeight * 0.95 * 0.25)); }

void RolesListBox::addRole (const juce::String& role)
{
    auto* pill = pills.insert (roleCount, new PillButton (*this, role, roleCount));
    content.addAndMakeVisible (pill);
    positionListRows();
    ++roleCount;
    sendActionMessage (enableNext);
}

void RolesListBox::removePill (int index)
{
    if (roleCount == 0 || ! juce::isPositiveAndBelow (index, pills.size()))
        return;

    // The click comes from this pill's own icon: it goes once the click has been handled.
    listParts::removeAfterClick (pills, index, content);

    positionListRows();

    // Of three pills, removing the first turns indices 1 and 2 into 0 and 1. Without this the last
    // icon would still pass 2, which the range check above refuses.
    for (int i = 0; i < pills.size(); ++i)
        pills[i]->index = i;

    if (--roleCount == 0)
        sendActionMessage (disableNext);
}

// Pills and result buttons are deleted at once here, unlike in removePill, so this must not be
// called from the click of either. The empty search also gives the list its full height back.
void RolesListBox::clear()
{
    brvn::clearText (searchEditor);
    results.searchRoles ({});
    pills.clear();
    roleCount = 0;
    positionListRows();
    sendActionMessage (disableNext);
}

// Places the pills in rows like words in a text, then the editor. At a width of 300, pills of 140
// and 120 leave 40, so one of 100 starts a second row at y 45 and the editor follows it at x 110,
// y 55. Had that pill been 200 wide, the 100 left would be less than the editor's 130, and the
// editor would take a third row, making the content 135 high.
void RolesListBox::positionListRows()
{
    const auto width = viewport.getWidth();
    auto remaining = width;
    auto x = 0;
    auto y = 0;

    for (auto* pill : pills)
    {
        if (pill->getWidth() > remaining)
        {
            y += rowHeight;
            x = 0;
            remaining = width;
        }

        pill->setBounds (x, y, pill->getWidth(), rowHeight);
        x += pill->getWidth();
        remaining -= pill->getWidth();
    }

    auto editorRow = y;

    if (remaining >= editorWidth)
    {
        searchEditor.setBounds (x + 10, y + 10, editorWidth, editorHeight);
    }
    else
    {
        searchEditor.setBounds (10, y + 55, editorWidth, editorHeight);
        editorRow = y + rowHeight;
    }

    content.setSize (width, editorRow + rowHeight);
}

juce::StringArray RolesListBox::getRoles() const
{
    juce::StringArray roles;

    for (auto* pill : pills)
        roles.add (pill->roleText);

    return roles;
}

void RolesListBox::showResults (bool shown)
{
    results.setVisible (shown);

    if (shown)
    {
        viewport.setBounds (25, 22, listWidth, listHeight * 3 / 4);
        // The editor is in the last row of the content, so scrolling to the end keeps it in view
        // while the list is shorter.
        viewport.getVerticalScrollBar().setCurrentRangeStart (content.getHeight(), juce::sendNotificationAsync);
    }
    else
    {
        viewport.setBounds (25, 22, listWidth, listHeight);
    }
}
