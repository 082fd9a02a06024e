// The legacy binder and blending: curve identifiers and their hash, what each attribute binds
// to (transforms, the active flag, blend shapes, materials, fields), layer weights, the masked
// and the general blend, quaternion blending, change notifications and rebinding.
#include "Runtime/Animation/LegacyBinder.h"
#include "Runtime/Animation/LegacyPoseBlend.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Animation/LegacyAnimationFixture.h"

#include <cmath>

namespace
{
// The expected values show how an identifier is built: the hash of the path XOR the hash of the
// attribute XOR 4. For the empty path, 0 ^ 0x5d9be6e ^ 4 = 0x5d9be6a. For "Arm/Hand" with
// "m_LocalRotation", 0x903e4c4 ^ 0x5f1be8e ^ 4 = 0xcf25a4e. A change to either hash or to the
// mixing therefore changes the identifiers.
TEST(LegacyCurveIDHash, MatchesTheElfHashOfPathAndAttribute)
{
    struct Case
    {
        const char* text;
        uint32_t hash;
    };
    // The hash folds its top four bits back in, so results fit 28 bits; the 17-letter text is long
    // enough to need that. The two bytes of "\xc3\xa9" are added as signed chars: the first is
    // -61, which sets the high bits and leads to 0xffff229. Read as unsigned bytes they would give
    // 0xc30 + 0xa9 = 0xcd9, so the result must not depend on the platform's char type.
    for (const Case& c :
         {Case{"", 0x0}, Case{"m_LocalPosition", 0x5d9be6e}, Case{"m_LocalRotation", 0x5f1be8e},
          Case{"Arm/Hand", 0x903e4c4}, Case{"\xc3\xa9", 0xffff229}, Case{"abcdefghijklmnopq", 0xb9a31c1}})
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ComputeElfHash(c.text, std::strlen(c.text)), c.hash);
    }
    EXPECT_EQ(static_cast<uint32_t>(ComputeLegacyCurveIDHash("", "m_LocalPosition")), 0x5d9be6au);
    EXPECT_EQ(static_cast<uint32_t>(ComputeLegacyCurveIDHash("Arm/Hand", "m_LocalRotation")), 0xcf25a4eu);
    EXPECT_EQ(static_cast<uint32_t>(ComputeLegacyCurveIDHash("Root", "[1]._Color.a")), 0xdc3f711u);
    // 0 and 1 are taken by empty and deleted slots.
    EXPECT_EQ(ComputeLegacyCurveIDHash("", "\x04"), 2);
    // One byte hashes to its own value, so 4 ^ 4 = 0 and 5 ^ 4 = 1. Both reserved results are
    // replaced by 2, which means these two attributes share an identifier.
    EXPECT_EQ(ComputeLegacyCurveIDHash("", "\x05"), 2);
}

// The component number depends on the kind. For vectors, r, g, b, a and x, y, z, w count from 0 to
// 3. For a texture's scale and offset, the four numbers are packed as scale.x, scale.y, offset.x,
// offset.y, so "offset.y" is 3. Without a "[n]." prefix the material index is 0.
TEST(LegacyBinderGrammar, MaterialAttributesNameIndexPropertyKindAndComponent)
{
    struct Case
    {
        const char* attribute;
        bool parses;
        int index;
        const char* property;
        int kind;
        int component;
    };
    const Case cases[] = {
        {"_Glossiness", true, 0, "_Glossiness", kLegacyBindMaterialFloat, 0},
        {"_Color.r", true, 0, "_Color", kLegacyBindMaterialVectorComponent, 0},
        {"_Color.g", true, 0, "_Color", kLegacyBindMaterialVectorComponent, 1},
        {"_Color.b", true, 0, "_Color", kLegacyBindMaterialVectorComponent, 2},
        {"[1]._Color.a", true, 1, "_Color", kLegacyBindMaterialVectorComponent, 3},
        {"[12]._Tint.w", true, 12, "_Tint", kLegacyBindMaterialVectorComponent, 3},
        {"_Vector.x", true, 0, "_Vector", kLegacyBindMaterialVectorComponent, 0},
        {"_Vector.z", true, 0, "_Vector", kLegacyBindMaterialVectorComponent, 2},
        {"_MainTex.offset.x", true, 0, "_MainTex", kLegacyBindMaterialScaleOffset, 2},
        {"_MainTex.offset.y", true, 0, "_MainTex", kLegacyBindMaterialScaleOffset, 3},
        {"_MainTex.scale.x", true, 0, "_MainTex", kLegacyBindMaterialScaleOffset, 0},
        {"_MainTex.scale.y", true, 0, "_MainTex", kLegacyBindMaterialScaleOffset, 1},
        {"_Color.red", false, 0, "", 0, 0}, // "r" only as the whole suffix
        {"_Color.q", false, 0, "", 0, 0},
        {"[1]_Color", false, 0, "", 0, 0}, // an index prefix needs its '.'
        {"[x]._Color", false, 0, "", 0, 0},
        {"_Color.", false, 0, "", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        // The outputs start at -1 because 0 is a valid index and component: a parse that forgets
        // to write one of them then fails instead of matching by luck.
        int index = -1;
        int kind = -1;
        int component = -1;
        std::string property;
        ASSERT_EQ(LegacyBinder::ParseMaterialAttribute(c.attribute, index, property, kind, component),
                  c.parses);
        // After a refused attribute the outputs are not compared, so callers can't rely on their
        // contents when the parse returns false.
        if (!c.parses)
            continue;
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(property, c.property);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(component, c.component);
    }
}

// States come sorted from the highest layer down, and a layer hands on only the weight it did not
// use. With weights 0.5, 0.5, 1 on layers 2, 1, 0, the first takes 0.5, the second takes half of
// the remaining 0.5, which is 0.25, and the last gets the 0.25 left over. When the total stays
// below one it is scaled up, as for the lone 0.01.
TEST(LegacyLayerWeights, HigherLayersTakeWeightFirstAndTheResultAddsUpToOne)
{
    struct Case
    {
        std::vector<int> layers;
        std::vector<float> weights;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{1, 0}, {1.0f, 1.0f}, {1.0f, 0.0f}},    // layer 1 at full weight hides layer 0
        {{1, 0}, {0.25f, 1.0f}, {0.25f, 0.75f}}, // and at 0.25 leaves 0.75
        {{0, 0}, {1.0f, 1.0f}, {0.5f, 0.5f}},    // one layer above 1 is scaled to 1
        {{0}, {0.01f}, {1.0f}},                  // a lone light weight gives the full pose
        {{2, 1, 0}, {0.5f, 0.5f, 1.0f}, {0.5f, 0.25f, 0.25f}},
        {{1, 1, 0}, {0.75f, 0.75f, 1.0f}, {0.5f, 0.5f, 0.0f}},
        {{0}, {0.00005f}, {0.0f}}, // too light to normalise
    };
    for (const Case& c : cases)
    {
        // The output needs one slot for each state; the function gets a single count for its two
        // inputs and the output.
        std::vector<float> out(c.weights.size());
        ComputeLegacyLayerWeights(c.layers.data(), c.weights.data(), static_cast<int>(c.weights.size()),
                                  out.data());
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-6f)
                << "case of " << c.weights.size() << " states, state " << i;
    }
}

// Fixture with the tree Root/Arm/Hand and Root/Leg, built anew for each test. Most tests put the
// Animation on the root, so curve paths such as "Arm/Hand" are relative to it and the empty path
// means the component's own object.
class LegacyBindingTest : public LegacyAnimationTest
{
  protected:
    void SetUp() override
    {
        LegacyAnimationTest::SetUp();
        // Advance takes an absolute time, not a step. With the clock at 0 when a clip starts,
        // Advance(0.5) samples a clip of speed one at 0.5 s, which is where the expected values
        // below come from.
        SetClock(0.0);
        root = MakeObject("Root");
        arm = MakeObject("Arm", root);
        hand = MakeObject("Hand", arm);
        leg = MakeObject("Leg", root);
    }
    // Compares the target by address and returns the first match, or null. Curves that did not
    // bind have the kind kLegacyBindNone, so they are not found by asking for the kind they were
    // meant to have.
    const LegacyBoundCurve* FindBinding(Animation& animation, int kind, const Object* target)
    {
        for (const LegacyBoundCurve& bound : animation.GetBoundCurves())
            if (bound.GetKind() == kind && bound.target == target)
                return &bound;
        return nullptr;
    }
    // A looping clip that holds the x of the path's position at `x`.
    AnimationClip* HoldX(const char* name, const char* path, float x)
    {
        AnimationClip* clip = MakeClip(name, kWrapModeLoop);
        // Two equal keys are needed to hold a constant value, because a curve with a single key is
        // bound but not applied.
        AddPositionCurve(*clip, path, {{0.0f, Vector3f(x, 0, 0)}, {1.0f, Vector3f(x, 0, 0)}});
        return clip;
    }

    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    GameObject* leg = nullptr;
};

TEST_F(LegacyBindingTest, ClipsAnimatingOnePropertyShareABindingAndBlendByLayer)
{
    AnimationClip* a = HoldX("A", "Arm", 1.0f);
    AnimationClip* b = HoldX("B", "Arm", 3.0f);
    Animation* animation = AddAnimation(root, {a, b});
    animation->Play("A", kPlayModeStopSameLayer);
    // Blend with a fade length of 0 brings B to full weight without stopping A. Both states then
    // sit on layer 0 with weight 1 and are scaled to 0.5 each: 0.5 * 1 + 0.5 * 3 = 2.
    animation->Blend("B", 1.0f, 0.0f);
    Advance(0.1);
    ASSERT_EQ(animation->GetBoundCurves().size(), 1u);
    EXPECT_NEAR(arm->QueryTransform()->GetLocalPosition().x, 2.0f, 1e-5f); // 50/50 within one layer
    animation->GetState("B")->SetLayer(1);
    animation->GetState("B")->SetWeight(0.25f);
    // Clearing the fading flag keeps the fade that Blend set up from driving the weight away from
    // the 0.25 assigned above. The blend is then 0.75 + 0.75 = 1.5.
    animation->GetState("B")->SetFlag(AnimationState::kFading, false);
    Advance(0.2);
    // Layer 1 at 0.25 leaves 0.75 for layer 0.
    EXPECT_NEAR(arm->QueryTransform()->GetLocalPosition().x, 0.25f * 3.0f + 0.75f * 1.0f, 1e-5f);
}

TEST_F(LegacyBindingTest, ACurveWithOneKeyIsNeverApplied)
{
    AnimationClip* clip = MakeClip("Clip", kWrapModeLoop);
    AddPositionCurve(*clip, "Arm", {{0.0f, Vector3f(7, 0, 0)}});
    AddPositionCurve(*clip, "Leg", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
    Animation* animation = AddAnimation(root, {clip});
    // A start value that differs from both the key's 7 and the default position shows that the
    // transform is left alone, not written with the key or reset.
    arm->QueryTransform()->SetLocalPosition(Vector3f(5, 5, 5));
    animation->Play("Clip", kPlayModeStopSameLayer);
    Advance(0.5);
    // The one-key curve still takes a binding, so the size of the list says nothing about how many
    // properties are written.
    EXPECT_EQ(animation->GetBoundCurves().size(), 2u);
    EXPECT_EQ(arm->QueryTransform()->GetLocalPosition(), Vector3f(5, 5, 5));
    EXPECT_NEAR(leg->QueryTransform()->GetLocalPosition().x, 0.5f, 1e-5f);
}

TEST_F(LegacyBindingTest, AFloatCurveFiledUnderATransformPropertyIsNotSampledAsOne)
{
    // A file may hold a float curve of class 4 named like the position curve of the same path:
    // both share the position binding, and only the vector curve drives it.
    AnimationClip* clip = MakeClip("Clip", kWrapModeLoop);
    // The constant 9 lies far from the 0.5 that the position curve gives at half time, so sampling
    // the wrong curve into the shared binding would show at once.
    AddFloatCurve(*clip, "Arm", kTransformClassID, "m_LocalPosition", {{0.0f, 9.0f}, {1.0f, 9.0f}});
    AddPositionCurve(*clip, "Arm", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
    Animation* animation = AddAnimation(root, {clip});
    animation->Play("Clip", kPlayModeStopSameLayer);
    Advance(0.5);
    ASSERT_EQ(animation->GetBoundCurves().size(), 1u);
    EXPECT_EQ(animation->GetBoundCurves()[0].GetKind(), kLegacyBindPosition);
    EXPECT_NEAR(arm->QueryTransform()->GetLocalPosition().x, 0.5f, 1e-5f);
}

// Three curves move three transforms, but only two notifications are expected: a transform below
// another moved one is left out of the list. The change mask is a union over the whole component,
// so it has the rotation bit although the rotated hand is not listed itself.
TEST_F(LegacyBindingTest, EachMovedSubtreeRootIsNotifiedOnceWithTheMaskOfWhatChanged)
{
    AnimationClip* clip = MakeClip("Clip", kWrapModeLoop);
    AddPositionCurve(*clip, "Arm", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
    AddRotationCurve(*clip, "Arm/Hand",
                     {{0.0f, Quaternionf::identity}, {1.0f, Quaternionf(0, 0, 0.7071f, 0.7071f)}});
    AddScaleCurve(*clip, "Leg", {{0.0f, Vector3f(1, 1, 1)}, {1.0f, Vector3f(2, 2, 2)}});
    Animation* animation = AddAnimation(root, {clip});
    animation->Play("Clip", kPlayModeStopSameLayer);
    Advance(0.5);
    // The hand moves with the arm: the arm's notification covers it.
    std::vector<Transform*> affected = animation->GetAffectedTransforms();
    // The order of the list is not part of the contract, so both sides are sorted by address.
    // Comparing whole vectors also catches a duplicate entry or a hand that was listed in addition
    // to its arm.
    std::sort(affected.begin(), affected.end());
    std::vector<Transform*> expected = {arm->QueryTransform(), leg->QueryTransform()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(affected, expected);
    EXPECT_EQ(animation->GetTransformChangeMask(), kPositionChanged | kRotationChanged | kScaleChanged);
    EXPECT_NEAR(leg->QueryTransform()->GetLocalScale().x, 1.5f, 1e-5f);
    // A child below a notified root must still be marked as changed, or code that polls this flag
    // on the hand would miss the movement.
    EXPECT_TRUE(hand->QueryTransform()->GetHasChanged());
}

TEST_F(LegacyBindingTest, RotationsBlendTheShortWayAndACollapsedSumIsTheIdentity)
{
    // The same quarter turn, once with its sign flipped: they blend to that quarter turn.
    const Quaternionf turn(0, 0, 0.7071068f, 0.7071068f);
    AnimationClip* a = MakeClip("A", kWrapModeLoop);
    AddRotationCurve(*a, "Arm", {{0.0f, turn}, {1.0f, turn}});
    AnimationClip* b = MakeClip("B", kWrapModeLoop);
    // A quaternion and its negative describe the same rotation, but added at equal weights they
    // cancel: 0.5 * q + 0.5 * -q = 0. The blend has to flip one sign before it adds, and without
    // that the arm would end up with no usable rotation.
    AddRotationCurve(*b, "Arm", {{0.0f, turn * -1.0f}, {1.0f, turn * -1.0f}});
    Animation* animation = AddAnimation(root, {a, b});
    animation->Play("A", kPlayModeStopSameLayer);
    animation->Blend("B", 1.0f, 0.0f);
    Advance(0.1);
    const Quaternionf blended = arm->QueryTransform()->GetLocalRotation();
    // Either sign of the result is the same rotation, so the test takes the absolute value of the
    // dot product: 1 means equal up to sign.
    EXPECT_NEAR(std::fabs(Dot(blended, turn)), 1.0f, 1e-5f);

    // A quaternion of length zero can't be normalised, since that would divide by zero. The blend
    // has to write the identity in this case.
    AnimationClip* zero = MakeClip("Zero", kWrapModeLoop);
    AddRotationCurve(*zero, "", {{0.0f, Quaternionf(0, 0, 0, 0)}, {1.0f, Quaternionf(0, 0, 0, 0)}});
    // The second component sits on the leg and its clip uses the empty path, so it drives the leg
    // itself. The first component still runs but only turns the arm, so the two don't disturb each
    // other.
    Animation* other = AddAnimation(leg, {zero});
    // The leg starts with a quarter turn, so finding the identity afterwards proves that it was
    // written and not just left from creation.
    leg->QueryTransform()->SetLocalRotation(turn);
    other->Play("Zero", kPlayModeStopSameLayer);
    Advance(0.2);
    EXPECT_EQ(leg->QueryTransform()->GetLocalRotation(), Quaternionf::identity);
}

// With the first state on layer 0, both runs give (0 + 1 + ... + 31 + 31) / 33 = 527 / 33, about
// 15.97. With it on layer 1, its value 0 takes half the weight and the rest share the other half:
// 0.5 * 527 / 32, about 8.23. The two blend paths must agree in either layout.
TEST_F(LegacyBindingTest, TheGeneralBlendOfMoreThanThirtyTwoStatesMatchesTheMaskedOne)
{
    // 33 states, two of them with equal values, against 32 where that value has twice the weight.
    double clock = 0.0;
    // Builds a fresh body for each call, while bodies from earlier calls stay alive. The clock is
    // captured by reference and goes on from call to call, so time never runs backwards for them.
    const auto pose = [this, &clock](int states, bool doubleLast, int layerOfFirst)
    {
        GameObject* body = MakeObject("Body");
        GameObject* limb = MakeObject("Limb", body);
        Animation* animation = AddAnimation(body, {});
        for (int k = 0; k < states; ++k)
        {
            // Counting from 100 gives each name three digits, so sorting by name and sorting by
            // number agree. GetStateAtIndex(k) then means the state with value k in either order.
            const std::string name = "S" + std::to_string(100 + k);
            const float value = k == 32 ? 31.0f : static_cast<float>(k);
            animation->AddClip(*HoldX(name.c_str(), "Limb", value), name, Animation::kWholeClipFirstFrame,
                               Animation::kWholeClipLastFrame, false);
        }
        for (int k = 0; k < states; ++k)
        {
            AnimationState& state = *animation->GetStateAtIndex(k);
            animation->Blend(state, 0.5f, 0.0f);
            // The second Blend replaces the target weight 0.5 of state 31 with 1.0; it does not
            // add to it. That one state then weighs as much as states 31 and 32 together in the
            // run with 33 states.
            if (k == 31 && doubleLast)
                animation->Blend(state, 1.0f, 0.0f);
            if (k == 0)
                state.SetLayer(layerOfFirst);
        }
        clock += 0.1;
        Advance(clock);
        return limb->QueryTransform()->GetLocalPosition().x;
    };
    for (int layerOfFirst : {0, 1})
    {
        SCOPED_TRACE(layerOfFirst);
        const float general = pose(33, false, layerOfFirst);
        const float masked = pose(32, true, layerOfFirst);
        EXPECT_NEAR(general, masked, 1e-4f);
        // Guards against an empty success: if neither run moved its limb, both would return 0 and
        // match.
        EXPECT_GT(general, 0.0f);
    }
}

TEST_F(LegacyBindingTest, TheActiveFlagFieldsAndBlendShapesBind)
{
    Light* light = AddTo<Light>(leg);
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    MeshBlendShapeChannel channel;
    // The channel needs only its name here, because binding looks it up by name and the test reads
    // back the weight, not a deformed mesh. As the sole channel it has index 0.
    channel.name = "Smile";
    channel.frameCount = 0;
    mesh->GetBlendShapeDataForWriting().channels.push_back(channel);
    SkinnedMeshRenderer* skin = AddTo<SkinnedMeshRenderer>(arm);
    skin->SetMesh(mesh);

    AnimationClip* clip = MakeClip("Clip", kWrapModeLoop);
    AddFloatCurve(*clip, "Arm/Hand", kGameObjectClassID, "m_IsActive", {{0.0f, 0.0f}, {1.0f, 0.0f}});
    AddFloatCurve(*clip, "Leg", Light::kClassID, "m_Intensity", {{0.0f, 0.0f}, {1.0f, 4.0f}});
    AddFloatCurve(*clip, "Leg", Light::kClassID, "m_Enabled", {{0.0f, 0.0f}, {1.0f, 0.0f}});
    AddFloatCurve(*clip, "Arm", SkinnedMeshRenderer::kClassID, "blendShape.Smile",
                  {{0.0f, 0.0f}, {1.0f, 100.0f}});
    AddFloatCurve(*clip, "Arm", SkinnedMeshRenderer::kClassID, "blendShape.Frown",
                  {{0.0f, 0.0f}, {1.0f, 1.0f}});
    AddFloatCurve(*clip, "Nowhere", Light::kClassID, "m_Intensity", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    Animation* animation = AddAnimation(root, {clip});
    animation->Play("Clip", kPlayModeStopSameLayer);
    Advance(0.5);

    // At 0.5 s the rising curves are halfway: intensity 0 to 4 gives 2 and the blend shape 0 to
    // 100 gives 50. The active flag and the enabled flag are float curves too, and their value 0
    // turns the target off.
    EXPECT_NE(FindBinding(*animation, kLegacyBindGameObjectActive, hand), nullptr);
    EXPECT_FALSE(hand->IsActive());
    EXPECT_NE(FindBinding(*animation, kLegacyBindFloat, light), nullptr);
    EXPECT_NEAR(light->GetIntensity(), 2.0f, 1e-5f);
    EXPECT_NE(FindBinding(*animation, kLegacyBindBool, light), nullptr);
    EXPECT_FALSE(light->GetEnabled());
    const LegacyBoundCurve* shape = FindBinding(*animation, kLegacyBindBlendShape, skin);
    ASSERT_NE(shape, nullptr);
    // A blend shape binding keeps the channel index in bindType above the lowest four bits, so the
    // shift must give 0 for "Smile".
    EXPECT_EQ(shape->bindType >> 4, 0);
    EXPECT_NEAR(skin->GetBlendShapeWeight(0), 50.0f, 1e-4f);
    // An unknown channel and a missing path stay inert.
    int inert = 0;
    for (const LegacyBoundCurve& bound : animation->GetBoundCurves())
        inert += bound.GetKind() == kLegacyBindNone ? 1 : 0;
    EXPECT_EQ(inert, 2);
    // The renderer refers to the mesh, so it is destroyed first. The mesh was created by the test
    // and has to be deleted by it.
    DestroyObjectImmediate(skin);
    DeleteObjectAndUnpersist(mesh);
}

TEST_F(LegacyBindingTest, MaterialCurvesWriteTheRenderersOwnMaterialCopies)
{
    MeshRenderer* renderer = AddTo<MeshRenderer>(leg);
    Material* shared[2] = {CreateObjectFromCode<Material>(), CreateObjectFromCode<Material>()};
    renderer->SetMaterialCount(2);
    for (int i = 0; i < 2; ++i)
    {
        shared[i]->Reset();
        renderer->SetMaterial(PPtr<Material>(shared[i]), i);
    }
    AnimationClip* clip = MakeClip("Clip", kWrapModeLoop);
    // An index prefix picks the material slot of the renderer at this path, and a name without one
    // goes to slot 0. The alpha curve therefore reaches the second material, while the offset and
    // shininess curves reach the first.
    AddFloatCurve(*clip, "Leg", 21, "[1]._Color.a", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    AddFloatCurve(*clip, "Leg", 21, "_MainTex.offset.y", {{0.0f, 0.0f}, {1.0f, 2.0f}});
    AddFloatCurve(*clip, "Leg", 21, "_Shininess", {{0.0f, 0.0f}, {1.0f, 8.0f}});
    AddFloatCurve(*clip, "Leg", 21, "[5]._Shininess", {{0.0f, 0.0f}, {1.0f, 8.0f}});
    Animation* animation = AddAnimation(root, {clip});
    animation->Play("Clip", kPlayModeStopSameLayer);
    Advance(0.5);
    // The materials are read only after the frame has run, because the first write puts copies
    // into the renderer. Pointers fetched earlier would still be the shared materials, which
    // animation must not change.
    Material* first = renderer->GetMaterial(0).Dereference();
    Material* second = renderer->GetMaterial(1).Dereference();
    ASSERT_NE(first, shared[0]); // instantiated
    ASSERT_NE(second, shared[1]);
    EXPECT_NEAR(second->GetColor(FastPropertyName("_Color").index).a, 0.5f, 1e-5f);
    EXPECT_NEAR(first->GetFloat(FastPropertyName("_Shininess").index), 4.0f, 1e-5f);
    const LegacyBoundCurve* offset = nullptr;
    for (const LegacyBoundCurve& bound : animation->GetBoundCurves())
        if (bound.GetKind() == kLegacyBindMaterialScaleOffset)
            offset = &bound;
    ASSERT_NE(offset, nullptr);
    // Bits 28 and 29 of bindType hold the component, and offset.y is number 3. The cast to
    // unsigned comes before the shift so that the sign bit is not dragged along.
    EXPECT_EQ((static_cast<uint32_t>(offset->bindType) >> 28) & 3u, 3u);
    // Material 5 does not exist: binding succeeds, writing does nothing.
    int materialBindings = 0;
    // This count relies on the order of the kinds: the material kinds must stay at the end, from
    // kLegacyBindMaterialFloat up. The curve for slot 5 is counted as well, which makes four.
    for (const LegacyBoundCurve& bound : animation->GetBoundCurves())
        materialBindings += bound.GetKind() >= kLegacyBindMaterialFloat ? 1 : 0;
    EXPECT_EQ(materialBindings, 4);
    DestroyObjectImmediate(renderer);
    // The two copies made by the renderer are deleted here along with the two shared materials;
    // destroying the renderer does not release them for the test.
    for (Material* material : {shared[0], shared[1], first, second})
        DeleteObjectAndUnpersist(material);
}

TEST_F(LegacyBindingTest, DestroyingAnAnimatedChildRebindsAndItsCurvesGoInert)
{
    AnimationClip* clip = MakeClip("Clip", kWrapModeLoop);
    AddPositionCurve(*clip, "Arm/Hand", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
    AddPositionCurve(*clip, "Leg", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(0, 1, 0)}});
    Animation* animation = AddAnimation(root, {clip});
    animation->Play("Clip", kPlayModeStopSameLayer);
    Advance(0.25);
    EXPECT_NE(FindBinding(*animation, kLegacyBindPosition, hand->QueryTransform()), nullptr);
    // The position binding points at this object's transform. The next frame must rebind before it
    // writes, or it would write through a pointer to a destroyed transform.
    DestroyObjectImmediate(hand);
    Advance(0.5);
    EXPECT_EQ(animation->GetBoundCurves().size(), 2u);
    // The lost curve keeps its place in the list and only changes its kind to none. Which of the
    // two entries that is depends on the binding order, so the test accepts either.
    EXPECT_EQ(animation->GetBoundCurves()[0].GetKind() == kLegacyBindNone ||
                  animation->GetBoundCurves()[1].GetKind() == kLegacyBindNone,
              true);
    EXPECT_NEAR(leg->QueryTransform()->GetLocalPosition().y, 0.5f, 1e-5f);
}
} // namespace
