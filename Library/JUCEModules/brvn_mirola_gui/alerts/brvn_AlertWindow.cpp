/*
 * Shows message and question boxes over a page that can put up an overlay, and lays out the
 * house's own boxes. Plain alerts return at once and leave a callback to take the overlay down,
 * while the boxes that return an answer run a modal loop and hide the overlay after it. An
 * AlertBox gets its buttons through one of the add functions, which record the captions in slot
 * order and then apply the house layout over the framework's. When the framework or the window
 * changes that layout later, the box queues a fresh one; a flag and the remembered size tell its
 * own changes from those.
 */
namespace brvn
{
// Replaces empty button texts with "OK" and "Cancel" before translating, so callers pass
// untranslated text and may leave the buttons empty.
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
    // A null component pointer can mean that the target never was a component or that it has been
    // deleted; this flag, taken while the target exists, tells the two apart. A target that is no
    // component must outlive the box, since nothing reports its end.
    targetIsComponent = targetComponent.getComponent() != nullptr;
}

AlertWindow::HideOverlayCallback::~HideOverlayCallback() = default;

void AlertWindow::HideOverlayCallback::modalStateFinished (int)
{
    // Boxes dismissed while their page is being destroyed report after it has gone.
    const auto targetIsGone = targetIsComponent && targetComponent.getComponent() == nullptr;

    // The overlay goes before onClosed runs, so a new box opened from there on the same page keeps
    // its own overlay. onClosed runs even when the page has gone and must not count on it.
    if (target != nullptr && ! targetIsGone)
        target->hideOverlay();

    if (onClosed)
        onClosed();
}

AlertWindow::OverlayTarget* AlertWindow::findOverlayTarget (juce::Component* component)
{
    // Starts at the component itself, so it wins over its parents, and the nearest target wins
    // over those further out. Null in gives null out, which the callers take as no overlay.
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
    // The associated component is turned into its top-level window here; the overload that takes a
    // target passes it on as given.
    alert (info, findOverlayTarget (component), topLevelOf (associatedComponent), std::move (onClosed));
}

void AlertWindow::alert (const AlertTextInfo& info,
                         OverlayTarget* target,
                         juce::Component* associatedComponent,
                         std::function<void()> onClosed)
{
    if (target != nullptr)
        target->showOverlay();

    // Returns while the box is still open. The modal system owns the callback and deletes it after
    // use; it is needed even without a target, because it also carries onClosed.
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

    // With a null callback this blocks until the user answers. With one, the framework hands the
    // answer to the callback, and the 0 returned here does not mean Cancel.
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

    // The buttons have to be in place before the loop starts, since their return values are the
    // answers it can give. The box lives on the stack and is gone when this function returns.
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
    // Neither button returns 0, so 0 is left for a box closed without a choice, such as by Escape.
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
    // Here button1Text names the action and button2Text the way out. Return and Escape both stand
    // for the way out, so 1 comes only from pressing the action button itself.
    return answer == 1 ? 1 : 0;
}

// Gives 1 for Save, 2 for Don't Save and 0 for Cancel, so the answer must not be read as a plain
// yes or no. The captions are fixed here and the button texts in info are not used.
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
    // The empty button texts become the defaults in AlertTextInfo, and only the first is shown, as
    // "OK".
    alert (AlertTextInfo ("Could not open Internet browser", message, "", "", ""), target, associatedComponent);
}

//==============================================================================
AlertBox::AlertBox (const juce::String& title,
                    const juce::String& message,
                    juce::MessageBoxIconType iconType,
                    juce::Component* associated)
    : juce::AlertWindow (title, message, iconType, associated), fullMessage (message), associatedWindow (associated)
{
}

AlertBox::~AlertBox() = default;

// Gives the lower-case first letter without modifiers as a shortcut, "s" for "Save". An empty
// caption gives key code 0, which is no valid key and so no shortcut.
static juce::KeyPress firstLetterKey (const juce::String& caption)
{
    return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (caption[0]), 0, 0);
}

// The last of two or three buttons returns 0 and takes Escape; those before it return 1 and 2. A
// single button returns 0 for both Return and Escape. With "Save", "Don't Save" and "Cancel", "s"
// gives 1, "d" gives 2 and Escape gives 0.
void AlertBox::addStyledButtons (const juce::String& button1,
                                 const juce::String& button2,
                                 const juce::String& button3,
                                 int numberOfButtons)
{
    buttonTexts.clear();

    if (numberOfButtons <= 0)
    {
        // A box that cannot be dismissed (a progress window without Cancel): no button, and
        // neither Escape nor Return closes it.
        setEscapeKeyCancels (false);
    }
    else if (numberOfButtons == 1)
    {
        buttonTexts.add (button1);
        addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
    }
    else
    {
        const auto key1 = firstLetterKey (button1);
        auto key2 = firstLetterKey (button2);

        // When both captions start with the same letter, as "Save" and "Skip" do, only the first
        // keeps it; otherwise one key would stand for two buttons.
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

// Unlike the two-button form of addStyledButtons, the second button returns 2 and has no Escape
// shortcut, so the caller can tell it from a dismissed box.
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
    // The slot order is the reverse of the parameter order: the button named safe comes first and
    // gets the accent colour and the rightmost place. The action has no shortcut, so a hasty key
    // press cannot trigger it.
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
            // With two buttons both called "OK", the first slot takes the one added first, and the
            // check on slots makes the second slot pass over it. Buttons whose text is not in
            // buttonTexts are left out of the house layout.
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
    // Moving the box and its children below calls resized and childBoundsChanged; the flag keeps
    // those from queuing another layout.
    const juce::ScopedValueSetter<bool> guard (layingOut, true);

    // Adds 25 on each side to the size the framework has just worked out, so 50 to the width and
    // height. This builds on a fresh framework layout; calling it twice on the same one would
    // widen the box again.
    setBounds (getBounds().expanded (25));
    fitIntoWindow();

    auto right = getWidth() - 25;
    const auto bottom = getHeight() - 25;
    bool first = true;

    // Slots run from right to left, 25 from the right and bottom edges and 10 apart. In a box 400
    // wide with buttons of 100 and 80, the first starts at 275 and the second at 185. The first
    // has white text on the accent colour, the others the reverse.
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

    // fitIntoWindow set only the top and a provisional height; the final height needs the buttons
    // in their places. With a top of 60, a box 300 high and buttons 30 high, the buttons start at
    // 245 and the text gets 245 - 15 - 60 = 170.
    if (scrollingMessage != nullptr)
    {
        // Where the framework's text would start, under the title, down to the buttons.
        const auto top = scrollingMessage->getY();
        auto buttonsTop = getHeight() - 25 - getLookAndFeel().getAlertWindowButtonHeight();

        for (auto* button : getButtonsInSlotOrder())
            buttonsTop = juce::jmin (buttonsTop, button->getY());

        scrollingMessage->setBounds (21, top, juce::jmax (0, getWidth() - 42), juce::jmax (0, buttonsTop - 15 - top));
    }

    // Local bounds leave out the position, so moving the box does not count as a new size. While
    // this is empty the box has had no house layout yet, and the handlers below leave the
    // framework's alone.
    laidOutSize = getLocalBounds();
}

void AlertBox::resized()
{
    juce::AlertWindow::resized();

    // A size the box did not lay itself out for comes from its window (see the class notes) or
    // from the framework laying the box out again for something added to it since (a progress
    // window's bar, its message): lay the box out afresh once that has settled. A few times at
    // most while nothing in the box changes, so that a window manager that insists on another
    // size is not fought for ever.
    if (layingOut || laidOutSize.isEmpty() || getLocalBounds() == laidOutSize || sizeRestores >= 3)
        return;

    ++sizeRestores;
    layOutAgainLater();
}

void AlertBox::childBoundsChanged (juce::Component* child)
{
    juce::AlertWindow::childBoundsChanged (child);

    // The framework places its buttons, bar and fields itself each time its layout runs (a new
    // message, something added), even when the box keeps its size.
    if (! layingOut && ! laidOutSize.isEmpty())
        layOutAgainLater();
}

void AlertBox::layOutAgainLater()
{
    // One framework layout can move several children and resize the box; all of these requests end
    // in a single new layout.
    if (layOutPending)
        return;

    layOutPending = true;
    // Waits for the message loop because the request comes from inside a layout that may still be
    // moving children. The box can be closed and deleted before the message arrives, hence the
    // pointer that turns null.
    juce::MessageManager::callAsync (
        [box = juce::Component::SafePointer<AlertBox> (this)]
        {
            if (box != nullptr)
                box->layOutAgain();
        });
}

void AlertBox::layOutAgain()
{
    // Cleared first, so that a change arriving from here on can queue another layout.
    layOutPending = false;
    const auto before = laidOutSize;
    lookAndFeelChanged();

    // A different size means the content or the room for it has changed, so the three attempts
    // start anew. Ending at the same size again leaves the count as it is, and resized stops
    // asking after the third.
    if (laidOutSize != before)
        sizeRestores = 0;
}

// Prefers the associated window if it still exists, then the usable part of the display the box is
// on, each less a margin of 10 on every side. Without either, the box's own bounds are the limit.
juce::Rectangle<int> AlertBox::getAreaToFitInto() const
{
    const auto margin = 10;

    if (auto* window = associatedWindow.getComponent())
        return window->getScreenBounds().reduced (margin);

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        return display->userArea.reduced (margin);

    return getScreenBounds();
}

void AlertBox::fitIntoWindow()
{
    const auto area = getAreaToFitInto();

    // Compares sizes only, by moving the bounds to the corner of the area: a box of 400 by 300
    // fits an area of 800 by 600 wherever it stands. Once the message scrolls, the framework's
    // size no longer includes it, so the box must be measured here every time.
    if (area.isEmpty()
        || (scrollingMessage == nullptr && area.contains (getBounds().withPosition (area.getPosition()))))
        return;

    auto& boxLookAndFeel = getLookAndFeel();

    if (scrollingMessage == nullptr)
    {
        // The framework draws the title alone from now on; the text below it scrolls.
        scrollingMessage = std::make_unique<juce::TextEditor> ("message");
        auto& messageText = *scrollingMessage;
        messageText.setMultiLine (true, true);
        messageText.setReadOnly (true);
        messageText.setScrollbarsShown (true);
        messageText.setCaretVisible (false);
        messageText.setWantsKeyboardFocus (false);
        messageText.setMouseClickGrabsKeyboardFocus (false);
        messageText.setPopupMenuEnabled (true);
        messageText.setColour (juce::TextEditor::backgroundColourId,
                               findColour (juce::AlertWindow::backgroundColourId));
        messageText.setColour (juce::TextEditor::textColourId, findColour (juce::AlertWindow::textColourId));
        messageText.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        messageText.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        messageText.setBorder (juce::BorderSize<int> (0));
        messageText.setIndents (0, 0);
        messageText.setFont (boxLookAndFeel.getAlertWindowMessageFont());
        messageText.setText (fullMessage, false);
        addAndMakeVisible (messageText);

        // Clearing the message makes the framework lay the box out for the title alone. The bounds
        // are therefore saved before and put back after, and the width is kept for later layouts.
        const auto bounds = getBounds();
        fittedWidth = bounds.getWidth();
        setMessage ({});
        setBounds (bounds);
        // Keeps the whole message available to assistive technology, although the framework's own
        // message is now empty.
        setDescription (getName() + ". " + fullMessage);
    }

    // A later layout by the framework measures the title alone: keep the width of the message.
    const auto width = juce::jmin (juce::jmax (getWidth(), fittedWidth), area.getWidth());

    // Measures the title at the width the text will have, 21 free on each side, to find where the
    // message starts: 30 above the title and 15 below it.
    juce::AttributedString title;
    title.append (getName(), boxLookAndFeel.getAlertWindowTitleFont());
    juce::TextLayout titleLayout;
    titleLayout.createLayoutWithBalancedLineLengths (title, (float) juce::jmax (1, width - 42));
    const auto textTop = 30 + (int) std::ceil (titleLayout.getHeight()) + 15;

    // The width must be set before the text height is read, because it decides where lines wrap;
    // the height of 10 is only a placeholder.
    scrollingMessage->setBounds (21, textTop, juce::jmax (0, width - 42), 10);
    const auto textHeight = scrollingMessage->getTextHeight() + 4;
    // With the text starting at 65, a text height of 500 and buttons of 30, the box wants 65 + 500
    // + 15 + 30 + 25 = 635. In an area 600 high it gets 600 and the message scrolls.
    const auto wanted = textTop + textHeight + 15 + boxLookAndFeel.getAlertWindowButtonHeight() + 25;
    const auto height = juce::jmin (wanted, area.getHeight());

    // Grows or shrinks about the present centre, then moves the box as far as needed to lie inside
    // the area.
    setBounds (juce::Rectangle<int> (width, height).withCentre (getBounds().getCentre()).constrainedWithin (area));
}

void AlertBox::lookAndFeelChanged()
{
    // The framework lays the box out afresh here for what it holds now; put the house layout
    // back on top of it once the box has had one.
    const auto layOutAgain = ! layingOut && ! laidOutSize.isEmpty();

    {
        // Covers only the framework's part, so its moves queue nothing; applyHouseLayout sets the
        // flag for itself. The decision above is taken before this, while the flag still tells
        // whether a layout was already running.
        const juce::ScopedValueSetter<bool> guard (layingOut, true);
        juce::AlertWindow::lookAndFeelChanged();
    }

    if (layOutAgain)
        applyHouseLayout();
}

void AlertBox::mouseDown (const juce::MouseEvent& e)
{
    // The press is held back as well as the drag, because the framework starts its dragging there;
    // both handlers must test the same flag.
    if (draggable)
        juce::AlertWindow::mouseDown (e);
}

void AlertBox::mouseDrag (const juce::MouseEvent& e)
{
    if (draggable)
        juce::AlertWindow::mouseDrag (e);
}
} // namespace brvn
