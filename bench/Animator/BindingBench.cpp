// Binding one animator at load: the controller bindings of a hierarchy of 30 or 100 bones with
// a position, rotation and scale curve each, in time per animator, against the walk
// that collects and hashes the same hierarchy's paths alone (which every binding has to do).
#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/KinaraAllocator.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// A root with chains of ten bones below it; every bone has three transform bindings.
struct BindingScene
{
    GameObject* root = nullptr;
    std::vector<kinara::TransformBinding> transforms;
    kinara::ClipSet clipSet;
    kinara::AnimationSet set;
    // Supplies the value layout and, in the benchmark, the bindings. It has to outlive both, which
    // holds because the destructor's body runs before the members are destroyed.
    kinara::memory::KinaraAllocator allocator{MemoryLabel::Animation};

    explicit BindingScene(int bones)
    {
        root = CreateGameObjectWithComponents("Root", {"Transform", nullptr});
        std::vector<uint32_t> types;
        Transform* parent = root->QueryTransform();
        uint32_t parentRegister = kinara::kEmptyPathRegister;
        for (int b = 0; b < bones; ++b)
        {
            // Every tenth bone starts again at the root, so 30 bones make three chains and no bone
            // lies deeper than ten levels.
            if (b % 10 == 0)
            {
                parent = root->QueryTransform();
                parentRegister = kinara::kEmptyPathRegister;
            }
            const std::string name = "b" + std::to_string(b);
            GameObject* bone = CreateGameObjectWithComponents(name.c_str(), {"Transform", nullptr});
            bone->QueryTransform()->SetParent(parent, 0);
            parent = bone->QueryTransform();
            // The register holds the hash state of the path so far, so one name extends it without
            // hashing the parents again. It must move in step with parent: b11 continues from b10.
            parentRegister = kinara::AppendPathHash(parentRegister, name);
            // Properties 1, 2 and 3 stand for position, rotation and scale, as the type choice
            // below reads them; 30 bones yield 90 bindings.
            for (uint32_t property = 1; property <= 3; ++property)
                transforms.push_back({kinara::PathHashOf(parentRegister), property});
        }
        // Types are listed in the order of the bindings, so entry i of the layout describes
        // binding i.
        for (const kinara::TransformBinding& binding : transforms)
            types.push_back(binding.m_Property == 1   ? kinara::kPositionType
                            : binding.m_Property == 2 ? kinara::kQuaternionType
                                                      : kinara::kScaleType);
        clipSet.m_ValueLayout =
            kinara::CreateValueArrayConstant(types.data(), uint32_t(types.size()), allocator);
        set.m_FirstConstant = uint32_t(transforms.size());
        set.m_TransformCount = uint32_t(transforms.size());
        // The set points into this object's own vector and clip set. The vector must not grow
        // after this, and the scene must not be copied or moved.
        set.m_TransformBindings = transforms.data();
        set.m_ClipSet = &clipSet;
    }
    ~BindingScene()
    {
        kinara::DestroyValueArrayConstant(clipSet.m_ValueLayout, allocator);
        DestroyObjectImmediate(root);
    }
};

// Visits parents before children and records the starting transform too, so 30 bones give 31
// hashes. Each child extends its parent's register, passed by value, so siblings don't affect each
// other.
void Walk(Transform& transform, uint32_t pathRegister, std::vector<uint32_t>& out)
{
    out.push_back(kinara::PathHashOf(pathRegister));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            Walk(*child, kinara::AppendPathHash(pathRegister, child->GetName()), out);
}

void BM_BindController(benchmark::State& state)
{
    BindingScene scene(int(state.range(0)));
    CustomBindingRegistry registry;
    for (auto _ : state)
    {
        // Each iteration binds from nothing and frees the result, so the time includes the release
        // as well.
        ControllerBindings* bindings = BindControllerInHierarchy(
            registry, &scene.set, *scene.root->QueryTransform(), nullptr, nullptr, false, scene.allocator);
        benchmark::DoNotOptimize(bindings);
        DestroyControllerBindings(bindings, scene.allocator);
    }
    state.SetItemsProcessed(state.iterations());
    // Seconds per animator, printed with its unit (0.02ms, 4.4us).
    state.counters["per_animator"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BindController)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// The floor: the path walk alone.
void BM_PathWalkPeer(benchmark::State& state)
{
    BindingScene scene(int(state.range(0)));
    std::vector<uint32_t> paths;
    for (auto _ : state)
    {
        // Clearing keeps the capacity, so later passes reuse the memory the first one allocated.
        paths.clear();
        Walk(*scene.root->QueryTransform(), kinara::kEmptyPathRegister, paths);
        benchmark::DoNotOptimize(paths.data());
    }
    state.SetItemsProcessed(state.iterations());
}
// The same bone counts as the binding rows, so that each can be set against its floor.
BENCHMARK(BM_PathWalkPeer)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);
} // namespace
