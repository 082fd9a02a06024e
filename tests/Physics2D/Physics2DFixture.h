/*
 * Surrounds each test with its own settings object and time manager, while the 2D world and its
 * manager are shared by the tests. SetUp fills the manager slots, and TearDown destroys the game
 * objects before it empties or restores them. Tests build their scene with MakeObject and AddTo,
 * then move it on with Step.
 */
#pragma once
// 2D physics settings in their slot, a time manager with a fixed step of 0.02 s stepped by hand,
// and game objects destroyed after the test.

#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Services/TimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class Physics2DTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        settings = CreateObjectFromCode<Physics2DSettings>();
        SetManagerInTable(kPhysics2DSettingsSlot, settings);
        settings->Reset();
        // Finishing the load also hands these settings to the shared world, so gravity set by an
        // earlier test does not carry over.
        settings->FinishLoading(0);
        time = CreateObjectFromCode<TimeManager>();
        // Must be read before the slot is overwritten, as TearDown puts this manager back.
        previousTime = GetManagerFromTable(kTimeManagerSlot);
        SetManagerInTable(kTimeManagerSlot, time);
        time->SetFixedDeltaTime(0.02f);
        manager = GetPhysics2DManager();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use manager
        // without a check.
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        // A test may already have destroyed an object, leaving its pointer dangling. Looking up
        // the ID first tells this without touching the object.
        for (size_t i = 0; i < gameObjects.size(); ++i)
            if (Object::IDToPointer(gameObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(gameObjects[i]);
        // Each slot is changed before its object is destroyed, so the table does not point at a
        // dead manager.
        SetManagerInTable(kTimeManagerSlot, previousTime);
        DestroyObjectImmediate(time);
        SetManagerInTable(kPhysics2DSettingsSlot, nullptr);
        DestroyObjectImmediate(settings);
    }

    GameObject* MakeObject(const char* name, const Vector3f& position, uint32_t layer = 0)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        gameObject->QueryTransform()->SetPosition(position);
        gameObject->SetLayer(layer);
        gameObjects.push_back(gameObject);
        gameObjectIDs.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    template <class T> T* AddTo(GameObject* gameObject)
    {
        // Creates the component through its registered class name. An ASSERT cannot be used in a
        // function that returns a value, so a failure is reported with its error text and null is
        // returned.
        std::string error;
        Component* component = AddComponentByName(*gameObject, T::GetClassStringStatic(), error);
        EXPECT_NE(component, nullptr) << error;
        return static_cast<T*>(component);
    }
    template <class T> static T* Get(GameObject* gameObject)
    {
        return static_cast<T*>(gameObject->FindComponentDerivedFrom(T::kClassID));
    }
    // Calls the manager directly, with no player loop around it. At 0.02 s a step, Step(5) covers
    // 0.1 s.
    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
            manager->Simulate();
    }
    // A wide static box whose top face is at y = 0.
    GameObject* MakeGround()
    {
        // The box is 1 high and centred at -0.5, so its top is at -0.5 + 0.5 = 0. It reaches from
        // x = -20 to 20.
        GameObject* ground = MakeObject("Ground", Vector3f(0, -0.5f, 0));
        AddTo<BoxCollider2D>(ground)->SetSize(Vector2f(40, 1));
        return ground;
    }

    Physics2DSettings* settings = nullptr;
    Physics2DManager* manager = nullptr;
    TimeManager* time = nullptr;
    GameManager* previousTime = nullptr;
    std::vector<GameObject*> gameObjects;
    // Runs parallel to gameObjects: entry i holds the ID of object i, so both must grow together.
    std::vector<int32_t> gameObjectIDs;
};
