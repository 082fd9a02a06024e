#pragma once
// A component of these tests (ID 203, base Component) that logs the collision and trigger
// messages its game object receives as "<message> <receiver> <other>".
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"

#include <string>

class Collider;
#include <vector>

class PhysicsMessageRecorder : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(PhysicsMessageRecorder, Component, 203)
  public:
    PhysicsMessageRecorder(MemoryLabel label, ObjectCreationMode mode);
    static void InitializeClass();
    uint32_t GetHandledMessageMask() const override { return s_HandledMask; }

    // What every recorder claims to handle (the contact-report group follows it).
    static uint32_t s_HandledMask;
    static std::vector<std::string> s_Log;
    // What each collision message showed its receiver, beside its log entry.
    struct CollisionView
    {
        std::string entry;
        Vector3f relativeVelocity;
        size_t contactCount = 0;
        Vector3f firstNormal;
    };
    static std::vector<CollisionView> s_Collisions;
    // "OnControllerColliderHit <receiver> <hit collider>" goes to s_Log as well.
    struct ControllerHitView
    {
        Vector3f point;
        Vector3f normal;
        float moveLength = 0.0f;
    };
    static std::vector<ControllerHitView> s_ControllerHits;
    // When set, the first controller hit heard disables this collider (then forgets it).
    static Collider* s_DisableOnControllerHit;
    // "OnJointBreak <receiver>" goes to s_Log, the impulse here.
    static std::vector<float> s_JointBreakImpulses;
    // "OnDidVelocityChange <receiver>" goes to s_Log (when the mask has its bit), the velocity here.
    static std::vector<Vector3f> s_Velocities;

  protected:
    ~PhysicsMessageRecorder() override = default;
};
VORNA_DECLARE_CLASS_REGISTRAR(PhysicsMessageRecorder)
