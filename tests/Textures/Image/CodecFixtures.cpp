/*
 * Encodes a test's pixels into a complete PNG or JPEG held in memory and returns the bytes by
 * value. The PNG path hands libpng a write callback that appends to a local vector; the JPEG path
 * lets libjpeg grow its own buffer, which is copied and then freed. Both follow the library's
 * fixed order: destination, header settings, rows, finish, destroy.
 */
#include "tests/Textures/Image/CodecFixtures.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace
{
void AppendPNGFixtureBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void FlushPNGFixture(png_structp) {}
} // namespace

std::vector<uint8_t> WritePNGFixture(const PNGFixture& fixture)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call jumps back here, so a fixture that libpng rejects yields an
    // empty vector.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, AppendPNGFixtureBytes, FlushPNGFixture);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colourType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // PLTE, tRNS and gAMA must be set before png_write_info, which writes them out. The palette
    // count is in entries: 12 bytes make 4.
    if (!fixture.palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<const png_color*>(fixture.palette.data()),
                     (int)fixture.palette.size() / 3);
    if (!fixture.transparency.empty())
        png_set_tRNS(png, info, fixture.transparency.data(), (int)fixture.transparency.size(), nullptr);
    if (fixture.gamma != 0.0)
        png_set_gAMA(png, info, fixture.gamma);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const std::vector<uint8_t>& row : fixture.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::vector<uint8_t> WriteJPEGFixture(int width, int height, int components,
                                      const std::vector<uint8_t>& pixels, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates with malloc and leaves the memory to the caller, hence
    // the std::free below.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : (components == 4 ? JCS_CMYK : JCS_RGB);
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < height; ++y)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + (size_t)y * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The size is final only after jpeg_finish_compress has flushed the last bytes.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}
