// Detaching children while the parent is being deactivated: each child refuses to move, and
// the call must still return.
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>

namespace
{
// Calls the managed Transform.DetachChildren on its own transform when deactivated, as a
// script's OnDisable might.
class TestDetachOnDeactivate : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(TestDetachOnDeactivate, Component, 220)
  public:
    TestDetachOnDeactivate(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    // Runs in the middle of the parent's deactivation, which is the moment when its children
    // refuse a change of parent.
    void Deactivate(DeactivateOperation operation) override
    {
        Component::Deactivate(operation);
        MonoClass* klass =
            mono_class_from_name(GetTestMonoManager().GetEngineImage(), "VornaEngine", "Transform");
        MonoMethod* method = mono_class_get_method_from_name(klass, "DetachChildren", 0);
        MonoObject* exception = nullptr;
        // A managed exception ends up in `exception` and does not unwind through this native
        // frame, so the deactivation goes on either way.
        mono_runtime_invoke(method, GetOrCreateScriptingObject(GetGameObject()->QueryTransform()), nullptr,
                            &exception);
        // Set after the invoke, so it proves that DetachChildren came back and not merely that
        // Deactivate was entered.
        s_Called = true;
        s_Raised = exception != nullptr;
    }

    // Static, so the test can read the outcome without holding the component. Nothing resets the
    // flags, so another test using this class would have to clear them first.
    static bool s_Called;
    static bool s_Raised;

  protected:
    ~TestDetachOnDeactivate() override = default;
};

bool TestDetachOnDeactivate::s_Called = false;
bool TestDetachOnDeactivate::s_Raised = false;
} // namespace

VORNA_IMPLEMENT_OBJECT_CLASS(TestDetachOnDeactivate, kConcreteClass)

TEST(TransformDetachChildren, RefusedChildrenStayAndTheCallReturns)
{
    // The component is made from its class name, so this string must match the declared one.
    GameObject* parent = CreateGameObjectWithComponents("Parent", {"Transform", "TestDetachOnDeactivate"});
    GameObject* first = CreateGameObjectWithTransform("First");
    GameObject* second = CreateGameObjectWithTransform("Second");
    Transform* parentTransform = parent->QueryTransform();
    first->QueryTransform()->SetParent(parentTransform);
    second->QueryTransform()->SetParent(parentTransform);

    // Begins after the setup, so only messages from the deactivation and later count.
    LogCapture capture;
    parent->SetActive(0);
    EXPECT_TRUE(TestDetachOnDeactivate::s_Called);
    EXPECT_FALSE(TestDetachOnDeactivate::s_Raised);
    // No child has left, so a detach loop that waited for the count to reach zero would not end
    // here.
    EXPECT_EQ(parentTransform->GetChildrenCount(), 2);
    EXPECT_EQ(first->QueryTransform()->GetParent(), parentTransform);
    EXPECT_TRUE(
        capture.Contains("Cannot change GameObject hierarchy while activating or deactivating the parent."));

    // Both children are still attached and are destroyed along with the parent.
    DestroyObjectImmediate(parent);
}
