#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace
{
// The class ID that stands for a boolean animated value.
constexpr int kBooleanValueClassID = 100001;
constexpr float kEnableThreshold = 0.001f;

MonoBehaviourPropertyBinding* s_Instance = nullptr;

// A bound target that is not a script component is never written.
Behaviour* TargetBehaviour(const BoundProperty& bound)
{
    return CastResolvedObject<MonoBehaviour>(bound.targetObject);
}
} // namespace

void MonoBehaviourPropertyBinding::Create()
{
    if (s_Instance != nullptr)
        return;
    s_Instance = NewWithLabel<MonoBehaviourPropertyBinding>(MemoryLabel::Animation);
    GetCustomBindingRegistry().Register(MonoBehaviour::kClassID, kCustomBindingType, s_Instance);
}

void MonoBehaviourPropertyBinding::Destroy()
{
    if (s_Instance == nullptr)
        return;
    GetCustomBindingRegistry().Unregister(kCustomBindingType);
    DeleteWithLabel(s_Instance, MemoryLabel::Animation);
    s_Instance = nullptr;
}

MonoBehaviourPropertyBinding* MonoBehaviourPropertyBinding::Get()
{
    return s_Instance;
}

float MonoBehaviourPropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    Behaviour* behaviour = TargetBehaviour(bound);
    return behaviour != nullptr && behaviour->GetEnabled() ? 1.0f : 0.0f;
}

void MonoBehaviourPropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    if (Behaviour* behaviour = TargetBehaviour(bound))
        behaviour->SetEnabled(value > kEnableThreshold || value < -kEnableThreshold);
}

bool MonoBehaviourPropertyBinding::ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                                                  GenericBinding&) const
{
    return attribute == "m_Enabled" && !isReferenceCurve;
}

int MonoBehaviourPropertyBinding::Bind(Object*, const GenericBinding&, BoundProperty&) const
{
    return kBooleanValueClassID;
}
