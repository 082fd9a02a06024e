#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "tests/Objects/BehaviourTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BehaviourTest : public ::testing::Test
{
  protected:
    void SetUp() override { TestUpdateBehaviour::s_Log.clear(); }
    void TearDown() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject);
        TestUpdateBehaviour::s_Log.clear();
    }

    // A behaviour on its own game object, active unless asked otherwise.
    TestUpdateBehaviour* Add(const char* name, int order, bool enabled = true, bool active = true)
    {
        GameObject* gameObject = CreateGameObjectWithComponentsEx(name, active, 0, {"Transform"});
        m_GameObjects.push_back(gameObject);
        TestUpdateBehaviour* behaviour = CreateObjectFromCode<TestUpdateBehaviour>();
        behaviour->m_LogName = name;
        behaviour->m_Order = order;
        behaviour->SetEnabled(enabled);
        gameObject->AddComponentInternal(behaviour);
        return behaviour;
    }

    std::vector<std::string> RunUpdate()
    {
        TestUpdateBehaviour::s_Log.clear();
        GetBehaviourManager().RunPass();
        return TestUpdateBehaviour::s_Log;
    }

    std::vector<GameObject*> m_GameObjects;
};

TEST_F(BehaviourTest, KeysRunAscendingAndEqualKeysInJoiningOrder)
{
    Add("five", 5);
    Add("minusOne", -1);
    Add("zeroA", 0);
    Add("zeroB", 0);
    const std::vector<std::string> expected = {"update:minusOne", "update:zeroA", "update:zeroB",
                                               "update:five"};
    EXPECT_EQ(expected, RunUpdate());
    EXPECT_EQ(expected, RunUpdate());
}

TEST_F(BehaviourTest, EachManagerCallsItsOwnOperationInThePlayerLoopOrder)
{
    Add("a", 0);
    Add("b", 1);
    TestUpdateBehaviour::s_Log.clear();
    GetFixedBehaviourManager().RunPass();
    GetBehaviourManager().RunPass();
    GetLateBehaviourManager().RunPass();
    GetUpdateManager().RunPass(); // nothing joins it
    const std::vector<std::string> expected = {"fixed:a",  "fixed:b", "update:a",
                                               "update:b", "late:a",  "late:b"};
    EXPECT_EQ(expected, TestUpdateBehaviour::s_Log);
}

TEST_F(BehaviourTest, ChangesDuringAPassTakeEffectAsBehavioursJoinAndLeave)
{
    TestUpdateBehaviour* first = Add("first", 0);
    TestUpdateBehaviour* later = Add("later", 0);
    TestUpdateBehaviour* toggled = Add("toggled", 10);
    TestUpdateBehaviour* joiner = Add("joiner", -5, false);
    TestUpdateBehaviour* newKey = Add("newKey", 20, false);
    first->m_OnUpdate = [&]
    {
        later->SetEnabled(false);   // not reached yet: skipped in this pass
        joiner->SetEnabled(true);   // joins, first called in the next pass
        newKey->SetEnabled(true);   // a key after this one, but its entry waits
        toggled->SetEnabled(false); // disabled and enabled again: pending, not called now
        toggled->SetEnabled(true);
    };
    EXPECT_EQ((std::vector<std::string>{"update:first"}), RunUpdate());
    first->m_OnUpdate = nullptr;
    EXPECT_EQ((std::vector<std::string>{"update:joiner", "update:first", "update:toggled", "update:newKey"}),
              RunUpdate());
}

TEST_F(BehaviourTest, RegistrationFollowsEnabledAndActiveAndNeverRepeats)
{
    TestUpdateBehaviour* behaviour = Add("b", 0, true, false);
    GameObject* gameObject = behaviour->GetGameObject();
    EXPECT_EQ(0, behaviour->m_Registrations); // enabled, but its game object is inactive
    behaviour->SetEnabled(true);              // the same value: nothing
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    EXPECT_EQ(0, behaviour->m_Registrations);
    EXPECT_TRUE(RunUpdate().empty());

    gameObject->Activate();
    EXPECT_EQ(1, behaviour->m_Registrations);
    behaviour->SetEnabled(true);
    EXPECT_EQ(1, behaviour->m_Registrations);
    EXPECT_EQ((std::vector<std::string>{"update:b"}), RunUpdate());

    gameObject->Deactivate();
    EXPECT_EQ(1, behaviour->m_Unregistrations);
    EXPECT_TRUE(RunUpdate().empty());
    behaviour->SetEnabled(false);
    gameObject->Activate();
    EXPECT_EQ(1, behaviour->m_Registrations);
    EXPECT_EQ(1, behaviour->m_Unregistrations);
    behaviour->SetEnabled(true);
    EXPECT_EQ(2, behaviour->m_Registrations);
}

TEST_F(BehaviourTest, ADestroyedBehaviourLeavesItsManagers)
{
    TestUpdateBehaviour* doomed = Add("doomed", 0);
    TestUpdateBehaviour* killer = Add("killer", -1);
    killer->m_OnUpdate = [&] { DestroyObjectImmediate(doomed); };
    EXPECT_EQ((std::vector<std::string>{"update:killer"}), RunUpdate());
    killer->m_OnUpdate = nullptr;
    EXPECT_EQ((std::vector<std::string>{"update:killer"}), RunUpdate());
}

TEST_F(BehaviourTest, EnabledFlagIsStoredAsOneAlignedByte)
{
    TestUpdateBehaviour* source = Add("b", 0, false);
    dynamic_array<uint8_t> bytes;
    WriteObjectToMemory(*source, bytes, 0);
    // The game object reference, then the flag padded to four bytes.
    ASSERT_EQ(12u, bytes.size());
    EXPECT_EQ(0, bytes[8]);

    // A stored byte other than 0 or 1 still counts as enabled, and registers once.
    bytes[8] = 7;
    TestUpdateBehaviour* loaded = Add("loaded", 0, false);
    ReadObjectFromMemory(*loaded, bytes, 0);
    loaded->FinishLoading(kFinishLoadingFromFile);
    loaded->FinishLoading(kFinishLoadingFromFile);
    EXPECT_TRUE(loaded->GetEnabled());
    EXPECT_EQ(1, loaded->m_Registrations);
}
} // namespace
