#pragma once

#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ScriptComponentHost.h"
#include "Runtime/Objects/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Stand-ins for the component classes other subsystems own, with their real IDs, names and
// bases, so the component rules and message inheritance see the player's class tree. The C++
// hierarchy mirrors the registered one.
#define TEST_PLACEHOLDER_COMPONENT(TYPE, NAME, BASE, CLASS_ID)                                               \
    class TYPE : public BASE                                                                                 \
    {                                                                                                        \
        VORNA_DECLARE_OBJECT_CLASS_NAMED(TYPE, NAME, BASE, CLASS_ID)                                         \
      public:                                                                                                \
        TYPE(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}                             \
                                                                                                             \
      protected:                                                                                             \
        ~TYPE() override = default;                                                                          \
    };

// Behaviours join no manager.
#define TEST_PLACEHOLDER_BEHAVIOUR(TYPE, NAME, BASE, CLASS_ID)                                               \
    class TYPE : public BASE                                                                                 \
    {                                                                                                        \
        VORNA_DECLARE_OBJECT_CLASS_NAMED(TYPE, NAME, BASE, CLASS_ID)                                         \
      public:                                                                                                \
        TYPE(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}                             \
                                                                                                             \
      protected:                                                                                             \
        ~TYPE() override = default;                                                                          \
        void RegisterWithManager() override {}                                                               \
        void UnregisterFromManager() override {}                                                             \
    };

TEST_PLACEHOLDER_BEHAVIOUR(TestCamera, "Camera", Behaviour, 20)
TEST_PLACEHOLDER_COMPONENT(TestRenderer, "Renderer", Component, 25)
TEST_PLACEHOLDER_COMPONENT(TestMeshRenderer, "MeshRenderer", TestRenderer, 23)
TEST_PLACEHOLDER_COMPONENT(TestSpriteRenderer, "SpriteRenderer", TestRenderer, 212)
TEST_PLACEHOLDER_COMPONENT(TestMeshFilter, "MeshFilter", Component, 33)
TEST_PLACEHOLDER_COMPONENT(TestRigidbody, "Rigidbody", Component, 54)
TEST_PLACEHOLDER_COMPONENT(TestRigidbody2D, "Rigidbody2D", Component, 50)
TEST_PLACEHOLDER_COMPONENT(TestCollider, "Collider", Component, 56)
TEST_PLACEHOLDER_COMPONENT(TestMeshCollider, "MeshCollider", TestCollider, 64)
TEST_PLACEHOLDER_COMPONENT(TestBoxCollider, "BoxCollider", TestCollider, 65)
TEST_PLACEHOLDER_COMPONENT(TestSphereCollider, "SphereCollider", TestCollider, 135)
TEST_PLACEHOLDER_COMPONENT(TestCapsuleCollider, "CapsuleCollider", TestCollider, 136)
TEST_PLACEHOLDER_COMPONENT(TestCharacterController, "CharacterController", TestCollider, 143)
TEST_PLACEHOLDER_BEHAVIOUR(TestCollider2D, "Collider2D", Behaviour, 53)
TEST_PLACEHOLDER_COMPONENT(TestBoxCollider2D, "BoxCollider2D", TestCollider2D, 61)
TEST_PLACEHOLDER_BEHAVIOUR(TestFlareLayer, "FlareLayer", Behaviour, 124)
TEST_PLACEHOLDER_BEHAVIOUR(TestMonoBehaviour, "MonoBehaviour", Behaviour, 114)

// A component class of these tests (ID 201, base Component) that records what happens to it:
// wake-ups, deactivations, preparation for destruction, and the engine messages it handles
// ("OnTransformChanged", "OnLayersChanged", "OnDidAddComponent", "OnLevelWasLoaded").
class TestRecorder : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(TestRecorder, Component, 201)
  public:
    TestRecorder(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void PrepareForDestroy() override;
    uint32_t GetHandledMessageMask() const override { return m_HandledMask; }
    void HandledMessageMaskChanged(uint32_t mask) override;

    // Entries such as "awake A", "deactivate A 0", "prepare A", "message OnLayersChanged A",
    // where A is the game object's name. Tests clear it.
    static std::vector<std::string> s_Log;

    // What a test wants this instance to report from GetHandledMessageMask.
    uint32_t m_HandledMask = 0;
    int m_MaskChangedCalls = 0;
    // Called from the "OnLayersChanged" handler when set.
    void (*m_OnLayersChanged)(TestRecorder& self) = nullptr;
    // Called from Deactivate and PrepareForDestroy when set (reset before each test).
    static void (*s_OnDeactivate)(TestRecorder& self);
    static void (*s_OnPrepare)(TestRecorder& self);

    static void InitializeClass();

  protected:
    ~TestRecorder() override = default;
};

// Registers nothing of its own (ID 203, base TestRecorder): receives its base's handlers.
class TestDerivedRecorder : public TestRecorder
{
    VORNA_DECLARE_OBJECT_CLASS(TestDerivedRecorder, TestRecorder, 203)
  public:
    TestDerivedRecorder(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

  protected:
    ~TestDerivedRecorder() override = default;
};

// A script asset for the fake scripting host (ID 204): a name, a status and an editor mark.
class TestScriptAsset : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(TestScriptAsset, EditorExtension, 204)
  public:
    TestScriptAsset(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
    const char* GetName() const override { return m_Name.c_str(); }

    std::string m_Name;
    int m_Status = 0;
    bool m_IsEditorScript = false;

  protected:
    ~TestScriptAsset() override = default;
};

// A managed class as the fake host knows it.
struct FakeScriptClass
{
    std::string name;
    std::string nameSpace;
    const FakeScriptClass* base = nullptr;
    int mirroredClassID = -1;       // for engine classes
    bool isScriptComponent = false; // derives from the script-component base
    std::vector<const FakeScriptClass*> requiredComponents;
    const FakeScriptClass* disallowMultiple = nullptr;
};

// A fake class as the host's opaque class pointer, and back.
ScriptingClassPtr AsPtr(const FakeScriptClass* klass);
const FakeScriptClass* AsClass(ScriptingClassPtr klass);

// A scripting host for the rules tests, installed while it lives: engine classes mirror managed
// classes named like them in namespace "VornaEngine"; scripts are TestScriptAssets bound to
// FakeScriptClasses.
class FakeScriptComponentHost : public ScriptComponentHost
{
  public:
    FakeScriptComponentHost();
    ~FakeScriptComponentHost() override;

    // A script class deriving from the script-component base, with a loaded script asset unless
    // told otherwise.
    FakeScriptClass& AddScript(const std::string& name, int status = 0, bool loaded = true);
    // The managed class mirroring a registered engine class.
    const FakeScriptClass* EngineClass(const char* name);

    ScriptingClassPtr GetScriptClass(Component& behaviour) override;
    void AssignScript(Component& behaviour, Object* script, ScriptingClassPtr klass) override;
    Object* FindScriptForClass(ScriptingClassPtr klass) override;
    Object* FindScriptByClassName(const char* name) override;
    Object* CreateMonoScriptForClass(ScriptingClassPtr klass) override;
    bool IsScriptComponentClass(ScriptingClassPtr klass) override;
    ScriptingClassPtr GetScriptClassOfScript(Object& script) override;
    int GetScriptStatus(Object& script) override;
    bool IsEditorScript(Object& script) override;
    ScriptingClassPtr ClassIDToScriptingClass(int classID) override;
    bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) override;
    std::string GetClassName(ScriptingClassPtr klass) override;
    std::string GetClassNamespace(ScriptingClassPtr klass) override;
    void GetRequiredComponents(ScriptingClassPtr klass, std::vector<ScriptingClassPtr>& output) override;
    ScriptingClassPtr GetParentTypeDisallowingMultipleInclusion(ScriptingClassPtr klass) override;

    std::map<int, TestScriptAsset*> m_ScriptOf; // script component instance ID -> its script

    // The object core's side of the same fake: script class names for messages.
    class NameHost : public IScriptingObjectHost
    {
      public:
        explicit NameHost(FakeScriptComponentHost& owner) : m_Owner(owner) {}
        uint32_t NewGCHandle(ScriptingObjectPtr) override { return ++m_Handles; }
        void FreeGCHandle(uint32_t) override {}
        void SetWrapperNativePointer(ScriptingObjectPtr, Object*) override {}
        std::string GetScriptClassName(const Object& scriptComponent) override;
        std::string GetScriptFullClassName(const Object& scriptComponent) override
        {
            return GetScriptClassName(scriptComponent);
        }

      private:
        FakeScriptComponentHost& m_Owner;
        uint32_t m_Handles = 0;
    };

  private:
    NameHost m_NameHost{*this};
    IScriptingObjectHost* m_PreviousNameHost;
    FakeScriptClass m_ScriptBase;
    std::vector<FakeScriptClass*> m_Classes;
    std::map<const FakeScriptClass*, TestScriptAsset*> m_Scripts;
};

// Sets up what the game-object tests need once per binary (the dispatch table built after every
// class registered its handlers) and checks that no game object outlives a test.
class GameObjectTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A game object created from code with a transform, named and active; destroyed at TearDown
    // unless a test destroyed it already.
    GameObject& MakeGameObject(const char* name, bool active = true);
    Transform& MakeTransform(const char* name, Transform* parent = nullptr);
    template <class T> T& AddTestComponent(GameObject& gameObject)
    {
        std::string error;
        Component* component = AddComponent(gameObject, T::kClassID, nullptr, error);
        EXPECT_NE(component, nullptr) << error;
        return *static_cast<T*>(component);
    }

  private:
    std::vector<int> m_Created;
};
