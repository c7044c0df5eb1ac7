#pragma once

#include "frame/looks/RoleLabelLAF.h"
#include "frame/looks/RoleSearchButtonLAF.h"
#include "frame/looks/ScrollBarLAF.h"

/** The studio roles step's role picker: the chosen roles as purple pills that wrap into rows,
    each with a remove icon, and after them a search field. Typing shows the role names that
    contain the text (a name typed in full shows only that name), shortest first, in a strip
    below; a click on one, or Return while only the first is shown, adds it as a pill.

    It tells its listener "enable next" after every role added and "disable next" after a clear
    and when the last pill goes. */
class RolesListBox : public juce::Component, public juce::ActionBroadcaster
{
public:
    class PillButton : public juce::Component
    {
    public:
        PillButton (RolesListBox& owner, const juce::String& role, int position);
        ~PillButton() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        /** The pill font: Saira Condensed Light 24, letter-spaced. */
        static juce::Font font();

        RoleLabelLAF labelLook;
        juce::ImageButton removeIcon;
        const juce::String roleText;
        juce::Label label;
        int index;
        int bodyWidth;
        static constexpr int innerMargin = 10;
        static constexpr int outerMargin = 5;

    private:
        int textWidth;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PillButton)
    };

    class RoleSearchResults : public juce::Component
    {
    public:
        explicit RoleSearchResults (RolesListBox& owner);
        ~RoleSearchResults() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        /** Replaces the result buttons by those for this text and shows the strip when there
            is one. */
        void searchRoles (const juce::String& text);
        void addRoleToSearchResults (const juce::String& role);

        /** Return in the search field: picks the first result when it is the only one shown. */
        void pickSingleResult();

        RoleSearchButtonLAF look;
        juce::Component inner;
        juce::OwnedArray<juce::TextButton> resultButtons;
        const juce::StringArray allRoles;

    private:
        void layOutButtons();

        RolesListBox& box;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoleSearchResults)
    };

    RolesListBox();
    ~RolesListBox() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void addRole (const juce::String& role);
    void clear();
    void positionListRows();

    /** The pills' roles, in pill order. */
    juce::StringArray getRoles() const;

    static constexpr int listWidth = 308;
    static constexpr int listHeight = 138;

    ScrollBarLAF scrollBarLook;
    juce::Viewport viewport;
    juce::Component content;
    juce::Image backgroundPicture;
    juce::OwnedArray<PillButton> pills;
    juce::TextEditor searchEditor;
    int roleCount = 0;
    RoleSearchResults results { *this };

private:
    void removePill (int index);
    void showResults (bool shown);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RolesListBox)
};
