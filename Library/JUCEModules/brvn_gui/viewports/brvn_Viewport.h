#pragma once

namespace brvn
{
/** A scroll bar that reports when it appears or disappears. */
class ScrollBar : public juce::ScrollBar
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void scrollBarVisibilityChanged (ScrollBar* bar, bool isVisible) = 0;
    };

    ScrollBar (bool isVertical, Listener* listener);
    ~ScrollBar() override;

    void visibilityChanged() override;

private:
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollBar)
};

/** The scrolling container of the program's long pages. Resizing it first lets its parent lay
    its children out again; its scroll bars tell an optional listener when they come and go. */
class Viewport : public juce::Viewport, private ScrollBar::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void horizontalScrollBarVisibilityChanged (bool isVisible) = 0;
        virtual void verticalScrollBarVisibilityChanged (bool isVisible) = 0;
    };

    Viewport (Listener* listener, int scrollBarThickness);
    ~Viewport() override;

    void parentHierarchyChanged() override;
    void resized() override;

protected:
    juce::ScrollBar* createScrollBarComponent (bool vertical) override;

private:
    void scrollBarVisibilityChanged (ScrollBar* bar, bool isVisible) override;

    Listener* listener = nullptr;
    ScrollBar* horizontalBar = nullptr;
    ScrollBar* verticalBar = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Viewport)
};

/** The base of every page and page section. */
class ViewportChild : public juce::Component
{
public:
    explicit ViewportChild (const juce::String& name);
    ~ViewportChild() override;

    /** Runs onShownInViewport when this page is what its nearest viewport shows, on screen. */
    void parentHierarchyChanged() override;

    /** The height this page wants inside its viewport; by default its current height. */
    virtual int getDesiredHeight();

    /** The width this page needs at the least; its viewport scrolls sideways below it. None by
        default. */
    virtual int getMinimumWidth() { return 0; }

    /** The signed-in user has changed (signed out, or someone signed in): the page drops what
        the last user chose or typed on it that is not kept for them on purpose, so that the
        next one starts with empty forms. Nothing by default. */
    virtual void userChanged() {}

    std::function<void()> onShownInViewport;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewportChild)
};

/** A page that holds a growing or shrinking child in a viewport of its own. */
class ContentViewportContainer
{
public:
    virtual ~ContentViewportContainer() = default;
    virtual void updateContentSize() = 0;
};

/** A page whose content changes size: it asks the enclosing container to lay itself out. */
template <typename Base>
class ContentViewportChild : public Base
{
public:
    using Base::Base;

    void notifyContentSizeChanged()
    {
        for (auto* parent = this->getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        {
            if (auto* container = dynamic_cast<ContentViewportContainer*> (parent))
            {
                container->updateContentSize();
                break;
            }
        }

        this->resized();
    }
};
} // namespace brvn
