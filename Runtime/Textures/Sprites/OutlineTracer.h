#pragma once

// Traces the outlines of an RGBA32 crop: contours on the corner grid of its opaque pixels, outer
// ones first where they start, holes (and islands in them) as the traced regions are removed.

#include "Runtime/Textures/Sprites/PixelMask.h"
#include "Runtime/Textures/Sprites/SpriteOutline.h"

#include <cstdint>
#include <vector>

struct Rectf;

class OutlineTracer
{
  public:
    // rgba: width * height pixels, rows of width * 4 bytes. reduction: 0 keeps every point, 1
    // as few as possible, negative chooses from the area (and then drops small holes).
    // extrusion: 1 to 32 pixels of growth.
    void Trace(const uint8_t* rgba, int width, int height, float reduction, uint32_t alphaTolerance,
               bool holeDetection, int extrusion);

    const std::vector<SpriteOutline>& GetOutlines() const { return m_Outlines; }
    // The outlines' bounds as x, y, width, height; false when there is no outline.
    bool GetBounds(Rectf& bounds) const;
    // Triangles over the outlines (holes left open), in crop pixels rounded to whole ones; corners
    // within 1e-5 of each other share a vertex. Empty without outlines or when the tessellation
    // fails.
    void Triangulate(std::vector<Vector2f>& vertices, std::vector<uint32_t>& indices) const;

  private:
    bool TraceNextContour(std::vector<OutlinePoint>& path, SpriteOutline::Kind& kind, float& area);
    bool NextBoundaryPoint(const OutlinePoint& previous, const OutlinePoint& current,
                           OutlinePoint& next) const;
    void RemoveContour(const std::vector<OutlinePoint>& path);

    std::vector<SpriteOutline> m_Outlines;
    PixelMask m_Solid;
    PixelMask m_Unvisited;
};
