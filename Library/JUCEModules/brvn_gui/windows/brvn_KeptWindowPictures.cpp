namespace brvn
{
KeptWindowPictures::KeptWindowPictures()
{
    JUCE_ASSERT_MESSAGE_THREAD
#if JUCE_LINUX || JUCE_BSD
    startTimer (periodMs);
#endif
}

KeptWindowPictures::~KeptWindowPictures() { stopTimer(); }

void KeptWindowPictures::timerCallback()
{
    auto& desktop = juce::Desktop::getInstance();

    // Asked of the windows, not of the display: isShowing() and isMinimised() wait for its
    // answer, which reads the clicks that have arrived into the connection's own queue.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible())
            if (auto* peer = window->getPeer();
                peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar) != 0)
                window->repaint (0, 0, 1, 1);
}
} // namespace brvn
