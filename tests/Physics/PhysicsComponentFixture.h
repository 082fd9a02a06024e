/*
 * Sets up what tests of physics components share: the manager is installed before the test body
 * runs, and MakeObject and AddTo then build the scene. Each object made is noted by pointer and by
 * instance ID, which lets TearDown destroy what is left, objects first and the manager last.
 */
#pragma once
// A physics manager in its slot and game objects that are destroyed after the test.

#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/PhysicsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PhysicsComponentTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        manager = CreateObjectFromCode<PhysicsManager>();
        SetManagerInTable(kPhysicsManagerSlot, manager);
        manager->FinishLoading(0);
    }
    void TearDown() override
    {
        // Looks up the ID because a test may have destroyed the object itself, which leaves the
        // stored pointer dangling. MakeObject fills both vectors together, so index i means the
        // same object in each.
        for (size_t i = 0; i < gameObjects.size(); ++i)
            if (Object::IDToPointer(gameObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(gameObjects[i]);
        SetManagerInTable(kPhysicsManagerSlot, nullptr);
        DestroyObjectImmediate(manager);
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
        std::string error;
        // A failed add marks the test as failed but does not stop it; the caller then gets null.
        Component* component = AddComponentByName(*gameObject, T::GetClassStringStatic(), error);
        EXPECT_NE(component, nullptr) << error;
        return static_cast<T*>(component);
    }

    PhysicsManager* manager = nullptr;
    std::vector<GameObject*> gameObjects;
    std::vector<int32_t> gameObjectIDs;
};
