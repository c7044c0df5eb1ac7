#pragma once

namespace brvn
{
/**
    The camelCase JSON of a shared cloud project: one recording's credits sent from one user of
    the service to another.

    The writer and the reader are not inverses. The writer sends studios and publishers twice (as
    participant objects and as short objects) and the reader rebuilds the links between
    participants and the studios and publishers they name, numbering participants that arrive
    without an order index. Identifiers inside this JSON are order indexes.
*/
class CloudProjectJSON
{
public:
    /** The project object of a document. */
    static juce::var fromRIN (const Rin& rin);

    /** A new document (no undo manager) from a project object; takes whatever it finds under its
        keys, so projects written by the plug-in read the same way.
    */
    static Rin toRIN (const juce::var& value);

private:
    CloudProjectJSON() = delete;
};

namespace CloudProjectJSONHelpers
{
/** The document keys from "id" to "duration". */
juce::var createRecordingObject (const Recording& recording);

/** The project's "album" object, from the album under the recording's album reference
        (created there when it is missing). */
juce::var createAlbumObject (const Rin& rin);

/** A new recording (no undo manager) with its album reference, album and union sessions. */
Recording createRecordingFromJSON (const juce::var& value);

/** The participant object of "participants" and "ondaraParticipants". */
juce::var createParticipantObject (const Participant& participant);

/** A new participant from a participant object; its "id" goes to the 64-bit id, each role's
        studio reference carries the named studio's id and the session type, each publisher
        reference the publisher's id.
    */
Participant createParticipantFromJSON (const juce::var& value);

/** A new studio participant from one element of "studios": one "Studio" role whose detail is
        the session type ("Production" when none is given).
    */
Participant createStudioFromJSON (const juce::var& value);

/** A new publisher participant from one element of "publishers", with the one role of the
        catalogue's "Publisher" group.
    */
Participant createPublisherFromJSON (const juce::var& value);

/** True when the label is not empty and no registered name equals it, ignoring case. */
bool hasUnregisteredRecordLabel (const juce::String& recordLabel, const juce::StringArray& registeredLabels);
} // namespace CloudProjectJSONHelpers

/** A new album reference with its album (no undo manager) from the "album" member of value. */
RecordingAlbumRef createAlbumFromJSON (const juce::var& value);

/** Sets target from the date in object's member key: the part before the first "T", taken only
    when it has three "-"-separated parts (2021-5-4 stays as it is); otherwise target is unchanged.
*/
void setFromDateProperty (juce::CachedValue<juce::String>& target, const juce::var& object, const char* key);

/** The participants read by read from the elements of value's array member key; empty when the
    member is no array.
*/
juce::Array<Participant>
    parseParticipantArray (const char* key, const juce::var& value, Participant (*read) (const juce::var&));

/** Numbers the participants with an empty order index, counting from the largest of next, 1 and
    one above the list's largest order index; returns the next free number.
*/
int assignMissingOrderIndexValues (juce::Array<Participant>& participants, int next);

/** The registered record labels ("RecordLabels.txt", one name a line). */
namespace recordLabels
{
/** A list read from one file on first use. While it is empty every call tries the file again;
        once it holds names it is never reloaded. Safe to call from several threads.
    */
class LabelList
{
public:
    explicit LabelList (juce::File labelFile) : file (std::move (labelFile)) {}

    juce::StringArray getAll();

private:
    juce::CriticalSection lock;
    const juce::File file;
    juce::StringArray labels;
};

/** The label file of this program: in the folder named by BRVN_RECORD_LABEL_DIR when the
        build sets it, else in the program's application-data folder.
    */
juce::File getLabelFile();

/** The process-wide list: the one the program handed over with useList(), else the one read
    from getLabelFile(). */
juce::StringArray getAll();

/** Makes these names the process-wide list of registered labels, in place of the file (the
    plug-in hands over the list it carries, so that its screens and its sends agree). */
void useList (juce::StringArray names);
} // namespace recordLabels

} // namespace brvn
