#pragma once

#include "frame/PopupBaseComponent.h"
#include "frame/looks/ComboBoxLAF.h"
#include "frame/looks/ScrollBarLAF.h"

/** The scrolling list of union sessions both session screens show: one row per session with
    its studio, a start and an end time and a delete button. It is the screen's working copy of
    the project's session list between a load and a save. After every change of the rows it
    tells its listener "enable next" when no row reads "Other" in either box (a session whose
    times are still to be given), and "disable next" otherwise. */
class SessionsTable : public juce::Component, public juce::ActionBroadcaster
{
public:
    class SessionsRow : public juce::Component
    {
    public:
        SessionsRow (SessionsTable& owner,
                     const juce::String& studio,
                     const juce::String& start,
                     const juce::String& end,
                     int rowIndex);
        ~SessionsRow() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        /** Reads "Other" in either box. */
        bool needsTimes() const;

        const juce::String studioText;
        ComboBoxLAF look;
        juce::Label studioLabel;
        juce::Label toLabel;
        juce::ComboBox startBox;
        juce::ComboBox endBox;
        juce::ImageButton deleteButton;
        int index;

    private:
        SessionsTable& table;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionsRow)
    };

    SessionsTable();
    ~SessionsTable() override;

    void clear();
    void addRowComponent (const juce::String& studio, const juce::String& start, const juce::String& end);

    /** Replaces the rows with one per entry of the three lists, reporting once. */
    void setRows (const juce::StringArray& studios, const juce::StringArray& starts, const juce::StringArray& ends);

    juce::StringArray getArrayOfStudios() const;
    juce::StringArray getArrayOfStartTimes() const;
    juce::StringArray getArrayOfEndTimes() const;

    /** The 96 time choices, "12:00 AM" to "11:45 PM" in quarter hours. */
    static const juce::StringArray& timeChoices();

    ScrollBarLAF scrollBarLook;
    juce::Viewport viewport;
    juce::Component content;
    juce::OwnedArray<SessionsRow> rows;

private:
    void deleteRow (int index);
    void restack();
    void reportState();
    void removeRows();
    void appendRow (const juce::String& studio, const juce::String& start, const juce::String& end);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionsTable)
};

/** The band over a session table, drawn from a picture at twice its size. */
class SessionTableHeaderImage : public juce::Component
{
public:
    SessionTableHeaderImage();
    void paint (juce::Graphics&) override;

private:
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionTableHeaderImage)
};

/** The credit wizard's session step draws the same band. */
class CreditSessionTableHeaderImage : public SessionTableHeaderImage
{
};

/** The pop-up of both session screens that adds a session: a studio of the project and one of
    two preset times or "Other". It adds the row to its screen's table only; nothing is written
    to the tree. */
class SessionPopup : public PopupBaseComponent
{
public:
    SessionPopup (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second, SessionsTable& table);
    ~SessionPopup() override;

    void resized() override;
    void handleCancelButtonClick() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /** Offers the names of the studio records, sorted ignoring case. */
    void loadStudiosFromValueTree();

    juce::Label titleLabel;
    juce::Label studioQuestion;
    juce::Label timeQuestion;
    juce::ComboBox studioBox;
    juce::ComboBox timeBox;
    juce::ImageButton addTimeButton;

private:
    void addTime();
    void resetAndHide();

    SessionsTable& sessionsTable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionPopup)
};

/** The project's union session list ("EditSongInfoGroup" > "SessionComponent" > "Session"k). */
namespace sessionList
{
/** The list node; invalid when the tree has none. */
juce::ValueTree find (const juce::ValueTree& editSongInfoGroup);

/** Clears the table and adds a row per stored session, in list order. */
void load (const juce::ValueTree& editSongInfoGroup, SessionsTable& table);

/** What the table's rows show (studios, start times, end times), for telling input from what
    was loaded. */
juce::StringArray shownRows (const SessionsTable& table);

/** Rewrites the list from the table's rows: all nodes removed, the last first, then one node
    per row. Nothing when the tree has no list node or the list already holds these rows. */
void save (const juce::ValueTree& editSongInfoGroup, const SessionsTable& table, juce::UndoManager* undoManager);
} // namespace sessionList
