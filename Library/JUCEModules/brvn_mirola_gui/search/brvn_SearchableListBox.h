#pragma once

namespace brvn
{
/** What a searchable list box can find: held by value, shown and chosen by its text. */
class SearchableListBoxItem
{
public:
    virtual ~SearchableListBoxItem() = default;

    virtual bool isMatch (const juce::String& searchText) const = 0;
    virtual juce::String toString() const = 0;
    virtual void fromString (const juce::String& text) = 0;
};

class SearchableString : public SearchableListBoxItem
{
public:
    SearchableString() = default;
    explicit SearchableString (const juce::String& t) : text (t) {}

    /** An empty search matches everything; otherwise the text is found anywhere, in any case. */
    bool isMatch (const juce::String& searchText) const override
    {
        return searchText.isEmpty() || text.indexOfIgnoreCase (searchText) >= 0;
    }

    juce::String toString() const override { return text; }
    void fromString (const juce::String& t) override { text = t; }

    juce::String text;
};

/** The drop-down of a searchable list box. It lives on the window's top-level component so that
    it overlays the widgets below the picker; Backspace pressed in it goes back to the picker. */
class PopupListBox : public juce::Component, public juce::ListBoxModel, public juce::KeyListener
{
public:
    explicit PopupListBox (juce::KeyListener* keyForwardTarget);
    ~PopupListBox() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
    void returnKeyPressed (int lastRowSelected) override;

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    std::function<void (const juce::String&)> onItemChosen;
    std::unique_ptr<juce::ListBox> listBox;
    juce::StringArray items;
    int maxVisibleRows = 10;
    juce::KeyListener* keyForwardTarget = nullptr;

private:
    void choose (int row);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupListBox)
};

namespace searchableListBoxDetail
{
bool hasNoModifier (const juce::KeyPress& key);
bool isSelfOrInside (const juce::Component* container, const juce::Component* c);
} // namespace searchableListBoxDetail

/**
    A type-to-search picker: every change of the editor's text filters `items`, and the matches
    appear in a drop-down directly under the editor. Choosing a row puts its text into the
    editor and hands the owner an item made from it; leaving the field without choosing clears
    the text (another window or program taking the focus is not leaving). The drop-down is
    shown only while the picker or the drop-down has the focus and the program is the active
    application.
*/
template <class ItemType>
class SearchableListBox : public juce::Component,
                          public juce::KeyListener,
                          public juce::TextEditor::Listener,
                          public juce::Timer
{
public:
    SearchableListBox (bool withClearButton, bool darkClearIcon)
        : editor (std::make_unique<MirolaTextEditor> (false, 16.0f)), popup (std::make_unique<PopupListBox> (this))
    {
        addAndMakeVisible (*editor);

        editor->onTextChange = [this]
        {
            itemWasChosen = false;

            // A text set while the focus is elsewhere (leaving clears it) opens nothing.
            if (hasFocusInPickerOrDropDown())
                performSearch (editor->getText());
            else
                setMenuVisible (false);
        };

        editor->addKeyListener (this);
        editor->addListener (this);
        popup->addKeyListener (this);
        popup->setLookAndFeel (&getLookAndFeel());

        popup->onItemChosen = [this] (const juce::String& text) { chooseRow (text); };

        if (withClearButton)
        {
            clearButton = darkClearIcon
                              ? std::make_unique<SvgButton> (
                                  iconData::XDark_svg, iconData::XDarkOver_svg, iconData::XDarkDown_svg, false)
                              : std::make_unique<SvgButton> (
                                  iconData::XLight_svg, iconData::XLightOver_svg, iconData::XLightDown_svg, false);
            addAndMakeVisible (*clearButton);
            clearButton->onClick = [this]
            {
                if (onClearButtonClicked)
                    onClearButtonClicked();
            };
        }
    }

    ~SearchableListBox() override
    {
        stopTimer();
        popup->setLookAndFeel (nullptr);
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
        editor->removeListener (this);
        editor->removeKeyListener (this);
        popup->removeKeyListener (this);
    }

    //==============================================================================
    /** Global mouse events (while the drop-down is shown). */
    void mouseDown (const juce::MouseEvent& e) override
    {
        if (isParentOf (e.eventComponent))
            return;

        setMenuVisible (false);
    }

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) override
    {
        if (isParentOf (e.eventComponent) || searchableListBoxDetail::isSelfOrInside (popup.get(), e.eventComponent))
            return;

        setMenuVisible (false);
    }

    void parentHierarchyChanged() override
    {
        auto* top = getParentComponent() != nullptr ? getTopLevelComponent() : nullptr;

        if (popup->getParentComponent() != top)
        {
            if (auto* oldParent = popup->getParentComponent())
                oldParent->removeChildComponent (popup.get());

            if (top != nullptr)
                top->addChildComponent (*popup);
        }
    }

    void lookAndFeelChanged() override { popup->setLookAndFeel (&getLookAndFeel()); }

    bool keyPressed (const juce::KeyPress& key) override { return keyPressed (key, this); }

    void focusGained (juce::Component::FocusChangeType) override
    {
        if (editor->getText().isNotEmpty())
            performSearch (editor->getText());
    }

    void focusLost (juce::Component::FocusChangeType) override
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();

        if (popup->isVisible() && ! searchableListBoxDetail::isSelfOrInside (popup.get(), focused))
            setMenuVisible (false);

        if (holdsFocus (focused))
            return;

        // Another window taking the focus is not leaving the field: the text typed so far and
        // the value held stay for when the focus comes back.
        if (leaving.userLeft())
            leftWithoutChoosing();
    }

    void resized() override
    {
        editor->setBounds (getLocalBounds());

        if (clearButton != nullptr)
        {
            const auto side = juce::jmin (getWidth(), getHeight());
            clearButton->setBounds (getWidth() - side, 0, side, getHeight());
        }

        if (popup->isVisible())
            placeDropDown();
    }

    void parentSizeChanged() override
    {
        if (popup->isVisible())
            placeDropDown();
    }

    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override
    {
        if (key.isKeyCode (juce::KeyPress::escapeKey) && searchableListBoxDetail::hasNoModifier (key))
        {
            setMenuVisible (false);
            return true;
        }

        if (origin == editor.get() && key.isKeyCode (juce::KeyPress::downKey)
            && key.getModifiers() == juce::ModifierKeys())
        {
            if (popup->isVisible())
            {
                popup->toFront (false);
                popup->listBox->grabKeyboardFocus();
                popup->listBox->selectRow (0, true);
            }

            return true;
        }

        if (origin == popup.get())
        {
            // Typing in the drop-down goes on editing the search text.
            editor->toFront (false);
            editor->grabKeyboardFocus();
            return editor->keyPressed (key);
        }

        return false;
    }

    /** Filters the items by the text and shows the matches; hides the drop-down without any. */
    virtual void performSearch (const juce::String& searchText)
    {
        juce::StringArray matches;

        for (auto& item : items)
            if (item.isMatch (searchText))
                matches.add (item.toString());

        showMatches (matches);
    }

    void textEditorFocusLost (juce::TextEditor&) override { focusLost (juce::Component::focusChangedDirectly); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override { focusLost (juce::Component::focusChangedDirectly); }

    void timerCallback() override
    {
        if (! juce::SystemStats::isRunningInAppExtensionSandbox() && ! isApplicationActive())
        {
            setMenuVisible (false);
            return;
        }

        auto* focused = juce::Component::getCurrentlyFocusedComponent();

        if (searchableListBoxDetail::isSelfOrInside (this, focused))
            return;

        if (popup->isVisible() && searchableListBoxDetail::isSelfOrInside (popup.get(), focused))
            return;

        setMenuVisible (false);
    }

    //==============================================================================
    void setMenuVisible (bool visible)
    {
        popup->setVisible (visible);

        if (visible)
        {
            juce::Desktop::getInstance().addGlobalMouseListener (this);
            startTimer (200);
            placeDropDown();
        }
        else
        {
            juce::Desktop::getInstance().removeGlobalMouseListener (this);
            stopTimer();
        }
    }

    bool isMenuVisible() const { return popup->isVisible(); }

    std::function<void (const ItemType&)> onItemSelected;
    std::function<void()> onFocusLostWithoutSelection;
    std::function<void()> onClearButtonClicked;

    /** Whether the program is the active application; a program that is not hides the
        drop-down within one tick of the timer. */
    std::function<bool()> isApplicationActive = [] { return juce::Process::isForegroundProcess(); };

    juce::Array<ItemType> items;
    bool itemWasChosen = false;

    std::unique_ptr<MirolaTextEditor> editor;
    std::unique_ptr<PopupListBox> popup;
    std::unique_ptr<SvgButton> clearButton;

protected:
    /** Shows the texts in the drop-down, at most maxVisibleRows rows high; hides it for none. */
    void showMatches (const juce::StringArray& matches)
    {
        setMenuVisible (! matches.isEmpty());

        if (matches.isEmpty())
            return;

        popup->items = matches;
        popup->listBox->updateContent();
        dropDownHeight = juce::jmin (matches.size(), popup->maxVisibleRows) * popup->listBox->getRowHeight();
        popup->setSize (popup->getWidth(), dropDownHeight);
    }

    /** The user left the field with a text that no choice produced: the text is cleared. */
    virtual void leftWithoutSelection()
    {
        editor->setText ({}, juce::sendNotification);

        if (onFocusLostWithoutSelection)
            onFocusLostWithoutSelection();
    }

    bool hasFocusInPickerOrDropDown() const { return holdsFocus (juce::Component::getCurrentlyFocusedComponent()); }

    bool holdsFocus (const juce::Component* focused) const
    {
        return searchableListBoxDetail::isSelfOrInside (this, focused)
               || searchableListBoxDetail::isSelfOrInside (popup.get(), focused);
    }

private:
    void leftWithoutChoosing()
    {
        if (! itemWasChosen)
            leftWithoutSelection();
    }

    void chooseRow (const juce::String& text)
    {
        editor->setText (text, juce::dontSendNotification);
        itemWasChosen = true;

        // A choice made in the drop-down hands the focus back to the field before the
        // drop-down goes, so that it does not land on some other widget of the page.
        if (searchableListBoxDetail::isSelfOrInside (popup.get(), juce::Component::getCurrentlyFocusedComponent()))
            editor->grabKeyboardFocus();

        setMenuVisible (false);

        if (onItemSelected)
        {
            ItemType item;
            item.fromString (text);
            onItemSelected (item);
        }
    }

    /** Right under the picker, as wide as the picker; the height the last search gave. */
    void placeDropDown()
    {
        auto* parent = popup->getParentComponent();
        auto area = parent != nullptr ? parent->getLocalArea (this, getLocalBounds()) : getLocalBounds();
        area = area.translated (0, getHeight());

        if (dropDownHeight > 0)
            area.setHeight (dropDownHeight);

        popup->setBounds (area);
    }

    int dropDownHeight = 0;
    FocusLeaving leaving { *this,
                           [this] (const juce::Component* focused) { return holdsFocus (focused); },
                           [this] { leftWithoutChoosing(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SearchableListBox)
};

/** The picker over plain texts. */
class SearchableStringBox : public SearchableListBox<SearchableString>
{
public:
    SearchableStringBox (bool withClearButton, bool darkClearIcon);
    ~SearchableStringBox() override;

    /** Replaces the items, duplicates kept; an open drop-down keeps its rows until the next search. */
    void setStringsToSearch (const juce::StringArray& strings);

    std::function<void (const juce::String&)> onStringSelected;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SearchableStringBox)
};
} // namespace brvn
