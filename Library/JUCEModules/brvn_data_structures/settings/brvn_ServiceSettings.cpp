namespace brvn
{
namespace
{
// The real addresses are configuration of each installation; these are the shipped defaults.
constexpr const char* defaultWebRoot = "https://www.mirola.example/";
constexpr const char* defaultFileStoreRoot = "https://files.mirola.example/";
constexpr const char* defaultSplitSheetRoot = "https://splitsheet.mirola.example/";

struct ServiceAddressState
{
    juce::CriticalSection lock;
    bool loaded = false;
    juce::String values[std::size (ServiceSettings::allAddresses)];
};

ServiceAddressState& serviceAddressState()
{
    static ServiceAddressState state;
    return state;
}

size_t addressIndex (ServiceSettings::Address which) { return static_cast<size_t> (which); }

bool isLoopbackIPv4 (const juce::String& host)
{
    const auto parts = juce::StringArray::fromTokens (host, ".", {});
    if (parts.size() != 4 || parts[0] != "127")
        return false;

    for (auto& part : parts)
        if (part.isEmpty() || part.length() > 3 || ! part.containsOnly ("0123456789") || part.getIntValue() > 255)
            return false;

    return true;
}

bool isLoopbackHost (const juce::String& host, bool bracketed)
{
    if (bracketed)
        return host == "::1";

    return host.equalsIgnoreCase ("localhost") || isLoopbackIPv4 (host);
}

/** Shown in a log line: outside text, so control characters never reach it (refused before)
    and its length is capped. */
juce::String quotedForLog (const juce::String& address)
{
    constexpr int maxLength = 120;
    return "\"" + (address.length() > maxLength ? address.substring (0, maxLength) + "..." : address) + "\"";
}
} // namespace

juce::String ServiceSettings::getDefault (Address which)
{
    switch (which)
    {
        case Address::webRoot:
            return defaultWebRoot;
        case Address::fileStoreRoot:
            return defaultFileStoreRoot;
        case Address::splitSheetRoot:
            return defaultSplitSheetRoot;
    }
    return defaultWebRoot;
}

const char* ServiceSettings::getEnvironmentVariableName (Address which)
{
    switch (which)
    {
        case Address::webRoot:
            return "MIROLA_URL";
        case Address::fileStoreRoot:
            return "MIROLA_FILE_STORE_URL";
        case Address::splitSheetRoot:
            return "MIROLA_SPLIT_SHEET_URL";
    }
    return "MIROLA_URL";
}

juce::Identifier ServiceSettings::getSettingsFileKey (Address which)
{
    switch (which)
    {
        case Address::webRoot:
            return "webRoot";
        case Address::fileStoreRoot:
            return "fileStoreRoot";
        case Address::splitSheetRoot:
            return "splitSheetRoot";
    }
    return "webRoot";
}

juce::File ServiceSettings::getSettingsFile()
{
#if BRVN_CORVINA_BUILD
    constexpr const char* programFolder = "CorvinaPlus";
#else
    constexpr const char* programFolder = "Ondara";
#endif
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Mirola")
        .getChildFile (programFolder)
        .getChildFile ("ServiceSettings.xml");
}

juce::String ServiceSettings::checkAddress (const juce::String& address)
{
    if (address.isEmpty())
        return "the address is empty";

    for (auto character : address)
        if (character <= 0x20 || character == 0x7f)
            return "the address holds blanks or control characters";

    const auto schemeEnd = address.indexOf ("://");
    if (schemeEnd <= 0)
        return "the address has no scheme (it must start with https://)";

    const auto scheme = address.substring (0, schemeEnd).toLowerCase();
    if (scheme != "https" && scheme != "http")
        return "the scheme \"" + scheme.substring (0, 16) + "\" is not https";

    const auto afterScheme = address.substring (schemeEnd + 3);
    const auto authority = afterScheme.upToFirstOccurrenceOf ("/", false, false);
    const auto rest = afterScheme.fromFirstOccurrenceOf ("/", true, false);

    if (authority.containsAnyOf ("?#") || rest.containsAnyOf ("?#"))
        return "a base address cannot carry a query or a fragment";

    // "http://127.0.0.1@elsewhere/" goes to elsewhere: credentials have no place in a setting.
    if (authority.containsChar ('@'))
        return "the address carries a user name or password";

    juce::String host, portText;
    const bool bracketed = authority.startsWithChar ('[');
    if (bracketed)
    {
        const auto close = authority.indexOfChar (']');
        if (close < 0)
            return "the host's closing \"]\" is missing";
        host = authority.substring (1, close);
        const auto afterHost = authority.substring (close + 1);
        if (afterHost.isNotEmpty() && ! afterHost.startsWithChar (':'))
            return "unexpected text after the host";
        portText = afterHost.fromFirstOccurrenceOf (":", false, false);
        if (host.isEmpty() || ! host.containsOnly ("0123456789abcdefABCDEF:."))
            return "the host is not a valid IPv6 address";
    }
    else
    {
        host = authority.upToFirstOccurrenceOf (":", false, false);
        portText = authority.fromFirstOccurrenceOf (":", false, false);
        if (host.isEmpty())
            return "the address has no host";
        if (! host.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-"))
            return "the host holds characters a host name cannot have";
    }

    if (authority.containsChar (':')
        && (portText.isEmpty() || portText.length() > 5 || ! portText.containsOnly ("0123456789")
            || portText.getIntValue() < 1 || portText.getIntValue() > 65535))
        return "the port is not a number from 1 to 65535";

    if (scheme == "http" && ! isLoopbackHost (host, bracketed))
        return "plain http is accepted only for this computer (127.0.0.0/8, localhost, [::1])";

    return {};
}

juce::String ServiceSettings::resolve (Address which,
                                       const juce::String& environmentValue,
                                       const juce::String& settingsFileValue,
                                       juce::StringArray* refusals)
{
    const auto fallback = getDefault (which);

    auto useOrRefuse = [&] (const juce::String& given, const juce::String& source)
    {
        const auto address = given.trim();
        const auto problem = checkAddress (address);
        if (problem.isEmpty())
            return address.endsWithChar ('/') ? address : address + "/";

        const auto message = "Service address refused: " + source + " gives "
                             + (address.containsChar ('@') ? juce::String ("an address") : quotedForLog (address))
                             + ", but " + problem + ". Using the built-in " + fallback + " instead.";
        juce::Logger::writeToLog (message);
        if (refusals != nullptr)
            refusals->add (message);
        return fallback;
    };

    if (environmentValue.trim().isNotEmpty())
        return useOrRefuse (environmentValue,
                            juce::String ("the environment variable ") + getEnvironmentVariableName (which));

    if (settingsFileValue.trim().isNotEmpty())
        return useOrRefuse (settingsFileValue,
                            "the setting \"" + getSettingsFileKey (which).toString() + "\" of "
                                + getSettingsFile().getFileName());

    return fallback;
}

juce::String ServiceSettings::withoutCredentials (const juce::String& address)
{
    const auto schemeEnd = address.indexOf ("://");

    if (schemeEnd <= 0)
        return address.containsChar ('@') ? juce::String() : address;

    const auto hostStart = schemeEnd + 3;
    auto hostEnd = address.indexOfAnyOf ("/?#", hostStart);

    if (hostEnd < 0)
        hostEnd = address.length();

    const auto authority = address.substring (hostStart, hostEnd);
    const auto rest = address.substring (hostEnd);

    // Only the host part may hold the user name and password; an "@" further on is shown as given.
    const auto kept = address.substring (0, hostStart) + authority.fromLastOccurrenceOf ("@", false, false) + rest;
    return kept.containsChar ('@') ? juce::String() : kept;
}

juce::String ServiceSettings::describeRefusals (const juce::String& programName, const juce::File& settingsFile)
{
    const auto fileValues = readSettingsFile (settingsFile);
    juce::StringArray sentences;

    for (const auto which : allAddresses)
    {
        const auto variable = getEnvironmentVariableName (which);
        auto given = juce::SystemStats::getEnvironmentVariable (variable, {}).trim();
        auto source = juce::String ("the environment variable ") + variable;

        if (given.isEmpty())
        {
            const auto key = getSettingsFileKey (which).toString();
            given = fileValues[key].trim();
            source = "the setting \"" + key + "\" of " + settingsFile.getFullPathName();
        }

        if (given.isEmpty())
            continue;

        const auto problem = checkAddress (given);

        if (problem.isEmpty())
            continue;

        const auto shown = withoutCredentials (given);
        sentences.add ("The service address " + (shown.isEmpty() ? "in " + source : shown.quoted() + " of " + source)
                       + " was refused: " + problem + ". " + programName + " used its built-in " + getDefault (which)
                       + " instead.");
    }

    return sentences.joinIntoString ("\n");
}

juce::StringPairArray ServiceSettings::readSettingsFile (const juce::File& file)
{
    juce::StringPairArray values;
    if (! file.existsAsFile())
        return values;

    // Through the safe reader: the file cannot pull in other files, nor hang or exhaust the reader.
    juce::String whyNot;
    const auto root = safeXml::parseFile (file, whyNot);
    if (root == nullptr || ! root->hasTagName ("ServiceSettings"))
    {
        juce::Logger::writeToLog ("Service settings file " + file.getFullPathName()
                                  + " is not a <ServiceSettings> XML element and is ignored"
                                  + (whyNot.isNotEmpty() ? ": " + whyNot : juce::String()));
        return values;
    }

    for (auto which : allAddresses)
    {
        const auto key = getSettingsFileKey (which);
        if (root->hasAttribute (key.toString()))
            values.set (key.toString(), root->getStringAttribute (key));
    }

    if (root->hasAttribute ("supportEmail"))
        values.set ("supportEmail", root->getStringAttribute ("supportEmail"));

    return values;
}

void ServiceSettings::reload (const juce::File& settingsFile)
{
    const auto fileValues = readSettingsFile (settingsFile);

    juce::String values[std::size (allAddresses)];
    for (auto which : allAddresses)
        values[addressIndex (which)] =
            resolve (which,
                     juce::SystemStats::getEnvironmentVariable (getEnvironmentVariableName (which), {}),
                     fileValues[getSettingsFileKey (which).toString()]);

    auto& state = serviceAddressState();
    const juce::ScopedLock sl (state.lock);
    for (size_t i = 0; i < std::size (values); ++i)
        state.values[i] = values[i];
    state.loaded = true;
}

juce::String ServiceSettings::get (Address which)
{
    auto& state = serviceAddressState();
    {
        const juce::ScopedLock sl (state.lock);
        if (state.loaded)
            return state.values[addressIndex (which)];
    }

    // Read outside the lock: reading the file and logging may take a while. Two threads
    // arriving together both read the same sources, which is harmless.
    reload();
    const juce::ScopedLock sl (state.lock);
    return state.values[addressIndex (which)];
}

bool ServiceSettings::setForTesting (Address which, const juce::String& address)
{
    const auto problem = checkAddress (address.trim());
    if (problem.isNotEmpty())
    {
        juce::Logger::writeToLog ("Service address refused: " + quotedForLog (address.trim()) + ", but " + problem
                                  + ".");
        return false;
    }

    get (which); // loads the other addresses first, so a later first use does not replace this one
    const auto trimmed = address.trim();
    auto& state = serviceAddressState();
    const juce::ScopedLock sl (state.lock);
    state.values[addressIndex (which)] = trimmed.endsWithChar ('/') ? trimmed : trimmed + "/";
    return true;
}

ServiceSettings::ScopedOverride::ScopedOverride (const juce::String& webRootAddress,
                                                 const juce::String& fileStoreRootAddress,
                                                 const juce::String& splitSheetRootAddress)
{
    const juce::String addresses[] = { webRootAddress, fileStoreRootAddress, splitSheetRootAddress };
    for (auto which : allAddresses)
    {
        previous.add (get (which));
        setForTesting (which, addresses[addressIndex (which)]);
    }
}

ServiceSettings::ScopedOverride::~ScopedOverride()
{
    auto& state = serviceAddressState();
    const juce::ScopedLock sl (state.lock);
    for (auto which : allAddresses)
        state.values[addressIndex (which)] = previous[(int) addressIndex (which)];
}
//==============================================================================
juce::String ServiceSettings::resolveSupportEmail (const juce::String& environmentValue,
                                                   const juce::String& settingsFileValue)
{
    for (const auto& [value, source] :
         { std::pair { environmentValue.trim(), juce::String ("the environment variable ") + supportEmailVariable },
           std::pair { settingsFileValue.trim(), juce::String ("the settings file") } })
    {
        if (value.isEmpty())
            continue;

        if (juce::URL::isProbablyAnEmailAddress (value) && ! value.containsAnyOf ("\r\n\"<>"))
            return value;

        juce::Logger::writeToLog ("The support address from " + source
                                  + " is not an e-mail address: " + quotedForLog (value) + "; it is not used.");
    }

    return defaultSupportEmail;
}

juce::String ServiceSettings::supportEmail (const juce::File& settingsFile)
{
    const auto fileValues = readSettingsFile (settingsFile);
    return resolveSupportEmail (juce::SystemStats::getEnvironmentVariable (supportEmailVariable, {}),
                                fileValues["supportEmail"]);
}
} // namespace brvn
