#pragma once

// The global manager naming the shaders the player must always carry: holding the references
// is what makes them load. Its class registration also owns the render manager's lifetime.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class Shader;

class GraphicsSettings : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30)
  public:
    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode);

    // The list is data, not a default: a reset keeps it.
    void Reset() override {}

    static void InitializeClass();
    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(GraphicsSettings)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    const dynamic_array<PPtr<Shader>>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    dynamic_array<PPtr<Shader>>& GetAlwaysIncludedShadersForWriting() { return m_AlwaysIncludedShaders; }

  protected:
    ~GraphicsSettings() override;

  private:
    dynamic_array<PPtr<Shader>> m_AlwaysIncludedShaders;
};
VORNA_DECLARE_CLASS_REGISTRAR(GraphicsSettings)

template <class TransferFunction> void GraphicsSettings::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}
