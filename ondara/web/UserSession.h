#pragma once

#include <juce_core/juce_core.h>

#include "CredentialStore.h"

/** The session file "sessioncfg" in memory: who is signed in, whether the sign-in survives a
    restart, the main window's last position and the default RIN folder.

    Not a singleton: every piece of code that needs the session builds its own, which reads
    the file at that moment, so a sign-out takes effect for the very next request. The
    session token is not in the file: it lives in a CredentialStore.

        <QuillonConfig>
          <Session LastWindowPosition="...">
            <Id>...</Id>
            <ShouldPersist>true</ShouldPersist>
          </Session>
          <Preferences>
            <RinDirectory>...</RinDirectory>
          </Preferences>
        </QuillonConfig>
*/
class UserSession
{
public:
    /** Reads the program's session file, with the program's credential store. */
    UserSession();

    /** Reads the given file, with the given store. */
    UserSession (const juce::File& sessionFile, ondara::CredentialStore& store);

    UserSession (const UserSession&) = delete;
    UserSession& operator= (const UserSession&) = delete;

    /** Replaces the document by an empty one and writes it at once. */
    void createNewSessionXml();

    /** Writes the document (never a "Token" element); the file is replaced atomically. */
    bool write() const;

    juce::String getSessionToken() const;
    /** Stores the token (an empty one removes it) and drops any clear-text "Token" element. */
    void setSessionToken (const juce::String& token);

    void setSessionPersistence (bool persist) const;
    /** True only for the exact text "true". */
    bool getSessionPersistence() const;

    juce::String getUserId() const;
    void setUserId (const juce::String& userId) const;

    juce::String getLastWindowPosition() const;
    void setLastWindowPosition (const juce::String& state) const;

    juce::String getRinDirectory() const;
    void setRinDirectory (const juce::String& folder) const;

    //==============================================================================
    /** The first child element of that name, compared ignoring case; nullptr when none. */
    static juce::XmlElement* findChild (const juce::XmlElement& parent, juce::StringRef name);
    /** All text content of the named child; "" when there is none. */
    static juce::String getChildText (const juce::XmlElement& parent, juce::StringRef name);
    /** Finds or creates the named child and gives it exactly one text node. */
    static void setChildText (juce::XmlElement& parent, juce::StringRef name, const juce::String& text);

    /** The file default-constructed sessions read: the program's, or a test's. */
    static juce::File getDefaultFile();
    /** The program's own session file in its application-data folder. */
    static juce::File getProgramFile();

    /** While one exists, sessions built with the default constructor (as the web API client
        builds them for every request) use this file and store instead of the user's. */
    class ScopedDefaultLocation
    {
    public:
        ScopedDefaultLocation (const juce::File& sessionFile, ondara::CredentialStore& store);
        ~ScopedDefaultLocation();

        ScopedDefaultLocation (const ScopedDefaultLocation&) = delete;
        ScopedDefaultLocation& operator= (const ScopedDefaultLocation&) = delete;

    private:
        juce::File previousFile;
        ondara::CredentialStore* previousStore = nullptr;
    };

    //==============================================================================
    const juce::File file;
    std::unique_ptr<juce::XmlElement> root;
    juce::XmlElement* session = nullptr;
    juce::XmlElement* preferences = nullptr;

private:
    void load();
    void moveLegacyTokenToStore();

    ondara::CredentialStore& store;
};
