#pragma once

// Decides which fixture pairs of the 2D world may touch: instead of Box2D's category bits, the
// colliders' enabled state and the settings' layer collision matrix.

#include <box2d/b2_world_callbacks.h>

class ContactFilter2D : public b2ContactFilter
{
  public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
