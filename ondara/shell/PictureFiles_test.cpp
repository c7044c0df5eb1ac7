#include "PictureFiles.h"
#include "publishing/UploadRecords.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara::testing
{
class PictureFilesTest final : public juce::UnitTest
{
public:
    PictureFilesTest() : juce::UnitTest ("Picture files", "ondara") {}

    static std::string encoded (juce::ImageFileFormat&& format, int width, int height)
    {
        juce::Image image (juce::Image::RGB, width, height, true);
        juce::Random random (11);

        // Noise, so that the pixel data is most of the file and a cut lands inside it.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()));

        juce::MemoryOutputStream out;
        format.writeImageToStream (image, out);
        return { static_cast<const char*> (out.getData()), out.getDataSize() };
    }

    void runTest() override
    {
        const auto png = encoded (juce::PNGImageFormat(), 200, 120);
        const auto jpeg = encoded (juce::JPEGImageFormat(), 200, 120);
        const auto wide = encoded (juce::PNGImageFormat(), 5000, 2);
        const brvn::testing::TemporaryFolder folder ("pictures");

        beginTest ("only a whole picture within its bounds is decoded; a damaged one gives no picture");
        {
            struct Case
            {
                const char* what;
                std::string bytes;
                bool profile, chosen;
            };
            const Case cases[] = {
                { "a PNG", png, true, true },
                { "a JPEG", jpeg, true, true },
                { "a PNG cut off in its pixels", png.substr (0, png.size() / 2), false, false },
                { "a PNG with its pixels damaged",
                  [&]
                  {
                      auto damaged = png;
                      for (size_t i = damaged.size() / 3; i < damaged.size() / 3 + 64; ++i)
                          damaged[i] = (char) 0x5a;
                      return damaged;
                  }(),
                  false,
                  false },
                { "a JPEG cut off", jpeg.substr (0, jpeg.size() / 2), false, false },
                { "5000 pixels wide: too wide for a profile picture only", wide, false, true },
                { "JSON", R"({"message":"Not found"})", false, false },
                { "nothing", "", false, false },
            };

            for (const auto& c : cases)
            {
                const auto file = folder.getFolder().getChildFile ("picture.png");
                file.replaceWithData (c.bytes.data(), c.bytes.size());
                expect (pictureFiles::isWholePicture (file, pictureFiles::profilePicture) == c.profile, c.what);
                expect (pictureFiles::load (file, pictureFiles::profilePicture).isValid() == c.profile, c.what);
                expect (pictureFiles::load (file, pictureFiles::chosenPicture).isValid() == c.chosen, c.what);

                // A picture chosen for an upload keeps a key either way: its pixels', or its bytes'.
                juce::Image decoded;
                const auto key = ImageWithHash::fromFile (file, &decoded).hash;
                expectEquals (key.length(), 32, c.what);
                expect (decoded.isValid() == c.chosen, c.what);
            }

            expectEquals (
                pictureFiles::load (folder.getFolder().getChildFile ("missing.png"), pictureFiles::chosenPicture)
                    .getWidth(),
                0);
        }
    }
};

static PictureFilesTest pictureFilesTest;
} // namespace ondara::testing
