#include <BrvnFontData.h>

namespace brvn
{
namespace fonts
{
namespace
{
juce::Typeface::Ptr makeTypeface (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

juce::Font fontOn (const juce::Typeface::Ptr& typeface)
{
    // The typeface's own family and style names, the framework's default height of 14.
    return juce::Font (typeface);
}

#define BRVN_EMBEDDED_TYPEFACE(function, resource)                                 \
 static juce::Typeface::Ptr function##Typeface()                                   \
 {                                                                                 \
  static const juce::Typeface::Ptr typeface =                                      \
      makeTypeface (brvn_font_binary::resource, brvn_font_binary::resource##Size); \
  return typeface;                                                                 \
 }

BRVN_EMBEDDED_TYPEFACE (alteDinBold, OSPDIN_ttf)
BRVN_EMBEDDED_TYPEFACE (montserratRegular, Montserrat_400Regular_ttf)
BRVN_EMBEDDED_TYPEFACE (montserratItalic, Montserrat_400Regular_Italic_ttf)
BRVN_EMBEDDED_TYPEFACE (montserratSemiBold, Montserrat_600SemiBold_ttf)
BRVN_EMBEDDED_TYPEFACE (montserratBold, Montserrat_700Bold_ttf)
BRVN_EMBEDDED_TYPEFACE (robotoRegular, RobotoRegular_ttf)
BRVN_EMBEDDED_TYPEFACE (robotoBold, RobotoBold_ttf)
BRVN_EMBEDDED_TYPEFACE (sairaCondensedLight, SairaCondensed_300Light_ttf)
BRVN_EMBEDDED_TYPEFACE (sairaCondensedMedium, SairaCondensed_500Medium_ttf)
BRVN_EMBEDDED_TYPEFACE (sairaCondensedRegular, SairaCondensed_400Regular_ttf)
BRVN_EMBEDDED_TYPEFACE (sairaCondensedSemiBold, SairaCondensed_600SemiBold_ttf)

#undef BRVN_EMBEDDED_TYPEFACE

bool styleContains (const juce::Font& font, const char* word)
{
    return font.getTypefaceStyle().removeCharacters (" -").containsIgnoreCase (word);
}
} // namespace

juce::Font alteDinBold() { return fontOn (alteDinBoldTypeface()); }
juce::Font montserratRegular() { return fontOn (montserratRegularTypeface()); }
juce::Font montserratItalic() { return fontOn (montserratItalicTypeface()); }
juce::Font montserratSemiBold() { return fontOn (montserratSemiBoldTypeface()); }
juce::Font montserratBold() { return fontOn (montserratBoldTypeface()); }
juce::Font robotoRegular() { return fontOn (robotoRegularTypeface()); }
juce::Font robotoBold() { return fontOn (robotoBoldTypeface()); }
juce::Font sairaCondensedLight() { return fontOn (sairaCondensedLightTypeface()); }
juce::Font sairaCondensedMedium() { return fontOn (sairaCondensedMediumTypeface()); }
juce::Font sairaCondensedRegular() { return fontOn (sairaCondensedRegularTypeface()); }
juce::Font sairaCondensedSemiBold() { return fontOn (sairaCondensedSemiBoldTypeface()); }

juce::Typeface::Ptr typefaceForFont (const juce::Font& font, const juce::String& defaultSansName)
{
    auto family = font.getTypefaceName();

    if (family == juce::Font::getDefaultSansSerifFontName())
    {
        if (defaultSansName.isNotEmpty() && defaultSansName != montserratFamily)
            return nullptr;

        family = montserratFamily;
    }

    const auto bold = font.isBold() || styleContains (font, "Bold");

    if (family == montserratFamily)
    {
        if (styleContains (font, "SemiBold"))
            return montserratSemiBoldTypeface();
        if (bold)
            return montserratBoldTypeface();
        if (font.isItalic())
            return montserratItalicTypeface();
        return montserratRegularTypeface();
    }

    if (family == robotoFamily)
        return bold ? robotoBoldTypeface() : robotoRegularTypeface();

    if (family == dinFamily || family == "Alte DIN 1451 Mittelschrift gepraegt")
        return alteDinBoldTypeface();

    if (family == sairaCondensedFamily)
    {
        if (styleContains (font, "SemiBold") || bold)
            return sairaCondensedSemiBoldTypeface();
        if (styleContains (font, "Medium"))
            return sairaCondensedMediumTypeface();
        if (styleContains (font, "Light"))
            return sairaCondensedLightTypeface();
        return sairaCondensedRegularTypeface();
    }

    return nullptr;
}
} // namespace fonts
} // namespace brvn
