#pragma once
// The cylinder a new agent or obstacle takes from what its game object draws: the local bounds
// of the game object's renderer or mesh filter, whose top corner gives the radius (the larger of
// its x and z) and the height (twice its y).

struct AABB;
class Component;

struct DrawnCylinder
{
    float radius;
    float height;
    float top; // the bounds' top, where an agent's base sits above its transform origin
};

// False (and bounds left zero) when the game object draws nothing to fit to.
bool GetDrawnBounds(const Component& component, AABB& bounds);
bool GetDrawnCylinder(const Component& component, DrawnCylinder& cylinder);
