#pragma once

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Object.h"

// The base of GameObject, Component and NamedObject. Adds no fields and no operations.
class EditorExtension : public Object
{
    VORNA_DECLARE_OBJECT_CLASS(EditorExtension, Object, 18)
  public:
    EditorExtension(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~EditorExtension() override;
};

VORNA_DECLARE_CLASS_REGISTRAR(EditorExtension)
