#pragma once

// Bounds of what a game object draws, for scripts and for components that size themselves after
// it (colliders, navigation agents and obstacles).

struct AABB;
class GameObject;

// World bounds of the first renderer (active and with something to draw), else of the mesh
// filter's mesh, else of the sprite renderer's sprite; a zero box and false without any.
bool GetGameObjectWorldBounds(GameObject& gameObject, AABB& out);
// The same in the game object's local space, from a renderer or a mesh filter only.
bool CalculateLocalBoundsForComponentFit(GameObject& gameObject, AABB& out);
