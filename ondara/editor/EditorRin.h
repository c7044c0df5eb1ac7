#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The one document the editor shows, with its view state: whether it holds unsaved edits,
    and the participant list's role filter and search term.

    Every editor widget binds to `rin`, so another file is shown by moving its content into
    these same nodes (setRin), never by replacing the document. The object listens to its tree
    and sets "has_been_modified" on the first edit below "RIN": a property change (except an
    ISRC or ISWC that only gains or loses separators), a removed or moved child, or an added
    participant or equipment item that already carries data. Adding empty rows does not count,
    nor do the view state's own properties.
*/
class EditorRin : public juce::ValueTree::Listener
{
public:
    explicit EditorRin (juce::UndoManager* undoManager);
    ~EditorRin() override;

    /** Binds the cached values and `rin` to editorRinTree, adding a "RIN" child when it has none. */
    void bindPropertyValues();

    /** Moves the other document's content into the working one (its participant and equipment
        nodes leave the other tree), re-announces a filter or search term in force and clears
        the modified flag. Every value comes in as the document holds it, so that a file opened
        and saved again says what it said. Showing the document that is already shown changes
        nothing. */
    void setRin (brvn::Rin newDocument);

    /** Starts or stops following edits: while a file is written (the writer renumbers the
        participants' reference_id values, which is no edit of the user's). */
    class ScopedPause
    {
    public:
        explicit ScopedPause (EditorRin& owner);
        ~ScopedPause();

    private:
        EditorRin& editorRin;
        JUCE_DECLARE_NON_COPYABLE (ScopedPause)
    };

    /** Told once setRin has moved another document's lists in whole. While they move in,
        isReplacingLists() is true: a view that follows the lists child by child can leave the
        single changes alone then and build itself once, here. */
    struct ListsListener
    {
        virtual ~ListsListener() = default;
        virtual void listsReplaced() = 0;
    };

    bool isReplacingLists() const noexcept { return replacingLists; }
    juce::ListenerList<ListsListener> listsListeners;

    juce::CachedValue<bool> hasBeenModified;
    juce::CachedValue<juce::String> participantRoleFilter;
    juce::CachedValue<juce::String> participantSearchTerm;
    brvn::Rin rin;
    juce::ValueTree editorRinTree;
    juce::UndoManager* undoManager = nullptr;

    /** True when two codes hold the same letters and digits in the same order. */
    static bool sameCodeIgnoringSeparators (const juce::String& a, const juce::String& b);

private:
    bool replacingLists = false;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;

    bool isWithinDocument (const juce::ValueTree& node) const;
    void markModified();
    void rememberCodes();

    juce::String shownIsrc, shownIswc;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorRin)
};
