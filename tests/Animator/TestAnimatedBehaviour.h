#pragma once
// A behaviour of the animator tests with animatable fields.
#include "Runtime/Animator/PropertyTable.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <vector>

// A behaviour of these tests (ID 211) with animatable fields, one of them excluded from
// animation, that records the modes its FinishLoading sees.
class TestAnimatedBehaviour : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(TestAnimatedBehaviour, Behaviour, 211)
  public:
    TestAnimatedBehaviour(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

    void FinishLoading(int mode) override
    {
        Super::FinishLoading(mode);
        m_FinishModes.push_back(mode);
    }

    VORNA_DECLARE_SERIALIZE(TestAnimatedBehaviour)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_Offset, "m_Offset");
        transfer.Transfer(m_Grounded, "m_Grounded");
        transfer.Align();
        transfer.Transfer(m_Baked, "m_Baked", PropertyTable::kNotAnimatableMetaFlag);
    }

    float m_Speed = 1.0f;
    Vector3f m_Offset{0.0f, 0.0f, 0.0f};
    bool m_Grounded = false;
    float m_Baked = 0.0f;
    std::vector<int> m_FinishModes;

  protected:
    ~TestAnimatedBehaviour() override = default;
    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}
};
