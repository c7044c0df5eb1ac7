namespace brvn
{
AlertWindow::AlertTextInfo::AlertTextInfo (const juce::String& t,
                                           const juce::String& m,
                                           const juce::String& b1,
                                           const juce::String& b2,
                                           const juce::String& extra)
    : title (juce::translate (t)), message (juce::translate (m)),
      button1Text (juce::translate (b1.isEmpty() ? juce::String ("OK") : b1)),
      button2Text (juce::translate (b2.isEmpty() ? juce::String ("Cancel") : b2)), extraText (juce::translate (extra))
{
}

AlertWindow::HideOverlayCallback::HideOverlayCallback (OverlayTarget* t, std::function<void()> closed)
    : target (t), targetComponent (dynamic_cast<juce::Component*> (t)), onClosed (std::move (closed))
{
    targetIsComponent = targetComponent.getComponent() != nullptr;
}

AlertWindow::HideOverlayCallback::~HideOverlayCallback() = default;

void AlertWindow::HideOverlayCallback::modalStateFinished (int)
{
    // Boxes dismissed while their page is being destroyed report after it has gone.
    const auto targetIsGone = targetIsComponent && targetComponent.getComponent() == nullptr;

    if (target != nullptr && ! targetIsGone)
        target->hideOverlay();

    if (onClosed)
        onClosed();
}

AlertWindow::OverlayTarget* AlertWindow::findOverlayTarget (juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* target = dynamic_cast<OverlayTarget*> (c))
            return target;

    return nullptr;
}

static juce::Component* topLevelOf (juce::Component* component)
{
    return component != nullptr ? component->getTopLevelComponent() : nullptr;
}

void AlertWindow::alert (const AlertTextInfo& info,
                         juce::Component* component,
                         juce::Component* associatedComponent,
                         std::function<void()> onClosed)
{
    alert (info, findOverlayTarget (component), topLevelOf (associatedComponent), std::move (onClosed));
}

void AlertWindow::alert (const AlertTextInfo& info,
                         OverlayTarget* target,
                         juce::Component* associatedComponent,
                         std::function<void()> onClosed)
{
    if (target != nullptr)
        target->showOverlay();

    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon,
                                            info.title,
                                            info.message,
                                            info.button1Text,
                                            associatedComponent,
                                            new HideOverlayCallback (target, std::move (onClosed)));
}

int AlertWindow::confirm (const AlertTextInfo& info,
                          juce::Component* component,
                          juce::Component* associatedComponent,
                          juce::ModalComponentManager::Callback* callback)
{
    auto* target = findOverlayTarget (component);

    if (target != nullptr)
        target->showOverlay();

    const auto confirmed = juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon,
                                                               info.title,
                                                               info.message,
                                                               info.button1Text,
                                                               info.button2Text,
                                                               topLevelOf (associatedComponent),
                                                               callback);

    if (target != nullptr)
        target->hideOverlay();

    return confirmed ? 1 : 0;
}

/** Runs a box of the house's own buttons over the dimmed page and gives its answer. */
static int runDimmedBox (const AlertWindow::AlertTextInfo& info,
                         juce::Component* component,
                         juce::Component* associatedComponent,
                         const std::function<void (AlertBox&)>& addButtons)
{
    auto* target = AlertWindow::findOverlayTarget (component);

    if (target != nullptr)
        target->showOverlay();

    AlertBox box (info.title, info.message, juce::MessageBoxIconType::InfoIcon, topLevelOf (associatedComponent));
    addButtons (box);
    box.setDraggable (false);
    const auto answer = box.runModalLoop();

    if (target != nullptr)
        target->hideOverlay();

    return answer;
}

int AlertWindow::choose (const AlertTextInfo& info, juce::Component* component, juce::Component* associatedComponent)
{
    const auto answer =
        runDimmedBox (info,
                      component,
                      associatedComponent,
                      [&] (AlertBox& box) { box.addChoiceButtons (info.button1Text, info.button2Text); });
    return answer == 1 || answer == 2 ? answer : 0;
}

int AlertWindow::confirmIrreversible (const AlertTextInfo& info,
                                      juce::Component* component,
                                      juce::Component* associatedComponent)
{
    const auto answer =
        runDimmedBox (info,
                      component,
                      associatedComponent,
                      [&] (AlertBox& box) { box.addSafeDefaultButtons (info.button1Text, info.button2Text); });
    return answer == 1 ? 1 : 0;
}

int AlertWindow::promptToSave (const AlertTextInfo& info, OverlayTarget* target, juce::Component* associatedComponent)
{
    if (target != nullptr)
        target->showOverlay();

    const auto answer = juce::AlertWindow::showYesNoCancelBox (juce::MessageBoxIconType::InfoIcon,
                                                               info.title,
                                                               info.message,
                                                               juce::translate ("Save"),
                                                               juce::translate ("Don't Save"),
                                                               juce::translate ("Cancel"),
                                                               associatedComponent,
                                                               nullptr);

    if (target != nullptr)
        target->hideOverlay();

    if (answer == 1 || answer == 0)
        return answer;

    return 2;
}

void AlertWindow::browserLaunchFailureAlert (const juce::String& message,
                                             OverlayTarget* target,
                                             juce::Component* associatedComponent)
{
    alert (AlertTextInfo ("Could not open Internet browser", message, "", "", ""), target, associatedComponent);
}

//==============================================================================
AlertBox::AlertBox (const juce::String& title,
                    const juce::String& message,
                    juce::MessageBoxIconType iconType,
                    juce::Component* associated)
    : juce::AlertWindow (title, message, iconType, associated)
{
}

AlertBox::~AlertBox() = default;

static juce::KeyPress firstLetterKey (const juce::String& caption)
{
    return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (caption[0]), 0, 0);
}

void AlertBox::addStyledButtons (const juce::String& button1,
                                 const juce::String& button2,
                                 const juce::String& button3,
                                 int numberOfButtons)
{
    buttonTexts.clear();

    if (numberOfButtons <= 1)
    {
        buttonTexts.add (button1);
        addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
    }
    else
    {
        const auto key1 = firstLetterKey (button1);
        auto key2 = firstLetterKey (button2);

        if (key1 == key2)
            key2 = {};

        buttonTexts.add (button1);
        buttonTexts.add (button2);

        if (numberOfButtons == 2)
        {
            addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), key1);
            addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), key2);
        }
        else
        {
            buttonTexts.add (button3);
            addButton (button1, 1, key1);
            addButton (button2, 2, key2);
            addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
        }
    }

    applyHouseLayout();
}

void AlertBox::addChoiceButtons (const juce::String& button1, const juce::String& button2)
{
    buttonTexts = { button1, button2 };
    const auto key1 = firstLetterKey (button1);
    auto key2 = firstLetterKey (button2);

    if (key1 == key2)
        key2 = {};

    addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), key1);
    addButton (button2, 2, key2);
    applyHouseLayout();
}

void AlertBox::addSafeDefaultButtons (const juce::String& action, const juce::String& safe)
{
    buttonTexts = { safe, action };
    addButton (safe, 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    addButton (action, 1);
    applyHouseLayout();
}

juce::Array<juce::TextButton*> AlertBox::getButtonsInSlotOrder()
{
    // The framework inserts each new button at the front of the children: walk them backwards
    // to meet them in the order they were added, so equal texts still fill their own slots.
    juce::Array<juce::TextButton*> added;
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* button = dynamic_cast<juce::TextButton*> (getChildComponent (i)))
            added.add (button);

    juce::Array<juce::TextButton*> slots;
    for (auto& slotText : buttonTexts)
    {
        for (auto* button : added)
        {
            if (button->getButtonText() == slotText && ! slots.contains (button))
            {
                slots.add (button);
                break;
            }
        }
    }

    return slots;
}

void AlertBox::applyHouseLayout()
{
    const juce::ScopedValueSetter<bool> guard (layingOut, true);

    setBounds (getBounds().expanded (25));

    auto right = getWidth() - 25;
    const auto bottom = getHeight() - 25;
    bool first = true;

    for (auto* button : getButtonsInSlotOrder())
    {
        const auto fill = first ? theme::accentColour : juce::Colours::white;
        const auto caption = first ? juce::Colours::white : theme::accentColour;
        button->setColour (juce::TextButton::buttonColourId, fill);
        button->setColour (juce::TextButton::buttonOnColourId, fill.withMultipliedSaturation (4.0f));
        button->setColour (juce::TextButton::textColourOffId, caption);
        button->setColour (juce::TextButton::textColourOnId, caption);

        button->setTopLeftPosition (right - button->getWidth(), bottom - button->getHeight());

        // The box gives the focus to its first button in focus order, and a focused button
        // takes Return for itself: the button that Return stands for must be that one, or
        // Return would press the leftmost button whatever its shortcut says.
        button->setExplicitFocusOrder (
            button->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)) ? 1 : 0);
        right = button->getX() - 10;
        first = false;
    }
}

void AlertBox::lookAndFeelChanged()
{
    // The framework lays the box out afresh here; put the house layout back on top of it.
    juce::AlertWindow::lookAndFeelChanged();

    if (! layingOut && ! buttonTexts.isEmpty())
        applyHouseLayout();
}

void AlertBox::mouseDown (const juce::MouseEvent& e)
{
    if (draggable)
        juce::AlertWindow::mouseDown (e);
}

void AlertBox::mouseDrag (const juce::MouseEvent& e)
{
    if (draggable)
        juce::AlertWindow::mouseDrag (e);
}
} // namespace brvn
