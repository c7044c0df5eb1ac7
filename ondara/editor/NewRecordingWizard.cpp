/*
 * Collects the four texts of a new recording and keeps "Next >" disabled while the main artist is
 * blank. Each editor shares its text with one of the public juce::Value members, so the owner can
 * read the results there when onComplete runs. A plain Return, pressed inside a field or on the
 * wizard itself, ends in a click of the same button, so there is one route to onComplete.
 */
#include "NewRecordingWizard.h"

#include <brvn_fonts/brvn_fonts.h>

const juce::String NewRecordingWizard::versionHint {
    "Leave blank if this is not a special version (e.g. Live, TV Track, Radio Edit, etc.)"
};

NewRecordingWizard::NewRecordingWizard()
{
    const std::pair<Field*, juce::Value*> fields[] = {
        { &mainArtistField, &mainArtist },
        { &songNameField, &songName },
        { &songVersionField, &songVersion },
        { &songGenreField, &songGenre },
    };

    for (auto [field, value] : fields)
    {
        addAndMakeVisible (*field);
        // A change in any field runs this check, but only the main artist's text decides it; the
        // other three may stay empty.
        field->onTextChange = [this] { nextButton.setEnabled (! brvn::isBlank (mainArtistField.editor->getText())); };
        field->editor->addListener (this);
    }

    songVersionField.editor->setTextToShowWhenEmpty (versionHint, juce::Colour (0xff777777));

    addAndMakeVisible (nextButton);
    nextButton.setEnabled (false);
    nextButton.onClick = [this]
    {
        if (onComplete)
            onComplete();
    };

    // Once bound, editor and member share one value source, so typed text reaches mainArtist and
    // the others with no copying step.
    for (auto [field, value] : fields)
        field->editor->getTextValue().referTo (*value);
}

NewRecordingWizard::~NewRecordingWizard()
{
    for (auto* field : { &mainArtistField, &songNameField, &songVersionField, &songGenreField })
        field->editor->removeListener (this);
}

void NewRecordingWizard::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::offWhiteBackground.darker (0.2f));
    g.drawRect (getLocalBounds(), 1);
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::robotoRegular().withHeight (24.0f));
    g.drawFittedText ("Enter recording details",
                      { 50, 35, juce::jmax (getWidth() - 100, 0), juce::jmin (juce::jmax (getHeight() - 70, 0), 50) },
                      juce::Justification::topLeft,
                      1);
}

void NewRecordingWizard::resized()
{
    const auto width = juce::jmax (0, getWidth() - 100);
    // Height still free below y = 95. At a height of 350 this is 220: four rows of 30 with 10
    // after each use 160, and the button gets 40 of the remaining 60, from 275 to 315. At 130 or
    // less nothing is free and the fields and the button collapse to zero height.
    auto left = getHeight() - 70 < 0 ? 0 : juce::jmax (0, getHeight() - 130);
    auto y = 95;

    for (auto* field : { &mainArtistField, &songNameField, &songVersionField, &songGenreField })
    {
        const auto height = juce::jmin (30, left);
        field->setBounds (50, y, width, height);
        left -= height;
        const auto gap = juce::jmin (10, left);
        y += height + gap;
        left -= gap;
    }

    const auto buttonWidth = juce::jmin (width, 100);
    const auto buttonHeight = juce::jmin (40, left);
    const auto bottom = 95 + (getHeight() - 70 < 0 ? 0 : juce::jmax (0, getHeight() - 130));
    nextButton.setBounds (50 + width - buttonWidth, bottom - buttonHeight, buttonWidth, buttonHeight);
}

void NewRecordingWizard::triggerNextWhenEnabled()
{
    if (! nextButton.isEnabled())
        return;

    // Posted, so that the owner, which deletes this wizard, never runs inside the key event.
    juce::Component::SafePointer<juce::Button> button (&nextButton);
    // SafePointer turns null if the button is deleted before the message is delivered; the click
    // is then dropped.
    juce::MessageManager::callAsync (
        [button]
        {
            if (button != nullptr)
                button->triggerClick();
        });
}

bool NewRecordingWizard::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    // Returning false passes the key on to the parent component, so Return with a modifier, or
    // with the button disabled, is not swallowed here.
    if (key.getKeyCode() != juce::KeyPress::returnKey || modifiers.isShiftDown() || modifiers.isCtrlDown()
        || modifiers.isAltDown() || modifiers.isCommandDown() || ! nextButton.isEnabled())
        return false;

    triggerNextWhenEnabled();
    return true;
}

void NewRecordingWizard::textEditorReturnKeyPressed (juce::TextEditor&) { triggerNextWhenEnabled(); }
