/*
 * Declares a binding that handles object references and leaves the float half of the interface
 * inert.
 */
#pragma once

// Lets object-reference curves on "m_Sprite" swap a sprite renderer's sprite.

#include "Runtime/Animator/IAnimationBinding.h"

class SpriteRendererAnimationBinding final : public IAnimationBinding
{
  public:
    static constexpr int kCustomBindingType = 23;
    static void Create();
    static void Destroy();
    // Null before Create and after Destroy.
    static SpriteRendererAnimationBinding* Get();

    // The float methods are stubs, because ParseAttribute turns down every curve that is not a
    // reference curve.
    float ReadFloat(const BoundProperty&) const override { return 0.0f; }
    void WriteFloat(const BoundProperty&, float) const override {}
    void WriteReference(const BoundProperty& bound, int32_t referenceInstanceID) const override;
    int32_t ReadReference(const BoundProperty& bound) const override;
    bool ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    int Bind(Object* target, const GenericBinding& binding, BoundProperty& bound) const override;
};
