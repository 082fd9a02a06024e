/*
 * Checks how LOD groups pick the level to draw from the camera's distance. A group registers with
 * the global LOD manager and gets an index; the manager computes one mask and one fade value per
 * index, where bit i of the mask stands for level i; and scene nodes carry the group's index and
 * their own level bit, so culling can compare the two. The tests cover the choice of level, the
 * cross-fade band, the filtering of scene nodes, the removal of a group and a renderer claimed by
 * two groups. Bias and maximum level are global settings, which the fixture resets after each
 * test.
 */
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class LODGroupTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Runs from the newest object to the oldest. The ID is looked up first, because the stored
        // pointer may be used only while its object still exists.
        for (size_t i = m_Objects.size(); i-- > 0;)
            if (Object::IDToPointer(m_ObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(m_Objects[i]);
        // Queued updates are finished before the scene is cleared, so none of them is left for the
        // next test.
        CompletePendingRenderUpdates();
        GetRendererScene().Clear();
        GetLODManager().SetLODBias(1.0f);
        GetLODManager().SetMaximumLODLevel(0);
    }

    GameObject* Make(const char* name, std::initializer_list<const char*> components)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, components);
        m_Objects.push_back(gameObject);
        // Kept in step with m_Objects: the same index refers to the same object in both.
        m_ObjectIDs.push_back(gameObject->GetInstanceID());
        return gameObject;
    }

    // A group with levels 0.6, 0.3, 0.1 (size 1), one renderer per level.
    LODGroup& MakeGroup(const Vector3f& position, float transition = 0.0f)
    {
        GameObject* gameObject = Make("group", {"Transform", "LODGroup", nullptr});
        gameObject->QueryTransform()->SetPosition(position);
        LODGroup& group = *static_cast<LODGroup*>(gameObject->FindComponentOfExactClass(LODGroup::kClassID));
        std::vector<LOD> lods(3);
        const float heights[3] = {0.6f, 0.3f, 0.1f};
        for (int i = 0; i < 3; ++i)
        {
            lods[i].screenRelativeHeight = heights[i];
            GameObject* level = Make("level", {"Transform", "MeshRenderer", nullptr});
            lods[i].renderers.push_back(LODRenderer{PPtr<Renderer>(
                static_cast<Renderer*>(level->FindComponentOfExactClass(MeshRenderer::kClassID)))});
        }
        group.SetLODs(lods);
        group.SetScreenRelativeTransitionHeight(transition);
        // Called last, once the levels and the transition are set, so that loading finishes with
        // complete data.
        group.FinishLoading(0);
        return group;
    }

    // At 60 degrees the view is 2 x tan(30) = 1.1547 units high per unit of distance. An object of
    // size 1 therefore has relative height 0.6 at 1 / (0.6 x 1.1547) = 1.443 units, which is where
    // level 0 ends.
    static CullingParameters CameraAt(float distance)
    {
        CullingParameters parameters;
        parameters.fieldOfView = 60.0f;
        parameters.lodPosition = Vector3f(0, 0, -distance);
        return parameters;
    }

    std::vector<Object*> m_Objects;
    std::vector<int32_t> m_ObjectIDs;
};
} // namespace

TEST_F(LODGroupTest, LevelChosenByDistance)
{
    LODGroup& group = MakeGroup(Vector3f(0, 0, 0));
    const int index = group.GetLODGroupIndex();
    // Slot 0 does not belong to a group, so a registered one starts at 1.
    ASSERT_GE(index, 1);
    struct Case
    {
        const char* name;
        float distance;
        int maximumLevel;
        float bias;
        uint8_t mask;
    };
    // The limits follow from the heights 0.6, 0.3 and 0.1. With bias 2, 2.8 units count as 1.4,
    // which falls under 1.443 and gives level 0. With maximum level 1, a camera at 1.0 would be in
    // level 0 but gets level 1, mask 0x2.
    const Case cases[] = {
        {"level 0 below 1.443", 1.4f, 0, 1, 0x1},           {"level 1 below 2.887", 2.8f, 0, 1, 0x2},
        {"level 2 below 8.660", 8.6f, 0, 1, 0x4},           {"culled beyond", 8.7f, 0, 1, 0x0},
        {"maximum level 1 skips level 0", 1.0f, 1, 1, 0x2}, {"bias 2 doubles the distances", 2.8f, 0, 2, 0x1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetLODManager().SetMaximumLODLevel(c.maximumLevel);
        GetLODManager().SetLODBias(c.bias);
        dynamic_array<uint8_t> masks;
        dynamic_array<float> fades;
        GetLODManager().ComputeLODMasks(CameraAt(c.distance), masks, fades);
        ASSERT_GT(masks.size(), static_cast<size_t>(index));
        EXPECT_EQ(0, masks[0]);
        EXPECT_EQ(c.mask, masks[index]);
    }
}

TEST_F(LODGroupTest, CrossFadeBandDrawsBothLevels)
{
    LODGroup& group = MakeGroup(Vector3f(0, 0, 0), 0.1f);
    const int index = group.GetLODGroupIndex();
    // Level 0 ends at height 0.6 and the transition is 0.1, so the band spans the heights 0.6 to
    // 0.5. As scaled distance that is 2 - 1.667 = 0.333.
    EXPECT_NEAR(1.0f / 0.5f - 1.0f / 0.6f, GetLODManager().GetEntry(index).fadeDistance, 1e-5f);
    dynamic_array<uint8_t> masks;
    dynamic_array<float> fades;
    // 1.4 units: 1.4 x 1.1547 = 1.617, 0.05 short of level 0's 1.667.
    GetLODManager().ComputeLODMasks(CameraAt(1.4f), masks, fades);
    EXPECT_EQ(0x3, masks[index]);
    EXPECT_GT(fades[index], 0.0f);
    EXPECT_LT(fades[index], 1.0f);
    // 0.5 x 1.1547 = 0.577 is well before the band, which starts at 1.667 - 0.333 = 1.333, so
    // level 0 is drawn alone at full strength.
    GetLODManager().ComputeLODMasks(CameraAt(0.5f), masks, fades);
    EXPECT_EQ(0x1, masks[index]);
    EXPECT_EQ(1.0f, fades[index]);
}

// The scene keeps only the renderer of the chosen level; a disabled group filters nothing.
TEST_F(LODGroupTest, SceneNodesFollowTheGroup)
{
    LODGroup& group = MakeGroup(Vector3f(0, 0, 0));
    // Renderers reach the scene through queued updates, so these have to be finished before the
    // nodes are counted.
    CompletePendingRenderUpdates();
    RendererScene& scene = GetRendererScene();
    ASSERT_EQ(3, scene.GetNodeCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(group.GetLODGroupIndex(), scene.GetNode(i).lodGroupIndex);
        // Nodes are in the order the levels were made, so node i carries the bit of level i.
        EXPECT_EQ(1u << i, scene.GetNode(i).lodMask);
    }
    auto visibleLevels = [&](float distance)
    {
        CullingParameters parameters = CameraAt(distance);
        dynamic_array<uint8_t> masks;
        dynamic_array<float> fades;
        GetLODManager().ComputeLODMasks(parameters, masks, fades);
        // The parameters only point into masks, so the array has to stay alive and unchanged until
        // the loop below is done.
        parameters.lodMasks = masks.data();
        parameters.lodGroupCount = static_cast<int>(masks.size());
        int visible = 0;
        for (int i = 0; i < scene.GetNodeCount(); ++i)
            if (IsNodeVisible(scene.GetNode(i), scene.GetBounds(i), parameters))
                visible |= 1 << i;
        return visible;
    };
    // 2.8 lies between 1.443 and 2.887, so only node 1 passes.
    EXPECT_EQ(0x2, visibleLevels(2.8f));
    group.SetEnabled(false);
    EXPECT_EQ(0, group.GetLODGroupIndex());
    // Index 0 means no group, so the masks are not applied and the three nodes are visible at
    // once.
    EXPECT_EQ(0x7, visibleLevels(2.8f));
}

TEST_F(LODGroupTest, RemovingAGroupMovesTheLastEntry)
{
    LODGroup& first = MakeGroup(Vector3f(0, 0, 0));
    LODGroup& second = MakeGroup(Vector3f(5, 0, 0));
    const int firstIndex = first.GetLODGroupIndex();
    const int count = GetLODManager().GetEntryCount();
    // The second group must hold the last slot, or the removal below would not have to move it.
    ASSERT_EQ(count - 1, second.GetLODGroupIndex());
    CompletePendingRenderUpdates();
    first.UnregisterFromManager();
    EXPECT_EQ(-1, first.GetLODGroupIndex());
    // The last entry fills the freed slot and its owner is told the new index. With the groups at
    // 1 and 2 and a count of 3, the second ends up at 1 and the count at 2. An owner left with its
    // old index would read past the end.
    EXPECT_EQ(firstIndex, second.GetLODGroupIndex());
    EXPECT_EQ(count - 1, GetLODManager().GetEntryCount());
    EXPECT_EQ(&second, GetLODManager().GetEntry(firstIndex).owner);
}

TEST_F(LODGroupTest, ARendererOfTwoGroupsStaysWithTheFirstAndIsNamed)
{
    LODGroup& first = MakeGroup(Vector3f(0, 0, 0));
    const LOD& level = first.GetLOD(0);
    Renderer* shared = level.renderers[0].renderer;
    ASSERT_NE(shared, nullptr);
    GameObject* gameObject = Make("second", {"Transform", "LODGroup", nullptr});
    LODGroup& second = *static_cast<LODGroup*>(gameObject->FindComponentOfExactClass(LODGroup::kClassID));
    std::vector<LOD> lods(1);
    lods[0].screenRelativeHeight = 0.5f;
    lods[0].renderers.push_back(LODRenderer{PPtr<Renderer>(shared)});
    second.SetLODs(lods);
    // Capturing starts right before the second group loads, so the single entry can only come from
    // that call.
    LogCapture log;
    second.FinishLoading(0);
    EXPECT_EQ(shared->GetLODGroup(), &first);
    ASSERT_EQ(log.Entries().size(), 1u);
    // The message names the group being loaded first and the one that keeps the renderer second,
    // while the instance ID points at the renderer itself.
    EXPECT_EQ(log.Entries()[0].message,
              "Renderer 'level' is registered with more than one LODGroup ('second' and 'group').");
    EXPECT_EQ(log.Entries()[0].instanceID, shared->GetInstanceID());
}
