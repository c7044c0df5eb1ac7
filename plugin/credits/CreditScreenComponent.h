#pragma once

#include "CreditScreenWidget.h"
#include "frame/QXBaseComponent.h"

/** The home screen: the song title and artist, the credits of the song with a search box, a
    picture while there are none, the new-credit button and the recording menu. */
class CreditScreenComponent : public QXBaseComponent, public juce::ChangeListener
{
public:
    CreditScreenComponent (juce::ValueTree& root,
                           juce::UndoManager& firstUndoManager,
                           juce::UndoManager& secondUndoManager);
    ~CreditScreenComponent() override;

    void resized() override;
    void parentSizeChanged() override;
    void handleNextButtonClick() override {}
    void handleCancelButtonClick() override {}
    void handleSkipButtonClick() override {}
    void handleHomeButtonClick() override {}
    void loadComponentsDataFromValueTree() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /** Rebuilds the list with the credits whose name or roles contain the text (any letter
        case); every credit for an empty text. */
    void searchAndDisplayCreditFromValueTree (juce::String searchText);

    /** A credit's roles as the list shows them: each studio's roles, then its name in brackets;
        studios divided by "; ". */
    static juce::String rolesText (const juce::ValueTree& credit, const juce::ValueTree& studioGroup);

    TextBoxLAF searchBoxLAF;
    TableHeaderImage headerStrip;
    juce::Label songLabel;
    juce::Label artistLabel;
    juce::Label creditsLabel;
    CreditScreenWidget creditList;
    CreditScreenPopup recordingMenu;
    juce::ImageButton recordingMenuButton;
    juce::ImageButton newCreditButton;
    juce::ImageButton searchButton;
    juce::TextEditor searchBox;
    juce::TextEditor songField;
    juce::TextEditor artistField;
    juce::ComponentAnimator searchAnimator;
    juce::ComponentAnimator menuAnimator;
    ClickableFieldComponent songButton;
    ClickableFieldComponent artistButton;
    FirstCreditImageComponent firstCreditImage;

private:
    void bindFields (juce::ValueTree group);
    void fieldEdited (juce::TextEditor&, ClickableFieldComponent&);
    void openField (juce::TextEditor&, ClickableFieldComponent&);
    void toggleSearch();
    void showEmptyState();

    juce::Image avatar;
    juce::Value songValue;
    juce::Value artistValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditScreenComponent)
};
