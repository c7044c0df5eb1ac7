#pragma once

#include "frame/AddCreditBaseComponent.h"
#include "frame/looks/InvisibleButtonLAF.h"
#include "frame/looks/NonFittedTextLabelLAF.h"
#include "frame/looks/ScrollBarLAF.h"

/** The list of what the current credit did at which studio: one row per session of the credit,
    titled with the studio and the session type, and the roles played there. A click on a row
    opens it and shows its Edit and Delete buttons; at most one row is open. The list tells its
    listener "disable next" when it is cleared and "enable next" for every row it gets. */
class RoleStudioDisplayTable : public juce::Component, public juce::ActionBroadcaster
{
public:
    class RoleStudioDisplayRow : public juce::Component
    {
    public:
        RoleStudioDisplayRow (RoleStudioDisplayTable& table,
                              juce::ValueTree& root,
                              juce::UndoManager& undoManager,
                              const juce::String& title,
                              const juce::String& rolesText,
                              const juce::String& studioId,
                              const juce::String& sessionKey,
                              int index);
        ~RoleStudioDisplayRow() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        /** The text broken at blanks into lines no wider than maxWidth in the font; a line after
            the first begins with the blank it was broken at. A word wider than maxWidth by
            itself gets a line of its own. No lines for an empty text. */
        static juce::StringArray breakIntoLines (const juce::String& text, const juce::Font& font, int maxWidth);

        void setExpanded (bool shouldBeExpanded);

        bool expanded = false;
        const juce::String title;
        const juce::String rolesText;
        const juce::String studioId;
        const juce::String sessionKey;
        static constexpr int rowWidth = 337;
        int collapsedHeight = 65;
        static constexpr int expansion = 45;
        static constexpr int textWidth = 300;
        const int index;
        juce::StringArray lines;
        const juce::Font titleFont;
        const juce::Font textFont;

        NonFittedTextLabelLAF titleLook;
        InvisibleButtonLAF toggleLook;
        juce::Label titleLabel;
        juce::TextButton toggleButton;
        juce::ImageButton editButton;
        juce::ImageButton deleteButton;

    private:
        void edit();
        void remove();

        RoleStudioDisplayTable& owner;
        juce::ValueTree& rootTree;
        juce::UndoManager& creditUndoManager;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoleStudioDisplayRow)
    };

    RoleStudioDisplayTable (juce::ValueTree& root, juce::UndoManager& firstUndoManager);
    ~RoleStudioDisplayTable() override;

    void paint (juce::Graphics&) override {}
    void resized() override {}

    void clear();
    void addRow (const juce::String& title,
                 const juce::String& rolesText,
                 const juce::String& studioId,
                 const juce::String& sessionKey);

    /** Opens the row at this index and closes every other, or closes it when it is open. */
    void toggle (int index);

    ScrollBarLAF scrollBarLook;
    juce::Viewport viewport;
    juce::Component content;
    juce::OwnedArray<RoleStudioDisplayRow> rows;
    int rowCounter = 0;

private:
    void restack();

    juce::ValueTree& rootTree;
    juce::UndoManager& creditUndoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoleStudioDisplayTable)
};

/** The credit wizard's step after the name: the credit's roles by studio and session type. Its
    add button and a row's Edit open the studio roles step, which files the roles and returns
    here; a row's Delete removes that session (the studio entry with its last one). Next, which
    needs a row, goes on to the union step. */
class RoleStudioDisplayComponent : public AddCreditBaseComponent, public juce::ActionListener
{
public:
    RoleStudioDisplayComponent (juce::ValueTree& root,
                                juce::UndoManager& firstUndoManager,
                                juce::UndoManager& secondUndoManager);
    ~RoleStudioDisplayComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override {}
    void loadComponentsDataFromValueTree() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void actionListenerCallback (const juce::String&) override;

    /** The title of a session's row: the studio's name and the session type, or "{NO STUDIO}". */
    static juce::String rowTitle (const juce::String& studioName, const juce::String& sessionKey);

    juce::Label titleLabel;
    juce::Label addLabel;
    RoleStudioDisplayTable table;
    juce::ImageButton addButton;

private:
    void addStudio();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoleStudioDisplayComponent)
};
