// Writing legacy poses: B bones (children of one root), each animated by a rotation, a position
// and a scale curve in each of S playing states, blended and written by the Animation component,
// with and without its check that every bound target still exists, against a hand loop that
// evaluates the same curves, blends them the same way and writes the same transforms. Counted in
// bones x states per millisecond.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr double kFrame = 1.0 / 30.0;

// The scene both benchmarks pose. It owns the root and the clips; the bones, the component and the
// states are plain pointers that are of use only while those live. Index s must mean the same clip
// and state, and index b the same bone and curve, because the hand loop pairs them by position.
struct PoseScene
{
    GameObject* root = nullptr;
    std::vector<Transform*> bones;
    std::vector<AnimationClip*> clips;
    Animation* animation = nullptr;
    std::vector<AnimationState*> states;

    PoseScene(int boneCount, int stateCount)
    {
        root = CreateGameObjectWithComponents("Root", {"Transform", nullptr});
        for (int b = 0; b < boneCount; ++b)
        {
            GameObject* bone =
                CreateGameObjectWithComponents(("b" + std::to_string(b)).c_str(), {"Transform", nullptr});
            bone->QueryTransform()->SetParent(root->QueryTransform(), 0);
            bones.push_back(bone->QueryTransform());
        }
        std::string error;
        animation = static_cast<Animation*>(AddComponentByName(*root, "Animation", error));
        for (int s = 0; s < stateCount; ++s)
        {
            AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
            clip->Reset();
            clip->SetName(("s" + std::to_string(s)).c_str());
            clip->SetWrapMode(kWrapModeLoop);
            // The path equals the bone's name because each bone is a direct child of the root. The
            // phase s + b gives neighbouring bones and clips different curves.
            for (int b = 0; b < boneCount; ++b)
                AddBoneCurves(*clip, "b" + std::to_string(b), float(s + b));
            // The curves were added through the clip's containers, so the clip is told about them
            // before the component takes it.
            clip->NotifyClipChanged(false);
            clips.push_back(clip);
            animation->AddClip(*clip, clip->GetName(), Animation::kWholeClipFirstFrame,
                               Animation::kWholeClipLastFrame, false);
        }
        for (int s = 0; s < stateCount; ++s)
        {
            AnimationState* state = animation->GetStateAtIndex(s);
            // Full weight is then set directly and the fading flag cleared, so that no fade is
            // left to change the weights during the run. Equal weights are also what the hand loop
            // assumes.
            animation->Blend(*state, 1.0f, 0.0f);
            state->SetWeight(1.0f);
            state->SetFlag(AnimationState::kFading, false);
            states.push_back(state);
        }
    }
    ~PoseScene()
    {
        // The root goes first, and with it the component that plays the clips; only then are the
        // clips deleted.
        DestroyObjectImmediate(root);
        for (AnimationClip* clip : clips)
            DeleteObjectAndUnpersist(clip);
    }
    static void AddBoneCurves(AnimationClip& clip, const std::string& path, float phase)
    {
        QuaternionCurve rotation;
        Vector3Curve position;
        Vector3Curve scale;
        rotation.path = position.path = scale.path = path;
        // Four keys at 0, 1/3, 2/3 and 1, so each clip lasts one second and loops from there.
        for (int k = 0; k < 4; ++k)
        {
            const float t = k / 3.0f;
            // The angle stays within 0.3 either way, so neighbouring keys are close and their
            // quaternions have the same sign.
            const float angle = 0.3f * std::sin(phase + 2.0f * t);
            rotation.curve.AddKey(
                KeyframeTpl<Quaternionf>(t, Quaternionf(0, std::sin(angle), 0, std::cos(angle))));
            position.curve.AddKey(KeyframeTpl<Vector3f>(t, Vector3f(t, phase, 0)));
            scale.curve.AddKey(KeyframeTpl<Vector3f>(t, Vector3f(1 + t, 1, 1)));
        }
        // One curve of each kind is appended per call, so calling this in bone order makes curve b
        // belong to bone b.
        clip.GetRotationCurves().push_back(rotation);
        clip.GetPositionCurves().push_back(position);
        clip.GetScaleCurves().push_back(scale);
    }
    void SetTime(double time)
    {
        // The time keeps growing past the clip's end; the hand loop gets the looped value from
        // GetWrappedTime.
        for (AnimationState* state : states)
            state->SetTime(time);
    }
};

// The count is divided by 1000 to turn a rate per second into one per millisecond. 50 bones in 4
// states add 0.2 per iteration, so 100,000 iterations a second show as 20,000.
void Count(benchmark::State& state, int bones, int states)
{
    state.counters["bone_states_per_ms"] =
        benchmark::Counter(bones * states / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LegacyPose(benchmark::State& state)
{
    const int bones = int(state.range(0));
    const int states = int(state.range(1));
    const bool checkTargets = state.range(2) != 0;
    PoseScene scene(bones, states);
    // Done once ahead of the loop so that binding is not timed. The rows without the check need
    // it, as they call only WritePose afterwards.
    scene.animation->ApplyPose(); // binds
    double time = 0.0;
    for (auto _ : state)
    {
        time += kFrame;
        scene.SetTime(time);
        if (checkTargets)
            scene.animation->ApplyPose();
        else
            scene.animation->WritePose();
        benchmark::ClobberMemory();
    }
    Count(state, bones, states);
}

// The same curves, blended and written by hand: one weight per state, the short-way rotation
// sum normalised, one notification per bone.
void BM_LegacyPoseHandLoop(benchmark::State& state)
{
    const int bones = int(state.range(0));
    const int states = int(state.range(1));
    PoseScene scene(bones, states);
    struct BoneCurves
    {
        std::vector<const AnimationCurveQuat*> rotation;
        std::vector<const AnimationCurveVec3*> position;
        std::vector<const AnimationCurveVec3*> scale;
    };
    // Curve pointers sorted by bone, then state, gathered before timing. They point into the
    // clips' own containers, so no curve may be added while they are in use.
    std::vector<BoneCurves> curves(bones);
    for (AnimationClip* clip : scene.clips)
        for (int b = 0; b < bones; ++b)
        {
            curves[b].rotation.push_back(&clip->GetRotationCurves()[b].curve);
            curves[b].position.push_back(&clip->GetPositionCurves()[b].curve);
            curves[b].scale.push_back(&clip->GetScaleCurves()[b].curve);
        }
    // The shares add up to 1 (four states take 0.25 each), so positions and scales need no
    // division afterwards.
    const float weight = 1.0f / states;
    double time = 0.0;
    for (auto _ : state)
    {
        time += kFrame;
        scene.SetTime(time);
        for (int b = 0; b < bones; ++b)
        {
            Vector3f position(0, 0, 0);
            Vector3f scale(0, 0, 0);
            // Starts at zero, not identity, because samples are summed into it. The first dot
            // product is then 0 and the first sample keeps its sign.
            Quaternionf rotation(0, 0, 0, 0);
            for (int s = 0; s < states; ++s)
            {
                const float at = scene.states[s]->GetWrappedTime();
                position += curves[b].position[s]->EvaluateClamp(at) * weight;
                scale += curves[b].scale[s]->EvaluateClamp(at) * weight;
                Quaternionf sample = curves[b].rotation[s]->EvaluateClamp(at);
                // A quaternion and its negative are the same rotation, but summed at equal weights
                // they would cancel to zero. Flipping the sample keeps the sum on one side.
                if (Dot(sample, rotation) < 0.0f)
                    sample = sample * -1.0f;
                rotation = rotation + sample * weight;
            }
            Transform& bone = *scene.bones[b];
            bone.GetLocalPositionForAnimation() = position;
            bone.GetLocalScaleForAnimation() = scale;
            // The scale was written through a reference, so the flags that depend on it are
            // brought up to date here.
            bone.UpdateScaleFlags();
            // A weighted sum of differing unit quaternions is shorter than 1, so it is brought
            // back to unit length.
            bone.GetLocalRotationForAnimation() = Transform::NormalizeRotation(rotation);
            // Sent after all three values are in place, so that whoever is told finds the finished
            // pose.
            bone.NotifyTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged);
        }
        benchmark::ClobberMemory();
    }
    Count(state, bones, states);
}

void PoseArguments(benchmark::internal::Benchmark* benchmark, bool withCheck)
{
    // Nine sizes, each with the checked row directly before the unchecked one, which gives 18
    // rows.
    for (int bones : {10, 50, 200})
        for (int states : {1, 2, 4})
        {
            if (withCheck)
                benchmark->Args({bones, states, 1});
            benchmark->Args({bones, states, 0});
        }
}
} // namespace

BENCHMARK(BM_LegacyPose)
    ->ArgNames({"bones", "states", "check"})
    ->Apply([](auto* b) { PoseArguments(b, true); });
BENCHMARK(BM_LegacyPoseHandLoop)
    ->ArgNames({"bones", "states"})
    ->Apply(
        [](auto* b)
        {
            // Must list the same sizes as PoseArguments, or rows lose their counterpart. There is
            // no third argument, since the hand loop has no target check.
            for (int bones : {10, 50, 200})
                for (int states : {1, 2, 4})
                    b->Args({bones, states});
        });
