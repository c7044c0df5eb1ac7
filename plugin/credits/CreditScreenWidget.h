#pragma once

#include "frame/looks/InvisibleButtonLAF.h"
#include "frame/looks/NonFittedTextLabelLAF.h"
#include "frame/looks/ScrollBarLAF.h"

#include <juce_data_structures/juce_data_structures.h>

/** The credit list's parts: the scrollable list of credit rows, the recording menu that slides
    up from the bottom of the home screen, the song and artist buttons and two pictures. */
namespace creditList
{
/** Breaks text into lines no wider than maxWidth in this font, at spaces; every line after the
    first begins with the space it was broken at. A word wider than maxWidth gets a line of its
    own. An empty text gives no lines. */
juce::StringArray breakIntoLines (const juce::String& text, const juce::Font& font, int maxWidth);
} // namespace creditList

/** The list of credits on the home screen: one row per shown credit, in a viewport. */
class CreditScreenWidget : public juce::Component
{
public:
    /** One credit: avatar, name and roles; a click expands it to its notes, edit and delete
        actions. */
    class CreditScreenWidgetRow : public juce::Component
    {
    public:
        CreditScreenWidgetRow (CreditScreenWidget& list,
                               juce::ValueTree& root,
                               juce::UndoManager& undo,
                               const juce::String& name,
                               const juce::String& roles,
                               const juce::String& creditUUID,
                               int index,
                               juce::Image avatar);
        ~CreditScreenWidgetRow() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        void toggleExpansion();
        void collapse();
        bool isExpanded() const noexcept { return expanded; }
        int getCollapsedHeight() const noexcept { return collapsedHeight; }
        const juce::StringArray& getRolesLines() const noexcept { return rolesLines; }
        const juce::String& getCreditUuid() const noexcept { return creditUuid; }

        InvisibleButtonLAF invisibleButtonLAF;
        NonFittedTextLabelLAF nameLAF;
        juce::TextButton rowButton;
        juce::Image avatar;
        juce::Label nameLabel;
        juce::ImageButton notesButton;
        juce::ImageButton editButton;
        juce::ImageButton deleteButton;

        static constexpr int width = 337;
        static constexpr int extraHeight = 45;
        static constexpr int wrapWidth = 265;

    private:
        void openNotes();
        void editCredit();
        void deleteCredit();

        CreditScreenWidget& list;
        juce::ValueTree& rootTree;
        juce::UndoManager& undoManager;
        bool expanded = false;
        juce::String name;
        juce::String roles;
        juce::String creditUuid;
        int collapsedHeight = 65;
        int lineHeight = 30;
        int index;
        juce::StringArray rolesLines;
        juce::Font nameFont;
        juce::Font rolesFont;
        juce::Colour textColour;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditScreenWidgetRow)
    };

    CreditScreenWidget (juce::ValueTree& root, juce::UndoManager& firstUndoManager);
    ~CreditScreenWidget() override;

    /** Deletes every row. */
    void clear();

    /** Appends a row for one credit, at the end of the list. */
    void addRow (const juce::String& name,
                 const juce::String& roles,
                 const juce::String& creditUuid,
                 juce::Image avatar);

    /** Places the rows one below the other and sizes the content to them. */
    void layOutRows();

    int getNumRows() const noexcept { return rows.size(); }
    CreditScreenWidgetRow* getRow (int index) const noexcept { return rows[index]; }
    juce::Viewport& getViewport() noexcept { return viewport; }

private:
    friend class CreditScreenWidgetRow;

    ScrollBarLAF scrollBarLAF;
    juce::ValueTree& rootTree;
    juce::UndoManager& undoManager;
    juce::Viewport viewport;
    juce::Component content;
    juce::OwnedArray<CreditScreenWidgetRow> rows;
    int numShownRows = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditScreenWidget)
};

/** The recording menu: the way to the record label screen (and on through the recording
    screens) and to the lyrics. */
class CreditScreenPopup : public juce::Component
{
public:
    CreditScreenPopup (juce::ValueTree& root, juce::UndoManager& firstUndoManager);
    ~CreditScreenPopup() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Slides below the parent's visible area. */
    void slideAway();

    juce::ImageButton closeButton;
    juce::ImageButton recordLabelButton;
    juce::ImageButton lyricsButton;

private:
    void open (const juce::String& componentId);

    juce::ValueTree& rootTree;
    juce::UndoManager& undoManager;
    juce::Image panel;
    juce::ComponentAnimator animator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditScreenPopup)
};

/** The stored song title or artist as clickable text with an edit icon. */
class ClickableFieldComponent : public juce::Button
{
public:
    explicit ClickableFieldComponent (const juce::String& name);

    void setFieldText (const juce::String& text);
    const juce::String& getFieldText() const noexcept { return text; }
    int getTextWidth() const noexcept { return textWidth; }

    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

private:
    juce::Image editIcon;
    juce::String text;
    juce::Font font;
    int textWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickableFieldComponent)
};

/** The strip behind the "CREDITS" title. */
class TableHeaderImage : public juce::Component
{
public:
    TableHeaderImage();
    void paint (juce::Graphics&) override;

private:
    juce::Image picture;
};

/** What the list shows while there are no credits yet. */
class FirstCreditImageComponent : public juce::Component
{
public:
    FirstCreditImageComponent();
    void paint (juce::Graphics&) override;

private:
    juce::Image picture;
};
