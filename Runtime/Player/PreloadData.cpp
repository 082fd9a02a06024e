#include "Runtime/Player/PreloadData.h"

#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(PreloadData, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(PreloadData)

PreloadData::PreloadData(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

PreloadData::~PreloadData() = default;
