/*
 * Keeps a collider's polygon and rebuilds the collider when the shape is set. A newly added
 * collider takes the outline of its object's sprite if there is one, otherwise a pentagon fitted
 * to the bounds, otherwise a pentagon of radius 1.
 */
#include "Runtime/Physics2D/PolygonCollider2D.h"

#include "Runtime/Camera/SpriteRenderer.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS(PolygonCollider2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(PolygonCollider2D)

void SetRegularPolygon(int n, float radiusX, float radiusY, float centerX, float centerY, Polygon2D& polygon)
{
    std::vector<Vector2f> points;
    float theta = 0.0f;
    // Starts at the top and runs clockwise: with n = 5 and radius 1 around the origin, the points
    // begin (0, 1), (0.95, 0.31). An n of 0 or less adds no points.
    for (int k = 0; k < n; ++k, theta += 6.2831855f / float(n))
        points.push_back(Vector2f(centerX + radiusX * std::sin(theta), centerY + radiusY * std::cos(theta)));
    polygon.SetPoints(points.data(), int(points.size()));
}

PolygonCollider2D::PolygonCollider2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

PolygonCollider2D::~PolygonCollider2D() = default;

void PolygonCollider2D::Reset()
{
    Super::Reset();
    SetRegularPolygon(5, 1.0f, 1.0f, 0.0f, 0.0f, m_Poly);
}

void PolygonCollider2D::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    GameObject* gameObject = GetGameObject();
    Component* found =
        gameObject != nullptr ? gameObject->FindComponentDerivedFrom(SpriteRenderer::kClassID) : nullptr;
    const Sprite* sprite =
        found != nullptr ? static_cast<SpriteRenderer*>(found)->GetSprite().Dereference() : nullptr;
    if (sprite != nullptr)
    {
        Polygon2D outline;
        outline.GenerateFrom(sprite, Vector2f(), 0.25f, 200, 1);
        // The outline is built in a local, so an empty one leaves m_Poly untouched and the bounds
        // are tried.
        if (outline.GetPathCount() > 0)
        {
            m_Poly = outline;
            Recreate(true);
            return;
        }
    }
    AABB bounds;
    if (GetFitBounds(bounds))
    {
        float radius = std::max(bounds.m_Extent.x, bounds.m_Extent.y);
        // Bounds without width and height would collapse the pentagon to a point.
        if (!(radius > 0.0f))
            radius = 1.0f;
        SetRegularPolygon(5, radius, radius, bounds.m_Center.x, bounds.m_Center.y, m_Poly);
    }
    else
        SetRegularPolygon(5, 1.0f, 1.0f, 0.0f, 0.0f, m_Poly);
    Recreate(true);
}

void PolygonCollider2D::SetPoints(const Vector2f* points, int count)
{
    m_Poly.SetPoints(points, count);
    Recreate(true);
}
