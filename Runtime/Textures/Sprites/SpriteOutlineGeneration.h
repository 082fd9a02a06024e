#pragma once

// Outline paths of a sprite's rectangle of a texture. The sprite asset calls the Texture2D form
// with its texture, pixels per unit, rectangle and pivot offset; tools and tests may hand over a
// whole RGBA32 image instead.

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/SpriteVertex.h"

#include <cstdint>
#include <vector>

class ImageReference;
class Texture2D;

struct SpriteOutlineRequest
{
    float pixelsPerUnit = 100.0f;
    Rectf rect;                    // texture pixels
    Vector2f offset;               // pivot offset, pixels
    float detail = 0.25f;          // 0 fewest points .. 1 most; negative: chosen from the area
    uint32_t alphaTolerance = 200; // alpha above it is opaque
    bool holeDetection = true;
    uint32_t extrusion = 0; // pixels of growth; 0 counts as 1, at most 32
};

// Each output is filled only when given.
struct SpriteOutlineOutputs
{
    std::vector<std::vector<Vector2f>>* paths = nullptr; // world units, one per outline
    // A mesh over the outlines (holes left open): vertices in world units with UV (0, 0), three
    // indices per triangle. Both are given or neither; without a triangle both keep their contents.
    std::vector<SpriteVertex>* vertices = nullptr;
    std::vector<uint16_t>* indices = nullptr;
    Rectf* bounds = nullptr;         // crop pixels; the whole crop without outlines
    Vector4f* uvTransform = nullptr; // (ppu, pivot x, ppu, pivot y) in texture pixels
};

// texture: the whole texture as RGBA32. A rectangle reaching outside the texture is cut to it.
void GenerateSpriteOutline(const ImageReference& texture, const SpriteOutlineRequest& request,
                           const SpriteOutlineOutputs& outputs);
// Reads mip level 0 of the texture; a null texture leaves the outputs alone, and so does one whose
// pixels cannot be read (with an error saying so).
void GenerateSpriteOutline(const Texture2D* texture, const SpriteOutlineRequest& request,
                           const SpriteOutlineOutputs& outputs);
