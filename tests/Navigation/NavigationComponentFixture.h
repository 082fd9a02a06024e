/*
 * Gives each test a fresh navigation manager and a default layers manager, then lets it build a
 * level and populate it. A test normally calls LoadLevel first, adds agents with MakeAgent and
 * advances the simulation with Step. Objects made through the helpers are recorded in members,
 * which TearDown uses to destroy whatever the test left alive.
 */
#pragma once

// A level with navigation for the component tests: a NavMesh asset built from a text
// description, the level's NavMeshSettings naming it, the layers manager, and game objects
// that are destroyed after the test.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Navigation/Crowd/Crowd.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class NavigationComponentTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A fresh manager: no carving manager before the first mesh, no registrations left over.
        CleanupNavMeshManager();
        InitializeNavMeshManager();
        m_Layers = CreateObjectFromCode<NavMeshLayers>();
        // The tests of default costs and names rely on the values this sets.
        m_Layers->Reset();
        SetManagerInTable(kNavMeshLayersSlot, m_Layers);
    }

    void TearDown() override
    {
        // A test may already have destroyed an object, which leaves its stored pointer dangling.
        // The instance ID is looked up first, and the pointer is used only if the ID still
        // resolves.
        for (size_t i = 0; i < m_GameObjects.size(); ++i)
            if (Object::IDToPointer(m_GameObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(m_GameObjects[i]);
        if (m_Settings != nullptr)
            DestroyObjectImmediate(m_Settings);
        if (m_Asset != nullptr)
            DestroyObjectImmediate(m_Asset);
        DestroyObjectImmediate(m_Layers);
        // The table would otherwise keep pointers to the objects destroyed above.
        SetManagerInTable(kNavMeshSettingsSlot, nullptr);
        SetManagerInTable(kNavMeshLayersSlot, nullptr);
    }

    // The level's mesh from a description (no text: settings without an asset; "empty": an asset
    // whose tile set holds no tiles).
    void LoadLevel(const std::string& description)
    {
        // Without text m_Asset keeps its value, so a test can put its own asset there beforehand.
        if (!description.empty())
        {
            m_Asset = CreateObjectFromCode<NavMesh>();
            // Used only for the "empty" description; other texts go to TileSetFromText.
            dtNavMeshSetup setup = {};
            setup.tileWidth = setup.tileHeight = 4;
            setup.maxTiles = setup.maxPolys = 16;
            const std::vector<uint8_t> bytes =
                description == "empty" ? WriteNavTileSet(setup, {}) : TileSetFromText(description);
            m_Asset->SetMeshData(bytes.data(), bytes.size());
            m_Asset->FinishLoading(kFinishLoadingDefault);
        }
        m_Settings = CreateObjectFromCode<NavMeshSettings>();
        m_Settings->SetNavMesh(m_Asset);
        // The settings are registered and know their asset before they finish loading.
        SetManagerInTable(kNavMeshSettingsSlot, m_Settings);
        m_Settings->FinishLoading(kFinishLoadingDefault);
    }

    GameObject* MakeObject(const char* name, const Vector3f& position)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        gameObject->QueryTransform()->SetPosition(position);
        // The two lists grow together, so one index finds both an object and its ID.
        m_GameObjects.push_back(gameObject);
        m_GameObjectIDs.push_back(gameObject->GetInstanceID());
        return gameObject;
    }

    template <class T> T* AddTo(GameObject* gameObject)
    {
        std::string error;
        Component* component = AddComponentByName(*gameObject, T::GetClassStringStatic(), error);
        // A failure is reported with the error text but does not stop the test, and the caller
        // then gets null.
        EXPECT_NE(component, nullptr) << error;
        return static_cast<T*>(component);
    }

    NavMeshAgent* MakeAgent(const Vector3f& position)
    {
        // The object is placed before the agent is added, so the agent starts out at the given
        // position.
        return AddTo<NavMeshAgent>(MakeObject("Agent", position));
    }

    void Step(int frames, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < frames; ++i)
            GetNavMeshManager()->Step(dt);
    }

    // Dereferences without a check, so a level with a crowd must be loaded.
    Crowd& GetCrowd() { return *GetNavMeshManager()->GetCrowd(); }

    NavMeshLayers* m_Layers = nullptr;
    // A test that destroys the asset or the settings early must set the member to null.
    NavMesh* m_Asset = nullptr;
    NavMeshSettings* m_Settings = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<int32_t> m_GameObjectIDs;
};
