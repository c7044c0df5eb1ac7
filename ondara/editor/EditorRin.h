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

    /** A document's participant and equipment nodes, taken out of its lists in their order:
        on the thread that read the document, before anyone listens to it, so that showing a
        long list moves its nodes in without first taking each out of the list it was read
        into. */
    struct DetachedLists
    {
        std::vector<juce::ValueTree> participants, equipment;

        bool isEmpty() const noexcept { return participants.empty() && equipment.empty(); }

        /** Empties the document's participant and equipment lists into the returned nodes. */
        static DetachedLists takeFrom (brvn::Rin& document);
    };

    /** setRin for a document whose lists were taken out beforehand (takeFrom): their nodes
        come in as its participants and equipment. */
    void setRin (brvn::Rin newDocument, DetachedLists lists);

    /** Stops following edits for its lifetime (pauses nest): while a file is written (the
        writer renumbers the participants' reference_id values, which is no edit of the
        user's). */
    class ScopedPause
    {
    public:
        explicit ScopedPause (EditorRin& owner);
        ~ScopedPause();

    private:
        EditorRin& editorRin;
        JUCE_DECLARE_NON_COPYABLE (ScopedPause)
    };

    /** Takes the shown document's participants and equipment out of its lists a few at a
        time, over several turns of the message loop, ahead of the document the next setRin
        shows: a long list goes without holding the window for the whole of it. For the time a
        modal window holds the user's input (while the next file is read). Meanwhile
        isReplacingLists() is true, edits are not followed and the lists' listeners have been
        told listsAboutToBeReplaced(). The next setRin takes out what is left and shows its
        document. Anything else that needs the shown document (a save, another taking out)
        first puts every node back where it was (putBackTakenOutLists), and so does the end of
        this object before a setRin: the listeners are told listsKept(). The next document's
        nodes can come in the same way once the shown ones are out (bringInFor). */
    class ListsTakenOut
    {
    public:
        explicit ListsTakenOut (EditorRin& owner);
        ~ListsTakenOut();

        /** Takes nodes out for about that long; true once both lists are empty, or once
            their nodes have been put back. */
        bool takeOutFor (double milliseconds);

        /** Once both lists are empty, moves the next of the given nodes in for about that
            long, ahead of the setRin that shows them (which then finds them in place); true
            once all are in, or once the shown nodes have been put back. */
        bool bringInFor (const DetachedLists& lists, double milliseconds);

    private:
        EditorRin& editorRin;
        JUCE_DECLARE_NON_COPYABLE (ListsTakenOut)
    };

    /** Puts back what a ListsTakenOut under way has taken out, in the lists' order, and
        follows edits again; nothing when none is under way. */
    void putBackTakenOutLists();

    /** Told before setRin moves another document's lists in, and once it has moved them in
        whole. While they move in, isReplacingLists() is true: a view that follows the lists
        child by child can stop following before, leave the single changes alone meanwhile and
        build itself once, after. listsKept() follows listsAboutToBeReplaced() instead when
        the lists were put back as they were (ListsTakenOut). */
    struct ListsListener
    {
        virtual ~ListsListener() = default;
        virtual void listsAboutToBeReplaced() {}
        virtual void listsReplaced() = 0;
        virtual void listsKept() { listsReplaced(); }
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
    int pauses = 0;

    // What a ListsTakenOut under way has taken out, last first.
    ListsTakenOut* takingOut = nullptr;
    std::vector<juce::ValueTree> takenParticipants, takenEquipment;
    size_t participantsBroughtIn = 0, equipmentBroughtIn = 0;
    bool bringingIn = false;
    std::unique_ptr<ScopedPause> takingOutPause;

    /** Forgets a taking out once its nodes are replaced or put back, and follows edits again. */
    void endTakingOut();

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
