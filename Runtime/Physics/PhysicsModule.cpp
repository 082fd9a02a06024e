#include "Runtime/Physics/PhysicsModule.h"

#include "Runtime/Physics/ManagedPhysicsRecords.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/SkinnedCloth.h"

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

void PhysicsModule::SetSkinnedClothInput(Object* cloth, Vector3f* positions, Vector3f* normals,
                                         Vector4f* tangents, int stride)
{
    if (cloth != nullptr && cloth->IsDerivedFrom(SkinnedCloth::kClassID))
        static_cast<SkinnedCloth*>(cloth)->SetSkinnedInput(positions, normals, tangents, stride);
}
