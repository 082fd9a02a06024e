#pragma once
// Lets animation clips switch a script component on and off through its "m_Enabled" attribute.
// One stateless instance, made when the script-component class initialises.
#include "Runtime/Animator/IAnimationBinding.h"

class MonoBehaviourPropertyBinding final : public IAnimationBinding
{
  public:
    // The custom binding type it registers for, with the script-component class.
    static constexpr int kCustomBindingType = 24;

    static void Create();
    static void Destroy();
    // The registered instance, or null.
    static MonoBehaviourPropertyBinding* Get();

    float ReadFloat(const BoundProperty& bound) const override;
    // Above 0.001 in magnitude enables, anything else (NaN too) disables.
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadReference(const BoundProperty&) const override { return 0; }
    bool ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    int Bind(Object* target, const GenericBinding& binding, BoundProperty& bound) const override;
};
