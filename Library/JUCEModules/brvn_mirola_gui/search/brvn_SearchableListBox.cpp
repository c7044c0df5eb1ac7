/*
 * Implements the drop-down list of a searchable picker and the picker over plain strings. The list
 * draws its rows from items and reports a click or Return as the row's text through onItemChosen,
 * which the picker sets in order to fill its editor. Unmodified Backspace goes to the key listener
 * given at construction instead. The string picker turns the chosen item back into a plain string
 * for its owner.
 */
namespace brvn
{
namespace searchableListBoxDetail
{
bool hasNoModifier (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
}

// Null on either side gives false, so having no focused component counts as focus elsewhere.
bool isSelfOrInside (const juce::Component* container, const juce::Component* c)
{
    return c != nullptr && container != nullptr && (c == container || container->isParentOf (c));
}
} // namespace searchableListBoxDetail

//==============================================================================
PopupListBox::PopupListBox (juce::KeyListener* forwardTarget)
    : listBox (std::make_unique<juce::ListBox>()), keyForwardTarget (forwardTarget)
{
    addAndMakeVisible (*listBox);
    listBox->setModel (this);
    // Key listeners are asked before the list's own keyPressed(), which lets Backspace be caught
    // first.
    listBox->addKeyListener (this);
    setAlwaysOnTop (true);
    setOpaque (true);
}

PopupListBox::~PopupListBox()
{
    // The list holds raw pointers to this object, so both are withdrawn before the members go.
    listBox->removeKeyListener (this);
    listBox->setModel (nullptr);
}

void PopupListBox::paint (juce::Graphics& g) { g.fillAll (findColour (juce::ListBox::backgroundColourId)); }

// Drawn after the children, because the list covers the whole area and would hide the outline.
void PopupListBox::paintOverChildren (juce::Graphics& g)
{
    g.setColour (findColour (juce::ListBox::outlineColourId));
    g.drawRect (getLocalBounds(), 1);
}

bool PopupListBox::keyPressed (const juce::KeyPress& key) { return keyPressed (key, this); }

// The picker recognises its drop-down by the origin passed on here, then moves the focus to the
// editor and gives it the key. Returning false leaves other keys to the list.
bool PopupListBox::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // The list would take Backspace as "delete the row"; here it edits the search text.
    if (key.isKeyCode (juce::KeyPress::backspaceKey) && searchableListBoxDetail::hasNoModifier (key)
        && keyForwardTarget != nullptr)
        return keyForwardTarget->keyPressed (key, this);

    return false;
}

void PopupListBox::resized() { listBox->setBounds (getLocalBounds()); }

int PopupListBox::getNumRows() { return items.size(); }

void PopupListBox::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (! juce::isPositiveAndBelow (rowNumber, items.size()))
        return;

    g.fillAll (rowIsSelected ? theme::accentColour : findColour (juce::ListBox::backgroundColourId));
    g.setColour (findColour (juce::ListBox::textColourId));
    g.setFont (getLookAndFeel().getAlertWindowMessageFont());
    g.drawText (items[rowNumber], juce::Rectangle<int> (3, 3, width - 6, height - 6), juce::Justification::left, true);
}

void PopupListBox::choose (int row)
{
    if (onItemChosen)
        onItemChosen (items[row]);
}

void PopupListBox::listBoxItemClicked (int row, const juce::MouseEvent&) { choose (row); }

void PopupListBox::returnKeyPressed (int lastRowSelected) { choose (lastRowSelected); }

//==============================================================================
SearchableStringBox::SearchableStringBox (bool withClearButton, bool darkClearIcon)
    : SearchableListBox<SearchableString> (withClearButton, darkClearIcon)
{
    // This occupies onItemSelected: an owner that replaces it stops onStringSelected from being
    // called.
    onItemSelected = [this] (const SearchableString& item)
    {
        if (onStringSelected)
            onStringSelected (item.text);
    };
}

SearchableStringBox::~SearchableStringBox() = default;

void SearchableStringBox::setStringsToSearch (const juce::StringArray& strings)
{
    items.clearQuick();

    for (auto& s : strings)
        items.add (SearchableString (s));
}
} // namespace brvn
