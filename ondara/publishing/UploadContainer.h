#pragma once

#include "LogSenderThread.h"
#include "SelectFilesComponent.h"
#include "UploadPages.h"
#include "UploadThread.h"

/** The "Indie Upload" wizard: one scrolling page with the file selection, the notice
    addresses, the privacy options and the terms, and the verification and picture-credit
    overlays above them. It checks the selected files, starts the upload thread and shows how
    the upload ended, and resets itself afterwards. */
class UploadContainer : public brvn::ViewportChild, public juce::Button::Listener, public juce::ApplicationCommandTarget
{
public:
    /** Coloured buttons in bold DIN 20, every other text button in Montserrat SemiBold 18. */
    class UploadTheme : public brvn::LightTheme
    {
    public:
        juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    };

    /** One selected file as the track-number check sees it. */
    struct TrackWithAlbum
    {
        int trackNumber = -1;
        int discNumber = 0;
        juce::String title;
        juce::String albumTitle;
    };

    explicit UploadContainer (juce::ApplicationCommandManager& commandManager);
    ~UploadContainer() override;

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;
    void buttonClicked (juce::Button* button) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    /** "UPLOAD": the checks of the selected files, then the verification overlay. */
    void startUpload();
    /** The checks of the selected files' documents, once every file has been read. */
    void checkFiles();
    /** The track-number check; shows its own alert and returns false on a conflict. */
    bool trackNumbersOnAlbumsAreUnique();
    /** After a method was confirmed: the lock rule, several releases, then the upload. */
    void confirmVerification();
    /** Copies the page's state into the upload thread's inputs. */
    void setUploadOptions();
    void promptForImageAttribution();
    void addImageAttributions();
    /** Resets the page: everything when full, otherwise the agreements and "UPLOAD" only. */
    void clear (bool full);
    /** Everything reset, the overlays closed and the picture credits forgotten. */
    void userChanged() override;

    juce::ApplicationCommandManager& commandManager;
    SelectFilesComponent selectFilesComponent;
    AdditionalEmailsComponent additionalEmailsComponent;
    OptionsComponent optionsComponent;
    TermsBComponent termsComponent;
    VerificationComponent verificationComponent;
    juce::Array<ImageAttribution> imageAttributions;
    AttributionComponent attributionComponent;
    brvn::PrimaryActionButton uploadActionButton { "UPLOAD" };
    brvn::OwnedRequest<UploadThread> uploadThread { this };
    brvn::OwnedRequest<LogSenderThread> logSenderThread;
    UploadTheme uploadTheme;

private:
    /** The upload's completion: what it came to, on the message thread. */
    void uploadFinished();
    void relayoutEnclosingPage();
    void showAlert (const juce::String& title, const juce::String& message);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UploadContainer)
};
