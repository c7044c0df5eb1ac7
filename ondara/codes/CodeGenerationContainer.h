#pragma once

#include "CodeGenerator.h"
#include "CodeView.h"

/** The "Generate Codes" page: a side menu ("View Codes", "Generate Codes") beside a scrolling
    area that shows the codes view or the code generator panel. Leaving the page resets the
    panel; the view shown stays chosen. */
class CodeGenerationContainer : public brvn::ViewportChild
{
public:
    CodeGenerationContainer();
    ~CodeGenerationContainer() override;

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    /** The generator starts afresh and the codes view forgets the last user's codes. */
    void userChanged() override;

    static constexpr int sideMenuRadioGroup = 272532;

    brvn::LightMenuToggleButton generateCodesButton { "Generate Codes" };
    brvn::LightMenuToggleButton viewCodesButton { "View Codes" };
    brvn::Viewport viewport { nullptr, 16 };
    CodeView codeView;
    CodeGenerator codeGenerator;

private:
    void show (brvn::ViewportChild& view);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CodeGenerationContainer)
};
