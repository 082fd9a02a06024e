#pragma once
// Native classes of the scripting tests, named like managed wrapper classes of the engine
// assembly (or not) so that the class-ID table has something to map.
#include "Runtime/Objects/ClassDeclaration.h"

// Maps to VornaEngine.Texture.
class TestTexture : public Object
{
    VORNA_DECLARE_OBJECT_CLASS_NAMED(TestTexture, "Texture", Object, 200)
  public:
    TestTexture(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
};

// No managed class of its name: maps to its base's wrapper class.
class TestTexture2D : public TestTexture
{
    VORNA_DECLARE_OBJECT_CLASS_NAMED(TestTexture2D, "TestTextureKind", TestTexture, 201)
  public:
    TestTexture2D(MemoryLabel label, ObjectCreationMode mode) : TestTexture(label, mode) {}
};

// No managed class of its own: wrapped as a plain VornaEngine.Object.
class TestUnmapped : public Object
{
    VORNA_DECLARE_OBJECT_CLASS(TestUnmapped, Object, 202)
  public:
    TestUnmapped(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
};
