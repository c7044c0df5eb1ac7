#pragma once

/** Small element look-ups shared by the RIN readers and writers. Tags compare ignoring case
    (other producers' files vary), and the first matching child wins; texts are taken whole,
    untrimmed, as getAllSubText gives them. */
namespace brvn::rinXml
{
using safeXml::Element;

/** The first child element whose tag equals the name ignoring case, or none. */
Element firstChild (Element parent, const char* tagName);

/** The next sibling element (after this one) whose tag equals the name ignoring case. */
Element nextSibling (Element element, const char* tagName);

/** The next sibling with the element's own tag (ignoring case): in a walk over the children of
    one tag, the same as nextSibling with that tag. */
Element nextOfSameTag (Element element);

/** Every child element with that tag (ignoring case), in document order. */
std::vector<Element> childrenNamed (Element parent, const char* tagName);

/** The element at the end of a "/" path of tags (ignoring case, first match per step), or none. */
Element atPath (Element parent, const char* path);

/** All text below the element; "" for none. */
juce::String textOf (Element element);

/** The element of a list that a recording's references name: the first child of that tag
    whose referenceTag token one of the recording's linkTag elements gives ("W2" in a
    SoundRecordingMusicalWorkReference names the MusicalWork whose MusicalWorkReference is "W2").
    Where the recording names none, the list's first element, as for a file that links nothing;
    where it names none the list holds, the list's only element, else none (it belongs to another
    recording). */
Element referencedChild (Element list,
                         const char* tagName,
                         const char* referenceTag,
                         Element recording,
                         const char* linkTag);

/** The sessions of a SessionList that belong to the recording: those its
    SoundRecordingSessionReference elements name, and those whose SessionSoundRecordingReference
    names its ResourceReference. A session linked to no recording either way belongs to it
    where the file has one recording only or links no session at all, as every session of a
    file that links nothing. In document order. */
std::vector<Element> sessionsOf (Element sessionList, Element recording, int numRecordings);

/** Which equipment of a file belongs to the recording whose sessions (sessionsOf) are given:
    the pieces its sessions name by SessionEquipmentReference, and those no session names at all
    (every piece of a file that links none). A piece only other recordings' sessions name is
    theirs. */
class EquipmentOfRecording
{
public:
    EquipmentOfRecording (Element sessionList, const std::vector<Element>& recordingSessions);

    /** Whether the Equipment element, by its EquipmentReference, belongs to the recording. */
    bool includes (Element equipment) const;

private:
    std::set<juce::String> named, namedByRecording;
};

/** Every identifier element of that tag of the parent (SoundRecordingId, PartyId,
    MusicalWorkId, ProjectId), the current ones first: those marked IsReplaced="true" come after
    all others, each group in document order. */
std::vector<Element> identifiersOf (Element parent, const char* idTag);

/** The first non-empty text of a child of that tag ("ISRC") in the parent's identifiers of
    idTag, current ones first; "" for none. */
juce::String identifierText (Element parent, const char* idTag, const char* tagName);

/** The same from identifiers already listed by identifiersOf: a party list of thousands asks
    several tags of each party's identifiers. */
juce::String identifierText (const std::vector<Element>& identifiers, const char* tagName);

/** The text of the first child of that name (or of a "/" path); "" when missing. */
juce::String childText (Element parent, const char* tagName);
juce::String pathText (Element parent, const char* path);

/** A value whose schema type collapses white space (a reference, a boolean, a number, a
    duration, a date-time): XML white space around it dropped and each run of it inside made one
    space, so that " P1\n" names the party P1. Names and other texts keep theirs (textOf). */
juce::String collapsed (const juce::String& text);
juce::String tokenOf (Element element);
juce::String childToken (Element parent, const char* tagName);
juce::String pathToken (Element parent, const char* path);
/** True when tokenOf the element is the token, a token without white space; the usual single
    block of text is compared without a copy. */
bool hasToken (Element element, const char* token);

/** The value of the first attribute named exactly so, or "". */
juce::String attributeValue (Element element, const char* attributeName);

/** Parses a text as JSON; anything that is not JSON gives a void var. */
juce::var parseJson (const juce::String& text);

/** A member as text: "" when missing, null, or when the value is not an object. */
juce::String memberText (const juce::var& json, const juce::String& name);

/** Appends a child element holding the text. */
juce::XmlElement* addTextElement (juce::XmlElement& parent, const juce::String& tagName, const juce::String& text);

/** True for an xs:integer lexical form (optional sign, digits). */
bool isXsInteger (const juce::String& text);

/** True for an xs:decimal lexical form (optional sign, digits with at most one point). */
bool isXsDecimal (const juce::String& text);

/** An xs:boolean: "true", "false", "1" or "0", with XML white space around it allowed (the
    schema collapses it). Anything else, an empty text included, is no boolean: nullopt, and
    the readers then take the value as not given. */
std::optional<bool> xsBoolean (const juce::String& text);

/** The element's text as an xs:boolean; nullopt for a missing element or another text. */
std::optional<bool> xsBoolean (Element element);

/** "Yes" or "No", as the model stores a flag. */
const juce::var& yesOrNo (bool yes);

/** True for YYYY-MM-DD with digits only (the schema's date pattern in full form). */
bool isIsoDigitsDate (const juce::String& text);

/** True for the schema's date: YYYY, YYYY-MM or YYYY-MM-DD, digits only. */
bool isRinDate (const juce::String& text);

/** A date as a file holds it: isoHelpers::rinDate, a year, a year and month or a whole date
    ("2020-1-2" gives "2020-01-02", "1990-05-" of earlier versions "1990-05"); "" when the text
    gives no schema date. */
juce::String dateForFile (const juce::String& date);

/** A date in the JSON comments of a file, written and read: its schema form where it has one,
    "" for a text with a part left empty before a given one, else the text in YYYY-MM-DD as
    earlier versions wrote it (isoHelpers::getISO8601FormatDate). */
juce::String commentDate (const juce::String& date);
} // namespace brvn::rinXml
