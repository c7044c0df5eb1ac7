/*
 * Shows the page on which a participant is named by email address or by a saved profile, with its
 * own fonts and toggle drawing. Text typed in the email field decides whether Next is enabled, and
 * the Return key obeys that same state wherever it arrives. The magnifier lays a temporary search
 * box over the profile list; a name chosen there is turned into a selection in the list, so the
 * list stays the one place that holds the choice. The search box is created for each search and
 * removed from the message loop, never inside its own callbacks.
 */
#include "NewParticipantWizard.h"
#include <brvn_fonts/brvn_fonts.h>

// Keeps the address only: the wizard is still under construction when its theme is made, so
// nothing may be read through it here.
NewParticipantWizard::Theme::Theme (NewParticipantWizard& o) : owner (&o) {}

// Labels are told apart by address, not by text, so rewording one leaves its font as it is. Any
// label other than these two gets 15.
juce::Font NewParticipantWizard::Theme::getLabelFont (juce::Label& label)
{
    if (&label == owner->titleLabel.get())
        return brvn::fonts::robotoRegular().withHeight (24.0f);

    if (&label == owner->emailLabel.get())
        return brvn::fonts::robotoRegular().withHeight (16.0f);

    return brvn::fonts::robotoRegular().withHeight (15.0f);
}

void NewParticipantWizard::Theme::drawToggleButton (juce::Graphics& g,
                                                    juce::ToggleButton& button,
                                                    bool isHighlighted,
                                                    bool isDown)
{
    const auto h = (float) button.getHeight();
    // The tick box grows with the button up to a limit: at a height of 30, 0.75 * 30 = 22.5 is cut
    // to 15, and 15 * 1.1 gives 16.5, drawn 6.75 from the top.
    const auto t = juce::jmin (0.75f * h, 15.0f) * 1.1f;

    drawTickBox (
        g, button, 4.0f, (h - t) * 0.5f, t, t, button.getToggleState(), button.isEnabled(), isHighlighted, isDown);

    g.setColour (
        button.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (brvn::fonts::robotoRegular().withHeight (15.0f));

    const auto tickWidth = juce::roundToInt (t);
    g.drawFittedText (button.getButtonText(),
                      tickWidth + 10,
                      0,
                      juce::jmax (0, button.getWidth() - tickWidth - 12),
                      button.getHeight(),
                      juce::Justification::centredLeft,
                      10);
}

NewParticipantWizard::NewParticipantWizard (brvn::LocalProfileManager& manager)
    : titleLabel (std::make_unique<brvn::Label> ("Enter participant's email", false, false)),
      descriptionLabel (std::make_unique<brvn::Label> (
          "Entering email will search for an online profile and send an invite if none exists.\n"
          "A saved profile may also be selected at this time.",
          false,
          false)),
      profileBox (std::make_unique<brvn::LocalProfileBox> (manager.profiles)),
      emailLabel (std::make_unique<brvn::Label> ("Participant's email address", false, false)),
      emailEditor (std::make_unique<brvn::TextEditor> (false)),
      inviteToggle (std::make_unique<juce::ToggleButton> ("Invite user if no profile found")),
      enterManuallyButton (std::make_unique<brvn::SecondaryActionButton> ("Enter Manually")),
      cancelButton (std::make_unique<brvn::SecondaryActionButton> ("Cancel")),
      nextButton (std::make_unique<brvn::PrimaryActionButton> ("Next >")), theme (*this),
      profileSearchButton (std::make_unique<brvn::SvgButton> (brvn::iconData::Magnifier_svg,
                                                              brvn::iconData::MagnifierDark_svg,
                                                              brvn::iconData::Magnifier_svg)),
      profileManager (manager)
{
    // Being opaque obliges paint to cover the whole area, as its fillAll does: nothing behind the
    // wizard is drawn for it.
    setOpaque (true);
    setWantsKeyboardFocus (true);
    // Child components with no look and feel of their own take this one from their parent.
    setLookAndFeel (&theme);

    addAndMakeVisible (*titleLabel);
    addAndMakeVisible (*descriptionLabel);
    addAndMakeVisible (*profileBox);
    stopValueEcho (*profileBox); // two saved profiles may share a name: the later stays chosen
    addAndMakeVisible (*emailLabel);
    addAndMakeVisible (*emailEditor);
    emailEditor->addListener (this);
    emailEditor->setFont (brvn::fonts::robotoRegular().withHeight (16.0f));
    addAndMakeVisible (*inviteToggle);
    inviteToggle->setToggleState (true, juce::dontSendNotification);
    addAndMakeVisible (*nextButton);
    // The email field starts empty; textEditorTextChanged enables the button later.
    nextButton->setEnabled (false);
    addAndMakeVisible (*enterManuallyButton);
    addAndMakeVisible (*cancelButton);
    addAndMakeVisible (*profileSearchButton);

    profileSearchButton->onClick = [this] { openProfileSearch(); };
}

NewParticipantWizard::~NewParticipantWizard()
{
    // The theme is a member, so the component must let go of it before it is destroyed.
    setLookAndFeel (nullptr);
    emailEditor->removeListener (this);
    // The box's callbacks hold this wizard, so it goes while the other members still exist.
    profileSearchBox.reset();
}

void NewParticipantWizard::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::offWhiteBackground.darker (0.2f));
    g.drawRect (getLocalBounds(), 1);
}

bool NewParticipantWizard::keyPressed (const juce::KeyPress& key)
{
    if (! hasNoModifierKeys (key))
        return false;

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        cancelButton->triggerClick();
        return true;
    }

    // With Next disabled, Return falls through to false and is offered to the parent component.
    if (key.isKeyCode (juce::KeyPress::returnKey) && nextButton->isEnabled())
    {
        nextButton->triggerClick();
        return true;
    }

    return false;
}

void NewParticipantWizard::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor == emailEditor.get())
        nextButton->setEnabled (juce::URL::isProbablyAnEmailAddress (editor.getText()));
}

void NewParticipantWizard::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == emailEditor.get() && nextButton->isEnabled())
        nextButton->triggerClick();
}

// Every control is placed from a 30-pixel margin, with sizes held at zero or more. At 700 by 500,
// a is 640 and b is 290: the title takes x 30 to 380, the profile list 380 to 625 and the
// magnifier 625 to 670.
void NewParticipantWizard::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto a = juce::jmax (0, w - 60);
    const auto v = juce::jmax (0, h - 60);
    const auto b = juce::jmax (0, juce::jmin ((a - 60) / 2, a));
    const auto d = juce::jmin (v, 80);
    const auto titleHeight = juce::jmin (d, 40);

    titleLabel->setBounds (30, 30, a - b, titleHeight);
    descriptionLabel->setBounds (30, 30 + titleHeight, a - b, d - titleHeight);

    const auto r = juce::jmax (0, juce::jmin (d - 20, 30));
    const auto searchWidth = (int) (1.5 * r);
    const auto columnX = 30 + a - b;
    profileBox->setBounds (columnX, 50, juce::jmax (0, b - searchWidth), r);
    profileSearchButton->setBounds (columnX + juce::jmax (0, b - searchWidth), 50, juce::jmin (searchWidth, b), r);

    const auto y = 30 + d + 30;
    // Below 200 pixels of usable width the label takes it all, and the editor and toggle shrink to
    // zero width at its right end.
    const auto editorX = a < 200 ? 30 + a : 230;
    emailLabel->setBounds (30, y, juce::jmin (a, 200), 30);
    emailEditor->setBounds (editorX, y, juce::jmax (0, juce::jmin (w / 2, a - 200)), 30);
    inviteToggle->setBounds (editorX, y + 40, juce::jmax (0, juce::jmin (a - 200, 200)), 30);

    // The buttons are set from the right edge leftwards: at 700 wide, Next starts at 580, Enter
    // Manually at 410 and Cancel at 310.
    const auto buttonY = h - 30 - 40;
    const auto right = 30 + a;
    nextButton->setBounds (right - 90, buttonY, 90, 40);
    enterManuallyButton->setBounds (right - 90 - 10 - 160, buttonY, 160, 40);
    cancelButton->setBounds (right - 90 - 10 - 160 - 10 - 90, buttonY, 90, 40);

    // An open search box keeps covering the profile list when the wizard changes size.
    if (profileSearchBox != nullptr)
        profileSearchBox->setBounds (profileBox->getBounds());
}

void NewParticipantWizard::closeProfileSearchLater()
{
    // The search box is inside one of its own callbacks: it goes once that has returned.
    juce::Component::SafePointer<NewParticipantWizard> safeThis (this);
    // The wizard may be gone when this runs, hence the safe pointer. The box's address is only
    // compared, never followed: a second request for the same box, or one left over after a new
    // search was opened, does nothing.
    juce::MessageManager::callAsync (
        [safeThis, box = profileSearchBox.get()]
        {
            if (safeThis != nullptr && safeThis->profileSearchBox.get() == box)
                safeThis->profileSearchBox.reset();
        });
}

void NewParticipantWizard::openProfileSearch()
{
    auto box = std::make_unique<brvn::SearchableStringBox> (true, false);
    // The names are read at each opening, so a search offers the profiles known at that moment.
    box->setStringsToSearch (profileManager.getProfileNames());

    box->onStringSelected = [this] (const juce::String& name)
    {
        // The loop runs on after a match: with "Ann" as first and third item, the third ends up
        // selected. If no item has the name, the selection stays as it was and the box still
        // closes.
        for (int i = 0; i < profileBox->getNumItems(); ++i)
            if (profileBox->getItemText (i) == name)
                profileBox->setSelectedId (profileBox->getItemId (i), juce::sendNotificationAsync);

        closeProfileSearchLater();
    };

    box->onFocusLostWithoutSelection = [this] { closeProfileSearchLater(); };
    box->onClearButtonClicked = [this] { closeProfileSearchLater(); };

    // Replaces, and so destroys, a search box still open.
    profileSearchBox = std::move (box);
    addAndMakeVisible (*profileSearchBox);

    const auto target = profileBox->getBounds();
    // The box opens from one pixel wide to the list's full width in 200 ms. It takes the focus at
    // once, so typing can begin during the animation, and no proxy is used: the focused box itself
    // is what moves.
    profileSearchBox->setBounds (target.withWidth (1));
    profileSearchBox->editor->grabKeyboardFocus();
    juce::Desktop::getInstance().getAnimator().animateComponent (
        profileSearchBox.get(), target, 1.0f, 200, false, 0.2, 1.0);
}
