#pragma once

namespace brvn
{
/**
    One answer of the cloud profile look-up: the public record the service keeps for a credited
    person or organisation, with the participant data it gives and the studio and publishers the
    person usually works with.

    Copies share the participant node (it is a record view); texts and the publisher list are
    copied as values.
*/
class CloudProfile
{
public:
    struct AssociatedStudio
    {
        juce::String name, country;
        juce::String sessionType; // filled by the association chooser, not by the reply
    };

    struct AssociatedPublisher
    {
        juce::String name, ipi, pro;
        juce::String split; // the share the user enters, not part of the reply
    };

    CloudProfile();
    CloudProfile (const CloudProfile&) = default;
    CloudProfile& operator= (const CloudProfile&) = default;
    ~CloudProfile() = default;

    /** Builds a record from the service's profile JSON (snake_case members, all optional).
        Anything that is not an object gives the defaults, with the participant still linked.
    */
    static CloudProfile fromJSON (const juce::var& json);

    /** The profile carried by a look-up reply: only status 200 is read; an array gives its first
        element (an empty array gives the defaults), any other value is the profile itself.
        Other statuses give the defaults.
    */
    static CloudProfile fromLookupReply (int statusCode, const juce::String& body);

    juce::String profileClass;
    bool isClaimed = false;
    Participant participant;
    AssociatedStudio associatedStudio;
    juce::Array<AssociatedPublisher> associatedPublishers;
};

} // namespace brvn
