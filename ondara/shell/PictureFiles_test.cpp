/*
 * Makes small pictures of noise in memory, cuts or damages copies of them, and states for each
 * whether it should pass the profile and the chosen bounds. Every case is written to one file,
 * which then goes through isWholePicture, load and ImageWithHash::fromFile, so the three have to
 * agree on what counts as a picture. The GIFs are written with giflib directly, the PNGs and JPEGs
 * with the framework.
 */
#include "PictureFiles.h"
#include "publishing/UploadRecords.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

#include <gif_lib.h>

namespace ondara::testing
{
class PictureFilesTest final : public juce::UnitTest
{
public:
    PictureFilesTest() : juce::UnitTest ("Picture files", "ondara") {}

    static std::string encoded (juce::ImageFileFormat&& format, int width, int height)
    {
        juce::Image image (juce::Image::RGB, width, height, true);
        // The fixed seed gives the same pixels in every run, so the cuts and the damage below hit
        // the same places.
        juce::Random random (11);

        // Noise, so that the pixel data is most of the file and a cut lands inside it.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()));

        juce::MemoryOutputStream out;
        format.writeImageToStream (image, out);
        // The length is passed because the encoded bytes contain zeros, which would end a C string
        // early.
        return { static_cast<const char*> (out.getData()), out.getDataSize() };
    }

    /** A GIF of noise as giflib writes it (the framework writes none), of one frame or more. */
    static std::string gifOfNoise (int width, int height, int frames)
    {
        std::string bytes;
        int error = 0;
        // giflib takes a plain function pointer, so the lambda captures nothing and reaches the
        // string through UserData. Returning less than size would count as a write error.
        auto* gif = EGifOpen (
            &bytes,
            [] (GifFileType* file, const GifByteType* data, int size)
            {
                static_cast<std::string*> (file->UserData)->append ((const char*) data, (size_t) size);
                return size;
            },
            &error);
        GifColorType colours[256];

        for (int i = 0; i < 256; ++i)
            colours[i] = { (GifByteType) i, (GifByteType) (255 - i), (GifByteType) (i * 7) };

        auto* map = GifMakeMapObject (256, colours);
        // Has to precede the screen descriptor, which writes the signature: one frame gives GIF87a
        // and several give GIF89a, so both signatures are tested.
        EGifSetGifVersion (gif, frames > 1);
        EGifPutScreenDesc (gif, width, height, 8, 0, map);
        juce::Random random (5);
        std::vector<GifPixelType> line ((size_t) width);

        for (int frame = 0; frame < frames; ++frame)
        {
            EGifPutImageDesc (gif, 0, 0, width, height, false, nullptr);

            for (int y = 0; y < height; ++y)
            {
                for (auto& pixel : line)
                    pixel = (GifPixelType) random.nextInt (256);

                EGifPutLine (gif, line.data(), width);
            }
        }

        // Closing writes the trailer, the file's last byte, which one of the cases below removes
        // again.
        EGifCloseFile (gif, &error);
        // The screen descriptor made its own copy of the colour map, so this one is still ours to
        // free.
        GifFreeMapObject (map);
        return bytes;
    }

    void runTest() override
    {
        const auto png = encoded (juce::PNGImageFormat(), 200, 120);
        const auto gif = gifOfNoise (120, 80, 1);
        const auto animated = gifOfNoise (60, 40, 3);
        const auto jpeg = encoded (juce::JPEGImageFormat(), 200, 120);
        // 5000 lies between the two limits, 4096 and 16384, and the height of 2 keeps the picture
        // small.
        const auto wide = encoded (juce::PNGImageFormat(), 5000, 2);
        const brvn::testing::TemporaryFolder folder ("pictures");

        beginTest ("only a whole picture within its bounds is decoded; a damaged one gives no picture");
        {
            struct Case
            {
                const char* what;
                std::string bytes;
                // The expected results under the profile and the chosen bounds; they differ only
                // for the wide PNG.
                bool profile, chosen;
            };
            // The 13 bytes of the header-only GIF are its signature (6) and screen descriptor (7).
            // The animated GIF loses 200 bytes from the last of its three frames of 2400 noise
            // pixels, so two whole frames must not be enough.
            const Case cases[] = {
                { "a PNG", png, true, true },
                { "a JPEG", jpeg, true, true },
                { "a PNG cut off in its pixels", png.substr (0, png.size() / 2), false, false },
                { "a PNG with its pixels damaged",
                  [&]
                  {
                      auto damaged = png;
                      // Overwrites 64 bytes and keeps the length, so the failure comes from the
                      // content and not from a missing end.
                      for (size_t i = damaged.size() / 3; i < damaged.size() / 3 + 64; ++i)
                          damaged[i] = (char) 0x5a;
                      return damaged;
                  }(),
                  false,
                  false },
                { "a JPEG cut off", jpeg.substr (0, jpeg.size() / 2), false, false },
                { "a GIF", gif, true, true },
                { "a GIF of three frames", animated, true, true },
                { "a GIF cut off in its pixels", gif.substr (0, gif.size() / 2), false, false },
                { "a GIF cut off in its last frame", animated.substr (0, animated.size() - 200), false, false },
                { "a GIF without its trailer", gif.substr (0, gif.size() - 1), false, false },
                { "a GIF of a header only", gif.substr (0, 13), false, false },
                { "a GIF with its pixels damaged",
                  [&]
                  {
                      // Signature, screen descriptor and palette end at byte 13 + 768 = 781. With
                      // 9600 pixels of noise behind them, a third of the way into the file is well
                      // inside the pixel data.
                      auto damaged = gif;
                      for (size_t i = damaged.size() / 3; i < damaged.size() / 3 + 64; ++i)
                          damaged[i] = (char) 0xff;
                      return damaged;
                  }(),
                  false,
                  false },
                { "5000 pixels wide: too wide for a profile picture only", wide, false, true },
                { "JSON", R"({"message":"Not found"})", false, false },
                { "nothing", "", false, false },
            };

            for (const auto& c : cases)
            {
                // The name ends in .png for the JPEG and GIF cases too, so the format has to be
                // recognised from the bytes.
                const auto file = folder.getFolder().getChildFile ("picture.png");
                // Given no bytes, JUCE deletes the file instead of writing an empty one, so the
                // last case meets a missing file.
                file.replaceWithData (c.bytes.data(), c.bytes.size());
                expect (pictureFiles::isWholePicture (file, pictureFiles::profilePicture) == c.profile, c.what);
                expect (pictureFiles::load (file, pictureFiles::profilePicture).isValid() == c.profile, c.what);
                expect (pictureFiles::load (file, pictureFiles::chosenPicture).isValid() == c.chosen, c.what);

                // A picture chosen for an upload keeps a key either way: its pixels', or its bytes'.
                juce::Image decoded;
                const auto key = ImageWithHash::fromFile (file, &decoded).hash;
                // The key must have its full length even where nothing could be decoded.
                expectEquals (key.length(), 32, c.what);
                // Matches the chosen column, so fromFile has to accept the 5000 pixel picture that
                // is too wide for a profile.
                expect (decoded.isValid() == c.chosen, c.what);
            }

            // An invalid image has width 0, so this shows that a missing file gives no picture.
            expectEquals (
                pictureFiles::load (folder.getFolder().getChildFile ("missing.png"), pictureFiles::chosenPicture)
                    .getWidth(),
                0);
        }
    }
};

// Constructing the static object enters the test in JUCE's list of tests, from which a runner
// picks it up.
static PictureFilesTest pictureFilesTest;
} // namespace ondara::testing
