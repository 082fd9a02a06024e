/*
 * Compiles a clip's transform, float and reference curves, together with muscle curves read from
 * JSON, into one muscle clip, and describes such a clip as JSON again. ApplyMuscleClipText checks
 * the text and gathers CompiledBindings in local variables, moves the constant ones to the end,
 * and then builds the result from the clip's allocator. The order of that list numbers the curves:
 * the index array, the start and stop values, the streamed and constant data and the binding list
 * must agree on it. DescribeMuscleClipAsText counts through the binding list the same way to print
 * curve ranges.
 */
#include "Tools/BundleBuilder/Builder/TextMuscleClip.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/Kinara/MuscleCurveNames.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Core/Curves/AnimationCurveEditing.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Tools/BundleBuilder/Builder/SizingAllocator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using nlohmann::ordered_json;

namespace
{
// One binding of the muscle clip and the keys of each curve it takes.
struct CompiledBinding
{
    GenericBinding binding;
    // One key list for each scalar component: a position has three, a muscle or reference curve
    // one.
    std::vector<std::vector<Keyframe>> curves;
    // Index in the muscle clip's curve table, or -1 for a binding that is no muscle.
    int muscle = -1;
};

// Splits a curve into scalar curves that share its key times: a position key at time 1 with value
// (4, 5, 6) adds a key at time 1 to three lists, holding 4, 5 and 6 with the matching slopes.
template <class T> std::vector<std::vector<Keyframe>> ComponentKeys(const AnimationCurveTpl<T>& curve)
{
    constexpr int components = CurveValue<T>::kComponents;
    std::vector<std::vector<Keyframe>> keys(components);
    for (const KeyframeTpl<T>& key : curve.m_Curve)
        for (int c = 0; c < components; ++c)
            keys[c].push_back({key.time, CurveValue<T>::Get(key.value, c), CurveValue<T>::Get(key.inSlope, c),
                               CurveValue<T>::Get(key.outSlope, c)});
    return keys;
}

// A slope that is not finite marks a stepped key, which holds its value until the next one, so it
// counts as flat like a zero slope.
bool IsFlat(float slope)
{
    return slope == 0.0f || !std::isfinite(slope);
}

// Every curve holds one value all along.
bool IsConstant(const CompiledBinding& compiled)
{
    // Each curve is compared with its own first key, so a position resting at (1, 2, 3) is
    // constant. Slopes count too: two equal keys with tangents that are not flat let the curve
    // bulge between them. One moving component makes the whole binding animated.
    for (const std::vector<Keyframe>& keys : compiled.curves)
        for (const Keyframe& key : keys)
            if (key.value != keys.front().value || !IsFlat(key.inSlope) || !IsFlat(key.outSlope))
                return false;
    return true;
}

float ValueAt(const std::vector<Keyframe>& keys, float time)
{
    AnimationCurve curve;
    curve.m_Curve.assign(keys.begin(), keys.end());
    // The keys were written straight into m_Curve, so cached evaluation data has to be dropped
    // before Evaluate.
    curve.InvalidateCache();
    return curve.Evaluate(time);
}

// A transform from a muscle clip's T.x..z and Q.x..w curves (the identity for absent ones).
kinara::xform TransformAt(const std::map<int, const std::vector<Keyframe>*>& muscles, int first, float time)
{
    kinara::xform x;
    // Translation x, y, z, then rotation x, y, z, w, matching seven consecutive curve indices from
    // first. A curve the clip lacks leaves its default here.
    float values[7] = {0, 0, 0, 0, 0, 0, 1};
    bool any = false;
    for (int i = 0; i < 7; ++i)
    {
        const auto found = muscles.find(first + i);
        if (found != muscles.end())
        {
            values[i] = ValueAt(*found->second, time);
            any = true;
        }
    }
    if (!any)
        return x;
    // Components are interpolated one by one and some may be defaults, so the quaternion need not
    // have unit length. With only a Q.y curve at 1 it is (0, 1, 0, 1) with length 1.414, scaled to
    // (0, 0.707, 0, 0.707).
    const float length = std::sqrt(values[3] * values[3] + values[4] * values[4] + values[5] * values[5] +
                                   values[6] * values[6]);
    x.t = kinara::float4(values[0], values[1], values[2], 0.0f);
    x.q = length > 0.0f
              ? kinara::float4(values[3] / length, values[4] / length, values[5] / length, values[6] / length)
              : kinara::float4(0, 0, 0, 1);
    return x;
}

// An absent key succeeds and leaves out alone, so the value the caller put there is the default.
bool ReadFlag(const ordered_json& text, const char* key, bool& out, std::string& error)
{
    const auto found = text.find(key);
    if (found == text.end())
        return true;
    if (!found->is_boolean())
    {
        error = std::string("animator: '") + key + "' must be true or false";
        return false;
    }
    out = found->get<bool>();
    return true;
}

bool ReadFloat(const ordered_json& text, const char* key, float& out, std::string& error)
{
    const auto found = text.find(key);
    if (found == text.end())
        return true;
    // The test is made after conversion to float: 1e39 is a finite double but too large for a
    // float, and is refused.
    if (!found->is_number() || !std::isfinite(found->get<float>()))
    {
        error = std::string("animator: '") + key + "' must be a finite number";
        return false;
    }
    out = found->get<float>();
    return true;
}

// Appends one binding for each described muscle curve. On failure out may already hold the earlier
// ones; ApplyMuscleClipText then gives up its whole list.
bool ReadMuscles(const ordered_json& list, std::vector<CompiledBinding>& out, std::string& error)
{
    if (!list.is_array())
    {
        error = "animator: 'muscles' must be an array of curves";
        return false;
    }
    // A muscle has one slot in the index array built later, so a name may occur once.
    std::vector<bool> seen(kinara::muscleclip::kCurveCount, false);
    for (size_t i = 0; i < list.size(); ++i)
    {
        const std::string where = "animator: muscle " + std::to_string(i);
        const ordered_json& record = list[i];
        if (!record.is_object() || !record.contains("name") || !record["name"].is_string() ||
            !record.contains("keys"))
        {
            error = where + ": a muscle curve is {\"name\", \"keys\"}";
            return false;
        }
        for (auto it = record.begin(); it != record.end(); ++it)
            if (it.key() != "name" && it.key() != "keys")
            {
                error = where + ": unknown key '" + it.key() + "'";
                return false;
            }
        const std::string name = record["name"].get<std::string>();
        const int index = kinara::muscleclip::FindCurveByHash(kinara::NameHash(name));
        // The lookup goes by hash, and another string could share a curve's hash, so the found
        // name is compared with the given one.
        if (index < 0 || name != kinara::muscleclip::GetCurveName(index))
        {
            error = where + ": '" + name + "' names no muscle clip curve";
            return false;
        }
        if (seen[size_t(index)])
        {
            error = where + ": '" + name + "' is given twice";
            return false;
        }
        seen[size_t(index)] = true;
        const ordered_json& keys = record["keys"];
        if (!keys.is_array() || keys.empty())
        {
            error = where + ": needs 'keys', an array of [time, value] or [time, value, in, out]";
            return false;
        }
        AnimationCurve curve;
        bool sloped = false;
        for (size_t k = 0; k < keys.size(); ++k)
        {
            const ordered_json& key = keys[k];
            const bool plain = key.is_array() && key.size() == 2;
            sloped = key.is_array() && key.size() == 4;
            bool finite = plain || sloped;
            for (size_t n = 0; finite && n < key.size(); ++n)
                finite = key[n].is_number() && std::isfinite(key[n].get<float>());
            // The order of the tests matters: key[0] is read only once the key is known to be an
            // array of numbers. Times must rise strictly and are compared as floats, so two times
            // that round to the same float are refused.
            if (!finite || (k > 0 && !(key[0].get<float>() > curve.m_Curve.back().time)))
            {
                error = where + ", key " + std::to_string(k) +
                        ": keys are [time, value] or [time, value, in, out] of finite numbers, in time order";
                return false;
            }
            Keyframe frame(key[0].get<float>(), key[1].get<float>());
            if (sloped)
            {
                frame.inSlope = key[2].get<float>();
                frame.outSlope = key[3].get<float>();
            }
            curve.m_Curve.push_back(frame);
        }
        if (!sloped)
            for (int k = 0; k < curve.GetKeyCount(); ++k)
                SmoothKeyTangents(curve, k, 0.0f, false);
        CompiledBinding compiled;
        // A muscle binding gets no path: the name's hash and the custom type identify it, and
        // DescribeMuscleClipAsText finds the name again from that hash.
        compiled.binding.attribute = kinara::NameHash(name);
        compiled.binding.classID = kAnimatorBindingClassID;
        compiled.binding.customType = kMuscleCurveCustomType;
        compiled.curves.push_back(std::vector<Keyframe>(curve.m_Curve.begin(), curve.m_Curve.end()));
        compiled.muscle = index;
        out.push_back(std::move(compiled));
    }
    return true;
}

// Copies into memory taken from allocator, so the result does not depend on the vector's lifetime.
// An empty vector gives null and takes no block; the caller stores the count separately.
template <class T> T* CopyToBlob(kinara::memory::Allocator& allocator, const std::vector<T>& values)
{
    if (values.empty())
        return nullptr;
    T* elements = kinara::memory::ConstructArray<T>(allocator, values.size());
    std::copy(values.begin(), values.end(), elements);
    return elements;
}
} // namespace

// Up to the call of NotifyClipChanged the work is done on local variables, so a refused
// description leaves the clip as it was. If the check after that call fails, the clip keeps its
// legacy curves but not its old muscle clip.
bool ApplyMuscleClipText(const ordered_json& text, AnimationClip& clip, std::string& error)
{
    static const char* const kKeys[] = {"type",
                                        "loopTime",
                                        "loopBlend",
                                        "loopBlendOrientation",
                                        "loopBlendPositionY",
                                        "loopBlendPositionXZ",
                                        "keepOriginalOrientation",
                                        "keepOriginalPositionY",
                                        "keepOriginalPositionXZ",
                                        "heightFromFeet",
                                        "mirror",
                                        "cycleOffset",
                                        "level",
                                        "orientationOffsetY",
                                        "muscles"};
    if (!text.is_object())
    {
        error = "'animator' must be an object";
        return false;
    }
    // Unknown keys are refused, so that a misspelt setting is reported instead of ignored.
    for (auto it = text.begin(); it != text.end(); ++it)
        if (std::find_if(std::begin(kKeys), std::end(kKeys),
                         [&](const char* key) { return it.key() == key; }) == std::end(kKeys))
        {
            error = "animator: unknown key '" + it.key() + "'";
            return false;
        }
    const std::string type = text.value("type", std::string("generic"));
    if (type != "generic" && type != "humanoid")
    {
        error = "animator: 'type' is \"generic\" or \"humanoid\"";
        return false;
    }

    // Filled before anything is allocated and copied field by field further down. Absent keys keep
    // the defaults of ClipMuscleConstant.
    kinara::ClipMuscleConstant settings;
    if (!ReadFlag(text, "loopTime", settings.m_LoopTime, error) ||
        !ReadFlag(text, "loopBlend", settings.m_LoopBlend, error) ||
        !ReadFlag(text, "loopBlendOrientation", settings.m_LoopBlendOrientation, error) ||
        !ReadFlag(text, "loopBlendPositionY", settings.m_LoopBlendPositionY, error) ||
        !ReadFlag(text, "loopBlendPositionXZ", settings.m_LoopBlendPositionXZ, error) ||
        !ReadFlag(text, "keepOriginalOrientation", settings.m_KeepOriginalOrientation, error) ||
        !ReadFlag(text, "keepOriginalPositionY", settings.m_KeepOriginalPositionY, error) ||
        !ReadFlag(text, "keepOriginalPositionXZ", settings.m_KeepOriginalPositionXZ, error) ||
        !ReadFlag(text, "heightFromFeet", settings.m_HeightFromFeet, error) ||
        !ReadFlag(text, "mirror", settings.m_Mirror, error) ||
        !ReadFloat(text, "cycleOffset", settings.m_CycleOffset, error) ||
        !ReadFloat(text, "level", settings.m_Level, error) ||
        !ReadFloat(text, "orientationOffsetY", settings.m_OrientationOffsetY, error))
        return false;

    // The bindings in the clip's order: positions, rotations, scales, floats, references, muscles.
    std::vector<CompiledBinding> bindings;
    auto transform =
        [&](const std::string& path, uint32_t attribute, std::vector<std::vector<Keyframe>> curves)
    {
        CompiledBinding compiled;
        compiled.binding.path = kinara::NameHash(path);
        compiled.binding.attribute = attribute;
        compiled.binding.classID = kTransformBindingClassID;
        compiled.curves = std::move(curves);
        bindings.push_back(std::move(compiled));
    };
    for (const Vector3Curve& curve : clip.GetPositionCurves())
        transform(curve.path, kBindTransformPosition, ComponentKeys(curve.curve));
    for (const QuaternionCurve& curve : clip.GetRotationCurves())
        transform(curve.path, kBindTransformRotation, ComponentKeys(curve.curve));
    for (const Vector3Curve& curve : clip.GetScaleCurves())
        transform(curve.path, kBindTransformScale, ComponentKeys(curve.curve));
    for (const FloatCurve& curve : clip.GetFloatCurves())
    {
        CompiledBinding compiled;
        compiled.binding.path = kinara::NameHash(curve.path);
        compiled.binding.attribute = kinara::NameHash(curve.attribute);
        compiled.binding.script = curve.script;
        compiled.binding.classID = static_cast<uint16_t>(curve.classID);
        compiled.curves = ComponentKeys(curve.curve);
        bindings.push_back(std::move(compiled));
    }
    // A reference curve steps through the indices of the objects it names.
    AnimationClipBindingConstant constant;
    for (const PPtrCurve& curve : clip.GetPPtrCurves())
    {
        CompiledBinding compiled;
        compiled.binding.path = kinara::NameHash(curve.path);
        compiled.binding.attribute = kinara::NameHash(curve.attribute);
        compiled.binding.script = curve.script;
        compiled.binding.classID = static_cast<uint16_t>(curve.classID);
        compiled.binding.isPPtrCurve = 1;
        std::vector<Keyframe> keys;
        // Infinite slopes make the curve hold each index until the next key; a blend between
        // indices 0 and 2 would name the unrelated object 1.
        const float stepped = std::numeric_limits<float>::infinity();
        for (const PPtrKeyframe& key : curve.curve)
        {
            // The mapping is shared by the clip's reference curves, and an object gets one index
            // however often it is keyed: A, B, A becomes 0, 1, 0, and a later curve naming B uses
            // 1 again.
            size_t index = 0;
            while (index < constant.pptrCurveMapping.size() && constant.pptrCurveMapping[index] != key.value)
                ++index;
            if (index == constant.pptrCurveMapping.size())
                constant.pptrCurveMapping.push_back(key.value);
            keys.push_back({key.time, float(index), stepped, stepped});
        }
        compiled.curves.push_back(std::move(keys));
        bindings.push_back(std::move(compiled));
    }
    const ordered_json none = ordered_json::array();
    if (!ReadMuscles(text.value("muscles", none), bindings, error))
        return false;
    const bool humanoid = type == "humanoid";
    for (const CompiledBinding& compiled : bindings)
        if (compiled.muscle >= 0 && !humanoid)
        {
            error = "animator: muscles belong to humanoid clips";
            return false;
        }

    // Animated curves are streamed, constant ones follow: constant bindings go last.
    std::stable_partition(bindings.begin(), bindings.end(),
                          [](const CompiledBinding& compiled) { return !IsConstant(compiled); });
    // Starting from reversed infinities lets the first key set both ends.
    float begin = std::numeric_limits<float>::infinity();
    float end = -std::numeric_limits<float>::infinity();
    for (const CompiledBinding& compiled : bindings)
        for (const std::vector<Keyframe>& keys : compiled.curves)
        {
            begin = std::min(begin, keys.front().time);
            end = std::max(end, keys.back().time);
        }
    // Without bindings the infinities would remain and end up as the clip's times.
    if (bindings.empty())
        begin = end = 0.0f;

    std::vector<std::vector<Keyframe>> streamed;
    std::vector<float> constants;
    std::vector<kinara::ValueDelta> deltas;
    std::map<int, const std::vector<Keyframe>*> muscleKeys;
    // For each muscle clip curve, the number of the curve that drives it, or -1 when the clip has
    // none.
    int32_t indexArray[kinara::muscleclip::kCurveCount];
    std::fill(std::begin(indexArray), std::end(indexArray), -1);
    // Counts scalar curves over the whole list. As constant bindings come last, the streamed
    // curves get the lowest numbers: an animated position and a constant scale give streamed
    // curves 0 to 2 and constants 3 to 5.
    uint32_t curve = 0;
    for (const CompiledBinding& compiled : bindings)
    {
        const bool isConstant = IsConstant(compiled);
        if (compiled.muscle >= 0)
        {
            indexArray[compiled.muscle] = int32_t(curve);
            // Points into bindings, which must not be reordered, grown or destroyed until the
            // TransformAt calls below are done.
            muscleKeys[compiled.muscle] = &compiled.curves.front();
        }
        for (const std::vector<Keyframe>& keys : compiled.curves)
        {
            if (isConstant)
                constants.push_back(keys.front().value);
            else
                streamed.push_back(keys);
            // Start and stop value, for constant curves too, so deltas has one entry for each
            // curve number.
            deltas.push_back({ValueAt(keys, begin), ValueAt(keys, end)});
            ++curve;
        }
        constant.genericBindings.push_back(compiled.binding);
    }
    // Checked before the old muscle clip is dropped, so a clip with too many curves is left
    // untouched.
    if (curve > uint32_t(std::numeric_limits<int16_t>::max()))
    {
        error = "animator: a clip has at most 32767 curves";
        return false;
    }

    // The old muscle clip goes first: its blocks are reused.
    clip.NotifyClipChanged(true);
    // The new muscle clip's blocks are requested through this wrapper, whose byte count becomes
    // the size given to SetMuscleClip. Something allocated around it would be missing from that
    // size.
    SizingAllocator allocator(clip.GetMuscleClipAllocator());
    kinara::ClipMuscleConstant* muscle = kinara::memory::Construct<kinara::ClipMuscleConstant>(allocator);
    muscle->m_StartTime = begin;
    muscle->m_StopTime = end;
    muscle->m_CycleOffset = settings.m_CycleOffset;
    muscle->m_Level = settings.m_Level;
    muscle->m_OrientationOffsetY = settings.m_OrientationOffsetY;
    muscle->m_Mirror = settings.m_Mirror;
    muscle->m_LoopTime = settings.m_LoopTime;
    muscle->m_LoopBlend = settings.m_LoopBlend;
    muscle->m_LoopBlendOrientation = settings.m_LoopBlendOrientation;
    muscle->m_LoopBlendPositionY = settings.m_LoopBlendPositionY;
    muscle->m_LoopBlendPositionXZ = settings.m_LoopBlendPositionXZ;
    muscle->m_KeepOriginalOrientation = settings.m_KeepOriginalOrientation;
    muscle->m_KeepOriginalPositionY = settings.m_KeepOriginalPositionY;
    muscle->m_KeepOriginalPositionXZ = settings.m_KeepOriginalPositionXZ;
    muscle->m_HeightFromFeet = settings.m_HeightFromFeet;
    std::copy(std::begin(indexArray), std::end(indexArray), muscle->m_IndexArray);

    using namespace kinara::muscleclip;
    muscle->m_StartX = TransformAt(muscleKeys, kRootT, begin);
    muscle->m_LeftFootStartX = TransformAt(muscleKeys, kGoalCurves, begin);
    // The right foot's seven curves follow the seven of the left foot.
    muscle->m_RightFootStartX = TransformAt(muscleKeys, kGoalCurves + 7, begin);
    muscle->m_MotionStartX = TransformAt(muscleKeys, kMotionT, begin);
    muscle->m_MotionStopX = TransformAt(muscleKeys, kMotionT, end);
    const float length = end - begin;
    // A clip with a single key time has no length; its speeds then stay as constructed, and
    // nothing is divided by zero.
    if (length > 0.0f)
    {
        const kinara::float4 start = muscle->m_MotionStartX.t;
        const kinara::float4 stop = muscle->m_MotionStopX.t;
        // Net displacement over the duration: from z = 1 to z = 4 in 2 seconds gives 1.5 in z,
        // whatever the path between.
        muscle->m_AverageSpeed = kinara::float4((stop.x - start.x) / length, (stop.y - start.y) / length,
                                                (stop.z - start.z) / length, 0);
        // The yaw from the start's rotation to the stop's.
        const kinara::float4 a = muscle->m_MotionStartX.q;
        const kinara::float4 b = muscle->m_MotionStopX.q;
        // The y and w parts of b times the conjugate of a, the rotation that leads from a to b; x
        // and z are not needed for the yaw.
        const float y = a.w * b.y - a.x * b.z + a.z * b.x - a.y * b.w;
        const float w = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
        // atan2 gives half the angle. A quarter turn about y has y = w = 0.707, so atan2 is 0.785
        // and the turn 1.571 radians; over 2 seconds that is 0.785 radians a second.
        muscle->m_AverageAngularSpeed = 2.0f * std::atan2(y, w) / length;
    }

    kinara::Clip* data = kinara::memory::Construct<kinara::Clip>(allocator);
    const std::vector<uint32_t> words =
        kinara::EncodeStreamedClipFrames(kinara::BuildStreamedClipFrames(streamed, begin));
    data->m_StreamedClip.curveCount = uint32_t(streamed.size());
    // With nothing streamed, the data pointer and word count stay as constructed, whatever words
    // holds.
    if (!streamed.empty())
    {
        data->m_StreamedClip.data.Set(CopyToBlob(allocator, words));
        data->m_StreamedClip.dataCount = uint32_t(words.size());
    }
    // Constant k of this array is curve number streamed.size() + k, which holds because the
    // partition put constant bindings last.
    data->m_ConstantClip.data.Set(CopyToBlob(allocator, constants));
    data->m_ConstantClip.dataCount = uint32_t(constants.size());
    data->m_Binding.Set(kinara::CreateUniformValueArrayConstant(kinara::kFloatType, curve, allocator));
    muscle->m_Clip.Set(data);
    muscle->m_ValueArrayDelta.Set(CopyToBlob(allocator, deltas));
    muscle->m_ValueArrayDeltaCount = uint32_t(deltas.size());

    std::string reason;
    if (!kinara::CheckClipMuscleConstant(*muscle, reason))
    {
        error = "animator: the compiled muscle clip is unusable: " + reason;
        // The rejected blocks came from the clip's own allocator, so the call that dropped the old
        // muscle clip is repeated for them.
        clip.NotifyClipChanged(true);
        return false;
    }
    clip.SetAnimationType(humanoid ? AnimationClip::kHumanoid : AnimationClip::kGeneric);
    // The legacy curves are emptied only after the last point of failure. Their keys were copied,
    // so nothing built above refers to them.
    clip.GetRotationCurves().clear();
    clip.GetPositionCurves().clear();
    clip.GetScaleCurves().clear();
    clip.GetFloatCurves().clear();
    clip.GetPPtrCurves().clear();
    // muscle and constant belong together: the index array and the curve data are numbered by
    // these bindings.
    clip.SetMuscleClip(muscle, uint32_t(std::max<size_t>(allocator.GetBytes(), 1)), constant);
    return true;
}

ordered_json DescribeMuscleClipAsText(const AnimationClip& clip)
{
    ordered_json view = ordered_json::object();
    const kinara::ClipMuscleConstant* muscle = clip.GetMuscleClip();
    if (muscle == nullptr)
        return view;
    // The curve data is tested separately from the settings; without it the counts show as 0.
    const kinara::Clip* curves = muscle->m_Clip.Get();
    view["startTime"] = muscle->m_StartTime;
    view["stopTime"] = muscle->m_StopTime;
    view["streamedCurves"] = curves != nullptr ? curves->m_StreamedClip.curveCount : 0u;
    view["denseCurves"] = curves != nullptr ? curves->m_DenseClip.m_CurveCount : 0u;
    view["constantCurves"] = curves != nullptr ? curves->m_ConstantClip.dataCount : 0u;
    ordered_json flags = ordered_json::array();
    // The names match the keys ApplyMuscleClipText accepts; flags that are false are left out of
    // the list.
    const std::pair<const char*, bool> named[] = {
        {"mirror", muscle->m_Mirror},
        {"loopTime", muscle->m_LoopTime},
        {"loopBlend", muscle->m_LoopBlend},
        {"loopBlendOrientation", muscle->m_LoopBlendOrientation},
        {"loopBlendPositionY", muscle->m_LoopBlendPositionY},
        {"loopBlendPositionXZ", muscle->m_LoopBlendPositionXZ},
        {"keepOriginalOrientation", muscle->m_KeepOriginalOrientation},
        {"keepOriginalPositionY", muscle->m_KeepOriginalPositionY},
        {"keepOriginalPositionXZ", muscle->m_KeepOriginalPositionXZ},
        {"heightFromFeet", muscle->m_HeightFromFeet},
    };
    for (const auto& [name, set] : named)
        if (set)
            flags.push_back(name);
    view["flags"] = std::move(flags);
    view["averageSpeed"] = {muscle->m_AverageSpeed.x, muscle->m_AverageSpeed.y, muscle->m_AverageSpeed.z};
    view["averageAngularSpeed"] = muscle->m_AverageAngularSpeed;
    ordered_json bindings = ordered_json::array();
    // Number of the first curve of the binding at hand, summed from the counts of those before it:
    // a position followed by a muscle prints as curves 0-2 and curve 3.
    uint32_t next = 0;
    for (const GenericBinding& binding : clip.GetBindingConstant().genericBindings)
    {
        const uint32_t count = uint32_t(GetBindingCurveCount(binding));
        const std::string range = count == 1 ? FormatString("curve %u", next)
                                             : FormatString("curves %u-%u", next, next + count - 1);
        std::string text;
        // The test on attribute also keeps the index into kProperties within the table; other
        // transform attributes go to the last branch.
        if (binding.classID == kTransformBindingClassID && binding.attribute >= 1 && binding.attribute <= 3)
        {
            static const char* const kProperties[] = {"", "position", "rotation", "scale"};
            text = FormatString("%s %08x ", kProperties[binding.attribute], binding.path) + range;
        }
        else if (binding.classID == kAnimatorBindingClassID && binding.customType == kMuscleCurveCustomType)
        {
            const int index = kinara::muscleclip::FindCurveByHash(binding.attribute);
            text = std::string("muscle ") +
                   (index >= 0 ? kinara::muscleclip::GetCurveName(index)
                               : FormatString("%08x", binding.attribute)) +
                   " " + range;
        }
        else
        {
            // Paths and attributes are at hand as hashes, so they are printed in hex. A class
            // without a name shows its number.
            const std::string& name = ClassIDToName(binding.classID);
            // The string made by to_string lives until the whole expression ends, so its c_str
            // stays valid during the FormatString call.
            text = FormatString("%s %s %08x %08x ", binding.isPPtrCurve != 0 ? "reference" : "float",
                                name.empty() ? std::to_string(binding.classID).c_str() : name.c_str(),
                                binding.path, binding.attribute) +
                   range;
        }
        bindings.push_back(std::move(text));
        // Has to run whichever branch was taken, or the ranges of later bindings would shift.
        next += count;
    }
    view["bindings"] = std::move(bindings);
    return view;
}
