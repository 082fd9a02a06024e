#include "tests/Objects/ObjectTestClasses.h"

VORNA_IMPLEMENT_OBJECT_CLASS(TestAbstractThing, kAbstractClass)
VORNA_IMPLEMENT_OBJECT_CLASS(TestThing, kConcreteClass)
VORNA_IMPLEMENT_OBJECT_CLASS(TestDerivedThing, kConcreteClass)
VORNA_IMPLEMENT_OBJECT_CLASS(TestOtherThing, kConcreteClass)

std::vector<const void*> TestThing::s_Destroyed;

TestAbstractThing::TestAbstractThing(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode)
{
}
TestAbstractThing::~TestAbstractThing() = default;

TestThing::TestThing(MemoryLabel label, ObjectCreationMode mode) : TestAbstractThing(label, mode) {}
TestThing::~TestThing()
{
    s_Destroyed.push_back(this);
}

TestDerivedThing::TestDerivedThing(MemoryLabel label, ObjectCreationMode mode) : TestThing(label, mode) {}
TestDerivedThing::~TestDerivedThing() = default;

TestOtherThing::TestOtherThing(MemoryLabel label, ObjectCreationMode mode) : TestAbstractThing(label, mode) {}
TestOtherThing::~TestOtherThing() = default;
