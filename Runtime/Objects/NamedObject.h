#pragma once

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/SharedName.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <string>

// The abstract base of every asset class with a name (meshes, textures, materials, scripts...).
class NamedObject : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130)
  public:
    NamedObject(MemoryLabel label, ObjectCreationMode mode);

    const char* GetName() const override { return m_Name.GetText(); }
    // Nothing when the text equals the current name; otherwise stored under the object's label.
    void SetName(const char* name) override;

    VORNA_DECLARE_SERIALIZE(NamedObject)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~NamedObject() override;

    SharedName m_Name;
};

VORNA_DECLARE_CLASS_REGISTRAR(NamedObject)

// m_Name travels as a string with meta flag 1 (a length, the characters, 4-byte alignment).
template <class TransferFunction> void NamedObject::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return; // a name holds no references
    std::string name = m_Name.GetText();
    transfer.Transfer(name, "m_Name", 1);
    if constexpr (TransferFunction::kIsReading)
        m_Name.Set(name.c_str(), GetMemoryLabel());
}
