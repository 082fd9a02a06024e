/*
 * Turns a JSON terrain description into the serialized fields of a terrain, plus the splat
 * alphamap textures that go with it. TerrainTextFields drives the work: it first builds a square
 * grid of height fractions, either by adding up terms or by stretching a PNG, and stores them in a
 * Heightmap. The layers' alphamaps are then weighed from that map's heights and slopes, and trees
 * and details are placed on it, so the map has to be complete before either step. Failures return
 * false with a message that names the place in the description. The grid is indexed x * side + z
 * throughout, while images and alphamaps go row by row, with columns along x and rows along z.
 */
#include "Tools/BundleBuilder/Builder/TextTerrain.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/GLTextureSettings.h"
#include "Runtime/Textures/ImageLoading.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/BundleBuilder/Builder/TextImage.h"
#include "Tools/BundleBuilder/Builder/TextTerrainPlants.h"
#include "Tools/BundleBuilder/Builder/TextTerrainValues.h"
#include "Tools/TerrainNoise/TerrainNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A terrain description's heights, splat layers and alphamaps, and its fields. Its plants are in
// TextTerrainPlants.cpp, reading its values in TextTerrainValues.cpp.

using nlohmann::ordered_json;

namespace
{
// Bounds the work of the heights, as each term walks the whole grid once.
constexpr int kMaxTerrainTerms = 64;
// Pass materials hold four layers each, and there are 32 of them.
constexpr int kMaxTerrainLayers = 128;

// One entry of 'layers'. The initial values are the defaults of the optional keys, which
// ReadTerrainLayer overwrites where the description gives them.
struct TerrainLayerText
{
    ordered_json texture;
    // A layer without a normal map is written out with these zero IDs.
    ordered_json normalMap = {{"m_FileID", 0}, {"m_PathID", 0}};
    float tileSize[2] = {15.0f, 15.0f};
    float tileOffset[2] = {0.0f, 0.0f};
    // Only the ratio to the other layers' weights at a texel counts, since the shares are
    // normalized there.
    float weight = 1.0f;
    // Low and high end as fractions of the terrain's full height, with 'blend' in the same unit.
    float height[2] = {0.0f, 1.0f};
    float blend = 0.05f;
    // Low and high end in degrees, 0 being level ground, with 'slopeBlend' in degrees too.
    float slope[2] = {0.0f, 90.0f};
    float slopeBlend = 5.0f;
};

// Adds one term of the heights (fractions of the height) to the field.
bool AddHeightTerm(const ordered_json& term, int side, std::vector<float>& field, const std::string& where,
                   std::string& error)
{
    if (!term.is_object())
    {
        error = where + ": a term is an object";
        return false;
    }
    // The last index rather than the count, so that x / last runs from exactly 0 at one edge to
    // exactly 1 at the other.
    const float last = (float)(side - 1);
    // The kind of a term is the first of these keys found. Each branch passes the key check only
    // its own kind's keys, so a term is meant to hold one kind.
    if (term.contains("constant"))
    {
        float h = 0.0f;
        if (!CheckTerrainTextKeys(term, {"constant"}, where, error) ||
            !ReadTerrainNumbers(term, "constant", 1, -1.0, 1.0, &h, where, error))
            return false;
        for (float& value : field)
            value += h;
        return true;
    }
    if (term.contains("tilt"))
    {
        float tilt[2] = {0.0f, 0.0f};
        if (!CheckTerrainTextKeys(term, {"tilt"}, where, error) ||
            !ReadTerrainNumbers(term, "tilt", 2, -1.0, 1.0, tilt, where, error))
            return false;
        // The two numbers are the rise across the whole terrain along x and along z. A tilt of
        // [0.5, 0] adds 0 at x = 0, 0.25 in the middle and 0.5 at the far edge.
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z)
                field[(size_t)x * side + z] += tilt[0] * ((float)x / last) + tilt[1] * ((float)z / last);
        return true;
    }
    if (term.contains("bowl"))
    {
        const ordered_json& bowl = term["bowl"];
        float center[2] = {0.5f, 0.5f}, radius = 0.5f, depth = 0.5f;
        const std::string at = where + ".bowl";
        if (!CheckTerrainTextKeys(term, {"bowl"}, where, error) || !bowl.is_object() ||
            !CheckTerrainTextKeys(bowl, {"center", "radius", "depth"}, at, error) ||
            !ReadTerrainNumbers(bowl, "center", 2, -10.0, 10.0, center, at, error) ||
            !ReadTerrainNumbers(bowl, "radius", 1, 0.001, 10.0, &radius, at, error) ||
            !ReadTerrainNumbers(bowl, "depth", 1, -1.0, 1.0, &depth, at, error))
        {
            // The test for an object sets no message of its own, so an empty error here means that
            // test failed. This relies on error being empty when the function is called.
            error = error.empty() ? at + ": must be an object" : error;
            return false;
        }
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z)
            {
                // Center and radius are fractions of the terrain's side, so on a terrain that is
                // not square the bowl is an ellipse.
                const float du = (float)x / last - center[0], dv = (float)z / last - center[1];
                // The squared distance over the squared radius needs no square root and gives a
                // parabola. With depth 0.5 the center sinks by 0.5, a point halfway to the rim (t
                // = 0.25) by 0.375, and the rim by 0. A negative depth raises a mound instead.
                const float t = (du * du + dv * dv) / (radius * radius);
                if (t < 1.0f)
                    field[(size_t)x * side + z] -= depth * (1.0f - t);
            }
        return true;
    }
    if (term.contains("noise"))
    {
        const ordered_json& noise = term["noise"];
        const std::string at = where + ".noise";
        float amplitude = 1.0f, seed = 1.0f, octaves = 5.0f;
        TerrainNoiseSettings settings;
        // The amplitude sits beside 'noise' in the term, not inside it, so it is checked under the
        // term's own path.
        if (!CheckTerrainTextKeys(term, {"noise", "amplitude"}, where, error) ||
            !ReadTerrainNumbers(term, "amplitude", 1, -1.0, 1.0, &amplitude, where, error))
            return false;
        if (!noise.is_object() ||
            !CheckTerrainTextKeys(noise, {"seed", "octaves", "frequency", "persistence"}, at, error) ||
            !ReadTerrainNumbers(noise, "seed", 1, 0.0, 16777215.0, &seed, at, error) ||
            !ReadTerrainNumbers(noise, "octaves", 1, 1.0, 16.0, &octaves, at, error) ||
            !ReadTerrainNumbers(noise, "frequency", 1, 0.001, 1000.0, &settings.frequency, at, error) ||
            !ReadTerrainNumbers(noise, "persistence", 1, 0.0, 1.0, &settings.persistence, at, error))
        {
            error = error.empty() ? at + ": must be an object" : error;
            return false;
        }
        if (seed != std::floor(seed) || octaves != std::floor(octaves))
        {
            error = at + ": 'seed' and 'octaves' are whole numbers";
            return false;
        }
        settings.seed = (uint32_t)seed;
        settings.octaves = (int)octaves;
        // Asking for noise between 0 and 1 leaves the scaling to the amplitude: 0.3 stands for a
        // rise of up to 0.3 of the height, and a negative amplitude lowers the ground.
        settings.low = 0.0f;
        settings.high = 1.0f;
        const std::vector<float> values = MakeNoiseField(side, settings);
        for (size_t i = 0; i < field.size(); ++i)
            field[i] += amplitude * values[i];
        return true;
    }
    error = where + ": a term is one of 'constant', 'tilt', 'bowl' and 'noise'";
    return false;
}

// The red channel of a PNG, bilinearly stretched over the grid.
bool ReadHeightPNG(const std::string& path, int side, std::vector<float>& field, std::string& error)
{
    std::string bytes;
    if (!ReadFileToString(path, bytes))
    {
        error = "heights: cannot read the PNG " + path;
        return false;
    }
    Texture2D* texture = CreateTexture2DFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
    // Collects what the loader logs from here on, so that its first message can be given as the
    // reason for a refusal.
    LogCapture log;
    // The 1 by 1 size is only a start; the dimensions are read back from the image after loading.
    // The format is checked again because the sampling below depends on four bytes per pixel in A,
    // R, G, B order.
    const bool loaded = texture->InitTexture(1, 1, kTexFormatARGB32, 0, 1) &&
                        LoadPNGIntoTexture(*texture, bytes.data(), bytes.size()) &&
                        texture->GetTextureFormat() == kTexFormatARGB32;
    const ImageReference image = loaded ? texture->GetImageReference(0, 0) : ImageReference();
    // Anything logged during the load refuses the PNG, even if the load itself reported success.
    if (image.IsEmpty() || !log.Entries().empty())
    {
        DeleteObjectAndUnpersist(texture);
        error = "heights: " + path + " is not a PNG the engine reads" +
                (log.Entries().empty() ? std::string() : ": " + log.Entries().front().message);
        return false;
    }
    // Image rows run bottom up: row 0 is the -z edge. Bytes per pixel A, R, G, B.
    const int w = image.GetWidth(), h = image.GetHeight();
    auto red = [&](int x, int y) { return (float)image.GetRowPtr(y)[x * 4 + 1] / 255.0f; };
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
        {
            // The corner samples of the grid land on the corner pixels of the image. With a side
            // of 5 and a width of 3, x = 1 gives 0.5, halfway between pixels 0 and 1.
            const float fx = (float)x / (float)(side - 1) * (float)(w - 1);
            const float fy = (float)z / (float)(side - 1) * (float)(h - 1);
            // Stopping at w - 2 keeps a right-hand neighbour at the far edge, where tx becomes 1
            // and the last pixel is taken whole. For an image one pixel wide the inner max gives
            // 0, and jx is then 0 too.
            const int ix = std::min((int)fx, std::max(0, w - 2)), iy = std::min((int)fy, std::max(0, h - 2));
            const int jx = std::min(ix + 1, w - 1), jy = std::min(iy + 1, h - 1);
            const float tx = fx - (float)ix, ty = fy - (float)iy;
            field[(size_t)x * side + z] = (red(ix, iy) * (1 - tx) + red(jx, iy) * tx) * (1 - ty) +
                                          (red(ix, jy) * (1 - tx) + red(jx, jy) * tx) * ty;
        }
    // The image reference points into the texture's pixels, so the texture can go only after the
    // last sample is read.
    DeleteObjectAndUnpersist(texture);
    return true;
}

// Fills a layer that still holds its defaults. On false the layer may be partly filled.
bool ReadTerrainLayer(const ordered_json& text, TerrainLayerText& layer, const std::string& where,
                      std::string& error)
{
    if (!text.is_object() || !CheckTerrainTextKeys(text,
                                                   {"texture", "normalMap", "tileSize", "tileOffset",
                                                    "weight", "height", "blend", "slope", "slopeBlend"},
                                                   where, error))
    {
        error = error.empty() ? where + ": a layer is an object" : error;
        return false;
    }
    // The texture is the one required key. The rest fall back to the defaults of TerrainLayerText.
    if (!text.contains("texture") || !IsTerrainReference(text["texture"]) ||
        (text.contains("normalMap") && !IsTerrainReference(text["normalMap"])))
    {
        error = where + ": 'texture' (required) and 'normalMap' are references {\"m_FileID\", \"m_PathID\"}";
        return false;
    }
    layer.texture = text["texture"];
    if (text.contains("normalMap"))
        layer.normalMap = text["normalMap"];
    if (!ReadTerrainNumbers(text, "tileSize", 2, 0.001, 1e6, layer.tileSize, where, error) ||
        !ReadTerrainNumbers(text, "tileOffset", 2, -1e6, 1e6, layer.tileOffset, where, error) ||
        !ReadTerrainNumbers(text, "weight", 1, 0.0, 1e6, &layer.weight, where, error) ||
        !ReadTerrainNumbers(text, "height", 2, 0.0, 1.0, layer.height, where, error) ||
        !ReadTerrainNumbers(text, "blend", 1, 0.0, 1.0, &layer.blend, where, error) ||
        !ReadTerrainNumbers(text, "slope", 2, 0.0, 90.0, layer.slope, where, error) ||
        !ReadTerrainNumbers(text, "slopeBlend", 1, 0.0, 90.0, &layer.slopeBlend, where, error))
        return false;
    // Equal ends are allowed and make a band that is widened only by its blend.
    if (layer.height[0] > layer.height[1] || layer.slope[0] > layer.slope[1])
    {
        error = where + ": a range runs from its low end to its high end";
        return false;
    }
    return true;
}

// 1 within [low, high], falling to 0 over blend beyond it.
float TerrainRamp(float value, const float range[2], float blend)
{
    // The distance to the nearer end of the range, zero or negative inside it.
    const float outside = std::max(range[0] - value, value - range[1]);
    if (outside <= 0.0f)
        return 1.0f;
    // For a slope range of 0 to 30 with a blend of 5, a slope of 32 is 2 outside and gives 0.6. A
    // blend of 0 makes a hard edge, and testing for it avoids a division by zero.
    return blend > 0.0f ? std::max(0.0f, 1.0f - outside / blend) : 0.0f;
}

// The layers' bytes of one texel, summing 255 (largest remainders round up).
void WeighTerrainTexel(const std::vector<float>& weights, uint8_t* bytes)
{
    const size_t n = weights.size();
    float sum = 0.0f;
    for (float w : weights)
        sum += w;
    // Where no layer's ranges reach, the first layer takes the whole texel, so the bytes still sum
    // to 255. There must be at least one layer, which the caller ensures.
    if (!(sum > 0.0f))
    {
        std::fill(bytes, bytes + n, 0);
        bytes[0] = 255;
        return;
    }
    int given = 0;
    // Sized for the most layers allowed, a limit TerrainTextFields checks before any texel is
    // weighed.
    float remainders[kMaxTerrainLayers];
    for (size_t j = 0; j < n; ++j)
    {
        const float share = weights[j] / sum * 255.0f;
        bytes[j] = (uint8_t)std::floor(share);
        remainders[j] = share - std::floor(share);
        given += bytes[j];
    }
    // Rounding down leaves a few units over. Two equal weights get 127.5 each, so 127 and 127 are
    // given, and the one left goes to the first, making 128 and 127.
    for (; given < 255; ++given)
    {
        const size_t best = (size_t)(std::max_element(remainders, remainders + n) - remainders);
        ++bytes[best];
        // Below any real remainder, so the next unit goes to another layer.
        remainders[best] = -1.0f;
    }
}

// Works in two passes: it weighs every layer at each texel, then deals the bytes out to textures
// of four layers each. A failure leaves the textures finished before it in alphamaps.
bool MakeTerrainAlphamaps(const std::vector<TerrainLayerText>& layers, const Heightmap& map, int resolution,
                          const std::vector<int32_t>& pathIDs, std::vector<TerrainTextAlphamap>& alphamaps,
                          std::string& error)
{
    const size_t n = layers.size();
    // Without layers there are no path IDs either, as the caller has matched the two counts.
    if (n == 0)
        return true;
    const float height = map.GetScale().y;
    std::vector<uint8_t> texels((size_t)resolution * resolution * n);
    std::vector<float> weights(n);
    for (int row = 0; row < resolution; ++row)
        for (int column = 0; column < resolution; ++column)
        {
            // Samples at texel centers: with a resolution of 4, column 0 is at 0.125.
            const float u = ((float)column + 0.5f) / (float)resolution;
            const float v = ((float)row + 0.5f) / (float)resolution;
            // Back to a fraction of the full height, the unit of the layers' height ranges.
            const float h = height > 0.0f ? map.BlendedHeightAt(u, v) / height : 0.0f;
            // Rounding could push the normal's y slightly past 1, where acos gives NaN. A y of 0.5
            // is a slope of 60 degrees.
            const float ny = std::clamp(map.BlendedNormalAt(u, v).y, -1.0f, 1.0f);
            const float slope = std::acos(ny) * 180.0f / std::numbers::pi_v<float>;
            // The product means a layer needs both its height and its slope range to reach the
            // texel; a zero in either removes it.
            for (size_t j = 0; j < n; ++j)
                weights[j] = layers[j].weight * TerrainRamp(h, layers[j].height, layers[j].blend) *
                             TerrainRamp(slope, layers[j].slope, layers[j].slopeBlend);
            WeighTerrainTexel(weights, texels.data() + ((size_t)row * resolution + column) * n);
        }
    for (size_t i = 0; i < pathIDs.size(); ++i)
    {
        Texture2D* texture = CreateTexture2DFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
        texture->SetName(("SplatAlpha " + std::to_string(i)).c_str());
        if (!texture->InitTexture(resolution, resolution, kTexFormatARGB32, Texture2D::kInitMipMaps, 1))
        {
            DeleteObjectAndUnpersist(texture);
            error = "terrain: the alphamaps cannot be made";
            return false;
        }
        // Keeps filtering at one edge of the terrain from mixing in the layers of the opposite
        // edge.
        texture->SetWrapMode(kTexWrapClamp);
        const ImageReference image = texture->GetImageReference(0, 0);
        // Channels red, green, blue, alpha hold layers 4i to 4i + 3; bytes are A, R, G, B.
        static constexpr int kByteOfChannel[4] = {1, 2, 3, 0};
        for (int row = 0; row < resolution; ++row)
        {
            uint8_t* pixels = image.GetRowPtr(row);
            for (int column = 0; column < resolution; ++column)
                for (int c = 0; c < 4; ++c)
                {
                    // Layer 5 is in texture 1, channel 1 (green), which is byte 2 of the pixel.
                    // Channels past the last layer are written as 0.
                    const size_t layer = i * 4 + (size_t)c;
                    pixels[column * 4 + kByteOfChannel[c]] =
                        layer < n ? texels[((size_t)row * resolution + column) * n + layer] : 0;
                }
        }
        // The smaller mip levels are derived from the pixels just written, so this comes after the
        // loop and before the fields are taken.
        texture->RebuildMipMap();
        TerrainTextAlphamap alphamap;
        alphamap.pathID = pathIDs[i];
        const bool written = TextureObjectFields(*texture, alphamap.fields, error);
        // The result is kept in a variable so that the texture is deleted on success and failure
        // alike.
        DeleteObjectAndUnpersist(texture);
        if (!written)
            return false;
        alphamaps.push_back(std::move(alphamap));
    }
    return true;
}
} // namespace

// Points at the path inside the description itself, so a caller can change it in place before the
// fields are made. Null means the heights are not in PNG form; a malformed description also gives
// null, and its error comes from TerrainTextFields.
ordered_json* TerrainTextPNGPath(ordered_json& text)
{
    if (!text.is_object() || !text.contains("heights") || !text["heights"].is_object())
        return nullptr;
    ordered_json& heights = text["heights"];
    return heights.contains("png") && heights["png"].is_string() ? &heights["png"] : nullptr;
}

// Expects an empty error on entry. On false, terrainFields and alphamaps may already be partly
// filled, so their contents are of use only after true.
bool TerrainTextFields(const ordered_json& text, ordered_json& terrainFields,
                       std::vector<TerrainTextAlphamap>& alphamaps, std::string& error)
{
    if (!text.is_object() ||
        !CheckTerrainTextKeys(text,
                              {"levels", "size", "heights", "alphamapResolution", "baseMapResolution",
                               "alphamaps", "layers", "trees", "details"},
                              "terrain", error))
    {
        error = error.empty() ? "terrain: must be an object" : error;
        return false;
    }
    // The -1 lies outside the range accepted for 'levels', so it marks a missing key in the test
    // below. The two resolutions have usable defaults instead.
    float levels = -1.0f, alphamapResolution = 512.0f, baseMapResolution = 512.0f, size[3] = {0, 0, 0};
    if (!ReadTerrainNumbers(text, "levels", 1, 0.0, Heightmap::kMaxLevels, &levels, "terrain", error) ||
        !ReadTerrainNumbers(text, "size", 3, 0.001, 1e6, size, "terrain", error) ||
        !ReadTerrainNumbers(text, "alphamapResolution", 1, 1.0, TerrainData::kMaxSplatResolution,
                            &alphamapResolution, "terrain", error) ||
        !ReadTerrainNumbers(text, "baseMapResolution", 1, 1.0, TerrainData::kMaxSplatResolution,
                            &baseMapResolution, "terrain", error))
        return false;
    if (levels < 0.0f || levels != std::floor(levels) || !text.contains("size") ||
        alphamapResolution != std::floor(alphamapResolution) ||
        baseMapResolution != std::floor(baseMapResolution))
    {
        error = "terrain: needs whole 'levels' (0 to 10) and a 'size', and whole resolutions";
        return false;
    }
    // Each level doubles the patches along a side, so 3 levels make 8. The extra 1 is the closing
    // row of samples, as n quads need n + 1.
    const int side = Heightmap::kPatchQuads * (1 << (int)levels) + 1;

    // Heights.
    std::vector<float> field((size_t)side * side, 0.0f);
    const auto heights = text.find("heights");
    if (heights == text.end())
    {
        error = "terrain: needs 'heights'";
        return false;
    }
    // An object means a PNG and a list means terms; the two cannot be combined.
    if (heights->is_object())
    {
        if (!CheckTerrainTextKeys(*heights, {"png"}, "terrain.heights", error) || !heights->contains("png") ||
            !(*heights)["png"].is_string())
        {
            error = error.empty() ? "terrain.heights: a PNG is {\"png\": \"<path>\"}" : error;
            return false;
        }
        if (!ReadHeightPNG((*heights)["png"].get<std::string>(), side, field, error))
            return false;
    }
    else if (heights->is_array() && !heights->empty() && heights->size() <= kMaxTerrainTerms)
    {
        for (size_t i = 0; i < heights->size(); ++i)
            if (!AddHeightTerm((*heights)[i], side, field, "terrain.heights[" + std::to_string(i) + "]",
                               error))
                return false;
    }
    else
    {
        error = "terrain.heights: 1 to 64 terms, or {\"png\": \"<path>\"}";
        return false;
    }
    std::vector<int16_t> stored(field.size());
    // Clamping waits until all terms are in, so a sum may leave the range on the way: 0.8 + 0.6 -
    // 0.5 is stored as 0.9, not as 0.5.
    for (size_t i = 0; i < field.size(); ++i)
        stored[i] = (int16_t)std::lround(std::clamp(field[i], 0.0f, 1.0f) * Heightmap::kMaxStoredHeight);

    // Layers and their alphamaps.
    std::vector<TerrainLayerText> layers;
    if (const auto list = text.find("layers"); list != text.end())
    {
        if (!list->is_array() || list->size() > kMaxTerrainLayers)
        {
            error = "terrain: 'layers' is a list of at most 128";
            return false;
        }
        for (size_t i = 0; i < list->size(); ++i)
        {
            // Added first and filled in place, so that keys not given keep their defaults.
            layers.emplace_back();
            if (!ReadTerrainLayer((*list)[i], layers.back(), "terrain.layers[" + std::to_string(i) + "]",
                                  error))
                return false;
        }
    }
    std::vector<int32_t> pathIDs;
    if (const auto list = text.find("alphamaps"); list != text.end())
    {
        // The upper bound is the largest int32_t, so the conversion below cannot overflow.
        if (!list->is_array() ||
            !std::all_of(list->begin(), list->end(),
                         [](const ordered_json& v) { return IsTerrainNumberIn(v, 1, 2147483647.0); }))
        {
            error = "terrain: 'alphamaps' is a list of path IDs";
            return false;
        }
        for (const ordered_json& id : *list)
            pathIDs.push_back(id.get<int32_t>());
    }
    // One texture for every four layers, rounded up: 5 layers take 2 and no layers take 0.
    // MakeTerrainAlphamaps relies on this match to give every layer a channel.
    if (pathIDs.size() != (layers.size() + 3) / 4)
    {
        error = "terrain: " + std::to_string(layers.size()) + " layers take " +
                std::to_string((layers.size() + 3) / 4) + " alphamaps, not " + std::to_string(pathIDs.size());
        return false;
    }
    Heightmap map;
    const float last = (float)(side - 1);
    // The x and z scales are the spacing of the samples, so 64 quads over 200 units give 3.125.
    // The y scale is the full height, by which the alphamaps divide to get fractions again.
    map.SetHeights((int)levels, stored.data(), Vector3f(size[0] / last, size[1], size[2] / last));
    if (!MakeTerrainAlphamaps(layers, map, (int)alphamapResolution, pathIDs, alphamaps, error))
        return false;

    // ordered_json keeps an object's members in a vector, so adding a key to terrainFields can
    // move the others. Each section is therefore finished before the reference to the next is
    // taken.
    ordered_json& splats = terrainFields["m_SplatDatabase"];
    splats["m_Splats"] = ordered_json::array();
    for (const TerrainLayerText& layer : layers)
        splats["m_Splats"].push_back(
            {{"texture", layer.texture},
             {"normalMap", layer.normalMap},
             {"tileSize", {{"x", layer.tileSize[0]}, {"y", layer.tileSize[1]}}},
             {"tileOffset", {{"x", layer.tileOffset[0]}, {"y", layer.tileOffset[1]}}}});
    splats["m_AlphaTextures"] = ordered_json::array();
    // Same IDs and order as the alphamaps made above, so entry i is the texture with layers 4i to
    // 4i + 3.
    for (int32_t id : pathIDs)
        splats["m_AlphaTextures"].push_back({{"m_FileID", 0}, {"m_PathID", id}});
    splats["m_AlphamapResolution"] = (int)alphamapResolution;
    splats["m_BaseMapResolution"] = (int)baseMapResolution;

    ordered_json& heightmap = terrainFields["m_Heightmap"];
    // Heights, errors and patch bounds are all read back from the map, so the three agree with
    // each other.
    heightmap["m_Heights"] = ordered_json(std::vector<int>(map.GetHeights().begin(), map.GetHeights().end()));
    heightmap["m_PrecomputedError"] =
        ordered_json(std::vector<float>(map.GetPrecomputedError().begin(), map.GetPrecomputedError().end()));
    heightmap["m_MinMaxPatchHeights"] = ordered_json(
        std::vector<float>(map.GetMinMaxPatchHeights().begin(), map.GetMinMaxPatchHeights().end()));
    heightmap["m_Width"] = map.GetWidth();
    heightmap["m_Height"] = map.GetHeight();
    heightmap["m_Levels"] = map.GetLevels();
    heightmap["m_Scale"] = {{"x", map.GetScale().x}, {"y", map.GetScale().y}, {"z", map.GetScale().z}};

    // Trees and details grow on the ground just made.
    ordered_json& details = terrainFields["m_DetailDatabase"];
    // Trees and details write into the same object, trees first. Either key may be absent, and its
    // step is then skipped.
    if (const auto trees = text.find("trees");
        trees != text.end() && !AddTerrainTrees(*trees, map, details, error))
        return false;
    if (const auto list = text.find("details");
        list != text.end() && !AddTerrainDetails(*list, map, details, error))
        return false;
    return true;
}
