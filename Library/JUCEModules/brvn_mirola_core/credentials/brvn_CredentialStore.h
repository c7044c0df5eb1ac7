#pragma once

namespace brvn
{
/** Where a sign-in's secret (the session token) lives, so that it stays out of the session
    files and out of every log. A store holds at most one secret: storing one replaces
    whatever the store held, under any account.

    A store that fails reads as "no secret" (the user signs in again) and reports a failed
    write through its result, which callers may ignore. Safe to call from any thread. */
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    /** The secret stored for the account, or "" when there is none or the store cannot be read. */
    virtual juce::String getSecret (const juce::String& account) = 0;

    /** Replaces every secret of the store by this one; an empty secret just removes them. */
    virtual bool setSecret (const juce::String& account, const juce::String& secret) = 0;

    /** Removes the account's secret. Removing an absent one is no failure. */
    virtual bool clearSecret (const juce::String& account) = 0;

    /** The desktop program keeps one session token under a fixed account. */
    static constexpr const char* sessionAccount = "session";

    juce::String getSessionToken() { return getSecret (sessionAccount); }
    bool setSessionToken (const juce::String& token) { return setSecret (sessionAccount, token); }
    bool clearSessionToken() { return clearSecret (sessionAccount); }

    /** The desktop's Secret Service when one answers on the session bus (items of the given
        schema and service), otherwise a FileCredentialStore at fallbackFile. */
    static std::unique_ptr<CredentialStore> createForPlatform (const juce::String& schemaName,
                                                               const juce::String& itemLabel,
                                                               const juce::String& service,
                                                               const juce::File& fallbackFile);
};

/** Keeps the secret in memory only; for tests. */
class InMemoryCredentialStore final : public CredentialStore
{
public:
    juce::String getSecret (const juce::String& account) override;
    bool setSecret (const juce::String& account, const juce::String& secret) override;
    bool clearSecret (const juce::String& account) override;

    /** When set, every write fails and reads give "", as a locked or broken keyring would. */
    void setFailing (bool shouldFail);

    /** The account of the stored secret ("" when none is stored). */
    juce::String getStoredAccount();

private:
    std::mutex lock;
    juce::String account, secret;
    bool failing = false;
};

/** A file readable and writable by its owner only (mode 0600), replaced atomically. Used
    where no Secret Service is running. The file holds the secret alone: it sits beside the
    one session file that names the account, so the account is not checked. */
class FileCredentialStore final : public CredentialStore
{
public:
    explicit FileCredentialStore (const juce::File& secretFile);

    juce::String getSecret (const juce::String& account) override;
    bool setSecret (const juce::String& account, const juce::String& secret) override;
    bool clearSecret (const juce::String& account) override;

    const juce::File& getFile() const noexcept { return file; }

    /** The token file that belongs beside a session file. */
    static juce::File fileBeside (const juce::File& sessionFile);

private:
    juce::File file;
};

/** The freedesktop Secret Service (GNOME Keyring, KWallet...) reached through libsecret.
    Items carry the attributes "account" and, when the store has one, "service"; storing
    removes the service's other items first. */
class SecretServiceCredentialStore final : public CredentialStore
{
public:
    /** The desktop program's items. */
    SecretServiceCredentialStore();
    SecretServiceCredentialStore (const juce::String& schemaName,
                                  const juce::String& itemLabel,
                                  const juce::String& service);
    ~SecretServiceCredentialStore() override;

    juce::String getSecret (const juce::String& account) override;
    bool setSecret (const juce::String& account, const juce::String& secret) override;
    bool clearSecret (const juce::String& account) override;

    /** True when a Secret Service owns (or can be activated for) its name on the session
        bus. Never starts a bus of its own. */
    static bool isAvailable();

private:
    struct Schema;
    std::unique_ptr<Schema> schema;
};
} // namespace brvn
