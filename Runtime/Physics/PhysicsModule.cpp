#include "Runtime/Physics/PhysicsModule.h"

#include "Runtime/Physics/ManagedPhysicsRecords.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsReports.h"

void PhysicsModule::ResetInterpolations()
{
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->ResetInterpolations();
}

MonoObject* PhysicsModule::ConvertNativeCollisionToMono(const void* collisionRecord)
{
    if (collisionRecord == nullptr)
        return nullptr;
    return CreateManagedCollision(*static_cast<const PhysicsCollisionRecord*>(collisionRecord));
}
