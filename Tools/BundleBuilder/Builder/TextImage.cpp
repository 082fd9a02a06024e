/*
 * Turns a JSON image description into PNG bytes, or further into the serialized fields of a
 * texture object. A drawn description is rendered to an RGBA buffer and encoded as PNG, while one
 * that names a PNG file supplies the bytes directly. For texture fields, both kinds then go
 * through the engine's own PNG loading into a temporary Texture2D, which is converted to the
 * requested format, given its mip levels and written out through its type tree. Each step reports
 * failure by returning false with a message, and the temporary texture is deleted on success and
 * failure alike.
 */
#include "Tools/BundleBuilder/Builder/TextImage.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/ImageLoading.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/BundleBuilder/Builder/TypeTreeTextCodec.h"

#include <algorithm>
#include <cmath>

#include <array>
#include <cstring>

using nlohmann::ordered_json;

namespace
{
// Channels in the order r, g, b, a, the same as in the RGBA buffer, so a colour can be copied
// there as four raw bytes.
typedef std::array<uint8_t, 4> TextImageColour;

// Accepts only four JSON integers, so 1.0 is refused as well as 256 and -1. On failure the colour
// may be partly filled and must not be used.
bool ReadTextImageColour(const ordered_json& value, TextImageColour& colour, const std::string& where,
                         std::string& error)
{
    if (!value.is_array() || value.size() != 4)
    {
        error = where + ": a colour is [r, g, b, a]";
        return false;
    }
    for (size_t i = 0; i < 4; ++i)
    {
        if (!value[i].is_number_integer() || value[i].get<int64_t>() < 0 || value[i].get<int64_t>() > 255)
        {
            error = where + ": channels are whole numbers from 0 to 255";
            return false;
        }
        colour[i] = static_cast<uint8_t>(value[i].get<int>());
    }
    return true;
}

// Pairs the name a description may give with the engine's format. The error text in
// ReadTextImageFormat spells out the same names by hand, so a new entry has to be added there too.
struct TextImageFormatName
{
    const char* name;
    TextureFormat format;
};
const TextImageFormatName kTextImageFormats[] = {
    {"Alpha8", kTexFormatAlpha8}, {"ARGB4444", kTexFormatARGB4444}, {"RGB24", kTexFormatRGB24},
    {"RGBA32", kTexFormatRGBA32}, {"ARGB32", kTexFormatARGB32},     {"RGB565", kTexFormatRGB565},
    {"BGR24", kTexFormatBGR24},   {"RGBA4444", kTexFormatRGBA4444}, {"BGRA32", kTexFormatBGRA32},
};

// The description's pixels as RGBA32, top row first.
bool RenderTextImage(const ordered_json& image, int& width, int& height, std::vector<uint8_t>& rgba,
                     std::string& error)
{
    if (!image.is_object())
    {
        error = "'image' must be an object";
        return false;
    }
    // Reads one side of the image. The range is tested on the 64-bit value before it is narrowed
    // to int. The limit in the message is written out, so it must follow any change of the
    // constant.
    auto side = [&](const char* key, int& out)
    {
        auto it = image.find(key);
        if (it == image.end() || !it->is_number_integer() || it->get<int64_t>() < 1 ||
            it->get<int64_t>() > Texture2D::kMaxTextureSide)
        {
            error = std::string("image: '") + key + "' must be a whole number from 1 to 10000";
            return false;
        }
        out = it->get<int>();
        return true;
    };
    if (!side("width", width) || !side("height", height))
        return false;
    // The cast makes the whole product size_t arithmetic instead of int. A 2 x 3 image takes 24
    // bytes, and its pixel (1, 2) starts at byte (2 * 2 + 1) * 4 = 20. The drawing helper below
    // does no bounds check; its callers keep x and y inside the image.
    rgba.assign((size_t)width * height * 4, 0);
    auto put = [&](int x, int y, const TextImageColour& colour)
    { std::memcpy(rgba.data() + ((size_t)y * width + x) * 4, colour.data(), 4); };

    // Counting the forms refuses both none and several. The last branch below depends on this: it
    // indexes "pixels" without a lookup, and indexing a const JSON object with an absent key is
    // undefined.
    int forms = 0;
    for (const char* form : {"solid", "checker", "gradient", "frame", "pixels", "spots"})
        forms += image.contains(form) ? 1 : 0;
    if (forms != 1)
    {
        error = "image: give exactly one of 'solid', 'checker', 'gradient', 'frame', 'pixels' and 'spots'";
        return false;
    }
    if (auto solid = image.find("solid"); solid != image.end())
    {
        TextImageColour colour;
        if (!ReadTextImageColour(*solid, colour, "image.solid", error))
            return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                put(x, y, colour);
    }
    else if (auto checker = image.find("checker"); checker != image.end())
    {
        if (!checker->is_object() || !checker->contains("colors") || !(*checker)["colors"].is_array() ||
            (*checker)["colors"].size() != 2)
        {
            error = "image.checker: needs 'colors': [[r, g, b, a], [r, g, b, a]]";
            return false;
        }
        TextImageColour colours[2];
        for (int i = 0; i < 2; ++i)
            if (!ReadTextImageColour((*checker)["colors"][(size_t)i], colours[i], "image.checker.colors",
                                     error))
                return false;
        // Fetched as JSON rather than as int, so that the type can be checked: a conversion would
        // quietly turn 1.5 into 1.
        const ordered_json cellValue = checker->value("cell", ordered_json(1));
        if (!cellValue.is_number_integer() || cellValue.get<int64_t>() < 1)
        {
            error = "image.checker: 'cell' must be a whole number of at least 1";
            return false;
        }
        const int cell = cellValue.get<int>();
        // The parity of the cell's column plus row picks the colour. With cells of 2, pixel (2, 0)
        // gives 1 + 0, the second colour, and pixel (2, 2) gives 1 + 1, the first again.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                put(x, y, colours[(x / cell + y / cell) & 1]);
    }
    else if (auto gradient = image.find("gradient"); gradient != image.end())
    {
        TextImageColour from, to;
        if (!gradient->is_object() || !gradient->contains("from") || !gradient->contains("to"))
        {
            error = "image.gradient: needs 'from' and 'to'";
            return false;
        }
        if (!ReadTextImageColour((*gradient)["from"], from, "image.gradient.from", error) ||
            !ReadTextImageColour((*gradient)["to"], to, "image.gradient.to", error))
            return false;
        const std::string direction = gradient->value("direction", std::string("horizontal"));
        if (direction != "horizontal" && direction != "vertical")
        {
            error = "image.gradient: 'direction' is \"horizontal\" or \"vertical\"";
            return false;
        }
        const bool horizontal = direction == "horizontal";
        // Counts the gaps between pixels, not the pixels, so that the first one gets exactly
        // "from" and the last exactly "to".
        const int steps = (horizontal ? width : height) - 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const int i = horizontal ? x : y;
                TextImageColour colour;
                // Integer blend, rounded to nearest by adding half the divisor. From 0 to 255 over
                // 5 pixels there are 4 steps, and pixel 1 gets (0 * 3 + 255 * 1 + 2) / 4 = 64. An
                // image one pixel long in this direction has 0 steps and takes "from", which
                // avoids dividing by zero.
                for (int c = 0; c < 4; ++c)
                    colour[(size_t)c] =
                        steps == 0
                            ? from[(size_t)c]
                            : (uint8_t)((from[(size_t)c] * (steps - i) + to[(size_t)c] * i + steps / 2) /
                                        steps);
                put(x, y, colour);
            }
    }
    else if (auto frame = image.find("frame"); frame != image.end())
    {
        TextImageColour border, fill;
        if (!frame->is_object() || !frame->contains("border") || !frame->contains("fill"))
        {
            error = "image.frame: needs 'border' and 'fill'";
            return false;
        }
        if (!ReadTextImageColour((*frame)["border"], border, "image.frame.border", error) ||
            !ReadTextImageColour((*frame)["fill"], fill, "image.frame.fill", error))
            return false;
        const ordered_json widthValue = frame->value("width", ordered_json(1));
        if (!widthValue.is_number_integer() || widthValue.get<int64_t>() < 0)
        {
            error = "image.frame: 'width' must be a whole number of at least 0";
            return false;
        }
        // A width of 0 is allowed and leaves only the fill, since no pixel then counts as border.
        const int64_t edge = widthValue.get<int64_t>();
        // The frame may sit inside a clear margin (left, top, right, bottom).
        int64_t inset[4] = {0, 0, 0, 0};
        if (auto insetValue = frame->find("inset"); insetValue != frame->end())
        {
            bool ok = insetValue->is_array() && insetValue->size() == 4;
            // Stops at the first bad element, and the single check after the loop reports a wrong
            // shape and a wrong element alike.
            for (size_t i = 0; ok && i < 4; ++i)
            {
                ok = (*insetValue)[i].is_number_integer() && (*insetValue)[i].get<int64_t>() >= 0;
                if (ok)
                    inset[i] = (*insetValue)[i].get<int64_t>();
            }
            if (!ok)
            {
                error =
                    "image.frame: 'inset' must be [left, top, right, bottom] of whole numbers of at least 0";
                return false;
            }
        }
        const TextImageColour clear = {0, 0, 0, 0};
        // Right and bottom are exclusive. In an image 10 wide with insets of 1 on the left and 2
        // on the right, the frame covers columns 1 to 7; a border of 2 then takes columns 1, 2, 6
        // and 7. Insets that meet or cross leave the whole image clear.
        const int64_t left = inset[0], top = inset[1], right = width - inset[2], bottom = height - inset[3];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                if (x < left || y < top || x >= right || y >= bottom)
                {
                    put(x, y, clear);
                    continue;
                }
                const bool onEdge =
                    x < left + edge || y < top + edge || x >= right - edge || y >= bottom - edge;
                put(x, y, onEdge ? border : fill);
            }
    }
    else if (auto spots = image.find("spots"); spots != image.end())
    {
        // The order of the tests matters: each key is known to exist, and each list to have its
        // two elements, before it is indexed.
        const bool tilesOk = spots->is_object() && spots->contains("tiles") && (*spots)["tiles"].is_array() &&
                             (*spots)["tiles"].size() == 2 && (*spots)["tiles"][0].is_number_integer() &&
                             (*spots)["tiles"][1].is_number_integer() && spots->contains("colors") &&
                             (*spots)["colors"].is_array() && (*spots)["colors"].size() == 2;
        if (!tilesOk)
        {
            error = "image.spots: needs 'tiles': [x, y] and 'colors': [[r, g, b, a], [r, g, b, a]]";
            return false;
        }
        const int64_t tilesX = (*spots)["tiles"][0].get<int64_t>(),
                      tilesY = (*spots)["tiles"][1].get<int64_t>();
        // At most one tile per pixel, so the tile sides computed below are at least 1 and can be
        // divided by.
        if (tilesX < 1 || tilesY < 1 || tilesX > width || tilesY > height)
        {
            error = "image.spots: 'tiles' must be from 1 to the image's sides";
            return false;
        }
        TextImageColour colours[2];
        for (int i = 0; i < 2; ++i)
            if (!ReadTextImageColour((*spots)["colors"][(size_t)i], colours[i], "image.spots.colors", error))
                return false;
        // Each tile a soft disc, from the first colour in the top-left tile to the second in the
        // last, shrinking as it goes.
        const int tileWidth = width / (int)tilesX, tileHeight = height / (int)tilesY;
        const int tiles = (int)(tilesX * tilesY);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // The division of the sides drops any remainder, and the clamp gives the leftover
                // pixels to the last tile. With a width of 10 and 3 tiles, a tile is 3 wide and
                // pixel 9 would fall in column 3; it is put in column 2, where it lies outside the
                // disc and comes out transparent.
                const int column = std::min(x / tileWidth, (int)tilesX - 1);
                const int row = std::min(y / tileHeight, (int)tilesY - 1);
                const int tile = row * (int)tilesX + column;
                // Runs from 0 at the first tile to 1 at the last, in reading order. A lone tile
                // gets 0, as the division would otherwise be by zero.
                const float share = tiles > 1 ? (float)tile / (float)(tiles - 1) : 0.0f;
                // Distance of the pixel's centre from the tile's centre, in units of the tile's
                // side: in a tile 4 wide, the first pixel is at 0.5 / 4 - 0.5 = -0.375. As each
                // axis is scaled by its own side, a tile that is not square holds an ellipse.
                const float dx = ((float)(x - column * tileWidth) + 0.5f) / (float)tileWidth - 0.5f;
                const float dy = ((float)(y - row * tileHeight) + 0.5f) / (float)tileHeight - 0.5f;
                const float radius = 0.5f - 0.3f * share;
                // Falls in a straight line from 1 at the centre to 0 at the radius, and the clamp
                // below cuts off what lies beyond. The radius shrinks from 0.5 to 0.2 over the
                // tiles; in the first, a distance of 0.375 leaves 0.25.
                const float edge = 1.0f - std::sqrt(dx * dx + dy * dy) / radius;
                const float coverage = edge < 0.0f ? 0.0f : (edge > 1.0f ? 1.0f : edge);
                TextImageColour colour;
                for (int c = 0; c < 4; ++c)
                    colour[(size_t)c] = (uint8_t)(colours[0][(size_t)c] * (1.0f - share) +
                                                  colours[1][(size_t)c] * share + 0.5f);
                // Only alpha fades; the other channels keep the tile's full colour out to the rim
                // and beyond. An alpha of 255 at coverage 0.25 becomes 64.
                colour[3] = (uint8_t)(colour[3] * coverage + 0.5f);
                put(x, y, colour);
            }
    }
    else
    {
        const ordered_json& pixels = image["pixels"];
        // The list is flat, not a list of rows, and its length has to match exactly, so each pixel
        // is given once.
        if (!pixels.is_array() || pixels.size() != (size_t)width * height)
        {
            error =
                "image.pixels: needs width x height = " + std::to_string((size_t)width * height) + " colours";
            return false;
        }
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            TextImageColour colour;
            if (!ReadTextImageColour(pixels[i], colour, "image.pixels[" + std::to_string(i) + "]", error))
                return false;
            // Splits the index into column and row, from the top left: in an image 4 wide, colour
            // 6 goes to column 2 of row 1.
            put((int)(i % width), (int)(i / width), colour);
        }
    }
    return true;
}

// A missing format means ARGB32, but a present one that is not a string or not in the table is an
// error. Names are compared exactly, case included.
bool ReadTextImageFormat(const ordered_json& image, TextureFormat& format, std::string& error)
{
    format = kTexFormatARGB32;
    auto it = image.find("format");
    if (it == image.end())
        return true;
    if (it->is_string())
        for (const TextImageFormatName& entry : kTextImageFormats)
            if (it->get_ref<const std::string&>() == entry.name)
            {
                format = entry.format;
                return true;
            }
    error = "image: 'format' must be one of Alpha8, ARGB4444, RGB24, RGBA32, ARGB32, RGB565, BGR24, "
            "RGBA4444, BGRA32";
    return false;
}
} // namespace

// The bytes of a named PNG file are passed on without being decoded, so a damaged one is not
// noticed here but only when something loads it.
bool MakePNGFromTextImage(const ordered_json& image, std::vector<uint8_t>& png, std::string& error)
{
    if (image.is_object() && image.contains("png"))
    {
        const ordered_json& file = image["png"];
        std::string bytes;
        bool alone = file.is_string();
        // Every key that sets a side or draws pixels would contradict the file. The format and
        // mipMap keys are not in this list, as they concern the texture and may stand beside
        // "png".
        for (const char* other :
             {"width", "height", "solid", "checker", "gradient", "frame", "pixels", "spots"})
            alone = alone && !image.contains(other);
        if (!alone)
        {
            error = "image: 'png' names a PNG file, which gives the sides and pixels";
            return false;
        }
        if (!ReadFileToString(file.get<std::string>(), bytes))
        {
            error = "image: the PNG file '" + file.get<std::string>() + "' cannot be read";
            return false;
        }
        png.assign(bytes.begin(), bytes.end());
        return true;
    }
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!RenderTextImage(image, width, height, rgba, error))
        return false;
    // The encoder writes image row height - 1 - i as file row i; the description is top first.
    OwnedImage pixels(width, height, kTexFormatRGBA32);
    // In an image 3 high, row 0 of the description goes to image row 2, which the encoder writes
    // as the file's first row.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.GetRowPtr(height - 1 - y), rgba.data() + (size_t)y * width * 4, (size_t)width * 4);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    if (!EncodeImageToPNG(pixels, bytes))
    {
        error = "image: the PNG could not be made";
        return false;
    }
    png.assign(bytes.begin(), bytes.end());
    return true;
}

// The description is checked in full before a texture exists, so the early returns have nothing to
// release. Going through PNG even for drawn images gives them the same loading path as PNG files.
bool TextImageTextureFields(const ordered_json& image, ordered_json& fields, std::string& error)
{
    std::vector<uint8_t> png;
    TextureFormat format;
    if (!MakePNGFromTextImage(image, png, error) || !ReadTextImageFormat(image, format, error))
        return false;
    const ordered_json mipMap = image.value("mipMap", ordered_json(false));
    if (!mipMap.is_boolean())
    {
        error = "image: 'mipMap' must be true or false";
        return false;
    }

    // A raw pointer that this function has to release: both exits after this line call
    // DeleteObjectAndUnpersist.
    Texture2D* texture = CreateTexture2DFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
    // Collects what the engine logs while it loads and converts. A logged entry counts as failure
    // below even if the calls themselves returned true.
    LogCapture log;
    // The 1 x 1 size is only a start; the real sides are read back from the texture after the PNG
    // is loaded. Mip levels are asked for here, and the flag is carried along by GetInitFlags if
    // the texture is set up again.
    bool made =
        texture->InitTexture(1, 1, kTexFormatARGB32, mipMap.get<bool>() ? Texture2D::kInitMipMaps : 0, 1) &&
        LoadPNGIntoTexture(*texture, png.data(), png.size());
    // Setting the texture up in another format replaces its storage, so the loaded pixels are
    // first copied to an image of their own and then converted back into the new level 0.
    if (made && format != kTexFormatARGB32)
    {
        OwnedImage decoded(texture->GetDataWidth(), texture->GetDataHeight(), kTexFormatARGB32);
        decoded.BlitImage(texture->GetImageReference(0, 0), kBlitCopy);
        made =
            texture->InitTexture(decoded.GetWidth(), decoded.GetHeight(), format, texture->GetInitFlags(), 1);
        if (made)
            texture->GetImageReference(0, 0).BlitImage(decoded, kBlitCopy);
    }
    // Comes after the conversion, so the smaller levels are made from level 0 in its final format.
    if (made)
        texture->RebuildMipMap();
    if (!made || !log.Entries().empty())
    {
        DeleteObjectAndUnpersist(texture);
        error = "image: the engine could not load it" +
                (log.Entries().empty() ? std::string() : ": " + log.Entries().front().message);
        return false;
    }
    // The result is kept so that the texture can be deleted after its fields are read and before
    // returning.
    const bool written = TextureObjectFields(*texture, fields, error);
    DeleteObjectAndUnpersist(texture);
    return written;
}

// Serializes the texture to bytes and decodes them by its type tree. Both are made from the same
// object with the same last argument, 0; they have to describe the same layout, or the bytes would
// be read as the wrong fields.
bool TextureObjectFields(Texture2D& texture, ordered_json& fields, std::string& error)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    TypeTree tree;
    WriteObjectToMemory(texture, bytes, 0);
    BuildObjectTypeTree(texture, tree, 0);
    return BytesToFields(tree, bytes.data(), bytes.size(), fields, error);
}
