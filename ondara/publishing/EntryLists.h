#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "EntryRequests.h"

/** The look of the published entry rows: every text cell in Montserrat SemiBold 16. */
class EntryTheme : public brvn::LightTheme
{
public:
    EntryTheme();

    juce::Font getLabelFont (juce::Label& label) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
};

/** Release rows look exactly like recording rows. */
using ReleaseTheme = EntryTheme;

/** An action menu of a row: after every choice it goes back to showing nothing, so that the
    same action can be chosen again; its owner hears that second change too, with id 0. */
class EntryActionsBox : public juce::ComboBox
{
public:
    EntryActionsBox();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EntryActionsBox)
};

/** One published entry: an icon, its text cells and its action menu. Its component id is the
    entry's "id". */
class EntryRow : public juce::Component
{
public:
    ~EntryRow() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Where the cells of a row of this size lie, and the action column: what the list's
        captions are aligned to. */
    struct Columns
    {
        juce::Rectangle<int> icon;
        juce::Array<juce::Rectangle<int>> cells;
        juce::Rectangle<int> actions;
    };

    static Columns layOut (juce::Rectangle<int> area, int cellGap, int numCells);

    /** A text cell; a component id, where given, names what it shows ("album_title"). */
    void addLabel (const juce::String& text, const juce::String& componentId = {});

    /** The text of the cell of that component id; "" when there is none. */
    juce::String getCellText (const juce::String& componentId) const;

    EntryActionsBox actionsBox;
    juce::OwnedArray<juce::Label> labels;
    brvn::SvgButton icon;
    EntryTheme look;
    const bool shaded;

protected:
    /** One entry of the action menu. */
    struct ActionItem
    {
        const char* text;
        int id;
    };

    /** The menu lists the groups in order, a separator between two groups. */
    EntryRow (bool shaded,
              const juce::String& iconSvg,
              int cellGap,
              std::initializer_list<std::initializer_list<ActionItem>> actionGroups);

private:
    const int cellGap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EntryRow)
};

/** A published recording. */
class RecordingEntry : public EntryRow
{
public:
    using ActionsBox = EntryActionsBox;

    enum Action
    {
        lock = 1,
        unlock,
        setSearchable,
        setNonSearchable,
        setPublic,
        setPrivate,
        copyShareLink,
        downloadRinFile,
        deleteRecording
    };

    static constexpr int cellGap = 30;

    RecordingEntry (bool shaded, const juce::String& iconSvg);
};

/** A published release (album or EP). Its component name is the album's "hashid". */
class ReleaseEntry : public EntryRow
{
public:
    using ActionsBox = EntryActionsBox;

    enum Action
    {
        lock = 1,
        unlock,
        setPublic,
        setPrivate,
        downloadAllRins,
        deleteRelease
    };

    static constexpr int cellGap = 40;

    ReleaseEntry (bool shaded, const juce::String& iconSvg);
};

//==============================================================================
/** What the two lists share: the frame with its heading and captions, the stacked rows, and
    the one download each list runs at a time. The list is as tall as all its rows (the page
    scrolls them); views exist only for the rows on screen. */
template <typename RowType>
class EntryList : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The row whose action box this is; null for any other box. */
    RowType* rowForBox (juce::ComboBox* box) const;

    /** Adds a row at the end; only a row on screen gets a view. */
    void addRow (EntryRowData row);
    void clearRows();
    /** Takes these rows in place of the list's, which are left in the array: no row is copied
        or freed here, whatever the number. */
    void swapRows (juce::Array<EntryRowData>& other);
    int getNumRows() const { return rows.size(); }
    const EntryRowData& getRowData (int index) const { return rows.getReference (index); }

    /** The view of a row while it is on screen (scrolling brings it there); null otherwise. */
    RowType* getRowView (int index) const;

    static constexpr int firstRowY = 110, rowHeight = 50;

protected:
    EntryList (const juce::String& heading, const juce::StringArray& captions, const char* iconSvg);

    /** False, with a short message, while the list's download has not reported yet (one
        whose user has signed out since reports to nobody, once it has ended). */
    bool mayStartDownload (const EntryDownloadThread& download);
    /** The folder the user chose for a download; none when cancelled. */
    static std::optional<juce::File> chooseDownloadFolder();
    /** The download's result, and the list may start the next. */
    void showDownloadResult (const EntryDownloadThread& download);

    bool downloadRunning = false;
    /** Hears every row's action box; set by the list that derives from this one. */
    juce::ComboBox::Listener* actionListener = nullptr;

private:
    std::unique_ptr<juce::Component> makeRowView (int index);

    const juce::String heading;
    const juce::StringArray captions;
    const char* const iconSvg;
    juce::Array<EntryRowData> rows;
    brvn::OnScreenRows views { *this, [this] (int index) { return makeRowView (index); } };
};

/** "RECORDINGS": one row per published recording. Locking, visibility, searchability and
    deletion go to the page as command 514; the share link and the RIN download are done here. */
class RecordingEntriesComponent : public EntryList<RecordingEntry>,
                                  public juce::ComboBox::Listener,
                                  public DownloadThread::Listener
{
public:
    RecordingEntriesComponent();
    ~RecordingEntriesComponent() override;

    void comboBoxChanged (juce::ComboBox* box) override;
    void downloadCompleted() override;

    /** Asks for a folder and downloads the recording's RIN file into it. */
    void downloadRinFile (const juce::String& recordingId);

    /** The web address of a published recording. */
    juce::String shareLinkFor (const juce::String& recordingId) const;

    brvn::OwnedRequest<DownloadThread> downloadRequest { this };
    juce::String selectedRecordingId;
    /** Each recording's "hashid" by its "id". */
    std::map<juce::String, juce::String> idToHashid;
    int selectedAction = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingEntriesComponent)
};

/** "ALBUMS & EPS": one row per published release. Locking, visibility and deletion go to the
    page as command 518; the archive download is done here. */
class RecordingReleasesComponent : public EntryList<ReleaseEntry>,
                                   public juce::ComboBox::Listener,
                                   public DownloadAllThread::Listener
{
public:
    RecordingReleasesComponent();
    ~RecordingReleasesComponent() override;

    void comboBoxChanged (juce::ComboBox* box) override;
    void downloadCompleted() override;

    /** Asks for a folder and downloads the release's RIN files into it as one archive. */
    void downloadRinsForRelease (const juce::String& hashid, const juce::String& albumTitle);

    brvn::OwnedRequest<DownloadAllThread> downloadAllRequest { this };
    juce::String selectedReleaseId;
    int selectedAction = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingReleasesComponent)
};
