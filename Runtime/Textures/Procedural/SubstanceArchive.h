#pragma once

// A package of procedural graphs: the assembly the linker reads and, per prototype name, linked
// graph data kept for the package's life. Its saved form is not defined here: packages are made
// by code, so a material loaded from a file finds no package unless its textures are baked.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class SubstanceArchive : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(SubstanceArchive, NamedObject, 184)
  public:
    SubstanceArchive(MemoryLabel label, ObjectCreationMode mode);

    std::vector<uint8_t>& GetAssembly() { return m_Assembly; }
    const std::vector<uint8_t>& GetAssembly() const { return m_Assembly; }

    // Linked data per prototype name; saving twice for one name fails with a warning.
    bool SaveLinkedBinaryData(const std::string& name, const uint8_t* data, size_t size);
    bool IsLinkedBinaryDataAvailable(const std::string& name) const;
    // The name must be present.
    uint8_t* GetLinkedBinaryData(const std::string& name) const;
    size_t GetLinkedBinarySize(const std::string& name) const;

    // State of one linking pass.
    bool assemblyPushed = false;
    std::set<std::string> linkedPrototypes;

  protected:
    ~SubstanceArchive() override;

  private:
    struct LinkedData
    {
        uint8_t* bytes = nullptr;
        size_t size = 0;
    };
    std::vector<uint8_t> m_Assembly;
    std::map<std::string, LinkedData> m_LinkedData;
};

VORNA_DECLARE_CLASS_REGISTRAR(SubstanceArchive)
