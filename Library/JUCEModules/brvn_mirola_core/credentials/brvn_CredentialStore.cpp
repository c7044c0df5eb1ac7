/*
 * Keeps the sign-in secret in memory, in a file of the user's own, or in the desktop's Secret
 * Service over D-Bus. createForPlatform() tries the Secret Service with a real write and read,
 * falls back to the file, and wraps the choice in a RememberingCredentialStore, which answers from
 * memory once it knows the secret and passes writes on. Reads report failure as an empty string
 * and writes as false. Calls to the Secret Service can block, so those that store, look up or
 * clear an item run under a CancelAfterTimeout.
 */
namespace brvn
{
//==============================================================================
juce::String InMemoryCredentialStore::getSecret (const juce::String& forAccount)
{
    const std::lock_guard<std::mutex> guard (lock);
    // A simulated failure and an unknown account look alike to the caller: both give an empty
    // string.
    return failing || forAccount != account ? juce::String() : secret;
}

bool InMemoryCredentialStore::setSecret (const juce::String& forAccount, const juce::String& newSecret)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (failing)
        return false;

    // There is room for one account: a new secret replaces the former one whoever owned it, and an
    // empty secret leaves no account behind.
    account = newSecret.isEmpty() ? juce::String() : forAccount;
    secret = newSecret;
    return true;
}

bool InMemoryCredentialStore::clearSecret (const juce::String& forAccount)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (failing)
        return false;

    // Clearing an account that is not the stored one changes nothing and still counts as success.
    if (forAccount == account)
        account = secret = {};

    return true;
}

void InMemoryCredentialStore::setFailing (bool shouldFail)
{
    const std::lock_guard<std::mutex> guard (lock);
    // The stored secret is left alone, so it can be read again once failing is switched off.
    failing = shouldFail;
}

juce::String InMemoryCredentialStore::getStoredAccount()
{
    const std::lock_guard<std::mutex> guard (lock);
    return account;
}

//==============================================================================
FileCredentialStore::FileCredentialStore (const juce::File& secretFile) : file (secretFile) {}

juce::File FileCredentialStore::fileBeside (const juce::File& sessionFile)
{
    return sessionFile.getSiblingFile ("sessiontoken");
}

// The file holds the bare secret with no account beside it, so the account asked for plays no part
// in the answer.
juce::String FileCredentialStore::getSecret (const juce::String&)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };

    // lstat does not follow a symbolic link, so a link is turned down as not being a regular file,
    // as is a file that belongs to another user.
    if (::lstat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode) || info.st_uid != ::getuid())
        return {};

    // A copy restored from a backup may have lost its mode: tighten it before reading.
    if ((info.st_mode & 0077) != 0 && ::chmod (path.toRawUTF8(), S_IRUSR | S_IWUSR) != 0)
        return {};

    return file.loadFileAsString();
}

bool FileCredentialStore::setSecret (const juce::String& account, const juce::String& secret)
{
    // An empty secret means there is nothing to keep, so the file is removed instead of being left
    // empty.
    if (secret.isEmpty())
        return clearSecret (account);

    if (! file.getParentDirectory().createDirectory())
        return false;

    // Written under a temporary name created with mode 0600, then renamed over the old file,
    // so the secret is never readable by others and a reader never sees half of it.
    const auto temp = file.getSiblingFile (file.getFileName() + ".tmp"
                                           + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()));
    const auto tempPath = temp.getFullPathName();
    // O_EXCL makes the call fail if the name already exists, so an existing file or link is never
    // written through; O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open (tempPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);

    if (fd < 0)
        return false;

    const auto bytes = secret.toStdString();
    size_t written = 0;

    while (written < bytes.size())
    {
        // One write may take fewer bytes than offered: if 10 of 40 are taken, the next round
        // offers the 30 from offset 10.
        const auto n = ::write (fd, bytes.data() + written, bytes.size() - written);

        // A signal that arrives before anything is written is no failure, so the same bytes are
        // offered again.
        if (n < 0 && errno == EINTR)
            continue;

        if (n <= 0)
            break;

        written += (size_t) n;
    }

    // The data is flushed before the rename, so that the final name is not given to contents that
    // have not been synced. A short write skips the flush and ends in the removal of the temporary
    // file.
    const bool ok = written == bytes.size() && ::fsync (fd) == 0;
    ::close (fd);

    if (ok && ::rename (tempPath.toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
        return true;

    ::unlink (tempPath.toRawUTF8());
    return false;
}

// A file that is not there counts as cleared, so clearing twice succeeds both times.
bool FileCredentialStore::clearSecret (const juce::String&) { return ! file.existsAsFile() || file.deleteFile(); }

//==============================================================================
struct SecretServiceCredentialStore::Schema
{
    Schema (const juce::String& schemaName, const juce::String& label, const juce::String& serviceName)
        : name (schemaName.toStdString()), itemLabel (label.toStdString()), service (serviceName.toStdString())
    {
        // The C structure borrows this text from the name member. A Schema must therefore stay
        // where it was built: a copy or move would leave the pointer aimed at the old object's
        // string.
        schema.name = name.c_str();
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = { "account", SECRET_SCHEMA_ATTRIBUTE_STRING };
        schema.attributes[1] = { "service", SECRET_SCHEMA_ATTRIBUTE_STRING };
        // The entry with a null name ends the list for libsecret.
        schema.attributes[2] = { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING };
    }

    /** The attributes naming one item (account given) or all items of the service. The
        table borrows the texts, which must outlive it. */
    GHashTable* attributes (const std::string* account) const
    {
        // Created without free functions, so releasing the table leaves the borrowed keys and
        // values alone.
        auto* table = g_hash_table_new (g_str_hash, g_str_equal);

        if (account != nullptr)
            g_hash_table_insert (table, (gpointer) "account", (gpointer) account->c_str());

        // An empty service is left out altogether, so items are then stored and matched by account
        // alone. With neither part given the table would be empty and narrow nothing, which is why
        // setSecret() asks for all items only when there is a service.
        if (! service.empty())
            g_hash_table_insert (table, (gpointer) "service", (gpointer) service.c_str());

        return table;
    }

    std::string name, itemLabel, service;
    SecretSchema schema {};
};

namespace
{
/** A locked keyring answers with a prompt; on a desktop without a prompter that wait would
    never end. Every call of the store to the Secret Service is therefore cancelled after a
    short while (all its requests share one limit), which the store then reports as a failure
    (an empty secret, a failed write). The store is called on the message thread too. */
class CancelAfterTimeout
{
public:
    // The watchdog thread sleeps until the destructor sets done or the time runs out. wait_for
    // returns the value of done, so a spurious wake-up does not cancel, and false means the limit
    // has passed.
    explicit CancelAfterTimeout (std::chrono::milliseconds timeout)
        : cancellable (g_cancellable_new()), watchdog (
                                                 [this, timeout]
                                                 {
                                                     std::unique_lock<std::mutex> guard (lock);

                                                     if (! finished.wait_for (guard, timeout, [this] { return done; }))
                                                         g_cancellable_cancel (cancellable);
                                                 })
    {
    }

    // The flag is set under the lock so that the watchdog cannot miss it between testing it and
    // going to sleep. The thread is joined before the cancellable is released, because it may
    // still be cancelling it.
    ~CancelAfterTimeout()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            done = true;
        }

        finished.notify_all();
        watchdog.join();
        g_object_unref (cancellable);
    }

    // Lent to the caller, and valid for as long as this object lives.
    GCancellable* get() const noexcept { return cancellable; }

private:
    GCancellable* cancellable;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    // Declared last because members are initialised in this order: the thread uses the lock, the
    // condition and the flag as soon as it starts.
    std::thread watchdog;
};

constexpr const char* secretServiceName = "org.freedesktop.secrets";

// Asks the bus itself a yes or no question about the Secret Service's name. No answer within
// callLimit, an error, or a reply of another type than one boolean gives false.
bool busReplyIsTrue (GDBusConnection* bus, const char* method)
{
    GError* error = nullptr;
    auto* reply = g_dbus_connection_call_sync (bus,
                                               "org.freedesktop.DBus",
                                               "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus",
                                               method,
                                               g_variant_new ("(s)", secretServiceName),
                                               G_VARIANT_TYPE ("(b)"),
                                               G_DBUS_CALL_FLAGS_NONE,
                                               (int) SecretServiceCredentialStore::callLimit.count(),
                                               nullptr,
                                               &error);
    if (reply == nullptr)
    {
        g_clear_error (&error);
        return false;
    }

    gboolean result = FALSE;
    g_variant_get (reply, "(b)", &result);
    g_variant_unref (reply);
    return result != FALSE;
}

// Tells whether the bus could start the Secret Service on demand, which matters when nobody owns
// its name yet.
bool secretServiceIsActivatable (GDBusConnection* bus)
{
    GError* error = nullptr;
    auto* reply = g_dbus_connection_call_sync (bus,
                                               "org.freedesktop.DBus",
                                               "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus",
                                               "ListActivatableNames",
                                               nullptr,
                                               G_VARIANT_TYPE ("(as)"),
                                               G_DBUS_CALL_FLAGS_NONE,
                                               (int) SecretServiceCredentialStore::callLimit.count(),
                                               nullptr,
                                               &error);
    if (reply == nullptr)
    {
        g_clear_error (&error);
        return false;
    }

    GVariantIter* names = nullptr;
    const gchar* name = nullptr;
    bool found = false;
    g_variant_get (reply, "(as)", &names);

    // The "&s" format lends a pointer into the reply instead of copying, so each name is compared
    // here, before the reply is released below.
    while (! found && g_variant_iter_next (names, "&s", &name))
        found = g_strcmp0 (name, secretServiceName) == 0;

    g_variant_iter_free (names);
    g_variant_unref (reply);
    return found;
}
} // namespace

// With an empty service, items carry the account alone, and storing for one account does not clear
// the items of others.
SecretServiceCredentialStore::SecretServiceCredentialStore()
    : SecretServiceCredentialStore ("org.mirola.Ondara.Session", "Mirola Ondara sign-in", {})
{
}

SecretServiceCredentialStore::SecretServiceCredentialStore (const juce::String& schemaName,
                                                            const juce::String& itemLabel,
                                                            const juce::String& service)
    : schema (std::make_unique<Schema> (schemaName, itemLabel, service))
{
}

// Defined here, where Schema is a complete type, as the unique_ptr needs in order to delete it.
SecretServiceCredentialStore::~SecretServiceCredentialStore() = default;

bool SecretServiceCredentialStore::isAvailable()
{
    // Without an address GIO would try to autolaunch a bus through X11; a program that has
    // no session bus simply has no Secret Service.
    const auto address = juce::SystemStats::getEnvironmentVariable ("DBUS_SESSION_BUS_ADDRESS", {});
    const auto runtimeDir = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});

    // The bus can be found in two ways: through the address, or through a socket named bus in the
    // runtime directory. If the address is unset, the directory must be set and contain that
    // entry.
    if (address.isEmpty() && (runtimeDir.isEmpty() || ! juce::File (runtimeDir).getChildFile ("bus").exists()))
        return false;

    GError* error = nullptr;
    auto* bus = g_bus_get_sync (G_BUS_TYPE_SESSION, nullptr, &error);

    if (bus == nullptr)
    {
        g_clear_error (&error);
        return false;
    }

    // A service that is not running yet is good enough if the bus can start it; the second
    // question is asked only when the first gives no.
    const bool available = busReplyIsTrue (bus, "NameHasOwner") || secretServiceIsActivatable (bus);
    g_object_unref (bus);
    return available;
}

juce::String SecretServiceCredentialStore::getSecret (const juce::String& account)
{
    // The attribute table borrows this string, so it has to outlive the lookup.
    const auto accountText = account.toStdString();
    auto* attributes = schema->attributes (&accountText);
    GError* error = nullptr;
    const CancelAfterTimeout cancel (callLimit);
    gchar* secret = secret_password_lookupv_sync (&schema->schema, attributes, cancel.get(), &error);
    g_hash_table_unref (attributes);

    // No matching item, a locked keyring that timed out and a bus error all end here; the error is
    // null when there simply was no item.
    if (secret == nullptr)
    {
        g_clear_error (&error);
        return {};
    }

    // Copied first, because the buffer belongs to libsecret, whose own free function also wipes
    // it.
    auto text = juce::String::fromUTF8 (secret);
    secret_password_free (secret);
    return text;
}

bool SecretServiceCredentialStore::setSecret (const juce::String& account, const juce::String& secret)
{
    // One limit covers the whole method: the clearing and the storing share it, so two slow
    // requests cannot add up to twice the wait.
    const CancelAfterTimeout cancel (callLimit);

    // Items of one service are replaced as a whole, so at most one secret is kept per service
    // whichever account held it before.
    if (! schema->service.empty())
    {
        auto* all = schema->attributes (nullptr);
        GError* error = nullptr;
        secret_password_clearv_sync (&schema->schema, all, cancel.get(), &error);
        g_hash_table_unref (all);
        // The outcome of the clearing is not reported; the result of this method comes from the
        // step that follows.
        g_clear_error (&error);
    }

    // Uses clear() and not clearSecret(), which would start a second limit of its own.
    if (secret.isEmpty())
        return clear (account, cancel.get());

    const auto accountText = account.toStdString();
    auto* attributes = schema->attributes (&accountText);
    GError* error = nullptr;
    const bool stored = secret_password_storev_sync (&schema->schema,
                                                     attributes,
                                                     SECRET_COLLECTION_DEFAULT,
                                                     schema->itemLabel.c_str(),
                                                     secret.toRawUTF8(),
                                                     cancel.get(),
                                                     &error);
    g_hash_table_unref (attributes);
    g_clear_error (&error);
    return stored;
}

bool SecretServiceCredentialStore::clearSecret (const juce::String& account)
{
    const CancelAfterTimeout cancel (callLimit);
    return clear (account, cancel.get());
}

bool SecretServiceCredentialStore::clear (const juce::String& account, GCancellable* cancellable)
{
    const auto accountText = account.toStdString();
    auto* attributes = schema->attributes (&accountText);
    GError* error = nullptr;
    secret_password_clearv_sync (&schema->schema, attributes, cancellable, &error);
    g_hash_table_unref (attributes);
    // Success is read from the error and not from the return value, which is also false when no
    // item matched; clearing an absent secret therefore succeeds.
    const bool cleared = error == nullptr;
    g_clear_error (&error);
    return cleared;
}

// Proves the service by a full round trip (store, look up, compare, clear), since a service may be
// present on the bus and still not answer, for example behind a locked keyring.
bool SecretServiceCredentialStore::storesWithin (const juce::String& schemaName,
                                                 const juce::String& service,
                                                 std::chrono::milliseconds limit)
{
    const auto started = std::chrono::steady_clock::now();

    if (! isAvailable())
        return false;

    // The look at the bus uses up part of the limit: of 1000 ms with 300 spent, 700 are left for
    // the three requests together.
    const auto left =
        limit - std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - started);

    if (left.count() <= 0)
        return false;

    // An item of its own: another account under another service than any stored secret.
    const Schema check (schemaName, "store check", service + " (store check)");
    const std::string account = "store-check";
    // A fresh random value, so that an item left behind by an earlier check cannot pass for this
    // one.
    const auto value = "check-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()).toStdString();
    auto* attributes = check.attributes (&account);
    const CancelAfterTimeout cancel (left);
    GError* error = nullptr;
    bool works = secret_password_storev_sync (&check.schema,
                                              attributes,
                                              SECRET_COLLECTION_DEFAULT,
                                              check.itemLabel.c_str(),
                                              value.c_str(),
                                              cancel.get(),
                                              &error);
    // The pointer must be null again before it is handed to the next call, as GLib expects.
    g_clear_error (&error);

    if (works)
    {
        gchar* readBack = secret_password_lookupv_sync (&check.schema, attributes, cancel.get(), &error);
        works = readBack != nullptr && value == readBack;
        secret_password_free (readBack);
        g_clear_error (&error);

        // Removes the check item whether or not the value matched; a failure to remove it does not
        // change the verdict.
        secret_password_clearv_sync (&check.schema, attributes, cancel.get(), &error);
        g_clear_error (&error);
    }

    g_hash_table_unref (attributes);
    return works;
}

//==============================================================================
RememberingCredentialStore::RememberingCredentialStore (std::unique_ptr<CredentialStore> lastingStore)
    : lasting (std::move (lastingStore))
{
    jassert (lasting != nullptr);
}

// Answers from memory once the secret is known, and otherwise asks the lasting store. An empty
// answer is remembered too, so later calls do not go back to a slow store.
juce::String RememberingCredentialStore::getSecret (const juce::String& forAccount)
{
    juce::uint32 readAt = 0;

    {
        const std::lock_guard<std::mutex> guard (lock);

        if (known)
            return forAccount == account ? secret : juce::String();

        // Notes the count of writes so far; a different count after the read means a write or a
        // clear came in between.
        readAt = generation;
    }

    // Read once, outside the lock, so that a slow store holds up no other caller. A write made
    // meanwhile is newer than what was read and wins.
    const auto stored = lasting->getSecret (forAccount);
    const std::lock_guard<std::mutex> guard (lock);

    // If the count was 4 before the read and is 5 now, the value read may be out of date and is
    // not remembered.
    if (! known && generation == readAt)
    {
        known = true;
        account = stored.isEmpty() ? juce::String() : forAccount;
        secret = stored;
    }

    return known && forAccount == account ? secret : stored;
}

// Memory is updated first, so the new secret is usable at once and stays so for this run even if
// the lasting store refuses it. The result speaks of the lasting store alone: false does not mean
// that getSecret() has lost the secret.
bool RememberingCredentialStore::setSecret (const juce::String& forAccount, const juce::String& newSecret)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        known = true;
        account = newSecret.isEmpty() ? juce::String() : forAccount;
        secret = newSecret;
        ++generation;
    }

    if (lasting->setSecret (forAccount, newSecret))
        return true;

    if (newSecret.isNotEmpty())
        juce::Logger::writeToLog ("The sign-in token could not be stored: it is kept for this run only");

    return false;
}

bool RememberingCredentialStore::clearSecret (const juce::String& forAccount)
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        // A secret remembered for another account stays, while the lasting store is asked to clear
        // in either case.
        if (known && forAccount == account)
            account = secret = {};

        // Counted even when nothing was in memory, so that a read under way does not remember the
        // secret being cleared.
        ++generation;
    }

    return lasting->clearSecret (forAccount);
}

//==============================================================================
std::unique_ptr<CredentialStore> CredentialStore::createForPlatform (const juce::String& schemaName,
                                                                     const juce::String& itemLabel,
                                                                     const juce::String& service,
                                                                     const juce::File& fallbackFile)
{
    std::unique_ptr<CredentialStore> lasting;

    // Decided once, by storing a check value; the chosen store is then kept for the life of the
    // returned object, with no later switch to the other.
    if (SecretServiceCredentialStore::storesWithin (schemaName, service, storeCheckLimit))
    {
        lasting = std::make_unique<SecretServiceCredentialStore> (schemaName, itemLabel, service);
        juce::Logger::writeToLog ("The sign-in token is kept in the desktop's Secret Service");
    }
    else
    {
        lasting = std::make_unique<FileCredentialStore> (fallbackFile);
        juce::Logger::writeToLog ("The sign-in token is kept in " + fallbackFile.getFullPathName().quoted()
                                  + ", readable by this user only: no Secret Service stored a value within "
                                  + juce::String (storeCheckLimit.count()) + " ms");
    }

    return std::make_unique<RememberingCredentialStore> (std::move (lasting));
}
} // namespace brvn
