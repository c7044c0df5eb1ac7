#pragma once

#include <brvn_fonts/brvn_fonts.h>

// Whether text is drawn readable or as missing-glyph boxes, told from drawn pixels. Shared by
// the tests of both programs. Included by tests only.

namespace brvn::glyphTests
{
/** A character no face has (unassigned in Unicode): every font draws it as its box. */
inline constexpr juce::juce_wchar boxCharacter = 0x0378;

/** The names of people in the scripts both programs must draw, with emoji. */
inline juce::StringArray namesInEveryScript()
{
    return {
        juce::String (juce::CharPointer_UTF8 ("\xd9\x85\xd8\xad\xd9\x85\xd8\xaf \xd8\xb9\xd8\xa8\xd8\xaf "
                                              "\xd8\xa7\xd9\x84\xd9\x88\xd9\x87\xd8\xa7\xd8\xa8")), // Arabic
        juce::String (juce::CharPointer_UTF8 ("\xd7\xa0\xd7\xa2\xd7\x9e\xd7\x99 \xd7\xa9\xd7\x9e\xd7\xa8")), // Hebrew
        juce::String (
            juce::CharPointer_UTF8 ("\xe5\x9d\x82\xe6\x9c\xac\xe9\xbe\x8d\xe4\xb8\x80 "
                                    "\xe3\x81\xb2\xe3\x81\xb0\xe3\x82\x8a \xe3\x82\xab\xe3\x83\x8a")), // Japanese
        juce::String (juce::CharPointer_UTF8 ("\xec\xa1\xb0\xec\x9a\xa9\xed\x95\x84")), // Korean
        juce::String (juce::CharPointer_UTF8 (
            "\xce\x9c\xce\xaf\xce\xba\xce\xb7\xcf\x82 "
            "\xce\x98\xce\xb5\xce\xbf\xce\xb4\xcf\x89\xcf\x81\xce\xac\xce\xba\xce\xb7\xcf\x82")), // Greek
        juce::String (
            juce::CharPointer_UTF8 ("\xe0\xa4\xb2\xe0\xa4\xa4\xe0\xa4\xbe \xe0\xa4\xae\xe0\xa4\x82\xe0\xa4\x97"
                                    "\xe0\xa5\x87\xe0\xa4\xb6\xe0\xa4\x95\xe0\xa4\xb0")), // Devanagari
        juce::String (juce::CharPointer_UTF8 ("\xe0\xae\x87\xe0\xae\xb3\xe0\xaf\x88\xe0\xae\xaf\xe0\xae\xb0"
                                              "\xe0\xae\xbe\xe0\xae\x9c\xe0\xae\xbe")), // Tamil
        juce::String (
            juce::CharPointer_UTF8 ("\xe7\x8e\x8b\xe8\x8f\xb2 \xe9\x82\x93\xe4\xb8\xbd\xe5\x90\x9b")), // Chinese
        juce::String (juce::CharPointer_UTF8 ("DJ \xf0\x9f\x8e\xb8\xf0\x9f\x8e\xa4 \xe2\x9c\xa8 Mo")), // emoji
    };
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.width * da.pixelStride)) != 0)
            return false;
    return true;
}

inline bool hasInk (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

/** The character drawn alone in the font, black on a clear image. */
inline juce::Image drawnAlone (const juce::Font& font, juce::juce_wchar c)
{
    const auto size = (int) std::ceil (font.getHeight()) * 3 + 8;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.setFont (font);
    g.drawSingleLineText (juce::String::charToString (c), size / 3, size / 2);
    return image;
}

/** The characters of the text that the font draws as its missing-glyph box or not at all
    (white space aside), each drawn alone and compared, pixel by pixel, with the box.
*/
inline juce::String charactersDrawnAsBoxes (const juce::Font& font, const juce::String& text)
{
    const auto box = drawnAlone (font, boxCharacter);
    juce::String found;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        if (juce::CharacterFunctions::isWhitespace (c))
            continue;
        const auto drawn = drawnAlone (font, c);
        if (! hasInk (drawn) || sameImage (drawn, box))
            found += c;
    }
    return found;
}

#if defined(JUCE_GUI_BASICS_H_INCLUDED)
/** The characters of a component's text drawn as boxes, told from the component's own
    drawing: the component is drawn with its text, then with each character in turn replaced
    by a character that no face has; a character whose replacement leaves the drawing as it
    was is drawn as the box. setText puts a text into the component without telling anyone.
*/
inline juce::String charactersDrawnAsBoxes (juce::Component& component,
                                            const juce::String& text,
                                            const std::function<void (const juce::String&)>& setText)
{
    const auto drawing = [&] { return component.createComponentSnapshot (component.getLocalBounds(), false, 1.0f); };
    const auto asDrawn = drawing();
    juce::String found;
    int index = 0;
    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++index)
    {
        const auto c = t.getAndAdvance();
        if (juce::CharacterFunctions::isWhitespace (c))
            continue;
        setText (text.substring (0, index) + juce::String::charToString (boxCharacter) + text.substring (index + 1));
        if (sameImage (drawing(), asDrawn))
            found += c;
    }
    setText (text);
    return found;
}
#endif
} // namespace brvn::glyphTests
