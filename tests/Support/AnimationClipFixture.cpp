/*
 * Builds one small animation clip in code, with contents that follow from the options alone, so
 * that expected values can be worked out by hand. The editable curves, the object-reference curve
 * and the events are set on the clip first. When asked for, a muscle clip is then built in the
 * clip's own allocator and attached together with its bindings. Both halves use the same key count
 * and frame rate, but they carry different values, so neither can be checked against the other.
 * The clip is notified of the change last, once everything is in place.
 */
#include "tests/Support/AnimationClipFixture.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Core/Curves/AnimationCurveEditing.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kFixtureRate = 30.0f;

// Allocates raw memory and constructs each element in place. T() value-initialises, so floats and
// integers start at zero. Nothing is freed here: the memory belongs to the allocator passed in.
template <class T> T* BlobArray(kinara::memory::Allocator& allocator, uint32_t count)
{
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
    for (uint32_t i = 0; i < count; ++i)
        new (elements + i) T();
    return elements;
}

// Three streamed curves (a root position, whose keys step at every frame), two dense curves and
// two constant curves; the reference curve is the last constant one.
kinara::ClipMuscleConstant* MakeMuscleClip(AnimationClip& clip, int keys, float stop,
                                           AnimationClipBindingConstant& bindings, int32_t referencedObject)
{
    // Every part of the muscle clip comes from this allocator, so the blob and the clip share one
    // owner and the caller has nothing separate to release.
    kinara::memory::ChainedAllocator& allocator = clip.GetMuscleClipAllocator();
    kinara::ClipMuscleConstant* muscle = kinara::memory::Construct<kinara::ClipMuscleConstant>(allocator);
    kinara::Clip* data = kinara::memory::Construct<kinara::Clip>(allocator);
    muscle->m_Clip.Set(data);
    muscle->m_StopTime = stop;
    muscle->m_LoopTime = true;

    std::vector<kinara::StreamedFrame> frames;
    for (int k = 0; k < keys; ++k)
    {
        // Frame k lies at k/30 seconds and holds a key for all three curves. The last coefficient
        // tells the curves and frames apart: frame 2 of curve 1 has 2.1.
        kinara::StreamedFrame frame{float(k) / kFixtureRate, {}};
        for (uint32_t curve = 0; curve < 3; ++curve)
            frame.keys.push_back({curve, {0.0f, 0.0f, 0.5f, float(k) + 0.1f * float(curve)}});
        frames.push_back(frame);
    }
    // An empty frame at infinity closes the stream, so any finite time has a frame after it.
    frames.push_back({std::numeric_limits<float>::infinity(), {}});
    const std::vector<uint32_t> words = kinara::EncodeStreamedClipFrames(frames);
    uint32_t* stream = BlobArray<uint32_t>(allocator, uint32_t(words.size()));
    std::copy(words.begin(), words.end(), stream);
    data->m_StreamedClip.data.Set(stream);
    data->m_StreamedClip.dataCount = uint32_t(words.size());
    data->m_StreamedClip.curveCount = 3;

    kinara::DenseClip& dense = data->m_DenseClip;
    // One frame per key and two curves make keys * 2 samples, rising by 0.25: 4 keys give 8
    // samples from 0 to 1.75. The array count must match this product.
    dense.m_FrameCount = keys;
    dense.m_CurveCount = 2;
    dense.m_SampleRate = kFixtureRate;
    float* samples = BlobArray<float>(allocator, uint32_t(keys * 2));
    for (int i = 0; i < keys * 2; ++i)
        samples[i] = 0.25f * float(i);
    dense.m_SampleArray.Set(samples);
    dense.m_SampleArrayCount = uint32_t(keys * 2);

    float* constants = BlobArray<float>(allocator, 2);
    constants[0] = 1.5f;
    constants[1] = 0.0f; // the reference curve selects entry 0
    data->m_ConstantClip.data.Set(constants);
    data->m_ConstantClip.dataCount = 2;

    // One type per curve value, in the order streamed, dense, constant: 3 + 2 + 2 = 7. The int at
    // the end is the reference curve, whose value is an index. The counts of 7 below have to
    // change along with this list.
    const uint32_t types[] = {kinara::kPositionType, kinara::kPositionType, kinara::kPositionType,
                              kinara::kFloatType,    kinara::kFloatType,    kinara::kFloatType,
                              kinara::kIntType};
    data->m_Binding.Set(kinara::CreateValueArrayConstant(types, 7, allocator));

    muscle->m_ValueArrayDelta.Set(BlobArray<kinara::ValueDelta>(allocator, 7));
    muscle->m_ValueArrayDeltaCount = 7;
    // The root position's x, y and z point at values 0 to 2, which are the three streamed curves.
    muscle->m_IndexArray[kinara::muscleclip::kRootT] = 0;
    muscle->m_IndexArray[kinara::muscleclip::kRootT + 1] = 1;
    muscle->m_IndexArray[kinara::muscleclip::kRootT + 2] = 2;

    GenericBinding position;
    position.path = kinara::NameHash("Root/Arm");
    position.attribute = kBindTransformPosition;
    position.classID = kTransformBindingClassID;
    GenericBinding dense0;
    dense0.path = kinara::NameHash("Root");
    dense0.attribute = kinara::NameHash("m_Intensity");
    dense0.classID = 108;
    // Copied to keep the path and class; only the attribute differs. The constant binding below is
    // made the same way.
    GenericBinding dense1 = dense0;
    dense1.attribute = kinara::NameHash("m_Range");
    GenericBinding constant = dense0;
    constant.attribute = kinara::NameHash("m_SpotAngle");
    GenericBinding reference;
    reference.path = kinara::NameHash("Root");
    reference.classID = 212;
    reference.customType = 23;
    reference.isPPtrCurve = 1;
    // Five bindings describe seven values, because the position binding stands for three. Their
    // order must follow the value order above, since a binding is matched to its curves by
    // position.
    for (const GenericBinding& binding : {position, dense0, dense1, constant, reference})
        bindings.genericBindings.push_back(binding);
    // This is entry 0, the one the reference curve's constant 0.0 selects.
    bindings.pptrCurveMapping.push_back(PPtr<Object>(referencedObject));
    return muscle;
}

// Key k has the value scale * sin(k), with k in radians, so each curve starts at 0 and
// neighbouring keys differ.
AnimationCurve FloatKeys(int keys, float scale)
{
    AnimationCurve curve;
    for (int k = 0; k < keys; ++k)
        AddKeySmooth(curve, float(k) / kFixtureRate, scale * std::sin(float(k)));
    return curve;
}
} // namespace

AnimationClip* MakeFixtureAnimationClip(const AnimationClipFixtureOptions& options)
{
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    clip->SetName("Fixture");
    clip->SetSampleRate(kFixtureRate);
    clip->SetWrapMode(2);
    clip->SetCompressed(options.compressed);
    // Anything below 2, negative numbers included, is raised to 2, so the clip has a length above
    // zero.
    const int keys = options.keys < 2 ? 2 : options.keys;

    for (const char* component : {"x", "y", "z", "w"})
    {
        AnimationCurve curve = FloatKeys(keys, component[0] == 'w' ? 0.1f : 0.5f);
        // Lifts w from ±0.1 to between 0.8 and 1.0, so it stays positive on every key. Adding a
        // constant leaves the curve's slopes unchanged.
        if (component[0] == 'w')
            for (Keyframe& key : curve.m_Curve)
                key.value += 0.9f;
        clip->SetCurve("Root/Arm", 4, 0, std::string("m_LocalRotation.") + component, &curve);
    }
    for (const char* component : {"x", "y", "z"})
    {
        const AnimationCurve curve = FloatKeys(keys, 2.0f);
        clip->SetCurve("Root/Arm", 4, 0, std::string("m_LocalPosition.") + component, &curve);
    }
    const AnimationCurve intensity = FloatKeys(keys, 1.0f);
    clip->SetCurve("Root", 108, 0, "m_Intensity", &intensity);
    const AnimationCurve range = FloatKeys(keys, 3.0f);
    clip->SetCurve("", 108, 0, "m_Range", &range);

    PPtrCurve sprites;
    sprites.path = "Root";
    sprites.attribute = "m_Sprite";
    sprites.classID = 212;
    // Every second frame gets a reference key: 4 keys give two of them, at 0 and 2/30 seconds.
    for (int k = 0; k < keys; k += 2)
        sprites.curve.push_back({float(k) / kFixtureRate, PPtr<Object>(options.referencedObject)});
    clip->GetPPtrCurves().push_back(sprites);

    const char* const names[] = {"OnStep", "OnLand", "OnWave"};
    for (int e = 0; e < 3; ++e)
    {
        AnimationEvent event;
        // Spreads the events over the start, middle and end of the clip: with 4 keys they fall at
        // 0, 0.05 and 0.1 seconds, the last one exactly on the final key.
        event.time = float(e) * float(keys - 1) / (2.0f * kFixtureRate);
        event.functionName = names[e];
        event.data = e == 1 ? "left" : "";
        event.floatParameter = 0.5f * float(e);
        event.intParameter = e;
        // Only the third event names the object, so events with and without a reference are both
        // covered.
        event.objectReferenceParameter = PPtr<Object>(e == 2 ? options.referencedObject : 0);
        clip->AddEvent(event);
    }

    if (options.muscleClip)
    {
        clip->SetAnimationType(AnimationClip::kGeneric);
        AnimationClipBindingConstant bindings;
        // The stop time is that of the last key, (keys - 1)/30, and not keys/30: 4 keys last 0.1
        // seconds.
        kinara::ClipMuscleConstant* muscle =
            MakeMuscleClip(*clip, keys, float(keys - 1) / kFixtureRate, bindings, options.referencedObject);
        clip->SetMuscleClip(muscle, 2048, bindings);
    }
    clip->NotifyClipChanged(false);
    return clip;
}
