#pragma once

namespace brvn
{
/** An icon followed by a caption that behave as one clickable control (the links that add an
    item to a list): pointing anywhere at it shows the icon's hover image and dims the caption. */
class SvgWithLabel : public juce::Component
{
public:
    SvgWithLabel (const juce::String& labelText,
                  const juce::String& normalSvg,
                  const juce::String& overSvg,
                  const juce::String& downSvg,
                  int iconWidth);
    ~SvgWithLabel() override;

    void resized() override;

    std::function<void()> onClick;

    SvgButton button;
    Label label;
    int iconWidth = 0;

private:
    /** Hears the events of the control and of all its children, once each: a control
        registered as a listener of itself would hear its own events twice. */
    struct ChildEvents : public juce::MouseListener
    {
        explicit ChildEvents (SvgWithLabel& o) : owner (o) {}
        void mouseEnter (const juce::MouseEvent& e) override { owner.handleEnter (e); }
        void mouseExit (const juce::MouseEvent& e) override { owner.handleExit (e); }
        void mouseDown (const juce::MouseEvent& e) override { owner.handleDown (e); }
        SvgWithLabel& owner;
    };

    void handleEnter (const juce::MouseEvent& e);
    void handleExit (const juce::MouseEvent& e);
    void handleDown (const juce::MouseEvent& e);

    ChildEvents childEvents { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvgWithLabel)
};
} // namespace brvn
