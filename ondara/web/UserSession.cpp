/*
 * Keeps the session document in memory, with the token held apart in a credential store.
 * Construction reads the file, points session and preferences into the tree that root owns, and
 * moves an old clear-text token into the store. The setters change only that tree, or the store
 * for the token, so write() must follow before the file shows a change. Default-constructed
 * sessions take their file and store from one mutex-guarded location, which ScopedDefaultLocation
 * swaps and puts back.
 */
#include "UserSession.h"
#include "SessionFileText.h"
#include "constants/OndaraConstants.h"

#include <mutex>

namespace
{
namespace SessionXml
{
const char* const rootTag = "QuillonConfig";
const char* const session = "Session";
const char* const preferences = "Preferences";
const char* const lastWindowPosition = "LastWindowPosition";
const char* const id = "Id";
const char* const shouldPersist = "ShouldPersist";
const char* const legacyToken = "Token";
const char* const rinDirectory = "RinDirectory";
} // namespace SessionXml

// An empty file and a null store mean that nothing is overridden, so the program's own are used.
struct DefaultLocation
{
    std::mutex lock;
    juce::File file;
    ondara::CredentialStore* store = nullptr;
};

DefaultLocation& defaultLocation()
{
    static DefaultLocation location;
    return location;
}

std::pair<juce::File, ondara::CredentialStore*> currentDefaultLocation()
{
    auto& location = defaultLocation();
    // The lock covers only the copying. The store is used after it is released, so it must outlive
    // the sessions built on it.
    const std::lock_guard<std::mutex> guard (location.lock);
    return { location.file, location.store };
}

juce::File chosenDefaultFile()
{
    auto file = currentDefaultLocation().first;
    return file == juce::File() ? UserSession::getProgramFile() : file;
}

ondara::CredentialStore& chosenDefaultStore()
{
    if (auto* store = currentDefaultLocation().second)
        return *store;

    return ondara::getDefaultCredentialStore();
}

void removeChildrenNamed (juce::XmlElement& parent, juce::StringRef name)
{
    // The search starts again after each removal, since the removed child is deleted and no
    // iterator may be kept across that.
    while (auto* child = UserSession::findChild (parent, name))
        parent.removeChildElement (child, true);
}
} // namespace

//==============================================================================
UserSession::UserSession() : UserSession (chosenDefaultFile(), chosenDefaultStore()) {}

UserSession::UserSession (const juce::File& sessionFile, ondara::CredentialStore& credentialStore)
    : file (sessionFile), store (credentialStore)
{
    load();
}

void UserSession::load()
{
    // Parsed from the checked bytes, without an input source, so a crafted file cannot pull in
    // others through a DTD or external entities, and a damaged one is not read in part.
    root = ondara::sessionFile::read (file);

    // A missing file and a damaged one end up here alike, and an empty document is written in its
    // place.
    if (root == nullptr)
    {
        createNewSessionXml();
        return;
    }

    session = findChild (*root, SessionXml::session);

    // Added in memory only, so that session and preferences are never null once loading is done.
    if (session == nullptr)
        session = root->createNewChildElement (SessionXml::session);

    preferences = findChild (*root, SessionXml::preferences);

    if (preferences == nullptr)
        preferences = root->createNewChildElement (SessionXml::preferences);

    moveLegacyTokenToStore();
}

void UserSession::moveLegacyTokenToStore()
{
    auto* legacy = findChild (*session, SessionXml::legacyToken);

    if (legacy == nullptr)
        return;

    // An empty Token element is removed as well. With "abc" here and an empty store, the store is
    // asked to take it; if that fails, the early return keeps the element for getSessionToken() to
    // find.
    const auto legacyToken = legacy->getAllSubText();

    // The store's own token is the newer one; a clear-text token is only taken over when the
    // store has none. If the store cannot take it, the element stays as the fallback.
    if (legacyToken.isNotEmpty() && store.getSessionToken().isEmpty() && ! store.setSessionToken (legacyToken))
        return;

    removeChildrenNamed (*session, SessionXml::legacyToken);
    // Written at once, so the clear text leaves the file without waiting for a caller's write().
    write();
}

void UserSession::createNewSessionXml()
{
    // This frees the old tree, so both pointers into it must be set again before anything uses
    // them.
    root = std::make_unique<juce::XmlElement> (SessionXml::rootTag);
    session = root->createNewChildElement (SessionXml::session);
    preferences = root->createNewChildElement (SessionXml::preferences);

    file.getParentDirectory().createDirectory();
    write();
}

bool UserSession::write() const
{
    if (! file.getParentDirectory().createDirectory())
        return false;

    // Written from a copy: the legacy token stays out of the file, and so do characters XML
    // cannot carry, which no reader would accept.
    juce::XmlElement copy (*root);

    // Only the copy loses the element: root keeps it, and this object can still answer with the
    // older token after a write.
    if (auto* copiedSession = findChild (copy, session->getTagName()))
        removeChildrenNamed (*copiedSession, SessionXml::legacyToken);

    brvn::safeXml::removeNonXmlCharacters (copy);
    // The session is this user's alone, whatever the file's mode was.
    return brvn::atomicFile::replaceWithText (file, copy.toString(), brvn::atomicFile::Access::privateToUser);
}

//==============================================================================
juce::String UserSession::getSessionToken() const
{
    const auto stored = store.getSessionToken();

    if (stored.isNotEmpty())
        return stored;

    // Reached when the store gives no token; the text is that of an element whose move into the
    // store failed, or "".
    return getChildText (*session, SessionXml::legacyToken);
}

void UserSession::setSessionToken (const juce::String& token)
{
    if (token.isEmpty())
        store.clearSessionToken();
    else
        store.setSessionToken (token);

    // Without this, a sign-out would clear the store and getSessionToken() would then fall back to
    // the old element.
    removeChildrenNamed (*session, SessionXml::legacyToken);
}

void UserSession::setSessionPersistence (bool persist) const
{
    // This can be const because only the pointer is const in a const session, not the element it
    // points to.
    setChildText (*session, SessionXml::shouldPersist, persist ? "true" : "false");
}

bool UserSession::getSessionPersistence() const { return getChildText (*session, SessionXml::shouldPersist) == "true"; }

juce::String UserSession::getUserId() const { return getChildText (*session, SessionXml::id); }
void UserSession::setUserId (const juce::String& userId) const { setChildText (*session, SessionXml::id, userId); }

juce::String UserSession::getLastWindowPosition() const
{
    return session->getStringAttribute (SessionXml::lastWindowPosition);
}

void UserSession::setLastWindowPosition (const juce::String& state) const
{
    session->setAttribute (SessionXml::lastWindowPosition, state);
}

juce::String UserSession::getRinDirectory() const { return getChildText (*preferences, SessionXml::rinDirectory); }
void UserSession::setRinDirectory (const juce::String& folder) const
{
    setChildText (*preferences, SessionXml::rinDirectory, folder);
}

//==============================================================================
juce::XmlElement* UserSession::findChild (const juce::XmlElement& parent, juce::StringRef name)
{
    return ondara::sessionFile::findChild (parent, name);
}

juce::String UserSession::getChildText (const juce::XmlElement& parent, juce::StringRef name)
{
    return ondara::sessionFile::getChildText (parent, name);
}

void UserSession::setChildText (juce::XmlElement& parent, juce::StringRef name, const juce::String& text)
{
    ondara::sessionFile::setChildText (parent, name, text);
}

juce::File UserSession::getDefaultFile() { return chosenDefaultFile(); }

juce::File UserSession::getProgramFile() { return juce::File (ondara::runtimeFiles::sessionFilepath); }

//==============================================================================
UserSession::ScopedDefaultLocation::ScopedDefaultLocation (const juce::File& sessionFile,
                                                           ondara::CredentialStore& newStore)
{
    auto& location = defaultLocation();
    const std::lock_guard<std::mutex> guard (location.lock);
    // The earlier values are kept for the destructor, so scopes may nest if they end in the
    // reverse order of their creation. Only the store's address is held.
    previousFile = std::exchange (location.file, sessionFile);
    previousStore = std::exchange (location.store, &newStore);
}

UserSession::ScopedDefaultLocation::~ScopedDefaultLocation()
{
    auto& location = defaultLocation();
    const std::lock_guard<std::mutex> guard (location.lock);
    location.file = previousFile;
    location.store = previousStore;
}
