/*
 * Checks where the badge sits and how it behaves over time, using a real window and the Desktop's
 * animator. The second test shows badges in sequence on one manager, so each step starts from the
 * state the previous one left. Waiting is done by pumping messages, which the slide and the fade
 * need in order to advance.
 */
#include "ParticipantTestFixture.h"

namespace participantTests
{
class ParticipantBadgesTest final : public juce::UnitTest
{
public:
    ParticipantBadgesTest() : juce::UnitTest ("Participant badges", "participants") {}

    void runTest() override
    {
        beginTest ("badge rectangles");
        {
            expectEquals (str (ParticipantBadgeManager::getBadgeBounds (200, 300)), str ({ 30, 245, 140, 35 }));
            // With 40 pixels of margins only 10 remain, which is below the usual height of 35.
            expectEquals (ParticipantBadgeManager::getBadgeBounds (200, 50).getHeight(), 10);
            // The 940 pixels between the margins are capped at 300.
            expectEquals (str (ParticipantBadgeManager::getBadgeBounds (1000, 700)), str ({ 30, 645, 300, 35 }));
        }

        beginTest (
            "the linked badge: one line, centred, never animated; invitation badges slide in and fade ten seconds later");
        {
            ScopedProgramLook look;
            brvn::widgetTests::TestWindow window (600, 300);
            ParticipantBadgeManager manager;
            window.addAndMakeVisible (manager);
            manager.setBounds (window.getLocalBounds());
            window.show();
            auto& animator = juce::Desktop::getInstance().getAnimator();

            manager.showBadge (ParticipantBadgeType::linkedToCloudProfile);
            expect (manager.badge->subtitleLabel == nullptr);
            // The badge is 300 by 35 here: the icon column leaves 265 pixels, and 35 / 2 - 12
            // gives y = 5.
            expectEquals (str (manager.badge->titleLabel->getBounds()), str ({ 35, 5, 265, 25 }));
            expect (! animator.isAnimating (manager.badge.get()));
            expect (! manager.isTimerRunning());

            manager.showBadge (ParticipantBadgeType::inviteSent);
            // This pointer holds until the next showBadge, which destroys the badge it points to.
            auto* first = manager.badge.get();
            expectEquals (first->titleLabel->getText(), juce::String ("No profile found, invite sent."));
            expectEquals (first->subtitleLabel->getText(), juce::String ("Enter Manually."));
            expectEquals (first->getX(), 30 - 300, "starts left of its place");
            expect (animator.isAnimating (first));
            expect (manager.isTimerRunning());
            expectEquals (manager.getTimerInterval(), 10000);

            // 400 ms outlasts the slide of 250 ms, so the badge has reached its final bounds.
            brvn::testing::pumpFor (400);
            expectEquals (str (manager.badge->getBounds()), str (ParticipantBadgeManager::getBadgeBounds (600, 300)));
            saveScreenshot (window, "participant_badge_invite_sent");

            // A second badge within the ten seconds restarts the sequence.
            manager.showBadge (ParticipantBadgeType::inviteNotSent);
            expectEquals (manager.badge->titleLabel->getText(),
                          juce::String ("No profile found, invite could not be sent."));
            expectEquals (manager.badge->subtitleLabel->getText(), juce::String ("Enter manually."));
            expect (manager.isTimerRunning());

            // Calling the callback directly spares the test the real wait; the 1300 ms below
            // outlast the fade of 1000 ms.
            manager.timerCallback(); // as the ten seconds run out
            expect (! manager.isTimerRunning(), "the fade starts once");
            brvn::testing::pumpFor (1300);
            expect (manager.badge != nullptr);
            expect (manager.badge->getAlpha() < 0.05f, "faded, still a child");

            // A link made while an invitation badge waits for its fade is never faded.
            manager.showBadge (ParticipantBadgeType::inviteSent);
            // This replaces the badge while its slide has barely begun, so it covers both the
            // cancelled animation and the stopped timer.
            manager.showBadge (ParticipantBadgeType::linkedToCloudProfile);
            expect (! manager.isTimerRunning());
            expect (! animator.isAnimating (manager.badge.get()));
            expectEquals (manager.badge->getAlpha(), 1.0f);
        }
    }
};

// Constructing a juce::UnitTest registers it, so this static object is what lets a test runner
// find the class.
static ParticipantBadgesTest participantBadgesTest;
} // namespace participantTests
