#include "LastNumberStore.h"

namespace lastNumberStore
{
juce::String read (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return {};

    // Another program may have saved the file as UTF-16: the safe reader brings it to UTF-8.
    juce::String whyNot;

    if (auto root = brvn::safeXml::parseFile (file, whyNot))
        return root->getStringAttribute ("contract_number");

    return {};
}

bool write (const juce::File& file, const juce::String& rootTag, const juce::String& number)
{
    // A character XML cannot carry would come out as a reference that no reader accepts, and
    // the whole file would read as no number.
    juce::XmlElement root (rootTag);
    root.setAttribute ("contract_number", brvn::safeXml::withoutNonXmlCharacters (number));

    // JUCE's default text format: the declaration, a blank line and the element, CR LF.
    const auto text = root.toString();
    const auto utf8 = text.toRawUTF8();
    return file.getParentDirectory().createDirectory().wasOk()
           && brvn::atomicFile::replaceWithData (file, utf8, std::strlen (utf8));
}

juce::File jobNumberFile() { return ondara::runtimeFiles::locate (ondara::runtimeFiles::lastSagJobNumFilepath); }

juce::String readLastJobNumber() { return read (jobNumberFile()); }

bool writeLastJobNumber (const juce::String& jobNumber) { return write (jobNumberFile(), "LastJobNumber", jobNumber); }

juce::File contractNumberFile()
{
    return ondara::runtimeFiles::locate (ondara::runtimeFiles::lastUnionContractNumFilepath);
}

juce::String readLastRpno() { return read (contractNumberFile()); }

bool writeLastRpno (const juce::String& rpno) { return write (contractNumberFile(), "LastRPNO", rpno); }

juce::String addOne (const juce::String& number)
{
    auto digitsStart = number.length();

    while (digitsStart > 0 && number[digitsStart - 1] >= '0' && number[digitsStart - 1] <= '9')
        --digitsStart;

    const auto digits = number.substring (digitsStart);
    const auto prefix = number.substring (0, digitsStart);

    juce::String counted;
    auto carry = true;

    for (auto i = digits.length(); --i >= 0;)
    {
        auto d = (int) (digits[i] - '0') + (carry ? 1 : 0);
        carry = d > 9;
        counted = juce::String::charToString ((juce::juce_wchar) ('0' + (d % 10))) + counted;
    }

    if (carry)
        counted = "1" + counted;

    return prefix + counted;
}
} // namespace lastNumberStore
