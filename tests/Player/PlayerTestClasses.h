/*
 * Generates small asset classes from one macro, so that tests can create objects with a chosen
 * class ID and name. Their serialization passes straight to NamedObject, and their constructors
 * and destructors are only declared here, to be defined by the matching macro in the source file.
 * The destructor is protected, so tests cannot delete such an object directly or put it on the
 * stack; they hold it in a ScopedObject instead.
 */
#pragma once

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"

// Stand-ins for asset classes of other subsystems, with their real IDs and names (a real class
// linked in replaces them). Named assets without fields of their own.
#define VORNA_DECLARE_TEST_ASSET(TYPE, NAME, CLASS_ID)                                                       \
    class TYPE : public NamedObject                                                                          \
    {                                                                                                        \
        VORNA_DECLARE_OBJECT_CLASS_NAMED(TYPE, NAME, NamedObject, CLASS_ID)                                  \
      public:                                                                                                \
        TYPE(MemoryLabel label, ObjectCreationMode mode);                                                    \
        VORNA_DECLARE_SERIALIZE(TYPE)                                                                        \
        template <class TransferFunction> void SerializeFields(TransferFunction& transfer)                   \
        {                                                                                                    \
            Super::SerializeFields(transfer);                                                                \
        }                                                                                                    \
                                                                                                             \
      protected:                                                                                             \
        ~TYPE() override;                                                                                    \
    };

// The C++ type has the Test prefix, but the string is the name given to the object system. The
// cursor test relies on two of these: TestTexture2D is accepted as a cursor, TestMesh is refused.
// The macro supplies the closing semicolon itself.
VORNA_DECLARE_TEST_ASSET(TestMaterial, "Material", 21)
VORNA_DECLARE_TEST_ASSET(TestTexture2D, "Texture2D", 28)
VORNA_DECLARE_TEST_ASSET(TestMesh, "Mesh", 43)
VORNA_DECLARE_TEST_ASSET(TestFont, "Font", 128)

#undef VORNA_DECLARE_TEST_ASSET
