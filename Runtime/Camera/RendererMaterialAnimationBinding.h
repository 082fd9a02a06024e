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

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadReference(const BoundProperty&) const override { return 0; }
    bool ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    int Bind(Object* target, const GenericBinding& binding, BoundProperty& bound) const override;
};
