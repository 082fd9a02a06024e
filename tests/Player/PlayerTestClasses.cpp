#include "tests/Player/PlayerTestClasses.h"

#include "Runtime/Serialize/SerializeImplementation.h"

#define VORNA_IMPLEMENT_TEST_ASSET(TYPE, NAME)                                                               \
    VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TYPE, kConcreteClass)                                                  \
    VORNA_IMPLEMENT_SERIALIZE_NAMED(TYPE, NAME)                                                              \
    TYPE::TYPE(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}                           \
    TYPE::~TYPE() = default;

// Each class the header declares needs its line here, or its constructor and destructor stay
// undefined at link time.
VORNA_IMPLEMENT_TEST_ASSET(TestMaterial, "Material")
VORNA_IMPLEMENT_TEST_ASSET(TestTexture2D, "Texture2D")
VORNA_IMPLEMENT_TEST_ASSET(TestMesh, "Mesh")
VORNA_IMPLEMENT_TEST_ASSET(TestFont, "Font")
