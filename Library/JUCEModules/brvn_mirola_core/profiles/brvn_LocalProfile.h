#pragma once

namespace brvn
{
/**
    A participant's data saved on this computer under a name, to be entered again into other
    documents: a LOCAL_PROFILE node holding profile_name and one PARTICIPANT child.

    What belongs to one document only (participation date, notes, order index) is not saved.
    Copies share the node.
*/
class LocalProfile
{
public:
    /** A new profile holding a deep copy of the participant, less its document-only properties. */
    LocalProfile (const juce::String& name, const Participant& participant);

    /** Views an existing LOCAL_PROFILE node. The undo manager is not used: profiles are not undone. */
    LocalProfile (juce::ValueTree profileTree, juce::UndoManager* undoManager);

    LocalProfile (const LocalProfile& other);
    LocalProfile& operator= (const LocalProfile& other);

    /** A LOCAL_PROFILE node with an empty name and a default participant. */
    static juce::ValueTree createDefault();

    /** A participant over a deep copy of the saved one (no undo manager): changing it leaves the
        profile as it is. A profile without a participant gives a participant over an invalid tree.
    */
    Participant getParticipant (juce::UndoManager* undoManager = nullptr) const;

    juce::ValueTree tree;
    juce::CachedValue<juce::String> profile_name;
};

/** The profiles file (LocalProfiles.brv): one profile per child element of its root. */
namespace localProfileFile
{
/** One profile per child element of root, whatever its tag. */
juce::Array<LocalProfile> profilesFromXml (const juce::XmlElement& root);

/** The profiles in the file's bytes. False, with the reason, when they are not a
        well-formed XML document: a half-written or damaged file is never read in part (and
        then saved over whole). */
bool parse (juce::MemoryBlock bytes, juce::Array<LocalProfile>& profiles, juce::String& whyNot);

/** The same for a file; a missing file, a folder, a pipe or a device is refused unopened. */
bool read (const juce::File& file, juce::Array<LocalProfile>& profiles, juce::String& whyNot);
} // namespace localProfileFile

} // namespace brvn
