#include <libsecret/secret.h>

#include "CredentialStore.h"
#include "UserSession.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ondara
{
//==============================================================================
juce::String InMemoryCredentialStore::getSessionToken()
{
    const std::lock_guard<std::mutex> guard (lock);
    return failing ? juce::String() : token;
}

bool InMemoryCredentialStore::setSessionToken (const juce::String& newToken)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (failing)
        return false;

    token = newToken;
    return true;
}

bool InMemoryCredentialStore::clearSessionToken()
{
    return setSessionToken ({});
}

void InMemoryCredentialStore::setFailing (bool shouldFail)
{
    const std::lock_guard<std::mutex> guard (lock);
    failing = shouldFail;
}

//==============================================================================
FileCredentialStore::FileCredentialStore (const juce::File& tokenFile) : file (tokenFile) {}

juce::File FileCredentialStore::fileBeside (const juce::File& sessionFile)
{
    return sessionFile.getSiblingFile ("sessiontoken");
}

juce::String FileCredentialStore::getSessionToken()
{
    const auto path = file.getFullPathName();
    struct stat info {};

    if (::lstat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode) || info.st_uid != ::getuid())
        return {};

    // A copy restored from a backup may have lost its mode: tighten it before reading.
    if ((info.st_mode & 0077) != 0 && ::chmod (path.toRawUTF8(), S_IRUSR | S_IWUSR) != 0)
        return {};

    return file.loadFileAsString();
}

bool FileCredentialStore::setSessionToken (const juce::String& token)
{
    if (token.isEmpty())
        return clearSessionToken();

    if (! file.getParentDirectory().createDirectory())
        return false;

    // Written under a temporary name created with mode 0600, then renamed over the old file,
    // so the token is never readable by others and a reader never sees half a token.
    const auto temp = file.getSiblingFile (file.getFileName() + ".tmp" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()));
    const auto tempPath = temp.getFullPathName();
    const int fd = ::open (tempPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);

    if (fd < 0)
        return false;

    const auto bytes = token.toStdString();
    size_t written = 0;

    while (written < bytes.size())
    {
        const auto n = ::write (fd, bytes.data() + written, bytes.size() - written);

        if (n < 0 && errno == EINTR)
            continue;

        if (n <= 0)
            break;

        written += (size_t) n;
    }

    const bool ok = written == bytes.size() && ::fsync (fd) == 0;
    ::close (fd);

    if (ok && ::rename (tempPath.toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
        return true;

    ::unlink (tempPath.toRawUTF8());
    return false;
}

bool FileCredentialStore::clearSessionToken()
{
    return ! file.existsAsFile() || file.deleteFile();
}

//==============================================================================
namespace
{
const SecretSchema& sessionSchema()
{
    static const SecretSchema schema = {
        "org.mirola.Ondara.Session",
        SECRET_SCHEMA_NONE,
        { { "account", SECRET_SCHEMA_ATTRIBUTE_STRING }, { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING } },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
    };
    return schema;
}

constexpr const char* accountName = "session";

/** A locked keyring answers with a prompt; on a desktop without a prompter that wait would
    never end. Every call to the Secret Service is therefore cancelled after a while, which
    the store then reports as a failure (an empty token, a failed write). */
class CancelAfterTimeout
{
public:
    explicit CancelAfterTimeout (std::chrono::milliseconds timeout)
        : cancellable (g_cancellable_new()),
          watchdog ([this, timeout]
                    {
                        std::unique_lock<std::mutex> guard (lock);

                        if (! finished.wait_for (guard, timeout, [this] { return done; }))
                            g_cancellable_cancel (cancellable);
                    })
    {
    }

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

    GCancellable* get() const noexcept { return cancellable; }

private:
    GCancellable* cancellable;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog;
};

constexpr std::chrono::seconds secretServiceTimeout { 30 };
constexpr const char* secretServiceName = "org.freedesktop.secrets";

bool busReplyIsTrue (GDBusConnection* bus, const char* method)
{
    GError* error = nullptr;
    auto* reply = g_dbus_connection_call_sync (bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", method,
                                               g_variant_new ("(s)", secretServiceName),
                                               G_VARIANT_TYPE ("(b)"), G_DBUS_CALL_FLAGS_NONE,
                                               2000, nullptr, &error);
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

bool secretServiceIsActivatable (GDBusConnection* bus)
{
    GError* error = nullptr;
    auto* reply = g_dbus_connection_call_sync (bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "ListActivatableNames", nullptr,
                                               G_VARIANT_TYPE ("(as)"), G_DBUS_CALL_FLAGS_NONE,
                                               2000, nullptr, &error);
    if (reply == nullptr)
    {
        g_clear_error (&error);
        return false;
    }

    GVariantIter* names = nullptr;
    const gchar* name = nullptr;
    bool found = false;
    g_variant_get (reply, "(as)", &names);

    while (! found && g_variant_iter_next (names, "&s", &name))
        found = g_strcmp0 (name, secretServiceName) == 0;

    g_variant_iter_free (names);
    g_variant_unref (reply);
    return found;
}
} // namespace

bool SecretServiceCredentialStore::isAvailable()
{
    // Without an address GIO would try to autolaunch a bus through X11; a program that has
    // no session bus simply has no Secret Service.
    const auto address = juce::SystemStats::getEnvironmentVariable ("DBUS_SESSION_BUS_ADDRESS", {});
    const auto runtimeDir = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});

    if (address.isEmpty() && (runtimeDir.isEmpty() || ! juce::File (runtimeDir).getChildFile ("bus").exists()))
        return false;

    GError* error = nullptr;
    auto* bus = g_bus_get_sync (G_BUS_TYPE_SESSION, nullptr, &error);

    if (bus == nullptr)
    {
        g_clear_error (&error);
        return false;
    }

    const bool available = busReplyIsTrue (bus, "NameHasOwner") || secretServiceIsActivatable (bus);
    g_object_unref (bus);
    return available;
}

juce::String SecretServiceCredentialStore::getSessionToken()
{
    GError* error = nullptr;
    const CancelAfterTimeout cancel (secretServiceTimeout);
    gchar* secret = secret_password_lookup_sync (&sessionSchema(), cancel.get(), &error,
                                                 "account", accountName, nullptr);
    if (secret == nullptr)
    {
        g_clear_error (&error);
        return {};
    }

    auto token = juce::String::fromUTF8 (secret);
    secret_password_free (secret);
    return token;
}

bool SecretServiceCredentialStore::setSessionToken (const juce::String& token)
{
    if (token.isEmpty())
        return clearSessionToken();

    GError* error = nullptr;
    const CancelAfterTimeout cancel (secretServiceTimeout);
    const bool stored = secret_password_store_sync (&sessionSchema(), SECRET_COLLECTION_DEFAULT,
                                                    "Mirola Ondara sign-in", token.toRawUTF8(),
                                                    cancel.get(), &error, "account", accountName, nullptr);
    g_clear_error (&error);
    return stored;
}

bool SecretServiceCredentialStore::clearSessionToken()
{
    GError* error = nullptr;
    const CancelAfterTimeout cancel (secretServiceTimeout);
    secret_password_clear_sync (&sessionSchema(), cancel.get(), &error, "account", accountName, nullptr);
    const bool cleared = error == nullptr;
    g_clear_error (&error);
    return cleared;
}

//==============================================================================
CredentialStore& CredentialStore::getDefault()
{
    static const std::unique_ptr<CredentialStore> store = []() -> std::unique_ptr<CredentialStore>
    {
        if (SecretServiceCredentialStore::isAvailable())
            return std::make_unique<SecretServiceCredentialStore>();

        return std::make_unique<FileCredentialStore> (FileCredentialStore::fileBeside (UserSession::getProgramFile()));
    }();

    return *store;
}
} // namespace ondara
