namespace brvn
{
decltype (SessionManager::singletonHolder) SessionManager::singletonHolder;

SessionManager::~SessionManager() { singletonHolder.clear (this); }

juce::CriticalSection& SessionManager::getLifetimeLock()
{
    static juce::CriticalSection lock;
    return lock;
}

SessionManager* SessionManager::get() { return singletonHolder.get(); }

void SessionManager::deleteInstance()
{
    const juce::ScopedLock sl (getLifetimeLock());
    singletonHolder.deleteInstance();
}

User SessionManager::getActiveUser()
{
    const juce::ScopedLock sl (getLifetimeLock());
    return copyUserOf (singletonHolder.get());
}

void SessionManager::setActiveUser (const User& newUser)
{
    const juce::ScopedLock sl (getLifetimeLock());

    if (auto* manager = singletonHolder.get())
        manager->setUser (newUser);

    ++userChanges;
}

User SessionManager::copyUserOf (const SessionManager* manager)
{
    return manager != nullptr ? manager->getUser() : User();
}

User SessionManager::getUser() const
{
    const juce::SpinLock::ScopedLockType sl (userLock);
    return user;
}

void SessionManager::setUser (const User& newUser)
{
    auto copy = newUser; // allocate outside the lock
    const juce::SpinLock::ScopedLockType sl (userLock);
    std::swap (user, copy);
}

//==============================================================================
namespace IdCardHelpers
{
const std::regex& getCardNumberRegex()
{
    static const std::regex expression (".*([0-9]{2}:[0-9]{2}:[0-9]{5}).*");
    return expression;
}

namespace
{
// Scans instead of running the expression over the whole text: std::regex_match with a
// leading ".*" recurses per character and overflows the stack on long input. The result
// is the same: no match when the text holds a line break, else the last card number.
int findLastCardNumber (const std::string& bytes)
{
    if (bytes.find_first_of ("\r\n") != std::string::npos)
        return -1;

    constexpr const char* pattern = "dd:dd:ddddd";
    constexpr int length = 11;

    for (auto start = (int) bytes.size() - length; start >= 0; --start)
    {
        bool matches = true;

        for (int i = 0; i < length && matches; ++i)
        {
            const auto c = bytes[(size_t) (start + i)];
            matches = pattern[i] == 'd' ? (c >= '0' && c <= '9') : c == ':';
        }

        if (matches)
            return start;
    }

    return -1;
}
} // namespace

bool containsIdCardNumber (const juce::String& text) { return findLastCardNumber (text.toStdString()) >= 0; }

juce::String getIdCardNumber (const juce::String& text)
{
    const auto bytes = text.toStdString();
    const auto start = findLastCardNumber (bytes);
    return start >= 0 ? juce::String (bytes.substr ((size_t) start, 11)) : juce::String();
}
} // namespace IdCardHelpers

} // namespace brvn
