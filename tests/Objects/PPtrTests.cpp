/*
 * Checks how PPtr and LazyObjectRef turn instance IDs into object pointers. A FakeStore takes the
 * place of the persistent object store while a test runs, answers one chosen ID and records the
 * IDs it is asked for. The tests compare those records with the results to show which lookups are
 * settled in memory and which go on to a load. Plain and thread-safe resolution leave their traces
 * in separate lists.
 */
#include "Runtime/Objects/LazyObjectRef.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "tests/Objects/ObjectTestClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Records what the object core asks of the persistent manager.
class FakeStore : public IPersistentObjectStore
{
  public:
    // The constructor installs the fake and keeps the store it replaced, and the destructor puts
    // that one back. Fakes must therefore end in reverse order of creation, which a local variable
    // in each test ensures.
    FakeStore() { m_Previous = SetPersistentObjectStore(this); }
    ~FakeStore() override { SetPersistentObjectStore(m_Previous); }

    Object* LoadObject(int32_t id) override
    {
        loads.push_back(id);
        // With the default fields this gives null for any ID; a test sets both fileID and
        // fileObject to make one load succeed.
        return id == fileID ? fileObject : nullptr;
    }
    Object* LoadObjectForIntegration(int32_t id) override
    {
        // Kept apart from loads so that a test can tell which path was taken: Dereference ends in
        // LoadObject, DereferenceThreadSafe in this method.
        integrationLoads.push_back(id);
        return id == fileID ? fileObject : nullptr;
    }
    bool IsObjectAvailable(int32_t) override { return false; }
    void DetachObjectFromFile(Object&, int) override {}

    std::vector<int32_t> loads;
    std::vector<int32_t> integrationLoads;
    int32_t fileID = 0;
    Object* fileObject = nullptr;

  private:
    IPersistentObjectStore* m_Previous;
};
} // namespace

TEST(PPtr, Resolution)
{
    FakeStore store;
    TestThing* thing = CreateObjectFromCode<TestThing>();
    TestDerivedThing* derived = CreateObjectFromCode<TestDerivedThing>();

    // Instance ID 0 is null without asking anyone.
    PPtr<TestThing> null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.Dereference(), nullptr);
    // A run-time ID not in memory is null without asking the persistent manager.
    EXPECT_EQ(PPtr<TestThing>(-99990).Dereference(), nullptr);
    EXPECT_TRUE(store.loads.empty());

    EXPECT_EQ(PPtr<TestThing>(thing).Dereference(), thing);
    EXPECT_EQ(static_cast<TestThing*>(PPtr<TestThing>(thing->GetInstanceID())), thing);
    // A derived object resolves through a base-class reference.
    EXPECT_EQ(PPtr<TestThing>(derived).Dereference(), derived);
    EXPECT_EQ(PPtr<Object>(derived->GetInstanceID()).Dereference(), derived);

    // An object of another class never comes back as T (corrupt data cannot retype it).
    EXPECT_EQ(PPtr<TestOtherThing>(thing->GetInstanceID()).Dereference(), nullptr);
    EXPECT_EQ(PPtr<TestDerivedThing>(thing->GetInstanceID()).Dereference(), nullptr);

    // A positive ID not in memory is read from its file.
    Object* fromFile =
        ProduceObject(TestThing::kClassID, 8000, MemoryLabel::BaseObject, kCreateObjectFromNonMainThread);
    // The object was produced with ID 8000 but is handed out for 8002, so getting it back proves
    // that the pointer came from the store and not from a lookup in memory.
    store.fileID = 8002;
    store.fileObject = fromFile;
    EXPECT_EQ(PPtr<TestThing>(8002).Dereference(), fromFile);
    EXPECT_EQ(PPtr<TestThing>(8004).Dereference(), nullptr);
    // Both positive IDs reached the store, in order and including the one that failed. The IDs of
    // the objects in memory, resolved further up, added no entry.
    EXPECT_THAT(store.loads, ::testing::ElementsAre(8002, 8004));

    DeleteObjectAndUnpersist(thing);
    DeleteObjectAndUnpersist(derived);
    DestroyAndFreeObject(fromFile);
}

TEST(PPtr, ThreadSafeResolutionFromAnotherThread)
{
    FakeStore store;
    TestThing* thing = CreateObjectFromCode<TestThing>();
    Object* pending =
        ProduceObject(TestThing::kClassID, 8100, MemoryLabel::BaseObject, kCreateObjectFromNonMainThread);
    store.fileID = 8102;
    store.fileObject = pending;

    Object* found = nullptr;
    Object* loaded = nullptr;
    // Starts as a non-null marker that is never dereferenced, so the null check below passes only
    // if the thread really assigned a result.
    Object* missingRunTime = reinterpret_cast<Object*>(1);
    std::thread loader(
        [&]
        {
            found = PPtr<TestThing>(thing).DereferenceThreadSafe();
            loaded = PPtr<TestThing>(8102).DereferenceThreadSafe();
            missingRunTime = PPtr<TestThing>(-99990).DereferenceThreadSafe();
        });
    // The locals and the store's lists are shared with the thread without a lock, so they may be
    // read only after the join.
    loader.join();
    EXPECT_EQ(found, thing);
    EXPECT_EQ(loaded, pending);
    EXPECT_EQ(missingRunTime, nullptr);
    // The object in memory and the negative ID were settled without the store, which leaves 8102
    // as the one integration load. The empty loads list shows that the plain path was not used
    // from this thread.
    EXPECT_THAT(store.integrationLoads, ::testing::ElementsAre(8102));
    EXPECT_TRUE(store.loads.empty());

    DeleteObjectAndUnpersist(thing);
    DestroyAndFreeObject(pending);
}

TEST(PPtr, SerializesAsAReference)
{
    static_assert(PPtr<TestThing>::kSerializeAsReference);
    EXPECT_STREQ(PPtr<TestThing>::GetTypeString(), "PPtr<TestThing>");
    EXPECT_STREQ(PPtr<Object>::GetTypeString(), "PPtr<Object>");
    // The lazy reference gives the same type string form as PPtr, so the string does not reveal
    // which of the two holds the reference.
    EXPECT_STREQ(LazyObjectRef<EditorExtension>::GetTypeString(), "PPtr<EditorExtension>");
    PPtr<TestThing> reference;
    reference.SetInstanceID(-12);
    EXPECT_EQ(reference.GetInstanceID(), -12);
    EXPECT_EQ(reference, PPtr<TestThing>(-12));
}

TEST(LazyObjectRef, ResolvesTaggedIDsAndWritesTheAddressBack)
{
    FakeStore store;
    TestThing* thing = CreateObjectFromCode<TestThing>();

    LazyObjectRef<TestThing> reference;
    reference.SetInstanceID(thing->GetInstanceID());
    EXPECT_TRUE(reference.IsTagged());
    // A set low bit marks the word as a stored ID; a clear one marks it as an address. This works
    // because objects are aligned to at least two bytes.
    EXPECT_EQ(reference.GetWord() & 1u, 1u);
    EXPECT_EQ(reference.GetInstanceID(), thing->GetInstanceID());
    EXPECT_EQ(reference.Get(), thing);
    EXPECT_FALSE(reference.IsTagged());
    EXPECT_EQ(reference.GetWord(), reinterpret_cast<uintptr_t>(thing));
    // The word no longer contains the ID at this point, so it has to come from the object itself.
    EXPECT_EQ(reference.GetInstanceID(), thing->GetInstanceID());

    // The tagged ID of a missing object becomes 0 after the first read.
    LazyObjectRef<TestThing> missing;
    missing.SetInstanceID(-99990);
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_EQ(missing.GetWord(), 0u);
    EXPECT_EQ(missing.GetInstanceID(), 0);

    // An object of the wrong class resolves to null too.
    TestOtherThing* other = CreateObjectFromCode<TestOtherThing>();
    LazyObjectRef<TestThing> wrong;
    wrong.SetInstanceID(other->GetInstanceID());
    EXPECT_EQ(wrong.Get(), nullptr);

    LazyObjectRef<TestThing> zero;
    zero.SetInstanceID(0);
    // ID 0 is stored without the tag bit, which gives the same word as a null address.
    EXPECT_EQ(zero.GetWord(), 0u);
    EXPECT_EQ(zero.Get(), nullptr);

    DeleteObjectAndUnpersist(thing);
    DeleteObjectAndUnpersist(other);
}
