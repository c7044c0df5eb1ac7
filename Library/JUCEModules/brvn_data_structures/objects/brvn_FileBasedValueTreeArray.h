#pragma once

namespace brvn
{
/** The parts of FileBasedValueTreeArray that do not depend on the record type. */
namespace fileBackedList
{
/** What reading a list file gave. */
struct LoadResult
{
    /** The list node read from the file; invalid when there was none to read. */
    juce::ValueTree tree;

    /** True when the file holds bytes that could not be used (unreadable or not XML): they
            must be kept aside before the file is first overwritten. */
    bool mustKeepOldBytes = false;
};

/** Reads a value tree written by writeList. The text is parsed without an input source, so
        a DOCTYPE or an external entity in the file can never pull in another file. */
LoadResult readList (const juce::File& file);

/** Copies the file's current bytes to "<name>.bak" beside it (to a free sibling name when
        that exists already). Returns false, after logging why, when they could not be kept. */
bool keepOldBytes (const juce::File& file);

/** Writes the list node over the file as JUCE's XML form of a value tree (UTF-8 declaration,
        60-column lines, "\r\n"), atomically through a temporary file. */
bool writeList (const juce::ValueTree& tree, const juce::File& file);
} // namespace fileBackedList

/** A typed list whose list node lives in an XML file of its own: read once when the list is
    made, and written back whole after every change below the list node, so that edits survive
    the next start without an explicit save.

    Each change queues one write on the message thread; a write still queued when the list is
    destroyed does nothing. A file that exists but cannot be read as a list is not silently
    lost: the list starts empty, and the old bytes are copied to "<name>.bak" before the file
    is first overwritten.
*/
template <typename T>
class FileBasedValueTreeArray : public ValueTreeObjectArray<T>, private juce::ValueTree::Listener
{
public:
    /** The list node becomes the file's tree when the file holds one, whatever its root name,
        else a new empty node of listType. Loading writes nothing back. */
    FileBasedValueTreeArray (const juce::Identifier& listType, const juce::File& listFile)
        : ValueTreeObjectArray<T> (juce::ValueTree (listType), nullptr), file (listFile)
    {
        auto loaded = fileBackedList::readList (file);

        if (loaded.tree.isValid())
            this->tree = loaded.tree;

        mustKeepOldBytes = loaded.mustKeepOldBytes;
        this->tree.addListener (this);
    }

    ~FileBasedValueTreeArray() override { this->tree.removeListener (this); }

    /** Queues one writeToXmlFile on the message thread and returns at once. */
    void writeTreeToDiskAsync()
    {
        juce::MessageManager::callAsync (
            [weakThis = juce::WeakReference<FileBasedValueTreeArray> (this)]
            {
                if (auto* list = weakThis.get())
                    list->writeToXmlFile();
            });
    }

    /** Writes the list node as it is now over the file and passes the result to onWriteFinished.
        An invalid list node writes nothing and calls nothing back. */
    void writeToXmlFile()
    {
        if (! this->tree.isValid())
            return;

        if (mustKeepOldBytes && fileBackedList::keepOldBytes (file))
            mustKeepOldBytes = false;

        // Until the old bytes are safe, the file is not overwritten: the write reports failure.
        const auto written = ! mustKeepOldBytes && fileBackedList::writeList (this->tree, file);

        if (onWriteFinished)
            onWriteFinished (written);
    }

    /** Called after each write with its success; set by the owner. */
    std::function<void (bool)> onWriteFinished;

    juce::File file;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { writeTreeToDiskAsync(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { writeTreeToDiskAsync(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { writeTreeToDiskAsync(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { writeTreeToDiskAsync(); }

    bool mustKeepOldBytes = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FileBasedValueTreeArray)
    JUCE_DECLARE_NON_COPYABLE (FileBasedValueTreeArray)
};
} // namespace brvn
