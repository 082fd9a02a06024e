/*
 * Crops a sprite's rectangle out of an RGBA32 image, traces its outlines and fills the requested
 * outputs: paths, a triangle mesh, bounds and a texture transform. The Texture2D overload decodes
 * the texture and passes a view of the pixels to the image overload. Each output is optional, and
 * paths and vertices are converted from crop pixels to units around the pivot. An early return
 * leaves the outputs untouched.
 */
#include "Runtime/Textures/Sprites/SpriteOutlineGeneration.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Sprites/OutlineTracer.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The texture pixels [x0, x1) x [y0, y1) the rectangle covers. The origin is clamped into the
// texture as well as the far edges, so the crop never reads outside the pixels.
void GetSpritePixelRange(const Rectf& rect, int textureWidth, int textureHeight, int& x0, int& y0, int& x1,
                         int& y1)
{
    // Rounding outwards keeps partly covered pixels: x = 2.5 with width 3 gives 2 to 6. A
    // rectangle wholly outside ends with x1 = x0, so the size is 0 and not negative.
    x0 = std::clamp((int)std::floor(rect.x), 0, textureWidth);
    y0 = std::clamp((int)std::floor(rect.y), 0, textureHeight);
    x1 = std::max(x0, std::min(textureWidth, (int)std::ceil(rect.x + rect.width)));
    y1 = std::max(y0, std::min(textureHeight, (int)std::ceil(rect.y + rect.height)));
}
} // namespace

void GenerateSpriteOutline(const ImageReference& texture, const SpriteOutlineRequest& request,
                           const SpriteOutlineOutputs& outputs)
{
    if (texture.IsEmpty() || texture.GetFormat() != kTexFormatRGBA32)
        return;
    const int textureWidth = texture.GetWidth(), textureHeight = texture.GetHeight();
    const Rectf& rect = request.rect;
    int px0, py0, px1, py1;
    GetSpritePixelRange(rect, textureWidth, textureHeight, px0, py0, px1, py1);
    const int width = px1 - px0, height = py1 - py0;

    // An empty range still gets a 1 x 1 image but is not traced, and the paths then come out
    // empty.
    OwnedImage crop(std::max(width, 1), std::max(height, 1), kTexFormatRGBA32);
    if (width > 0 && height > 0)
    {
        if (crop.IsEmpty())
            return;
        for (int y = 0; y < height; ++y)
            std::memcpy(crop.GetRowPtr(y), texture.GetRowPtr(py0 + y) + (size_t)px0 * 4, (size_t)width * 4);
    }

    // A detail of 0.25 becomes a reduction of 0.75, and 1 or more becomes 0, which keeps every
    // point. A negative detail goes through unchanged, so that Trace chooses.
    const float reduction = request.detail >= 0.0f ? 1.0f - std::min(1.0f, request.detail) : request.detail;
    const int extrusion = (int)std::clamp<uint32_t>(request.extrusion, 1, 32);
    OutlineTracer tracer;
    if (width > 0 && height > 0)
        tracer.Trace(crop.GetImageData(), width, height, reduction, request.alphaTolerance,
                     request.holeDetection, extrusion);

    const float fx = rect.x - (float)px0, fy = rect.y - (float)py0;
    const float pivotX = request.offset.x + (float)width * 0.5f - fx;
    const float pivotY = request.offset.y + (float)height * 0.5f - fy;
    const float ppu = request.pixelsPerUnit;
    // A unit x times the first value plus the second is a texture pixel. With rect.x = 10, width
    // 32 inside the texture, no offset and 100 pixels per unit, pivotX is 16, crop x 32 becomes
    // 0.16, and 0.16 * 100 + 26 = 42 = 10 + 32.
    if (outputs.uvTransform)
        *outputs.uvTransform = Vector4f(ppu, rect.x + pivotX, ppu, rect.y + pivotY);
    if (outputs.paths)
    {
        const std::vector<SpriteOutline>& outlines = tracer.GetOutlines();
        outputs.paths->resize(outlines.size());
        for (size_t i = 0; i < outlines.size(); ++i)
        {
            // A copy, because the tracer's own outlines are still needed for the mesh and the
            // bounds.
            std::vector<OutlinePoint> points = outlines[i].GetPoints();
            RemoveCollinearPoints(points);
            std::vector<Vector2f>& path = (*outputs.paths)[i];
            path.clear();
            for (const OutlinePoint& p : points)
                path.emplace_back((p.x - pivotX) / ppu, (p.y - pivotY) / ppu);
        }
    }
    if (outputs.vertices && outputs.indices)
    {
        std::vector<Vector2f> vertices;
        std::vector<uint32_t> indices;
        tracer.Triangulate(vertices, indices);
        // Indices are 16-bit: a mesh with more corners than they can name is not made.
        if (!indices.empty() && vertices.size() <= 65536)
        {
            // Cleared only here, so when no mesh is made the caller's vectors keep what they held.
            outputs.vertices->clear();
            outputs.indices->clear();
            // Reversed as a whole, which turns every triangle the other way round.
            for (size_t i = indices.size(); i-- > 0;)
                outputs.indices->push_back((uint16_t)indices[i]);
            for (const Vector2f& v : vertices)
                outputs.vertices->push_back(
                    {Vector3f((v.x - pivotX) / ppu, (v.y - pivotY) / ppu, 0.0f), Vector2f(0.0f, 0.0f)});
        }
    }
    // With nothing traced, the bounds are the whole crop. They stay in crop pixels and are not
    // divided by ppu.
    if (outputs.bounds && !tracer.GetBounds(*outputs.bounds))
        *outputs.bounds = Rectf(0.0f, 0.0f, (float)width, (float)height);
}

void GenerateSpriteOutline(const Texture2D* texture, const SpriteOutlineRequest& request,
                           const SpriteOutlineOutputs& outputs)
{
    if (!texture)
        return;
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
    // Block formats decode at least their minimum size per side: room for that, then the
    // texture's own rectangle of it.
    const TextureFormat format = texture->GetTextureFormat();
    const int minimum = IsCompressedTextureFormat(format) ? GetMinimumTextureMipSize(format) : 1;
    const int decodedWidth = std::max(width, minimum), decodedHeight = std::max(height, minimum);
    OwnedImage decoded(decodedWidth, decodedHeight, kTexFormatRGBA32);
    if (width <= 0 || height <= 0 || decoded.IsEmpty() ||
        !texture->ExtractImageRGBA32(0, decoded.GetImageData()))
    {
        ErrorString("Sprite outline generation failed - could not read texture pixel data. Did you forget to "
                    "make the texture readable?");
        return;
    }
    // Rows are decodedWidth pixels apart while the view has the texture's own size: a 2 x 2
    // texture with a minimum of 4 has rows of 16 bytes, of which 2 pixels count. The view uses
    // decoded's memory, so decoded must outlive the call.
    const ImageReference pixels(width, height, decodedWidth * 4, kTexFormatRGBA32, decoded.GetImageData());
    GenerateSpriteOutline(pixels, request, outputs);
}
