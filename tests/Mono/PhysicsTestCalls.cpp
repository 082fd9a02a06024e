// Internal calls through which the C# physics tests set up what the player would: a physics
// manager in its slot, and a globe to pick (a mesh collider over a sphere of radius 5 whose UVs
// are longitude and latitude).
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Services/TimeManager.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The mesh and the time manager stay null until MakeGlobe and Step first need them, so StopPhysics
// tests the pointers to learn what there is to undo.
PhysicsManager* g_PhysicsTestManager = nullptr;
Mesh* g_PhysicsTestGlobeMesh = nullptr;
TimeManager* g_PhysicsTestTime = nullptr;
GameManager* g_PhysicsTestPreviousTime = nullptr;

void PhysicsTestCalls_StartPhysics()
{
    g_PhysicsTestManager = CreateObjectFromCode<PhysicsManager>();
    SetManagerInTable(kPhysicsManagerSlot, g_PhysicsTestManager);
    g_PhysicsTestManager->FinishLoading(0);
}

// Pointers are nulled as their objects go, so a repeated call destroys nothing twice.
void PhysicsTestCalls_StopPhysics()
{
    if (g_PhysicsTestGlobeMesh != nullptr)
        DestroyObjectImmediate(g_PhysicsTestGlobeMesh);
    g_PhysicsTestGlobeMesh = nullptr;
    // If Step never ran, the time slot was not touched and there is no saved manager to restore.
    if (g_PhysicsTestTime != nullptr)
    {
        SetManagerInTable(kTimeManagerSlot, g_PhysicsTestPreviousTime);
        DestroyObjectImmediate(g_PhysicsTestTime);
        g_PhysicsTestTime = nullptr;
    }
    // Emptied first, so that the slot does not point at the manager while it is being destroyed.
    SetManagerInTable(kPhysicsManagerSlot, nullptr);
    if (g_PhysicsTestManager != nullptr)
        DestroyObjectImmediate(g_PhysicsTestManager);
    g_PhysicsTestManager = nullptr;
}

// Fixed steps of 0.02 s, with a time manager of the tests' own while physics runs.
void PhysicsTestCalls_Step(int count)
{
    // Done on the first call only. Saving the slot again later would record the tests' own manager
    // as the previous one.
    if (g_PhysicsTestTime == nullptr)
    {
        g_PhysicsTestTime = CreateObjectFromCode<TimeManager>();
        g_PhysicsTestPreviousTime = GetManagerFromTable(kTimeManagerSlot);
        SetManagerInTable(kTimeManagerSlot, g_PhysicsTestTime);
        g_PhysicsTestTime->SetFixedDeltaTime(0.02f);
    }
    for (int i = 0; i < count && g_PhysicsTestManager != nullptr; ++i)
        g_PhysicsTestManager->FixedUpdate();
}

MonoObject* PhysicsTestCalls_MakeGlobe(const Vector3f* position)
{
    // Gives 17 x 33 = 561 vertices and 16 x 32 x 6 = 3072 indices.
    const int rings = 16, segments = 32;
    std::vector<Vector3f> points;
    std::vector<Vector2f> uvs;
    // Both loops include their upper bound. Column 32 lies where column 0 does but has u = 1
    // instead of 0; sharing one vertex would make u run backwards across the last segment.
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s)
        {
            // theta runs down from the top pole: ring 0 is at y = 5, ring 8 at about 0 and ring 16
            // at -5. phi goes once around the y axis.
            const float theta = 3.14159265f * r / rings, phi = 6.2831853f * s / segments;
            points.push_back(Vector3f(5 * std::sin(theta) * std::cos(phi), 5 * std::cos(theta),
                                      5 * std::sin(theta) * std::sin(phi)));
            // The casts prevent integer division: segment 8 of 32 gives u = 0.25, not 0. v is 1 at
            // the top and 0 at the bottom.
            uvs.push_back(Vector2f((float)s / segments, 1.0f - (float)r / rings));
        }
    std::vector<uint32_t> triangles;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            // a is a grid corner and b the one a ring below it. For r = 1, s = 2 they are 35 and
            // 68, giving triangles 35, 68, 36 and 36, 68, 69. Next to a pole one triangle of the
            // pair has practically no area, as a whole ring meets in one point there.
            const uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    // One mesh serves all globes. A further call refills it with the same data, and StopPhysics
    // has a single mesh to destroy.
    if (g_PhysicsTestGlobeMesh == nullptr)
        g_PhysicsTestGlobeMesh = CreateObjectFromCode<Mesh>();
    g_PhysicsTestGlobeMesh->SetVertices(points.data(), (uint32_t)points.size());
    g_PhysicsTestGlobeMesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    g_PhysicsTestGlobeMesh->SetIndices(0, triangles.data(), (uint32_t)triangles.size(),
                                       kMeshTopologyTriangles);
    GameObject* globe = CreateGameObjectWithComponents("Globe", {"Transform", nullptr});
    globe->QueryTransform()->SetPosition(*position);
    std::string error;
    MeshCollider* collider = static_cast<MeshCollider*>(AddComponentByName(*globe, "MeshCollider", error));
    // If the collider could not be added, the globe is still returned, just without anything to
    // pick; the error text is not passed on.
    if (collider != nullptr)
        collider->SetSharedMesh(g_PhysicsTestGlobeMesh);
    return GetOrCreateScriptingObject(globe);
}

// Sets no connected body. If the component cannot be added the call does nothing, which HasJoint
// can reveal.
void PhysicsTestCalls_AddFixedJoint(MonoObject* gameObjectWrapper, float breakForce)
{
    GameObject& gameObject = ScriptingToObjectChecked<GameObject>(gameObjectWrapper);
    std::string error;
    if (auto* joint = static_cast<FixedJoint*>(AddComponentByName(gameObject, "FixedJoint", error)))
        joint->SetBreakForce(breakForce);
}

// Searches by the base class, so a joint of another derived type counts as well as a FixedJoint.
MonoBoolean PhysicsTestCalls_HasJoint(MonoObject* gameObjectWrapper)
{
    return ScriptingToObjectChecked<GameObject>(gameObjectWrapper)
               .FindComponentDerivedFrom(Joint::kClassID) != nullptr;
}

// Constructing this global registers the calls; a renamed C# method needs its string changed here
// too.
const InternalCallBindingUnit s_PhysicsTestCalls(
    "PhysicsTestCalls",
    {
        {"VornaEngine.Tests.PhysicsTestCalls::StartPhysics",
         BindInternalCall<&PhysicsTestCalls_StartPhysics>()},
        {"VornaEngine.Tests.PhysicsTestCalls::StopPhysics",
         BindInternalCall<&PhysicsTestCalls_StopPhysics>()},
        {"VornaEngine.Tests.PhysicsTestCalls::Step", BindInternalCall<&PhysicsTestCalls_Step>()},
        {"VornaEngine.Tests.PhysicsTestCalls::MakeGlobe", BindInternalCall<&PhysicsTestCalls_MakeGlobe>()},
        {"VornaEngine.Tests.PhysicsTestCalls::AddFixedJoint",
         BindInternalCall<&PhysicsTestCalls_AddFixedJoint>()},
        {"VornaEngine.Tests.PhysicsTestCalls::HasJoint", BindInternalCall<&PhysicsTestCalls_HasJoint>()},
    });
} // namespace
