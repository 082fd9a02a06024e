#pragma once

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <string>
#include <vector>

// A component of these tests (ID 227) holding a reference and a value; it logs each wake-up
// with its game object's name, its mode and where its transform stood at that moment.
class TestCloneComponent : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(TestCloneComponent, Component, 227)
  public:
    TestCloneComponent(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(TestCloneComponent)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Target, "m_Target");
        transfer.Transfer(m_Value, "m_Value");
    }

    PPtr<Object> m_Target;
    int32_t m_Value = 0;

    struct Wake
    {
        std::string gameObject;
        int mode;
        Vector3f position;
    };
    static std::vector<Wake> s_Wakes;

  protected:
    ~TestCloneComponent() override;
};

// A named asset of these tests (ID 228) with a reference, for copies of single assets.
class TestCloneAsset : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(TestCloneAsset, NamedObject, 228)
  public:
    TestCloneAsset(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(TestCloneAsset)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Target, "m_Target");
        transfer.Transfer(m_Payload, "m_Payload");
    }

    PPtr<Object> m_Target;
    std::vector<int32_t> m_Payload;

  protected:
    ~TestCloneAsset() override;
};

VORNA_DECLARE_CLASS_REGISTRAR(TestCloneComponent)
VORNA_DECLARE_CLASS_REGISTRAR(TestCloneAsset)
