// Sampling one clip onto a game object without an Animation component.
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Camera/Light.h"
#include "tests/Animation/LegacyAnimationFixture.h"

namespace
{
class SampleAnimationTest : public LegacyAnimationTest
{
  protected:
    void SetUp() override
    {
        LegacyAnimationTest::SetUp();
        root = MakeObject("Root");
        arm = MakeObject("Arm", root);
    }
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
};

// The curve runs from 0 to 1 in one second, so x equals the wrapped time. Looping turns 2.5 into
// 0.5, ping-pong turns 1.25 back to 0.75, playing once stops at 1, and the default mode holds -1
// at the start. Neighbouring cases expect different values, so a pose left by the case before
// can't pass.
TEST_F(SampleAnimationTest, TheTimeWrapsByTheClipsWrapMode)
{
    struct Case
    {
        int wrapMode;
        float time;
        float x;
    };
    for (const Case& c : {Case{kWrapModeLoop, 2.5f, 0.5f}, Case{kWrapModePingPong, 1.25f, 0.75f},
                          Case{kWrapModeOnce, 5.0f, 1.0f}, Case{kWrapModeDefault, -1.0f, 0.0f}})
    {
        SCOPED_TRACE(c.wrapMode);
        AnimationClip* clip = MakeClip("Clip", c.wrapMode);
        AddPositionCurve(*clip, "Arm", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
        SampleAnimation(*root, *clip, c.time);
        EXPECT_NEAR(arm->QueryTransform()->GetLocalPosition().x, c.x, 1e-5f);
    }
}

TEST_F(SampleAnimationTest, OnlyCurvesOfTwoKeysOnPathsThatResolveAreWritten)
{
    Light* light = AddTo<Light>(arm);
    AnimationClip* clip = MakeClip("Clip", kWrapModeLoop);
    AddPositionCurve(*clip, "Arm", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(0, 2, 0)}});
    // Its single key of 9 must not reach the root, whose scale is expected to stay 1.
    AddScaleCurve(*clip, "", {{0.0f, Vector3f(9, 9, 9)}});
    AddPositionCurve(*clip, "Missing", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(0, 2, 0)}});
    AddRotationCurve(*clip, "", {{0.0f, Quaternionf(0, 0, 0, 0)}, {1.0f, Quaternionf(0, 0, 0, 0)}});
    AddFloatCurve(*clip, "Arm", Light::kClassID, "m_Intensity", {{0.0f, 0.0f}, {1.0f, 3.0f}});
    // The root starts turned, so the identity expected below can only come from the zero-length
    // rotation curve being written as the identity. The "Missing" path between the others must be
    // skipped without stopping the curves after it.
    root->QueryTransform()->SetLocalRotation(Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    SampleAnimation(*root, *clip, 0.5f);
    EXPECT_NEAR(arm->QueryTransform()->GetLocalPosition().y, 1.0f, 1e-5f);
    EXPECT_EQ(root->QueryTransform()->GetLocalScale(), Vector3f(1, 1, 1));
    EXPECT_EQ(root->QueryTransform()->GetLocalRotation(), Quaternionf::identity);
    EXPECT_NEAR(light->GetIntensity(), 1.5f, 1e-5f);
    EXPECT_TRUE(events.empty());
}
} // namespace
