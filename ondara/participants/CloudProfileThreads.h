#pragma once

#include "ParticipantIds.h"
#include "web/HttpRequestThread.h"

/** The participant list's three requests to the service's profile endpoints. Each is kept by
    the participant controller and started again for every request; the owner writes the inputs
    before the start and reads the results in onFinished. Every request starts from status 0, so
    0 in onFinished means that no answer arrived. A 401 runs no completion (forced logout). */

/** POST profile/lookup: a cloud profile by card number, e-mail address or name. */
class GetCloudProfileThread : public HttpRequestThread
{
public:
    explicit GetCloudProfileThread (juce::Component* owner);

    int perform() override;

    juce::String lookupKey;
    /** The profile of the last look-up answered with 200. */
    brvn::CloudProfile profile;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GetCloudProfileThread)
};

/** POST profile/invite: invites someone who has no profile yet; only the status matters. */
class InviteUserThread : public HttpRequestThread
{
public:
    explicit InviteUserThread (juce::Component* owner);

    int perform() override;

    juce::String email;
    juce::String artistName;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InviteUserThread)
};

/** GET professionals/public/<id>: the public profile a profile address points to. */
class GetParticipantFromURLThread : public HttpRequestThread
{
public:
    explicit GetParticipantFromURLThread (juce::Component* owner);

    int perform() override;

    /** The text after the last "/" of the address without its query ("" when it ends in "/"). */
    static juce::String getProfileId (const juce::URL& address);

    /** The participant properties a public profile carries, named as its reply's keys. */
    static const std::array<juce::Identifier, 5>& getProfileProperties();

    /** Writes into the participant each of the profile's properties that holds a value (is not
        blank); everything else the participant holds, its roles and references included, stays. */
    void fillIn (brvn::Participant& target) const;

    juce::URL url;
    /** Each request answered with 200 writes its five properties. */
    brvn::Participant participant { nullptr, false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GetParticipantFromURLThread)
};
