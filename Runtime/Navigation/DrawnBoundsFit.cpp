/*
 * Fits a cylinder to drawn bounds using only their maximum corner; on failure the cylinder stays
 * unwritten, so callers must test the result.
 */
#include "Runtime/Navigation/DrawnBoundsFit.h"

#include "Runtime/Camera/RendererBounds.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"

bool GetDrawnBounds(const Component& component, AABB& bounds)
{
    bounds = AABB::zero;
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr && CalculateLocalBoundsForComponentFit(*gameObject, bounds);
}

bool GetDrawnCylinder(const Component& component, DrawnCylinder& cylinder)
{
    AABB bounds;
    if (!GetDrawnBounds(component, bounds))
        return false;
    const Vector3f top = bounds.GetMax();
    // A maximum corner of (0.5, 1, 0.3) gives radius 0.5, height 2 and top 1.
    cylinder.radius = top.x > top.z ? top.x : top.z;
    cylinder.height = 2.0f * top.y;
    cylinder.top = top.y;
    return true;
}
