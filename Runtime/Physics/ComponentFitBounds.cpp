/*
 * Resets the caller's box, then has it filled from the component's game object, returning false
 * when there is no such object.
 */
#include "Runtime/Physics/ComponentFitBounds.h"

#include "Runtime/Camera/RendererBounds.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"

bool GetComponentFitBounds(const Component& component, AABB& bounds)
{
    bounds = AABB();
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr && CalculateLocalBoundsForComponentFit(*gameObject, bounds);
}
