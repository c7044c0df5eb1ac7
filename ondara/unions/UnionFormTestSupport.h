#pragma once

#include "shell/ShellTestHelpers.h"
#include "unions/UnionFormGenerator.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>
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

/** A band of a studio and three players credited there, with union numbers and dates. */
inline std::vector<Person> afmBand()
{
    return { { "Studio One", "Studio", "Tracking", {}, {}, {} },
             { "Gil Guitar", "Guitar / Fretted", "Guitar", "Studio One", "123456789", "2022-04-01" },
             { "Vee Singer", "Voice", "Lead Vocals", "Studio One", "4444", "2022-04-02" },
             { "Pat Producer", "Production", "Producer", "Studio One", "9876", {} } };
}

/** Fills what an AFM page with the band's files still lacks, up to its final step. */
inline void completeAfmForm (UnionFormGenerator& page, const juce::String& rpno)
{
    using brvn::widgetTests::choose;
    auto& session = *page.sessionEditor;
    choose (session.studioEditor.studioBox.component, "Studio One");
    choose (session.sessionTimeEditor.timeEditors[0]->timeRangeEditor.presetBox, "10:00am-1:00pm");

    if (auto* types = session.b4TypeEditor.get())
    {
        choose (types->productionTypeBox.component, "Motion Picture Soundtrack");
        choose (types->paymentTypeBox.component, "Non-Symphonic (Special)");
    }

    if (auto* types = session.b9TypeEditor.get())
    {
        choose (types->paymentTypeBox.component, "Symphonic");
        choose (session.producerEditor.producerBox.component, "Pat Producer");
    }

    session.contractNumberEditor.numberField.component.setText (rpno, true);
    page.state.professionalList.getObjects().getReference (0).is_leader = true;
    ondara::testing::pumpFor (400);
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

/** A union form page on screen in a window of the program's look, as the wizard shows it;
    the boxes it leaves open are closed with it. */
template <typename Generator>
struct FormPageFixture
{
    template <typename... GeneratorArguments>
    explicit FormPageFixture (int windowHeight, GeneratorArguments&&... arguments)
        : window (1400, windowHeight), generator (std::forward<GeneratorArguments> (arguments)...)
    {
        window.addAndMakeVisible (generator);
        generator.setBounds (window.getLocalBounds());
        window.show();
        brvn::widgetTests::pump (60);
    }

    ~FormPageFixture() { ondara::testing::closeAlerts(); }

    auto& session() { return *generator.sessionEditor; }
    juce::ComboBox& studioBox() { return session().studioEditor.studioBox.component; }

    /** Lets the progress manager evaluate. */
    void settle()
    {
        brvn::testing::pumpUntil ([this] { return ! generator.getProgressManager()->isEvaluationPending(); }, 3000);
        brvn::widgetTests::pump (30);
    }

    int stepIndex() { return generator.contentComponent->progressComponent.getProgressBar()->getCurrentStepIndex(); }

    /** Clicks the target, types the text and presses Return. */
    void typeInto (juce::Component& target, const juce::String& text)
    {
        window.click (target);
        window.typeKeys (text);
        window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        brvn::widgetTests::pump();
    }

    /** "Load RIN(s)" with the dialog answered by the files (or cancelled for none); how many
        times the page then told the wizard of a new selection. */
    int loadThroughDialog (const juce::Array<juce::File>& files)
    {
        auto told = 0;
        generator.onFilesChanged = [&told] (const juce::Array<juce::File>&) { ++told; };
        brvn::FileDialogs::ScriptedAnswers answers;

        if (files.isEmpty())
            answers.cancelNext();
        else
            answers.answerNext (files);

        window.click (generator.operationsMenu->loadButton);
        generator.onFilesChanged = nullptr;
        return told;
    }

    void saveScreenshot (const juce::String& name) { unionFormTests::saveScreenshot (window, name); }

    /** A session time block added with the first row's add button on the session page, as a
        user adds one; its row (null when none came), already given "Other" for its times. */
    auto* addCustomSessionTime()
    {
        window.click (generator.navigationMenu->sessionDetailsButton);
        auto& rows = session().sessionTimeEditor.timeEditors;
        const auto before = rows.size();
        window.click (*rows[0]->timeRangeEditor.addButton);
        settle();

        const auto added =
            rows.size() == before + 1 && brvn::widgetTests::choose (rows.getLast()->timeRangeEditor.presetBox, "Other");
        return added ? rows.getLast() : nullptr;
    }

    ProgramLook look;
    brvn::widgetTests::TestWindow window;
    Generator generator;
};
} // namespace unionFormTests
