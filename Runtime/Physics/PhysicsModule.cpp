/*
 * Connects the engine to 3D physics in two directions. Calls from other modules arrive through the
 * IPhysics methods, which pass them to the physics manager, the kit or a physics object found by
 * ID or class, and return a neutral result when the target is missing. The player loop arrives
 * through the hook functions, which drive the manager only while the kit's SDK exists. The record
 * at the end ties this together: it names the function that registers the classes and the one that
 * installs the service objects and hooks.
 */
#include "Runtime/Physics/PhysicsModule.h"

#include "Platform/PhysicsKit/PkHeightField.h"
#include "Runtime/Meshes/MeshPhysics.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/ManagedPhysicsRecords.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsMeshCooker.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Physics/PhysicsRaycaster.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Physics/WheelCollider.h"

void PhysicsModule::ResetInterpolations()
{
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->ResetInterpolations();
}

bool PhysicsModule::RaycastTest(const Vector3f& origin, const Vector3f& direction, float distance,
                                uint32_t layerMask)
{
    return PhysicsRaycastTest(origin, direction, distance, layerMask);
}

Vector3f PhysicsModule::GetGravity() const
{
    const PhysicsManager* manager = GetPhysicsManager();
    return manager != nullptr ? manager->GetGravity() : Vector3f::zero;
}

MonoObject* PhysicsModule::ConvertNativeCollisionToMono(const void* collisionRecord)
{
    // A null record gives a null managed object. Any other pointer must really point to a
    // PhysicsCollisionRecord, since the type is lost in the interface and the cast cannot check
    // it.
    if (collisionRecord == nullptr)
        return nullptr;
    return CreateManagedCollision(*static_cast<const PhysicsCollisionRecord*>(collisionRecord));
}

void PhysicsModule::SetSkinnedClothInput(Object* cloth, Vector3f* positions, Vector3f* normals,
                                         Vector4f* tangents, int stride)
{
    // The caller holds the cloth as a plain Object, so its class is tested before the downcast.
    // Null or an object of another class is ignored without a report.
    if (cloth != nullptr && cloth->IsDerivedFrom(SkinnedCloth::kClassID))
        static_cast<SkinnedCloth*>(cloth)->SetSkinnedInput(positions, normals, tangents, stride);
}

namespace
{
// Creation and reloading both build their description here, so a field is read the same way in
// either case. The description takes over the samples pointer without copying the data, so the
// samples must stay alive until the kit call that uses it returns.
PkHeightFieldDesc MakeHeightFieldDesc(const PhysicsHeightFieldSamples& samples)
{
    PkHeightFieldDesc desc;
    // Negative counts become 0 before the cast. Without the test, -1 rows would turn into
    // 4294967295.
    desc.nbRows = samples.rows > 0 ? (uint32_t)samples.rows : 0;
    desc.nbColumns = samples.columns > 0 ? (uint32_t)samples.columns : 0;
    desc.format = 1;
    desc.sampleStride = 4;
    desc.samples = samples.samples;
    desc.convexEdgeThreshold = samples.convexEdgeThreshold;
    return desc;
}
} // namespace

PkHeightField* PhysicsModule::CreateHeightField(const PhysicsHeightFieldSamples& samples)
{
    return PkCreateHeightField(MakeHeightFieldDesc(samples));
}

// Refills the existing field in place, so whoever holds a reference to it keeps the same object.
// The result is the kit's own answer.
bool PhysicsModule::ReloadHeightField(PkHeightField& field, const PhysicsHeightFieldSamples& samples)
{
    return field.loadFromDesc(MakeHeightFieldDesc(samples));
}

void PhysicsModule::ReleaseHeightField(PkHeightField& field)
{
    PkReleaseHeightField(field);
}

int PhysicsModule::GetPhysicMaterialIndex(int32_t instanceID)
{
    const PhysicMaterial* material = PPtr<PhysicMaterial>(instanceID).Dereference();
    // A missing material and one whose index is not positive both give 0, the scene's default
    // material. Index 3 comes back as 3, while -1 comes back as 0.
    return material != nullptr && material->GetMaterialIndex() > 0 ? material->GetMaterialIndex() : 0;
}

// On false, velocity keeps whatever the caller had in it, so the result must be tested before the
// value is used.
bool PhysicsModule::GetRigidbodyVelocity(const Object& gameObject, Vector3f& velocity)
{
    if (!gameObject.IsDerivedFrom(GameObject::kClassID))
        return false;
    // The search accepts classes derived from Rigidbody too, which keeps the downcast below valid.
    const Component* body =
        static_cast<const GameObject&>(gameObject).FindComponentDerivedFrom(Rigidbody::kClassID);
    if (body == nullptr)
        return false;
    velocity = static_cast<const Rigidbody*>(body)->GetVelocity();
    return true;
}

// These stand at global scope on purpose: declared inside the unnamed namespace below, they would
// name separate functions local to this file, with no definition to link to.
void RegisterClass_Rigidbody();
void RegisterClass_PhysicsManager();
void RegisterClass_Collider();
void RegisterClass_Joint();
void RegisterClass_HingeJoint();
void RegisterClass_MeshCollider();
void RegisterClass_BoxCollider();
void RegisterClass_ConstantForce();
void RegisterClass_PhysicMaterial();
void RegisterClass_SphereCollider();
void RegisterClass_CapsuleCollider();
void RegisterClass_FixedJoint();
void RegisterClass_RaycastCollider();
void RegisterClass_CharacterController();
void RegisterClass_CharacterJoint();
void RegisterClass_SpringJoint();
void RegisterClass_WheelCollider();
void RegisterClass_ConfigurableJoint();
void RegisterClass_Cloth();
void RegisterClass_InteractiveCloth();
void RegisterClass_ClothRenderer();
void RegisterClass_SkinnedCloth();
void RegisterClass_TerrainCollider();

namespace
{
// Pairs each class ID with the address of its registration function; none of those functions is
// called here. A new physics class needs both a declaration above and a line here, and the ID and
// function on a line must belong to the same class.
void RegisterPhysicsClasses()
{
    AddNativeClassRegistrar(Rigidbody::kClassID, &RegisterClass_Rigidbody);
    AddNativeClassRegistrar(PhysicsManager::kClassID, &RegisterClass_PhysicsManager);
    AddNativeClassRegistrar(Collider::kClassID, &RegisterClass_Collider);
    AddNativeClassRegistrar(Joint::kClassID, &RegisterClass_Joint);
    AddNativeClassRegistrar(HingeJoint::kClassID, &RegisterClass_HingeJoint);
    AddNativeClassRegistrar(MeshCollider::kClassID, &RegisterClass_MeshCollider);
    AddNativeClassRegistrar(BoxCollider::kClassID, &RegisterClass_BoxCollider);
    AddNativeClassRegistrar(ConstantForce::kClassID, &RegisterClass_ConstantForce);
    AddNativeClassRegistrar(PhysicMaterial::kClassID, &RegisterClass_PhysicMaterial);
    AddNativeClassRegistrar(SphereCollider::kClassID, &RegisterClass_SphereCollider);
    AddNativeClassRegistrar(CapsuleCollider::kClassID, &RegisterClass_CapsuleCollider);
    AddNativeClassRegistrar(FixedJoint::kClassID, &RegisterClass_FixedJoint);
    AddNativeClassRegistrar(RaycastCollider::kClassID, &RegisterClass_RaycastCollider);
    AddNativeClassRegistrar(CharacterController::kClassID, &RegisterClass_CharacterController);
    AddNativeClassRegistrar(CharacterJoint::kClassID, &RegisterClass_CharacterJoint);
    AddNativeClassRegistrar(SpringJoint::kClassID, &RegisterClass_SpringJoint);
    AddNativeClassRegistrar(WheelCollider::kClassID, &RegisterClass_WheelCollider);
    AddNativeClassRegistrar(ConfigurableJoint::kClassID, &RegisterClass_ConfigurableJoint);
    AddNativeClassRegistrar(Cloth::kClassID, &RegisterClass_Cloth);
    AddNativeClassRegistrar(InteractiveCloth::kClassID, &RegisterClass_InteractiveCloth);
    AddNativeClassRegistrar(ClothRenderer::kClassID, &RegisterClass_ClothRenderer);
    AddNativeClassRegistrar(SkinnedCloth::kClassID, &RegisterClass_SkinnedCloth);
    AddNativeClassRegistrar(TerrainCollider::kClassID, &RegisterClass_TerrainCollider);
}

// The manager steps only while the kit runs (it failed to start: no physics at all).
PhysicsManager* GetRunningPhysicsManager()
{
    // Asked again on every hook call, so a missing SDK or manager simply makes that call do
    // nothing. GetGravity and ResetInterpolations above skip the SDK test and need only the
    // manager.
    return GetPhysicsSDK() != nullptr ? GetPhysicsManager() : nullptr;
}

void PhysicsFixedUpdateHook()
{
    if (PhysicsManager* manager = GetRunningPhysicsManager())
        manager->FixedUpdate();
}

void PhysicsZeroStepHook()
{
    if (PhysicsManager* manager = GetRunningPhysicsManager())
        manager->SimulateZeroStep();
}

void PhysicsInterpolationHook()
{
    if (PhysicsManager* manager = GetRunningPhysicsManager())
        manager->Interpolate();
}

// Interpolate leaves transforms at poses between steps. This has to run before the frame's first
// FixedUpdate, or the step would meet those in-between poses instead of the true ones.
void PhysicsFirstFixedStepHook()
{
    if (PhysicsManager* manager = GetRunningPhysicsManager())
        manager->ResetInterpolatedTransforms();
}

void PhysicsClothScenesHook()
{
    if (PhysicsManager* manager = GetRunningPhysicsManager())
    {
        // The first call starts the cloth scenes as jobs and the second waits for them. Keeping
        // the pair in one hook, in this order, means no cloth job is still running when the player
        // loop moves on.
        manager->UpdateClothScenes();
        manager->FinishClothScenes();
    }
}

void InstallPhysicsModule(ModuleInstaller& installer)
{
    // Each service is made by the installer and handed over as a pointer to its interface, the
    // form in which the rest of the engine knows it.
    installer.Provide(&SetMeshPhysics, static_cast<IMeshPhysics*>(&installer.Make<PhysicsMeshCooker>()));
    installer.Provide(&SetIPhysics, static_cast<IPhysics*>(&installer.Make<PhysicsModule>()));
    installer.Provide(&SetIRaycast, static_cast<IRaycast*>(&installer.Make<PhysicsRaycaster>()));
    // Each hook must get the function that matches its moment in the frame: the simulation hook
    // makes a full step, while the stopped-time hook makes only the zero step that still finds
    // contacts and triggers.
    installer.FillHook(kPhysicsSimulationHook, &PhysicsFixedUpdateHook);
    installer.FillHook(kPhysicsTimeStoppedHook, &PhysicsZeroStepHook);
    installer.FillHook(kPhysicsInterpolationHook, &PhysicsInterpolationHook);
    installer.FillHook(kPhysicsFirstFixedStepHook, &PhysicsFirstFixedStepHook);
    installer.FillHook(kPhysicsLateHook, &PhysicsClothScenesHook);
}
} // namespace

// A const object at namespace scope is normally local to its file. The extern declaration in the
// header is what makes this record visible to others, so that include must stay.
const EngineModuleRecord kPhysicsModule = {
    "physics", kEngineModulePhysics, {&RegisterPhysicsClasses, nullptr}, &InstallPhysicsModule};
