#pragma once

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/EditorExtension.h"

#include <vector>

// Classes of this test binary, with IDs no engine class uses (225, 231-234; 235 stays
// unregistered):
//   231 TestAbstractThing (abstract, base EditorExtension)
//   232 TestThing (base 231), 233 TestDerivedThing (base 232), 234 TestOtherThing (base 231)
//   225 NamedTestAsset (base NamedObject, in SharedNameTests.cpp)

class TestAbstractThing : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(TestAbstractThing, EditorExtension, 231)
  public:
    TestAbstractThing(MemoryLabel label, ObjectCreationMode mode);

  protected:
    ~TestAbstractThing() override;
};

class TestThing : public TestAbstractThing
{
    VORNA_DECLARE_OBJECT_CLASS(TestThing, TestAbstractThing, 232)
  public:
    TestThing(MemoryLabel label, ObjectCreationMode mode);

    // Addresses of TestThings whose destructor ran, in order; tests clear it.
    static std::vector<const void*> s_Destroyed;

  protected:
    ~TestThing() override;
};

class TestDerivedThing : public TestThing
{
    VORNA_DECLARE_OBJECT_CLASS(TestDerivedThing, TestThing, 233)
  public:
    TestDerivedThing(MemoryLabel label, ObjectCreationMode mode);

  protected:
    ~TestDerivedThing() override;
};

class TestOtherThing : public TestAbstractThing
{
    VORNA_DECLARE_OBJECT_CLASS(TestOtherThing, TestAbstractThing, 234)
  public:
    TestOtherThing(MemoryLabel label, ObjectCreationMode mode);

    // Its class init registers a handler for "OnDidModifyMotion" that appends the receiver.
    static void InitializeClass();
    static std::vector<Object*> s_MotionModifiedReceivers;

  protected:
    ~TestOtherThing() override;
};
