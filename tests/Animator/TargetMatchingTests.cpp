// Target matching of a humanoid animator: inside the window its root motion is steered so that
// the clip's expected body part ends where it was asked, per axis and in rotation as weighted;
// before the window, in another state or for no request the motion is the clip's own; the
// request ends with its window.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Animator/AnimatorAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace animatorassets;

constexpr float kFrame = 0.1f;

class TargetMatchingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Avatar = HumanAvatar();
        m_Clip = MotionClip("Move", false);
        m_Controller = PlayController(*m_Clip);
    }
    void TearDown() override { End(); }

    // Two fresh figures side by side: the one matched and its peer that plays the clip alone.
    void Begin()
    {
        End();
        for (Animator*& animator : m_Animators)
        {
            GameObject* hero = CreateGameObjectWithComponents("Hero", {"Transform", "Animator", nullptr});
            m_Heroes.push_back(hero);
            animator = static_cast<Animator*>(hero->FindComponentDerivedFrom(kAnimatorClassID));
            animator->SetAvatar(m_Avatar.get());
            animator->SetRuntimeAnimatorController(m_Controller.get());
            ASSERT_TRUE(animator->EnsureMemory());
        }
    }
    void End()
    {
        for (GameObject* hero : m_Heroes)
            DestroyObjectImmediate(hero);
        m_Heroes.clear();
    }

    void Frame()
    {
        AnimatorManager& manager = *GetAnimatorManager();
        std::vector<Animator*> list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), kFrame, true, false, kFrame);
        list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), kFrame, false, true, kFrame);
    }

    // A request on the matched animator (the first) over [start, end] of the state "Play".
    kinara::MatchTargetRequest& Request(float start, float end, const Vector3f& position)
    {
        kinara::MatchTargetRequest& request = Matched().GetMatchTarget();
        request = kinara::MatchTargetRequest();
        request.m_StartTime = start;
        request.m_StateID = int32_t(kinara::NameHash("Play"));
        request.m_Position = kinara::float4(position.x, position.y, position.z, 0.0f);
        kinara::AvatarInput& input = *Matched().GetEvaluationSet().m_Input;
        input.m_TargetIndex = 0;
        input.m_TargetNormalizedTime = end;
        Peer().GetEvaluationSet().m_Input->m_TargetIndex = 0;
        Peer().GetEvaluationSet().m_Input->m_TargetNormalizedTime = end;
        return request;
    }

    Animator& Matched() { return *m_Animators[0]; }
    Animator& Peer() { return *m_Animators[1]; }
    static Vector3f Position(Animator& animator)
    {
        return animator.GetGameObject()->QueryTransform()->GetPosition();
    }

    static void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance)
    {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }

    Owned<Avatar> m_Avatar;
    Owned<AnimationClip> m_Clip;
    Owned<AnimatorController> m_Controller;
    std::vector<GameObject*> m_Heroes;
    Animator* m_Animators[2] = {};
};

TEST_F(TargetMatchingTest, TheBodyPartEndsWhereItWasAskedAsWeighted)
{
    const Vector3f goal(1.5f, 0.25f, 3.0f);
    const struct Row
    {
        const char* name;
        Vector3f weight;
        int32_t part;
    } rows[] = {
        {"every axis", {1, 1, 1}, 0},        {"ground plane only", {1, 0, 1}, 0},
        {"half way", {0.5f, 0.5f, 0.5f}, 0}, {"the body root", {1, 1, 1}, 1},
        {"the left foot", {1, 1, 1}, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Begin();
        kinara::MatchTargetRequest& request = Request(0.2f, 0.6f, goal);
        request.m_PositionWeight = kinara::float4(row.weight.x, row.weight.y, row.weight.z, 0.0f);
        Matched().GetEvaluationSet().m_Input->m_TargetIndex = row.part;
        Peer().GetEvaluationSet().m_Input->m_TargetIndex = row.part;
        int frames = 0;
        for (; request.IsActive() && frames < 20; ++frames)
            Frame();
        // The window closes on the frame that reaches its end.
        EXPECT_FALSE(request.IsActive());
        EXPECT_EQ(request.m_StateID, -1);
        EXPECT_LE(frames, 7);
        // Where the clip alone would have put the part.
        const Vector3f own = Peer().GetTargetPosition();
        const Vector3f expected = own + Scale(goal - own, row.weight);
        ExpectNear(Matched().GetTargetPosition(), expected, 1e-4f);
        // The avatar root moved with it; for the motion itself it is the part.
        if (row.part == 0)
            ExpectNear(Position(Matched()), Matched().GetTargetPosition(), 1e-4f);
        else
            EXPECT_GT(Magnitude(Position(Matched()) - Position(Peer())), 0.1f);
        // Afterwards the clip's own motion again, frame for frame.
        const Vector3f before = Position(Matched());
        const Vector3f peerBefore = Position(Peer());
        Frame();
        ExpectNear(Position(Matched()) - before, Position(Peer()) - peerBefore, 1e-5f);
    }
}

TEST_F(TargetMatchingTest, TheRotationTurnsTheRootAsWeighted)
{
    Begin();
    const Quaternionf quarter(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f));
    kinara::MatchTargetRequest& request = Request(0.0f, 0.5f, Vector3f::zero);
    request.m_PositionWeight = kinara::float4(0.0f, 0.0f, 0.0f, 0.0f);
    request.m_Rotation = kinara::float4(quarter.x, quarter.y, quarter.z, quarter.w);
    request.m_RotationWeight = 1.0f;
    float path = 0.0f, peerPath = 0.0f;
    for (int frames = 0; request.IsActive() && frames < 20; ++frames)
    {
        const Vector3f before = Position(Matched()), peerBefore = Position(Peer());
        Frame();
        path += Magnitude(Position(Matched()) - before);
        peerPath += Magnitude(Position(Peer()) - peerBefore);
    }
    ASSERT_FALSE(request.IsActive());
    const Quaternionf reached = Matched().GetTargetRotation();
    EXPECT_NEAR(std::fabs(Dot(reached, quarter)), 1.0f, 1e-5f);
    const Quaternionf turned = Matched().GetGameObject()->QueryTransform()->GetRotation();
    EXPECT_NEAR(std::fabs(Dot(turned, quarter)), 1.0f, 1e-5f);
    // Without a position weight each step is the clip's, turned: the path is as long.
    EXPECT_GT(peerPath, 0.1f);
    EXPECT_NEAR(path, peerPath, 1e-4f);
}

TEST_F(TargetMatchingTest, NothingIsSteeredOutsideAReadyWindow)
{
    const struct Row
    {
        const char* name;
        float start;
        int32_t state;
        bool steersLater;
    } rows[] = {
        {"before the window opens", 0.45f, int32_t(kinara::NameHash("Play")), true},
        {"in another state", 0.0f, int32_t(kinara::NameHash("Elsewhere")), false},
        {"no request", -1.0f, int32_t(kinara::NameHash("Play")), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Begin();
        kinara::MatchTargetRequest& request = Request(row.start, 0.9f, Vector3f(5.0f, 5.0f, 5.0f));
        request.m_StartTime = row.start;
        request.m_StateID = row.state;
        for (int i = 0; i < 4; ++i)
            Frame();
        ExpectNear(Position(Matched()), Position(Peer()), 1e-6f);
        // A request that never becomes ready stays.
        EXPECT_EQ(request.IsActive(), row.start >= 0.0f);
        if (row.steersLater)
        {
            Frame();
            EXPECT_GT(Magnitude(Position(Matched()) - Position(Peer())), 0.01f);
        }
    }
}
TEST_F(TargetMatchingTest, ARequestWaitsWhileLayerZeroIsInATransition)
{
    Begin();
    kinara::MatchTargetRequest& request = Request(0.0f, 0.5f, Vector3f(1.0f, 0.0f, 0.0f));
    const AnimatorEvaluationSet& set = Matched().GetEvaluationSet();
    kinara::StateMachineMemory& machine = set.m_Memory->m_ControllerMemory->StateMachine(0);
    EXPECT_FALSE(kinara::MatchTargetNotReady(request, set.m_ControllerConstant, *set.m_Memory));
    machine.m_InTransition = true;
    EXPECT_TRUE(kinara::MatchTargetNotReady(request, set.m_ControllerConstant, *set.m_Memory));
    machine.m_InTransition = false;
    // No request is never waiting.
    request.End();
    EXPECT_FALSE(kinara::MatchTargetNotReady(request, set.m_ControllerConstant, *set.m_Memory));
}
} // namespace
