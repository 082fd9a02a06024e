#pragma once

// The managed records the physics components hand to scripts: the Collision a side of a collision
// record sees, and the ControllerColliderHit of a character controller's move. Null while the
// scripting runtime lacks the classes.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ScriptingObjectHost.h"

class CharacterController;
class Collider;
struct PhysicsCollisionRecord;

ScriptingObjectPtr CreateManagedCollision(const PhysicsCollisionRecord& record);

struct ControllerHitRecord
{
    Collider* collider = nullptr;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength = 0.0f;
};

ScriptingObjectPtr CreateManagedControllerColliderHit(CharacterController& controller,
                                                      const ControllerHitRecord& hit);
