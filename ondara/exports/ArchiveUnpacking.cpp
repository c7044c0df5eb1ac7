#include "ArchiveUnpacking.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include <set>

namespace archiveUnpacking
{
namespace
{
juce::String normalisedName (const juce::ZipFile::ZipEntry& entry)
{
    return entry.filename.replaceCharacter ('\\', '/');
}

bool isFolderEntry (const juce::String& name) { return name.endsWithChar ('/'); }

/** Every entry checked before anything is written. */
juce::String checkEntries (juce::ZipFile& zip, const Limits& limits)
{
    if (zip.getNumEntries() > limits.maxEntries)
        return "it has " + juce::String (zip.getNumEntries()) + " entries, more than "
               + juce::String (limits.maxEntries);

    juce::int64 total = 0;
    std::set<juce::String> paths;

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        const auto name = normalisedName (*entry);

        if (entry->isSymbolicLink)
            return "the entry \"" + name + "\" is a symbolic link";

        if (const auto problem = checkEntryName (name); problem.isNotEmpty())
            return problem;

        total += entry->uncompressedSize;

        if (entry->uncompressedSize < 0 || total > limits.maxTotalBytes)
            return "its contents are larger than " + juce::String (limits.maxTotalBytes) + " bytes";

        if (! paths.insert (name.trimCharactersAtEnd ("/")).second)
            return "the entry \"" + name + "\" is in it twice";
    }

    return {};
}

/** Copies the entry into a new file, at most its declared size and what the total allows. */
juce::String writeEntry (juce::ZipFile& zip, int index, const juce::File& target, juce::int64& bytesLeft)
{
    const auto* entry = zip.getEntry (index);

    if (target.exists() || target.isSymbolicLink())
        return "something is already at " + target.getFullPathName();

    if (! target.getParentDirectory().createDirectory())
        return "the folder " + target.getParentDirectory().getFullPathName() + " could not be made";

    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));

    if (in == nullptr)
        return "the entry \"" + entry->filename + "\" could not be read";

    juce::FileOutputStream out (target);

    if (! out.openedOk())
        return target.getFullPathName() + " could not be written";

    auto left = juce::jmin (entry->uncompressedSize, bytesLeft);
    juce::HeapBlock<char> buffer (65536);

    while (left > 0)
    {
        const auto n = in->read (buffer.get(), (int) juce::jmin ((juce::int64) 65536, left));

        if (n <= 0)
            break;

        if (! out.write (buffer.get(), (size_t) n))
            return target.getFullPathName() + " could not be written";

        left -= n;
        bytesLeft -= n;
    }

    out.flush();
    return out.getStatus().wasOk() ? juce::String() : target.getFullPathName() + " could not be written";
}
} // namespace

juce::String checkEntryName (const juce::String& name)
{
    const auto quoted = "the entry \"" + name + "\"";

    if (name.isEmpty())
        return "an entry has no name";

    if (name.startsWithChar ('/') || name.startsWithChar ('~'))
        return quoted + " names a place outside the folder";

    for (auto c : name)
        if (c < 0x20 || c == 0x7f)
            return "an entry's name holds a control character";

    auto parts = juce::StringArray::fromTokens (name, "/", {});

    if (isFolderEntry (name))
        parts.remove (parts.size() - 1);

    for (auto& part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return quoted + " has an empty, \".\" or \"..\" part";

    return {};
}

Result unpackBeside (const juce::File& archive, const Limits& limits)
{
    Result result;
    juce::ZipFile zip (archive);

    if (zip.getNumEntries() == 0)
        result.error = "it holds nothing or is not a zip archive";
    else
        result.error = checkEntries (zip, limits);

    if (result.error.isNotEmpty())
        return result;

    const auto folder = brvn::fileHelpers::getUniqueFile (archive.getParentDirectory().getFullPathName(),
                                                          archive.getFileNameWithoutExtension());

    if (folder.exists() || folder.isSymbolicLink() || ! folder.createDirectory().wasOk() || folder.isSymbolicLink()
        || ! folder.isDirectory())
    {
        result.error = "the folder " + folder.getFullPathName() + " could not be made";
        return result;
    }

    auto bytesLeft = limits.maxTotalBytes;

    for (int i = 0; i < zip.getNumEntries() && result.error.isEmpty(); ++i)
    {
        const auto name = normalisedName (*zip.getEntry (i));
        const auto target = folder.getChildFile (name);

        if (isFolderEntry (name))
        {
            if (! target.createDirectory().wasOk() || target.isSymbolicLink())
                result.error = "the folder " + target.getFullPathName() + " could not be made";
        }
        else
        {
            result.error = writeEntry (zip, i, target, bytesLeft);
        }
    }

    if (result.error.isNotEmpty())
    {
        folder.deleteRecursively (false);
        return result;
    }

    result.succeeded = true;
    result.folder = folder;
    return result;
}
} // namespace archiveUnpacking
