/*
 * Builds small animation assets in code, so that a test can play a controller without loading
 * anything from disk. Make creates an engine object inside an owner, and each builder then
 * allocates its constants from that object's own allocator and hands them over with a setter. A
 * clip goes into PlayController, and the controller and an avatar then go to an animator.
 * HumanoidAssets runs this whole chain once, and MakeHumanoid can build many hierarchies from the
 * one result. The assets must stay alive while an animator plays them.
 */
#pragma once
// Assets the animator tests play: a generic clip with root motion (and a child's position), a
// one-state controller over it with any number of layers, two rigs (a root-motion bone, a
// human figure), and a full humanoid playing a muscle clip. Each comes owned: destroyed at once when it goes.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/GenericBinding.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/HumanBuilder.h"
#include "Runtime/Animator/Kinara/MuscleCurveNames.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Animator/ControllerFixture.h"
#include "tests/Animator/HumanFigure.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace animatorassets
{
using namespace kinara;

// Makes unique_ptr destroy through the object system instead of with delete. Local assets go in
// the reverse order of their declaration, so a clip declared before its controller outlives it.
struct Deleter
{
    void operator()(Object* object) const { DestroyObjectImmediate(object); }
};
template <class T> using Owned = std::unique_ptr<T, Deleter>;

// The new object belongs to its owner before anything else touches it, so every way out of a
// builder destroys it.
template <class T> inline Owned<T> Make(const char* name)
{
    Owned<T> object(CreateObjectFromCode<T>());
    object->SetName(name);
    return object;
}

// A looping clip of length 1 s whose root motion moves 1 along z per cycle (dense frames of the
// seven motion curves), and optionally a constant position of the child "Child".
inline Owned<AnimationClip> MotionClip(const char* name, bool withChildCurve)
{
    // The constants below come from this clip's allocator, so they belong with the clip and not
    // with the test.
    Owned<AnimationClip> clip = Make<AnimationClip>(name);
    clip->SetAnimationType(AnimationClip::kGeneric);
    memory::Allocator& a = clip->GetMuscleClipAllocator();
    ClipMuscleConstant* muscle = memory::Construct<ClipMuscleConstant>(a);
    muscle->m_LoopTime = true;
    muscle->m_StopTime = 1.0f;
    // The motion's pose at the stop time, equal to the z of 1 in the last frame. A loop needs it
    // to carry on from the end of one cycle into the next.
    muscle->m_MotionStopX.t = float4(0.0f, 0.0f, 1.0f, 0.0f);
    Clip* data = memory::Construct<Clip>(a);
    // Per frame the child's position (when it has the curve), then the seven motion curves.
    const uint32_t first = withChildCurve ? 3 : 0;
    // 7 curves without the child and 10 with it, so the two frames hold 14 or 20 samples.
    const uint32_t curves = first + 7;
    std::vector<float> frames;
    for (float z : {0.0f, 1.0f})
    {
        if (withChildCurve)
            frames.insert(frames.end(), {4.0f, 5.0f, 6.0f});
        // Three position values, then a rotation of 0, 0, 0, 1, which is the identity. Only z
        // differs between the frames: 0 at the start, 1 at the end.
        frames.insert(frames.end(), {0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f, 1.0f});
    }
    float* samples = static_cast<float*>(a.Allocate(frames.size() * sizeof(float), 4));
    std::memcpy(samples, frames.data(), frames.size() * sizeof(float));
    // Two frames at one frame a second lie at 0 s and 1 s, so sampling at 0.25 s gives z = 0.25.
    data->m_DenseClip.m_FrameCount = 2;
    data->m_DenseClip.m_CurveCount = curves;
    data->m_DenseClip.m_SampleRate = 1.0f;
    data->m_DenseClip.m_SampleArrayCount = static_cast<uint32_t>(frames.size());
    data->m_DenseClip.m_SampleArray.Set(samples);
    AnimationClipBindingConstant bindings;
    if (withChildCurve)
    {
        // One position binding covers three curves, x, y and z. They come first in each frame,
        // which is why the motion curves start at 3 when the child is animated.
        GenericBinding binding;
        binding.path = NameHash("Child");
        binding.attribute = kBindTransformPosition;
        binding.classID = kTransformBindingClassID;
        bindings.genericBindings.push_back(binding);
    }
    // Maps each motion curve to its column in the frame. With the child, motion z is column 3 + 2
    // = 5, and the last frame 4, 5, 6, 0, 0, 1, ... holds 1 there.
    for (uint32_t k = 0; k < 7; ++k)
        muscle->m_IndexArray[muscleclip::kMotionT + k] = int32_t(first + k);
    muscle->m_Clip.Set(data);
    // Allocate gives raw memory, so each delta is constructed in place. There is one for each
    // dense curve.
    ValueDelta* deltas = static_cast<ValueDelta*>(a.Allocate(sizeof(ValueDelta) * curves, 4));
    for (uint32_t i = 0; i < curves; ++i)
        new (&deltas[i]) ValueDelta();
    muscle->m_ValueArrayDeltaCount = curves;
    muscle->m_ValueArrayDelta.Set(deltas);
    clip->SetMuscleClip(muscle, 256, bindings);
    return clip;
}

// One state playing clip 0 on each of `layers` layers; ikPass gives each layer's IK flag.
inline Owned<AnimatorController> PlayController(AnimationClip& clip, const std::vector<bool>& ikPass = {true})
{
    Owned<AnimatorController> controller = Make<AnimatorController>("Play");
    memory::Allocator& a = controller->GetAllocator();
    BlendTreeConstant* tree = CreateSingleClipBlendTree(0, a);
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, &tree, 1, NameHash("Play"), 0, 0, true, a);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, a);
    std::vector<LayerConstant*> layers;
    // The size of ikPass is the number of layers. The layers are created alike and differ only in
    // the IK flag.
    for (bool ik : ikPass)
    {
        LayerConstant* layer = CreateLayerConstant(0, 0, a);
        layer->m_BodyMask = {0xFFFFFFFFu, 0x07FFFFFFu};
        layer->m_IKPass = ik;
        layers.push_back(layer);
    }
    // Both go through the fixture's Parameters before CreateControllerConstant takes them.
    ValueArrayConstant* parameters = nullptr;
    ValueArray* defaults = nullptr;
    controllerfixture::Parameters(a, parameters, defaults);
    ControllerConstant* constant = CreateControllerConstant(
        static_cast<uint32_t>(layers.size()), layers.data(), 1, &machine, parameters, defaults, a);
    controller->SetController(constant);
    // The returned count sizes the clip list, and every slot gets the same clip. The list is
    // therefore filled after the offsets are assigned and before FinishLoading.
    const uint32_t slots = AssignLeafIndexOffsets(*constant);
    controller->GetClipList().assign(slots, PPtr<AnimationClip>(&clip));
    controller->FinishLoading(0);
    return controller;
}

// A rig without skeleton whose root motion bone is node 0: generic root motion.
inline Owned<Avatar> RootMotionAvatar()
{
    Owned<Avatar> avatar = Make<Avatar>("Mover");
    // With no skeleton, pose or human given, the index 0 is what sets this avatar apart; the human
    // avatars pass -1 there.
    avatar->SetAsset(CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, 0, xform(),
                                          avatar->GetAllocator()));
    return avatar;
}

// The human description is derived from the figure's rig, pose and bone map. All of it lives in
// the avatar's allocator, so one avatar can be dropped without touching another.
inline Owned<Avatar> HumanAvatar()
{
    Owned<Avatar> avatar = Make<Avatar>("Human");
    memory::Allocator& a = avatar->GetAllocator();
    const HumanFigure figure = MakeHumanFigure(a);
    std::string reason;
    Human* human = CreateHumanFromRig(*figure.rig, *figure.pose, figure.map, a, reason);
    avatar->SetAsset(
        CreateAvatarConstant(figure.rig, figure.pose, figure.pose, human, nullptr, -1, xform(), a));
    return avatar;
}

// The humanoid: a 55-node rig, its avatar, and a looping muscle clip over every body and finger
// muscle (dense, 30 frames a second) played by one layer with an IK pass.
struct HumanoidAssets
{
    // Members are destroyed in reverse order, so the controller goes before the clip it plays, and
    // the avatar goes last.
    Owned<Avatar> avatar;
    Owned<AnimationClip> clip;
    Owned<AnimatorController> controller;
    // Only the last segment of each path, used as the name of the bone's object.
    std::vector<std::string> paths;
    // Index of each node's parent in these same arrays.
    std::vector<int> parents;
    std::vector<kinara::float4> positions;

    HumanoidAssets()
    {
        avatar = Make<Avatar>("Humanoid");
        memory::Allocator& a = avatar->GetAllocator();
        const HumanFigure figure = MakeHumanFigure(a, true, true);
        std::string reason;
        Human* human = CreateHumanFromRig(*figure.rig, *figure.pose, figure.map, a, reason);
        avatar->SetAsset(
            CreateAvatarConstant(figure.rig, figure.pose, figure.pose, human, nullptr, -1, xform(), a));
        for (uint32_t i = 0; i < figure.rig->m_Count; ++i)
        {
            const std::string& path = figure.paths[i];
            // "Hips/Spine" becomes "Spine". Without a slash rfind gives npos, and npos + 1 wraps
            // to 0, so the whole string is kept.
            paths.push_back(path.substr(path.rfind('/') + 1));
            parents.push_back(figure.rig->m_Node[i].m_ParentId);
            positions.push_back(figure.pose->m_X[i].t);
        }

        clip = Make<AnimationClip>("HumanMove");
        clip->SetAnimationType(AnimationClip::kHumanoid);
        memory::Allocator& ca = clip->GetMuscleClipAllocator();
        ClipMuscleConstant* muscle = memory::Construct<ClipMuscleConstant>(ca);
        muscle->m_LoopTime = true;
        muscle->m_StopTime = 1.0f;
        // Entry c names the muscle curve that dense column c drives: seven root values, then the
        // body muscles, then left and right finger muscles in turn.
        std::vector<int> curves;
        for (int k = 0; k < 7; ++k)
            curves.push_back(muscleclip::kRootT + k);
        for (int k = 0; k < human::kMuscleCount; ++k)
            curves.push_back(muscleclip::kMuscleCurves + k);
        for (int k = 0; k < human::kHandMuscleCount; ++k)
        {
            curves.push_back(muscleclip::kLeftFingerCurves + k);
            curves.push_back(muscleclip::kRightFingerCurves + k);
        }
        // 31 frames at 30 a second span exactly 1 s, the stop time, with both ends included.
        constexpr uint32_t kFrames = 31;
        std::vector<float> samples;
        for (uint32_t f = 0; f < kFrames; ++f)
            for (size_t c = 0; c < curves.size(); ++c)
            {
                const int curve = curves[c];
                const float t = float(f) / float(kFrames - 1);
                // Shifting the phase by c gives the curves different values in the same frame. At
                // t = 1 the sine is back where it began, so the loop closes without a jump.
                float value = 0.4f * std::sin(6.2831853f * t + float(c));
                // The root stays at height 1 with the identity rotation; its other values are 0.
                if (curve == muscleclip::kRootT + 1)
                    value = 1.0f;
                else if (curve >= muscleclip::kRootT && curve < muscleclip::kRootT + 7)
                    value = curve == muscleclip::kRootT + 6 ? 1.0f : 0.0f;
                samples.push_back(value);
            }
        Clip* data = memory::Construct<Clip>(ca);
        float* stored = static_cast<float*>(ca.Allocate(samples.size() * sizeof(float), 4));
        std::copy(samples.begin(), samples.end(), stored);
        data->m_DenseClip.m_FrameCount = int32_t(kFrames);
        data->m_DenseClip.m_CurveCount = uint32_t(curves.size());
        data->m_DenseClip.m_SampleRate = 30.0f;
        data->m_DenseClip.m_SampleArrayCount = uint32_t(samples.size());
        data->m_DenseClip.m_SampleArray.Set(stored);
        // The inverse of curves: column 7, the first after the root values, is entered under
        // kMuscleCurves + 0.
        for (size_t c = 0; c < curves.size(); ++c)
            muscle->m_IndexArray[curves[c]] = int32_t(c);
        muscle->m_Clip.Set(data);
        ValueDelta* deltas = static_cast<ValueDelta*>(ca.Allocate(sizeof(ValueDelta) * curves.size(), 4));
        for (size_t c = 0; c < curves.size(); ++c)
            new (&deltas[c]) ValueDelta();
        muscle->m_ValueArrayDeltaCount = uint32_t(curves.size());
        muscle->m_ValueArrayDelta.Set(deltas);
        clip->SetMuscleClip(muscle, 4096, AnimationClipBindingConstant());
        controller = PlayController(*clip, {true});
    }
};

// One humanoid of the assets: the rig's hierarchy below a new root "Humanoid", with an animator
// playing them; destroying the root destroys it all.
inline Animator* MakeHumanoid(HumanoidAssets& assets, GameObject*& root)
{
    root = CreateGameObjectWithComponents("Humanoid", {"Transform", nullptr});
    // The new root object stands for rig node 0, so the loop starts at node 1.
    std::vector<Transform*> nodes{root->QueryTransform()};
    for (size_t b = 1; b < assets.paths.size(); ++b)
    {
        GameObject* bone = CreateGameObjectWithComponents(assets.paths[b].c_str(), {"Transform", nullptr});
        Transform* transform = bone->QueryTransform();
        // A parent must come before its children in the rig, because nodes holds only the
        // transforms made so far. The local position is set after this, relative to the new
        // parent.
        transform->SetParent(nodes[size_t(assets.parents[b])], 0);
        const float4& t = assets.positions[b];
        transform->SetLocalPosition(Vector3f(t.x, t.y, t.z));
        nodes.push_back(transform);
    }
    std::string error;
    // The animator comes after the bones, so the hierarchy is complete when EnsureMemory builds
    // its records.
    Animator* animator = static_cast<Animator*>(AddComponent(*root, Animator::kClassID, nullptr, error));
    animator->SetAvatar(assets.avatar.get());
    animator->SetRuntimeAnimatorController(assets.controller.get());
    animator->EnsureMemory();
    return animator;
}

} // namespace animatorassets
