// The classes the player registers: every engine class is linked into this binary, as into the
// player, so the registry holds the player's list with its bases and abstract classes.

#include "Runtime/Objects/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A base is given by ID, so the rows describe the whole tree in whatever order they stand: 89
// Cubemap leads to 28, 27, 130, 18 and at last 0.
struct PlayerClass
{
    // 0 is a real ID, that of Object, and cannot mark a missing class or base.
    int classID;
    const char* name;
    int baseClassID; // -1: no base
    bool isAbstract;
};

// clang-format off
const PlayerClass kPlayerClasses[] = {
    {0, "Object", -1, true}, {1, "GameObject", 18, false}, {2, "Component", 18, false},
    {3, "LevelGameManager", 9, true}, {4, "Transform", 2, false}, {5, "TimeManager", 6, false},
    {6, "GlobalGameManager", 9, true}, {8, "Behaviour", 2, true}, {9, "GameManager", 0, true},
    {11, "AudioManager", 6, false}, {13, "InputManager", 6, false}, {18, "EditorExtension", 0, false},
    {19, "Physics2DSettings", 6, false}, {20, "Camera", 8, false}, {21, "Material", 130, false},
    {23, "MeshRenderer", 25, false}, {25, "Renderer", 2, true}, {27, "Texture", 130, true},
    {28, "Texture2D", 27, false}, {29, "SceneSettings", 3, false}, {30, "GraphicsSettings", 6, false},
    {33, "MeshFilter", 2, false}, {43, "Mesh", 130, false}, {45, "Skybox", 8, false},
    {47, "QualitySettings", 6, false}, {48, "Shader", 49, false}, {49, "TextAsset", 130, false},
    {50, "Rigidbody2D", 2, false}, {53, "Collider2D", 8, true}, {54, "Rigidbody", 2, false},
    {55, "PhysicsManager", 6, false}, {56, "Collider", 2, true}, {60, "PolygonCollider2D", 69, false},
    {61, "BoxCollider2D", 53, false}, {62, "PhysicsMaterial2D", 130, false}, {64, "MeshCollider", 56, false},
    {65, "BoxCollider", 56, false}, {68, "EdgeCollider2D", 53, false}, {69, "PolygonColliderBase2D", 53, true},
    {74, "AnimationClip", 207, false}, {78, "TagManager", 6, false}, {81, "AudioListener", 180, false},
    {82, "AudioSource", 180, false}, {83, "AudioClip", 130, false}, {84, "RenderTexture", 27, false},
    {88, "ParticleEmitter", 2, true}, {89, "Cubemap", 28, false}, {90, "Avatar", 130, false},
    {92, "GUILayer", 8, false}, {94, "ScriptMapper", 6, false}, {95, "Animator", 8, false},
    {96, "TrailRenderer", 25, false}, {98, "DelayedCallManager", 6, false}, {102, "TextMesh", 2, false},
    {104, "RenderSettings", 3, false}, {108, "Light", 8, false}, {111, "Animation", 8, false},
    {114, "MonoBehaviour", 8, false}, {115, "MonoScript", 49, false}, {116, "MonoManager", 6, false},
    {117, "Texture3D", 27, false}, {120, "LineRenderer", 25, false}, {121, "Flare", 130, false},
    {124, "FlareLayer", 8, false}, {126, "NavMeshLayers", 6, false}, {127, "HaloManager", 3, false},
    {128, "Font", 130, false}, {129, "PlayerSettings", 6, false}, {130, "NamedObject", 18, true},
    {131, "GUITexture", 133, false}, {132, "GUIText", 133, false}, {133, "GUIElement", 8, true},
    {134, "PhysicMaterial", 130, false}, {135, "SphereCollider", 56, false}, {136, "CapsuleCollider", 56, false},
    {137, "SkinnedMeshRenderer", 25, false}, {141, "BuildSettings", 6, false}, {143, "CharacterController", 56, false},
    {147, "ResourceManager", 6, false}, {150, "PreloadData", 130, false}, {155, "MasterServerInterface", 6, false},
    {157, "LightmapSettings", 3, false}, {180, "AudioBehaviour", 8, true}, {196, "NavMeshSettings", 3, false},
    {198, "ParticleSystem", 2, false}, {199, "ParticleSystemRenderer", 25, false}, {205, "LODGroup", 2, false},
    {207, "Motion", 130, true}, {212, "SpriteRenderer", 25, false}, {213, "Sprite", 130, false},
    {230, "Joint2D", 8, true},
};
// clang-format on

TEST(PlayerClassList, EveryClassWithItsNameBaseAndAbstractFlag)
{
    // The comparison runs from the table to the registry. A registered class without a row is not
    // looked at, so a new engine class needs a row here to be covered.
    for (const PlayerClass& expected : kPlayerClasses)
    {
        SCOPED_TRACE(expected.name);
        const ClassRecord* record = FindClassRecord(expected.classID);
        // The checks below read through record, so a missing class ends the test here, before the
        // null pointer is used; the rows after it are then not checked.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->name, expected.name);
        // The lookup by name must lead back to the same ID, which ties both directions together.
        EXPECT_EQ(ClassNameToID(expected.name), expected.classID);
        EXPECT_EQ(record->isAbstract, expected.isAbstract);
        // Only Object has -1. The condition asks for a negative number because 0 is a valid base
        // ID, as for GameManager and EditorExtension.
        if (expected.baseClassID < 0)
        {
            EXPECT_EQ(record->base, nullptr);
        }
        else
        {
            ASSERT_NE(record->base, nullptr);
            // This is the direct base, not just some ancestor: BoxCollider2D must give 53 and not
            // 8, which is one step further up.
            EXPECT_EQ(record->base->classID, expected.baseClassID);
        }
        // A concrete class must come with a factory to create it. For abstract classes nothing is
        // asked about the factory.
        if (!expected.isAbstract)
        {
            EXPECT_NE(record->factory, nullptr);
        }
    }
}

TEST(PlayerClassList, ConcreteManagersAscending)
{
    std::vector<int> managers;
    // 9 is GameManager. In the table its only direct children are 3 and 6, both abstract, so a
    // result that is not empty means the search went on below them, to classes such as 5 under 6
    // or 29 under 3.
    CollectDerivedClassIDs(9, managers, true);
    ASSERT_FALSE(managers.empty());
    for (size_t i = 0; i < managers.size(); ++i)
    {
        SCOPED_TRACE(managers[i]);
        EXPECT_FALSE(FindClassRecord(managers[i])->isAbstract);
        // The first entry has nothing before it to compare with. Strictly less also rules out a
        // class listed twice.
        if (i > 0)
        {
            EXPECT_LT(managers[i - 1], managers[i]);
        }
    }
    // 9 is the class the search started from, so this also checks that the root is not part of its
    // own result.
    for (int abstractManager : {3, 6, 9})
        EXPECT_EQ(std::count(managers.begin(), managers.end(), abstractManager), 0) << abstractManager;
}
} // namespace
