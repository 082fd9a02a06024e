// The skin matrices of meshes under optimized animators (no transform hierarchy, 55-node human
// rigs evaluated once), one mesh of 55 bones per animator: the animation module's job over each
// mesh's record, one job group on 0, 1, 3 and 7 workers as the skinned renderers run it, against
// the main-thread form in the same run (the bones' world matrices from the animator's pose, then
// the meshes' matrix-array multiply with the root and the bind poses, one mesh after another).
// Counters: meshes per second (items) and bones per millisecond.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animator/Kinara/SkinMatrices.h"
#include "Runtime/Camera/IAnimation.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Animator/AnimatorAssets.h"
#include "tests/Animator/HumanFigure.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace skinningbench
{
struct RigAssets
{
    animatorassets::Owned<Avatar> avatar;
    animatorassets::Owned<AnimationClip> clip;
    animatorassets::Owned<AnimatorController> controller;
    uint32_t nodes = 0;

    RigAssets()
    {
        using namespace kinara;
        avatar = animatorassets::Make<Avatar>("Rig");
        memory::Allocator& a = avatar->GetAllocator();
        const HumanFigure figure = MakeHumanFigure(a, true, true);
        std::string reason;
        Human* human = CreateHumanFromRig(*figure.rig, *figure.pose, figure.map, a, reason);
        avatar->SetAsset(
            CreateAvatarConstant(figure.rig, figure.pose, figure.pose, human, nullptr, -1, xform(), a));
        nodes = figure.rig->m_Count;
        clip = animatorassets::MotionClip("Move", false);
        controller = animatorassets::PlayController(*clip);
    }
};

// Made once and kept to the end of the process, past the object core's shutdown.
RigAssets& Rig()
{
    static RigAssets* assets = new RigAssets();
    return *assets;
}

// n evaluated figures, each with one mesh's bones: every rig node, in reverse order.
struct Figures
{
    std::vector<GameObject*> roots;
    std::vector<Animator*> animators;
    std::vector<uint16_t> nodes;
    std::vector<Matrix4x4f> bindPoses;
    Matrix4x4f root;
    // Per figure one mesh's matrices.
    std::vector<Matrix4x4f> output;

    explicit Figures(int n)
    {
        RigAssets& rig = Rig();
        for (int i = 0; i < n; ++i)
        {
            GameObject* object = CreateGameObjectWithComponents("Figure", {"Transform", nullptr});
            object->QueryTransform()->SetPosition(Vector3f(float(i), 0.0f, 0.0f));
            std::string error;
            Animator* animator =
                static_cast<Animator*>(AddComponent(*object, Animator::kClassID, nullptr, error));
            animator->SetHasTransformHierarchy(false);
            animator->SetAvatar(rig.avatar.get());
            animator->SetRuntimeAnimatorController(rig.controller.get());
            animator->EnsureMemory();
            roots.push_back(object);
            animators.push_back(animator);
        }
        AnimatorManager& manager = *GetAnimatorManager();
        manager.SetJobScheduler(nullptr, false);
        const std::vector<Animator*> list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), 1.0f / 30.0f, true, false, 1.0f / 30.0f);
        manager.UpdateAnimators(list.data(), list.size(), 1.0f / 30.0f, false, true, 1.0f / 30.0f);
        for (uint32_t b = 0; b < rig.nodes; ++b)
        {
            nodes.push_back(uint16_t(rig.nodes - 1 - b));
            Matrix4x4f bind;
            bind.SetTranslate(Vector3f(0.0f, -0.01f * float(b), 0.0f));
            bindPoses.push_back(bind);
        }
        root.SetTranslate(Vector3f(0.0f, 0.0f, -1.0f));
        output.resize(size_t(n) * rig.nodes);
    }
    ~Figures()
    {
        for (GameObject* object : roots)
            DestroyObjectImmediate(object);
    }
    int Bones() const { return int(nodes.size()); }
};

void SetCounters(benchmark::State& state, int meshes, int bones)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * meshes);
    state.counters["bones/ms"] =
        benchmark::Counter(double(state.iterations()) * meshes * bones / 1000.0, benchmark::Counter::kIsRate);
}
} // namespace skinningbench

// range(0) meshes (one per animator), range(1) workers.
static void BM_SkinMatricesJobGroup(benchmark::State& state)
{
    const int n = int(state.range(0));
    skinningbench::Figures figures(n);
    JobScheduler scheduler(int(state.range(1)), kJobSchedulerGroupCount);
    IAnimation& animation = GetIAnimation();
    const SkinningJobFunc job = animation.GetSkinningJob();
    const int bones = figures.Bones();
    std::vector<kinara::SkinMatrixJob> records(static_cast<size_t>(n));
    for (auto _ : state)
    {
        // What the renderers do each frame: a record per mesh from its animator's world pose.
        for (int i = 0; i < n; ++i)
        {
            kinara::SkinMatrixJob& record = records[size_t(i)];
            record.pose = animation.GetWorldPose(*figures.animators[size_t(i)]);
            record.boneNodeIndices = figures.nodes.data();
            record.rootMatrix = figures.root;
            record.boneCount = bones;
            record.bindPoses = figures.bindPoses.data();
            record.output = &figures.output[size_t(i) * size_t(bones)];
        }
        const int group = scheduler.OpenGroup(n);
        for (kinara::SkinMatrixJob& record : records)
            if (group < 0 || !scheduler.EnqueueJob(group, job, &record, nullptr))
                job(&record);
        if (group >= 0)
            scheduler.CompleteGroup(group);
        benchmark::DoNotOptimize(figures.output.data());
    }
    skinningbench::SetCounters(state, n, bones);
}

// The main-thread form: each mesh's bone world matrices, then root x (world x bind pose).
static void BM_SkinMatricesMainThread(benchmark::State& state)
{
    const int n = int(state.range(0));
    skinningbench::Figures figures(n);
    IAnimation& animation = GetIAnimation();
    const int bones = figures.Bones();
    std::vector<Matrix4x4f> world(static_cast<size_t>(bones));
    for (auto _ : state)
    {
        for (int i = 0; i < n; ++i)
        {
            animation.GetBoneMatrices(*figures.animators[size_t(i)], figures.nodes.data(), bones,
                                      world.data());
            MultiplyMatrixArrayWithBase4x4(&figures.root, world.data(), figures.bindPoses.data(),
                                           &figures.output[size_t(i) * size_t(bones)], bones);
        }
        benchmark::DoNotOptimize(figures.output.data());
    }
    skinningbench::SetCounters(state, n, bones);
}

BENCHMARK(BM_SkinMatricesMainThread)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_SkinMatricesJobGroup)
    ->ArgsProduct({{10, 100, 1000}, {0, 1, 3, 7}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
