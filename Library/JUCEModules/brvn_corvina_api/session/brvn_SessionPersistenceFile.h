#pragma once

namespace brvn
{
/** The plug-in's stored login: the signed-in user's e-mail address in "session.brv" in
    <application data>/Mirola/<name>/, the session token in a credential store (the Secret
    Service, else a file only the user can read) under the service "<full path of
    session.brv>" and the account "<e-mail>".

        {
          "user": {
            "email": "..."
          }
        }

    Files of the older form also hold "token" in "user": such a token is used, moved into the
    credential store and the file rewritten without it on the first reading.

    Everyone who needs the login opens it afresh: nothing is kept in memory. Message thread
    only. */
class SessionPersistenceFile
{
public:
    /** The file of the product name ("CorvinaPlus"); creates the two folders (mode 0700) when
        they are missing, ignoring failures. */
    explicit SessionPersistenceFile (const juce::String& name);

    /** A given file and credential store (tests). */
    SessionPersistenceFile (const juce::File& sessionFile, CredentialStore& store);

    /** Both the e-mail address and the token are non-empty. */
    bool containsUserData() const;

    /** The stored user; empty when the file is missing, empty, damaged or holds no object. */
    CorvinaUser getUserData() const;

    /** The user of a parsed file ("user" of the object), with its token from the credential
        store, or from the object in the older form (then moved into the store). */
    CorvinaUser parseSessionJSON (const juce::var& json) const;

    /** Posts the write to the message loop and returns: there the token goes into the store
        and the file is replaced (through a temporary file) by one holding the e-mail. */
    void writeUserData (const CorvinaUser& user);

    /** Deletes the stored e-mail's token from the store and empties the file (which stays). */
    void clearUserData();

    const juce::File file;

    /** While one exists, logins opened by product name live under this folder (in place of
        the application-data folder) and use this store. */
    class ScopedTestLocation
    {
    public:
        ScopedTestLocation (const juce::File& applicationDataFolder, CredentialStore& store);
        ~ScopedTestLocation();

    private:
        juce::File previousFolder;
        CredentialStore* previousStore = nullptr;

        JUCE_DECLARE_NON_COPYABLE (ScopedTestLocation)
    };

private:
    CredentialStore& store;
};
} // namespace brvn
