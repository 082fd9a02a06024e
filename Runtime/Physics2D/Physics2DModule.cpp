#include "Runtime/Physics2D/Physics2DModule.h"

#include "Runtime/Modules/IPhysics2D.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

namespace
{
struct Physics2DModuleRecord
{
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
};
Physics2DModuleRecord s_Physics2D;

void Physics2DSimulateHook()
{
    if (s_Physics2D.manager != nullptr)
        s_Physics2D.manager->Simulate();
}

void Physics2DInterpolateHook()
{
    if (s_Physics2D.manager != nullptr)
        s_Physics2D.manager->InterpolateTransforms();
}
} // namespace

Physics2DManager* GetPhysics2DManager()
{
    return s_Physics2D.manager;
}

b2World* GetPhysics2DWorld()
{
    return s_Physics2D.world;
}

b2Body* GetStaticGroundBody()
{
    return s_Physics2D.groundBody;
}

CollisionListener2D& GetCollisionListener2D()
{
    return s_Physics2D.listener;
}

void InitializePhysics2D()
{
    if (s_Physics2D.manager != nullptr)
        return;
    s_Physics2D.manager = new Physics2DManager();
    s_Physics2D.world = new b2World(b2Vec2(0.0f, -9.81f));
    s_Physics2D.world->SetContactListener(&s_Physics2D.listener);
    s_Physics2D.world->SetContactFilter(&s_Physics2D.filter);
    b2BodyDef groundDef;
    s_Physics2D.groundBody = s_Physics2D.world->CreateBody(&groundDef);
}

void CleanupPhysics2D()
{
    // The world frees every body, fixture and joint still in it.
    delete s_Physics2D.world;
    s_Physics2D.world = nullptr;
    s_Physics2D.groundBody = nullptr;
    s_Physics2D.listener.Clear();
    delete s_Physics2D.manager;
    s_Physics2D.manager = nullptr;
}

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
        return s_Physics2D.manager != nullptr ? s_Physics2D.manager->ConvertNativeCollision2DToMono(record)
                                              : nullptr;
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
