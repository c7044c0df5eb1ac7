#pragma once

// What the shell pages' tests share: reading and answering the message boxes the pages open,
// and the message-loop pumps of the shared test support.

#include <juce_gui_basics/juce_gui_basics.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara::testing
{
using brvn::testing::pumpFor;
using brvn::testing::pumpUntil;

/** The message boxes open now, newest last. */
inline juce::Array<juce::AlertWindow*> openAlerts()
{
    juce::Array<juce::AlertWindow*> boxes;
    auto* modal = juce::ModalComponentManager::getInstance();

    for (int i = modal->getNumModalComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (modal->getModalComponent (i)))
            boxes.add (box);

    return boxes;
}

/** The titles of the open boxes, oldest first. */
inline juce::StringArray openAlertTitles()
{
    juce::StringArray titles;

    for (auto* box : openAlerts())
        titles.add (box->getName());

    return titles;
}

/** The message of the newest open box (the framework keeps "title. message" as its
    description); "" when none is open. */
inline juce::String newestAlertMessage()
{
    auto* box = openAlerts().getLast();
    return box != nullptr ? box->getDescription().fromFirstOccurrenceOf (box->getName() + ". ", false, false)
                          : juce::String();
}

/** Closes every open message box and lets the closing run. */
inline void closeAlerts()
{
    for (auto* box : openAlerts())
        box->exitModalState (0);

    pumpFor (30);
}

/** Arranges for the next blocking box to be answered with the button of that text, from
    inside its own modal loop: it looks again on each turn of the loop until a box is open. */
inline void answerNextBox (const juce::String& buttonText, int attemptsLeft = 500)
{
    juce::MessageManager::callAsync (
        [buttonText, attemptsLeft]
        {
            if (auto* box = openAlerts().getLast())
                box->triggerButtonClick (buttonText);
            else if (attemptsLeft > 0)
                juce::Timer::callAfterDelay (
                    5, [buttonText, attemptsLeft] { answerNextBox (buttonText, attemptsLeft - 1); });
        });
}

/** Clicks the button of the box with this title once it opens, from inside its modal loop; a
    progress window that opens first is left alone. Gives up after about three seconds. */
inline void answerBox (const juce::String& title, const juce::String& button, int attemptsLeft = 300)
{
    juce::Timer::callAfterDelay (10,
                                 [title, button, attemptsLeft]
                                 {
                                     for (auto* box : openAlerts())
                                     {
                                         if (box->getName() == title)
                                         {
                                             box->triggerButtonClick (button);
                                             return;
                                         }
                                     }

                                     if (attemptsLeft > 0)
                                         answerBox (title, button, attemptsLeft - 1);
                                 });
}

/** Once the box of this title opens, does to it what the user does through its window, from
    inside its modal loop; a progress window that opens first is left alone. Gives up after
    about three seconds. */
inline void actOnBox (const juce::String& title, std::function<void (juce::ComponentPeer&)> act, int attemptsLeft = 300)
{
    juce::Timer::callAfterDelay (10,
                                 [title, act, attemptsLeft]
                                 {
                                     for (auto* box : openAlerts())
                                     {
                                         if (box->getName() == title && box->getPeer() != nullptr)
                                         {
                                             act (*box->getPeer());
                                             return;
                                         }
                                     }

                                     if (attemptsLeft > 0)
                                         actOnBox (title, act, attemptsLeft - 1);
                                 });
}

/** The key pressed in the box of this title once it opens. */
inline void pressKeyInBox (const juce::String& title, const juce::KeyPress& key)
{
    actOnBox (title, [key] (juce::ComponentPeer& peer) { peer.handleKeyPress (key); });
}

/** Once the box of this title opens, read as a user reads it: its message kept (empty until
    then) and its picture saved to the file; then Return, which takes its default button. */
inline void readBoxThenPressReturn (const juce::String& title, juce::String& message, const juce::File& picture)
{
    picture.deleteFile();
    actOnBox (title,
              [&message, picture] (juce::ComponentPeer& peer)
              {
                  if (auto* box = openAlerts().getLast())
                  {
                      message = newestAlertMessage();
                      juce::FileOutputStream out (picture);
                      juce::PNGImageFormat().writeImageToStream (box->createComponentSnapshot (box->getLocalBounds()),
                                                                 out);
                  }

                  peer.handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
              });
}

/** The window of the box of this title closed, as its window's close control does. */
inline void closeBoxWindow (const juce::String& title)
{
    actOnBox (title, [] (juce::ComponentPeer& peer) { peer.handleUserClosingWindow(); });
}

/** While it exists, answers the boxes that open, from inside their modal loops as a user
    would: each question (a box with several buttons) gets the next of the given button texts,
    or is closed as Escape closes it when the text is "" or the answers have run out; each
    message (one button) is closed with that button without using an answer; progress windows
    are left alone. Keeps the title and the message of every box in the order they opened.
    Every box open at a turn is answered then, the newest first, as the user meets them. */
class AnsweringBoxes : private juce::Timer
{
public:
    explicit AnsweringBoxes (const juce::StringArray& answersInOrder = {}) : answers (answersInOrder)
    {
        startTimer (5);
    }

    ~AnsweringBoxes() override { stopTimer(); }

    juce::StringArray titles, messages;

    /** How many questions (not messages) were asked. */
    int questions = 0;

private:
    using BoxPointer = juce::Component::SafePointer<juce::AlertWindow>;

    static bool holds (const juce::Array<BoxPointer>& list, juce::AlertWindow* box)
    {
        for (auto& b : list)
            if (b.getComponent() == box)
                return true;

        return false;
    }

    void timerCallback() override
    {
        // Progress windows (boxes without buttons) are the program's own to close.
        auto boxes = openAlerts();
        boxes.removeIf ([] (juce::AlertWindow* b) { return b->getNumButtons() == 0; });

        // The pointers forget a deleted box, so that a new box in its place counts as new.
        for (auto* list : { &seen, &answered })
            list->removeIf ([&] (BoxPointer& b) { return b == nullptr || ! boxes.contains (b.getComponent()); });

        for (auto* box : boxes)
        {
            if (holds (seen, box))
                continue;

            seen.add (box);
            titles.add (box->getName());
            messages.add (box->getDescription().fromFirstOccurrenceOf (box->getName() + ". ", false, false));
        }

        // An answer's consequences may delete another box before its turn here.
        juce::Array<BoxPointer> newestFirst;

        for (int i = boxes.size(); --i >= 0;)
            newestFirst.add (boxes.getUnchecked (i));

        for (auto& pointer : newestFirst)
        {
            auto* box = pointer.getComponent();

            if (box == nullptr || holds (answered, box))
                continue;

            answered.add (box);

            if (box->getNumButtons() <= 1)
            {
                box->exitModalState (0);
                continue;
            }

            const auto answer = answers[questions++];

            if (answer.isEmpty())
                box->exitModalState (0);
            else
                box->triggerButtonClick (answer);
        }
    }

    const juce::StringArray answers;
    juce::Array<BoxPointer> seen, answered;
};

/** A PNG of the window with its open boxes drawn where they stand, in the temporary folder. */
inline juce::File saveWindowShot (juce::Component& window, const juce::String& name)
{
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    {
        juce::Graphics g (image);
        g.drawImageAt (window.createComponentSnapshot (window.getLocalBounds()), 0, 0);

        auto& modal = *juce::ModalComponentManager::getInstance();

        for (int i = modal.getNumModalComponents(); --i >= 0;)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
                g.drawImageAt (box->createComponentSnapshot (box->getLocalBounds()),
                               box->getScreenX() - window.getScreenX(),
                               box->getScreenY() - window.getScreenY());
    }

    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}
} // namespace ondara::testing
