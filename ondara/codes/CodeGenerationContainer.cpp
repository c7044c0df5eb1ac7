/*
 * Puts one of two views into a shared viewport, chosen by two radio buttons in a side column. A
 * button that turns on calls show, which swaps the viewport's content and then lays everything out
 * again, since a view is sized only by resized. The constructor ends by switching on the codes
 * view through the same path.
 */
#include "CodeGenerationContainer.h"

CodeGenerationContainer::CodeGenerationContainer() : brvn::ViewportChild ("Generate Codes")
{
    viewport.setScrollBarsShown (true, false, false, false);
    addAndMakeVisible (viewport);

    for (auto* button : { &generateCodesButton, &viewCodesButton })
    {
        button->setRadioGroupId (sideMenuRadioGroup);
        addAndMakeVisible (button);
    }

    generateCodesButton.onClick = [this]
    {
        // Turning one button of the radio group on also sends a click to the one turned off, so a
        // button that is now off must not show its view.
        if (generateCodesButton.getToggleState())
            show (codeGenerator);
    };
    viewCodesButton.onClick = [this]
    {
        if (viewCodesButton.getToggleState())
            show (codeView);
    };

    viewCodesButton.setToggleState (true, juce::sendNotificationSync);
}

// The views are declared after the viewport and so destroyed before it; they are detached first.
// False means that the viewport doesn't own them.
CodeGenerationContainer::~CodeGenerationContainer() { viewport.setViewedComponent (nullptr, false); }

void CodeGenerationContainer::show (brvn::ViewportChild& view)
{
    viewport.setViewedComponent (&view, false);
    resized();
}

void CodeGenerationContainer::parentHierarchyChanged()
{
    brvn::ViewportChild::parentHierarchyChanged();

    if (getParentComponent() == nullptr)
        codeGenerator.reset();
}

void CodeGenerationContainer::userChanged()
{
    codeGenerator.reset();
    codeView.userChanged();
    resized();
}

void CodeGenerationContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme_v2::subMenuBg); }

void CodeGenerationContainer::resized()
{
    const auto w = getWidth(), h = getHeight();
    auto side = 180;

    // The division comes first and drops the remainder: a parent 1450 wide gives 14 * 15 = 210.
    if (auto* parent = getParentComponent())
        side = juce::jlimit (180, 240, parent->getWidth() / 100 * 15);

    side = juce::jmin (side, w);

    viewCodesButton.setBounds (0, juce::jmin (h, 25), side, juce::jmax (0, juce::jmin (h - 25, 50)));
    generateCodesButton.setBounds (
        0, viewCodesButton.getBottom(), side, juce::jmax (0, juce::jmin (50, h - viewCodesButton.getBottom())));
    viewport.setBounds (side, 0, juce::jmax (0, w - side), h);

    const auto width = juce::jmax (0, w - side);
    codeView.setSize (width, juce::jmax (h, codeView.getDesiredHeight()));
    // The panel's height depends on its width (its certifications wrap), so the width goes first.
    codeGenerator.setSize (width, codeGenerator.getHeight());
    codeGenerator.setSize (width, juce::jmax (h, codeGenerator.getDesiredHeight()));
}
