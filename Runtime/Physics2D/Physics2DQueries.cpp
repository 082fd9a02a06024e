/*
 * Answers point, segment and 3D ray queries against the Box2D world, each built on the simpler
 * one. Box2D hands candidate fixtures to a callback object, which drops those excluded by trigger
 * setting, layer mask or depth range and merges the fixtures of one collider into one result. The
 * segment query joins the colliders its start lies in with those the ray cast finds. The ray query
 * projects the ray onto the plane, runs the segment query and tests each candidate again at its
 * own depth. Vector results are cleared first, so without a world they come back empty.
 */
#include "Runtime/Physics2D/Physics2DQueries.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// A collider without a game object or transform counts as depth 0.
float ColliderDepth2D(const Collider2D* collider)
{
    const GameObject* gameObject = collider->GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

// Puts the range in ascending order, which the depth test in QueryableCollider2D needs. The ray
// query passes its start and end z as they come, so a ray from z 10 to z -10 arrives as (10, -10)
// and leaves as (-10, 10).
void NormaliseDepths2D(float& minDepth, float& maxDepth)
{
    if (minDepth == -INFINITY)
        minDepth = -FLT_MAX;
    if (maxDepth == INFINITY)
        maxDepth = FLT_MAX;
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
}

// The collider of a fixture the queries may report, or null.
Collider2D* QueryableCollider2D(b2Fixture* fixture, int layerMask, float minDepth, float maxDepth)
{
    const Physics2DSettings* settings = GetPhysics2DSettings();
    if (fixture->IsSensor() && settings != nullptr && !settings->GetRaycastsHitTriggers())
        return nullptr;
    Collider2D* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (collider == nullptr || collider->GetGameObject() == nullptr)
        return nullptr;
    // The range check comes first because shifting a 32-bit value by 32 or more is undefined.
    const uint32_t layer = collider->GetGameObject()->GetLayer();
    if (layer >= 32 || (uint32_t(layerMask) & (1u << layer)) == 0)
        return nullptr;
    const float depth = ColliderDepth2D(collider);
    if (depth < minDepth || depth > maxDepth)
        return nullptr;
    return collider;
}

class OverlapPointQuery2D : public b2QueryCallback
{
  public:
    OverlapPointQuery2D(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& results)
        : m_Point(point), m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth),
          m_Results(results)
    {
    }
    // The box query works on bounding boxes, so TestPoint decides on the real shape. A collider
    // can own several fixtures, hence the search for one already listed. Returning true keeps the
    // query going.
    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = QueryableCollider2D(fixture, m_LayerMask, m_MinDepth, m_MaxDepth);
        if (collider != nullptr &&
            std::find(m_Results.begin(), m_Results.end(), collider) == m_Results.end() &&
            fixture->TestPoint(b2Vec2(m_Point.x, m_Point.y)))
            m_Results.push_back(collider);
        return true;
    }

  private:
    Vector2f m_Point;
    int m_LayerMask;
    float m_MinDepth, m_MaxDepth;
    std::vector<Collider2D*>& m_Results;
};

class Raycast2DQuery : public b2RayCastCallback
{
  public:
    Raycast2DQuery(const Vector2f& start, int layerMask, float minDepth, float maxDepth,
                   std::vector<RaycastHit2D>& results)
        : m_Start(start), m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth),
          m_Results(results)
    {
    }
    // Box2D reports fixtures in no fixed order, and a collider may be hit through several of them,
    // so the smallest fraction is kept: hits at 0.6 and then 0.4 leave 0.4.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override
    {
        Collider2D* collider = QueryableCollider2D(fixture, m_LayerMask, m_MinDepth, m_MaxDepth);
        // -1 makes Box2D carry on as if this fixture were not there.
        if (collider == nullptr)
            return -1.0f;
        RaycastHit2D hit;
        hit.point = hit.hitPoint = Vector2f(point.x, point.y);
        hit.normal = Vector2f(normal.x, normal.y);
        hit.fraction = fraction;
        hit.distance = fraction == 0.0f ? 0.0f : std::hypot(point.x - m_Start.x, point.y - m_Start.y);
        hit.collider = collider;
        auto found =
            std::find_if(m_Results.begin(), m_Results.end(),
                         [collider](const RaycastHit2D& other) { return other.collider == collider; });
        if (found == m_Results.end())
            m_Results.push_back(hit);
        else if (fraction < found->fraction)
            *found = hit;
        // 1 keeps the ray at full length; returning the fraction would clip it and lose colliders
        // farther on.
        return 1.0f;
    }

  private:
    Vector2f m_Start;
    int m_LayerMask;
    float m_MinDepth, m_MaxDepth;
    std::vector<RaycastHit2D>& m_Results;
};
} // namespace

int OverlapPoint2DAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                      std::vector<Collider2D*>& results)
{
    results.clear();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return 0;
    NormaliseDepths2D(minDepth, maxDepth);
    OverlapPointQuery2D query(point, layerMask, minDepth, maxDepth, results);
    b2AABB box;
    box.lowerBound.Set(point.x, point.y);
    box.upperBound.Set(point.x, point.y);
    world->QueryAABB(&query, box);
    std::stable_sort(results.begin(), results.end(),
                     [](const Collider2D* a, const Collider2D* b)
                     { return ColliderDepth2D(a) < ColliderDepth2D(b); });
    return int(results.size());
}

Collider2D* OverlapPoint2D(const Vector2f& point, int layerMask, float minDepth, float maxDepth)
{
    std::vector<Collider2D*> results;
    return OverlapPoint2DAll(point, layerMask, minDepth, maxDepth, results) > 0 ? results.front() : nullptr;
}

int Linecast2DAll(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                  std::vector<RaycastHit2D>& results)
{
    results.clear();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return 0;
    NormaliseDepths2D(minDepth, maxDepth);
    // A Box2D ray cast reports no hit on a circle or polygon it starts inside, so those colliders
    // come from a point query.
    std::vector<Collider2D*> inside;
    OverlapPoint2DAll(start, layerMask, minDepth, maxDepth, inside);
    // The normal of such a hit points back along the segment: (0, 0) to (10, 0) gives (-1, 0). At
    // a length of about 1.2e-7 or less there is no usable direction, and the ray cast is skipped,
    // since Box2D asserts on a ray of zero length.
    const Vector2f delta = start - end;
    const float lengthSquared = delta.x * delta.x + delta.y * delta.y;
    const bool degenerate = lengthSquared <= 1.4210855e-14f;
    const Vector2f normal = degenerate ? Vector2f() : delta / std::sqrt(lengthSquared);
    for (Collider2D* collider : inside)
    {
        RaycastHit2D hit;
        hit.point = hit.hitPoint = start;
        hit.normal = normal;
        hit.collider = collider;
        results.push_back(hit);
    }
    if (!degenerate)
    {
        Raycast2DQuery query(start, layerMask, minDepth, maxDepth, results);
        world->RayCast(&query, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
        std::stable_sort(results.begin(), results.end(),
                         [](const RaycastHit2D& a, const RaycastHit2D& b)
                         { return a.fraction < b.fraction; });
    }
    return int(results.size());
}

int GetRayIntersection2DAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                            std::vector<RaycastHit2D>& results)
{
    results.clear();
    const float directionLength =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A zero direction stays zero, so end equals origin and the flat-ray test below returns 0.
    const Vector3f d = directionLength > 0.0f ? direction * (1.0f / directionLength) : Vector3f();
    const bool infinite = std::isinf(distance);
    const float length = infinite ? 100000.0f : distance;
    // Turns a length along the ray into a share of the distance: 10 units of 20 give 0.5. For an
    // infinite ray the factor is 1, so the length itself is reported.
    const float scale = infinite ? 1.0f : 1.0f / distance;
    const Vector3f end = origin + d * length;
    if (std::fabs(origin.z - end.z) < 0.000001f)
        return 0;
    std::vector<RaycastHit2D> hits;
    Linecast2DAll(Vector2f(origin.x, origin.y), Vector2f(end.x, end.y), layerMask, origin.z, end.z, hits);
    // The segment query sorted by fraction in the plane; here depth decides, and a ray towards
    // negative z meets the larger z first.
    const bool towardsPositiveZ = d.z > 0.0f;
    std::stable_sort(hits.begin(), hits.end(),
                     [towardsPositiveZ](const RaycastHit2D& a, const RaycastHit2D& b)
                     {
                         const float za = ColliderDepth2D(a.collider), zb = ColliderDepth2D(b.collider);
                         return towardsPositiveZ ? za < zb : za > zb;
                     });
    for (RaycastHit2D& hit : hits)
    {
        // The ray meets the collider's own plane z = depth.
        if (std::fabs(d.z) < 0.000001f)
            continue;
        // From z -10 straight towards positive z, a collider at z 0 gives t = 10. The segment hit
        // only shows that the projected ray touches the collider somewhere, so the point at its
        // own depth is tested as well.
        const float t = (ColliderDepth2D(hit.collider) - origin.z) / d.z;
        if (!(t > 0.0f))
            continue;
        const Vector2f p(origin.x + t * d.x, origin.y + t * d.y);
        if (!hit.collider->OverlapPoint(p))
            continue;
        hit.hitPoint = p;
        hit.distance = hit.fraction = t * scale;
        results.push_back(hit);
    }
    return int(results.size());
}

int GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, float distance,
                               int layerMask, RaycastHit2D* results, int capacity)
{
    if (results == nullptr || capacity <= 0)
        return 0;
    std::vector<RaycastHit2D> hits;
    const int count =
        std::min(GetRayIntersection2DAll(origin, direction, distance, layerMask, hits), capacity);
    std::copy(hits.begin(), hits.begin() + count, results);
    return count;
}
