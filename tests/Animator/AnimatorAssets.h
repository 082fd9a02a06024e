#pragma once
// Assets the animator tests play: a generic clip with root motion (and a child's position), a
// one-state controller over it with any number of layers, and two rigs (a root-motion bone, a
// human figure). Each comes owned: destroyed at once when it goes.
#include "Runtime/Animation/AnimationClip.h"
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
#include "Runtime/Objects/DestroyObject.h"
#include "tests/Animator/ControllerFixture.h"
#include "tests/Animator/HumanFigure.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace animatorassets
{
using namespace kinara;

struct Deleter
{
    void operator()(Object* object) const { DestroyObjectImmediate(object); }
};
template <class T> using Owned = std::unique_ptr<T, Deleter>;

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
    Owned<AnimationClip> clip = Make<AnimationClip>(name);
    clip->SetAnimationType(AnimationClip::kGeneric);
    memory::Allocator& a = clip->GetMuscleClipAllocator();
    ClipMuscleConstant* muscle = memory::Construct<ClipMuscleConstant>(a);
    muscle->m_LoopTime = true;
    muscle->m_StopTime = 1.0f;
    muscle->m_MotionStopX.t = float4(0.0f, 0.0f, 1.0f, 0.0f);
    Clip* data = memory::Construct<Clip>(a);
    // Per frame the child's position (when it has the curve), then the seven motion curves.
    const uint32_t first = withChildCurve ? 3 : 0;
    const uint32_t curves = first + 7;
    std::vector<float> frames;
    for (float z : {0.0f, 1.0f})
    {
        if (withChildCurve)
            frames.insert(frames.end(), {4.0f, 5.0f, 6.0f});
        frames.insert(frames.end(), {0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f, 1.0f});
    }
    float* samples = static_cast<float*>(a.Allocate(frames.size() * sizeof(float), 4));
    std::memcpy(samples, frames.data(), frames.size() * sizeof(float));
    data->m_DenseClip.m_FrameCount = 2;
    data->m_DenseClip.m_CurveCount = curves;
    data->m_DenseClip.m_SampleRate = 1.0f;
    data->m_DenseClip.m_SampleArrayCount = static_cast<uint32_t>(frames.size());
    data->m_DenseClip.m_SampleArray.Set(samples);
    AnimationClipBindingConstant bindings;
    if (withChildCurve)
    {
        GenericBinding binding;
        binding.path = NameHash("Child");
        binding.attribute = kBindTransformPosition;
        binding.classID = kTransformBindingClassID;
        bindings.genericBindings.push_back(binding);
    }
    for (uint32_t k = 0; k < 7; ++k)
        muscle->m_IndexArray[muscleclip::kMotionT + k] = int32_t(first + k);
    muscle->m_Clip.Set(data);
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
    for (bool ik : ikPass)
    {
        LayerConstant* layer = CreateLayerConstant(0, 0, a);
        layer->m_BodyMask = {0xFFFFFFFFu, 0x07FFFFFFu};
        layer->m_IKPass = ik;
        layers.push_back(layer);
    }
    ValueArrayConstant* parameters = nullptr;
    ValueArray* defaults = nullptr;
    controllerfixture::Parameters(a, parameters, defaults);
    ControllerConstant* constant = CreateControllerConstant(
        static_cast<uint32_t>(layers.size()), layers.data(), 1, &machine, parameters, defaults, a);
    controller->SetController(constant);
    const uint32_t slots = AssignLeafIndexOffsets(*constant);
    controller->GetClipList().assign(slots, PPtr<AnimationClip>(&clip));
    controller->FinishLoading(0);
    return controller;
}

// A rig without skeleton whose root motion bone is node 0: generic root motion.
inline Owned<Avatar> RootMotionAvatar()
{
    Owned<Avatar> avatar = Make<Avatar>("Mover");
    avatar->SetAsset(CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, 0, xform(),
                                          avatar->GetAllocator()));
    return avatar;
}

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

} // namespace animatorassets
