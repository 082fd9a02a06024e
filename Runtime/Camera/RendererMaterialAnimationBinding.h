#pragma once

// Float curves on "material.NAME" (a float) or "material.NAME.r/g/b/a/x/y/z/w" (one component of
// a colour or vector) drive a material property through the renderer's own property block.

#include "Runtime/Animator/IAnimationBinding.h"

class RendererMaterialAnimationBinding final : public IAnimationBinding
{
  public:
    static constexpr int kCustomBindingType = 22;
    // Attribute bits 30-31.
    enum PropertyKind : uint32_t
    {
        kVectorProperty = 0,
        kColorProperty = 1,
        kFloatProperty = 2,
    };
    static void Create();
    static void Destroy();
    static RendererMaterialAnimationBinding* Get();

    float ReadCurveValue(const BoundCurve& bound) const override;
    void WriteCurveValue(const BoundCurve& bound, float value) const override;
    void WriteReferenceValue(const BoundCurve&, int32_t) const override {}
    int32_t ReadReferenceValue(const BoundCurve&) const override { return 0; }
    bool MatchAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& bound) const override;
};
