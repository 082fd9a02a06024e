/*
 * Builds game objects for the particle tests and remembers their instance IDs, while SetUp swaps
 * in the fixture's own gravity. A test changes modules through the returned references and calls
 * Frame, which begins an update and ends it before returning, so results can be read straight
 * after. TearDown undoes this in a fixed order: jobs, objects, pending render updates, scene,
 * physics, seeds.
 */
#pragma once
// Particle systems on game objects of their own, destroyed after each test, with the physics
// gravity (0, -9.81, 0) installed and the update driven frame by frame.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TestParticleGravity : public IPhysics
{
  public:
    Vector3f GetGravity() const override { return gravity; }
    Vector3f gravity{0.0f, -9.81f, 0.0f};
};

class ParticleSystemTest : public ::testing::Test
{
  protected:
    void SetUp() override { m_PreviousPhysics = SetIPhysics(&m_Gravity); }
    void TearDown() override
    {
        // Jobs may still be working on the particle arrays, so they have to finish before the
        // systems that own the arrays are destroyed.
        ParticleSystem::SyncJobs();
        // Newest first, so a child made after its parent goes before it. An ID whose object the
        // test has already destroyed gives null and is skipped.
        for (size_t i = m_Objects.size(); i-- > 0;)
            if (Object* object = Object::IDToPointer(m_Objects[i]))
                DestroyObjectImmediate(object);
        m_Objects.clear();
        CompletePendingRenderUpdates();
        GetRendererScene().Clear();
        // m_Gravity dies with the fixture, so the earlier pointer has to be back in place by then.
        SetIPhysics(m_PreviousPhysics);
        ResetParticleSystemSeeds();
    }

    // A game object with a particle system (and the renderer it brings), at the origin, playing
    // (play on awake) and emitting 10 a second.
    ParticleSystem& MakeSystem(const char* name = "Particles", Transform* parent = nullptr)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents(name, {"Transform", "ParticleSystem", nullptr});
        m_Objects.push_back(gameObject->GetInstanceID());
        if (parent != nullptr)
            gameObject->QueryTransform()->SetParent(parent, 0);
        ParticleSystem& system =
            *static_cast<ParticleSystem*>(gameObject->FindComponentOfExactClass(ParticleSystem::kClassID));
        system.GetEmissionModule().rate = MakeScalarMinMaxCurve(10.0f);
        return system;
    }
    GameObject* MakeObject(const char* name, std::initializer_list<const char*> components)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, components);
        m_Objects.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    static Transform& TransformOf(ParticleSystem& system)
    {
        return *system.GetGameObject()->QueryTransform();
    }
    static ParticleSystemRenderer& RendererOf(ParticleSystem& system) { return *system.GetRenderer(); }

    // One frame of the player's particle steps.
    static void Frame(float dt, JobScheduler* scheduler = nullptr, int raycastBudget = 256)
    {
        ParticleUpdateFrame frame;
        frame.deltaTime = dt;
        frame.scheduler = scheduler;
        frame.raycastBudget = raycastBudget;
        ParticleSystem::BeginUpdateAll(frame);
        ParticleSystem::EndUpdateAll();
    }
    static void Frames(int count, float dt, JobScheduler* scheduler = nullptr)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt, scheduler);
    }

    TestParticleGravity m_Gravity;
    IPhysics* m_PreviousPhysics = nullptr;
    // IDs and not pointers, since a pointer to an object that a test destroyed itself would
    // dangle.
    std::vector<int32_t> m_Objects;
};
