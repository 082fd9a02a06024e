// Internal calls through which the C# 2D physics tests set up what the player would: 2D settings
// in their slot and a time manager of the tests' own, stepped by hand.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Services/TimeManager.h"

#include <box2d/b2_fixture.h>

namespace
{
// Set by StartPhysics2D and cleared by StopPhysics2D, which are meant to be called in pairs. The
// last pointer keeps the time manager that was displaced, so that it can be put back.
Physics2DSettings* g_Physics2DTestSettings = nullptr;
TimeManager* g_Physics2DTestTime = nullptr;
GameManager* g_Physics2DTestPreviousTime = nullptr;

void Physics2DTestCalls_StartPhysics2D()
{
    g_Physics2DTestSettings = CreateObjectFromCode<Physics2DSettings>();
    // The settings are in their slot before Reset and FinishLoading run, so code reached from
    // those calls can find them there.
    SetManagerInTable(kPhysics2DSettingsSlot, g_Physics2DTestSettings);
    g_Physics2DTestSettings->Reset();
    g_Physics2DTestSettings->FinishLoading(0);
    g_Physics2DTestTime = CreateObjectFromCode<TimeManager>();
    // Has to be read before the slot is overwritten, or the earlier manager could not be restored.
    g_Physics2DTestPreviousTime = GetManagerFromTable(kTimeManagerSlot);
    SetManagerInTable(kTimeManagerSlot, g_Physics2DTestTime);
    // At 0.02 s a step, Step(50) covers one second.
    g_Physics2DTestTime->SetFixedDeltaTime(0.02f);
}

void Physics2DTestCalls_StopPhysics2D()
{
    // The slot is switched back before the object is destroyed, so it never points at a dead
    // manager.
    SetManagerInTable(kTimeManagerSlot, g_Physics2DTestPreviousTime);
    DestroyObjectImmediate(g_Physics2DTestTime);
    g_Physics2DTestTime = nullptr;
    // No earlier settings were saved at the start, so the slot is left empty.
    SetManagerInTable(kPhysics2DSettingsSlot, nullptr);
    DestroyObjectImmediate(g_Physics2DTestSettings);
    g_Physics2DTestSettings = nullptr;
    // The listener is not owned by this setup, so what it holds is dropped here rather than
    // carried into the next test.
    GetCollisionListener2D().Clear();
}

void Physics2DTestCalls_Step(int count)
{
    // The manager is looked up again on each pass; with none present, or a count of zero or less,
    // nothing is simulated.
    for (int i = 0; i < count && GetPhysics2DManager() != nullptr; ++i)
        GetPhysics2DManager()->Simulate();
}

float Physics2DTestCalls_VelocityX(MonoObject* body)
{
    return ScriptingToObjectChecked<Rigidbody2D>(body).GetVelocity().x;
}

int Physics2DTestCalls_FixtureCount(MonoObject* collider)
{
    return int(ScriptingToObjectChecked<Collider2D>(collider).GetFixtures().size());
}

// Asks for the joint behind the component, not for the component itself, which has to exist for
// the conversion to succeed.
bool Physics2DTestCalls_HasJoint(MonoObject* joint)
{
    return ScriptingToObjectChecked<Joint2D>(joint).GetJoint() != nullptr;
}

// The material is not remembered in a global, so StopPhysics2D does not destroy it.
MonoObject* Physics2DTestCalls_MakeMaterial2D(float friction)
{
    PhysicsMaterial2D* material = CreateObjectFromCode<PhysicsMaterial2D>();
    material->SetFriction(friction);
    return GetOrCreateScriptingObject(material);
}

// Reads the value stored on the first fixture, which shows whether a material's friction reached
// the shape. A result of -1 means there are no fixtures, and so differs from a real friction of 0.
float Physics2DTestCalls_FixtureFriction(MonoObject* collider)
{
    const Collider2D& shape = ScriptingToObjectChecked<Collider2D>(collider);
    return shape.GetFixtures().empty() ? -1.0f : shape.GetFixtures()[0]->GetFriction();
}

// Constructing this global registers the calls during static initialization. The strings have to
// match the class and method names declared on the C# side.
const InternalCallBindingUnit s_Physics2DTestCalls(
    "Physics2DTestCalls",
    {
        {"VornaEngine.Tests.Physics2DTestCalls::StartPhysics2D",
         BindInternalCall<&Physics2DTestCalls_StartPhysics2D>()},
        {"VornaEngine.Tests.Physics2DTestCalls::StopPhysics2D",
         BindInternalCall<&Physics2DTestCalls_StopPhysics2D>()},
        {"VornaEngine.Tests.Physics2DTestCalls::Step", BindInternalCall<&Physics2DTestCalls_Step>()},
        {"VornaEngine.Tests.Physics2DTestCalls::VelocityX",
         BindInternalCall<&Physics2DTestCalls_VelocityX>()},
        {"VornaEngine.Tests.Physics2DTestCalls::FixtureCount",
         BindInternalCall<&Physics2DTestCalls_FixtureCount>()},
        {"VornaEngine.Tests.Physics2DTestCalls::HasJoint", BindInternalCall<&Physics2DTestCalls_HasJoint>()},
        {"VornaEngine.Tests.Physics2DTestCalls::MakeMaterial2D",
         BindInternalCall<&Physics2DTestCalls_MakeMaterial2D>()},
        {"VornaEngine.Tests.Physics2DTestCalls::FixtureFriction",
         BindInternalCall<&Physics2DTestCalls_FixtureFriction>()},
    });
} // namespace
