/*
 * Evaluates a clip's curves at one wrapped time and writes the results straight into the fields
 * they bind to. An Animator on the game object gets the first try; when it declines, the legacy
 * curves run in a fixed order: rotation, position, scale, then floats. They share one binder and
 * one bound record, which a successful bind fills and the write right after it uses.
 */
#include "Runtime/Animation/SampleAnimation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/LegacyBinder.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

namespace
{
// A transform field written: the transform takes it as changed data.
void FinishTransformWrite(const LegacyBoundCurve& bound)
{
    bound.target->FinishLoading(0);
}

bool BindTransformCurve(LegacyBinder& binder, Transform& root, const std::string& path, const char* attribute,
                        int kind, LegacyBoundCurve& bound)
{
    LegacyCurveID id;
    id.path = path;
    id.classID = kTransformClassID;
    id.attribute = attribute;
    // The kind has to match because the callers cast the bound value pointer to a quaternion or a
    // vector on the strength of it.
    return binder.BindCurveID(id, root, bound) && bound.GetKind() == kind;
}
} // namespace

bool SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time)
{
    // False from the Animator isn't final: control goes on to the legacy curves below, and the
    // function then returns false even after writing them.
    if (Component* found = gameObject.FindComponentDerivedFrom(kAnimatorClassID))
        if (static_cast<Animator*>(found)->SampleAnimation(clip, time))
            return true;
    const std::pair<float, float> range = clip.GetRange();
    const float wrapped = AnimationState::WrapTime(time, clip.GetWrapMode(), range.first, range.second);
    Transform* root = gameObject.QueryTransform();
    if (root == nullptr)
        return false;
    LegacyBinder& binder = GetLegacyBinder();
    LegacyBoundCurve bound;
    // The key count is tested before binding, so a curve with one key costs no lookup. Evaluated
    // components need not form a unit quaternion, hence the normalizing before the write.
    for (const QuaternionCurve& record : clip.GetRotationCurves())
        if (record.curve.GetKeyCount() >= 2 &&
            BindTransformCurve(binder, *root, record.path, "m_LocalRotation", kLegacyBindRotation, bound))
        {
            *static_cast<Quaternionf*>(bound.value) =
                Transform::NormalizeRotation(record.curve.EvaluateClamp(wrapped));
            FinishTransformWrite(bound);
        }
    for (const Vector3Curve& record : clip.GetPositionCurves())
        if (record.curve.GetKeyCount() >= 2 &&
            BindTransformCurve(binder, *root, record.path, "m_LocalPosition", kLegacyBindPosition, bound))
        {
            *static_cast<Vector3f*>(bound.value) = record.curve.EvaluateClamp(wrapped);
            FinishTransformWrite(bound);
        }
    for (const Vector3Curve& record : clip.GetScaleCurves())
        if (record.curve.GetKeyCount() >= 2 &&
            BindTransformCurve(binder, *root, record.path, "m_LocalScale", kLegacyBindScale, bound))
        {
            *static_cast<Vector3f*>(bound.value) = record.curve.EvaluateClamp(wrapped);
            FinishTransformWrite(bound);
        }
    for (const FloatCurve& record : clip.GetFloatCurves())
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        LegacyCurveID id;
        id.path = record.path;
        id.classID = record.classID;
        id.attribute = record.attribute;
        id.script = record.script;
        // Kinds ordered before kLegacyBindFloat are passed over, as WriteFloat takes a single
        // float; this rests on the order of the kind constants.
        if (!binder.BindCurveID(id, *root, bound) || bound.GetKind() < kLegacyBindFloat)
            continue;
        LegacyBinder::WriteFloat(bound, record.curve.EvaluateClamp(wrapped));
        LegacyBinder::NotifyWritten(bound);
    }
    return false;
}
