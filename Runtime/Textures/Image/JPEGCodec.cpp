/*
 * Decodes JPEG bytes into an image taken from a target, and encodes an image into bytes appended
 * to an array. Each public function builds a heap context, installs the error manager, and calls
 * one worker that holds the setjmp point; then it destroys the libjpeg object whether the worker
 * succeeded, refused or was jumped out of. Decoding reads the caller's bytes in place through a
 * source manager. Encoding fills a fixed buffer that a destination manager passes to a sink each
 * time it is full, and the worker passes on the remainder after jpeg_finish_compress.
 */
#include "Runtime/Textures/Image/JPEGCodec.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Textures/Image/Internal/AppendToByteArray.h"

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

// The libjpeg in use keeps colour samples in R, G, B order (it does not support any other), so
// scanlines are RGB24 rows as they are.
//
// libjpeg reports errors through error_exit, which must not return; ours jumps back to the
// recovery point of the call in progress. As with PNG, what a call changes after that point
// lives in a heap context, and the functions holding a recovery point are never inlined into
// callers with locals of their own.

namespace
{
// libjpeg's error manager, then the recovery point and where messages go.
struct JPEGErrorManager
{
    // Stays the first member: the callbacks cast libjpeg's jpeg_error_mgr pointer back to
    // JPEGErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf recovery;
    std::string* message;
};

// Warnings and fatal errors both arrive here and each overwrites the last, so an error that
// follows a warning is the one the caller reads.
void JPEGOutputMessage(j_common_ptr cinfo)
{
    JPEGErrorManager* manager = reinterpret_cast<JPEGErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    if (manager->message)
        *manager->message = text;
}

// The text is formatted before the jump, because the recovery point only returns false and has no
// error code to word. The value 1 makes setjmp return non-zero there.
[[noreturn]] void JPEGErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JPEGErrorManager*>(cinfo->err)->recovery, 1);
}

void InstallJPEGErrorManager(JPEGErrorManager& manager, std::string* message)
{
    // jpeg_std_error fills in every handler, so the two overrides have to follow it. Its own
    // error_exit would end the process and its output_message would write to stderr.
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = JPEGErrorExit;
    manager.pub.output_message = JPEGOutputMessage;
    manager.message = message;
}

// The source manager, then the two bytes of the end marker supplied when the data runs out.
struct JPEGMemorySource
{
    jpeg_source_mgr pub;
    // Kept in the struct rather than in a local, since next_input_byte still points here after
    // JPEGFillInputBuffer returns.
    JOCTET endOfImage[2];
};

// Nothing to prepare: InstallJPEGMemorySource has already set the pointer and the count.
void JPEGInitSource(j_decompress_ptr) {}
void JPEGTermSource(j_decompress_ptr) {}

// Called when the bytes run out. All the data was in the first buffer, so there is never more to
// fetch; TRUE tells libjpeg to go on with the marker instead of suspending.
boolean JPEGFillInputBuffer(j_decompress_ptr cinfo)
{
    JPEGMemorySource* source = reinterpret_cast<JPEGMemorySource*>(cinfo->src);
    // A warning, not an error, so decoding continues. The standard emit_message passes on only the
    // first warning of an image, so an earlier one about corrupt data stays in the message.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    source->endOfImage[0] = 0xFF;
    source->endOfImage[1] = JPEG_EOI;
    source->pub.next_input_byte = source->endOfImage;
    source->pub.bytes_in_buffer = 2;
    return TRUE;
}

// A skip may run past the data. With 4 bytes left and a count of 10, the loop takes 4, then 2
// twice from supplied end markers, and the last 2 are skipped below, which leaves the buffer empty
// for the next refill.
void JPEGSkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = cinfo->src;
    while (count > (long)source->bytes_in_buffer)
    {
        count -= (long)source->bytes_in_buffer;
        JPEGFillInputBuffer(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= (size_t)count;
}

void InstallJPEGMemorySource(j_decompress_ptr cinfo, const void* data, size_t size)
{
    // Comes from libjpeg's permanent pool, so it needs a created cinfo and is released by
    // jpeg_destroy_decompress. The data is not copied and must stay valid until decoding ends.
    JPEGMemorySource* source = static_cast<JPEGMemorySource*>(
        (*cinfo->mem->alloc_small)((j_common_ptr)cinfo, JPOOL_PERMANENT, sizeof(JPEGMemorySource)));
    source->pub.init_source = JPEGInitSource;
    source->pub.fill_input_buffer = JPEGFillInputBuffer;
    source->pub.skip_input_data = JPEGSkipInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = JPEGTermSource;
    source->pub.next_input_byte = static_cast<const JOCTET*>(data);
    source->pub.bytes_in_buffer = size;
    cinfo->src = &source->pub;
}

// The error manager holds a pointer to message in this same object, so a context must not be moved
// once InstallJPEGErrorManager has run.
struct JPEGDecodeContext
{
    jpeg_decompress_struct cinfo;
    JPEGErrorManager error;
    std::string message;
};

// Refusals are worded outside the function with the recovery point, whose locals a jump may
// clobber.
[[gnu::noinline]] __attribute__((format(printf, 2, 3))) void NoteJPEGRefusal(JPEGDecodeContext& context,
                                                                             const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    context.message = FormatStringV(format, arguments);
    va_end(arguments);
}

[[gnu::noinline]] bool DecodeJPEGRows(JPEGDecodeContext& context, const void* data, size_t size,
                                      ImageDecodeTarget& target)
{
    j_decompress_ptr cinfo = &context.cinfo;
    // A libjpeg error in any call below comes back here. Nothing is freed at this point, as the
    // scanline and the source belong to libjpeg's pools, which DecodeJPEGImage destroys.
    if (setjmp(context.error.recovery))
        return false;
    jpeg_create_decompress(cinfo);
    InstallJPEGMemorySource(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);
    // Both size checks sit between the header and jpeg_start_decompress, which allocates working
    // memory according to the image size.
    if (cinfo->image_width > (JDIMENSION)kMaxDecodedImageSide ||
        cinfo->image_height > (JDIMENSION)kMaxDecodedImageSide)
    {
        NoteJPEGRefusal(context, "JPEG image of %u x %u is too large", cinfo->image_width,
                        cinfo->image_height);
        return false;
    }
    if (static_cast<int64_t>(cinfo->image_width) * cinfo->image_height > kMaxDecodedImagePixels)
    {
        NoteJPEGRefusal(context, "JPEG image of %u x %u is too large (more than %lld pixels)",
                        cinfo->image_width, cinfo->image_height,
                        static_cast<long long>(kMaxDecodedImagePixels));
        return false;
    }
    jpeg_start_decompress(cinfo);
    const int width = (int)cinfo->output_width, height = (int)cinfo->output_height;
    const int components = cinfo->output_components;
    // output_components is set by jpeg_start_decompress, so it cannot be tested earlier. The row
    // loop handles just these two layouts.
    if (components != 1 && components != 3)
    {
        NoteJPEGRefusal(context, "JPEG images with %d components are not supported", components);
        return false;
    }
    JSAMPARRAY scanline =
        (*cinfo->mem->alloc_sarray)((j_common_ptr)cinfo, JPOOL_IMAGE, (JDIMENSION)(width * components), 1);
    // Asked for only after the size and component checks, so a file refused by them never touches
    // the target. An error during the loop leaves the rows already written in the image.
    const ImageReference image = target.PrepareImage(width, height, kTexFormatRGB24);
    if (!DecodeTargetFits(image, width, height, kTexFormatRGB24))
    {
        NoteJPEGRefusal(context, "The texture cannot take a %d x %d image", width, height);
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height)
    {
        // Read before jpeg_read_scanlines, which advances output_scanline. In an image 4 high,
        // file row 0 goes to image row 3 and file row 3 to image row 0.
        const int n = (int)cinfo->output_scanline;
        jpeg_read_scanlines(cinfo, scanline, 1);
        uint8_t* row = image.GetRowPtr(height - 1 - n);
        const JSAMPLE* in = scanline[0];
        if (components == 3)
            std::memcpy(row, in, (size_t)width * 3);
        else
        {
            for (int x = 0; x < width; ++x)
                row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = in[x];
        }
    }
    // Needs every row to have been read; libjpeg raises an error if it is called sooner.
    jpeg_finish_decompress(cinfo);
    return true;
}

// The destination manager, then the output buffer and the sink.
struct JPEGMemoryDestination
{
    jpeg_destination_mgr pub;
    JOCTET* buffer;
    size_t bufferSize;
    // Bytes in the last, partly filled buffer. The output of a call is flushes x bufferSize +
    // pending: 150000 bytes make 2 flushes of 65535 and 18930 pending.
    size_t pending;
    size_t* total;
    int flushes;
    dynamic_array<uint8_t>* output;
    void (*sink)(dynamic_array<uint8_t>& output, const JOCTET* bytes, size_t count);
};

// Sizes both the allocation in EncodeImageToJPEG and bufferSize in EncodeJPEGRows, which have to
// agree.
constexpr size_t kJPEGOutputBufferBytes = 65535;

void JPEGWriteToByteArray(dynamic_array<uint8_t>& output, const JOCTET* bytes, size_t count)
{
    AppendToByteArray(output, bytes, bytes + count);
}

void JPEGInitDestination(j_compress_ptr cinfo)
{
    JPEGMemoryDestination* destination = reinterpret_cast<JPEGMemoryDestination*>(cinfo->dest);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = destination->bufferSize;
    destination->pending = 0;
    destination->flushes = 0;
}

// Hands over the whole buffer without looking at free_in_buffer, as libjpeg requires of this
// callback, then starts again at the beginning. TRUE means the buffer was emptied.
boolean JPEGEmptyOutputBuffer(j_compress_ptr cinfo)
{
    JPEGMemoryDestination* destination = reinterpret_cast<JPEGMemoryDestination*>(cinfo->dest);
    destination->sink(*destination->output, destination->buffer, destination->bufferSize);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = destination->bufferSize;
    ++destination->flushes;
    return TRUE;
}

// Runs inside jpeg_finish_compress and only records what is left; EncodeJPEGRows gives those bytes
// to the sink.
void JPEGTermDestination(j_compress_ptr cinfo)
{
    JPEGMemoryDestination* destination = reinterpret_cast<JPEGMemoryDestination*>(cinfo->dest);
    destination->pending = destination->bufferSize - destination->pub.free_in_buffer;
    if (destination->total)
        *destination->total += destination->pending;
}

// The buffer belongs to EncodeImageToJPEG, which frees it; the destination lives in libjpeg's
// permanent pool and must not be freed by hand.
struct JPEGEncodeContext
{
    jpeg_compress_struct cinfo;
    JPEGErrorManager error;
    std::string message;
    JOCTET* buffer = nullptr;
    JPEGMemoryDestination* destination = nullptr;
};

[[gnu::noinline]] bool EncodeJPEGRows(JPEGEncodeContext& context, const OwnedImage& converted,
                                      dynamic_array<uint8_t>& output, int quality)
{
    j_compress_ptr cinfo = &context.cinfo;
    if (setjmp(context.error.recovery))
        return false;
    jpeg_create_compress(cinfo);
    context.destination = static_cast<JPEGMemoryDestination*>(
        (*cinfo->mem->alloc_small)((j_common_ptr)cinfo, JPOOL_PERMANENT, sizeof(JPEGMemoryDestination)));
    JPEGMemoryDestination* destination = context.destination;
    destination->pub.init_destination = JPEGInitDestination;
    destination->pub.empty_output_buffer = JPEGEmptyOutputBuffer;
    destination->pub.term_destination = JPEGTermDestination;
    destination->buffer = context.buffer;
    destination->bufferSize = kJPEGOutputBufferBytes;
    destination->pending = 0;
    destination->total = nullptr;
    destination->flushes = 0;
    destination->output = &output;
    destination->sink = JPEGWriteToByteArray;
    cinfo->dest = &destination->pub;

    cinfo->image_width = (JDIMENSION)converted.GetWidth();
    cinfo->image_height = (JDIMENSION)converted.GetHeight();
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first, and they include a quality of
    // their own, so jpeg_set_quality comes after. FALSE lets low qualities use quantiser steps
    // above 255.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, FALSE);
    jpeg_start_compress(cinfo, TRUE);
    for (int i = 0; i < converted.GetHeight(); ++i)
    {
        JSAMPROW row = converted.GetRowPtr(converted.GetHeight() - 1 - i);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    // Must follow jpeg_finish_compress, which sets pending, and precede jpeg_destroy_compress,
    // which releases the destination.
    destination->sink(output, destination->buffer, destination->pending);
    return true;
}
} // namespace

bool DecodeJPEGImage(const void* data, size_t size, ImageDecodeTarget& target, std::string& message)
{
    message.clear();
    if (!data || size == 0)
    {
        message = "Not a JPEG file: no data";
        return false;
    }
    std::unique_ptr<JPEGDecodeContext> context = std::make_unique<JPEGDecodeContext>();
    // Zeroed so that jpeg_destroy_decompress finds no memory manager if creation fails early. The
    // error manager is attached before creation because that can already report errors.
    std::memset(&context->cinfo, 0, sizeof(context->cinfo));
    InstallJPEGErrorManager(context->error, &context->message);
    context->cinfo.err = &context->error.pub;
    const bool decoded = DecodeJPEGRows(*context, data, size, target);
    jpeg_destroy_decompress(&context->cinfo);
    // Copied on success too, so a warning about damaged or short data reaches the caller along
    // with the image.
    message = context->message;
    return decoded;
}

bool EncodeImageToJPEG(const ImageReference& image, dynamic_array<uint8_t>& output, int quality)
{
    if (image.IsEmpty())
        return false;
    OwnedImage converted(image.GetWidth(), image.GetHeight(), kTexFormatRGB24);
    converted.BlitImage(image, kBlitCopy);

    std::unique_ptr<JPEGEncodeContext> context = std::make_unique<JPEGEncodeContext>();
    std::memset(&context->cinfo, 0, sizeof(context->cinfo));
    InstallJPEGErrorManager(context->error, &context->message);
    context->cinfo.err = &context->error.pub;
    // Allocated here, outside the function with the recovery point, so a jump cannot lose it.
    context->buffer =
        static_cast<JOCTET*>(AllocateWithLabel(kJPEGOutputBufferBytes, 16, MemoryLabel::NewDelete));
    const size_t sizeBefore = output.size();
    // Without a buffer the encoder is not entered, and the destroy call below then sees the zeroed
    // struct.
    const bool encoded = context->buffer && EncodeJPEGRows(*context, converted, output, quality);
    jpeg_destroy_compress(&context->cinfo);
    FreeWithLabel(context->buffer, MemoryLabel::NewDelete);
    // Full buffers may have been appended before the error; cutting back removes them and keeps
    // what the caller had.
    if (!encoded)
        output.resize(sizeBefore);
    return encoded;
}
