#pragma once
// Physics components with a time manager whose fixed step is 0.02 s, stepped by hand.

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Services/TimeManager.h"
#include "tests/Physics/PhysicsComponentFixture.h"

class RigidbodyTest : public PhysicsComponentTest
{
  protected:
    void SetUp() override
    {
        PhysicsComponentTest::SetUp();
        time = CreateObjectFromCode<TimeManager>();
        previousTime = GetManagerFromTable(kTimeManagerSlot);
        SetManagerInTable(kTimeManagerSlot, time);
        time->SetFixedDeltaTime(0.02f);
    }
    void TearDown() override
    {
        PhysicsComponentTest::TearDown();
        SetManagerInTable(kTimeManagerSlot, previousTime);
        DestroyObjectImmediate(time);
    }
    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
            manager->FixedUpdate();
    }
    // A wide static box whose top face is at y = 0.
    void MakeGround()
    {
        GameObject* ground = MakeObject("Ground", Vector3f(0, -0.5f, 0));
        AddTo<BoxCollider>(ground)->SetSize(Vector3f(40, 1, 40));
    }

    TimeManager* time = nullptr;
    GameManager* previousTime = nullptr;
};
