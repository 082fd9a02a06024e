// A full animator update (evaluation and output pass) of 1 to 1,000 animators through the
// animator manager on 0, 1, 3 and 7 workers, against the same per-animator steps called by a
// plain serial loop without the manager in the same run. Each animator plays two layers over a
// machine whose Walk state is a 1D tree of three clips, 30 bones of positions and rotations,
// written back to a hierarchy of its own. Counters: animators x frames per second (items), bones
// per millisecond, and the job groups one update opens.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/StreamedClip.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Animator/ControllerFixture.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace managerbench
{
constexpr uint32_t kBones = 30;
constexpr uint32_t kCurves = kBones * 7;
constexpr float kFrame = 1.0f / 30.0f;

// The clips and the controller, shared by every animator.
struct SharedAssets
{
    std::vector<std::vector<uint32_t>> words;
    std::vector<AnimationClip*> clips;
    AnimatorController* controller = nullptr;

    SharedAssets()
    {
        using namespace kinara;
        using namespace controllerfixture;
        controller = CreateObjectFromCode<AnimatorController>();
        memory::Allocator& a = controller->GetAllocator();
        ConditionConstant* fast = Condition(a, kConditionGreater, NameHash("Speed"), 0.1f);
        TransitionConstant* toWalk = CreateTransitionConstant(&fast, 1, 1, 0.25f, 0.0f, true, a);
        BlendTreeConstant* idle[] = {CreateSingleClipBlendTree(0, a), CreateSingleClipBlendTree(0, a)};
        BlendTreeConstant* walk[] = {LeafTree(a, 3, 1), LeafTree(a, 3, 1)};
        StateConstant* states[] = {CreateStateConstant(&toWalk, 1, 1.0f, true, false, 0.0f, idle, 2,
                                                       NameHash("Idle"), 0, 0, true, a),
                                   CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, walk, 2,
                                                       NameHash("Walk"), 0, 0, true, a)};
        StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 2, a);
        LayerConstant* layers[] = {CreateLayerConstant(0, 0, a), CreateLayerConstant(0, 1, a)};
        layers[0]->m_DefaultWeight = 1.0f;
        layers[1]->m_DefaultWeight = 0.5f;
        ValueArrayConstant* parameters = nullptr;
        ValueArray* defaults = nullptr;
        Parameters(a, parameters, defaults);
        // Speed 0.5: in Walk between its first two clips once the transition is done.
        defaults->m_FloatValues[0] = 0.5f;
        ControllerConstant* constant =
            CreateControllerConstant(2, layers, 1, &machine, parameters, defaults, a);
        controller->SetController(constant);
        const uint32_t slots = AssignLeafIndexOffsets(*constant);

        AnimationClipBindingConstant bindings;
        for (uint32_t b = 0; b < kBones; ++b)
            for (uint32_t attribute : {uint32_t(kBindTransformPosition), uint32_t(kBindTransformRotation)})
            {
                GenericBinding binding;
                binding.path = NameHash(("Bone" + std::to_string(b)).c_str());
                binding.attribute = attribute;
                binding.classID = kTransformBindingClassID;
                bindings.genericBindings.push_back(binding);
            }
        words.resize(slots);
        for (uint32_t s = 0; s < slots; ++s)
        {
            std::vector<StreamedFrame> frames;
            for (int f = 0; f <= 30; ++f)
            {
                StreamedFrame frame{float(f) / 30.0f, {}};
                for (uint32_t c = 0; c < kCurves; ++c)
                    frame.keys.push_back(
                        {c, {0.001f * float(c), -0.5f, 0.1f * float(s), c % 7 == 6 ? 1.0f : 0.0f}});
                frames.push_back(frame);
            }
            frames.push_back({std::numeric_limits<float>::infinity(), {}});
            words[s] = EncodeStreamedClipFrames(frames);
            AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
            clip->SetAnimationType(AnimationClip::kGeneric);
            memory::Allocator& ca = clip->GetMuscleClipAllocator();
            ClipMuscleConstant* muscle = memory::Construct<ClipMuscleConstant>(ca);
            Clip* curves = memory::Construct<Clip>(ca);
            curves->m_StreamedClip.data.Set(words[s].data());
            curves->m_StreamedClip.dataCount = uint32_t(words[s].size());
            curves->m_StreamedClip.curveCount = kCurves;
            muscle->m_Clip.Set(curves);
            muscle->m_LoopTime = true;
            clip->SetMuscleClip(muscle, 4096, bindings);
            clips.push_back(clip);
        }
        for (AnimationClip* clip : clips)
            controller->GetClipList().push_back(PPtr<AnimationClip>(clip));
        controller->FinishLoading(0);
    }
};

// Made once and kept to the end of the process, past the object core's shutdown.
SharedAssets& Assets()
{
    static SharedAssets* assets = new SharedAssets();
    return *assets;
}

// n animated figures, each a root with 30 bones below it.
struct Crowd
{
    std::vector<GameObject*> roots;
    std::vector<Animator*> animators;

    explicit Crowd(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            GameObject* root = CreateGameObjectWithComponents("Figure", {"Transform", nullptr});
            for (uint32_t b = 0; b < kBones; ++b)
            {
                GameObject* bone = CreateGameObjectWithComponents(("Bone" + std::to_string(b)).c_str(),
                                                                  {"Transform", nullptr});
                bone->QueryTransform()->SetParent(root->QueryTransform());
            }
            std::string error;
            Animator* animator =
                static_cast<Animator*>(AddComponent(*root, Animator::kClassID, nullptr, error));
            animator->SetRuntimeAnimatorController(Assets().controller);
            animator->EnsureMemory();
            roots.push_back(root);
            animators.push_back(animator);
        }
    }
    ~Crowd()
    {
        for (GameObject* root : roots)
            DestroyObjectImmediate(root);
    }
};

void SetCounters(benchmark::State& state, int animators, uint64_t groups)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * animators);
    state.counters["bones/ms"] = benchmark::Counter(double(state.iterations()) * animators * kBones / 1000.0,
                                                    benchmark::Counter::kIsRate);
    state.counters["groups/update"] =
        state.iterations() > 0 ? double(groups) / double(state.iterations()) : 0.0;
}
} // namespace managerbench

// range(0) animators, range(1) workers.
static void BM_AnimatorManagerUpdate(benchmark::State& state)
{
    const int n = int(state.range(0));
    AnimatorManager& manager = *GetAnimatorManager();
    std::unique_ptr<JobScheduler> scheduler =
        std::make_unique<JobScheduler>(int(state.range(1)), kJobSchedulerGroupCount);
    manager.SetJobScheduler(scheduler.get());
    managerbench::Crowd crowd(n);
    const uint64_t before = manager.GetJobGroupCount();
    for (auto _ : state)
    {
        const std::vector<Animator*> list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), managerbench::kFrame, true, false,
                                managerbench::kFrame);
        manager.UpdateAnimators(list.data(), list.size(), managerbench::kFrame, false, true,
                                managerbench::kFrame);
    }
    managerbench::SetCounters(state, n, manager.GetJobGroupCount() - before);
    manager.SetJobScheduler(nullptr, false);
}

// The same steps per animator, one after another, without the manager's lists and job groups.
static void BM_AnimatorSerialLoop(benchmark::State& state)
{
    const int n = int(state.range(0));
    managerbench::Crowd crowd(n);
    for (auto _ : state)
    {
        for (Animator* animator : crowd.animators)
        {
            animator->SetEvaluationDeltaTime(managerbench::kFrame);
            Animator::EvaluateControllerJob(animator);
            animator->SetWorkspaceFlags(false, true);
            Animator::OutputPoseJob(animator);
            animator->WriteOutput();
        }
    }
    managerbench::SetCounters(state, n, 0);
}

BENCHMARK(BM_AnimatorManagerUpdate)
    ->ArgsProduct({{1, 10, 100, 1000}, {0, 1, 3, 7}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_AnimatorSerialLoop)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
