#pragma once

namespace brvn
{
/** Builds a text piece by piece in time proportional to its length.

    A juce::String appended to finds its own end and may copy itself whole at every step, so
    a text of a megabyte built one character at a time costs minutes; this one keeps UTF-8 in
    a buffer that grows by doubling and makes the String once. */
class TextBuilder
{
public:
    TextBuilder() = default;
    explicit TextBuilder (size_t bytesExpected) { utf8.reserve (bytesExpected); }

    TextBuilder& operator<< (juce::juce_wchar c)
    {
        char bytes[8] {};
        const auto length = juce::CharPointer_UTF8::getBytesRequiredFor (c);
        juce::CharPointer_UTF8 (bytes).write (c);
        utf8.append (bytes, length);
        return *this;
    }

    TextBuilder& operator<< (const juce::String& text)
    {
        utf8.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
        return *this;
    }

    TextBuilder& operator<< (const char* ascii)
    {
        utf8.append (ascii);
        return *this;
    }

    bool isEmpty() const noexcept { return utf8.empty(); }
    size_t getNumBytes() const noexcept { return utf8.size(); }

    juce::String toString() const { return juce::String::fromUTF8 (utf8.data(), (int) utf8.size()); }

private:
    std::string utf8;
};
} // namespace brvn
