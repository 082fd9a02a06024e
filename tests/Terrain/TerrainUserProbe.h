#pragma once
// A component of these tests (ID 214, base Component) that records the "OnTerrainChanged" flags
// its game object hears.
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"

#include <vector>

class TerrainUserProbe : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(TerrainUserProbe, Component, 214)
  public:
    TerrainUserProbe(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
    static void InitializeClass();

    std::vector<int> heard;

  protected:
    ~TerrainUserProbe() override = default;
};
VORNA_DECLARE_CLASS_REGISTRAR(TerrainUserProbe)
