#pragma once
// The preload list of a level: the assets its shared-assets file names (as its object of local
// ID 1), read on the loading thread before the level's own objects so that they are in memory
// when the level wakes.
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <vector>

class PreloadData : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(PreloadData, NamedObject, 150)
  public:
    PreloadData(MemoryLabel label, ObjectCreationMode mode);
    // A list of what a level needs, not a holder of it.
    bool SkipReferenceTracking() const override { return true; }

    VORNA_DECLARE_SERIALIZE(PreloadData)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Assets, "m_Assets");
    }

    std::vector<PPtr<Object>> m_Assets;

  protected:
    ~PreloadData() override;
};

VORNA_DECLARE_CLASS_REGISTRAR(PreloadData)
