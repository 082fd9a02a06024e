/*
 * Picks which lights affect an object and writes them into device state. Candidates are filtered
 * by layer and reach, ranked by importance in a small stack array, then split into a main light,
 * pixel lights and vertex lights whose pointers are appended to a shared buffer. The set-up
 * functions read a block back through its offset, so they need the same buffer the block was
 * chosen into, and the light records must outlive both. Device parameter indices are looked up by
 * name once and shared by the forward set-ups.
 */
#include "Runtime/Camera/RenderLoopLights.h"

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <cmath>

namespace
{
struct RenderLoopLightCandidate
{
    const RenderLoopLight* light;
    float importance;
};

// Directional lights above all others; then brightness falling off over the range.
float RenderLoopLightImportance(const RenderLoopLight& light, const AABB& bounds)
{
    // Luminance weights: green counts most and blue least, so a pure green light outranks an
    // equally strong blue one.
    const float brightness = light.color.r * 0.3f + light.color.g * 0.59f + light.color.b * 0.11f;
    if (light.type == kRenderLightDirectional)
        return 1e6f + brightness;
    // The floor keeps a zero range from dividing by zero here and in the set-ups below.
    const float range = std::max(light.range, 0.0001f);
    const float distance2 = SqrMagnitude(bounds.m_Center - light.position) / (range * range);
    // Distance is measured from the centre of the bounds, in units of the range. At half the range
    // the brightness is divided by 1 + 25 * 0.25 = 7.25, at the full range by 26.
    return brightness / (1.0f + 25.0f * distance2);
}

bool RenderLoopLightReaches(const RenderLoopLight& light, const AABB& bounds, int layer)
{
    // Masking the layer to 0-31 keeps the shift within the 32-bit mask.
    if ((light.cullingMask & (1u << (layer & 31))) == 0)
        return false;
    if (light.type == kRenderLightDirectional)
        return true;
    // A spot light is tested as a full sphere, its cone being ignored. The comparison is strict,
    // so bounds exactly at the range are not reached, and a light of range 0 reaches nothing.
    return SqrDistanceToAABB(light.position, bounds) < light.range * light.range;
}

// Candidates by importance, most important first; ties keep the light order. At most 'room'.
int GatherRenderLoopLightCandidates(const RenderLoopLight* lights, int lightCount, const AABB& bounds,
                                    int layer, RenderLoopLightCandidate* out, int room)
{
    int count = 0;
    for (int i = 0; i < lightCount; ++i)
    {
        if (!RenderLoopLightReaches(lights[i], bounds, layer))
            continue;
        const RenderLoopLightCandidate candidate{&lights[i], RenderLoopLightImportance(lights[i], bounds)};
        int at = count;
        // Insertion sort from the weak end. The strict comparison stops behind an equal entry,
        // which is what keeps ties in light order.
        while (at > 0 && out[at - 1].importance < candidate.importance)
            --at;
        // The list is full and this light is weaker than everything in it.
        if (at >= room)
            continue;
        // In a full list the shift overwrites the weakest entry. With room 2 holding 5 and 3, a
        // new 6 moves 5 to slot 1, drops 3 and leaves 6, 5.
        const int last = std::min(count, room - 1);
        for (int j = last; j > at; --j)
            out[j] = out[j - 1];
        out[at] = candidate;
        count = std::min(count + 1, room);
    }
    return count;
}

// Upper bound on main, pixel and vertex lights together for one object, whatever counts the caller
// asks for.
constexpr int kRenderLoopLightCandidates = 16;

void SetRenderLoopBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& value)
{
    int index = -1;
    if (IsBuiltinMatrixParamName(name, &index))
        device.GetBuiltinParamValues().SetMatrixParam(index, value);
}

struct RenderLoopLightIndices
{
    int lightColor0 = -1, lightPos0 = -1, posX = -1, posY = -1, posZ = -1, atten = -1;
    int vertexColor[kMaxForwardVertexLights] = {-1, -1, -1, -1};
    RenderLoopLightIndices()
    {
        IsBuiltinVectorParamName("_LightColor0", &lightColor0);
        IsBuiltinVectorParamName("_WorldSpaceLightPos0", &lightPos0);
        IsBuiltinVectorParamName("vorna_4LightPosX0", &posX);
        IsBuiltinVectorParamName("vorna_4LightPosY0", &posY);
        IsBuiltinVectorParamName("vorna_4LightPosZ0", &posZ);
        IsBuiltinVectorParamName("vorna_4LightAtten0", &atten);
        const char* const names[kMaxForwardVertexLights] = {"vorna_LightColor0", "vorna_LightColor1",
                                                            "vorna_LightColor2", "vorna_LightColor3"};
        for (int i = 0; i < kMaxForwardVertexLights; ++i)
            IsBuiltinVectorParamName(names[i], &vertexColor[i]);
    }
};

const RenderLoopLightIndices& GetRenderLoopLightIndices()
{
    // Built on the first call, so the name lookups are not repeated per object.
    static const RenderLoopLightIndices indices;
    return indices;
}

Vector4f RenderLoopLightPosition(const RenderLoopLight& light)
{
    // The w component tells the two cases apart: 0 marks a direction pointing towards the light, 1
    // a world position.
    if (light.type == kRenderLightDirectional)
        return Vector4f(-light.direction.x, -light.direction.y, -light.direction.z, 0.0f);
    return Vector4f(light.position, 1.0f);
}
} // namespace

ObjectLightsBlock ChooseObjectLights(const RenderLoopLight* lights, int lightCount, const AABB& bounds,
                                     int layer, int pixelLightCount, bool noAddPass, int maxVertexLights,
                                     dynamic_array<const RenderLoopLight*>& buffer)
{
    RenderLoopLightCandidate candidates[kRenderLoopLightCandidates];
    const int count = GatherRenderLoopLightCandidates(lights, lightCount, bounds, layer, candidates,
                                                      kRenderLoopLightCandidates);
    ObjectLightsBlock block;
    // An offset rather than a pointer, because later push_backs may move the buffer's storage.
    block.first = static_cast<uint32_t>(buffer.size());
    int next = 0;
    // Directional lights rank first, so checking candidate 0 is enough to find the brightest one.
    // With pixelLightCount 0 there is no main light, and a directional light can become a vertex
    // light instead.
    if (pixelLightCount > 0 && next < count && candidates[0].light->type == kRenderLightDirectional)
        block.mainLight = candidates[next++].light;
    // The main light uses up one of the pixel lights: a count of 4 leaves room for 3 more with a
    // main light, 4 without.
    const int pixelRoom = noAddPass ? 0 : std::max(pixelLightCount - (block.mainLight ? 1 : 0), 0);
    while (next < count && block.pixelCount < pixelRoom)
    {
        buffer.push_back(candidates[next++].light);
        ++block.pixelCount;
    }
    // Continues where the pixel lights stopped. Ten candidates with a directional one,
    // pixelLightCount 4 and maxVertexLights 4 give 1 main, 3 pixel and 4 vertex lights; the two
    // least important are dropped.
    while (next < count && block.vertexCount < maxVertexLights)
    {
        buffer.push_back(candidates[next++].light);
        ++block.vertexCount;
    }
    return block;
}

ObjectLightsBlock ChooseVertexLitLights(const RenderLoopLight* lights, int lightCount, const AABB& bounds,
                                        int layer, dynamic_array<const RenderLoopLight*>& buffer)
{
    // A pixel count of 0 keeps mainLight null, so directional lights land in the buffer with the
    // others and SetupVertexLights sees them.
    return ChooseObjectLights(lights, lightCount, bounds, layer, 0, true, kMaxVertexLitLights, buffer);
}

bool SameObjectLights(const ObjectLightsBlock& a, const ObjectLightsBlock& b,
                      const dynamic_array<const RenderLoopLight*>& buffer)
{
    // Checked before the pointers so that one count is valid for both blocks. The same lights in
    // another order, or split differently between pixel and vertex, compare as different.
    if (a.mainLight != b.mainLight || a.pixelCount != b.pixelCount || a.vertexCount != b.vertexCount)
        return false;
    const int count = a.pixelCount + a.vertexCount;
    for (int i = 0; i < count; ++i)
        if (buffer[a.first + i] != buffer[b.first + i])
            return false;
    return true;
}

void SetupForwardBaseLights(GfxDevice& device, const ObjectLightsBlock& block,
                            const dynamic_array<const RenderLoopLight*>& buffer)
{
    const RenderLoopLightIndices& ids = GetRenderLoopLightIndices();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    if (block.mainLight != nullptr)
    {
        const ColorRGBAf& c = block.mainLight->color;
        values.SetVectorParam(ids.lightColor0, Vector4f(c.r, c.g, c.b, c.a));
        values.SetVectorParam(ids.lightPos0, RenderLoopLightPosition(*block.mainLight));
    }
    else
    {
        // Written even without a main light, since the previous object's values would otherwise
        // stay in place.
        values.SetVectorParam(ids.lightColor0, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        values.SetVectorParam(ids.lightPos0, Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
    }
    float x[4] = {}, y[4] = {}, z[4] = {}, atten[4] = {};
    const int vertexCount = std::min(block.vertexCount, kMaxForwardVertexLights);
    // Runs over all four slots, so unused ones are overwritten with black and zero attenuation.
    for (int i = 0; i < kMaxForwardVertexLights; ++i)
    {
        Vector4f color(0.0f, 0.0f, 0.0f, 0.0f);
        if (i < vertexCount)
        {
            // Vertex lights sit behind the block's pixel lights in the buffer, hence the extra
            // pixelCount.
            const RenderLoopLight& light = *buffer[block.first + block.pixelCount + i];
            x[i] = light.position.x;
            y[i] = light.position.y;
            z[i] = light.position.z;
            const float range = std::max(light.range, 0.0001f);
            // The same factor of 25 as in the importance falloff: a range of 10 gives 0.25, which
            // times a squared distance of 100 is 25 at the edge.
            atten[i] = light.type == kRenderLightDirectional ? 0.0f : 25.0f / (range * range);
            color = Vector4f(light.color.r, light.color.g, light.color.b, light.color.a);
            if (light.type == kRenderLightDirectional)
            {
                // Far along the light's reverse direction with no falloff.
                x[i] = -light.direction.x * 1e5f;
                y[i] = -light.direction.y * 1e5f;
                z[i] = -light.direction.z * 1e5f;
            }
        }
        values.SetVectorParam(ids.vertexColor[i], color);
    }
    // The layout is transposed: each vector holds one coordinate of all four lights, with
    // component i belonging to light i.
    values.SetVectorParam(ids.posX, Vector4f(x[0], x[1], x[2], x[3]));
    values.SetVectorParam(ids.posY, Vector4f(y[0], y[1], y[2], y[3]));
    values.SetVectorParam(ids.posZ, Vector4f(z[0], z[1], z[2], z[3]));
    values.SetVectorParam(ids.atten, Vector4f(atten[0], atten[1], atten[2], atten[3]));
}

void SetupForwardAddLight(GfxDevice& device, const RenderLoopLight& light, float fade)
{
    const RenderLoopLightIndices& ids = GetRenderLoopLightIndices();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const ColorRGBAf& c = light.color;
    values.SetVectorParam(ids.lightColor0, Vector4f(c.r * fade, c.g * fade, c.b * fade, c.a * fade));
    values.SetVectorParam(ids.lightPos0, RenderLoopLightPosition(light));
    Matrix4x4f scale, translate, worldToLight;
    // Light space has the light at the origin and its range at length 1: with range 10, a point 5
    // units away ends up 0.5 from the origin. There is no rotation, so the axes stay those of the
    // world.
    const float inverseRange = 1.0f / std::max(light.range, 0.0001f);
    scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
    translate.SetTranslate(Vector3f(-light.position.x, -light.position.y, -light.position.z));
    MultiplyMatrices4x4(&scale, &translate, &worldToLight);
    // A directional light has no position or range to map, so its matrix is all zeros.
    if (light.type == kRenderLightDirectional)
        worldToLight.SetZero();
    SetRenderLoopBuiltinMatrix(device, "_LightMatrix0", worldToLight);
}

void SetupVertexLights(GfxDevice& device, const ObjectLightsBlock& block,
                       const dynamic_array<const RenderLoopLight*>& buffer)
{
    // Pixel and vertex lights are contiguous from 'first' and treated alike here. The block's
    // mainLight is not read, which suits blocks from ChooseVertexLitLights, where it is null.
    const int count = std::min(block.pixelCount + block.vertexCount, kMaxVertexLitLights);
    for (int i = 0; i < count; ++i)
    {
        const RenderLoopLight& light = *buffer[block.first + i];
        VertexLightData data;
        data.type = light.type;
        data.color = Vector4f(light.color.r, light.color.g, light.color.b, light.color.a);
        data.position = light.type == kRenderLightDirectional ? Vector4f(light.direction, 0.0f)
                                                              : Vector4f(light.position, 1.0f);
        data.spotDirection = Vector4f(light.direction, 0.0f);
        data.range = light.range;
        data.quadAtten = 25.0f / std::max(light.range * light.range, 0.000001f);
        // -1 stands for a light without a cone.
        data.spotAngle = light.type == kRenderLightSpot ? light.spotAngle : -1.0f;
        device.SetLight(i, data);
    }
    device.DisableLights(count);
}

void SetupAmbient(GfxDevice& device, const ColorRGBAf& ambient, bool linear)
{
    // Converted before halving: the gamma curve is not linear, so halving first would give a
    // darker result.
    const ColorRGBAf c = linear ? GammaToLinearSpace(ambient) : ambient;
    const float value[4] = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f};
    device.SetAmbient(value);
}
