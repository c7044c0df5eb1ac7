#pragma once

#include "ParticipantPublisherList.h"
#include "ParticipantRoleList.h"

/** The two-column form of one participant. Every field is bound to its property of the
    participant's node, so each keystroke or choice is in the document at once; the form also
    holds the participant's publisher and role rows.

    Organisations (a role of category "Organization" or "Studio") have no use for the
    person-only fields: those are disabled while the form shows an organisation, and cleared
    when the user turns a role into an organisation role, after asking when any of them holds
    something. */
class ParticipantEditorFields : public brvn::ViewportChild
{
public:
    ParticipantEditorFields (brvn::Participant& participant, brvn::RoleReferenceItemManager& manager);
    ~ParticipantEditorFields() override;

    /** Enables every field, then disables the person-only fields when the category is an
        organisation's; with clearPersonOnlyFields it also empties them and leaves one empty
        publisher reference. */
    void setFieldsEnabledForCategory (const juce::String& category, bool clearPersonOnlyFields = false);

    /** "Organization" and "Studio", from the catalogue. */
    static bool isOrganisationCategory (const juce::String& category);

    /** The labels of the person-only fields that hold something the user gave: a text, a
        flag other than a new participant's, a publisher reference. */
    juce::StringArray getFilledPersonOnlyFieldNames() const;

    /** Whether a role of the category may be chosen: true at once unless it would clear
        filled person-only fields; then the user is asked, naming them, and Cancel (or Escape,
        or closing the box) answers false. */
    bool confirmCategoryChange (const juce::String& category);

    void resized() override;
    int getDesiredHeight() override;

    brvn::RoleReferenceItemManager& manager;

    brvn::EditorWithLabel<brvn::MirolaRequiredEditor> nameField { "Credited Name",
                                                                  120,
                                                                  brvn::LabelJustification::left,
                                                                  false,
                                                                  true };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> legalNameField { "Legal Name",
                                                                   120,
                                                                   brvn::LabelJustification::left,
                                                                   false,
                                                                   false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> otherAliasesField { "Other Aliases",
                                                                      120,
                                                                      brvn::LabelJustification::left,
                                                                      false,
                                                                      false };
    brvn::ComponentWithLabel<brvn::YesNoField> isCreditedField { "Is Credited",
                                                                 130,
                                                                 brvn::LabelJustification::left,
                                                                 false };
    brvn::ComponentWithLabel<brvn::YesNoField> isFeaturedField { "Featured Artist",
                                                                 130,
                                                                 brvn::LabelJustification::left,
                                                                 false };
    brvn::IdentifierField<brvn::MirolaTextEditor> ipnField { "IPN", 120 };
    brvn::IdentifierField<brvn::MirolaTextEditor> isniField { "ISNI", 120 };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> address1Field { "Address 1",
                                                                  120,
                                                                  brvn::LabelJustification::left,
                                                                  false,
                                                                  false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> address2Field { "Address 2",
                                                                  120,
                                                                  brvn::LabelJustification::left,
                                                                  false,
                                                                  false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> cityField { "City",
                                                              120,
                                                              brvn::LabelJustification::left,
                                                              false,
                                                              false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> stateField { "State/Region",
                                                               120,
                                                               brvn::LabelJustification::left,
                                                               false,
                                                               false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> postCodeField { "Post Code",
                                                                  120,
                                                                  brvn::LabelJustification::left,
                                                                  false,
                                                                  false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> rightsOrganizationField { "Rights Organization",
                                                                            160,
                                                                            brvn::LabelJustification::left,
                                                                            false,
                                                                            false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> emailField { "Email",
                                                               120,
                                                               brvn::LabelJustification::left,
                                                               false,
                                                               false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> phoneField { "Phone Number",
                                                               120,
                                                               brvn::LabelJustification::left,
                                                               false,
                                                               false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> ipiCaeField { "IPI/CAE",
                                                                120,
                                                                brvn::LabelJustification::left,
                                                                false,
                                                                false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> notesField { "Notes",
                                                               120,
                                                               brvn::LabelJustification::left,
                                                               false,
                                                               false };
    brvn::EditorWithLabel<brvn::MirolaTextEditor> ssnField { "SSN Last 4",
                                                             120,
                                                             brvn::LabelJustification::left,
                                                             false,
                                                             false };
    brvn::ComponentWithLabel<brvn::CountryBox> countryField { "Country", 120, brvn::LabelJustification::left, false };
    brvn::DateField birthDateField { "Birth Date", 120, false };
    brvn::DateField participationDateField { "Participation Date", 150, true };
    brvn::ComponentWithLabel<brvn::CountryBox> countryOfParticipationField { "Country of Participation",
                                                                             150,
                                                                             brvn::LabelJustification::left,
                                                                             false };

    ParticipantPublisherList publisherList;
    ParticipantRoleList roleList;

    int rowHeight = 24;
    int rowGap = 15;

private:
    juce::Array<juce::Component*> getPersonOnlyFields();

    juce::ValueTree participantTree;
    TextBindings textBindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantEditorFields)
};

/** The dark strip over a participant's form: the saved local profiles, a search over their
    names, "Save As Profile" and "Delete Selected Profile". Its owner attaches what the two
    buttons and a chosen profile do. */
class ParticipantProfileHeader : public juce::Component
{
public:
    explicit ParticipantProfileHeader (brvn::LocalProfileManager& localProfiles);
    ~ParticipantProfileHeader() override;

    /** Opens the search over the saved names (replacing an open one) over the profile box. */
    void createNewSearchBox();

    void paint (juce::Graphics& g) override;
    void resized() override;

    class Theme : public brvn::DarkTheme
    {
    public:
        Theme();
        ~Theme() override = default;
        juce::Font getLabelFont (juce::Label& label) override;
    };

    brvn::LocalProfileBox profileBox;
    brvn::SvgWithLabel saveProfileButton;
    brvn::SvgWithLabel deleteProfileButton;
    brvn::SvgButton searchButton;
    std::unique_ptr<brvn::SearchableStringBox> searchBox;
    brvn::LocalProfileManager& profileManager;

private:
    Theme theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantProfileHeader)
};

/** The buttons under a participant's form; its owner attaches what they do. */
class ParticipantOperationsMenu : public juce::Component
{
public:
    ParticipantOperationsMenu();
    ~ParticipantOperationsMenu() override;

    void resized() override;

    brvn::PrimaryActionButton doneButton { "Done" };
    brvn::SecondaryActionButton deleteButton { "Delete" };
    brvn::SecondaryActionButton loadFromUrlButton { "Load from URL" };
    brvn::SecondaryActionButton addToAllButton { "Add to All Loaded RINs" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantOperationsMenu)
};
