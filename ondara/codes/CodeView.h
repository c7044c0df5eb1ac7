#pragma once

#include "web/HttpRequestThread.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** One GRid the user generated, as the service lists it. */
struct GridCode
{
    juce::String createdAt, mainArtist, title, version, identifier;
};

/** One ISRC the user generated, as the service lists it. */
struct IsrcCode
{
    juce::String createdAt, mainArtist, title, version, duration, identifier;
};

/** Fetches the user's ISRC list and then, when that answered 200, the GRid list, behind the
    modal "Fetching Codes..." window; its completion triggers the view's update, which reads
    the codes and the outcome (a list answered 200 that is no list of codes is unreadable). */
class GetCodesThread : public HttpRequestThread
{
public:
    explicit GetCodesThread (juce::Component* parent);

    int perform() override;

    /** GET "codes/grid/" or "codes/isrc/". */
    ApiWrapper::Reply getCodes (bool grid);
    /** Appends the reply's "codes" to gridCodes or isrcCodes: true; false, adding nothing,
        when the reply holds no such list (for status 200 the run is then unreadable, or too
        large when the list holds more than this version reads). */
    bool takeCodes (int status, const juce::String& reply, bool grid);
    void addCode (const brvn::JsonObject& code, bool grid);

    juce::Array<IsrcCode> isrcCodes;
    juce::Array<GridCode> gridCodes;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GetCodesThread)
};

/** The look both code tables share and the right-click menu that copies a code. */
class CodeTable : public brvn::TableComponent
{
public:
    CodeTable (std::initializer_list<std::pair<juce::String, int>> columns, const juce::String& menuItem);

    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent& e) override;
    /** Every column gets an equal share of the width; the list fills the table. */
    void resized() override;

    void setTableOptions();
    int getContentHeight() const;

    /** Called with the row when the menu's item is picked. */
    virtual void copyRow (int row) = 0;

    juce::PopupMenu rowMenu;
};

class GridTable : public CodeTable
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void copyGridToClipboard (int row) = 0;
    };

    GridTable();

    void add (const juce::String& createdAt,
              const juce::String& mainArtist,
              const juce::String& title,
              const juce::String& identifier);
    void copyRow (int row) override;

    Listener* listener = nullptr;
};

class IsrcTable : public CodeTable
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void copyIsrcToClipboard (int row) = 0;
    };

    IsrcTable();

    void add (const juce::String& createdAt,
              const juce::String& mainArtist,
              const juce::String& title,
              const juce::String& version,
              const juce::String& identifier);
    void copyRow (int row) override;

    Listener* listener = nullptr;
};

/** "View Codes": the GRids and ISRCs the user generated before, fetched each time the view is
    put on screen; a right click copies a code. */
class CodeView : public brvn::ViewportChild, public GridTable::Listener, public IsrcTable::Listener
{
public:
    CodeView();
    ~CodeView() override;

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;
    /** The fetch's completion: the codes it brought, or its failure. */
    void codesFetched();
    void copyGridToClipboard (int row) override;
    void copyIsrcToClipboard (int row) override;

    /** Empties the tables and starts a fetch, unless one is running. */
    void fetch();
    /** Empties the tables: they held the last user's codes. */
    void userChanged() override;

    GridTable gridTable;
    IsrcTable isrcTable;
    juce::Array<GridCode> gridCodes;
    juce::Array<IsrcCode> isrcCodes;
    std::unique_ptr<GetCodesThread> getCodesThread;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CodeView)
};
