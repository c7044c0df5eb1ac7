#pragma once

namespace brvn
{
/** For tests: while it lives, it is the current juce::Logger and keeps every line written to
    it; the previous logger is put back when it goes. Install it on the thread that runs the
    code under test, and keep other threads from logging meanwhile. */
class ScopedLogCapture final : private juce::Logger
{
public:
    ScopedLogCapture() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }

    ~ScopedLogCapture() override { juce::Logger::setCurrentLogger (previous); }

    juce::StringArray getLines() const
    {
        const juce::ScopedLock sl (lock);
        return lines;
    }

    void clear()
    {
        const juce::ScopedLock sl (lock);
        lines.clear();
    }

private:
    void logMessage (const juce::String& message) override
    {
        const juce::ScopedLock sl (lock);
        lines.add (message);
    }

    juce::Logger* previous;
    juce::CriticalSection lock;
    juce::StringArray lines;

    JUCE_DECLARE_NON_COPYABLE (ScopedLogCapture)
};
} // namespace brvn
