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

    float ReadFloat(const BoundProperty&) const override { return 0.0f; }
    void WriteFloat(const BoundProperty&, float) const override {}
    // A slot at or beyond the material count (or negative) is left alone.
    void WriteReference(const BoundProperty& bound, int32_t referenceInstanceID) const override;
    int32_t ReadReference(const BoundProperty& bound) const override;
    bool ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    int Bind(Object* target, const GenericBinding& binding, BoundProperty& bound) const override;
};
