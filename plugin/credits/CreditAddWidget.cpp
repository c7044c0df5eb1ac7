/*
 * Looks up a cloud profile by e-mail address and shows it as a card for the current credit.
 * Return, the search button or a load of the credit lead to startProfileLookupThread, which checks
 * the text and the stored login before it launches the request; lookupEnded then sorts the reply
 * into profile, no profile, refused session or failure. The tick goes to the tree at once, while
 * name and address stay in the labels until the destructor stages them. Tree callbacks reload or
 * empty the widget when the credit changes, and action messages tell the screen whether Next may
 * be used.
 */
#include "CreditAddWidget.h"

#include "CreditSubtree.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>

namespace ids = PluginStateIds;

SwipeComponent::SwipeComponent() : picture (artwork::image ("member_card_hint_png"))
{
    // Lets clicks pass to what lies behind the hint.
    setInterceptsMouseClicks (false, false);
}

// The first four numbers are the target, the last four the part of the picture drawn into it. The
// target size of 233 by 132 matches the bounds that CreditAddWidget::resized gives.
void SwipeComponent::paint (juce::Graphics& g) { g.drawImage (picture, 0, 0, 233, 132, 0, 0, 468, 288); }

CreditAddWidget::CreditAddWidget (juce::ValueTree& root,
                                  juce::UndoManager& first,
                                  juce::UndoManager& second,
                                  GenericMessageComponent& messageOverlay)
    : titlePicture (artwork::image ("search_by_email_png")), searchIcon (artwork::image ("search_icon_png")),
      rootTree (root), creditUndoManager (first), screenUndoManager (second),
      font (brvn::fonts::sairaCondensedRegular().withHeight (26.0f)), messages (messageOverlay)
{
    // JUCE keeps listeners per ValueTree object, not per shared node. Holding a reference makes
    // the destructor deregister from this same object, which therefore has to outlive the widget.
    rootTree.addListener (this);

    // Added hidden; showProfileCard decides when they appear.
    for (auto* label : { &profileFoundLabel, &nameLabel, &emailLabel })
    {
        label->setFont (font);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        addChildComponent (label);
    }

    emailLabel.setColour (juce::Label::textColourId, palette::secondaryText);
    profileFoundLabel.setText ("PROFILE FOUND", juce::dontSendNotification);

    emailField.setFont (font);
    emailField.applyFontToAllText (font);
    emailField.setJustification (juce::Justification::centredLeft);
    emailField.setTextToShowWhenEmpty ("Search", juce::Colour (0xcfffffff));
    emailField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    emailField.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00ffffff));
    emailField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00ffffff));
    emailField.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffb4b4b4));
    emailField.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    emailField.onReturnKey = [this] { startProfileLookupThread(); };
    // Only ever disables. The label holds the address last loaded or looked up, so any other text
    // needs a new look-up, and typing the old address again does not enable Next by itself.
    emailField.onTextChange = [this]
    {
        if (emailField.getText() != emailLabel.getText())
            sendActionMessage (disableNext);
    };
    addAndMakeVisible (emailField);

    const auto arrow = artwork::image ("search_arrow_png");
    searchButton.setImages (false,
                            true,
                            true,
                            arrow,
                            1.0f,
                            juce::Colours::white,
                            arrow,
                            1.0f,
                            palette::mouseOverOverlay,
                            juce::Image(),
                            1.0f,
                            juce::Colours::transparentBlack);
    searchButton.onClick = [this] { startProfileLookupThread(); };
    addAndMakeVisible (searchButton);

    addAndMakeVisible (swipe);

    // The box does not own its look-and-feel, so the destructor has to detach it again.
    profileBox.setLookAndFeel (&boxLAF);
    profileBox.onClick = [this] { profileBoxClicked(); };
    addChildComponent (profileBox);

    // Comes last because it fills the fields and may post a look-up, for which the handlers and
    // children above must be in place.
    loadComponentsDataFromValueTree();
}

CreditAddWidget::~CreditAddWidget()
{
    // Before the writes below, so that none of them calls back into a widget that is being
    // destroyed.
    rootTree.removeListener (this);

    // Only the step on show holds input in progress, and only for the credit it loaded.
    if (rootTree[ids::currentComponent].toString() == navigation::ids::addCreditSearch)
    {
        // Found by the UUID noted at loading, as the current credit may be another one by now. If
        // the credit is gone, the node is invalid and nothing is staged.
        auto email = creditSubtree::findCredit (rootTree, loadedCreditUuid).getChildWithName (ids::EmailComponent);

        if (email.isValid())
        {
            // Taken from the labels, not the field: an address typed but never looked up is not
            // staged.
            email.setProperty (ids::name, nameLabel.getText(), &screenUndoManager);
            email.setProperty (ids::email, emailLabel.getText(), &screenUndoManager);

            // A credit made elsewhere may have no such flag: an unticked box is no answer to add.
            if (! pluginState::isSameTruth (email[ids::isProfileClicked], profileBox.getToggleState()))
                email.setProperty (ids::isProfileClicked, profileBox.getToggleState(), &screenUndoManager);
        }
    }

    profileBox.setLookAndFeel (nullptr);
}

void CreditAddWidget::paint (juce::Graphics& g)
{
    g.drawImage (titlePicture, 0, 0, 154, 28, 0, 0, 310, 56);
    g.drawImage (searchIcon, 26, 58, 22, 22, 0, 0, 44, 44);

    // The bar stands in for the field's own background, which is transparent. It spans x 2 to 338
    // and y 40 to 98, around the field and button placed in resized(), so they have to move
    // together.
    const juce::Rectangle<float> bar (2.0f, 40.0f, 336.0f, 58.0f);
    g.setColour (palette::fieldBackground);
    g.fillRoundedRectangle (bar, 30.0f);
    g.setColour (palette::accent);
    g.drawRoundedRectangle (bar, 30.0f, 2.0f);
}

void CreditAddWidget::resized()
{
    emailField.setBounds (67, 55, 220, 26);
    searchButton.setBounds (295, 63, 23, 18);
    profileFoundLabel.setBounds (10, 114, 111, 32);
    profileBox.setBounds (10, 153, 30, 30);
    nameLabel.setBounds (59, 153, 250, 32);
    emailLabel.setBounds (59, 181, 250, 32);
    // Overlaps the card: the hint covers y 128 to 260 and the name label y 153 to 185. That is why
    // showProfileCard shows only one of them.
    swipe.setBounds (51, 128, 233, 132);
}

// The widget's isProfileCardShown() reads the name label's visibility, so that label has to be
// switched together with the rest.
void CreditAddWidget::showProfileCard (bool shown)
{
    for (juce::Component* part : { (juce::Component*) &profileFoundLabel,
                                   (juce::Component*) &nameLabel,
                                   (juce::Component*) &emailLabel,
                                   (juce::Component*) &profileBox })
        part->setVisible (shown);

    swipe.setVisible (! shown);
}

// Leaves labels, box and card alone; callers hide the card themselves.
void CreditAddWidget::resetProfile()
{
    profile = {};
    organisation = false;
}

void CreditAddWidget::loadComponentsDataFromValueTree()
{
    // Without a current credit the nodes are invalid and read as empty values, which leaves the
    // fields blank and the card hidden.
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    loadedCreditUuid = credit[ids::creditUUID].toString();
    const auto email = credit.getChildWithName (ids::EmailComponent);
    const auto address = email[ids::email].toString();

    emailField.setText (address, juce::sendNotification);
    nameLabel.setText (email[ids::name].toString(), juce::dontSendNotification);
    // Must equal the field's text, or onTextChange would see a difference and disable Next.
    emailLabel.setText (address, juce::dontSendNotification);

    if (rootTree[ids::currentComponent].toString() == navigation::ids::addCreditSearch)
        postLookup();

    profileBox.setToggleState (rinBridge::isTrue (email[ids::isProfileClicked]), juce::dontSendNotification);
    // A stored address shows the card at once with the name from the tree; the posted look-up then
    // confirms or replaces it.
    showProfileCard (address.isNotEmpty());
    sendActionMessage (profileBox.getToggleState() ? enableNext : disableNext);
}

void CreditAddWidget::postLookup()
{
    // Loads run while the editor builds its screens and inside tree callbacks: the look-up,
    // with its window and perhaps the sign-in screen, waits until they are over, and until the
    // window is on the screen. A host without a display, or a validator, builds the editor and
    // never shows it; a progress window there is a top-level window with no screen to go on.
    juce::MessageManager::callAsync (
        [safeThis = juce::Component::SafePointer<CreditAddWidget> (this)]
        {
            // The widget may be deleted before the message arrives. The first try is a direct
            // call; the timer starts only if the window is not showing yet.
            if (safeThis != nullptr)
                safeThis->lookUpOnceShown.timerCallback();
        });
}

void CreditAddWidget::LookUpOnceShown::timerCallback()
{
    // Each tick is a single try that starts the timer again if needed, so one load leads to one
    // look-up. The step is checked on every try, since the user may have left it meanwhile.
    stopTimer();

    if (widget.rootTree[ids::currentComponent].toString() != navigation::ids::addCreditSearch)
        return;

    // The host puts the window on the screen when it likes; nothing tells its screens.
    if (! widget.isShowing())
    {
        startTimer (100);
        return;
    }

    widget.startProfileLookupThread();
}

void CreditAddWidget::startProfileLookupThread()
{
    // One request object serves all look-ups, so its fields must not change while it runs; a
    // second Return in that time is ignored.
    if (lookupThread.isRunning())
        return;

    brvn::SessionPersistenceFile login (brvn::corvina::productName);
    const auto text = emailField.getText();

    if (! juce::URL::isProbablyAnEmailAddress (text))
    {
        // An empty field clears the profile silently; only text that is not an address gets the
        // bubble.
        resetProfile();
        showProfileCard (false);

        if (text.isNotEmpty())
            showBubbleMessage ("Not an email", emailField, BubbleMessages::untilClicked);

        return;
    }

    lookupThread->lookupValue = text;

    if (login.containsUserData())
    {
        const auto user = login.getUserData();
        lookupThread->email = user.email;
        lookupThread->token = user.token;
        lookupThread->onComplete = [this] { lookupEnded(); };
        lookupThread->launch();
        return;
    }

    // Without a login the sign-in screen takes over. The widget must already sit in its screen
    // here, as the parent is dereferenced; a posted look-up ensures it by waiting until the widget
    // shows.
    navigation::showSibling (*getParentComponent(), navigation::ids::login);
    rootTree.setProperty (ids::currentComponent, navigation::ids::login, nullptr);
    // Without notification, so the tick stored in the credit stays as it is.
    profileBox.setToggleState (false, juce::dontSendNotification);
}

// The order of the checks matters: a cancelled or unreadable look-up returns before anything is
// reset, so the card of the look-up before it survives.
void CreditAddWidget::lookupEnded()
{
    // A look-up the user broke off changes nothing.
    if (lookupThread->wasCancelled)
        return;

    // Neither a profile nor its absence: what the card shows stays.
    if (lookupThread->hasUnreadableReply())
    {
        showBubbleMessage (brvn::requestTexts::unreadableReply(), emailField, BubbleMessages::untilClicked);
        return;
    }

    const auto status = lookupThread->statusCode;
    const auto address = lookupThread->lookupValue;

    if (status == 200)
    {
        profile = lookupThread->getProfile().value_or (brvn::CorvinaCloudProfile {});
        organisation = brvn::CorvinaCloudProfile::isOrganisation (lookupThread->responseJson);
        nameLabel.setText (profile.legalName, juce::dontSendNotification);
        emailLabel.setText (emailField.getText(), juce::dontSendNotification);
        showProfileCard (true);
        // Sends no message: with a profile found, ticking the box is what enables Next.
        return;
    }

    resetProfile();

    if (brvn::isSessionRefused (status))
    {
        // The service no longer knows the stored login: sign in again.
        brvn::signOutAfterRefusal (rootTree);

        if (auto* screen = getParentComponent())
            navigation::showSibling (*screen, navigation::ids::login);
    }
    else if ((status >= 200 && status <= 299) || status == 404)
    {
        // Status 200 has returned above, so this is a reply without a profile, such as 204 or 404.
        // The look-up that follows each load asks for the credit's own address, and the comparison
        // keeps it from announcing the invitation again.
        const auto stored =
            creditSubtree::findCurrentCredit (rootTree).getChildWithName (ids::EmailComponent)[ids::email];

        if (address != stored.toString())
        {
            messages.showMessage (juce::String ("Email Invite Sent").toUpperCase(),
                                  "An email invite has been sent to the following email: \n" + address);
            // The card stays hidden, but the destructor stages this text and onTextChange compares
            // with it.
            emailLabel.setText (address, juce::dontSendNotification);
        }

        // With no profile there is no box to tick, so Next is enabled directly.
        sendActionMessage (enableNext);
    }
    else
    {
        showBubbleMessage (
            brvn::requestTexts::failureText (lookupThread.get()), emailField, BubbleMessages::untilClicked);
    }

    showProfileCard (false);
}

void CreditAddWidget::profileBoxClicked()
{
    auto credit = creditSubtree::findCurrentCredit (rootTree);
    auto email = credit.getChildWithName (ids::EmailComponent);
    auto* undoManager = creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager);

    sendActionMessage (profileBox.getToggleState() ? enableNext : disableNext);
    // The only value of the card written while the widget lives; name and address wait for the
    // destructor.
    email.setProperty (ids::isProfileClicked, profileBox.getToggleState(), undoManager);
}

void CreditAddWidget::clear()
{
    // The card of the credit shown before goes too: closing the window stages what it shows.
    emailField.setText ({}, juce::sendNotification);
    nameLabel.setText ({}, juce::dontSendNotification);
    emailLabel.setText ({}, juce::dontSendNotification);
    // With notification: a ticked box runs profileBoxClicked, which unticks the current credit too
    // and disables Next. A box already unticked triggers nothing.
    profileBox.setToggleState (false, juce::sendNotification);
    resetProfile();
    showProfileCard (false);
}

void CreditAddWidget::showBubbleMessage (const juce::String& text, juce::Component& target, int durationMs)
{
    bubbles.show (text, target, font, durationMs, juce::BubbleComponent::below);
}

void CreditAddWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The refresh toggle counts on every change, whatever its new value, while isBeingModified
    // counts only when it turns true on the current credit. The listener sits on the root and
    // hears changes in all nodes below it, hence the comparison of the trees.
    if (property == ids::loadFromRINRefreshToggle
        || (property == ids::isBeingModified && rinBridge::isTrue (tree[property])
            && tree == creditSubtree::findCurrentCredit (rootTree)))
        loadComponentsDataFromValueTree();
}

void CreditAddWidget::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (parent.hasType (ids::CreditGroup))
    {
        // Noted before clear() empties the labels, so that what is typed from now on is staged
        // into this credit and not the one shown before.
        loadedCreditUuid = creditSubtree::findCurrentCredit (rootTree)[ids::creditUUID].toString();
        clear();
    }
}
