#pragma once

// Lets curves on "blendShape.NAME" drive the weight of the skinned mesh's blend-shape channel of
// that name (found by the CRC-32 of the name), and maps the serialized weight paths
// "m_BlendShapeWeights.Array.data[N]" to and from those attributes.

#include "Runtime/Animator/IAnimationBinding.h"

class BlendshapePropertyBinding final : public IAnimationBinding
{
  public:
    static constexpr int kCustomBindingType = 20;
    static void Create();
    static void Destroy();
    static BlendshapePropertyBinding* Get();

    float ReadCurveValue(const BoundCurve& bound) const override;
    void WriteCurveValue(const BoundCurve& bound, float value) const override;
    void WriteReferenceValue(const BoundCurve&, int32_t) const override {}
    int32_t ReadReferenceValue(const BoundCurve&) const override { return 0; }
    bool MatchAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    // The channel index goes into the curve; -1 without a mesh or channel of that name.
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& bound) const override;
    // The bound curve's channel index as a serialized path.
    std::string BoundCurveToPropertyPath(const BoundCurve& bound) const;
    // The serialized path to "blendShape." and the channel's name ("" when it names none).
    std::string SerializedPropertyPathToCurveAttribute(Object* target, std::string_view path) const;
};
