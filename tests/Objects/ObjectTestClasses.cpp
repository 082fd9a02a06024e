/*
 * Defines a small class hierarchy for the object tests and leaves traces in two static vectors
 * that the tests read. Destroying a TestThing, or an object of a class derived from it, records
 * the address, while a motion message to a TestOtherThing records the receiver. The vectors
 * outlive each test, so a test clears the one it inspects before it acts.
 */
#include "tests/Objects/ObjectTestClasses.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"

VORNA_IMPLEMENT_OBJECT_CLASS(TestAbstractThing, kAbstractClass)
VORNA_IMPLEMENT_OBJECT_CLASS(TestThing, kConcreteClass)
VORNA_IMPLEMENT_OBJECT_CLASS(TestDerivedThing, kConcreteClass)
VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(TestOtherThing, kConcreteClass, &TestOtherThing::InitializeClass,
                                            nullptr, nullptr)

std::vector<const void*> TestThing::s_Destroyed;
std::vector<Object*> TestOtherThing::s_MotionModifiedReceivers;

void TestOtherThing::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMotion,
                                 [](Object* receiver, int, MessageData&)
                                 { s_MotionModifiedReceivers.push_back(receiver); });
}

TestAbstractThing::TestAbstractThing(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode)
{
}
TestAbstractThing::~TestAbstractThing() = default;

TestThing::TestThing(MemoryLabel label, ObjectCreationMode mode) : TestAbstractThing(label, mode) {}
TestThing::~TestThing()
{
    // Runs for a TestDerivedThing too, after the derived destructor; only the address is kept.
    s_Destroyed.push_back(this);
}

TestDerivedThing::TestDerivedThing(MemoryLabel label, ObjectCreationMode mode) : TestThing(label, mode) {}
TestDerivedThing::~TestDerivedThing() = default;

TestOtherThing::TestOtherThing(MemoryLabel label, ObjectCreationMode mode) : TestAbstractThing(label, mode) {}
TestOtherThing::~TestOtherThing() = default;
