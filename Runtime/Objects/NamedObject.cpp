#include "Runtime/Objects/NamedObject.h"

#include "Runtime/Serialize/SerializeImplementation.h"

#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS(NamedObject, kAbstractClass)
VORNA_IMPLEMENT_SERIALIZE(NamedObject)

NamedObject::NamedObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

NamedObject::~NamedObject() = default;

void NamedObject::SetName(const char* name)
{
    if (!name)
        name = "";
    if (std::strcmp(name, m_Name.GetText()) == 0)
        return;
    m_Name.Set(name, GetMemoryLabel());
}
