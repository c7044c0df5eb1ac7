namespace brvn
{
namespace
{
struct TestLocation
{
    juce::File folder;
    CredentialStore* store = nullptr;
};

TestLocation& testLocation()
{
    static TestLocation location;
    return location;
}

juce::File applicationDataFolder()
{
    const auto& test = testLocation();
    return test.store != nullptr ? test.folder
                                 : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

void createPrivateFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
        ::mkdir (folder.getFullPathName().toRawUTF8(), S_IRWXU);
}

/** One platform store per login file, chosen once per run. */
CredentialStore& platformStoreFor (const juce::File& sessionFile)
{
    static std::mutex lock;
    static std::map<juce::String, std::unique_ptr<CredentialStore>> stores;

    const std::lock_guard<std::mutex> guard (lock);
    auto& store = stores[sessionFile.getFullPathName()];

    if (store == nullptr)
        store = CredentialStore::createForPlatform ("org.mirola.CorvinaPlus.Session",
                                                    "CorvinaPlus sign-in",
                                                    sessionFile.getFullPathName(),
                                                    FileCredentialStore::fileBeside (sessionFile));
    return *store;
}

juce::File sessionFileFor (const juce::String& name)
{
    return applicationDataFolder().getChildFile ("Mirola").getChildFile (name).getChildFile ("session.brv");
}

CredentialStore& storeFor (const juce::File& sessionFile)
{
    auto* test = testLocation().store;
    return test != nullptr ? *test : platformStoreFor (sessionFile);
}

juce::String fileText (const juce::String& email)
{
    auto* user = new juce::DynamicObject();
    user->setProperty ("email", email);

    auto* root = new juce::DynamicObject();
    root->setProperty ("user", juce::var (user));

    // JUCE's multi-line form, whose line ends are CR LF.
    return brvn::json::toString (juce::var (root), false);
}

void writeFile (const juce::File& target, const juce::String& text)
{
    // Whole or not at all, and readable by this user alone.
    atomicFile::replaceWithText (target, text, atomicFile::Access::privateToUser);
}

/** Larger than any session file; a larger one is not read. */
constexpr juce::int64 maxSessionFileBytes = 1024 * 1024;

juce::var readFile (const juce::File& file)
{
    // readFile refuses what is no regular file (a named pipe would block) without reading it.
    juce::MemoryBlock bytes;
    juce::String whyNot;

    if (! file.existsAsFile() || file.getSize() > maxSessionFileBytes || ! safeXml::readFile (file, bytes, whyNot))
        return {};

    return json::parse (bytes.toString());
}
} // namespace

SessionPersistenceFile::SessionPersistenceFile (const juce::String& name)
    : file (sessionFileFor (name)), store (storeFor (file))
{
    createPrivateFolder (file.getParentDirectory().getParentDirectory());
    createPrivateFolder (file.getParentDirectory());
}

SessionPersistenceFile::SessionPersistenceFile (const juce::File& sessionFile, CredentialStore& credentialStore)
    : file (sessionFile), store (credentialStore)
{
}

bool SessionPersistenceFile::containsUserData() const
{
    const auto user = getUserData();
    return user.email.isNotEmpty() && user.token.isNotEmpty();
}

CorvinaUser SessionPersistenceFile::getUserData() const
{
    const auto json = readFile (file);
    return json.isObject() ? parseSessionJSON (json) : CorvinaUser();
}

CorvinaUser SessionPersistenceFile::parseSessionJSON (const juce::var& json) const
{
    auto user = CorvinaUser::fromJSON (json.getProperty ("user", {}));

    if (user.token.isEmpty())
    {
        user.token = store.getSecret (user.email);
        return user;
    }

    // The older form kept the token in the clear: move it into the store. If the store cannot
    // take it, the file stays as it is so that the login is not lost.
    if (user.email.isNotEmpty() && store.setSecret (user.email, user.token))
        writeFile (file, fileText (user.email));

    return user;
}

void SessionPersistenceFile::writeUserData (const CorvinaUser& user)
{
    juce::MessageManager::callAsync (
        [target = file, email = user.email, token = user.token, &credentials = store]
        {
            credentials.setSecret (email, token);
            writeFile (target, fileText (email));
        });
}

void SessionPersistenceFile::clearUserData()
{
    const auto json = readFile (file);
    const auto email = CorvinaUser::fromJSON (json.getProperty ("user", {})).email;

    store.clearSecret (email);

    if (file.existsAsFile())
        writeFile (file, {});
    else if (file.getParentDirectory().isDirectory())
        file.create();
}

//==============================================================================
SessionPersistenceFile::ScopedTestLocation::ScopedTestLocation (const juce::File& folder, CredentialStore& newStore)
    : previousFolder (testLocation().folder), previousStore (testLocation().store)
{
    testLocation() = { folder, &newStore };
}

SessionPersistenceFile::ScopedTestLocation::~ScopedTestLocation()
{
    testLocation() = { previousFolder, previousStore };
}
} // namespace brvn
