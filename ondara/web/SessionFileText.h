#pragma once

#include <brvn_rin/brvn_rin.h>

/** The session file's text ("sessioncfg"), apart from the session that uses it: reading it
    needs no credential store and no file system, so it can be tested and fuzzed on its own. */
namespace ondara::sessionFile
{
/** The document in the file's bytes, or nullptr when they are not a well-formed XML document
    (UTF-8 or UTF-16 with a byte-order mark, no DOCTYPE): a half-written file starts a new
    session rather than being read in part. Whatever the root holds is kept. */
std::unique_ptr<juce::XmlElement> parse (juce::MemoryBlock bytes);

/** The same for the file; nullptr when it is missing or not a regular file (a pipe or a device
    is refused unopened, so reading the session can never block). */
std::unique_ptr<juce::XmlElement> read (const juce::File& file);

/** The first child element of that name, compared ignoring case; nullptr when none. */
juce::XmlElement* findChild (const juce::XmlElement& parent, juce::StringRef name);

/** All text content of the named child; "" when there is none. */
juce::String getChildText (const juce::XmlElement& parent, juce::StringRef name);

/** Finds or creates the named child and gives it exactly one text node. */
void setChildText (juce::XmlElement& parent, juce::StringRef name, const juce::String& text);
} // namespace ondara::sessionFile
