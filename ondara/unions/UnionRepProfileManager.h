#pragma once

#include "UnionFormGeneratorState.h"

/** A saved label representative of the AFM B4 form, over a "UNION_REPRESENTATIVE" node: the
    name it was saved under and the four values it fills in. A view: copies share the node. */
class UnionRepresentative : public brvn::ValueTreeBackedObject
{
public:
    /** A new, parentless node with the five properties "". The argument is not kept. */
    explicit UnionRepresentative (juce::UndoManager*);

    /** Views the node; an invalid node reads as five empty texts. */
    UnionRepresentative (juce::ValueTree node, juce::UndoManager* undoManager);
    UnionRepresentative (const UnionRepresentative& other);
    UnionRepresentative (UnionRepresentative&& other);
    UnionRepresentative& operator= (const UnionRepresentative& other);
    ~UnionRepresentative() override;

    void bindPropertyValues();

    juce::CachedValue<juce::String> profile_name, name, address, phone, record_co;
};

/** The label-representative profiles of this computer, kept in "UnionRepProfiles.brv": read
    when the manager is made and rewritten after every change (on the message thread, after
    the change has returned). Each write's result goes to onProfileRemoved when it follows a
    removal, else to onProfileSaved. A write still queued when the manager goes is dropped.

    The file is shared by everyone who signs in on this computer, but a profile saved by a
    signed-in user carries their user id ("user_id", after the five properties): only they
    are offered it, can choose it or remove it. A profile without one (saved by an earlier
    version, or with nobody signed in) is everyone's. */
class UnionRepProfileManager
{
public:
    /** The program's profiles file (or the test location's). */
    static juce::File defaultFile();

    explicit UnionRepProfileManager (const juce::File& profilesFile = defaultFile());
    ~UnionRepProfileManager();

    /** The property holding the id of the user who saved a profile. */
    static const juce::Identifier ownerId;

    /** The name of every profile the signed-in user may use, in list order, duplicates and
        empty names included. */
    juce::StringArray getProfileNames() const;

    /** Appends the profile's node, after any of the same name, as the signed-in user's. */
    void addProfile (const UnionRepresentative& profile);

    /** The first profile of that exact name the signed-in user may use, or a view of no node
        (five empty texts). */
    UnionRepresentative getProfile (const juce::String& profileName) const;

    /** Removes the first profile of that exact name the signed-in user may use; an empty name
        does nothing. */
    void removeProfile (const juce::String& profileName);

    std::function<void (bool)> onProfileSaved;
    std::function<void (bool)> onProfileRemoved;

    brvn::FileBasedValueTreeArray<UnionRepresentative> profiles;
    bool isRemovingProfile = false;

private:
    void writeFinished (bool succeeded);
    static bool isForSignedInUser (const juce::ValueTree& profile);

    JUCE_DECLARE_NON_COPYABLE (UnionRepProfileManager)
};
