// Wheels: a ray-cast suspension per wheel shape and a tire force across the wheel. The wheels
// roll freely (nothing drives or brakes them), so the forward curve acts only through the slip
// that free rolling leaves, which is none.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <algorithm>
#include <cmath>

void PkStepWheels(PkActorImpl& actor, float dt)
{
    if (!actor.IsSimulated() || !(dt > 0.0f))
        return;
    int wheelCount = 0;
    for (PkShapeImpl* shape : actor.GetShapeImpls())
        wheelCount += shape->getType() == kPkShapeWheel ? 1 : 0;
    if (wheelCount == 0)
        return;
    PkSceneImpl& scene = actor.GetSceneImpl();
    btRigidBody& body = actor.GetBody();
    const float shareOfMass = actor.getMass() / (float)wheelCount;
    for (PkShapeImpl* shape : actor.GetShapeImpls())
    {
        if (shape->getType() != kPkShapeWheel)
            continue;
        PkWheelState& wheel = shape->GetWheel();
        const PkPose pose = shape->getGlobalPose();
        const Vector3f up = Normalize(pose.TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
        const float radius = shape->getRadius();
        const float travel = wheel.suspensionTravel;
        PkRay ray{pose.position, -up};
        PkRaycastHit hit;
        const float previous = wheel.compression;
        if (!scene.RaycastSkipping(ray, travel + radius, &actor, scene.GetGroupRow(shape->getGroup()), hit))
        {
            wheel.compression = 0.0f;
            wheel.contact = false;
            continue;
        }
        wheel.contact = true;
        wheel.compression = std::clamp(travel + radius - hit.distance, 0.0f, travel);
        const PkSpringDesc& spring = wheel.suspension;
        const float rate = (wheel.compression - previous) / dt;
        const float push = std::max(0.0f, spring.spring * (wheel.compression - spring.targetValue * travel) +
                                              spring.damper * rate);
        const Vector3f contact = hit.worldImpact;
        const Vector3f arm = contact - PkFromBt(body.getCenterOfMassPosition());
        Vector3f force = up * push;
        // Across the wheel: the lateral curve of the sideways slip velocity, never more than
        // stops the slip of this wheel's share of the body within the step.
        Vector3f side = pose.TransformDirection(Vector3f(1.0f, 0.0f, 0.0f));
        side = side - hit.worldNormal * Dot(side, hit.worldNormal);
        if (SqrMagnitude(side) > 1e-12f)
        {
            side = Normalize(side);
            const Vector3f velocity = PkFromBt(body.getVelocityInLocalPoint(PkToBt(arm)));
            const float slip = Dot(velocity, side);
            float lateral = -wheel.lateral.Evaluate(slip);
            const float bound = shareOfMass * std::fabs(slip) / dt;
            lateral = std::clamp(lateral, -bound, bound);
            force += side * lateral;
            Vector3f forward = Cross(side, hit.worldNormal);
            if (SqrMagnitude(forward) > 1e-12f)
                wheel.angularVelocity = Dot(velocity, Normalize(forward)) / radius;
        }
        body.applyForce(PkToBt(force), PkToBt(arm));
        body.activate(true);
    }
}
