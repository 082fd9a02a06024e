/*
 * Holds an animation clip's data at runtime: curves per path, time-ordered events and an optional
 * muscle clip with its bindings. Edits to curves or events end in NotifyClipChanged, which tells
 * the clip's users and its animation states and forgets the cached time range; a curve edit also
 * drops the muscle data. GetRange and GetLength compute the range again on demand. After a read,
 * FinishRead takes the verdicts of the earlier steps and decides whether the clip keeps
 * everything, loses its muscle data or is emptied.
 */
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/IClipStateListHandler.h"

#include "Runtime/Core/Curves/AnimationCurveEditing.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cstring>
#include <limits>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(AnimationClip, kConcreteClass, &AnimationClip::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(AnimationClip)

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Slack for rounding: a first key at -0.000001 still counts as starting at zero.
constexpr float kNegativeKeyTime = -0.00001f;

// Works from the empty range {infinity, -infinity}: the first range merged in replaces it, and
// merging an empty one changes nothing.
void Widen(std::pair<float, float>& range, std::pair<float, float> other)
{
    range.first = std::min(range.first, other.first);
    range.second = std::max(range.second, other.second);
}

// compare clamps the length to the text, so a text shorter than the prefix is simply unequal.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The component a property name's last letter selects: x, y, z (and w for rotations); -1 else.
int ComponentOf(const std::string& attribute, int components)
{
    static const char kLetters[] = "xyzw";
    if (attribute.empty())
        return -1;
    // strchr also matches the terminating zero, so a last character of '\0' has to be ruled out
    // before the index is taken.
    const char* found = std::strchr(kLetters, attribute.back());
    const int index = found != nullptr && *found != '\0' ? int(found - kLetters) : -1;
    // "m_LocalRotation.w" gives 3, which is valid with four components; the same letter on a
    // position, with three, gives -1.
    return index < components ? index : -1;
}

// Linear search for the first record of the path; returns end() when there is none, which callers
// must test before use.
template <class Records> typename Records::iterator FindByPath(Records& records, const std::string& path)
{
    return std::find_if(records.begin(), records.end(),
                        [&](const auto& record) { return record.path == path; });
}

// The two spellings under which a transform property is accepted, and the start of the message
// logged when a removal names just one component.
struct TransformCurveKind
{
    const char* property;
    const char* scriptName;
    const char* removalError;
};

// Files one component of a Transform rotation, position or scale; false when the operation
// stopped without a change to tell.
template <class Records>
bool SetTransformCurve(Records& records, const std::string& path, const std::string& attribute,
                       const AnimationCurve* curve, int components, const TransformCurveKind& kind)
{
    // A null curve means removal. The components share one curve of vector or quaternion keys, so
    // only the whole property can go: "m_LocalPosition" is accepted, "m_LocalPosition.x" is
    // refused.
    if (curve == nullptr)
    {
        if (attribute != kind.property && attribute != kind.scriptName)
        {
            ErrorString(std::string(kind.removalError) + attribute +
                        " you must remove the entire animation curve with " + kind.property + ".");
            return false;
        }
        auto found = FindByPath(records, path);
        if (found == records.end())
            return false;
        records.erase(found);
        return true;
    }
    auto found = FindByPath(records, path);
    if (found == records.end())
    {
        records.emplace_back();
        records.back().path = path;
        // Taken again after the insertion, because growing the list invalidates the iterator found
        // before.
        found = records.end() - 1;
    }
    const int component = ComponentOf(attribute, components);
    if (component < 0)
        ErrorString("Can't assign curve because " + attribute + " is not a valid Transform property.");
    else
        SetCurveComponent(*curve, component, found->curve);
    return true;
}
} // namespace

AnimationClip::AnimationClip(MemoryLabel label, ObjectCreationMode mode) : Motion(label, mode) {}

AnimationClip::~AnimationClip()
{
    // The states are told with a null clip while the list still holds them; it is cleared only
    // further down.
    TellStateList(nullptr);
    DropMuscleData();
    m_UserList.SendMessage(kOnDidModifyMotion);
    m_ClipBindingConstant.Clear();
    m_Events.clear();
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    m_AnimationStates.Clear();
    m_Allocator.Reset();
}

void AnimationClip::InitializeClass()
{
    RegisterRenamedField("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterRenamedField("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void AnimationClip::TellStateList(AnimationClip* clip)
{
    GetClipStateListHandler().HandleStateList(clip, m_AnimationStates);
}

// The bindings go together with the blob because they are matched to its curves by position.
// Resetting the allocator gives up the memory reserved for the blob, so the pointer is nulled
// first.
void AnimationClip::DropMuscleData()
{
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_Allocator.Reset();
    m_ClipBindingConstant.Clear();
}

// Pass true when curves changed, since the muscle data then no longer match them; events and
// loading pass false.
void AnimationClip::NotifyClipChanged(bool dropMuscleData)
{
    if (dropMuscleData)
        DropMuscleData();
    m_UserList.SendMessage(kOnDidModifyMotion);
    // Back to the empty marker before the states are told, so a handler that asks for the length
    // gets a newly computed one.
    m_CachedRange = {kInfinity, -kInfinity};
    TellStateList(this);
}

void AnimationClip::FinishLoading(int)
{
    NotifyClipChanged(false);
}

void AnimationClip::CheckConsistency()
{
    // A type outside the known span becomes legacy. The muscle data go too, as GetLength reads
    // them only for the other types.
    if (m_AnimationType >= kLegacy && m_AnimationType <= kHumanoid)
        return;
    DropMuscleData();
    m_AnimationType = kLegacy;
}

// Union of the times of all curves and events. Object-reference keys at 0 and 0.5 with a sample
// rate of 10 give {0, 0.6}, because the last key is held for one more frame.
std::pair<float, float> AnimationClip::GetRange()
{
    // The empty marker means "not computed yet". It is never stored as a result, because a clip
    // without keys or events gets {0, 1} below.
    if (m_CachedRange.first != kInfinity || m_CachedRange.second != -kInfinity)
        return m_CachedRange;
    std::pair<float, float> range{kInfinity, -kInfinity};
    for (const QuaternionCurve& record : m_RotationCurves)
        Widen(range, record.curve.GetRange());
    for (const Vector3Curve& record : m_PositionCurves)
        Widen(range, record.curve.GetRange());
    for (const Vector3Curve& record : m_ScaleCurves)
        Widen(range, record.curve.GetRange());
    for (const FloatCurve& record : m_FloatCurves)
        Widen(range, record.curve.GetRange());
    // An object-reference key holds for one frame.
    for (const PPtrCurve& record : m_PPtrCurves)
        if (!record.curve.empty())
            Widen(range, {record.curve.front().time, record.curve.back().time + 1.0f / m_SampleRate});
    // Reading just the first and last event relies on the time order that AddEvent keeps.
    if (!m_Events.empty())
        Widen(range, {m_Events.front().time, m_Events.back().time});
    if (range.first == kInfinity && range.second == -kInfinity)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

// For a legacy clip this is the end of the range, not its extent: keys from 0.5 to 2 give 2. Other
// types use stop minus start of the muscle clip, and fall back to the range when they have none.
float AnimationClip::GetLength()
{
    if (m_AnimationType != kLegacy)
        if (const kinara::ClipMuscleConstant* muscle = GetMuscleClip())
            return muscle->m_StopTime - muscle->m_StartTime;
    return GetRange().second;
}

void AnimationClip::AddEvent(const AnimationEvent& event)
{
    // Keeps the list sorted by time. An event with the same time as existing ones goes in front of
    // them.
    auto at = std::lower_bound(m_Events.begin(), m_Events.end(), event.time,
                               [](const AnimationEvent& e, float time) { return e.time < time; });
    m_Events.insert(at, event);
    NotifyClipChanged(false);
}

// Fires the events after `from` up to and including `to`, so adjoining windows never fire one
// twice. When `from` is greater the window wraps: with events at 0, 0.5 and 0.9, going from 0.8 to
// 0.2 fires 0.9, then 0. Equal ends fire nothing.
void AnimationClip::FireEventsInRange(float from, float to, const std::function<void(AnimationEvent&)>& fire)
{
    if (from == to || m_Events.empty())
        return;
    // The count at the start caps each loop, so a handler that keeps adding events can't prolong
    // it.
    const size_t count = m_Events.size();
    // The handler may add events: indices, never iterators, and the size checked each time.
    if (from < to)
    {
        size_t first = 0;
        // The window excludes its start, so an event at exactly 0 would be missed when play begins
        // there; it is fired here instead.
        if (from == 0.0f && m_Events[0].time == 0.0f)
        {
            fire(m_Events[0]);
            first = 1;
        }
        for (size_t i = first; i < count && i < m_Events.size(); ++i)
            if (m_Events[i].time > from && m_Events[i].time <= to)
                fire(m_Events[i]);
        return;
    }
    for (size_t i = 0; i < count && i < m_Events.size(); ++i)
        if (m_Events[i].time > from)
            fire(m_Events[i]);
    // The second range includes its end: the next window starts after it, so an event at `to`
    // would otherwise never fire in this cycle.
    for (size_t i = 0; i < count && i < m_Events.size(); ++i)
        if (m_Events[i].time <= to)
            fire(m_Events[i]);
}

// Events stay, so a legacy clip's length afterwards comes from them, or is 1 when there are none.
void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    NotifyClipChanged(true);
}

void AnimationClip::EnsureQuaternionContinuity()
{
    // The leading :: is needed: inside the class the plain name finds this method, which takes no
    // curve.
    for (QuaternionCurve& record : m_RotationCurves)
        ::EnsureQuaternionContinuity(record.curve);
    // Only the states are told; the cached range and the muscle data stay as they are.
    TellStateList(this);
}

// Sets, replaces or (with a null curve) removes one curve. On class 4, names starting with a
// rotation, position or scale property go to that list: "m_LocalPosition.y" fills component 1 of
// the path's record. Anything else, including other names on class 4, becomes a float curve.
void AnimationClip::SetCurve(const std::string& path, int classID, int32_t script,
                             const std::string& attribute, const AnimationCurve* curve)
{
    if (m_AnimationType != kLegacy)
    {
        ErrorString("Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips");
        return;
    }
    if (classID == -1)
    {
        ErrorString("Can't assign curve because the type does not inherit from Component.");
        return;
    }
    static const TransformCurveKind kRotation = {"m_LocalRotation", "localRotation",
                                                 "Can't remove individual animation rotation curve "};
    static const TransformCurveKind kPosition = {"m_LocalPosition", "localPosition",
                                                 "Can't remove individual position animation curve "};
    static const TransformCurveKind kScale = {"m_LocalScale", "localScale",
                                              "Can't remove individual scale animation curve "};
    bool changed;
    const bool transform = classID == 4;
    if (transform &&
        (StartsWith(attribute, kRotation.property) || StartsWith(attribute, kRotation.scriptName)))
        changed = SetTransformCurve(m_RotationCurves, path, attribute, curve, 4, kRotation);
    else if (transform &&
             (StartsWith(attribute, kPosition.property) || StartsWith(attribute, kPosition.scriptName)))
        changed = SetTransformCurve(m_PositionCurves, path, attribute, curve, 3, kPosition);
    else if (transform &&
             (StartsWith(attribute, kScale.property) || StartsWith(attribute, kScale.scriptName)))
        changed = SetTransformCurve(m_ScaleCurves, path, attribute, curve, 3, kScale);
    else
    {
        // All four values identify a float curve, so two scripts on one object may animate fields
        // of the same name.
        auto found = std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(),
                                  [&](const FloatCurve& record)
                                  {
                                      return record.classID == classID && record.path == path &&
                                             record.attribute == attribute && record.script == script;
                                  });
        if (curve == nullptr)
        {
            // Removing a curve that isn't there is no change: nobody is told and the muscle data
            // survive.
            changed = found != m_FloatCurves.end();
            if (changed)
                m_FloatCurves.erase(found);
        }
        else
        {
            if (found == m_FloatCurves.end())
            {
                m_FloatCurves.emplace_back();
                found = m_FloatCurves.end() - 1;
                found->path = path;
                found->attribute = attribute;
                found->classID = classID;
                found->script = script;
            }
            found->curve.m_Curve = curve->m_Curve;
            found->curve.m_PreInfinity = curve->m_PreInfinity;
            found->curve.m_PostInfinity = curve->m_PostInfinity;
            // The curve may still cache a lookup into its previous keys, which were just replaced.
            found->curve.InvalidateCache();
            changed = true;
        }
    }
    if (changed)
        NotifyClipChanged(true);
}

// Keeps the pointer without copying the blob, so the memory must outlive its use here.
// DropMuscleData only forgets the pointer and resets the clip's own allocator.
void AnimationClip::SetMuscleClip(kinara::ClipMuscleConstant* muscleClip, uint32_t size,
                                  const AnimationClipBindingConstant& bindings)
{
    m_MuscleClip = muscleClip;
    m_MuscleClipSize = size;
    m_ClipBindingConstant = bindings;
}

AnimationClip::CompressedCurves AnimationClip::CompressRotationCurves()
{
    // Any curve may start early; one message per compression however many do.
    for (const QuaternionCurve& record : m_RotationCurves)
        if (record.curve.GetKeyCount() != 0 && record.curve.GetKey(0).time < kNegativeKeyTime)
        {
            ReportLogMessage(
                FormatString("Animation Clip %s contains negative time keys. This may cause your "
                             "animation to look wrong, as negative time keys are not supported in "
                             "compressed animation clips!",
                             GetName()),
                0, __FILE__, __LINE__, kLogModeLog, GetInstanceID());
            break;
        }
    // One record per curve at the same index; DecompressRotationCurves relies on nothing but that
    // order.
    CompressedCurves records(m_RotationCurves.size());
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
        records[i].CompressQuatCurve(m_RotationCurves[i]);
    return records;
}

// All or nothing: one bad record empties the whole list, so no half-decoded curves remain.
bool AnimationClip::DecompressRotationCurves(const CompressedCurves& records)
{
    m_RotationCurves.clear();
    m_RotationCurves.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        const CompressedAnimationCurve& record = records[i];
        // Three keys need 3 values and 12 or 24 slopes. The products are taken in 64 bits, because
        // a damaged count such as 0x40000000 times 4 would wrap to 0 and match an empty slope
        // list.
        const uint32_t keys = record.m_Times.m_NumItems;
        // Every key needs its quaternion and four (or, with separate out-slopes, eight) slopes.
        const bool counts = record.m_Values.m_NumItems == keys &&
                            (uint64_t(record.m_Slopes.m_NumItems) == uint64_t(keys) * 4 ||
                             uint64_t(record.m_Slopes.m_NumItems) == uint64_t(keys) * 8);
        if (!counts || !record.DecompressQuatCurve(m_RotationCurves[i]))
        {
            m_RotationCurves.clear();
            return false;
        }
    }
    return true;
}

// The size comes from the data being read, so memory is reserved up front only when it is in
// proportion to the bytes left: with 1000 left, up to 4000 plus one block. A larger size isn't
// refused here; the reservation is just skipped.
void AnimationClip::ReserveMuscleClip(size_t bytesLeft)
{
    const uint64_t plausible = uint64_t(bytesLeft) * 4 + kMuscleClipBlockSize;
    if (m_MuscleClipSize <= plausible)
        m_Allocator.Reserve(m_MuscleClipSize);
}

// Needs a non-null muscle clip. The blob's own structure is checked first, because everything
// after it follows the blob's inner pointers and counts.
bool AnimationClip::CheckMuscleData(std::string& reason) const
{
    if (!kinara::CheckClipMuscleConstant(*m_MuscleClip, reason))
        return false;
    const kinara::Clip& clip = *m_MuscleClip->m_Clip.Get();
    const uint64_t curves = kinara::GetClipCurveCount(clip);
    const uint32_t references = static_cast<uint32_t>(m_ClipBindingConstant.pptrCurveMapping.size());
    // Bindings take the curves in order, each starting where the previous one ended: bindings of
    // 3, 4 and 1 curves start at 0, 3 and 7 and need 8 in total. Curves left over are accepted.
    uint64_t next = 0;
    for (const GenericBinding& binding : m_ClipBindingConstant.genericBindings)
    {
        const uint64_t first = next;
        next += GetBindingCurveCount(binding);
        if (next > curves)
        {
            reason = "its bindings name more than its " + std::to_string(curves) + " curves";
            return false;
        }
        // The values of an object-reference curve are indices into pptrCurveMapping, so they are
        // checked against its size.
        if (binding.isPPtrCurve != 0 && !kinara::CheckClipCurveIndexValues(clip, first, references, reason))
            return false;
    }
    return true;
}

// Leaves an empty clip rather than a partly read one. Unlike ClearCurves it removes the events too
// and sends no message.
void AnimationClip::Refuse(const std::string& reason)
{
    ErrorStringObject(
        FormatString("The AnimationClip '%s' could not be read: %s.", GetName(), reason.c_str()),
        GetInstanceID());
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    m_Events.clear();
    DropMuscleData();
}

// Damage to the stream or to a compressed curve empties the whole clip, as the rest can't be
// relied on. An unusable muscle clip costs only the muscle data; curves and events stay.
void AnimationClip::FinishRead(bool streamIntact, const char* blobRefusal, bool compressedIntact)
{
    if (!streamIntact)
    {
        Refuse("its data ends early or holds an impossible count");
        return;
    }
    if (!compressedIntact)
    {
        Refuse("a compressed rotation curve is damaged");
        return;
    }
    // The text is the verdict: CheckMuscleData's result is not used, so a failing check must leave
    // a reason. That check dereferences the blob and therefore runs only when the blob was not
    // refused and its size isn't zero.
    std::string reason;
    if (blobRefusal != nullptr)
        reason = blobRefusal;
    else if (m_MuscleClipSize != 0)
        CheckMuscleData(reason);
    if (reason.empty())
        return;
    ErrorStringObject(FormatString("The AnimationClip '%s' has an unusable muscle clip (%s); it is dropped.",
                                   GetName(), reason.c_str()),
                      GetInstanceID());
    DropMuscleData();
}
