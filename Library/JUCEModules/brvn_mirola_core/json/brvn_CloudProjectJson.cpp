/*
 * Converts a recording document (Rin) to the cloud service's project JSON and back. On the way
 * out, CloudProjectJSON::fromRIN builds the recording object first, then hangs the participant
 * lists, sessions and album on it. On the way in, toRIN reads the recording and album into nodes
 * of their own, copies them into a fresh Rin, then reads the participants, numbers those without
 * an order index and only then links references to studios and publishers, because the links copy
 * those numbers. The recordLabels part supplies the known label names, from a list handed over by
 * the program or else from a file, and its locks guard that shared state.
 */
namespace brvn
{
namespace
{
using namespace cloudProjectJson;

#if BRVN_CORVINA_BUILD
// The plug-in sends dates as instants: local midnight of the day, with its offset.
void setDateProperty (juce::DynamicObject* object, const juce::Identifier& key, const juce::String& text, bool = false)
{
    object->setProperty (key, isoInstantOfDate (text));
}
#else
// A date text in the ISO form the service expects: null when empty, the empty text when it
// is not a full year-month-day date. The flag is accepted from the callers; it changes nothing.
void setDateProperty (juce::DynamicObject* object, const juce::Identifier& key, const juce::String& text, bool flag)
{
    juce::ignoreUnused (flag);
    object->setProperty (key, text.isEmpty() ? juce::var() : juce::var (isoHelpers::getISO8601FormatDate (text)));
}
#endif

// Read afresh at each call, so the "createdAt" members written below tell when the JSON was made,
// and two conversions of one record differ in them.
juce::String currentTimeISO8601() { return juce::Time::getCurrentTime().toISO8601 (true); }

// The short form of a studio. Its "id" is the order index as a number, not the participant's own
// identifier, which linkReferences matches by.
juce::var studioObject (const Participant& studio)
{
    // The raw pointer has no owner until the return statement wraps it in a juce::var, which
    // counts references. An early exit added in between would leak the object.
    auto* object = new juce::DynamicObject();
    object->setProperty ("id", integerValue (studio.order_index.get()));
    object->setProperty ("name", studio.name.get());
    object->setProperty ("city", studio.city.get());
    object->setProperty ("state", studio.state.get());
    object->setProperty ("country", studio.country.get());

    // A real array from the start, so a studio without roles is written with an empty list and not
    // with null.
    juce::Array<juce::var> roles;

    for (const auto& role : studio.roleList.getObjects())
        roles.add (role.detail.get());

    object->setProperty ("roles", roles);
    return object;
}

juce::var publisherObject (const Participant& publisher)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("id", integerValue (publisher.order_index.get()));
    object->setProperty ("name", publisher.name.get());
    object->setProperty ("pro", publisher.rights_organization.get());
    return object;
}

// Draws on three records: most members come from the album, the label from the recording, and the
// track and disc numbers from the reference that ties the two together.
juce::var albumObject (const Recording& recording, const RecordingAlbumRef& albumRef)
{
    const auto& album = albumRef.album;
    auto* object = new juce::DynamicObject();

    object->setProperty ("title", album.album_title.get());
    object->setProperty ("artistName", album.artist_name.get());
    object->setProperty ("genre", nullableText (album.genre.get()));
    // The label belongs to the recording here, and createRecordingObject sends the same field once
    // more at the top level.
    object->setProperty ("recordLabel", nullableText (recording.record_label.get()));
    object->setProperty ("catalogId", nullableText (album.catalog_id.get()));
    object->setProperty ("emails", nullableText (album.emails.get()));
    object->setProperty ("grid", nullableText (album.grid.get()));
    object->setProperty ("notes", nullableText (album.notes.get()));
    object->setProperty ("releaseDate", nullableText (album.release_date.get()));
    object->setProperty ("upcEan", nullableText (album.upc_ean.get()));
    object->setProperty ("version", nullableText (album.version.get()));
    object->setProperty ("projectId", nullableText (album.project_id.get()));
    object->setProperty ("trackNumber", nullableText (albumRef.track_number.get()));
    object->setProperty ("discNumber", nullableText (albumRef.disc_number.get()));
    object->setProperty ("hashid", nullableText (album.hashid.get()));
    object->setProperty ("id", 300);
    object->setProperty ("createdAt", currentTimeISO8601());
    return object;
}

// Fills the order index and name of every reference from the studio or publisher it names,
// matched by identifier; the first of several with one identifier wins. Entries and
// references without an identifier (-1) are never matched.
template <typename ForEachReference>
void linkReferences (const juce::Array<Participant>& participants,
                     const juce::Array<Participant>& targets,
                     ForEachReference&& forEachReference)
{
    // Holds the targets for the length of this call. The lookup hands out pointers into this map,
    // which stay valid while the second loop runs because nothing is inserted any more, but a
    // callback must not keep one after linkReferences returns.
    std::map<juce::int64, Participant> byId;

    for (const auto& target : targets)
        if (target.id.get() != -1)
            byId.emplace (target.id.get(), target);

    for (const auto& participant : participants)
        forEachReference (participant,
                          [&byId] (juce::int64 id) -> Participant*
                          {
                              // No target with -1 ever enters the map, so this answers a reference
                              // without an identifier before any search.
                              if (id == -1)
                                  return nullptr;

                              auto found = byId.find (id);
                              return found != byId.end() ? &found->second : nullptr;
                          });
}

// The entries of extras whose identifier is not among those of list, appended to list.
void appendUnseen (juce::Array<Participant>& list, const juce::Array<Participant>& extras)
{
    // Filled from list before the loop below and not extended by it, so the extras are compared
    // with the original entries only. With 5 in list and 5, 7 in extras, just 7 is appended.
    std::set<juce::int64> seen;

    for (const auto& p : list)
        seen.insert (p.id.get());

    for (const auto& extra : extras)
        if (seen.count (extra.id.get()) == 0)
            list.add (extra);
}
} // namespace

//==============================================================================
namespace CloudProjectJSONHelpers
{
// Compares whole names without regard to case, and does not trim them. An empty label is never
// reported, while with an empty list of registered labels every other label is.
bool hasUnregisteredRecordLabel (const juce::String& recordLabel, const juce::StringArray& registeredLabels)
{
    const auto label = recordLabel.toLowerCase();

    if (label.isEmpty())
        return false;

    for (const auto& registered : registeredLabels)
        if (registered.toLowerCase() == label)
            return false;

    return true;
}

juce::var createRecordingObject (const Recording& recording)
{
    auto* object = new juce::DynamicObject();
    // Takes ownership at once. The raw pointer stays usable for setting properties because json
    // keeps the object alive until it is returned.
    juce::var json (object);

    object->setProperty ("id", 0);
    object->setProperty ("title", recording.title.get());
    object->setProperty ("mainArtist", recording.artist_name.get());
    object->setProperty ("version", nullableText (recording.version.get()));
    object->setProperty ("genre", nullableText (recording.genre.get()));
    object->setProperty ("lyrics", nullableText (recording.lyrics.get()));
    object->setProperty ("keySignature", nullableText (recording.key_signature.get()));
    object->setProperty ("tempo", nullableText (recording.tempo.get()));
    object->setProperty ("timeSignature", nullableText (recording.time_signature.get()));
    object->setProperty ("recordLabel", nullableText (recording.record_label.get()));
    object->setProperty ("isrc", nullableText (recording.isrc.get()));
    object->setProperty ("iswc", nullableText (recording.iswc.get()));
    object->setProperty ("sourceFormat", nullableText (recording.source_format.get()));
    object->setProperty ("sourceSampleRate", nullableText (recording.source_samplerate.get()));
    object->setProperty ("sourceBitDepth", nullableText (recording.source_bitdepth.get()));
    object->setProperty ("mixFormat", nullableText (recording.mix_format.get()));
    object->setProperty ("mixSampleRate", nullableText (recording.mix_samplerate.get()));
    object->setProperty ("mixBitDepth", nullableText (recording.mix_bitdepth.get()));
    object->setProperty ("releaseDate", nullableText (recording.release_date.get()));
    object->setProperty ("originalArtist", nullableText (recording.original_artist.get()));
    object->setProperty ("emails", nullableText (recording.emails.get()));
    object->setProperty ("notes", nullableText (recording.notes.get()));
    object->setProperty ("privateNotes", nullableText (recording.private_notes.get()));
    object->setProperty ("hashid", nullableText (recording.hashid.get()));

#if BRVN_CORVINA_BUILD
    // The plug-in sends the moods as the one text the user typed.
    object->setProperty ("moods", nullableText (recording.moods.get()));
#endif

    // The record keeps these two flags as text. Only the exact "Yes" counts as true; an empty text
    // or "yes" gives false. createRecordingFromJSON writes the same two spellings back.
    object->setProperty ("explicit", recording.is_explicit.get() == "Yes");
    object->setProperty ("containsSamples", recording.contains_samples.get() == "Yes");
    object->setProperty ("isIndie", recording.is_indie.get());
    object->setProperty ("includesUnionSessions", recording.has_union_sessions.get());
    // The first use of the label list may read it from disk, so this line can cost a file access.
    object->setProperty ("hasUnregisteredRecordLabel",
                         hasUnregisteredRecordLabel (recording.record_label.get(), recordLabels::getAll()));

#if ! BRVN_CORVINA_BUILD
    // Stays void, which is written as null, when the text holds no moods; the first append turns
    // it into an array.
    juce::var moods;

    // Commas inside double quotes do not split: calm,"slow, low" gives two moods, the second with
    // its quotes still on.
    for (const auto& mood : juce::StringArray::fromTokens (recording.moods.get(), ",", "\""))
        moods.append (mood);

    object->setProperty ("moods", moods);
#endif

    setDateProperty (object, "dateMastered", recording.date_mastered.get(), false);
    // Replaces the plain "releaseDate" text set further up, since setting a key again overwrites
    // its value. Moving this line above that one would send the unconverted text.
    setDateProperty (object, "releaseDate", recording.release_date.get(), false);

    object->setProperty ("recordingDate", nullableText (isoHelpers::dateOrEmpty (recording.recording_date.get())));
    object->setProperty ("createdAt", currentTimeISO8601());
    object->setProperty ("duration", nullableText (recording.duration.get()));
    return json;
}

juce::var createAlbumObject (const Rin& rin)
{
    // Its own records over the document's nodes; binding creates a missing album node.
    const RecordingAlbumRef albumRef (rin.recording.albumRef.tree, nullptr);
    return albumObject (rin.recording, albumRef);
}

// Builds a recording on a fresh tree of its own. A value that is no object, or lacks a member, is
// not an error: the flags become "No" or false, and the dates and sessions stay as the new
// recording has them.
Recording createRecordingFromJSON (const juce::var& value)
{
    Recording recording (nullptr);

    // Pairs each plain text member with the field it fills. The pointers lead into the local
    // recording, so the table must not outlive it. Dates, flags and moods are left out because
    // they need a conversion of their own.
    const std::pair<const char*, juce::CachedValue<juce::String>*> texts[] = {
        { "mainArtist", &recording.artist_name },
        { "title", &recording.title },
        { "version", &recording.version },
        { "genre", &recording.genre },
        { "lyrics", &recording.lyrics },
        { "keySignature", &recording.key_signature },
        { "tempo", &recording.tempo },
        { "timeSignature", &recording.time_signature },
        { "duration", &recording.duration },
        { "recordLabel", &recording.record_label },
        { "createdAt", &recording.created_at },
        { "isrc", &recording.isrc },
        { "iswc", &recording.iswc },
        { "sourceFormat", &recording.source_format },
        { "sourceSampleRate", &recording.source_samplerate },
        { "sourceBitDepth", &recording.source_bitdepth },
        { "mixFormat", &recording.mix_format },
        { "mixSampleRate", &recording.mix_samplerate },
        { "mixBitDepth", &recording.mix_bitdepth },
    };

    for (const auto& [key, property] : texts)
        *property = memberText (value, key);

    const auto moods = value.getProperty ("moods", {});

    // Both shapes are accepted, since one build sends the moods as a list and the other as a
    // single text. A list of "calm" and "dark" becomes "calm, dark".
    if (auto* array = moods.getArray())
    {
        juce::StringArray pieces;

        for (const auto& mood : *array)
            pieces.add (textOrJsonOf (mood));

        recording.moods = pieces.joinIntoString (", ");
    }
    else
    {
        recording.moods = textOrJsonOf (moods);
    }

    recording.original_artist = memberText (value, "originalArtist");
    recording.emails = memberText (value, "emails");
    recording.notes = memberText (value, "notes");
    recording.private_notes = memberText (value, "privateNotes");
    recording.hashid = memberText (value, "hashid");
    // The cast applies to the member alone, before the choice is made, so a missing member counts
    // as false and the field ends up as "No" rather than empty.
    recording.contains_samples = (bool) value.getProperty ("containsSamples", false) ? "Yes" : "No";
    recording.is_explicit = (bool) value.getProperty ("explicit", false) ? "Yes" : "No";

    setFromDateProperty (recording.date_mastered, value, "dateMastered");
    setFromDateProperty (recording.release_date, value, "releaseDate");

    // The album travels into the recording's own nodes so that the record stays one tree.
    const auto album = createAlbumFromJSON (value);
    // copyPropertiesFrom replaces the properties of one node and leaves its children alone. The
    // reference node and the album node below it therefore each need a copy.
    recording.albumRef.tree.copyPropertiesFrom (album.tree, nullptr);
    recording.albumRef.album.tree.copyPropertiesFrom (album.album.tree, nullptr);

    recording.recording_date = memberText (value, "recordingDate");
    recording.is_indie = (bool) value.getProperty ("isIndie", false);
    recording.has_union_sessions = (bool) value.getProperty ("includesUnionSessions", false);

    // The temporary var is gone after this line, but the array it points to is shared with value,
    // which keeps it alive during the loop. A missing member or one that is no list adds no
    // sessions.
    if (auto* sessions = value.getProperty ("sessions", {}).getArray())
        for (const auto& session : *sessions)
            recording.unionSessions.add (juce::VariantConverter<UnionSession>::fromVar (session));

    return recording;
}
} // namespace CloudProjectJSONHelpers

//==============================================================================
RecordingAlbumRef createAlbumFromJSON (const juce::var& value)
{
    // Track and disc number go into the reference and the rest into the album it holds, the same
    // split that albumObject reads from.
    RecordingAlbumRef albumRef (nullptr);
    auto& album = albumRef.album;
    // The caller passes the whole project, not the album. Without an "album" member this is void,
    // and the members are then looked up in nothing instead of failing.
    const auto object = value.getProperty ("album", {});

    album.id = memberText (object, "id");
    album.album_title = memberText (object, "title");
    album.artist_name = memberText (object, "artistName");
    album.genre = memberText (object, "genre");
    albumRef.track_number = memberText (object, "trackNumber");
    albumRef.disc_number = memberText (object, "discNumber");
    album.catalog_id = memberText (object, "catalogId");
    album.emails = memberText (object, "emails");
    album.grid = memberText (object, "grid");
    album.notes = memberText (object, "notes");
    album.upc_ean = memberText (object, "upcEan");
    album.version = memberText (object, "version");
    album.project_id = memberText (object, "projectId");
    album.hashid = memberText (object, "hashid");
    setFromDateProperty (album.release_date, object, "releaseDate");
    return albumRef;
}

// Changes the target only when the member looks like a date; otherwise the target keeps the value
// it had.
void setFromDateProperty (juce::CachedValue<juce::String>& target, const juce::var& object, const char* key)
{
    const auto text = textOrJsonOf (object.getProperty (key, {}));

    if (text.isEmpty())
        return;

    // Takes the day as written, without converting time zones, because a conversion could move a
    // local midnight to the day before. "2021-03-04T00:00:00+01:00" gives "2021-03-04"; a text
    // without a "T" is taken whole.
    const auto date = text.upToFirstOccurrenceOf ("T", false, false);

    // Counts the parts between hyphens and does not look at their digits: "2021-03-04" has three
    // and is stored, "2021-03" has two and is ignored.
    if (juce::StringArray::fromTokens (date, "-", "\"").size() == 3)
        target = date;
}

juce::Array<Participant>
    parseParticipantArray (const char* key, const juce::var& value, Participant (*read) (const juce::var&))
{
    juce::Array<Participant> participants;

    // A missing member or one that is not a list gives an empty result, so older or partial input
    // needs no special case in the callers.
    if (auto* array = value.getProperty (key, {}).getArray())
        for (const auto& element : *array)
            participants.add (read (element));

    return participants;
}

// Numbers the participants that have no order index and returns the next free number, which the
// caller passes on to the next list. Indexes already present are kept.
int assignMissingOrderIndexValues (juce::Array<Participant>& participants, int next)
{
    if (participants.isEmpty())
        return juce::jmax (next, 1);

    int largest = 0;

    // The whole list is searched before any number is given out, so that a new number cannot meet
    // an index that stands later in the same list.
    for (const auto& p : participants)
        if (p.order_index.get().isNotEmpty())
            largest = juce::jmax (largest, integerValue (p.order_index.get()));

    // With next 1 and the indexes "3", "" and "", largest is 3, so the blanks become 4 and 5 and
    // the function returns 6. The 1 keeps new numbers positive whatever next is.
    auto value = juce::jmax (next, 1, largest + 1);

    for (auto& p : participants)
        if (p.order_index.get().isEmpty())
            p.order_index = juce::String (value++);

    return value;
}

//==============================================================================
juce::var CloudProjectJSON::fromRIN (const Rin& rin)
{
    using namespace CloudProjectJSONHelpers;

    auto json = createRecordingObject (rin.recording);
    // Points into json, which owns the object, so the lists added below end up in the value that
    // is returned.
    auto* object = json.getDynamicObject();
    const auto participants = rin.participantList.getObjects();

    // These two are written as empty lists when nothing falls into them, whereas the three below
    // stay void, written as null, until something is appended.
    juce::Array<juce::var> ondaraParticipants, others;
    juce::var studios, sessions, publishers;

    // Each participant goes into exactly one of the two full lists. Studios and publishers are
    // written again below in their short form, so one that is both appears in both short lists.
    for (const auto& p : participants)
        (p.isPublisher() || p.isStudio() ? ondaraParticipants : others).add (createParticipantObject (p));

    for (const auto& p : participants)
        if (p.isStudio())
            studios.append (studioObject (p));

    for (const auto& session : rin.recording.unionSessions)
        sessions.append (juce::VariantConverter<UnionSession>::toVar (session));

    for (const auto& p : participants)
        if (p.isPublisher())
            publishers.append (publisherObject (p));

    object->setProperty ("ondaraParticipants", ondaraParticipants);
    object->setProperty ("participants", others);
    object->setProperty ("studios", studios);
    object->setProperty ("sessions", sessions);
    object->setProperty ("publishers", publishers);
    object->setProperty ("album", createAlbumObject (rin));
    return json;
}

Rin CloudProjectJSON::toRIN (const juce::var& value)
{
    using namespace CloudProjectJSONHelpers;

    Rin rin (nullptr);
    const auto read = createRecordingFromJSON (value);

    // Copied node by node so that the nodes of rin stay in its document. Each call carries over
    // properties only, which is why the sessions are assigned separately.
    rin.recording.albumRef.album.tree.copyPropertiesFrom (read.albumRef.album.tree, nullptr);
    rin.recording.albumRef.tree.copyPropertiesFrom (read.albumRef.tree, nullptr);
    rin.recording.tree.copyPropertiesFrom (read.tree, nullptr);
    rin.recording.unionSessions = read.unionSessions;

    auto participants = parseParticipantArray ("participants", value, createParticipantFromJSON);

    // Read separately for each list: a participant that is both a studio and a publisher comes
    // back as two participants.
    juce::Array<Participant> studios, publishers;

    for (const auto& p : parseParticipantArray ("ondaraParticipants", value, createParticipantFromJSON))
        if (p.isStudio())
            studios.add (p);

    for (const auto& p : parseParticipantArray ("ondaraParticipants", value, createParticipantFromJSON))
        if (p.isPublisher())
            publishers.add (p);

    // The full entries read above come first and win; a short entry is added only when its
    // identifier is not among them.
    appendUnseen (studios, parseParticipantArray ("studios", value, createStudioFromJSON));
    appendUnseen (publishers, parseParticipantArray ("publishers", value, createPublisherFromJSON));

    // Runs before the linking, which copies order indexes into the references and would otherwise
    // copy blanks. The number is passed from list to list: two unnumbered participants get 1 and
    // 2, an unnumbered studio then 3 and an unnumbered publisher 4.
    auto next = assignMissingOrderIndexValues (participants, 1);
    next = assignMissingOrderIndexValues (studios, next);
    assignMissingOrderIndexValues (publishers, next);

    linkReferences (participants,
                    studios,
                    [] (const Participant& participant, auto&& findStudio)
                    {
                        // Follows each role's reference to the studio where the work was done. A
                        // reference whose studio is not found is left as it was read.
                        for (const auto& role : participant.roleList.getObjects())
                        {
                            auto ref = role.studioRef;

                            if (auto* studio = findStudio (ref.id.get()))
                            {
                                const auto sessionType = ref.role.get();
                                bool hasRole = false;

                                // Looks for the role first, so that two participants who name the
                                // same studio with the same role do not list it twice. The
                                // addition waits until this loop is over, so the list does not
                                // change while it is walked.
                                for (const auto& studioRole : studio->roleList.getObjects())
                                    hasRole = hasRole || studioRole.detail.get() == sessionType;

                                if (! hasRole)
                                    studio->roleList.addObject (ParticipantRole ("Studio", sessionType));

                                ref.order_index = studio->order_index.get();
                                ref.name = studio->name.get();
                            }
                        }
                    });

    // Publishers only need their references filled in; unlike studios, they take on no role from
    // the participants that name them.
    linkReferences (participants,
                    publishers,
                    [] (const Participant& participant, auto&& findPublisher)
                    {
                        for (auto ref : participant.publisherRefList.getObjects())
                        {
                            if (auto* publisher = findPublisher (ref.id.get()))
                            {
                                ref.order_index = publisher->order_index.get();
                                ref.name = publisher->name.get();
                            }
                        }
                    });

    // Emptied first so that the document holds exactly the three lists, in the fixed order
    // participants, studios, publishers, and not sorted by order index.
    rin.participantList.clear();

    for (const auto* list : { &participants, &studios, &publishers })
        for (const auto& p : *list)
            rin.participantList.addObject (p);

    return rin;
}

//==============================================================================
namespace recordLabels
{
juce::StringArray LabelList::getAll()
{
    const juce::ScopedLock sl (lock);

    // The file is read until it has yielded at least one line, then never again, so later edits to
    // it go unnoticed during the run. A missing or empty file is tried again at each call.
    if (labels.isEmpty() && file.existsAsFile())
        labels.addLines (file.loadFileAsString());

    // Returned by value, with the copy made while the lock is still held, so callers can use it
    // without locking.
    return labels;
}

juce::File getLabelFile()
{
#ifdef BRVN_RECORD_LABEL_DIR
    return juce::File (BRVN_RECORD_LABEL_DIR).getChildFile ("RecordLabels.txt");
#else
    return juce::File (filepaths::mirolaAppData).getChildFile ("RecordLabels.txt");
#endif
}

namespace
{
struct HandedOverList
{
    juce::CriticalSection lock;
    juce::StringArray names;
    // Kept apart from names so that an empty list handed over on purpose still counts and does not
    // fall back to the file.
    bool isSet = false;
};

HandedOverList& handedOverList()
{
    // Created at the first call, which C++ makes safe between threads, so it is ready even for
    // callers that run during static initialisation.
    static HandedOverList list;
    return list;
}
} // namespace

// A handed-over list takes precedence, even after the file has been read, because it is checked at
// every call. The inner block releases its lock before the file is touched, so a slow disk does
// not hold up useList.
juce::StringArray getAll()
{
    {
        auto& handedOver = handedOverList();
        const juce::ScopedLock sl (handedOver.lock);

        if (handedOver.isSet)
            return handedOver.names;
    }

    // Built only when a call first gets this far; a program that hands over its list beforehand
    // never looks for the file.
    static LabelList list (getLabelFile());
    return list.getAll();
}

// Replaces any list handed over earlier, and getAll answers from the new one from then on. Names
// and flag change under one lock, so no reader sees one without the other.
void useList (juce::StringArray names)
{
    auto& handedOver = handedOverList();
    const juce::ScopedLock sl (handedOver.lock);
    handedOver.names = std::move (names);
    handedOver.isSet = true;
}
} // namespace recordLabels

} // namespace brvn
