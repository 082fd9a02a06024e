#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/Object.h"
#include "tests/Objects/ObjectTestClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ClassRegistry, DerivationMatrix)
{
    struct Row
    {
        const char* name;
        int classID;
        int baseClassID;
        bool derived;
    };
    const Row rows[] = {
        {"a class is itself", TestThing::kClassID, TestThing::kClassID, true},
        {"direct base", TestThing::kClassID, TestAbstractThing::kClassID, true},
        {"base of the base", TestDerivedThing::kClassID, TestAbstractThing::kClassID, true},
        {"EditorExtension above", TestDerivedThing::kClassID, EditorExtension::kClassID, true},
        {"Object above all", TestDerivedThing::kClassID, Object::kClassID, true},
        {"EditorExtension from Object", EditorExtension::kClassID, Object::kClassID, true},
        {"Object itself", Object::kClassID, Object::kClassID, true},
        {"sibling", TestOtherThing::kClassID, TestThing::kClassID, false},
        {"base is not derived", TestAbstractThing::kClassID, TestThing::kClassID, false},
        {"Object from EditorExtension", Object::kClassID, EditorExtension::kClassID, false},
        {"unregistered class", 235, 235, false},
        {"unregistered under Object", 235, Object::kClassID, false},
        {"past the matrix", 300, Object::kClassID, false},
        {"negative", -1, Object::kClassID, false},
        {"negative base", TestThing::kClassID, -1, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsDerivedFromClassID(row.classID, row.baseClassID), row.derived);
    }

    std::vector<int> all;
    GetClassRegistry().CollectAllClassIDs(all);
    for (int c : all)
    {
        SCOPED_TRACE(c);
        EXPECT_TRUE(IsDerivedFromClassID(c, c));
        EXPECT_TRUE(IsDerivedFromClassID(c, Object::kClassID));
    }
    EXPECT_EQ(GetClassRegistry().GetMatrixWordCount(), 1741u);

    TestDerivedThing* object = CreateObjectFromCode<TestDerivedThing>();
    EXPECT_TRUE(object->IsDerivedFrom(TestThing::kClassID));
    EXPECT_FALSE(object->IsDerivedFrom(TestOtherThing::kClassID));
    DeleteObjectAndUnpersist(object);
}

TEST(ClassRegistry, NamesBasesAndLookups)
{
    EXPECT_EQ(ClassNameToID("Object"), 0);
    EXPECT_EQ(ClassNameToID("EditorExtension"), 18);
    EXPECT_EQ(ClassNameToID("TestThing"), TestThing::kClassID);
    EXPECT_EQ(ClassNameToID("testthing"), -1); // case-sensitive
    EXPECT_EQ(ClassNameToID("NoSuchManager"), -1);
    EXPECT_EQ(ClassNameToID(nullptr), -1);
    EXPECT_EQ(ClassNameToIDFromString(std::string("TestOtherThing")), TestOtherThing::kClassID);

    EXPECT_EQ(ClassIDToName(TestDerivedThing::kClassID), "TestDerivedThing");
    EXPECT_EQ(ClassIDToName(235), "");
    EXPECT_EQ(&ClassIDToName(235), &ClassIDToName(1000)); // one shared empty name

    EXPECT_EQ(GetBaseClassID(Object::kClassID), 0);
    EXPECT_EQ(GetBaseClassID(EditorExtension::kClassID), 0);
    EXPECT_EQ(GetBaseClassID(TestThing::kClassID), TestAbstractThing::kClassID);
    EXPECT_EQ(GetBaseClassID(235), 0);

    const ClassRecord* record = FindClassRecord(TestThing::kClassID);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->size, (int)sizeof(TestThing));
    EXPECT_FALSE(record->isAbstract);
    EXPECT_TRUE(FindClassRecord(Object::kClassID)->isAbstract);
    EXPECT_EQ(FindClassRecord(Object::kClassID)->factory, nullptr);
    EXPECT_EQ(FindClassRecord(Object::kClassID)->base, nullptr);

    std::vector<int> concrete;
    CollectDerivedClassIDs(TestAbstractThing::kClassID, concrete, true);
    EXPECT_THAT(concrete, ::testing::ElementsAre(TestThing::kClassID, TestDerivedThing::kClassID,
                                                 TestOtherThing::kClassID));
    std::vector<int> every;
    CollectDerivedClassIDs(TestAbstractThing::kClassID, every, false);
    EXPECT_THAT(every, ::testing::ElementsAre(TestAbstractThing::kClassID, TestThing::kClassID,
                                              TestDerivedThing::kClassID, TestOtherThing::kClassID));
}

TEST(ClassRegistry, ProduceObjectByIDAndName)
{
    Object* byID =
        ProduceObject(TestDerivedThing::kClassID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    ASSERT_NE(byID, nullptr);
    EXPECT_EQ(byID->GetClassID(), TestDerivedThing::kClassID);
    EXPECT_EQ(Object::IDToPointer(byID->GetInstanceID()), byID);

    Object* byName =
        ProduceObject(ClassNameToID("TestOtherThing"), 0, MemoryLabel::Default, kCreateObjectDefault);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetClassName(), "TestOtherThing");
    EXPECT_EQ(byName->GetMemoryLabel(), MemoryLabel::Default);
    EXPECT_EQ(byName->GetInstanceID(), byID->GetInstanceID() - 2);

    // Abstract, unknown and factory-less classes give nothing, and no ID is used up.
    struct Row
    {
        const char* name;
        int classID;
    };
    const Row refused[] = {
        {"abstract test class", TestAbstractThing::kClassID},
        {"Object", Object::kClassID},
        {"unregistered", 235},
        {"unknown name", ClassNameToID("NoSuchClass")},
    };
    for (const Row& row : refused)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ProduceObject(row.classID, 0, MemoryLabel::BaseObject, kCreateObjectDefault), nullptr);
    }
    Object* next = ProduceObject(TestThing::kClassID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    EXPECT_EQ(next->GetInstanceID(), byName->GetInstanceID() - 2);

    DeleteObjectAndUnpersist(byID);
    DeleteObjectAndUnpersist(byName);
    DeleteObjectAndUnpersist(next);
}

TEST(ClassRegistry, ProduceObjectWithFileBackedID)
{
    // Main thread: in the map at once.
    Object* mainThread =
        ProduceObject(TestThing::kClassID, 7000, MemoryLabel::BaseObject, kCreateObjectDefault);
    ASSERT_NE(mainThread, nullptr);
    EXPECT_EQ(mainThread->GetInstanceID(), 7000);
    EXPECT_EQ(Object::IDToPointer(7000), mainThread);

    // Loading thread: ID and class bits, but registered only later.
    Object* loaded =
        ProduceObject(TestThing::kClassID, 7002, MemoryLabel::BaseObject, kCreateObjectFromNonMainThread);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 7002);
    EXPECT_EQ(loaded->GetClassID(), TestThing::kClassID);
    EXPECT_EQ(Object::IDToPointer(7002), nullptr);
    LockObjectCreation();
    loaded->RegisterWithClassID();
    UnlockObjectCreation();
    EXPECT_EQ(Object::IDToPointer(7002), loaded);

    // A second object with an ID already present does not replace the first.
    Object* duplicate =
        ProduceObject(TestThing::kClassID, 7000, MemoryLabel::BaseObject, kCreateObjectDefault);
    EXPECT_EQ(Object::IDToPointer(7000), mainThread);
    DeleteObjectAndUnpersist(duplicate);
    EXPECT_EQ(Object::IDToPointer(7000), mainThread);

    DeleteObjectAndUnpersist(mainThread);
    DeleteObjectAndUnpersist(loaded);
}

namespace
{
// Callbacks of a registry built by the test itself.
ClassRegistry* s_Local = nullptr;
std::vector<std::string> s_Trace;

void RegisterBase()
{
    s_Trace.push_back("register 5");
    s_Local->AddClassToRegistry(5, -1, "Base", 8, nullptr, true);
    // A registration callback may add entries while the registry walks them.
    s_Local->RegisterClassCallbacks(
        40, [] { s_Local->AddClassToRegistry(40, 5, "Late", 8, nullptr, false); }, nullptr, nullptr, nullptr);
}
void RegisterFirst()
{
    s_Trace.push_back("first 18");
    s_Local->AddClassToRegistry(18, 5, "First", 8, nullptr, false);
}
void RegisterSecond()
{
    s_Trace.push_back("second 18");
    s_Local->AddClassToRegistry(18, 5, "Second", 8, nullptr, false);
    // Ignored: the first registration of an ID wins.
    s_Local->AddClassToRegistry(18, -1, "Ignored", 8, nullptr, true);
    // A second class with a taken name takes the name over.
    s_Local->AddClassToRegistry(20, 18, "Second", 8, nullptr, false);
}
void Init18()
{
    s_Trace.push_back("init 18");
}
void Init5()
{
    s_Trace.push_back("init 5");
}
void PostInit18()
{
    s_Trace.push_back("postinit 18");
}
void Cleanup5()
{
    s_Trace.push_back("cleanup 5");
}
void Cleanup18()
{
    s_Trace.push_back("cleanup 18");
}
} // namespace

TEST(ClassRegistry, CallbacksDuplicatesAndInitializationOrder)
{
    ClassRegistry registry;
    s_Local = &registry;
    s_Trace.clear();

    // Nothing registered: initialisation does nothing, the matrix stays empty.
    registry.Initialize();
    EXPECT_FALSE(registry.HasCallbackTable());
    EXPECT_FALSE(registry.IsDerivedFrom(0, 0));

    registry.RegisterClassCallbacks(18, &RegisterFirst, &Init18, nullptr, nullptr);
    {
        LogCapture capture;
        registry.RegisterClassCallbacks(18, &RegisterSecond, &Init18, &PostInit18, &Cleanup18);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].message,
                  "ClassID: 18 is already registered. ClassID's have to be unique");
        EXPECT_EQ(capture.Entries()[0].mode, 0x8011u);
    }
    registry.RegisterClassCallbacks(5, &RegisterBase, &Init5, nullptr, &Cleanup5);

    registry.Initialize();
    EXPECT_THAT(s_Trace, ::testing::ElementsAre("register 5", "second 18"));
    EXPECT_EQ(registry.ClassIDToName(18), "Second");
    EXPECT_EQ(registry.ClassNameToID("Second"), 20);
    EXPECT_EQ(registry.ClassNameToID("Ignored"), -1);
    EXPECT_EQ(registry.GetBaseClassID(18), 5);
    EXPECT_EQ(registry.ClassIDToName(40), "Late");
    EXPECT_TRUE(registry.IsDerivedFrom(40, 5));
    EXPECT_TRUE(registry.IsDerivedFrom(20, 5));
    EXPECT_FALSE(registry.IsDerivedFrom(18, 20));
    EXPECT_TRUE(registry.IsClassIDRegistered(40));
    EXPECT_FALSE(registry.IsClassIDRegistered(41));

    s_Trace.clear();
    registry.CallInitCallbacks();
    registry.CallPostInitCallbacks();
    registry.CallCleanupCallbacks();
    EXPECT_THAT(s_Trace,
                ::testing::ElementsAre("init 5", "init 18", "postinit 18", "cleanup 5", "cleanup 18"));
    EXPECT_FALSE(registry.HasCallbackTable());
    s_Local = nullptr;
}
