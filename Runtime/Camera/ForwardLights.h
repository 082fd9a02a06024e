#pragma once

// Per-object lighting of the forward and vertex-lit loops: which of an object's lights are drawn
// per pixel, which per vertex and which fold into spherical harmonics, with the fades that hide
// the switch; and the writes of the light values shaders read (built-in vectors and matrices of
// the device, light keywords, "_LightTexture0", the device's fixed-function lights).

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class GfxDevice;
class Light;
struct ActiveLight;
struct ActiveLights;
struct VisibleNode;
struct VertexLightData;

constexpr int kForwardLightsMaxVertexLights = 4;

// One object's forward lighting, followed in its buffer by pixelLightCount pixel-light pointers
// and then vertexLightCount vertex-light pointers.
struct ForwardLightsBlock
{
    // 9 coefficients, red, green and blue adjacent.
    float sh[9][3];
    // The base pass's light; null when the object has none.
    const ActiveLight* mainLight;
    int pixelLightCount;
    int vertexLightCount;
    // Strength share of the light at the pixel/vertex cut (1: no cross-fade).
    float pixelToVertexFade;
    float lastVertexFade;

    const ActiveLight* const* GetLights() const
    {
        return reinterpret_cast<const ActiveLight* const*>(this + 1);
    }
    const ActiveLight* const* GetPixelLights() const { return GetLights(); }
    const ActiveLight* const* GetVertexLights() const { return GetLights() + pixelLightCount; }
};
static_assert(sizeof(ForwardLightsBlock) % alignof(void*) == 0, "light pointers follow the block");

// The block at an offset returned by SetupForwardObjectLights (offsets stay valid while the
// buffer grows; pointers do not).
inline const ForwardLightsBlock& GetForwardLightsBlock(const dynamic_array<uint8_t>& buffer, size_t offset)
{
    return *reinterpret_cast<const ForwardLightsBlock*>(buffer.data() + offset);
}

struct ForwardObjectLightsInput
{
    const int* lightIndices = nullptr; // the object's active-light indices
    int lightCount = 0;
    bool lightmapped = false;
    bool dualLightmaps = false;
    // The shader has no forward base pass and draws with the vertex-lit passes.
    bool vertexOnly = false;
    // The quality level's pixel light count.
    int maxPixelLights = 4;
    // The shader has no pass for additional pixel lights.
    bool noPixelLights = false;
    // The render settings' ambient (rgb linear in the linear colour space).
    ColorRGBAf ambient;
};

// Appends one object's block to buffer; returns its offset.
size_t SetupForwardObjectLights(dynamic_array<uint8_t>& buffer, const ActiveLights& lights,
                                const VisibleNode& node, const ForwardObjectLightsInput& input);

// The base pass's constants of one object: SH, the four vertex lights ("VERTEXLIGHT_ON"), the
// main light's colour, position, matrix, keyword and texture.
void SetupForwardBaseLights(const ForwardLightsBlock& block);
// The constants of one additional per-pixel light, its colour scaled by fade.
void SetupForwardAddLight(const Light& light, float fade);

// Fixed-function lights for the vertex-lit loop; the ones from count on are disabled.
void SetupVertexLights(int count, const ActiveLight* const* lights);

// Adds one light to 27 SH floats with a weight.
void AddLightToSH(const VisibleNode& node, const Light& light, float sh[9][3], float weight);
// The seven SH vectors "vorna_SHAr" .. "vorna_SHC" into the device's built-in values.
void SetSHConstants(const float sh[9][3], GfxDevice& device);

// Limits drawing to the light's screen rect (viewport units) within the pixel viewport
// (x, y, width, height); relative: the rect is not offset by the viewport origin.
void SetLightScissorRect(const Rectf& lightRect, const int viewport[4], bool relative, GfxDevice& device);
void RestoreScissorRect(bool wasEnabled, const int savedRect[4], GfxDevice& device);

// One light as device light index; scale multiplies its colour.
void SetupVertexLight(Light& light, int index, float scale);
// The light's keyword into the active keyword set (the other four light keywords cleared).
void SetLightKeyword(const Light& light);
// "_LightColor0" = final colour x scale; "_LightTexture0" = the light texture.
void SetLightColorAndTexture(const Light& light, float scale);
