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

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadReference(const BoundProperty&) const override { return 0; }
    bool ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    // The channel index goes into the curve; -1 without a mesh or channel of that name.
    int Bind(Object* target, const GenericBinding& binding, BoundProperty& bound) const override;
    // The bound curve's channel index as a serialized path.
    std::string BoundCurveToPropertyPath(const BoundProperty& bound) const;
    // The serialized path to "blendShape." and the channel's name ("" when it names none).
    std::string SerializedPropertyPathToCurveAttribute(Object* target, std::string_view path) const;
};
