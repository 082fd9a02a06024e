/*
 * Puts up a physics scene in a constructor and takes it down in the destructor, so a benchmark
 * only has to keep a BenchWorld in scope. Make creates and records the game objects, Add attaches
 * components to them, and MakeSparks uses both to prepare a particle system. The manager slot and
 * the ray-cast and physics interfaces are shared by the whole process. The destructor restores the
 * two interfaces but empties the slot, so two worlds must not overlap.
 */
#pragma once
// A physics scene for the collision benchmarks: the physics manager in its slot, a 40 x 40 floor
// whose top is y = 0 and 8 x 8 balls of radius 0.5 at y = 1, the engine's ray casts over them
// installed, gravity, and particle systems colliding with them.

#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsRaycaster.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Tools/ParticlesTool/Scenes/ParticleScenes.h"

#include <string>
#include <vector>

class BenchGravity final : public IPhysics
{
  public:
    Vector3f GetGravity() const override { return Vector3f(0.0f, -9.81f, 0.0f); }
};

struct BenchWorld
{
    PhysicsManager* manager = nullptr;
    std::vector<GameObject*> objects;
    // This and `gravity` are installed by address, so they have to stay in place until the
    // destructor has put the previous interfaces back.
    PhysicsRaycaster raycaster;
    BenchGravity gravity;
    IRaycast* previousRaycast = nullptr;
    IPhysics* previousPhysics = nullptr;

    BenchWorld()
    {
        // The manager is in its slot before the first collider is added, and the destructor keeps
        // it there until the last one is gone.
        manager = CreateObjectFromCode<PhysicsManager>();
        SetManagerInTable(kPhysicsManagerSlot, manager);
        manager->FinishLoading(0);
        // Centre -0.5 plus half the height of 1 puts the top at 0.
        Add<BoxCollider>(*Make("Floor", Vector3f(0, -0.5f, 0)))->SetSize(Vector3f(40, 1, 40));
        // Columns come from i % 8 and rows from i / 8, 2 apart and centred on the origin: ball 0
        // is at (-7, -7), ball 10 at (-3, -5), ball 63 at (7, 7).
        for (int i = 0; i < 64; ++i)
            Add<SphereCollider>(
                *Make("Ball", Vector3f(-7.0f + 2.0f * float(i % 8), 1.0f, -7.0f + 2.0f * float(i / 8))))
                ->SetRadius(0.5f);
        previousRaycast = SetIRaycast(&raycaster);
        previousPhysics = SetIPhysics(&gravity);
    }
    ~BenchWorld()
    {
        // Comes first, so that no particle job is still running when the colliders and the ray
        // caster it may use go away.
        ParticleSystem::SyncJobs();
        for (GameObject* object : objects)
            DestroyObjectImmediate(object);
        SetIRaycast(previousRaycast);
        SetIPhysics(previousPhysics);
        // Emptied before the manager is destroyed, so the slot never points at a dead object.
        SetManagerInTable(kPhysicsManagerSlot, nullptr);
        DestroyObjectImmediate(manager);
    }
    // A copy would destroy the same objects and manager a second time.
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // The world owns the object through `objects` and destroys it in its destructor, so callers
    // must not destroy it themselves. The null ends the list of component names.
    GameObject* Make(const char* name, const Vector3f& position)
    {
        GameObject* object = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        object->QueryTransform()->SetPosition(position);
        objects.push_back(object);
        return object;
    }
    template <class T> static T* Add(GameObject& gameObject)
    {
        // The class name and the cast both come from T, so the component created is of the type
        // returned.
        std::string error;
        return static_cast<T*>(AddComponentByName(gameObject, T::GetClassStringStatic(), error));
    }
    // A world-space fountain of 2 s particles under gravity, bouncing off the colliders in
    // world mode at the quality; not playing yet.
    ParticleSystem& MakeSparks(const Vector3f& position, uint32_t seed, int quality)
    {
        ParticleSystem& system = *Add<ParticleSystem>(*Make("Sparks", position));
        system.GetSettings().randomSeed = seed;
        system.GetSettings().moveWithTransform = false;
        system.GetInitialModule().gravityModifier = 1.0f;
        system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(1.0f);
        system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(2.0f);
        CollisionModule& collision = system.GetCollisionModule();
        collision.enabled = true;
        collision.type = kParticleCollisionWorld;
        collision.quality = quality;
        collision.bounce = 0.5f;
        // Existing particles are dropped and the system reseeded only after randomSeed is set, so
        // a later start begins empty and from the given seed.
        system.Stop();
        system.Clear(true);
        ReseedParticleSystem(system);
        return system;
    }
};
