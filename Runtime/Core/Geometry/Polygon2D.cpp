/*
 * Edits the list of paths that makes up a 2D outline, either from given points or from a sprite's
 * generated outline. The path setters check their index or count first and log an error before
 * anything is changed.
 */
#include "Runtime/Core/Geometry/Polygon2D.h"

#include "Runtime/Core/Geometry/ISpriteOutlines.h"
#include "Runtime/Core/Log/LogAssert.h"

Polygon2D::Polygon2D()
{
    Reset();
}

void Polygon2D::Reset()
{
    m_Paths.resize(1);
    Path& path = m_Paths[0];
    path.clear_dealloc();
    path.reserve(4);
    path.push_back(Vector2f(-1, -1));
    path.push_back(Vector2f(-1, 1));
    path.push_back(Vector2f(1, 1));
    path.push_back(Vector2f(1, -1));
}

void Polygon2D::SetPoints(const Vector2f* points, int count)
{
    // A path made here takes the default label; an existing one keeps its own.
    if (m_Paths.empty())
        m_Paths.emplace_back(MemoryLabel::Default);
    // Drops the paths after the first, so that exactly one remains whatever was there before.
    m_Paths.resize(1);
    Path& path = m_Paths[0];
    // The old points go before the new ones are copied, so points must not refer to this path's
    // own storage.
    path.clear_dealloc();
    if (count > 0)
        path.assign(points, points + count);
}

void Polygon2D::SetPathCount(int count)
{
    if (count < 0)
    {
        ErrorString("Failed setting path count. Count is negative.");
        return;
    }
    m_Paths.resize(size_t(count));
}

void Polygon2D::SetPath(int index, const Path& path)
{
    if (index == 0 && m_Paths.empty())
        m_Paths.resize(1);
    if (index < 0 || size_t(index) >= m_Paths.size())
    {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    // Setting a path to itself is skipped, since assign would otherwise read from the array it is
    // overwriting.
    if (&m_Paths[size_t(index)] != &path)
        m_Paths[size_t(index)].assign(path.begin(), path.end());
}

void Polygon2D::GenerateFrom(const Sprite* sprite, const Vector2f& offset, float detail, int parameterA,
                             int parameterB)
{
    m_Paths.clear();
    GetSpriteOutlines().GenerateOutline(sprite, detail, parameterA, parameterB, m_Paths);
    // The outline is already in place, so a zero offset can leave early.
    if (offset == Vector2f(0, 0))
        return;
    for (Path& path : m_Paths)
        for (Vector2f& point : path)
            point += offset;
}
