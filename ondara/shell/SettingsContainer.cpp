/*
 * Builds the settings page from two white panels and connects their buttons to the shared profile
 * list and the session file. A click on a profile button opens a file chooser or a question, and
 * the chosen file goes on to exportProfilesTo or importProfilesFrom. Import and delete change the
 * list in memory first and then call triggerSave, whose callback shows the outcome; export writes
 * straight to the chosen file. The folder panel works apart from this and records its choice
 * through a fresh UserSession. Callbacks that can outlive a click hold weak references, since the
 * page may be closed before they run.
 */
#include "SettingsContainer.h"

#include <brvn_data_structures/brvn_data_structures.h>

#include "AlertMessages.h"
#include "constants/OndaraConstants.h"
#include "web/UserSession.h"

namespace
{
/** Asks for one file or folder; the callback gets it, or nothing when the user cancels, and
    only while the page that asked still exists. */
template <typename Page>
void chooseOne (Page* page,
                brvn::FileDialogRequest::Mode mode,
                const juce::String& title,
                const juce::File& start,
                const juce::String& patterns,
                std::function<void (Page&, const juce::File&)> onChosen)
{
    // One request serves all three chooser modes. Nothing here asks for several files, and the
    // callback takes the first result alone.
    brvn::FileDialogRequest request;
    request.mode = mode;
    request.title = title;
    request.initialLocation = start;
    request.filePatterns = patterns;
    request.warnAboutOverwriting = true;

    // The dialog answers after this function has returned, so the lambda below holds copies of the
    // weak reference and of onChosen. Page has to declare itself weak-referenceable for this to
    // compile.
    juce::WeakReference<Page> safePage (page);
    brvn::FileDialogs::showAsync (request,
                                  [safePage, onChosen] (const juce::Array<juce::File>& files)
                                  {
                                      // A cancelled dialog gives an empty array and a closed page
                                      // gives a null pointer; in both cases onChosen is not
                                      // called.
                                      if (auto* p = safePage.get(); p != nullptr && ! files.isEmpty())
                                          onChosen (*p, files.getFirst());
                                  });
}

// Shared by both panels so that they look alike. The heading keeps 50 px free at each side, and
// jmax stops a panel narrower than 100 px or lower than 50 px from asking for a negative text
// area.
void paintPanel (juce::Graphics& g, juce::Component& panel, const juce::String& heading)
{
    const auto w = panel.getWidth();
    const auto h = panel.getHeight();

    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::lightGreyText);
    g.drawRect (panel.getLocalBounds(), 1);

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (18.0f));
    g.drawText (heading, 50, 25, juce::jmax (0, w - 100), juce::jmax (0, h - 50), juce::Justification::topLeft, false);
}

// Both the export and the import chooser filter by this pattern, so a file saved with this
// extension is listed again when importing.
const juce::String profileFilePattern { "*.brv" };
} // namespace

//==============================================================================
ProfilesComponent::ProfilesComponent()
    : exportButton ("EXPORT PROFILES", brvn::theme::accentColour, false, juce::Colours::white),
      importButton ("IMPORT PROFILES", brvn::theme::accentColour, false, juce::Colours::white),
      deleteButton ("DELETE PROFILES", juce::Colours::white, false, brvn::theme::accentColour)
{
    deleteButton.outlineColour = brvn::theme::accentColour;

    addAndMakeVisible (exportButton);
    addAndMakeVisible (importButton);
    addAndMakeVisible (deleteButton);
}

ProfilesComponent::~ProfilesComponent() = default;

void ProfilesComponent::paint (juce::Graphics& g) { paintPanel (g, *this, "Role Profiles"); }

// Places the buttons from left to right, each taking what it can from the remaining width. A panel
// 900 px wide has 800 px to share, so the buttons start at 50, 230 and 410, each 170 wide. At 400
// px only 300 remain: the first gets 170, the second 120, and the third is left with a width of 0
// rather than a negative one.
void ProfilesComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The 40 px buttons start 65 px above the lower edge, which leaves 25 px under them. In a
    // panel 125 px high that is y = 60; below 65 px the row moves up to y = 0.
    const auto top = h - juce::jmin (h, 65);
    const auto height = juce::jmin (h, 40);

    auto x = 50;
    auto remaining = juce::jmax (0, w - 100);

    for (auto* button : { &exportButton, &importButton, &deleteButton })
    {
        const auto width = juce::jmin (remaining, 170);
        button->setBounds (x, top, width, height);
        remaining -= width;
        x += width;

        const auto gap = juce::jmin (remaining, 10);
        remaining -= gap;
        x += gap;
    }
}

//==============================================================================
DefaultFolderComponent::DefaultFolderComponent()
    : browseButton ("...", brvn::theme::whiteBackground, true, brvn::theme::darkGreyText)
{
    // The shared group id makes the two toggles exclude each other: turning one on turns the other
    // off. This relies on both being children of the same parent.
    for (auto* toggle : { &homeFolderToggle, &chosenFolderToggle })
    {
        toggle->setClickingTogglesState (true);
        toggle->setRadioGroupId (radioGroup);
        toggle->addListener (this);
        addAndMakeVisible (*toggle);
    }

    browseButton.addListener (this);
    addAndMakeVisible (browseButton);
    addAndMakeVisible (folderEditor);
}

DefaultFolderComponent::~DefaultFolderComponent() = default;

void DefaultFolderComponent::paint (juce::Graphics& g) { paintPanel (g, *this, "Default Folder"); }

// Carves the rows from the bottom up, and each jmin keeps a cut within what is left. At 900 by 175
// the area is 800 by 75: the lower row lies at y = 100, with the toggle 300 px wide, the browse
// button 50 and the editor the 450 between them. After a 10 px gap the home toggle lands at y =
// 65. In a narrow panel the editor is the first to shrink, because it gets only the rest.
void DefaultFolderComponent::resized()
{
    auto area = juce::Rectangle<int> (50, 50, juce::jmax (0, getWidth() - 100), juce::jmax (0, getHeight() - 100));

    auto row = area.removeFromBottom (juce::jmin (area.getHeight(), 25));
    chosenFolderToggle.setBounds (row.removeFromLeft (juce::jmin (row.getWidth(), 300)));
    browseButton.setBounds (row.removeFromRight (juce::jmin (row.getWidth(), 50)));
    folderEditor.setBounds (row);

    area.removeFromBottom (juce::jmin (area.getHeight(), 10));
    homeFolderToggle.setBounds (area.removeFromBottom (juce::jmin (area.getHeight(), 25)));
}

// The toggles write to the session at once, while the browse button only fills the text field. The
// toggle state is not consulted, so clicking the folder toggle again while it is already on
// records the text the field holds now.
void DefaultFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == &browseButton)
    {
        // The template argument has to be written out, because Page cannot be deduced from a
        // lambda passed as a std::function.
        chooseOne<DefaultFolderComponent> (this,
                                           brvn::FileDialogRequest::Mode::chooseFolder,
                                           "Select Folder to Use",
                                           juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                                           {},
                                           [] (DefaultFolderComponent& panel, const juce::File& folder)
                                           { panel.folderEditor.setText (folder.getFullPathName(), true); });
        return;
    }

    juce::String folder;

    if (button == &homeFolderToggle)
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    else if (button == &chosenFolderToggle)
        folder = folderEditor.getText();
    else
        return;

    // A session is made for each click instead of being kept. If it has no preferences, there is
    // nowhere to record the folder and the click changes nothing.
    const UserSession session;

    if (session.preferences == nullptr)
        return;

    // The folder has to be set before write, which is what makes it visible to sessions opened
    // later.
    session.setRinDirectory (folder);
    session.write();
}

//==============================================================================
juce::Font SettingsContainer::SettingsTheme::getTextButtonFont (juce::TextButton& button, int)
{
    // The cast separates the coloured buttons from other text buttons by their real type. The font
    // height is fixed, so the button height passed in has no effect.
    if (dynamic_cast<brvn::ColouredButton*> (&button) != nullptr)
        return brvn::fonts::alteDinBold().withHeight (20.0f);

    return brvn::fonts::montserratSemiBold().withHeight (18.0f);
}

// The page keeps a reference to the profile manager, which therefore has to outlive it. The click
// handlers may capture this directly, as the buttons are members and go away with the page.
SettingsContainer::SettingsContainer (brvn::LocalProfileManager& profiles)
    : brvn::ViewportChild ("Settings"), localProfiles (profiles)
{
    setLookAndFeel (&theme);

    addAndMakeVisible (profilesPanel);
    addAndMakeVisible (defaultFolderPanel);

    profilesPanel.exportButton.onClick = [this] { exportProfiles(); };
    profilesPanel.importButton.onClick = [this] { importProfiles(); };
    profilesPanel.deleteButton.onClick = [this] { deleteProfiles(); };
}

// Theme is the last member declared and so is destroyed first, before the panels. Detaching it
// here keeps the page from pointing at a look and feel that is already gone.
SettingsContainer::~SettingsContainer() { setLookAndFeel (nullptr); }

void SettingsContainer::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The text strip takes the lowest 100 px, or the whole page if that is lower than 100 px.
    const auto strip = juce::jmin (h, 100);

    g.fillAll (brvn::theme::offWhiteBackground);
    g.setFont (brvn::fonts::montserratRegular().withHeight (18.0f));
    g.drawText (UserStrings::appInfoText, 0, h - strip, w, strip, juce::Justification::centred, false);
}

// The sum is 500. It repeats the panel heights and gaps of resized and the strip height of paint,
// so a change to one of those has to be made here too.
int SettingsContainer::getDesiredHeight()
{
    // The margin, the panels and their gap, a gap as wide above the about line's strip (which a
    // sideways scroll bar may take), and the strip.
    return 50 + 125 + 25 + 175 + 25 + 100;
}

// Hands out the height from the top down, after setting aside 100 px for the margins. The profiles
// panel is served first, then the gap, then the folder panel. At 200 px, the first panel takes all
// of the 100 left, so the gap and the folder panel get 0.
void SettingsContainer::resized()
{
    const auto w = juce::jmax (0, getWidth() - 100);
    auto left = juce::jmax (0, getHeight() - 100);

    const auto p = juce::jmin (left, 125);
    left -= p;
    const auto g = juce::jmin (left, 25);
    left -= g;

    profilesPanel.setBounds (50, 50, w, p);
    defaultFolderPanel.setBounds (50, 50 + p + g, w, juce::jmin (left, 175));
}

void SettingsContainer::showNoProfilesAlert()
{
    brvn::AlertWindow::alert (
        { "No profiles found", "No participant profiles were found on this computer.", {}, {}, {} },
        static_cast<juce::Component*> (this),
        this);
}

void SettingsContainer::exportProfiles()
{
    if (localProfiles.profiles.tree.getNumChildren() == 0)
    {
        showNoProfilesAlert();
        return;
    }

    chooseOne<SettingsContainer> (this,
                                  brvn::FileDialogRequest::Mode::saveFile,
                                  "Select File To Save Profiles...",
                                  {},
                                  profileFilePattern,
                                  [] (SettingsContainer& page, const juce::File& file)
                                  { page.exportProfilesTo (file); });
}

void SettingsContainer::exportProfilesTo (const juce::File& file)
{
    // The callback is built on first use and kept. It runs inside this very call, so it captures
    // this directly, unlike the import and delete callbacks that are handed to triggerSave. A
    // successful export shows no message.
    if (! exportCallback)
    {
        exportCallback = [this] (bool success)
        {
            if (! success)
                brvn::AlertWindow::alert (alertText::settings::profileOperationErrorAlert ("export"),
                                          static_cast<juce::Component*> (this),
                                          this);
        };
    }

    exportCallback (localProfiles.saveDocument (file).wasOk());
}

void SettingsContainer::importProfiles()
{
    chooseOne<SettingsContainer> (this,
                                  brvn::FileDialogRequest::Mode::openFiles,
                                  "Select Profiles To Import...",
                                  {},
                                  profileFilePattern,
                                  [] (SettingsContainer& page, const juce::File& file)
                                  { page.importProfilesFrom (file); });
}

void SettingsContainer::importProfilesFrom (const juce::File& file)
{
    if (! importCallback)
    {
        // The callback goes to triggerSave and is kept for later imports, so it checks that the
        // page still exists before it opens an alert on it.
        juce::WeakReference<SettingsContainer> safeThis (this);
        importCallback = [safeThis] (bool success)
        {
            if (safeThis == nullptr)
                return;

            if (success)
                brvn::AlertWindow::alert ({ "Completed", "The profiles were successfully imported", "OK", {}, {} },
                                          static_cast<juce::Component*> (safeThis.get()),
                                          safeThis.get());
            else
                brvn::AlertWindow::alert (alertText::settings::profileOperationErrorAlert ("import"),
                                          static_cast<juce::Component*> (safeThis.get()),
                                          safeThis.get());
        };
    }

    // A profile file never pulls in other files, and one that could hang or exhaust the reader
    // is refused before anything is added.
    juce::String whyNot;
    const auto root = brvn::safeXml::parseFile (file, whyNot);

    // The root is checked before the first profile is added, so a refused file leaves the list and
    // its stored file as they were. With a wrong root and no reason from the parser, the log names
    // the root instead.
    if (root == nullptr || root->getTagName() != "LOCAL_PROFILE_LIST")
    {
        juce::Logger::writeToLog (
            "The profile file " + file.getFullPathName() + " cannot be imported: "
            + (whyNot.isNotEmpty() ? whyNot : juce::String ("its root is not LOCAL_PROFILE_LIST")));
        brvn::AlertWindow::alert (
            alertText::settings::profileFileRefusedAlert(), static_cast<juce::Component*> (this), this);
        return;
    }

    // Names that are already saved do not appear twice. The save comes once, after the loop, and
    // the message reports how the save went, not how many profiles were new.
    for (const auto& profile : brvn::LocalProfileManager::getProfilesFromXml (*root))
        localProfiles.addProfile (profile, false, false, {});

    localProfiles.triggerSave (importCallback);
}

void SettingsContainer::deleteProfiles()
{
    auto& list = localProfiles.profiles.tree;

    if (list.getNumChildren() == 0)
    {
        showNoProfilesAlert();
        return;
    }

    // Nothing brings the deleted profiles back: Return and Escape keep them.
    const auto answer = brvn::AlertWindow::confirmIrreversible (
        { "All profiles will be deleted", "Are you sure you want to continue?", "Delete", "Cancel", {} },
        static_cast<juce::Component*> (this),
        this);

    // Only the answer 1, the Delete button, goes on; whatever else comes back leaves the list
    // alone.
    if (answer != 1)
        return;

    // Runs backwards because removing a child moves the later ones down by one. With three
    // children the order is 2, 1, 0, so no index still to come is shifted. Children of another
    // type stay.
    for (auto i = list.getNumChildren(); --i >= 0;)
        if (list.getChild (i).hasType ("LOCAL_PROFILE"))
            list.removeChild (i, localProfiles.profiles.undoManager);

    if (! deleteCallback)
    {
        juce::WeakReference<SettingsContainer> safeThis (this);
        deleteCallback = [safeThis] (bool success)
        {
            if (safeThis == nullptr)
                return;

            if (success)
                brvn::AlertWindow::alert (
                    { "Profiles have been deleted", "The profiles on this computer have been deleted.", "OK", {}, {} },
                    static_cast<juce::Component*> (safeThis.get()),
                    safeThis.get());
            else
                brvn::AlertWindow::alert ({ "Could not delete profiles", "Please try again later.", "OK", {}, {} },
                                          static_cast<juce::Component*> (safeThis.get()),
                                          safeThis.get());
        };
    }

    // The profiles are already gone from memory here; the save carries the deletion to the file,
    // and its result selects the message.
    localProfiles.triggerSave (deleteCallback);
}
