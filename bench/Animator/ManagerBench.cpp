// A full animator update (evaluation and output pass) of 1 to 1,000 animators through the
// animator manager on 0, 1, 3 and 7 workers, against the same per-animator steps called by a
// plain serial loop without the manager in the same run. Two kinds of figure: generic, two
// layers over a machine whose Walk state is a 1D tree of three clips, 30 bones of positions and
// rotations written back to a hierarchy of its own; humanoid, a 55-node human rig (face and
// fingers) playing a muscle clip on one layer with an IK pass. Counters: animators x frames per
// second (items), bones per millisecond, the job groups one update opens and, from one worker
// on, the speed-up over one worker (its run of the same kind and count comes first); and the
// curves against the same steps on freshly started threads (see RunManagerUpdate). Last, the
// cost of the groups' barriers alone: updates of an empty list with and without a scheduler.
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
#include "bench/AimCounters.h"
#include "tests/Animator/AnimatorAssets.h"
#include "tests/Animator/ControllerFixture.h"
#include "tests/Animator/HumanFigure.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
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

// Made once and kept to the end of the process, past the object core's shutdown.
animatorassets::HumanoidAssets& Humans()
{
    static animatorassets::HumanoidAssets* assets = new animatorassets::HumanoidAssets();
    return *assets;
}

// n humanoids, each the 55-node hierarchy below its animator.
struct HumanCrowd
{
    std::vector<GameObject*> roots;
    std::vector<Animator*> animators;

    explicit HumanCrowd(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            GameObject* root = nullptr;
            animators.push_back(animatorassets::MakeHumanoid(Humans(), root));
            roots.push_back(root);
        }
    }
    ~HumanCrowd()
    {
        for (GameObject* root : roots)
            DestroyObjectImmediate(root);
    }
};

void SetCounters(benchmark::State& state, int animators, uint64_t groups, uint32_t bones = kBones)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * animators);
    state.counters["bones/ms"] = benchmark::Counter(double(state.iterations()) * animators * bones / 1000.0,
                                                    benchmark::Counter::kIsRate);
    state.counters["groups/update"] =
        state.iterations() > 0 ? double(groups) / double(state.iterations()) : 0.0;
}
// Seconds an update took with one worker, by kind and animator count: the speed-up's base.
std::map<std::pair<bool, int>, double>& OneWorkerSeconds()
{
    static std::map<std::pair<bool, int>, double> seconds;
    return seconds;
}

// The manager's update spread over threads started for it: each phase of job bodies in
// contiguous spans (the calling thread takes the first), joined before the main-thread steps
// that follow it, in the manager's order: the evaluation, then animation events and root
// motion; the output jobs (human pose, IK and pose per IK layer, the final output), then the
// write-back and recording. No script listens for the IK message here, so the per-layer flags
// are set inside the spans.
template <class Body> void OnFreshThreads(const std::vector<Animator*>& animators, int threads, Body body)
{
    const size_t count = animators.size();
    auto span = [&](size_t t)
    {
        const size_t end = count * (t + 1) / size_t(threads);
        for (size_t i = count * t / size_t(threads); i < end; ++i)
            body(animators[i]);
    };
    std::vector<std::thread> started;
    for (int t = 1; t < threads; ++t)
        started.emplace_back(span, size_t(t));
    span(0);
    for (std::thread& thread : started)
        thread.join();
}

void UpdateOnFreshThreads(const std::vector<Animator*>& animators, int threads)
{
    OnFreshThreads(animators, threads,
                   [](Animator* animator)
                   {
                       animator->SetEvaluationDeltaTime(kFrame);
                       Animator::EvaluateControllerJob(animator);
                   });
    for (Animator* animator : animators)
        animator->FireAnimationEvents();
    for (Animator* animator : animators)
        animator->ApplyRootMotion();
    for (Animator* animator : animators)
    {
        animator->SetWorkspaceFlags(animator->IsHuman(), true);
        animator->DropTransformNotices();
    }
    OnFreshThreads(animators, threads,
                   [](Animator* animator)
                   {
                       if (animator->IsHuman())
                       {
                           Animator::HumanPoseJob(animator);
                           Animator::IKJob(animator);
                           Animator::OutputPoseJob(animator);
                           for (uint32_t layer = 0; layer < animator->GetLayerCount(); ++layer)
                           {
                               const bool pass = animator->LayerHasIKPass(layer);
                               animator->SetWorkspaceFlags(pass, pass);
                               Animator::IKJob(animator);
                               Animator::OutputPoseJob(animator);
                           }
                       }
                       Animator::FinalOutputJob(animator);
                   });
    for (Animator* animator : animators)
    {
        animator->WriteOutput();
        animator->RecordFrame(kFrame);
    }
}

// Each iteration times the manager's update, then the same update on fresh threads (as many as
// the workers, plus the calling thread) and on the calling thread alone: "speedup" and
// "fresh_speedup" are the one-thread time over the manager's and over the fresh threads',
// "ratio" the manager's time over the fresh threads' (aim: no slower).
template <class CrowdType> void RunManagerUpdate(benchmark::State& state, bool human, uint32_t bones)
{
    using Clock = std::chrono::steady_clock;
    const int n = int(state.range(0));
    const int workers = int(state.range(1));
    AnimatorManager& manager = *GetAnimatorManager();
    std::unique_ptr<JobScheduler> scheduler =
        std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount);
    manager.SetJobScheduler(scheduler.get());
    CrowdType crowd(n);
    const uint64_t before = manager.GetJobGroupCount();
    double ours = 0.0, fresh = 0.0, alone = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        const std::vector<Animator*> list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), kFrame, true, false, kFrame);
        manager.UpdateAnimators(list.data(), list.size(), kFrame, false, true, kFrame);
        const Clock::time_point t1 = Clock::now();
        UpdateOnFreshThreads(crowd.animators, workers + 1);
        const Clock::time_point t2 = Clock::now();
        UpdateOnFreshThreads(crowd.animators, 1);
        const Clock::time_point t3 = Clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        fresh += std::chrono::duration<double>(t2 - t1).count();
        alone += std::chrono::duration<double>(t3 - t2).count();
    }
    const uint64_t groups = manager.GetJobGroupCount() - before;
    SetCounters(state, n, groups, bones);
    const double perUpdate = ours / double(state.iterations() > 0 ? state.iterations() : 1);
    const std::pair<bool, int> key{human, n};
    if (workers == 1)
        OneWorkerSeconds()[key] = perUpdate;
    const auto base = OneWorkerSeconds().find(key);
    if (workers >= 1 && base != OneWorkerSeconds().end() && perUpdate > 0.0)
        state.counters["speed-up"] = base->second / perUpdate;
    if (ours > 0.0 && fresh > 0.0)
    {
        state.counters["speedup"] = alone / ours;
        state.counters["fresh_speedup"] = alone / fresh;
        ReportRatioAndAim(state, ours / fresh, 1.0);
    }
    manager.SetJobScheduler(nullptr, false);
}
} // namespace managerbench

// range(0) animators, range(1) workers.
static void BM_AnimatorManagerUpdate(benchmark::State& state)
{
    managerbench::RunManagerUpdate<managerbench::Crowd>(state, false, managerbench::kBones);
}

static void BM_AnimatorManagerUpdateHumanoid(benchmark::State& state)
{
    managerbench::RunManagerUpdate<managerbench::HumanCrowd>(state, true,
                                                             uint32_t(managerbench::Humans().paths.size()));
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

// An update of an empty list: its two groups (evaluation, output) opened and completed empty, on
// range(0) workers; range(0) = -1 runs the same update without a scheduler, the peer whose
// difference is the barriers' cost.
static void BM_AnimatorEmptyUpdateBarriers(benchmark::State& state)
{
    AnimatorManager& manager = *GetAnimatorManager();
    const int workers = int(state.range(0));
    std::unique_ptr<JobScheduler> scheduler =
        workers >= 0 ? std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount) : nullptr;
    manager.SetJobScheduler(scheduler.get());
    const uint64_t before = manager.GetJobGroupCount();
    for (auto _ : state)
    {
        manager.UpdateAnimators(nullptr, 0, managerbench::kFrame, true, false, managerbench::kFrame);
        manager.UpdateAnimators(nullptr, 0, managerbench::kFrame, false, true, managerbench::kFrame);
    }
    const uint64_t groups = manager.GetJobGroupCount() - before;
    state.SetItemsProcessed(int64_t(groups));
    state.counters["groups/update"] =
        state.iterations() > 0 ? double(groups) / double(state.iterations()) : 0.0;
    manager.SetJobScheduler(nullptr, false);
}

// The same steps for the humanoids, with the output pass's human jobs and the IK layer's.
static void BM_AnimatorSerialLoopHumanoid(benchmark::State& state)
{
    const int n = int(state.range(0));
    managerbench::HumanCrowd crowd(n);
    for (auto _ : state)
    {
        for (Animator* animator : crowd.animators)
        {
            animator->SetEvaluationDeltaTime(managerbench::kFrame);
            Animator::EvaluateControllerJob(animator);
            animator->SetWorkspaceFlags(true, true);
            Animator::HumanPoseJob(animator);
            Animator::IKJob(animator);
            Animator::OutputPoseJob(animator);
            animator->SetWorkspaceFlags(true, true);
            Animator::IKJob(animator);
            Animator::OutputPoseJob(animator);
            animator->WriteOutput();
        }
    }
    managerbench::SetCounters(state, n, 0, uint32_t(managerbench::Humans().paths.size()));
}

BENCHMARK(BM_AnimatorManagerUpdate)
    ->ArgsProduct({{1, 10, 100, 1000}, {0, 1, 3, 7}})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(BM_AnimatorManagerUpdateHumanoid)
    ->ArgsProduct({{1, 10, 100, 1000}, {0, 1, 3, 7}})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(BM_AnimatorEmptyUpdateBarriers)->Arg(-1)->Arg(0)->Arg(1)->Arg(3)->Arg(7)->UseRealTime();
BENCHMARK(BM_AnimatorSerialLoopHumanoid)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_AnimatorSerialLoop)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
