/*
 * Converts a participant to and from its camelCase object in a cloud project, and builds studio
 * and publisher participants from their own JSON objects. createParticipantObject writes
 * references to studios and publishers as order indexes, while the readers put studioId and
 * publisherId into the id of the references and set no name or order index there. The small
 * helpers in front settle the many shapes a value can come in (text, number, bool, null) before it
 * reaches the document. The readers return new participants without an undo manager and share no
 * state between calls.
 */
namespace brvn::CloudProjectJSONHelpers
{
namespace
{
using namespace cloudProjectJson;

// An unset share becomes a void var, which prints as null, so it stays distinct from a stored "0",
// which goes as 0.0. Narrowing to float shows in the number sent: "33.3" leaves as about
// 33.2999992.
juce::var splitPercentage (const juce::String& split)
{
    if (split.isEmpty())
        return {};

    // The service stores the share as a 32-bit float.
    return (double) (float) split.getDoubleValue();
}

// The share as the document keeps it: the float's value with at most six significant digits,
// then exactly two decimals (cut, not rounded): 50 -> 50.00, 33.3 -> 33.30, 12.345 -> 12.34.
juce::String splitText (const juce::var& value)
{
    // Anything that is neither text nor a number keeps this 0.0 and ends as "0.00".
    double number = 0.0;

    if (value.isString())
        number = value.toString().getDoubleValue();
    else if (value.isInt() || value.isInt64() || value.isDouble())
        number = (double) value;

    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%g", (double) (float) number);
    juce::String text (buffer);

    // A value without a dot is a whole number in %g form, so 50 prints as "50" and only needs
    // ".00" added.
    const auto dot = text.indexOfChar ('.');

    if (dot < 0)
        return text + ".00";

    const auto decimals = text.length() - dot - 1;

    if (decimals == 1)
        return text + "0";

    // The end index is exclusive, so dot + 3 keeps the dot and two digits: in "12.345" the dot is
    // at 2 and substring (0, 5) gives "12.34".
    return decimals > 2 ? text.substring (0, dot + 3) : text;
}

// Only a real bool is mapped here. Other values go on to textOrJsonOf without the 0/1 mapping that
// RIN::flagFromJSON does. The writer later compares the stored text with exactly "Yes".
juce::String flagText (const juce::var& value)
{
    if (value.isBool())
        return (bool) value ? "Yes" : "No";

    return textOrJsonOf (value);
}

// Decides whether a role names a studio at all. A missing or null id, an empty text and a numeric
// 0 mean none; every other value, the text "0" included, counts as an id.
bool isZeroStudioId (const juce::var& id)
{
    if (id.isVoid() || id.isUndefined())
        return true;

    if (id.isString())
        return id.toString().isEmpty();

    if (id.isInt() || id.isInt64() || id.isDouble())
        return (double) id == 0.0;

    return false;
}

// A role this version's catalogue lacks (sent by a newer version, or a user's own role) keeps
// the texts it came with, as an uncatalogued role; without a category of its own it takes the
// one the RIN reader gives such roles. A role without a detail carries no role to keep.
ParticipantRole readRole (const juce::String& category, const juce::String& detail)
{
    // An empty userFacingValue in the result means the catalogue has no such role. When there is
    // one, the catalogue's own category and text replace those that came in.
    const auto entry = rin1p1::roles::getRoleWithUserFacingValue (detail, category);

    if (entry.userFacingValue.isNotEmpty())
        return ParticipantRole (entry.category, entry.userFacingValue);

    // The caller still adds this empty role to the list, so a studio sent with it is kept, but
    // createParticipantObject writes no role whose detail is empty.
    if (isBlank (detail))
        return ParticipantRole (juce::String(), juce::String());

    return ParticipantRole (isBlank (category) ? rinXml::unlistedRoleCategory : category, detail);
}

void readPlace (Participant& participant, const juce::var& value)
{
    // A missing id, or a value that is no object, reads as -1.
    participant.id = (juce::int64) value.getProperty ("id", -1);
    participant.name = memberText (value, "name");
    participant.country = memberText (value, "country");
    participant.state = memberText (value, "state");
    participant.city = memberText (value, "city");
}
} // namespace

//==============================================================================
juce::var createParticipantObject (const Participant& participant)
{
    // The var takes shared ownership of the reference-counted object at once, so the raw pointer
    // stays valid for as long as json lives.
    auto* object = new juce::DynamicObject();
    juce::var json (object);
    const auto roles = participant.roleList.getObjects();

    // One Organization role anywhere in the list is enough here, whereas RIN::toJSON looks only at
    // the first role. A participant with Producer first and Publishing Company second is an
    // organization in this JSON and a professional in the other, unless a stated kind settles it.
    bool isOrganization = participant.isStudio();

    for (const auto& role : roles)
        isOrganization = isOrganization || role.category.get() == "Organization";

    // A band its file credited as an organisation, a person holding a company's role.
    isOrganization = participant.getStatedKind().value_or (isOrganization);

    // Both members carry the order index, because studioId and publisherId below also refer to
    // participants by order index. The participant's own id is not written.
    object->setProperty ("id", nullableInteger (participant.order_index.get()));
    object->setProperty ("orderIndex", nullableInteger (participant.order_index.get()));
    object->setProperty ("socialLastFour", nullableInteger (participant.ssn.get()));
    object->setProperty ("type", isOrganization ? "organization" : "professional");
    object->setProperty ("email", nullableText (participant.email.get()));
    object->setProperty ("creditedName", nullableText (participant.name.get()));
    object->setProperty ("legalName", nullableText (participant.legal_name.get()));
    object->setProperty ("address", nullableText (participant.getSingleLineAddress()));
    object->setProperty ("city", nullableText (participant.city.get()));
    object->setProperty ("state", nullableText (participant.state.get()));
    object->setProperty ("postalCode", nullableText (participant.post_code.get()));
    object->setProperty ("country", nullableText (participant.country.get()));
    object->setProperty ("notes", nullableText (participant.notes.get()));
    object->setProperty ("otherAliases", nullableText (participant.other_aliases.get()));
    object->setProperty ("ipn", nullableText (participant.ipn.get()));
    object->setProperty ("isni", nullableText (participant.isni.get()));
    object->setProperty ("address1", nullableText (participant.address1.get()));
    object->setProperty ("address2", nullableText (participant.address2.get()));
    object->setProperty ("participationDate", nullableText (participant.participation_date.get()));
    object->setProperty ("participationCountry", nullableText (participant.country_of_performance.get()));
    object->setProperty ("phone", nullableText (participant.phone.get()));
    object->setProperty ("ipiCae", nullableText (participant.ipi_cae.get()));
    object->setProperty ("manager", nullableText (participant.manager.get()));
    object->setProperty ("attorney", nullableText (participant.attorney.get()));
    object->setProperty ("appleArtistId", nullableText (participant.apple_artist_id.get()));
    // The comparison is exact, so an empty flag or a lower-case "yes" goes as false.
    object->setProperty ("isFeatured", participant.is_featured.get() == "Yes");
    object->setProperty ("isCredited", participant.is_credited.get() == "Yes");

    const auto birthDate = participant.birth_date.get();
#if BRVN_CORVINA_BUILD
    object->setProperty ("dateOfBirth", isoInstantOfDate (birthDate));
#else
    // An unset date goes as null instead of passing through the formatter.
    object->setProperty ("dateOfBirth",
                         birthDate.isEmpty() ? juce::var() : juce::var (isoHelpers::getISO8601FormatDate (birthDate)));
#endif

    // Left void on purpose of the format: the first append turns it into an array, and with no
    // role to write it prints as null, not as []. Any other starting value would become the first
    // element.
    juce::var roleObjects;

    for (const auto& role : roles)
    {
        const auto detail = role.detail.get();

        if (detail.isEmpty())
            continue;

        auto category = role.category.get();

        // A role stored without a category gets the one the catalogue lists for its detail alone.
        if (category.isEmpty())
            category = rin1p1::roles::getRoleWithUserFacingValue (detail, {}).category;

        // The studio object is written for each role, with or without a studio; the reader decides
        // by studioId whether there is one.
        auto* studio = new juce::DynamicObject();
        studio->setProperty ("studioId", nullableInteger (role.studioRef.order_index.get()));
        studio->setProperty ("sessionType", nullableText (role.studioRef.role.get()));

        auto* roleObject = new juce::DynamicObject();
        roleObject->setProperty ("category", category);
        // The JSON says "Programming" where the document says "Programmer".
        // createParticipantFromJSON turns it back, so the two places must change together.
        roleObject->setProperty ("detail", detail == "Programmer" ? juce::String ("Programming") : detail);
        roleObject->setProperty ("studio", juce::var (studio));
        roleObjects.append (juce::var (roleObject));
    }

    object->setProperty ("roles", roleObjects);

    juce::var publishers;

    for (const auto& ref : participant.publisherRefList.getObjects())
    {
        auto* publisher = new juce::DynamicObject();
        publisher->setProperty ("publisherId", nullableInteger (ref.order_index.get()));
        publisher->setProperty ("splitPercentage", splitPercentage (ref.split.get()));
        publishers.append (juce::var (publisher));
    }

    object->setProperty ("publishers", publishers);
    object->setProperty ("avatarUrl", "");
    return json;
}

// The "type" and "address" members are not read: the kind is worked out again from the roles, and
// the single-line address is composed from other fields. Missing members fall back to defaults
// instead of failing.
Participant createParticipantFromJSON (const juce::var& value)
{
    Participant participant (nullptr, false);

    participant.id = (juce::int64) value.getProperty ("id", -1);
    participant.name = memberText (value, "creditedName");
    participant.legal_name = memberText (value, "legalName");
    participant.email = memberText (value, "email");
    participant.is_featured = flagText (value.getProperty ("isFeatured", ""));
    participant.ssn = memberText (value, "socialLastFour");

    // The table holds pointers because assigning to a CachedValue writes through to the
    // participant's tree; a copy of the value would not.
    const std::pair<const char*, juce::CachedValue<juce::String>*> texts[] = {
        { "city", &participant.city },
        { "state", &participant.state },
        { "country", &participant.country },
        { "notes", &participant.notes },
        { "ipn", &participant.ipn },
        { "isni", &participant.isni },
        { "address1", &participant.address1 },
        { "address2", &participant.address2 },
        { "phone", &participant.phone },
        { "manager", &participant.manager },
        { "attorney", &participant.attorney },
        { "postalCode", &participant.post_code },
        { "otherAliases", &participant.other_aliases },
        { "participationDate", &participant.participation_date },
        { "participationCountry", &participant.country_of_performance },
        { "ipiCae", &participant.ipi_cae },
        { "appleArtistId", &participant.apple_artist_id },
    };

    for (const auto& [key, property] : texts)
        *property = memberText (value, key);

    participant.is_credited = flagText (value.getProperty ("isCredited", ""));

    const auto birthDate = memberText (value, "dateOfBirth");

    if (birthDate.isNotEmpty())
    {
        // Cuts an instant to its date: "1980-05-17T00:00:00Z" becomes "1980-05-17". Only the
        // number of parts is checked, so "1980-05" is dropped while a partial "1980--" has three
        // parts and is kept.
        const auto date = birthDate.upToFirstOccurrenceOf ("T", false, false);

        if (juce::StringArray::fromTokens (date, "-", "\"").size() == 3)
            participant.birth_date = date;
    }

    // -1 stands for no index, as a number or as text, and is also the default for a missing
    // member. In these cases the property is left untouched instead of storing "-1".
    const auto orderIndex = value.getProperty ("orderIndex", -1);
    const bool isMinusOne =
        orderIndex.isString()
            ? orderIndex.toString() == "-1"
            : ((orderIndex.isInt() || orderIndex.isInt64() || orderIndex.isDouble()) && (double) orderIndex == -1.0);

    if (! isMinusOne)
        participant.order_index = textOrJsonOf (orderIndex);

    // The var returned here is a temporary, but it shares its array with value, so the pointer
    // holds for the whole loop.
    if (auto* roles = value.getProperty ("roles", {}).getArray())
    {
        for (const auto& element : *roles)
        {
            const auto category = memberText (element, "category");
            auto detail = memberText (element, "detail");

            // These two names must be translated before readRole, which looks the detail up by the
            // document's own wording. "Publisher" has no counterpart in the writer, so it goes out
            // again as "Publishing Company".
            if (detail == "Programming")
                detail = "Programmer";
            else if (detail == "Publisher")
                detail = "Publishing Company";

            auto role = readRole (category, detail);

            const auto studio = element.getProperty ("studio", {});
            const auto studioId = studio.getProperty ("studioId", {});

            if (! isZeroStudioId (studioId))
            {
                // Copying the properties fills the role's existing studio node instead of
                // replacing it. Only a missing sessionType becomes "Production" here.
                ParticipantStudioRef ref (nullptr);
                ref.id = (juce::int64) studioId;
                ref.role = studio.hasProperty ("sessionType") ? textOrJsonOf (studio["sessionType"])
                                                              : juce::String ("Production");
                role.studioRef.tree.copyPropertiesFrom (ref.tree, nullptr);
            }

            participant.roleList.addObject (role);
        }
    }

    if (auto* publishers = value.getProperty ("publishers", {}).getArray())
    {
        for (const auto& element : *publishers)
        {
            ParticipantPublisherRef ref (nullptr);
            ref.id = (juce::int64) element.getProperty ("publisherId", -1);
            // A missing share arrives as "" and is stored as "0.00", not left empty.
            ref.split = splitText (element.getProperty ("splitPercentage", ""));
            participant.publisherRefList.addObject (ref);
        }
    }

    return participant;
}

// A studio is a participant whose single role has the category "Studio" and the session type as
// its detail; an empty or missing session type becomes "Production".
Participant createStudioFromJSON (const juce::var& value)
{
    Participant studio (nullptr, false);
    readPlace (studio, value);

    auto sessionType = memberText (value, "sessionType");

    if (sessionType.isEmpty())
        sessionType = "Production";

    studio.roleList.clear();
    studio.roleList.addObject (ParticipantRole ("Studio", sessionType));
    return studio;
}

Participant createPublisherFromJSON (const juce::var& value)
{
    Participant publisher (nullptr, false);
    readPlace (publisher, value);

    const auto group = rin1p1::roles::getRolesForGroup ("Publisher");

    // The role is the first one the catalogue lists in the group "Publisher". The check guards
    // getReference (0), and with an empty group the participant is returned without a role being
    // set.
    if (! group.isEmpty())
    {
        publisher.roleList.clear();
        publisher.roleList.addObject (
            ParticipantRole (group.getReference (0).category, group.getReference (0).userFacingValue));
    }

    return publisher;
}

} // namespace brvn::CloudProjectJSONHelpers
