#pragma once
// Classes of the level-loading tests, written into level files by the builder in this process:
// a plain named asset (ID 234) and a component holding a reference to one (ID 235) that, on
// waking, notes whether a watched object was in memory by then.
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <vector>

class TestLevelAsset : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(TestLevelAsset, NamedObject, 234)
  public:
    TestLevelAsset(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(TestLevelAsset)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~TestLevelAsset() override;
};

class TestAssetHolder : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(TestAssetHolder, Component, 235)
  public:
    TestAssetHolder(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(TestAssetHolder)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Asset, "m_Asset");
    }

    PPtr<Object> m_Asset;

    // The object watched at each wake-up, and whether it was in memory then (one entry per wake).
    static int32_t s_WatchedID;
    static std::vector<bool> s_WatchedInMemoryAtWake;

  protected:
    ~TestAssetHolder() override;
};

VORNA_DECLARE_CLASS_REGISTRAR(TestLevelAsset)
VORNA_DECLARE_CLASS_REGISTRAR(TestAssetHolder)
