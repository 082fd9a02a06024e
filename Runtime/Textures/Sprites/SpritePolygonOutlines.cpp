/*
 * Turns a sprite into the point paths that a 2D polygon collider takes. GenerateOutline puts the
 * sprite's scale, rectangle and pivot offset into a request, asks the outline generation for paths
 * alone, and copies each path under the physics memory label.
 */
#include "Runtime/Textures/Sprites/SpritePolygonOutlines.h"

#include "Runtime/Textures/Sprite.h"
#include "Runtime/Textures/Sprites/SpriteOutlineGeneration.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>

void SpritePolygonOutlines::GenerateOutline(const Sprite* sprite, float detail, int alphaTolerance,
                                            int holeDetection, Polygon2D::Paths& paths)
{
    // Cleared before the null check, so a null sprite gives an empty list rather than the caller's
    // old paths.
    paths.clear();
    if (sprite == nullptr)
        return;
    SpriteOutlineRequest request;
    request.pixelsPerUnit = sprite->GetPixelsToUnits();
    request.rect = sprite->GetRect();
    request.offset = sprite->GetOffset();
    request.detail = detail;
    // Clamped before the cast: -5 becomes 0 here, where a bare cast would make it a huge unsigned
    // tolerance.
    request.alphaTolerance = uint32_t(std::clamp(alphaTolerance, 0, 255));
    request.holeDetection = holeDetection != 0;
    // The collider asks for no extrusion (which the generation takes as one pixel), not for the
    // sprite's own.
    request.extrusion = 0;
    std::vector<std::vector<Vector2f>> outlines;
    SpriteOutlineOutputs outputs;
    outputs.paths = &outlines;
    GenerateSpriteOutline(sprite->GetRenderData().texture.Dereference(), request, outputs);
    for (const std::vector<Vector2f>& outline : outlines)
    {
        Polygon2D::Path path(MemoryLabel::Physics);
        path.assign(outline.begin(), outline.end());
        paths.push_back(std::move(path));
    }
}
