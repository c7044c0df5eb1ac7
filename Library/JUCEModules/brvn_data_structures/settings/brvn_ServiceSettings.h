#pragma once

namespace brvn
{
/** The base addresses of the outside services: the cloud service's web root, its file store
    and the split-sheet function. Each is an address ending in "/", to which callers append
    their paths ("api/...", a file's key, ...).

    Each address is taken from the first of these that gives one:
      1. the environment variable (MIROLA_URL, MIROLA_FILE_STORE_URL, MIROLA_SPLIT_SHEET_URL);
      2. the settings file settingsFile(), an XML element
            <ServiceSettings webRoot="..." fileStoreRoot="..." splitSheetRoot="..."/>
      3. the built-in default.
    An address that is not https (or http on this computer: 127.0.0.0/8, localhost, [::1]) is
    refused: the refusal is written to the log and the built-in default is used instead, so
    the user's identification never travels in the clear or to a host smuggled in by a
    malformed address.

    The sources are read once, on first use; reload() reads them again. Safe to call from any
    thread. */
class ServiceSettings
{
public:
    enum class Address
    {
        webRoot,
        fileStoreRoot,
        splitSheetRoot
    };

    static constexpr Address allAddresses[] = { Address::webRoot, Address::fileStoreRoot, Address::splitSheetRoot };

    /** The address in use, always ending in "/". */
    static juce::String get (Address);
    static juce::String webRoot() { return get (Address::webRoot); }
    static juce::String fileStoreRoot() { return get (Address::fileStoreRoot); }
    static juce::String splitSheetRoot() { return get (Address::splitSheetRoot); }

    static juce::String getDefault (Address);
    static const char* getEnvironmentVariableName (Address);
    /** The attribute of the settings file's root element that holds this address. */
    static juce::Identifier getSettingsFileKey (Address);

    /** The desktop program's is <application data>/Mirola/Ondara/ServiceSettings.xml, the
        plug-in's <application data>/Mirola/CorvinaPlus/ServiceSettings.xml. */
    static juce::File getSettingsFile();

    /** Reads the environment and the given settings file again. */
    static void reload (const juce::File& settingsFile = getSettingsFile());

    /** Empty when the address may be used; otherwise why it is refused. */
    static juce::String checkAddress (const juce::String& address);

    /** Each address given in the environment or the settings file that is refused, and why,
        in a sentence a user can act on, one a line ("" when none is): where it was given, the
        address without the user name or password it may carry, why it was refused and the
        built-in address the program (programName) used instead. Reads both sources at the
        call, so that it describes what a failed connection met. */
    static juce::String describeRefusals (const juce::String& programName,
                                          const juce::File& settingsFile = getSettingsFile());

    /** The address with any user name and password taken out of its host part; "" when it
        holds an "@" outside a host part that could be told apart. */
    static juce::String withoutCredentials (const juce::String& address);

    /** Picks the address from the environment's and the settings file's values (empty = not
        given there), refusing bad ones as described above. Each refusal is logged and, when
        given, added to `refusals`. */
    static juce::String resolve (Address,
                                 const juce::String& environmentValue,
                                 const juce::String& settingsFileValue,
                                 juce::StringArray* refusals = nullptr);

    /** The values found in a settings file, by key; an unreadable file is logged and gives
        none. A missing file is not an error. */
    static juce::StringPairArray readSettingsFile (const juce::File&);

    /** Points the addresses elsewhere for the lifetime of this object, e.g. at the stand-in
        service in a test. The addresses are checked like any other; the previous ones come
        back on destruction. */
    class ScopedOverride
    {
    public:
        ScopedOverride (const juce::String& webRoot,
                        const juce::String& fileStoreRoot,
                        const juce::String& splitSheetRoot);
        ~ScopedOverride();

    private:
        juce::StringArray previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };

    /** The address that failure messages ask the user to write to: MIROLA_SUPPORT_EMAIL, else
        the settings file's "supportEmail" attribute, else support@mirola.example. A value that
        is not an e-mail address is logged and passed over. Read at each call. */
    static juce::String supportEmail (const juce::File& settingsFile = getSettingsFile());
    static juce::String resolveSupportEmail (const juce::String& environmentValue,
                                             const juce::String& settingsFileValue);
    static constexpr const char* defaultSupportEmail = "support@mirola.example";
    static constexpr const char* supportEmailVariable = "MIROLA_SUPPORT_EMAIL";

    /** Sets one address directly (checked like any other; a refused one leaves it as it is).
        Returns false when refused. Meant for tests: prefer ScopedOverride. */
    static bool setForTesting (Address, const juce::String& address);

private:
    ServiceSettings() = delete;
};
} // namespace brvn
