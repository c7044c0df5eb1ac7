#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

namespace ondara
{
/** Where the session token lives. The token is the one secret of a sign-in, so it is kept
    out of the session file and out of the log; only UserSession talks to a store.

    A store that fails reads as "no token" (the user signs in again) and reports a failed
    write through its result, which callers may ignore. */
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    /** The stored token, or "" when there is none or the store cannot be read. */
    virtual juce::String getSessionToken() = 0;

    /** Replaces the stored token; an empty token removes it. */
    virtual bool setSessionToken (const juce::String& token) = 0;

    /** Removes the stored token. */
    virtual bool clearSessionToken() = 0;

    /** The store the program uses: the desktop's Secret Service when one answers on the
        session bus, otherwise a file beside the session file that only the user can read.
        Chosen once per run. */
    static CredentialStore& getDefault();
};

/** Keeps the token in memory only; for tests. */
class InMemoryCredentialStore final : public CredentialStore
{
public:
    juce::String getSessionToken() override;
    bool setSessionToken (const juce::String& token) override;
    bool clearSessionToken() override;

    /** When set, every write fails and reads give "", as a locked or broken keyring would. */
    void setFailing (bool shouldFail);

private:
    std::mutex lock;
    juce::String token;
    bool failing = false;
};

/** A file readable and writable by its owner only (mode 0600), replaced atomically. Used
    where no Secret Service is running. */
class FileCredentialStore final : public CredentialStore
{
public:
    explicit FileCredentialStore (const juce::File& tokenFile);

    juce::String getSessionToken() override;
    bool setSessionToken (const juce::String& token) override;
    bool clearSessionToken() override;

    const juce::File& getFile() const noexcept { return file; }

    /** The token file that belongs beside a session file. */
    static juce::File fileBeside (const juce::File& sessionFile);

private:
    juce::File file;
};

/** The freedesktop Secret Service (GNOME Keyring, KWallet...) reached through libsecret. */
class SecretServiceCredentialStore final : public CredentialStore
{
public:
    juce::String getSessionToken() override;
    bool setSessionToken (const juce::String& token) override;
    bool clearSessionToken() override;

    /** True when a Secret Service owns (or can be activated for) its name on the session
        bus. Never starts a bus of its own. */
    static bool isAvailable();
};
} // namespace ondara
