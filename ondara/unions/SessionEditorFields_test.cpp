/*
 * Types a text into one field of three sections, two from the AFM form and one from the SAG-AFTRA
 * form, and compares the bound property with the typed text along the way. Each case builds its
 * own form states and section, puts the section in a window and needs keyboard focus there.
 * Without focus the run logs a message and stops without failing.
 */
#include "AfmSessionEditor.h"
#include "editor/TypingTestSupport.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

/** The text fields of both forms' session details, typed into through a window. */
class SessionEditorFieldsTest final : public juce::UnitTest
{
public:
    SessionEditorFieldsTest() : juce::UnitTest ("Union form session text fields", "union_forms") {}

    void runTest() override
    {
        beginTest ("keys typed between the form's notifications all reach the form");
        {
            struct Forms
            {
                UnionFormGeneratorState afm;
                SagFormGeneratorState sag;
            };

            // The section owns the field, so the raw pointer lasts as long as the section does.
            // The tree is a handle on the form's shared data, so reading it later gives the
            // current text.
            struct Shown
            {
                std::unique_ptr<SessionEditorComponentBase> section;
                juce::TextEditor* field;
                juce::ValueTree tree;
                juce::Identifier property;
            };

            struct Case
            {
                const char* name;
                std::function<Shown (Forms&)> show;
            };

            const Case cases[] = {
                { "AFM studio city",
                  [] (Forms& f)
                  {
                      auto s = std::make_unique<SessionStudioEditor> (f.afm);
                      // Taken before the return, because moving s into Shown leaves s null.
                      auto* field = &s->cityField.component;
                      return Shown { std::move (s), field, f.afm.tree, UnionFormGeneratorIds::city };
                  } },
                { "AFM record company representative",
                  [] (Forms& f)
                  {
                      auto s = std::make_unique<LabelRepEditor> (f.afm);
                      auto* field = &s->nameField.component;
                      return Shown { std::move (s), field, f.afm.tree, UnionFormGeneratorIds::record_co_label_rep };
                  } },
                { "SAG-AFTRA producer address",
                  [] (Forms& f)
                  {
                      auto s = std::make_unique<SagProducerEditor> (f.sag);
                      auto* field = &s->addressField.component;
                      return Shown { std::move (s), field, f.sag.tree, SagFormGeneratorIds::producer_address };
                  } },
            };

            for (const auto& c : cases)
            {
                // Destroyed in reverse order: the window, then the section, then the states the
                // section was built on.
                Forms forms;
                auto shown = c.show (forms);
                brvn::widgetTests::TestWindow window (900, 300);
                window.addAndMakeVisible (*shown.section);
                shown.section->setBounds (0, 0, 900, shown.section->getDesiredHeight());
                window.show();

                if (! window.focus (*shown.field))
                {
                    logMessage ("The virtual screen gives no keyboard focus; typing is not tested");
                    // Leaves the whole run, so the remaining cases are skipped too.
                    return;
                }

                const juce::String text ("12 Abbey Road");
                juce::StringArray wrong;
                expect (typingTests::typeBetweenMessages (window,
                                                          text,
                                                          [&] (const juce::String& typed)
                                                          {
                                                              const auto stored = shown.tree[shown.property].toString();

                                                              // Mismatches are collected as pairs and reported
                                                              // together: a stored "12 " after typing "12 A" would
                                                              // be listed as "12 A: 12 ".
                                                              if (stored != typed)
                                                                  wrong.add (typed + ": " + stored);
                                                          }),
                        c.name);
                expect (wrong.isEmpty(), juce::String (c.name) + ": " + wrong.joinIntoString (", "));
                // The callback looks at the property alone, so the editor's own text is checked
                // here.
                expectEquals (shown.field->getText(), text, c.name);
                expectEquals (shown.tree[shown.property].toString(), text, c.name);
            }
        }
    }
};

static SessionEditorFieldsTest sessionEditorFieldsTest;
