#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/ComponentRules.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "tests/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

namespace
{
using AddComponentTest = GameObjectTest;

std::string ComponentNames(const GameObject& gameObject)
{
    std::string names;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        names += (i ? " " : "") + ClassIDToName(gameObject.GetComponentClassIDAtIndex(i));
    return names;
}
} // namespace

TEST(ComponentRulesTest, RulesHoldForDerivedClasses)
{
    EXPECT_EQ(GetRequiredComponentClasses(TestMeshRenderer::kClassID), std::vector<int>{Transform::kClassID});
    EXPECT_EQ(GetRequiredComponentClasses(TestFlareLayer::kClassID), std::vector<int>{TestCamera::kClassID});
    EXPECT_EQ(GetConflictingComponentClasses(TestBoxCollider2D::kClassID),
              (std::vector<int>{TestRigidbody::kClassID, TestCollider::kClassID}));
    EXPECT_TRUE(GetRequiredComponentClasses(TestRecorder::kClassID).empty());
    EXPECT_TRUE(IsAllowedMultipleTimes(TestBoxCollider::kClassID));
    EXPECT_FALSE(IsAllowedMultipleTimes(TestCollider::kClassID)) << "exact classes only";
}

TEST_F(AddComponentTest, Refusals)
{
    struct Row
    {
        const char* name;
        std::vector<int> existing; // added first, in order
        int added;
        const char* error; // empty: accepted
    };
    const Row rows[] = {
        {"not a component",
         {},
         TestScriptAsset::kClassID,
         "Can't add component because 'TestScriptAsset' is not derived from Component."},
        {"abstract",
         {},
         TestCollider::kClassID,
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is "
         "derived from 'Collider' instead."},
        {"3D and 2D physics do not mix",
         {TestRigidbody::kClassID},
         TestBoxCollider2D::kClassID,
         "Can't add component 'BoxCollider2D' to G because it conflicts with the existing 'Rigidbody' "
         "derived component!"},
        {"sprite renderer and mesh filter",
         {TestMeshFilter::kClassID},
         TestSpriteRenderer::kClassID,
         "Can't add component 'SpriteRenderer' to G because it conflicts with the existing 'MeshFilter' "
         "derived component!"},
        {"second camera",
         {TestCamera::kClassID},
         TestCamera::kClassID,
         "Can't add component 'Camera' to G because such a component is already added to the game object!"},
        {"second transform",
         {},
         Transform::kClassID,
         "Can't add component 'Transform' to G because such a component is already added to the game "
         "object!"},
        {"second box collider", {TestBoxCollider::kClassID}, TestBoxCollider::kClassID, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject& gameObject = MakeGameObject("G");
        std::string error;
        for (int classID : row.existing)
            ASSERT_NE(AddComponent(gameObject, classID, nullptr, error), nullptr) << error;
        const int countBefore = gameObject.GetComponentCount();
        Component* added = AddComponent(gameObject, row.added, nullptr, error);
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(added != nullptr, row.error[0] == '\0');
        EXPECT_EQ(gameObject.GetComponentCount(), countBefore + (added != nullptr ? 1 : 0));
    }
}

TEST_F(AddComponentTest, GeneratedPrefabCannotBeChanged)
{
    GameObject& gameObject = MakeGameObject("Imported");
    gameObject.SetPersistentFlag(true);
    gameObject.SetHideFlags(8);
    std::string error;
    EXPECT_EQ(AddComponent(gameObject, TestCamera::kClassID, nullptr, error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Camera' to Imported because the game object is a generated prefab "
                     "and can only be modified "
                     "through an AssetPostprocessor.");
    gameObject.SetPersistentFlag(false);
}

TEST_F(AddComponentTest, RequiredComponentsAreCreatedFirst)
{
    GameObject& gameObject = MakeGameObject("Lens");
    std::string error;
    Component* flareLayer = AddComponent(gameObject, TestFlareLayer::kClassID, nullptr, error);
    ASSERT_NE(flareLayer, nullptr) << error;
    EXPECT_EQ(ComponentNames(gameObject), "Transform Camera FlareLayer");
    EXPECT_EQ(flareLayer->GetGameObject(), &gameObject);

    // A game object without a transform gets one before a camera.
    GameObject& bare = *CreateGameObjectFromCode(kFinishLoadingFromCode);
    bare.SetName("Bare");
    ASSERT_NE(AddComponent(bare, TestCamera::kClassID, nullptr, error), nullptr) << error;
    EXPECT_EQ(ComponentNames(bare), "Transform Camera");
    DestroyObjectImmediate(&bare);
}

TEST_F(AddComponentTest, ByName)
{
    GameObject& gameObject = MakeGameObject("Named");
    std::string error;
    EXPECT_NE(AddComponentByName(gameObject, "VornaEngine.Camera", error), nullptr) << error;
    EXPECT_EQ(AddComponentByName(gameObject, "Nope", error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Nope' doesn't exist!");
    EXPECT_EQ(AddComponentByName(gameObject, "TestScriptAsset", error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'TestScriptAsset' is not derived from Component.");

    LogCapture log;
    AddComponentsByClassName(gameObject, {"FlareLayer", "Nope", nullptr, "Rigidbody"});
    EXPECT_EQ(ComponentNames(gameObject), "Transform Camera FlareLayer");
    EXPECT_TRUE(log.Contains("Can't add component because class 'Nope' doesn't exist!"));
}

TEST_F(AddComponentTest, ScriptRules)
{
    FakeScriptComponentHost host;
    FakeScriptClass& needsCollider = host.AddScript("NeedsCollider");
    needsCollider.requiredComponents.push_back(host.EngineClass("Collider"));
    FakeScriptClass& needsBody = host.AddScript("NeedsBody");
    needsBody.requiredComponents.push_back(host.EngineClass("Rigidbody"));
    FakeScriptClass& single = host.AddScript("Single");
    single.disallowMultiple = &single;

    struct Row
    {
        const char* name;
        ScriptingClassPtr script;
        const char* error;
    };
    const Row rows[] = {
        {"a required abstract class lists its concrete ones", AsPtr(&needsCollider),
         "Adding component failed. Add required component of type 'MeshCollider' or 'BoxCollider' or "
         "'SphereCollider' or "
         "'CapsuleCollider' or 'CharacterController' to the game object 'S' first."},
        {"a required concrete class is added", AsPtr(&needsBody), ""},
        {"a single-instance script", AsPtr(&single), ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject& gameObject = MakeGameObject("S");
        std::string error;
        Component* added = AddComponent(gameObject, TestMonoBehaviour::kClassID, row.script, error);
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(added != nullptr, row.error[0] == '\0');
        if (added != nullptr)
        {
            EXPECT_EQ(host.GetScriptClass(*added), row.script);
        }
        if (row.script == AsPtr(&needsBody))
        {
            EXPECT_EQ(ComponentNames(gameObject), "Transform Rigidbody MonoBehaviour");
        }
        if (row.script == AsPtr(&single))
        {
            EXPECT_EQ(AddComponent(gameObject, TestMonoBehaviour::kClassID, row.script, error), nullptr);
            EXPECT_EQ(error,
                      "Can't add 'Single' to S because a 'Single' is already added to the game object!");
        }
    }
}

TEST_F(AddComponentTest, ScriptStatusRefusals)
{
    FakeScriptComponentHost host;
    struct Row
    {
        int status;
        bool editor;
        const char* error;
    };
    const Row rows[] = {
        {-3, false,
         "Can't add script behaviour Bad. The scripts file name does not match the name of the class defined "
         "in the script!"},
        {-2, true,
         "Can't add script behaviour Bad because it is an editor script. To attach a script it needs to be "
         "outside the 'Editor' folder."},
        {-5, false, "Can't add script behaviour Bad. The script can't be an interface!"},
        {-4, false, "Can't add script behaviour Bad. The script class can't be abstract!"},
        {-1, false,
         "Script Bad has not finished compilation yet. Please wait until compilation of the script has "
         "finished and try again."},
        {-6, false, "Can't add script behaviour Bad. Generic MonoBehaviours are not supported!"},
        {7, false, "Can't add script behaviour Bad. The script needs to derive from MonoBehaviour!"},
    };
    GameObject& gameObject = MakeGameObject("Scripted");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.error);
        FakeScriptClass& klass = host.AddScript("Bad", row.status);
        static_cast<TestScriptAsset*>(host.FindScriptForClass(AsPtr(&klass)))->m_IsEditorScript = row.editor;
        std::string error;
        EXPECT_EQ(AddComponent(gameObject, TestMonoBehaviour::kClassID, AsPtr(&klass), error), nullptr);
        EXPECT_EQ(error, row.error);
    }
    EXPECT_EQ(gameObject.GetComponentCount(), 1);
}

TEST_F(AddComponentTest, RemovalRefusals)
{
    FakeScriptComponentHost host;
    FakeScriptClass& needsCollider = host.AddScript("NeedsCollider");
    needsCollider.requiredComponents.push_back(host.EngineClass("Collider"));

    GameObject& gameObject = MakeGameObject("R");
    std::string error;
    Component* flareLayer = AddComponent(gameObject, TestFlareLayer::kClassID, nullptr, error);
    Component* camera = gameObject.FindComponentOfExactClass(TestCamera::kClassID);
    Component* box = AddComponent(gameObject, TestBoxCollider::kClassID, nullptr, error);
    ASSERT_NE(AddComponent(gameObject, TestMonoBehaviour::kClassID, AsPtr(&needsCollider), error), nullptr)
        << error;

    EXPECT_FALSE(CanRemoveComponent(*gameObject.QueryTransform(), -1, error));
    EXPECT_EQ(error, "Can't destroy Transform component of 'R'. If you want to destroy the game object, "
                     "please call 'Destroy' on the game "
                     "object instead. Destroying the transform component is not allowed.");
    EXPECT_FALSE(CanRemoveComponent(*camera, -1, error));
    EXPECT_EQ(error, "Can't remove Camera because FlareLayer depends on it");
    EXPECT_FALSE(CanRemoveComponent(*box, -1, error));
    EXPECT_EQ(error, "Can't remove BoxCollider because NeedsCollider (Script) depends on it");
    EXPECT_TRUE(CanRemoveComponent(*box, TestSphereCollider::kClassID, error))
        << "the replacement satisfies the script";
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(CanRemoveComponent(*flareLayer, -1, error));

    // Another collider satisfies the script too.
    ASSERT_NE(AddComponent(gameObject, TestMeshCollider::kClassID, nullptr, error), nullptr);
    EXPECT_TRUE(CanRemoveComponent(*box, -1, error));

    LogCapture log;
    DestroyObjectImmediate(camera);
    EXPECT_TRUE(log.Contains("Can't remove Camera because FlareLayer depends on it"));
    EXPECT_EQ(gameObject.FindComponentOfExactClass(TestCamera::kClassID), camera);
}

TEST_F(AddComponentTest, ScriptingEntryPoints)
{
    FakeScriptComponentHost host;
    FakeScriptClass& unloaded = host.AddScript("Spawner", 0, false);
    GameObject& gameObject = MakeGameObject("Entry");

    // A script class without a loaded script gets one created from code.
    Component* script = AddComponentFromScriptByClass(gameObject, AsPtr(&unloaded));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(host.GetScriptClass(*script), AsPtr(&unloaded));
    // An engine class is added by its name.
    EXPECT_NE(AddComponentFromScriptByClass(gameObject, AsPtr(host.EngineClass("Camera"))), nullptr);
    EXPECT_EQ(AddComponentFromScriptByClass(gameObject, nullptr), nullptr);

    LogCapture log;
    EXPECT_EQ(AddComponentFromScriptByName(gameObject, "Camera"), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Can't add component 'Camera' to Entry because such a component is "
                                        "already added to the game object!");
    EXPECT_EQ(log.Entries()[0].type, kLogTypeLog);
    EXPECT_EQ(log.Entries()[0].instanceID, gameObject.GetInstanceID());
}
