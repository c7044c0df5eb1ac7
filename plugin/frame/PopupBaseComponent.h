#pragma once

#include "QXBaseBackground.h"
#include "looks/ComboBoxLAF.h"
#include "looks/TextBoxLAF.h"

/** The base of the pop-ups that lie over a screen (confirmations and small entry forms): a
    darkened backdrop with a bottom bar, a cancel button, the screens' looks, fonts and tree
    handles. A pop-up never changes "currentComponent"; it is shown with setVisible(true) by
    whoever needs it and hides itself, usually in handleCancelButtonClick(). After an import the
    group handles are fetched again; reloading what a pop-up shows is the subclass's business. */
class PopupBaseComponent : public juce::Component, public juce::ValueTree::Listener
{
public:
    PopupBaseComponent (juce::ValueTree& root,
                        juce::UndoManager& firstUndoManager,
                        juce::UndoManager& secondUndoManager);
    ~PopupBaseComponent() override;

    void resized() override;
    void parentSizeChanged() override;

    virtual void handleCancelButtonClick() = 0;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    /** The darker console backdrop with its black bottom bar. */
    class PopupBaseBackground : public QXBaseBackground
    {
    public:
        PopupBaseBackground();
    };

protected:
    TextBoxLAF textBoxLAF;
    ComboBoxLAF comboBoxLAF;
    juce::ValueTree& rootTree;
    juce::UndoManager& creditUndoManager;
    juce::UndoManager& screenUndoManager;
    juce::ValueTree creditGroup;
    juce::ValueTree editSongInfoGroup;
    juce::ValueTree studioGroup;
    PopupBaseBackground background;
    juce::Font regularFont;
    juce::Font semiBoldFont;
    juce::ImageButton cancelButton;

private:
    void fetchGroups();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupBaseComponent)
};
