#include "SignedInUserWatch.h"

#include <brvn_corvina_api/brvn_corvina_api.h>

namespace
{
/** The session file's text: what tells a change of the stored login, read without the
    credential store. A file larger than any login is no login. */
juce::String readSessionFileText()
{
    const brvn::SessionPersistenceFile login (brvn::corvina::productName);

    if (! login.file.existsAsFile() || login.file.getSize() > 64 * 1024)
        return {};

    return login.file.loadFileAsString();
}

juce::String storedUser()
{
    const auto user = brvn::SessionPersistenceFile (brvn::corvina::productName).getUserData();
    return user.email.isNotEmpty() && user.token.isNotEmpty() ? user.email : juce::String();
}
} // namespace

StoredSignIn::StoredSignIn()
{
    fileText = readSessionFileText();
    user = storedUser();
    startTimer (500);
}

StoredSignIn::~StoredSignIn() { stopTimer(); }

void StoredSignIn::refresh()
{
    // The credential store is asked only when the file changed: a login this process has just
    // announced is written a moment later, and the file as it was then is no change.
    if (readSessionFileText() != fileText)
        readNow();
}

void StoredSignIn::timerCallback() { refresh(); }

void StoredSignIn::readNow()
{
    fileText = readSessionFileText();
    setUser (storedUser());
}

void StoredSignIn::setUser (const juce::String& newUser)
{
    if (newUser == user)
        return;

    user = newUser;
    listeners.call ([] (Listener& l) { l.storedSignInChanged(); });
}

void StoredSignIn::changedTo (const juce::String& email)
{
    const juce::SharedResourcePointer<StoredSignIn> shared;

    // A login being stored is written a moment later: the file as it is now is not taken for
    // a change of its own when the timer looks next.
    shared->fileText = readSessionFileText();
    shared->setUser (email);
}

//==============================================================================
SignedInUserWatch::SignedInUserWatch (juce::ValueTree& rootTree, std::function<void()> onUserChanged)
    : root (rootTree), userChanged (std::move (onUserChanged)),
      shownUser (static_cast<bool> (root[PluginStateIds::isLoggedIn]) ? storedSignIn->getUser() : juce::String())
{
    root.addListener (this);
    storedSignIn->addListener (this);
}

SignedInUserWatch::~SignedInUserWatch()
{
    storedSignIn->removeListener (this);
    root.removeListener (this);
}

bool SignedInUserWatch::isStillShownUser()
{
    const auto shown = shownUser;
    storedSignIn->refresh();

    // Heard of by now when it changed; this catches a watch whose tree said otherwise.
    if (storedSignIn->getUser() != shownUser)
        storedSignInChanged();

    return shown.isNotEmpty() && shownUser == shown;
}

void SignedInUserWatch::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (isFollowing || tree != root || property != PluginStateIds::isLoggedIn)
        return;

    // This instance signed in or out itself (a login it stored was announced first).
    storedSignIn->refresh();
    shownUser = static_cast<bool> (root[PluginStateIds::isLoggedIn]) ? storedSignIn->getUser() : juce::String();

    if (userChanged != nullptr)
        userChanged();
}

void SignedInUserWatch::storedSignInChanged()
{
    const auto& now = storedSignIn->getUser();

    if (now == shownUser && static_cast<bool> (root[PluginStateIds::isLoggedIn]) == now.isNotEmpty())
        return;

    shownUser = now;

    {
        const juce::ScopedValueSetter<bool> following (isFollowing, true);
        root.setProperty (PluginStateIds::isLoggedIn, now.isNotEmpty(), nullptr);
    }

    if (userChanged != nullptr)
        userChanged();
}
