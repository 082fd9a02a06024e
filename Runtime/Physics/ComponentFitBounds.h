#pragma once
// The local bounds of what a component's game object draws, to which new colliders and joint
// anchors fit themselves.

struct AABB;
class Component;

// False (and a zero box) when the component has no game object or the game object has no
// renderer or mesh to fit to.
bool GetComponentFitBounds(const Component& component, AABB& bounds);
