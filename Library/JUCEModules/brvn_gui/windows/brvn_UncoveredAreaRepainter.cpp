namespace brvn
{
UncoveredAreaRepainter::UncoveredAreaRepainter()
{
    check();
    startTimer (50);
}

UncoveredAreaRepainter::~UncoveredAreaRepainter() { stopTimer(); }

juce::Rectangle<int> UncoveredAreaRepainter::coveredArea (juce::Component& window)
{
    auto area = window.getScreenBounds();

    if (auto* peer = window.getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            area = frame->addedTo (area);

    return area;
}

void UncoveredAreaRepainter::check()
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto& desktop = juce::Desktop::getInstance();
    std::vector<Shown> now;

    // Shown is asked of the window itself, not of the display: isShowing() waits for the
    // display's answer, which reads the events that have arrived (a click, a key) into the
    // connection's own queue, where the loop does not look until the next event comes. A
    // minimised window counts as shown; the display repaints what it uncovers.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i);
            window != nullptr && window->isVisible() && window->getPeer() != nullptr)
            now.push_back ({ window, coveredArea (*window) });

    for (const auto& before : shown)
    {
        const auto stillThere =
            std::any_of (now.begin(),
                         now.end(),
                         [&] (const Shown& s) { return s.window == before.window && s.area == before.area; });

        if (stillThere)
            continue;

        for (const auto& other : now)
            if (other.window != before.window)
                if (const auto uncovered = before.area.getIntersection (other.area); ! uncovered.isEmpty())
                    other.window->repaint (other.window->getLocalArea (nullptr, uncovered));
    }

    shown = std::move (now);
}
} // namespace brvn
