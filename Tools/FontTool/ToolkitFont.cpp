/*
 * Turns an installed font into a bitmap font: RunToolkitFont parses the character list, finds a
 * face, rasterises each glyph into a BakedGlyph and frees FreeType before laying anything out.
 * Pack or PlaceInGrid then sets each glyph's atlas position, tried again on a doubled atlas until
 * everything fits. The positions feed both the pixels and the UVs of the glyph table, so layout
 * has to be finished before either is built. The PNG is written first and the JSON text second,
 * and the first failure ends the run with status 1.
 */
#include "Tools/FontTool/ToolkitFont.h"

#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/PNGCodec.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace
{
using FontJson = nlohmann::ordered_json;

// Highest code a dense glyph array may reach; larger sets would need the sparse form.
constexpr unsigned kMaxCode = 0xFFFF;
// Texels left free between neighbours on a shelf, between shelves and along the atlas edges.
// PlaceInGrid has its own, smaller padding.
constexpr int kPadding = 2;
// Atlas sizes double from 64, so this is the seventh and last size tried.
constexpr int kMaxAtlas = 4096;

// Owns a copy of its pixels, so it stays valid after the face is closed. left runs from the pen to
// the bitmap's left edge and top from the baseline up to its first row. x and y mean nothing until
// Pack or PlaceInGrid has succeeded.
struct BakedGlyph
{
    unsigned code = 0;
    int width = 0, height = 0, left = 0, top = 0;
    double advance = 0;
    std::vector<uint8_t> coverage; // top row first
    int x = 0, y = 0;              // in the atlas, from its top left
};

// Rounds to single precision, so the text shows the value a float field can really hold: 0.1 is
// written as 0.10000000149011612.
double Stored(double value)
{
    return (double)(float)value;
}

FontJson Vector2(double x, double y)
{
    return FontJson{{"x", Stored(x)}, {"y", Stored(y)}};
}

FontJson Vector3(double x, double y, double z)
{
    return FontJson{{"x", Stored(x)}, {"y", Stored(y)}, {"z", Stored(z)}};
}

// File 0 is the file being written, where pathID finds one of the objects below. File 1 is the
// first entry of its externals list, which holds the shader file.
FontJson Reference(int fileID, int pathID)
{
    return FontJson{{"m_FileID", fileID}, {"m_PathID", pathID}};
}

// With missingShape set, glyph index 0 is drawn and code is only recorded. Otherwise index 0 means
// that the face has no glyph for the code, and the result is false. glyph is left unchanged on
// failure.
bool RenderGlyph(FT_Face face, unsigned code, bool missingShape, BakedGlyph& glyph)
{
    const FT_UInt index = missingShape ? 0 : FT_Get_Char_Index(face, code);
    if (!missingShape && index == 0)
        return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        return false;
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied out here.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.code = code;
    glyph.width = (int)bitmap.width;
    glyph.height = (int)bitmap.rows;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // FreeType gives the advance in 1/64 pixel: 590 becomes 9.21875.
    glyph.advance = slot->advance.x / 64.0;
    glyph.coverage.assign((size_t)glyph.width * glyph.height, 0);
    // Rows are stepped by pitch, since a bitmap row can take more or fewer bytes than its width.
    // Bitmaps that are not grey are read as one bit a pixel, highest bit first, and widened to 0
    // or 255: column 10 is bit 5 of byte 1.
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            glyph.coverage[(size_t)row * glyph.width + column] =
                bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? bitmap.buffer[row * bitmap.pitch + column]
                : (bitmap.buffer[row * bitmap.pitch + column / 8] >> (7 - column % 8)) & 1 ? 255
                                                                                           : 0;
    return true;
}

// Shelves from the tallest glyph down; false when they do not fit the size.
bool Pack(std::vector<BakedGlyph*> glyphs, int size)
{
    // With heights descending, the first glyph of a shelf sets its height and later ones waste
    // little space. Ties are broken by code, so the same set of glyphs gives the same layout each
    // time. The vector is a copy, so the caller's order is kept.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const BakedGlyph* a, const BakedGlyph* b)
              { return a->height != b->height ? a->height > b->height : a->code < b->code; });
    int x = kPadding, y = kPadding, shelf = 0;
    for (BakedGlyph* glyph : glyphs)
    {
        // Tested before the shelf break, because a glyph too wide for an empty shelf would not fit
        // the next one either. A size of 64 takes widths up to 60.
        if (glyph->width + 2 * kPadding > size)
            return false;
        // In an atlas of 64, a glyph 14 wide at x = 50 would need 50 + 14 + 2 = 66 texels, so it
        // starts a new shelf at x = 2, below the tallest glyph of the old one.
        if (x + glyph->width + kPadding > size)
        {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Positions already handed out stay in the glyphs after a failure; the next call with a
        // larger size overwrites them.
        if (y + glyph->height + kPadding > size)
            return false;
        glyph->x = x;
        glyph->y = y;
        x += glyph->width + kPadding;
        shelf = std::max(shelf, glyph->height);
    }
    return true;
}

// Spaces are dropped because the name becomes part of file names: "My Font" at size 16 gives
// MyFont16.
std::string DefaultName(const std::string& family, int size)
{
    std::string name;
    for (char c : family)
        if (c != ' ')
            name += c;
    return name + std::to_string(size);
}

// The upright face of the family, its plain weight ("Book" or "Regular") before the others.
bool FindFamilyFile(const std::string& family, OSFontFile& found)
{
    std::vector<std::string> files;
    GetOSFontFiles(files);
    // One worse than the lowest rank a face can get, so a value of 3 after the loop means that no
    // face matched.
    int best = 3;
    for (const std::string& path : files)
    {
        // Starts at 1 so that the first face is looked at; GetFontMetadata fills in the real
        // count, and the loop then goes on through the other faces of a collection.
        int faceCount = 1;
        for (int face = 0; face < faceCount; ++face)
        {
            std::string faceFamily, style;
            int styleFlags = 0, faceFlags = 0;
            // Fixed-size bitmap faces are passed over because the glyphs are rendered at whatever
            // size was asked for. The family must match exactly, including case.
            if (!GetFontMetadata(path, face, faceFamily, style, styleFlags, faceFlags, faceCount) ||
                (faceFlags & FT_FACE_FLAG_SCALABLE) == 0 || faceFamily != family ||
                (styleFlags & (FT_STYLE_FLAG_BOLD | FT_STYLE_FLAG_ITALIC)) != 0)
                continue;
            const int rank = style == "Book" || style == "Regular" ? 0 : style == "Medium" ? 1 : 2;
            // The strict comparison keeps the first face found among those of equal rank.
            if (rank < best)
            {
                best = rank;
                found = OSFontFile{path, face};
            }
        }
    }
    if (best < 3)
        return true;
    // When no file has a matching upright face, the system map may still know the family under
    // style 0. If it does not, found is left unchanged.
    const OSFontMap& fonts = GetOSFontMap();
    const auto entry = fonts.find(FontRef{family, 0});
    if (entry == fonts.end())
        return false;
    found = entry->second;
    return true;
}

bool WriteText(const std::string& path, const std::string& text)
{
    // Binary mode keeps line ends as they are on every platform.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return (bool)file;
}
} // namespace

// Collecting into a set leaves codes ascending and free of duplicates: "67,65-66,65" gives 65, 66,
// 67. codes is assigned only on success.
bool ParseCharacterRanges(const std::string& text, std::vector<unsigned>& codes, std::string& error)
{
    std::set<unsigned> found;
    size_t at = 0;
    // The bound includes text.size() so that an empty list or a trailing comma still yields an
    // empty part, which is then refused as a bad code.
    while (at <= text.size())
    {
        const size_t comma = text.find(',', at);
        const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        // The search starts at 1 so that a leading minus stays with its number: "-5" is read as -5
        // and refused as negative, not taken for a range without a start.
        const size_t dash = part.find('-', 1);
        const std::string firstText = part.substr(0, dash);
        const std::string lastText = dash == std::string::npos ? firstText : part.substr(dash + 1);
        char* end = nullptr;
        errno = 0;
        // Base 0 accepts hexadecimal and octal as well: 0x20-0x7E is 32 to 126, and 010 is 8. The
        // end pointer must reach the terminator, so "12a" is refused.
        const long first = std::strtol(firstText.c_str(), &end, 0);
        const bool firstOk = !firstText.empty() && *end == '\0' && errno == 0;
        const long last = std::strtol(lastText.c_str(), &end, 0);
        const bool lastOk = !lastText.empty() && *end == '\0' && errno == 0;
        // The upper limit also bounds the loop below and the dense glyph table built later.
        if (!firstOk || !lastOk || first < 0 || last < first || last > (long)kMaxCode)
        {
            error = "'" + part + "' is not a code or a range of codes from 0 to " + std::to_string(kMaxCode);
            return false;
        }
        for (long code = first; code <= last; ++code)
            found.insert((unsigned)code);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    codes.assign(found.begin(), found.end());
    return true;
}

// Each part between commas goes through ParseCharacterRanges on its own, so the parts keep their
// order while a range counts upwards: "66,65-67" gives 66, 65, 67. codes is cleared at the start,
// so after a failure it holds the parts before the bad one.
bool ListCharacterCodes(const std::string& text, std::vector<unsigned>& codes, std::string& error)
{
    codes.clear();
    std::set<unsigned> seen;
    size_t at = 0;
    while (at <= text.size())
    {
        const size_t comma = text.find(',', at);
        std::vector<unsigned> part;
        if (!ParseCharacterRanges(
                text.substr(at, comma == std::string::npos ? std::string::npos : comma - at), part, error))
            return false;
        for (unsigned code : part)
            if (seen.insert(code).second)
                codes.push_back(code);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return true;
}

namespace
{
// Cells in the listed order, then the glyphs not listed; false when the glyphs do not fit the
// grid of the size.
bool PlaceInGrid(std::vector<BakedGlyph>& glyphs, const std::vector<unsigned>& listed, int columns, int cells,
                 int size, int baseline)
{
    // Cells are small: one texel of padding keeps neighbours apart under bilinear filtering.
    constexpr int padding = 1;
    // An atlas of 512 with 16 cells gives cells of 32 texels. A cell too small for its glyph fails
    // the checks below, and the caller tries a larger atlas.
    const int cell = size / cells;
    std::vector<BakedGlyph*> order;
    for (unsigned code : listed)
        for (BakedGlyph& glyph : glyphs)
            if (glyph.code == code)
                order.push_back(&glyph);
    for (BakedGlyph& glyph : glyphs)
        if (std::find(order.begin(), order.end(), &glyph) == order.end())
            order.push_back(&glyph);
    // There are as many rows as cells across the atlas, so 16/16 holds 256 glyphs. This limit does
    // not grow with the size: too many glyphs fail at each size up to the largest.
    if ((int)order.size() > columns * cells)
        return false;
    for (size_t i = 0; i < order.size(); ++i)
    {
        BakedGlyph& glyph = *order[i];
        // With 16 columns and cells of 32, glyph 18 falls in column 2 of row 1, at left 64 and top
        // 32.
        const int left = (int)(i % columns) * cell, top = (int)(i / columns) * cell;
        // The bitmap itself is centred and its left bearing ignored: 11 texels in a cell of 32
        // leave 10 on the left and 11 on the right.
        glyph.x = left + (cell - glyph.width) / 2;
        // glyph.top rows lie above the baseline, so with a baseline of 13 a glyph reaching 12 up
        // starts 1 texel below the cell's top, and one reaching 8 up starts 5 below.
        glyph.y = top + baseline - glyph.top;
        if (glyph.width + 2 * padding > cell || glyph.y < top + padding ||
            glyph.y + glyph.height + padding > top + cell)
            return false;
    }
    return true;
}
} // namespace

int RunToolkitFont(const ToolkitFontOptions& options)
{
    // codes is the sorted set that decides what gets rasterised; listed keeps the written order,
    // which the grid layout needs.
    std::vector<unsigned> codes, listed;
    std::string error;
    if (!ParseCharacterRanges(options.chars, codes, error) ||
        !ListCharacterCodes(options.chars, listed, error))
    {
        std::fprintf(stderr, "vorna-fonttool: --chars: %s\n", error.c_str());
        return 1;
    }
    OSFontFile fontFile;
    if (!FindFamilyFile(options.family, fontFile))
    {
        std::fprintf(stderr,
                     "vorna-fonttool: no installed font of the family \"%s\" (see vorna-fonttool osmap)\n",
                     options.family.c_str());
        return 1;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The calls run in order and stop at the first failure. Closing the library also frees a face
    // opened from it, so the error path has no separate call for the face.
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, fontFile.path.c_str(), fontFile.faceIndex, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, (FT_UInt)options.size) != 0)
    {
        std::fprintf(stderr, "vorna-fonttool: FreeType cannot open %s\n", fontFile.path.c_str());
        if (library != nullptr)
            FT_Done_FreeType(library);
        return 1;
    }

    // Code 0 draws every character the font lacks, so it is the face's own missing-glyph shape.
    std::set<unsigned> wanted(codes.begin(), codes.end());
    // The space is added even if not listed, which also keeps wanted from being empty when its
    // highest code is read below.
    wanted.insert(32);
    std::vector<BakedGlyph> glyphs;
    BakedGlyph missing;
    RenderGlyph(face, 0, true, missing);
    // Has to stay the first element: the glyph table uses glyphs[0] for codes without a glyph. If
    // the shape cannot be rendered, an empty glyph with code 0 takes its place.
    glyphs.push_back(missing);
    std::vector<unsigned> absent;
    for (unsigned code : wanted)
    {
        if (code == 0)
            continue;
        BakedGlyph glyph;
        if (RenderGlyph(face, code, false, glyph))
            glyphs.push_back(glyph);
        else
            absent.push_back(code);
    }
    // Scaled metrics are also in 1/64 pixel. They are read here because they belong to the face,
    // which is closed before the table is built.
    const double ascender = face->size->metrics.ascender / 64.0;
    const double lineHeight = face->size->metrics.height / 64.0;
    std::vector<FontJson> kerning;
    // Each ordered pair is asked for, since the offset of A before V need not equal that of V
    // before A. The 95 characters of the default range make 9025 lookups. Pairs with no offset are
    // left out, and code 0 takes no part as it stands for many characters.
    if (options.kerning && FT_HAS_KERNING(face))
        for (const BakedGlyph& a : glyphs)
            for (const BakedGlyph& b : glyphs)
            {
                FT_Vector delta{};
                if (a.code != 0 && b.code != 0 &&
                    FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code), FT_Get_Char_Index(face, b.code),
                                   FT_KERNING_DEFAULT, &delta) == 0 &&
                    delta.x != 0)
                    kerning.push_back(
                        {{"first", a.code}, {"second", b.code}, {"offset", Stored(delta.x / 64.0)}});
            }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // Pointers into glyphs are held from here on, so nothing may be added to that vector any more.
    std::vector<BakedGlyph*> order;
    for (BakedGlyph& glyph : glyphs)
        order.push_back(&glyph);
    int atlasSize = 64;
    if (options.gridColumns > 0)
    {
        // One baseline for every cell, as high as the tallest glyph reaches above it.
        int baseline = 1;
        // The extra 1 matches the padding in PlaceInGrid and keeps the tallest glyph one texel
        // below the top of its cell.
        for (const BakedGlyph& glyph : glyphs)
            baseline = std::max(baseline, glyph.top + 1);
        // A failure at 4096 doubles the size to 8192, which ends the loop and is recognised below
        // as not fitting.
        while (atlasSize <= kMaxAtlas &&
               !PlaceInGrid(glyphs, listed, options.gridColumns, options.gridCells, atlasSize, baseline))
            atlasSize *= 2;
    }
    else
        while (atlasSize <= kMaxAtlas && !Pack(order, atlasSize))
            atlasSize *= 2;
    if (atlasSize > kMaxAtlas)
    {
        std::fprintf(stderr, "vorna-fonttool: the glyphs do not fit an atlas of %d x %d\n", kMaxAtlas,
                     kMaxAtlas);
        return 1;
    }
    const int W = atlasSize, H = atlasSize;
    std::vector<uint8_t> rgba((size_t)W * H * 4, 0);
    // Colour is white even where alpha is 0, so filtering at a glyph's edge blends in no dark
    // fringe.
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (const BakedGlyph& glyph : glyphs)
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                rgba[((size_t)(glyph.y + row) * W + glyph.x + column) * 4 + 3] =
                    glyph.coverage[(size_t)row * glyph.width + column];

    // The highest code asked for counts even if the face lacks it. It is at least 32, and no glyph
    // has a larger code, so the byCode index stays in range.
    const unsigned highest = *wanted.rbegin();
    std::vector<const BakedGlyph*> byCode(highest + 1, nullptr);
    for (const BakedGlyph& glyph : glyphs)
        byCode[glyph.code] = &glyph;
    FontJson glyphTable = FontJson::array();
    for (unsigned code = 0; code <= highest; ++code)
    {
        // Codes between the wanted ones, and those the face lacks, take the missing glyph.
        const BakedGlyph& g = byCode[code] != nullptr ? *byCode[code] : glyphs[0];
        // Distance from the top of the line box down to the glyph's first row. With ascender 15,
        // top 12, height 12 and line height 19 it is 3, so corner0 lies at y = 16 and corner1 at y
        // = 4.
        const double yOffset = ascender - g.top;
        // Atlas rows count down from the top while v counts up from the bottom, hence the 1 - y /
        // H: row 16 of 64 becomes 0.75.
        glyphTable.push_back(
            {{"gradientUvs", FontJson::array()},
             {"corner0", Vector3(g.left, lineHeight - yOffset, 0)},
             {"corner1", Vector3(g.left + g.width, lineHeight - yOffset - g.height, 0)},
             {"uvCorner0", Vector3((double)g.x / W, 1.0 - (double)g.y / H, 0)},
             {"uvCorner1", Vector3((double)(g.x + g.width) / W, 1.0 - (double)(g.y + g.height) / H, 0)},
             {"rotatedInAtlas", 0},
             {"penAdvance", Stored(g.advance)},
             {"atlasChannel", 0}});
    }

    const std::string name = options.name.empty() ? DefaultName(options.family, options.size) : options.name;
    std::error_code made;
    // The error code overload keeps this from throwing. Its result is not looked at; a directory
    // that could not be made shows up as a failed PNG write.
    std::filesystem::create_directories(options.out, made);
    const std::string pngPath = options.out + "/" + name + ".png";
    const std::string textPath = options.out + "/" + name + ".json";
    // The encoder writes image row H - 1 - i as file row i; ours is top first.
    std::vector<uint8_t> flipped(rgba.size());
    for (int row = 0; row < H; ++row)
        std::copy_n(&rgba[(size_t)row * W * 4], (size_t)W * 4, &flipped[(size_t)(H - 1 - row) * W * 4]);
    const ImageReference image(W, H, W * 4, kTexFormatRGBA32, flipped.data());
    if (!SaveImageToPNGFile(image, pngPath.c_str()))
    {
        std::fprintf(stderr, "vorna-fonttool: cannot write %s\n", pngPath.c_str());
        return 1;
    }

    // Taken from rgba, so the rows here run top first, unlike those of the flipped copy given to
    // the encoder.
    FontJson pixels = FontJson::array();
    for (size_t i = 0; i < rgba.size(); i += 4)
        pixels.push_back(FontJson::array({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]}));
    // Objects refer to each other by the pathID numbers written out here, so changing one means
    // changing each Reference to it.
    FontJson objects = FontJson::array();
    objects.push_back({{"pathID", 2},
                       {"class", "Texture2D"},
                       {"fields",
                        {{"m_Name", name + " Atlas"},
                         {"m_TextureSettings",
                          {{"m_FilterMode", 1}, {"m_Aniso", 1}, {"m_MipBias", 0.0}, {"m_WrapMode", 1}}}}},
                       {"image", {{"width", W}, {"height", H}, {"mipMap", false}, {"pixels", pixels}}}});
    objects.push_back({{"pathID", 3},
                       {"class", "Material"},
                       {"fields",
                        {{"m_Name", name + " Material"},
                         {"m_Shader", Reference(1, options.shaderPathID)},
                         {"m_SavedProperties",
                          {{"m_TexEnvs", FontJson::array({{{"first", {{"name", "_MainTex"}}},
                                                           {"second",
                                                            {{"m_Texture", Reference(0, 2)},
                                                             {"m_Scale", Vector2(1, 1)},
                                                             {"m_Offset", Vector2(0, 0)}}}}})},
                           {"m_Floats", FontJson::array()},
                           {"m_Colors", FontJson::array()}}}}}});
    // The links run both ways: the components listed here are objects 5 and 6, and each of those
    // names object 4 as its m_GameObject.
    objects.push_back({{"pathID", 4},
                       {"class", "GameObject"},
                       {"fields",
                        {{"m_Component", FontJson::array({{{"first", 4}, {"second", Reference(0, 5)}},
                                                          {{"first", 114}, {"second", Reference(0, 6)}}})},
                         {"m_Name", name},
                         {"m_IsActive", true}}}});
    objects.push_back(
        {{"pathID", 5}, {"class", "Transform"}, {"fields", {{"m_GameObject", Reference(0, 4)}}}});
    // glyphs is indexed directly by code, so the sparse arrays stay empty. lineAdvance is the same
    // line height the corners were measured in; the two must change together.
    objects.push_back({{"pathID", 6},
                       {"class", "MonoBehaviour"},
                       {"fields",
                        {{"m_GameObject", Reference(0, 4)},
                         {"m_Enabled", 1},
                         {"m_Script", Reference(0, 7)},
                         {"m_Name", ""},
                         {"glyphs", glyphTable},
                         {"sparseCodes", FontJson::array()},
                         {"sparseGlyphs", FontJson::array()},
                         {"variantPlatforms", FontJson::array()},
                         {"variantKeys", FontJson::array()},
                         {"kerningPairs", kerning},
                         {"atlasMaterial", Reference(0, 3)},
                         {"dataVersion", 2},
                         {"lineAdvance", Stored(lineHeight)},
                         {"hasVariants", 0},
                         {"usesMaterialCopy", 0},
                         {"channelPacked", 0},
                         {"premultiplyColors", 0},
                         {"usesGlyphMap", 0},
                         {"hasGradientTexture", 0},
                         {"gradientBands", 1},
                         {"texelSize", Vector2(1, 1)},
                         {"pixelScale", 1.0},
                         {"cameraPixelScale", 1.0}}}});
    objects.push_back({{"pathID", 7},
                       {"class", "MonoScript"},
                       {"fields",
                        {{"m_Name", "plkFontData"},
                         {"m_ClassName", "plkFontData"},
                         {"m_AssemblyName", "Assembly-CSharp-firstpass.dll"}}}});
    // Keys keep the order they are written in, because FontJson is the ordered form. The single
    // external is what file 1 in the material's shader reference points to.
    const FontJson bundle = {
        {"files",
         {{name + ".assets", {{"externals", FontJson::array({options.shaderFile})}, {"objects", objects}}}}}};
    if (!WriteText(textPath, bundle.dump() + "\n"))
    {
        std::fprintf(stderr, "vorna-fonttool: cannot write %s\n", textPath.c_str());
        return 1;
    }
    // The glyph count includes the missing-glyph shape, so the default range with no absent
    // characters reports 96.
    std::printf("font %s from %s: %zu glyphs, codes 0-%u, line %g, atlas %dx%d, %zu kerning pairs\n",
                name.c_str(), fontFile.path.c_str(), glyphs.size(), highest, lineHeight, W, H,
                kerning.size());
    // Absent characters are only reported; the font is complete without them and the status stays
    // 0.
    for (unsigned code : absent)
        std::printf("U+%04X is not in the font: it draws the missing glyph\n", code);
    std::printf("wrote %s and %s\n", pngPath.c_str(), textPath.c_str());
    return 0;
}
