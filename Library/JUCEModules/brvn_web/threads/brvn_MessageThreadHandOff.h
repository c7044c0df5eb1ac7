#pragma once

namespace brvn
{
/** Hands calls from a worker thread to the message thread on behalf of an owner that may be
    gone by the time they run: a call still queued when the owner has cut it off (or
    destroyed this) is dropped, never run against the destroyed owner.

    The owner keeps one as a member and calls cutOff() first thing in its destructor (the
    destructor of this does it too, which is enough when nothing the calls use is destroyed
    before it). */
class MessageThreadHandOff
{
public:
    MessageThreadHandOff() = default;
    ~MessageThreadHandOff() { cutOff(); }

    /** Callable from any thread: runs the call on the message thread unless cut off before. */
    void post (std::function<void()> call) const
    {
        juce::MessageManager::callAsync (
            [call = std::move (call), stillWanted = wanted]
            {
                if (stillWanted->load() && call != nullptr)
                    call();
            });
    }

    /** Drops every call still queued and every later one. */
    void cutOff() noexcept { wanted->store (false); }

    bool isCutOff() const noexcept { return ! wanted->load(); }

private:
    const std::shared_ptr<std::atomic<bool>> wanted = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_NON_COPYABLE (MessageThreadHandOff)
};
} // namespace brvn
