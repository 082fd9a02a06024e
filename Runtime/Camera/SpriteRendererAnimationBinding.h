#pragma once

// Lets object-reference curves on "m_Sprite" swap a sprite renderer's sprite.

#include "Runtime/Animator/IAnimationBinding.h"

class SpriteRendererAnimationBinding final : public IAnimationBinding
{
  public:
    static constexpr int kCustomBindingType = 23;
    static void Create();
    static void Destroy();
    static SpriteRendererAnimationBinding* Get();

    float ReadCurveValue(const BoundCurve&) const override { return 0.0f; }
    void WriteCurveValue(const BoundCurve&, float) const override {}
    void WriteReferenceValue(const BoundCurve& bound, int32_t referenceInstanceID) const override;
    int32_t ReadReferenceValue(const BoundCurve& bound) const override;
    bool MatchAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& bound) const override;
};
