// Native checks of the object services behind the managed Object class where the managed side
// cannot see the effect: behaviours switched off at once by Destroy, also when switching one off
// destroys objects.
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>

// A behaviour that runs an action when it is switched off.
class DisableProbeBehaviour : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(DisableProbeBehaviour, Behaviour, 227)
  public:
    DisableProbeBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    // The base call comes first, so the action already sees the behaviour switched off. The action
    // runs on each call with false, even if the behaviour was off before.
    void SetEnabled(bool enabled) override
    {
        Behaviour::SetEnabled(enabled);
        if (!enabled && m_OnDisable)
            m_OnDisable();
    }

    // Empty unless a test sets it, in which case disabling has no side effect.
    std::function<void()> m_OnDisable;

  protected:
    ~DisableProbeBehaviour() override = default;
    // Registration does nothing, so the probe reacts to SetEnabled without being entered in a
    // manager.
    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}
};
VORNA_DECLARE_CLASS_REGISTRAR(DisableProbeBehaviour)
VORNA_IMPLEMENT_OBJECT_CLASS(DisableProbeBehaviour, kConcreteClass)

namespace
{
// Nothing here reads or calls these. Taking the addresses makes this test refer to the
// registration code of the classes it needs, and maybe_unused silences the warning about the idle
// array.
[[maybe_unused]] void (*const s_ServicesTestRegistrars[])() = {
    &RegisterClass_GameObject, &RegisterClass_Transform, &RegisterClass_DelayedCallManager};

class ScriptingObjectServicesTests : public ::testing::Test
{
  protected:
    // Destruction is queued in the delayed call manager, so one must exist before a test calls
    // ScriptDestroyObject or Update.
    void SetUp() override { EnsureTestDelayedCallManager(); }

    // The Transform is needed for parenting; a null parent leaves the object as a root.
    static GameObject* MakeWithProbe(const char* name, Transform* parent)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", "DisableProbeBehaviour"});
        if (parent != nullptr)
            gameObject->QueryTransform()->SetParent(parent);
        return gameObject;
    }

    // The lookup is by exact class ID, which is what makes the static_cast correct.
    static DisableProbeBehaviour* ProbeOf(GameObject* gameObject)
    {
        return static_cast<DisableProbeBehaviour*>(
            gameObject->FindComponentOfExactClass(DisableProbeBehaviour::kClassID));
    }
};

TEST_F(ScriptingObjectServicesTests, DestroyDisablesTheObjectAndItsDirectChildrenAtOnce)
{
    GameObject* root = MakeWithProbe("Root", nullptr);
    GameObject* child = MakeWithProbe("Child", root->QueryTransform());
    GameObject* grandchild = MakeWithProbe("Grandchild", child->QueryTransform());
    // Kept as a number because root may not be used once the object is gone.
    const int rootID = root->GetInstanceID();

    ScriptDestroyObject(rootID, 0.0f);
    // A delay of zero still waits for the next Update: the object is alive here, and only its
    // behaviours are already off.
    ASSERT_NE(Object::IDToPointer(rootID), nullptr);
    EXPECT_FALSE(ProbeOf(root)->GetEnabled());
    EXPECT_FALSE(ProbeOf(child)->GetEnabled());
    // Switching off stops one level down, so the grandchild stays enabled until the hierarchy is
    // destroyed.
    EXPECT_TRUE(ProbeOf(grandchild)->GetEnabled());

    // Runs the queued destruction, after which the pointers to the three objects are stale.
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    EXPECT_EQ(Object::IDToPointer(rootID), nullptr);
}

TEST_F(ScriptingObjectServicesTests, DestroyOfABehaviourDisablesOnlyIt)
{
    GameObject* gameObject = MakeWithProbe("Holder", nullptr);
    DisableProbeBehaviour* probe = ProbeOf(gameObject);
    // Taken now, since probe is a dangling pointer after the Update below.
    const int probeID = probe->GetInstanceID();

    ScriptDestroyObject(probeID, 0.0f);
    EXPECT_FALSE(probe->GetEnabled());
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    EXPECT_EQ(Object::IDToPointer(probeID), nullptr);
    // Destroying a component leaves its GameObject and the other components in place, so the
    // holder has to be removed separately.
    EXPECT_NE(gameObject->QueryTransform(), nullptr);
    DestroyObjectImmediate(gameObject);
}

TEST_F(ScriptingObjectServicesTests, DestroyWithADelayLeavesBehavioursOn)
{
    GameObject* gameObject = MakeWithProbe("Later", nullptr);
    ScriptDestroyObject(gameObject->GetInstanceID(), 5.0f);
    // Behaviours go off early only when there is no delay; with 5 seconds to go they must keep
    // running.
    EXPECT_TRUE(ProbeOf(gameObject)->GetEnabled());
    DestroyObjectImmediate(gameObject);
}

// Switching the root's behaviour off destroys the whole hierarchy at once.
TEST_F(ScriptingObjectServicesTests, ObjectsDestroyedWhileDisablingAreSkipped)
{
    GameObject* root = MakeWithProbe("Root", nullptr);
    MakeWithProbe("Child", root->QueryTransform());
    const int rootID = root->GetInstanceID();
    // The action fires inside ScriptDestroyObject, when the child has yet to be switched off. The
    // child is gone by then, so the remaining work must notice that instead of using an old
    // pointer.
    ProbeOf(root)->m_OnDisable = [root] { DestroyObjectImmediate(root); };

    ScriptDestroyObject(rootID, 0.0f);
    // Already gone without an Update, because the action destroyed it immediately.
    EXPECT_EQ(Object::IDToPointer(rootID), nullptr);
    // Whatever was queued must cope with an ID whose object no longer exists.
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

TEST_F(ScriptingObjectServicesTests, UnknownIDsAreIgnored)
{
    // The manager is shared and may still hold calls from other tests, so the count is compared
    // with its earlier value and not with zero.
    const size_t pending = GetDelayedCallManager().GetCallCount();
    // Neither zero nor an ID without an object may add a delayed call.
    ScriptDestroyObject(0, 0.0f);
    ScriptDestroyObject(-123456, 0.0f);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), pending);
}
} // namespace
