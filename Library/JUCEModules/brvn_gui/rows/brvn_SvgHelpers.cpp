#include <map>
#include <mutex>

namespace brvn
{
namespace
{
/** The pictures read so far, until the framework shuts down. */
class KeptPictures : private juce::DeletedAtShutdown
{
public:
    KeptPictures() = default;
    ~KeptPictures() override { clearSingletonInstance(); }

    std::mutex lock;
    std::map<juce::String, std::unique_ptr<juce::Drawable>> pictures;

    JUCE_DECLARE_SINGLETON (KeptPictures, false)
};

JUCE_IMPLEMENT_SINGLETON (KeptPictures)
} // namespace

std::unique_ptr<juce::Drawable> SvgHelpers::createDrawableFromSvg (const juce::String& svgText)
{
    // The same few icons are drawn by every row of a long list: each picture is read once and
    // copied after that. Only the program's own pictures are small and few enough to keep.
    constexpr size_t maxKeptPictures = 256;
    constexpr int maxKeptBytes = 64 * 1024;
    auto* kept = svgText.getNumBytesAsUTF8() <= (size_t) maxKeptBytes ? KeptPictures::getInstance() : nullptr;

    if (kept != nullptr)
    {
        const std::lock_guard<std::mutex> guard (kept->lock);

        if (auto found = kept->pictures.find (svgText); found != kept->pictures.end())
            return found->second != nullptr ? found->second->createCopy() : nullptr;
    }

    const juce::MemoryBlock bytes (svgText.toRawUTF8(), svgText.getNumBytesAsUTF8());
    juce::String whyNot;
    std::unique_ptr<juce::Drawable> drawable;

    if (auto svg = safeXml::parse (bytes, whyNot))
        drawable = juce::Drawable::createFromSVG (*svg);

    if (kept != nullptr)
    {
        const std::lock_guard<std::mutex> guard (kept->lock);

        if (kept->pictures.size() < maxKeptPictures)
            kept->pictures.emplace (svgText, drawable != nullptr ? drawable->createCopy() : nullptr);
    }

    return drawable;
}
} // namespace brvn
