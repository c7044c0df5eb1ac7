#pragma once

namespace brvn
{
/**
    The snake_case JSON form of a credits document that the web service takes for uploads and
    builds its reports, images and split sheets from, and returns for the user's published entries.

    The writer and the reader are not inverses: the reader takes only what the service sends back.
    Flags come back as the document's own "Yes"/"No" texts.
*/
class RIN
{
public:
    /** The root object of one document. Uploads strip the private fields and send roles as text
        with the signed-in user's id; report, image and split-sheet requests send neither.
    */
    static juce::var toJSON (const Rin& rin, bool stripPrivateFields, bool rolesAsText, const juce::String& userId);

    /** One object for the participant's role at roleIndex (an index outside the list reads as a
        role with empty category and detail).
    */
    static juce::var professionalToJSON (const Participant& participant, int roleIndex, bool rolesAsText);

    /** A new document (no undo manager) from one entry of the service's recordings list. */
    static Rin fromJSON (const juce::var& json);

    /** A new participant (no undo manager, no default roles) from one participant object. */
    static Participant participantFromJSON (const juce::var& json);

    /** The document's flag text for a flag the service sends: "Explicit", "1", 1 or true give
        "Yes"; "NotExplicit", "0", 0 or false give "No"; anything else is kept as text.
    */
    static juce::String flagFromJSON (const juce::var& value);

private:
    RIN() = delete;
};

} // namespace brvn
