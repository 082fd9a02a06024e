#pragma once

// One hit of a 2D query, in the layout the scripts' RaycastHit2D shares (the collider is the
// native component here; the bindings put its managed object in its place).

#include "Runtime/Core/Math/Vector2f.h"

class Collider2D;

struct RaycastHit2D
{
    Vector2f point;    // where the 2D cast touched the collider
    Vector2f hitPoint; // the reported hit point
    Vector2f normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
};
