#pragma once

#include <vector>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

class Sprite;

// The outline of a 2D shape as closed paths of points (each path's last point connects back
// to its first). The 2D polygon collider keeps one as its point data.
class Polygon2D
{
  public:
    typedef dynamic_array<Vector2f> Path;
    typedef std::vector<Path> Paths;

    // The default shape.
    Polygon2D();

    // One path: the 2 x 2 square (-1, -1), (-1, 1), (1, 1), (1, -1).
    void Reset();
    // One path holding the points; a count below 1 leaves one empty path.
    void SetPoints(const Vector2f* points, int count);
    // New paths are empty, removed ones free their storage. A negative count is refused with an
    // error and changes nothing.
    void SetPathCount(int count);
    // Replaces path index. Index 0 on a polygon without paths creates the first path; any other
    // index outside the paths logs "Failed setting path. Index is out of bounds." and changes
    // nothing.
    void SetPath(int index, const Path& path);
    // Replaces the paths with the sprite's outline (parameters passed through), then moves every
    // point by offset. Without the sprites' outlines (ISpriteOutlines.h) the polygon is left
    // without paths.
    void GenerateFrom(const Sprite* sprite, const Vector2f& offset, float detail, int parameterA,
                      int parameterB);

    int GetPathCount() const { return int(m_Paths.size()); }
    const Path& GetPath(int index) const { return m_Paths[size_t(index)]; }
    const Paths& GetPaths() const { return m_Paths; }

    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Paths, "m_Paths");
    }

  private:
    Paths m_Paths;
};
