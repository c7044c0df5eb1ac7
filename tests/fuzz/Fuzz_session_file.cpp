// The session file ("sessioncfg") from its bytes, read the way the session reads it.
#include "FuzzSupport.h"

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace ondara::sessionFile;
    auto root = parse (juce::MemoryBlock (data, size));

    if (root == nullptr)
        return 0;

    auto* session = findChild (*root, "Session");

    // A missing element is added, not treated as an error, so files without a Session still reach
    // the reads and the write below.
    if (session == nullptr)
        session = root->createNewChildElement ("Session");

    auto* preferences = findChild (*root, "Preferences");

    if (preferences == nullptr)
        preferences = root->createNewChildElement ("Preferences");

    const auto texts = getChildText (*session, "Id") + getChildText (*session, "ShouldPersist")
                       + getChildText (*session, "Token") + session->getStringAttribute ("LastWindowPosition")
                       + getChildText (*preferences, "RinDirectory");

    // Writes up to 16 characters of the input's own text back as the Id, so odd characters also
    // pass through the XML writer. Shorter text is used whole.
    setChildText (*session, "Id", texts.substring (0, 16));
    (void) root->toString();
    return 0;
}
