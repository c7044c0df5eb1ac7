#pragma once

// What the publishing tests share: RIN files written with the RIN writer into a test folder,
// small real pictures, and reading the stand-in's journal.

#include <brvn_mirola_core/brvn_mirola_core.h>
#include <brvn_rin/brvn_rin.h>

#include "shell/ShellTestHelpers.h"
#include "web/WebTestFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondara::testing
{
struct TrackSpec
{
    juce::String title, artist, albumTitle, albumArtist;
    juce::String trackNumber, discNumber, releaseDate;
    juce::StringArray participants; // each a producer
};

inline brvn::Rin makeDocument (const TrackSpec& spec)
{
    brvn::Rin rin (nullptr);
    auto& recording = rin.recording;
    recording.title = spec.title;
    recording.artist_name = spec.artist;
    recording.release_date = spec.releaseDate;
    recording.albumRef.track_number = spec.trackNumber;
    recording.albumRef.disc_number = spec.discNumber;
    recording.albumRef.album.album_title = spec.albumTitle;
    recording.albumRef.album.artist_name = spec.albumArtist;
    recording.albumRef.album.release_date = spec.releaseDate;

    int order = 1;

    for (const auto& name : spec.participants)
    {
        brvn::Participant participant (nullptr, false);
        participant.order_index = juce::String (order++);
        participant.name = name;
        participant.roleList.addObject (brvn::ParticipantRole ("Production", "Producer"));
        rin.participantList.addObject (participant);
    }

    return rin;
}

/** The recording JSON the upload thread posts for a typical track of a label (sixteen people
    with their details and roles, a label, a publisher and a distributor, the
    album), public and unlocked: what the service then keeps is about 14 KB, as of a real
    upload. */
inline std::string realUploadJson (const juce::String& userId)
{
    auto rin = makeDocument ({ "Midnight Song", "Ann Artist", "Sky Lines", "Ann Artist", "1", "1", "2026-01-15", {} });
    const char* const roles[][2] = { { "Performer", "Lead Vocals" },
                                     { "Performer", "Guitar" },
                                     { "Performer", "Bass" },
                                     { "Performer", "Drums" },
                                     { "Performer", "Keyboards" },
                                     { "Performer", "Backing Vocals" },
                                     { "Performer", "Strings" },
                                     { "Performer", "Percussion" },
                                     { "Performer", "Saxophone" },
                                     { "Production", "Producer" },
                                     { "Production", "Co-Producer" },
                                     { "Engineering", "Recording Engineer" },
                                     { "Engineering", "Mixing Engineer" },
                                     { "Engineering", "Mastering Engineer" },
                                     { "Songwriter", "Composer" },
                                     { "Songwriter", "Lyricist" } };
    int order = 1;

    for (int i = 0; i < (int) std::size (roles); ++i)
    {
        brvn::Participant person (nullptr, false);
        const auto n = juce::String (i + 1);
        person.order_index = juce::String (order++);
        person.name = "Person " + n + " Example";
        person.legal_name = "Person " + n + " Legal Example";
        person.isni = "00000001234567" + n.paddedLeft ('0', 2);
        person.ipi_cae = "000" + n.paddedLeft ('0', 8);
        person.email = "person" + n + "@label.example";
        person.phone = "+1 555 0100 " + n;
        person.address1 = n + " Studio Road";
        person.city = "Nashville";
        person.state = "TN";
        person.post_code = "37203";
        person.country = "US";
        person.is_credited = "Yes";
        person.roleList.addObject (brvn::ParticipantRole (roles[i][0], roles[i][1]));

        if (i % 3 == 0)
            person.roleList.addObject (brvn::ParticipantRole ("Songwriter", "Lyricist"));

        rin.participantList.addObject (person);
    }

    const auto organisationCategory = brvn::rin1p1::roles::getCategoriesForMetaCategory ("Organization")[0];

    for (auto* name : { "Sky Records", "Sky Publishing", "North Distribution" })
    {
        brvn::Participant organisation (nullptr, false);
        organisation.order_index = juce::String (order++);
        organisation.name = name;
        organisation.email = "office@sky.example";
        organisation.address1 = "1 Music Row";
        organisation.city = "Nashville";
        organisation.country = "US";
        organisation.roleList.addObject (brvn::ParticipantRole (organisationCategory, name));
        rin.participantList.addObject (organisation);
    }

    for (auto* tree : { &rin.recording.tree, &rin.recording.albumRef.album.tree })
        for (auto* flag : { "is_public", "is_searchable", "is_viewable" })
            tree->setProperty (flag, "1", nullptr);

    return brvn::json::toString (brvn::RIN::toJSON (rin, true, true, userId)).toStdString();
}

inline juce::File writeRinFile (const juce::File& folder, const juce::String& fileName, const TrackSpec& spec)
{
    const auto file = folder.getChildFile (fileName);
    brvn::RinXmlEncoder::writeToFile (makeDocument (spec), file);
    return file;
}

/** A small PNG of one colour. */
inline juce::File
    writePicture (const juce::File& folder, const juce::String& fileName, juce::Colour colour, int size = 24)
{
    juce::Image image (juce::Image::RGB, size, size, true);
    image.clear (image.getBounds(), colour);
    const auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

/** The file's bytes, to tell whether a file was written. */
inline juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

/** "METHOD path-after-/api/" for every request of the journal, oldest first. */
inline juce::StringArray journalLines (const brvn::standin::CloudStandIn& service)
{
    juce::StringArray lines;

    for (const auto& request : service.journal())
        lines.add (str (request.method) + " " + str (request.path).fromFirstOccurrenceOf ("/api/", false, false));

    return lines;
}

inline juce::String partText (const brvn::standin::RecordedRequest& request, const std::string& name)
{
    auto* part = request.part (name);
    return part != nullptr ? str (part->content) : juce::String ("<missing>");
}

/** Mouse and keys as the window system delivers them to the target's window, after scrolling
    the target into view as a user would. */
struct WindowInput
{
    static void scrollIntoView (juce::Component& target)
    {
        if (auto* viewport = target.findParentComponentOfClass<juce::Viewport>())
        {
            if (auto* page = viewport->getViewedComponent())
            {
                const auto area = page->getLocalArea (&target, target.getLocalBounds());
                const auto view = viewport->getViewArea();

                if (! view.contains (area))
                    viewport->setViewPosition (view.getX(), juce::jmax (0, area.getCentreY() - view.getHeight() / 2));
            }
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    static void send (juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons)
    {
        if (auto* peer = target.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    peer->getComponent().getLocalPoint (&target, position).toFloat(),
                                    buttons,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    time() += 400);
    }

    static void click (juce::Component& target, juce::Point<int> position)
    {
        scrollIntoView (target);
        send (target, position, {});
        send (target, position, juce::ModifierKeys::leftButtonModifier);
        send (target, position, {});
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }

    static void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }

    /** Clicks the field, then types into it through its window. */
    static void type (juce::Component& field, const juce::String& text)
    {
        click (field);

        // A box that has just closed hands the focus back on a later turn: click again then.
        for (int attempt = 0; attempt < 5 && ! field.hasKeyboardFocus (true); ++attempt)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            click (field);
        }

        if (auto* peer = field.getPeer())
            for (auto c : text)
                peer->handleKeyPress (juce::KeyPress ((int) c, juce::ModifierKeys(), c));

        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }

    static juce::int64& time()
    {
        static juce::int64 t = juce::Time::currentTimeMillis();
        return t;
    }
};

/** Waits until the upload's file page has read the files just chosen (behind its progress
    window) and built its rows. */
template <typename FilePage>
bool waitForFilesRead (FilePage& page, int timeoutMs = 10000)
{
    const auto done = brvn::testing::pumpUntil (
        [&]
        {
            if (page.reader.isThreadRunning() || page.isUpdatePending())
                return false;

            auto& modal = *juce::ModalComponentManager::getInstance();

            for (int i = 0; i < modal.getNumModalComponents(); ++i)
                if (modal.getModalComponent (i)->getName() == "Reading RIN Files...")
                    return false;

            return true;
        },
        timeoutMs);
    brvn::testing::pumpFor (30);
    return done;
}
} // namespace ondara::testing
