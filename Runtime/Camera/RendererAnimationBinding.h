#pragma once

// Object-reference curves on "m_Materials.Array.data[N]" swap a renderer's material in slot N.

#include "Runtime/Animator/IAnimationBinding.h"

class RendererAnimationBinding final : public IAnimationBinding
{
  public:
    static constexpr int kCustomBindingType = 21;
    static void Create();
    static void Destroy();
    static RendererAnimationBinding* Get();

    float ReadCurveValue(const BoundCurve&) const override { return 0.0f; }
    void WriteCurveValue(const BoundCurve&, float) const override {}
    // A slot at or beyond the material count (or negative) is left alone.
    void WriteReferenceValue(const BoundCurve& bound, int32_t referenceInstanceID) const override;
    int32_t ReadReferenceValue(const BoundCurve& bound) const override;
    bool MatchAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& bound) const override;
};
