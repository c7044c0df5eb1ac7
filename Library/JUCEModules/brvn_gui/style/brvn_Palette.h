#pragma once

namespace brvn
{
/** The program's fixed palette (ARGB). Widgets refer to these names instead of repeating values. */
namespace theme
{
inline const juce::Colour darkGreyBackground { 0xff3a3a3a };
inline const juce::Colour lightGreyBackground { 0xff616161 };
inline const juce::Colour whiteBackground { 0xffffffff };
inline const juce::Colour offWhiteBackground { 0xffe9e9e9 };
inline const juce::Colour slightOffWhiteBackground { 0xfff6f5f6 };
inline const juce::Colour offWhiteOutline { 0xffc2c2c2 };
inline const juce::Colour darkWindowHighlight { 0xff333333 };
inline const juce::Colour lightWindowItemHighlight { 0xffffffff };
inline const juce::Colour darkWindowItemHighlight { 0xff484848 };
inline const juce::Colour lightTextColour { 0xfff1f2f2 };
inline const juce::Colour darkGreyText { 0xff333434 };
inline const juce::Colour lightGreyText { 0xff777777 };
inline const juce::Colour headerGreyText { 0xffeff0f1 };
inline const juce::Colour titleBarBackground { 0xff000000 };
inline const juce::Colour accentColour { 0xff8500d1 };
/** The accent's pale tint, for accent text on the grey header and the dark menus, where the
    accent itself does not read. */
inline const juce::Colour accentOnDark { 0xffecdcff };
inline const juce::Colour darkBlue { 0xff1780c3 };
inline const juce::Colour lightGreyButton { 0xffa8a8a8 };
} // namespace theme

/** The newer surfaces: menus, the header and the pale accent background. */
namespace theme_v2
{
inline const juce::Colour mainMenuBg { 0xff272727 };
inline const juce::Colour mainMenuFg { 0xffaeaeae };
inline const juce::Colour subMenuBg { 0xff1c1c1c };
inline const juce::Colour subMenuFgActive { 0xffffffff };
inline const juce::Colour subMenuFgPassive { 0xffa1a1a1 };
inline const juce::Colour headerBg { 0xffffffff };
inline const juce::Colour headerFg { 0xff000000 };
inline const juce::Colour lightPurpleBg { 0xfff7eefc };
} // namespace theme_v2
} // namespace brvn
