/*
 * Decodes PNG bytes into an ARGB32 image from a target, and encodes images into bytes appended to
 * an array or written to a file. The public functions create the libpng structs and a heap
 * context, then call one worker that holds the setjmp point. Any libpng error, or a refusal raised
 * through png_error, jumps back into that worker, which returns false; the public function then
 * frees the structs. Reading and writing go through callbacks that find the context by libpng's io
 * pointer.
 */
#include "Runtime/Textures/Image/PNGCodec.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Textures/Image/Internal/AppendToByteArray.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>

// libpng leaves through longjmp on errors. Everything a call changes after setting its recovery
// point lives in a heap context reached through a pointer set before it, so nothing the jump
// skips over is lost; the functions holding a recovery point are never inlined into callers
// with locals of their own.

namespace
{
constexpr size_t kPNGSignatureBytes = 8;

// Where libpng's messages go. Warnings are dropped, but the last one is kept to explain an error
// that follows it (libpng warns what is wrong with a header, then fails with "Invalid IHDR data").
struct PNGCodecMessages
{
    std::string message;
    std::string lastWarning;
};

// The cursor and remaining move together over the caller's bytes, which are not copied. The row
// table is held here because it is allocated after the recovery point and must be freed after a
// jump.
struct PNGDecodeContext
{
    const uint8_t* cursor = nullptr;
    size_t remaining = 0;
    PNGCodecMessages messages;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
};

void PNGCodecError(png_structp png, png_const_charp text)
{
    PNGCodecMessages* messages = static_cast<PNGCodecMessages*>(png_get_error_ptr(png));
    if (messages)
    {
        // Built in a separate string because text may point into messages->message itself, as it
        // does for the two refusals. The block ends before png_longjmp, so the string is destroyed
        // normally and not jumped over.
        std::string error = text ? text : "libpng error";
        if (!messages->lastWarning.empty())
            error += " (" + messages->lastWarning + ")";
        messages->message = std::move(error);
    }
    png_longjmp(png, 1);
}

// Returning lets libpng carry on. Each warning replaces the one before it.
void PNGCodecWarning(png_structp png, png_const_charp text)
{
    PNGCodecMessages* messages = static_cast<PNGCodecMessages*>(png_get_error_ptr(png));
    if (messages && text)
        messages->lastWarning = text;
}

// Data that ends before libpng has what it asks for is an error: libpng would otherwise go on
// with bytes nobody wrote.
void PNGReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    PNGDecodeContext* context = static_cast<PNGDecodeContext*>(png_get_io_ptr(png));
    // Checked before the copy, and png_error does not return, so with 5 bytes left a request for 8
    // copies nothing.
    if (length > context->remaining)
        png_error(png, "Read past the end of the PNG data");
    std::memcpy(out, context->cursor, length);
    context->cursor += length;
    context->remaining -= length;
}

// Copes with a setup that stopped halfway, where png or info is still null. The rows are only
// pointers into the target's image; its pixels are not freed here.
void FreePNGDecodeContext(PNGDecodeContext& context)
{
    if (context.png)
        png_destroy_read_struct(&context.png, context.info ? &context.info : nullptr, nullptr);
    FreeWithLabel(context.rows, MemoryLabel::NewDelete);
    context.rows = nullptr;
}

// Worded outside the function with the recovery point, whose locals a jump may clobber.
[[gnu::noinline]] void NotePNGTargetRefusal(PNGDecodeContext& context, png_uint_32 width, png_uint_32 height)
{
    // Cleared because the text goes through PNGCodecError next, which would append an unrelated
    // warning to it.
    context.messages.lastWarning.clear();
    context.messages.message = FormatString("The texture cannot take a %u x %u image", width, height);
}

[[gnu::noinline]] void NotePNGSizeRefusal(PNGDecodeContext& context, png_uint_32 width, png_uint_32 height)
{
    context.messages.lastWarning.clear();
    context.messages.message = FormatString("PNG image of %u x %u is too large (more than %lld pixels)",
                                            width, height, static_cast<long long>(kMaxDecodedImagePixels));
}

// The work after the recovery point; false after a libpng error or a refusal.
[[gnu::noinline]] bool DecodePNGRows(PNGDecodeContext& context, ImageDecodeTarget& target)
{
    png_structp png = context.png;
    png_infop info = context.info;
    // png and info are set before this point and not changed after it, and the jump path reads no
    // locals, just returns false.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &context, PNGReadFromMemory);
    // Set before png_read_info so that an oversized header is rejected while it is being read.
    png_set_user_limits(png, kMaxDecodedImageSide, kMaxDecodedImageSide);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32.
    if (static_cast<int64_t>(width) * height > kMaxDecodedImagePixels)
    {
        NotePNGSizeRefusal(context, width, height);
        png_error(png, context.messages.message.c_str());
    }

    // From here to png_read_update_info the calls only register conversions, which libpng applies
    // to each row in its own fixed order. Together they bring every colour type and bit depth to
    // four 8-bit channels.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Files with alpha get it moved to the front, RGBA to ARGB; the filler puts 255 in the same
    // place for those without.
    png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    double fileGamma = 0.0;
    // The correction depends on the product of both values: a file gamma of 0.5 gives 2.0 x 0.5 =
    // 1, which leaves samples as they are.
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
    // Returns 7 for an interlaced file and 1 otherwise. It has to come before
    // png_read_update_info, which fixes the row layout.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng writes this many bytes through each row pointer, so a row of 10 pixels must take
    // exactly 40.
    if (png_get_rowbytes(png, info) != (size_t)width * 4)
        png_error(png, "Unexpected PNG row layout");

    // libpng writes straight into this image, so an error later on can leave it partly filled
    // although the result is false.
    const ImageReference image = target.PrepareImage((int)width, (int)height, kTexFormatARGB32);
    if (!DecodeTargetFits(image, (int)width, (int)height, kTexFormatARGB32))
    {
        NotePNGTargetRefusal(context, width, height);
        png_error(png, context.messages.message.c_str());
    }
    // May return null, which is turned into a libpng error below so that it takes the usual way
    // out.
    context.rows = static_cast<png_bytep*>(
        AllocateWithLabel(sizeof(png_bytep) * height, 16, MemoryLabel::NewDelete, kAllocateOptionMayFail));
    if (!context.rows)
        png_error(png, "Out of memory for the PNG rows");
    for (png_uint_32 i = 0; i < height; ++i)
        context.rows[i] = image.GetRowPtr((int)(height - 1 - i));
    // Each pass of an interlaced file adds pixels to rows begun by earlier ones, so all rows must
    // stay in place across the passes.
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, context.rows, nullptr, height);
    // Reads on to the end chunk, so a file cut off after its pixels still fails.
    png_read_end(png, nullptr);
    return true;
}

struct PNGEncodeContext
{
    PNGCodecMessages messages;
    dynamic_array<uint8_t>* output = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

void PNGWriteToByteArray(png_structp png, png_bytep data, png_size_t length)
{
    PNGEncodeContext* context = static_cast<PNGEncodeContext*>(png_get_io_ptr(png));
    AppendToByteArray(*context->output, data, data + length);
}

void PNGFlushNothing(png_structp) {}

[[gnu::noinline]] bool EncodePNGRows(PNGEncodeContext& context, const OwnedImage& converted, int colourType)
{
    png_structp png = context.png;
    png_infop info = context.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &context, PNGWriteToByteArray, PNGFlushNothing);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, (png_uint_32)converted.GetWidth(), (png_uint_32)converted.GetHeight(), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int i = 0; i < converted.GetHeight(); ++i)
        png_write_row(png, converted.GetRowPtr(converted.GetHeight() - 1 - i));
    png_write_end(png, info);
    return true;
}
} // namespace

bool DecodePNGImage(const void* data, size_t size, ImageDecodeTarget& target, std::string& message)
{
    message.clear();
    // The size is tested first because png_sig_cmp reads all eight bytes.
    if (!data || size < kPNGSignatureBytes ||
        png_sig_cmp(static_cast<png_const_bytep>(data), 0, kPNGSignatureBytes))
    {
        message = "Not a PNG file";
        return false;
    }
    std::unique_ptr<PNGDecodeContext> context = std::make_unique<PNGDecodeContext>();
    // Starts at the signature, not after it: png_read_info reads and checks those bytes itself.
    context->cursor = static_cast<const uint8_t*>(data);
    context->remaining = size;
    context->png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &context->messages, PNGCodecError, PNGCodecWarning);
    if (context->png)
        context->info = png_create_info_struct(context->png);
    if (!context->png || !context->info)
    {
        message = "libpng could not be set up";
        FreePNGDecodeContext(*context);
        return false;
    }
    const bool decoded = DecodePNGRows(*context, target);
    FreePNGDecodeContext(*context);
    // Still valid after the structs are freed, as the messages belong to the context.
    message = context->messages.message;
    return decoded;
}

bool EncodeImageToPNG(const ImageReference& image, dynamic_array<uint8_t>& output)
{
    if (image.IsEmpty())
        return false;
    const TextureFormat format = image.GetFormat();
    // Picks both the converted format and the colour type passed on below. They must match, since
    // png_write_row takes 3 bytes per pixel for RGB and 4 for RGBA.
    const bool rgb = format == kTexFormatRGB24 || format == kTexFormatRGB565 || format == kTexFormatBGR24;
    OwnedImage converted(image.GetWidth(), image.GetHeight(), rgb ? kTexFormatRGB24 : kTexFormatRGBA32);
    converted.BlitImage(image, kBlitCopy);

    std::unique_ptr<PNGEncodeContext> context = std::make_unique<PNGEncodeContext>();
    context->output = &output;
    context->png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &context->messages, PNGCodecError, PNGCodecWarning);
    if (context->png)
        context->info = png_create_info_struct(context->png);
    if (!context->png || !context->info)
    {
        if (context->png)
            png_destroy_write_struct(&context->png, nullptr);
        return false;
    }
    output.reserve(4096);
    const bool encoded =
        EncodePNGRows(*context, converted, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA);
    png_destroy_write_struct(&context->png, &context->info);
    return encoded && !output.empty();
}

bool SaveImageToPNGFile(const ImageReference& image, const char* path)
{
    // Starts empty, so the file holds the PNG and nothing else.
    dynamic_array<uint8_t> bytes(MemoryLabel::DynamicArray);
    if (!EncodeImageToPNG(image, bytes))
        return false;
    return WriteBufferToFile(bytes.data(), bytes.size(), path);
}
