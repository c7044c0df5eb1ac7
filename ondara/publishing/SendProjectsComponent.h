#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "web/HttpRequestThread.h"

/** What the user has chosen on the send form: the decoded documents and the recipient. */
class SendCloudProjectsState
{
public:
    /** Called after the selection or the recipient changed; set by the form. */
    std::function<void()> onChange;
    /** The decoded documents of the chosen files, in the chooser's order. */
    juce::Array<brvn::Rin> rins;
    /** The last recipient text that looked like an e-mail address. */
    juce::String receivingEmail;
};

/** Posts one cloud project per document to "corvina/ondara/send", in order, behind "Sending
    Projects...", and stops at the first reply that is not 200. */
class SendCloudProjectsThread : public HttpRequestThread
{
public:
    explicit SendCloudProjectsThread (juce::Component* parent);

    /** Returns the last status; 0 without documents (and without a request). */
    int perform() override;

    /** The request body of one document: "receiving_email", "title", "artist_name",
        "album_title" and "recording", the one-line project JSON as a string. */
    static juce::String createRequestBody (const brvn::Rin& document, const juce::String& receivingEmail);

    /** A copy of the form's state, taken at each send. */
    SendCloudProjectsState state;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SendCloudProjectsThread)
};

/** One row of the send form's tables: an icon and a text on one of two backgrounds. */
class SendTableRow : public juce::Component
{
public:
    SendTableRow (const char* iconSvg, const juce::String& text, bool isShaded);

    void paint (juce::Graphics& g) override;

    std::unique_ptr<juce::Drawable> icon;
    juce::String text;
    bool isShaded = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SendTableRow)
};

/** A recording of the chosen files. */
class SendRecordingTableRow : public SendTableRow
{
public:
    SendRecordingTableRow (const juce::String& title, bool isShaded);
};

/** A release the chosen files belong to. */
class SendAlbumTableRow : public SendTableRow
{
public:
    SendAlbumTableRow (const juce::String& albumTitle, bool isShaded);
};

/** A titled list of rows under a rule; its height follows its rows. */
template <typename RowType>
class SendProjectsTable : public brvn::ViewportChild
{
public:
    SendProjectsTable (const juce::String& tableTitle, float ruleHeight, bool hiddenWhenEmpty)
        : brvn::ViewportChild (tableTitle), title (tableTitle), rule (ruleHeight), hideWhenEmpty (hiddenWhenEmpty)
    {
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (brvn::theme::darkGreyText);
        g.fillRect (0.0f, 0.0f, (float) getWidth(), rule);
        g.setFont (brvn::fonts::montserratSemiBold().withHeight (16.0f));
        g.drawText (title, 0, 0, getWidth(), 25, juce::Justification::centredLeft);
    }

    void resized() override
    {
        int y = 25;

        for (auto* row : rows)
        {
            const auto height = juce::jlimit (0, 50, getHeight() - y);
            row->setBounds (0, y, getWidth(), height);
            y += height;
        }
    }

    int getDesiredHeight() override { return rows.isEmpty() && hideWhenEmpty ? 0 : 25 + 50 * rows.size(); }

    void clearRows() { rows.clear(); }

    void addRow (const juce::String& text) { addAndMakeVisible (rows.add (new RowType (text, rows.size() % 2 == 0))); }

    const juce::String title;
    juce::OwnedArray<RowType> rows;

private:
    const float rule;
    const bool hideWhenEmpty;
};

using SendProjectsRecordingTable = SendProjectsTable<SendRecordingTableRow>;
using SendProjectsAlbumTable = SendProjectsTable<SendAlbumTableRow>;

/** The framed panels of the send form. */
class SendSubcomponentBase : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

    virtual int getDesiredHeight() const = 0;
    virtual void clear() = 0;
};

/** "SELECT RINS" and the tables of the chosen recordings and their releases. */
class SendProjectsFileSelector : public SendSubcomponentBase
{
public:
    explicit SendProjectsFileSelector (SendCloudProjectsState& state);

    /** Asks for ".rin" files; the choice (none when cancelled) replaces the selection. Files
        that do not decode are left out. */
    void chooseFiles();

    /** Rebuilds both tables from the state's documents. */
    void rebuildTables();

    void resized() override;
    int getDesiredHeight() const override;
    /** Removes every row; the state is kept. */
    void clear() override;
    /** Forgets the chosen documents and removes their rows. */
    void clearSelection();

    /** Called after the tables were rebuilt. */
    std::function<void()> onContentChanged;
    SendCloudProjectsState& state;
    std::unique_ptr<SendProjectsRecordingTable> recordingTable;
    std::unique_ptr<SendProjectsAlbumTable> albumTable;
    brvn::PrimaryActionButton selectButton { "SELECT RINS" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SendProjectsFileSelector)
};

/** The recipient's e-mail address, outlined in red while it does not look like one. */
class SendProjectsEmailEditor : public SendSubcomponentBase
{
public:
    explicit SendProjectsEmailEditor (SendCloudProjectsState& state);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() const override { return 135; }
    /** Empties the field and the state's recipient. */
    void clear() override;

    SendCloudProjectsState& state;
    brvn::MirolaTextEditor editor { false, 16.0f };

private:
    void recipientChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SendProjectsEmailEditor)
};

/** The send form of the cloud projects page: RIN files, a recipient and "SEND". */
class SendProjectsComponent : public brvn::ContentViewportChild<brvn::ViewportChild>
{
public:
    SendProjectsComponent();
    ~SendProjectsComponent() override;

    /** Sends the current choice (the send button's click). */
    void startSendThread();

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return fileSelector.getDesiredHeight() + 310; }

    /** Empties the form: no files, no recipient, "SEND" disabled. */
    void userChanged() override;

    SendCloudProjectsState state;
    brvn::OwnedRequest<SendCloudProjectsThread> sendThread { this };
    SendProjectsFileSelector fileSelector { state };
    SendProjectsEmailEditor emailEditor { state };
    brvn::PrimaryActionButton sendButton { "SEND" };

private:
    void sendFinished();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SendProjectsComponent)
};
