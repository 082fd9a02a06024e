#include "Runtime/Physics2D/Physics2DModule.h"

#include "Runtime/Modules/IPhysics2D.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"

namespace
{
void Physics2DSimulateHook()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->Simulate();
}

void Physics2DInterpolateHook()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->InterpolateTransforms();
}
} // namespace

void RegisterClass_Physics2DSettings();
void RegisterClass_Rigidbody2D();
void RegisterClass_Collider2D();
void RegisterClass_CircleCollider2D();
void RegisterClass_PolygonCollider2D();
void RegisterClass_PolygonColliderBase2D();
void RegisterClass_BoxCollider2D();
void RegisterClass_EdgeCollider2D();
void RegisterClass_Joint2D();
void RegisterClass_AnchoredJoint2D();
void RegisterClass_SpringJoint2D();
void RegisterClass_DistanceJoint2D();
void RegisterClass_HingeJoint2D();
void RegisterClass_SliderJoint2D();
void RegisterClass_WheelJoint2D();
void RegisterClass_PhysicsMaterial2D();

namespace
{
void RegisterPhysics2DClasses()
{
    AddNativeClassRegistrar(Physics2DSettings::kClassID, &RegisterClass_Physics2DSettings);
    AddNativeClassRegistrar(Rigidbody2D::kClassID, &RegisterClass_Rigidbody2D);
    AddNativeClassRegistrar(Collider2D::kClassID, &RegisterClass_Collider2D);
    AddNativeClassRegistrar(CircleCollider2D::kClassID, &RegisterClass_CircleCollider2D);
    AddNativeClassRegistrar(PolygonCollider2D::kClassID, &RegisterClass_PolygonCollider2D);
    AddNativeClassRegistrar(PolygonColliderBase2D::kClassID, &RegisterClass_PolygonColliderBase2D);
    AddNativeClassRegistrar(BoxCollider2D::kClassID, &RegisterClass_BoxCollider2D);
    AddNativeClassRegistrar(EdgeCollider2D::kClassID, &RegisterClass_EdgeCollider2D);
    AddNativeClassRegistrar(Joint2D::kClassID, &RegisterClass_Joint2D);
    AddNativeClassRegistrar(AnchoredJoint2D::kClassID, &RegisterClass_AnchoredJoint2D);
    AddNativeClassRegistrar(SpringJoint2D::kClassID, &RegisterClass_SpringJoint2D);
    AddNativeClassRegistrar(DistanceJoint2D::kClassID, &RegisterClass_DistanceJoint2D);
    AddNativeClassRegistrar(HingeJoint2D::kClassID, &RegisterClass_HingeJoint2D);
    AddNativeClassRegistrar(SliderJoint2D::kClassID, &RegisterClass_SliderJoint2D);
    AddNativeClassRegistrar(WheelJoint2D::kClassID, &RegisterClass_WheelJoint2D);
    AddNativeClassRegistrar(PhysicsMaterial2D::kClassID, &RegisterClass_PhysicsMaterial2D);
}

// The scripting host's 2D collisions, answered by the manager while there is one.
class Physics2DModuleAnswers final : public IPhysics2D
{
  public:
    MonoObject* ConvertNativeCollision2DToMono(const void* record) override
    {
        Physics2DManager* manager = GetPhysics2DManager();
        return manager != nullptr ? manager->ConvertNativeCollision2DToMono(record) : nullptr;
    }
};

void InstallPhysics2DModule(ModuleInstaller& installer)
{
    installer.Provide(&SetIPhysics2D, static_cast<IPhysics2D*>(&installer.Make<Physics2DModuleAnswers>()));
    installer.FillHook(kPhysics2DInterpolationHook, &Physics2DInterpolateHook);
    installer.FillHook(kPhysics2DSimulationHook, &Physics2DSimulateHook);
}
} // namespace

const EngineModuleRecord kPhysics2DModule = {
    "2D physics", kEngineModulePhysics2D, {&RegisterPhysics2DClasses, nullptr}, &InstallPhysics2DModule};
