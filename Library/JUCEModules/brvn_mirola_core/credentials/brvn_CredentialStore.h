#pragma once

// GIO's own declaration, repeated so that this header needs no GLib headers.
typedef struct _GCancellable GCancellable;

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

    /** The store a program keeps its sign-in in: a RememberingCredentialStore in front of the
        desktop's Secret Service (items of the given schema and service) when that stores and
        reads back a value within storeCheckLimit, otherwise in front of a FileCredentialStore
        at fallbackFile. The log says which one holds the secret. */
    static std::unique_ptr<CredentialStore> createForPlatform (const juce::String& schemaName,
                                                               const juce::String& itemLabel,
                                                               const juce::String& service,
                                                               const juce::File& fallbackFile);

    /** How long choosing the store may try the Secret Service. */
    static constexpr std::chrono::milliseconds storeCheckLimit { 1000 };
};

/** Keeps the secret in memory for the whole run, in front of a lasting store that carries it
    to the next run. Whatever the lasting store does (a locked keyring, a full disk), the run
    keeps the secret it was given: reads after the first are answered from memory, and writes
    report the lasting store's result, so a caller can still tell that the secret will not
    survive a restart. */
class RememberingCredentialStore final : public CredentialStore
{
public:
    explicit RememberingCredentialStore (std::unique_ptr<CredentialStore> lastingStore);

    juce::String getSecret (const juce::String& account) override;
    bool setSecret (const juce::String& account, const juce::String& secret) override;
    bool clearSecret (const juce::String& account) override;

    CredentialStore& getLastingStore() const noexcept { return *lasting; }

private:
    const std::unique_ptr<CredentialStore> lasting;
    std::mutex lock;
    bool known = false;
    juce::String account, secret;
    juce::uint32 generation = 0;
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

    /** True when a Secret Service is available and stores, reads back and removes a check
        value of the schema within the limit. A locked keyring that would ask for its password,
        or one that answers too slowly, fails. The check item is of its own (account and
        service), so the stored secrets are left alone. */
    static bool
        storesWithin (const juce::String& schemaName, const juce::String& service, std::chrono::milliseconds limit);

    /** The longest any one call of the store waits for the Secret Service. */
    static constexpr std::chrono::milliseconds callLimit { 2000 };

private:
    struct Schema;
    std::unique_ptr<Schema> schema;

    bool clear (const juce::String& account, GCancellable* cancellable);
};
} // namespace brvn
