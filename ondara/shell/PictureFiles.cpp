/*
 * Checks pictures by decoding them completely and throwing the pixels away, then lets the
 * framework decode the ones that passed. The leading bytes, not the file name, choose between the
 * three checkers, and each compares the sides with the limit before it sizes its own pixel buffer.
 * The file overloads check the file's size, read it into memory and continue with the bytes
 * overloads. Loading therefore costs two decodes for a PNG or JPEG and three for a GIF.
 */
#include "PictureFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <vector>

namespace pictureFiles
{
namespace
{
bool decodesAsPng (const juce::MemoryBlock& bytes, int maxSide)
{
    // libpng's simplified interface needs a zeroed struct with its version set before the first
    // call. It reports errors through return values, so no jump is needed here as it is for JPEG.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;

    if (png_image_begin_read_from_memory (&image, bytes.getData(), bytes.getSize()) == 0)
        return false;

    // Every row is still inflated and unfiltered, which is where a damaged file fails, into a
    // quarter of the memory of the colour picture.
    image.format = PNG_FORMAT_GRAY;

    if (image.width == 0 || image.height == 0 || image.width > (png_uint_32) maxSide
        || image.height > (png_uint_32) maxSide)
    {
        // A successful begin leaves read state allocated in the struct, so leaving before the
        // finish has to free it.
        png_image_free (&image);
        return false;
    }

    // The size follows from the format set above, one byte per pixel: 4096 by 4096 takes 16 MiB.
    std::vector<png_byte> pixels (PNG_IMAGE_SIZE (image));
    const auto ok = png_image_finish_read (&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free (&image);
    return ok;
}

struct JpegErrors
{
    // Must stay the first member: leaveJpeg turns libjpeg's pointer to the manager back into a
    // pointer to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's default handler ends the process, and a replacement must not return, so this jumps
// back to the setjmp in decodesAsJpeg.
void leaveJpeg (j_common_ptr info) { std::longjmp (reinterpret_cast<JpegErrors*> (info->err)->jump, 1); }

// Silences the text only; libjpeg still counts the warnings, which the check for a whole picture
// relies on.
void ignoreJpegMessage (j_common_ptr) {}

bool decodesAsJpeg (const juce::MemoryBlock& bytes, int maxSide)
{
    jpeg_decompress_struct info {};
    JpegErrors errors {};
    info.err = jpeg_std_error (&errors.manager);
    errors.manager.error_exit = leaveJpeg;
    errors.manager.output_message = ignoreJpegMessage;
    // Declared before setjmp so that a jump back does not pass over its destructor.
    std::vector<JSAMPLE> row;

    // Comes before the decompressor is created because that call can already report an error.
    // setjmp gives 0 at first and 1 when leaveJpeg lands here.
    if (setjmp (errors.jump) != 0)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }

    jpeg_create_decompress (&info);
    jpeg_mem_src (&info, static_cast<const unsigned char*> (bytes.getData()), (unsigned long) bytes.getSize());

    if (jpeg_read_header (&info, TRUE) != JPEG_HEADER_OK || info.image_width > (JDIMENSION) maxSide
        || info.image_height > (JDIMENSION) maxSide)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }

    jpeg_start_decompress (&info);
    // The output size is known only after the start. One row is reused throughout: 200 pixels of
    // three components need 600 bytes.
    row.resize ((size_t) info.output_width * (size_t) info.output_components);

    while (info.output_scanline < info.output_height)
    {
        JSAMPROW rows[] = { row.data() };
        jpeg_read_scanlines (&info, rows, 1);
    }

    // Finishing reads on to the end marker and can still add a warning, so the count is taken
    // afterwards.
    jpeg_finish_decompress (&info);
    // A picture cut off is filled in by the library with a warning; it is not a whole picture.
    const auto whole = errors.manager.num_warnings == 0;
    jpeg_destroy_decompress (&info);
    return whole;
}

/** The bytes giflib reads from, in order. */
struct GifSource
{
    const GifByteType* data;
    size_t size;
    size_t position = 0;
};

int readGifBytes (GifFileType* gif, GifByteType* into, int wanted)
{
    auto& source = *static_cast<GifSource*> (gif->UserData);
    // A short count tells giflib that the data has ended: with 256 wanted and 100 left it gets
    // 100, then 0. position never passes size, so the subtraction cannot wrap.
    const auto count = juce::jmin ((size_t) juce::jmax (0, wanted), source.size - source.position);
    std::memcpy (into, source.data + source.position, count);
    source.position += count;
    return (int) count;
}

/** Reads every record to the trailer and decodes every frame's pixels, one line at a time (a
    frame's size is checked before anything is made for it): a GIF cut off anywhere, or whose
    compressed pixels are damaged, fails. */
bool decodesAsGif (const juce::MemoryBlock& bytes, int maxSide)
{
    GifSource source { static_cast<const GifByteType*> (bytes.getData()), bytes.getSize() };
    int error = 0;
    auto* gif = DGifOpen (&source, readGifBytes, &error);

    if (gif == nullptr)
        return false;

    const auto fits = [maxSide] (int width, int height)
    { return width > 0 && height > 0 && width <= maxSide && height <= maxSide; };

    bool whole = false;
    int frames = 0;
    std::vector<GifPixelType> line;

    // The screen size stays the same throughout, so this is in effect one check before the first
    // record. Leaving by any way but the trailer keeps whole false.
    while (fits (gif->SWidth, gif->SHeight))
    {
        GifRecordType type = UNDEFINED_RECORD_TYPE;

        if (DGifGetRecordType (gif, &type) == GIF_ERROR)
            break;

        if (type == TERMINATE_RECORD_TYPE)
        {
            // A file that goes from its header straight to the trailer holds no picture.
            whole = frames > 0;
            break;
        }

        if (type == EXTENSION_RECORD_TYPE)
        {
            int code = 0;
            GifByteType* block = nullptr;
            auto ok = DGifGetExtension (gif, &code, &block) != GIF_ERROR;

            // The extension's blocks must be read up to the null one, or the next record type
            // would be taken from the middle of its data.
            while (ok && block != nullptr)
                ok = DGifGetExtensionNext (gif, &block) != GIF_ERROR;

            if (! ok)
                break;

            continue;
        }

        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc (gif) == GIF_ERROR
            || ! fits (gif->Image.Width, gif->Image.Height))
            break;

        line.resize ((size_t) gif->Image.Width);
        auto ok = true;

        for (int y = 0; y < gif->Image.Height && ok; ++y)
            ok = DGifGetLine (gif, line.data(), gif->Image.Width) != GIF_ERROR;

        if (! ok)
            break;

        ++frames;
    }

    DGifCloseFile (gif, &error);
    return whole;
}
} // namespace

// Only maxSide counts for bytes already in memory; maxBytes is applied when a file is read.
bool isWholePicture (const juce::MemoryBlock& bytes, Bounds bounds)
{
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size >= 8 && png_sig_cmp (data, 0, 8) == 0)
        return decodesAsPng (bytes, bounds.maxSide);

    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return decodesAsJpeg (bytes, bounds.maxSide);

    // The framework's own GIF reader shows whatever a cut-off file holds: giflib decodes it
    // to its end first.
    if (size >= 6 && (std::memcmp (data, "GIF87a", 6) == 0 || std::memcmp (data, "GIF89a", 6) == 0))
    {
        if (! decodesAsGif (bytes, bounds.maxSide))
            return false;

        juce::MemoryInputStream stream (bytes, false);
        const auto image = juce::GIFImageFormat().decodeImage (stream);
        return image.isValid() && image.getWidth() <= bounds.maxSide && image.getHeight() <= bounds.maxSide;
    }

    return false;
}

namespace
{
bool read (const juce::File& file, Bounds bounds, juce::MemoryBlock& bytes)
{
    // The size is compared before loading, so a file over the limit is never read into memory.
    return file.existsAsFile() && file.getSize() <= bounds.maxBytes && file.loadFileAsData (bytes);
}
} // namespace

bool isWholePicture (const juce::File& file, Bounds bounds)
{
    juce::MemoryBlock bytes;
    return read (file, bounds, bytes) && isWholePicture (bytes, bounds);
}

juce::Image load (const juce::File& file, Bounds bounds)
{
    juce::MemoryBlock bytes;
    return read (file, bounds, bytes) ? load (bytes, bounds) : juce::Image();
}

juce::Image load (const juce::MemoryBlock& bytes, Bounds bounds)
{
    // The check and the decode use the same bytes, so a file replaced in the meantime cannot slip
    // in between.
    if (! isWholePicture (bytes, bounds))
        return {};

    return juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
}
} // namespace pictureFiles
