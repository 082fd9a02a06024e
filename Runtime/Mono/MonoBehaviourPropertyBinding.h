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

    float ReadCurveValue(const BoundCurve& bound) const override;
    // Above 0.001 in magnitude enables, anything else (NaN too) disables.
    void WriteCurveValue(const BoundCurve& bound, float value) const override;
    void WriteReferenceValue(const BoundCurve&, int32_t) const override {}
    int32_t ReadReferenceValue(const BoundCurve&) const override { return 0; }
    bool MatchAttribute(std::string_view attribute, bool isReferenceCurve,
                        GenericBinding& binding) const override;
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& bound) const override;
};
