#pragma once

// Marks a camera whose frames show lens flares: while enabled on an active game object the
// camera has a brightness entry in the flare manager.

#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class FlareLayer : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(FlareLayer, Behaviour, 124)
  public:
    FlareLayer(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(FlareLayer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~FlareLayer() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    // The camera it registered, so unregistering removes that entry even after the camera died.
    int32_t m_RegisteredCameraID = 0;
};
VORNA_DECLARE_CLASS_REGISTRAR(FlareLayer)
