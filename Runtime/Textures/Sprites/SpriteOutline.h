#pragma once

// One closed outline of a sprite: an outer outline around opaque pixels or a hole around
// transparent ones inside them, in crop pixels (x right, y with the pixel row). Outer outlines
// have positive shoelace area, holes negative. It is built from a traced corner path (split into
// nearly straight runs and pushed one pixel outwards) and simplified by collapsing its cheapest
// vertices.

#include "Runtime/Core/Math/Vector2f.h"

#include <cstdint>
#include <vector>

struct OutlinePoint
{
    float x = 0.0f, y = 0.0f;
    float normalX = 0.0f, normalY = 0.0f;
    int32_t turn = 0; // +1 right turn, -1 left turn
    float accumulatedError = 0.0f;
    float collapseCost = 0.0f; // -1: not collapsible
    float collapseDistance = 0.0f;
};

// The direction code of the step from a to b (-1 when they are equal); codes one apart (mod 8)
// are 45 degrees apart, a step towards +x is 1 and towards -x is 5.
int StepDirectionCode(float ax, float ay, float bx, float by);
inline int StepDirectionCode(const OutlinePoint& a, const OutlinePoint& b)
{
    return StepDirectionCode(a.x, a.y, b.x, b.y);
}

// Drops points within 1e-4 of the segment between their neighbours (the first and the last
// point included, against the wrapped neighbours). Fewer than three points stay as they are.
void RemoveCollinearPoints(std::vector<OutlinePoint>& points);

class SpriteOutline
{
  public:
    enum Kind
    {
        kOuter,
        kHole
    };

    // path: the traced corners, outer outlines counter-clockwise in these axes; area > 0.
    SpriteOutline(const std::vector<OutlinePoint>& path, int cropWidth, int cropHeight, Kind kind,
                  float area);

    // Starts again from the constructed points and collapses vertices until a fraction
    // 1 - reduction of them is left (at least 5; one collapse at least when there are 5 or more).
    // Outer outlines are then clipped to their bounds.
    void Simplify(float reduction);

    Kind GetKind() const { return m_Kind; }
    float GetArea() const { return m_Area; }
    const std::vector<OutlinePoint>& GetPoints() const { return m_Points; }
    std::vector<OutlinePoint>& GetPoints() { return m_Points; }
    float GetMinX() const { return m_MinX; }
    float GetMinY() const { return m_MinY; }
    float GetMaxX() const { return m_MaxX; }
    float GetMaxY() const { return m_MaxY; }

    // Point operations on index i of the current points (wrapping); public for the tests.
    void ComputeNormal(int i);
    void ComputeTurn(int i);
    void ConcaveCollapseCost(int i);
    void ConvexCollapseCost(int i);
    int FindCheapestCollapse() const;
    bool CollapseCheapest();
    bool SegmentCrossesOutline(const Vector2f& a, const Vector2f& b) const;
    void ClipToBounds();

  private:
    // One Sutherland-Hodgman pass: keeps the part on one side of x = value (vertical) or y = value.
    void ClipToSide(bool vertical, bool keepAbove, float value);
    void PreSimplify(const std::vector<OutlinePoint>& path);
    void SplitRun(const std::vector<OutlinePoint>& path, int start, int end, std::vector<OutlinePoint>& kept);
    void UpdateBounds();
    int Wrap(int i) const;
    float TurnValue(int i) const;
    bool ConvexTarget(int i, float t, Vector2f& movedPrev, Vector2f& movedNext) const;

    std::vector<OutlinePoint> m_Points;
    int32_t m_CropWidth = 0;
    int32_t m_CropHeight = 0;
    Kind m_Kind = kOuter;
    float m_Area = 0.0f;
    float m_MinX = 0.0f, m_MinY = 0.0f, m_MaxX = 0.0f, m_MaxY = 0.0f;
    std::vector<OutlinePoint> m_ReferencePoints;
    std::vector<int32_t> m_Queue;
};
