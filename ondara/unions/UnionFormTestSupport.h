#pragma once

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** Fixtures the union forms' page tests share. */
namespace unionFormTests
{
struct Person
{
    juce::String name, category, detail, studio, ssn, date;
};

/** One recording's RIN file: its album, track, artist and the people credited on it. */
inline juce::File writeRin (const brvn::testing::TemporaryFolder& folder,
                            const juce::String& fileName,
                            const juce::String& title,
                            const juce::String& album,
                            const juce::String& track,
                            const std::vector<Person>& people,
                            const juce::String& artist = "The Artist")
{
    brvn::Rin rin (nullptr);
    rin.recording.title = title;
    rin.recording.artist_name = artist;
    rin.recording.record_label = "Northern Records";
    rin.recording.duration = "00:03:25";
    rin.recording.albumRef.track_number = track;
    rin.recording.albumRef.album.album_title = album;

    for (const auto& person : people)
    {
        brvn::Participant p (nullptr, false);
        p.order_index = juce::String (rin.participantList.size() + 1);
        p.name = person.name;
        p.ssn = person.ssn;
        p.participation_date = person.date;

        if (person.category == "Studio")
        {
            p.address1 = "9 Studio Road";
            p.city = "Nashville";
            p.state = "TN";
            p.post_code = "37203";
        }
        else
        {
            p.address1 = "1 Main Street";
            p.address2 = "Apt 4";
            p.city = "Springfield";
            p.state = "IL";
            p.phone = "+1 555 0100";
        }

        brvn::ParticipantRole role (person.category, person.detail);
        role.studioRef.name = person.studio;
        role.studioRef.role = person.studio.isNotEmpty() ? "Tracking" : "";
        p.roleList.addObject (role);
        rin.participantList.addObject (p);
    }

    auto file = folder.getChildFile (fileName);
    const auto written = brvn::RinXmlEncoder::writeToFile (rin, file);
    jassert (written);
    juce::ignoreUnused (written);
    return file;
}

/** The program's own look-and-feel while a page lives, as the program sets it at start-up. */
struct ProgramLook
{
    ProgramLook() { juce::LookAndFeel::setDefaultLookAndFeel (&theme); }
    ~ProgramLook() { juce::LookAndFeel::setDefaultLookAndFeel (previous); }

    juce::LookAndFeel* const previous = &juce::LookAndFeel::getDefaultLookAndFeel();
    brvn::LightTheme theme;
};

/** Writes the component's current look as a PNG into the temporary folder. */
inline void saveScreenshot (juce::Component& component, const juce::String& name)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds());
    juce::FileOutputStream out (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name));
    out.setPosition (0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace unionFormTests
