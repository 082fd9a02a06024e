/*
 * Checks the life of an object from ID assignment to deletion: lookup by ID, the flags word,
 * registration in bulk, search by class, event listeners and the bound managed wrapper. Tests
 * delete what they create, because the searches by class count live objects across the whole
 * process. RecordingStore and FakeScriptingHost replace the installed store and scripting host for
 * the length of a test and log calls they get. Listener callbacks append to s_Calls and look up
 * the sender in TestThing::s_Destroyed, so tests that rely on these clear them first.
 */
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/Internal/RunTimeInstanceIDCounter.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "Runtime/Objects/ScriptingObjectHost.h"
#include "tests/Objects/ObjectTestClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

namespace
{
// The caller owns the result and must delete it; a leftover thing would upset the exact counts in
// FindAllDerivedObjects.
TestThing* NewThing()
{
    return CreateObjectFromCode<TestThing>();
}
} // namespace

TEST(RunTimeInstanceIDs, CountFromMinusTenAndSkipPastReservedRange)
{
    // A local counter keeps the expected numbers independent of objects created by other tests.
    // Each call steps down by 2 and returns the new value, so a start of -10 gives -12 first.
    RunTimeInstanceIDCounter counter;
    EXPECT_EQ(counter.Next(), -12);
    EXPECT_EQ(counter.Next(), -14);
    // Reserve lowers the counter to -10000 if it is still above that, hence -10002 next. The
    // second Reserve finds it at -10004, already lower, and leaves it there.
    counter.Reserve();
    EXPECT_EQ(counter.Next(), -10002);
    EXPECT_EQ(counter.Next(), -10004);
    // Reserving again later never moves the counter back up.
    counter.Reserve();
    EXPECT_EQ(counter.Next(), -10006);
}

TEST(Object, CreatedFromCodeGetsConsecutiveRunTimeIDsAndClassBits)
{
    TestThing* first = NewThing();
    TestThing* second = NewThing();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(first->GetInstanceID(), 0);
    EXPECT_EQ(first->GetInstanceID() % 2, 0);
    // Holds only while nothing else creates an object between the two NewThing calls.
    EXPECT_EQ(second->GetInstanceID(), first->GetInstanceID() - 2);

    EXPECT_EQ(first->GetClassID(), TestThing::kClassID);
    // The class ID sits in the flags word from bit 20 up, so 232 is stored as 232 << 20 and the
    // shift brings it back without a mask.
    EXPECT_EQ(first->GetFlagsWord() >> 20, (uint32_t)TestThing::kClassID);
    EXPECT_EQ(first->GetClassName(), "TestThing");
    EXPECT_EQ(first->GetMemoryLabel(), MemoryLabel::BaseObject);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    EXPECT_EQ(Object::IDToPointer(first->GetInstanceID()), first);
    EXPECT_EQ(Object::IDToPointerLocked(second->GetInstanceID()), second);

    DeleteObjectAndUnpersist(first);
    DeleteObjectAndUnpersist(second);
}

TEST(Object, FlagsWordFields)
{
    TestThing* thing = NewThing();
    const uint32_t before = thing->GetFlagsWord();

    // 0x1D is binary 11101; dropping bit 4 leaves 1101, or 0xD, which is stored in bits 15 to 18.
    // Without the mask the extra bit would land on bit 19, the persistent flag.
    thing->SetHideFlags(0x1D); // only the low four bits are kept
    EXPECT_EQ(thing->GetHideFlags(), 0xD);
    EXPECT_EQ(thing->GetFlagsWord() & (0xFu << 15), 0xDu << 15);

    thing->SetPersistentFlag(true);
    EXPECT_TRUE(thing->IsPersistent());
    EXPECT_EQ(thing->GetFlagsWord() & (1u << 19), 1u << 19);
    // Both fields go back to zero so that the whole word can be compared with its starting value,
    // which shows that the setters touched no other bit.
    thing->SetPersistentFlag(false);
    thing->SetHideFlags(0);
    // Label and class bits are untouched by either setter.
    EXPECT_EQ(thing->GetFlagsWord(), before);
    DeleteObjectAndUnpersist(thing);
}

TEST(Object, DeletionRunsDestructorFreesAndForgetsID)
{
    TestThing::s_Destroyed.clear();
    TestThing* thing = NewThing();
    // The ID has to be read now, as the object cannot be asked for it after deletion.
    const int32_t id = thing->GetInstanceID();
    DeleteObjectAndUnpersist(thing);
    // Compares addresses only; the memory behind the pointer is already gone.
    EXPECT_THAT(TestThing::s_Destroyed, ::testing::ElementsAre(thing));
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_FALSE(IsObjectAvailable(id));

    // Null is ignored by every entry point.
    DeleteObjectAndUnpersist(nullptr);
    UnloadObject(nullptr);
    DeleteObjectNoLock(nullptr);
}

namespace
{
class RecordingStore : public IPersistentObjectStore
{
  public:
    RecordingStore() { m_Previous = SetPersistentObjectStore(this); }
    ~RecordingStore() override { SetPersistentObjectStore(m_Previous); }

    Object* LoadObject(int32_t id) override
    {
        loads.push_back(id);
        return loadResult;
    }
    Object* LoadObjectForIntegration(int32_t id) override
    {
        integrationLoads.push_back(id);
        return loadResult;
    }
    bool IsObjectAvailable(int32_t id) override
    {
        return std::count(availableIDs.begin(), availableIDs.end(), id) != 0;
    }
    void DetachObjectFromFile(Object& object, int mode) override
    {
        // The object mutex must not be held when the store is called.
        std::thread probe(
            [&]
            {
                // The attempt is made on a second thread so that the answer does not depend on how
                // the mutex treats a thread that already holds it. The lock is given back at once
                // if taken, or later object calls would block.
                lockFreeDuringDetach = GetGlobalObjectMutex().TryLock();
                if (lockFreeDuringDetach)
                    GetGlobalObjectMutex().Unlock();
            });
        // Joining before going on makes the probe's write to the flag visible here and keeps the
        // captured references valid while the probe runs.
        probe.join();
        detached.push_back(object.GetInstanceID());
        detachModes.push_back(mode);
        // Undoes the flag the test set, so the object is no longer marked as file-backed when the
        // deletion continues.
        object.SetPersistentFlag(false);
    }

    std::vector<int32_t> loads;
    std::vector<int32_t> integrationLoads;
    std::vector<int32_t> detached;
    std::vector<int> detachModes;
    std::vector<int32_t> availableIDs;
    // Null by default, so a load request finds no object unless a test supplies one.
    Object* loadResult = nullptr;
    bool lockFreeDuringDetach = false;

  private:
    IPersistentObjectStore* m_Previous;
};
} // namespace

// Deleting and unloading both remove the object from memory, but only deleting tells the store to
// drop its link with the file. Two objects with the same setup are used so that the only
// difference is the function called.
TEST(Object, DeleteDetachesFileBackedObjectsButUnloadKeepsTheirRecord)
{
    RecordingStore store;
    // A nonzero ID is taken as given, unlike 0, which asks for a fresh run-time ID. The fixed
    // values let the store's log be compared with literals.
    Object* deleted = ProduceObject(TestThing::kClassID, 4000, MemoryLabel::BaseObject, kCreateObjectDefault);
    Object* unloaded =
        ProduceObject(TestThing::kClassID, 4002, MemoryLabel::BaseObject, kCreateObjectDefault);
    ASSERT_NE(deleted, nullptr);
    ASSERT_NE(unloaded, nullptr);
    deleted->SetPersistentFlag(true);
    unloaded->SetPersistentFlag(true);

    DeleteObjectAndUnpersist(deleted);
    EXPECT_THAT(store.detached, ::testing::ElementsAre(4000));
    EXPECT_THAT(store.detachModes, ::testing::ElementsAre(1));
    EXPECT_TRUE(store.lockFreeDuringDetach);

    UnloadObject(unloaded);
    // Still just 4000: unloading 4002 added no entry, though its ID no longer resolves.
    EXPECT_THAT(store.detached, ::testing::ElementsAre(4000));
    EXPECT_EQ(Object::IDToPointer(4002), nullptr);
}

TEST(Object, AvailabilityAsksTheStoreOnlyForObjectsNotInMemory)
{
    RecordingStore store;
    store.availableIDs = {5000};
    TestThing* thing = NewThing();
    // The store does not list this ID, so the true answer can only come from the object in memory.
    // For 5000 it is the reverse: no such object exists, and the store alone vouches for it.
    EXPECT_TRUE(IsObjectAvailable(thing->GetInstanceID()));
    EXPECT_TRUE(IsObjectAvailable(5000));
    EXPECT_FALSE(IsObjectAvailable(5002));
    DeleteObjectAndUnpersist(thing);
}

TEST(Object, ClearLoadedInstanceIDsZeroesThoseInMemory)
{
    TestThing* thing = NewThing();
    // The live ID appears twice to show that each occurrence is zeroed, not just the first. 6000
    // and -2 have no object in memory and must come through unchanged.
    int32_t ids[] = {thing->GetInstanceID(), 6000, -2, thing->GetInstanceID()};
    {
        // The caller holds the object mutex here, because ClearLoadedInstanceIDs reads the table
        // of live objects that other threads may change.
        Mutex::AutoLock lock(GetGlobalObjectMutex());
        Object::ClearLoadedInstanceIDs(ids, 4);
    }
    EXPECT_THAT(ids, ::testing::ElementsAre(0, 6000, -2, 0));
    DeleteObjectAndUnpersist(thing);
}

// Objects read on the loading thread are registered a run at a time. Every object of a run goes
// in, in order, whatever its place against the run's lookahead, except where its ID is taken
// already: that entry stays, and the run reports it.
TEST(Object, RegisterAllEntersARunAndKeepsTakenIDs)
{
    struct Case
    {
        const char* name;
        size_t count;
        // Positions in the run, counted from 0, whose ID gets an owner before the run is
        // registered.
        std::vector<size_t> taken;
    };
    const Case cases[] = {
        {"empty run", 0, {}},
        {"one object", 1, {}},
        {"one object whose ID is taken", 1, {0}},
        {"a run longer than the lookahead", 40, {}},
        {"taken IDs first, inside and past the lookahead, and last", 40, {0, 7, 16, 23, 39}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Object*> owners;
        std::vector<Object*> objects;
        std::vector<Object::Registration> registrations;
        for (size_t i = 0; i < c.count; ++i)
        {
            // Even IDs from 70000 up: position 0 gets 70000, position 7 gets 70014 and position 39
            // gets 70078.
            const int32_t id = 70000 + 2 * static_cast<int32_t>(i);
            // The owner is created in the default mode, which registers it at once. The object of
            // the run then gets the same ID but stays out of the table until RegisterAll, so the
            // clash is met there and not at creation.
            if (std::find(c.taken.begin(), c.taken.end(), i) != c.taken.end())
                owners.push_back(
                    ProduceObject(TestThing::kClassID, id, MemoryLabel::BaseObject, kCreateObjectDefault));
            Object* object = ProduceObject(TestThing::kClassID, id, MemoryLabel::BaseObject,
                                           kCreateObjectFromNonMainThread);
            ASSERT_NE(object, nullptr);
            objects.push_back(object);
            registrations.push_back(Object::Registration{object, id, TestThing::kClassID});
        }
        bool all = false;
        {
            // One lock covers the whole run. It ends with this block, before the lookups and
            // unloads below, which are called without it.
            Mutex::AutoLock lock(GetGlobalObjectMutex());
            all = Object::RegisterAll(registrations.data(), registrations.size());
        }
        // A single taken ID makes the result false, though the other objects of the run are still
        // entered. An empty run has nothing to refuse and gives true.
        EXPECT_EQ(all, c.taken.empty());
        size_t owner = 0;
        for (size_t i = 0; i < c.count; ++i)
        {
            const bool taken = std::find(c.taken.begin(), c.taken.end(), i) != c.taken.end();
            // Owners were stored in order of position, so the index advances only at taken ones.
            // With {0, 7, 16, 23, 39}, position 16 is the third taken and expects owners[2].
            Object* expected = taken ? owners[owner++] : objects[i];
            EXPECT_EQ(Object::IDToPointer(registrations[i].instanceID), expected) << "object " << i;
            EXPECT_EQ(objects[i]->GetClassID(), TestThing::kClassID);
        }
        // Objects refused by RegisterAll are in no table, so the pointers kept here are the only
        // way to release them. Both groups go before the check that no ID of the run resolves.
        for (Object* object : objects)
            UnloadObject(object);
        for (Object* object : owners)
            UnloadObject(object);
        for (const Object::Registration& registration : registrations)
            EXPECT_EQ(Object::IDToPointer(registration.instanceID), nullptr);
    }
}

TEST(Object, FindAllDerivedObjects)
{
    TestThing* thing = NewThing();
    TestDerivedThing* derived = CreateObjectFromCode<TestDerivedThing>();
    TestOtherThing* other = CreateObjectFromCode<TestOtherThing>();

    std::vector<int32_t> ids;
    // A search includes the class itself and those derived from it, so 232 matches thing and
    // derived but not other, a sibling under 231. Run-time IDs fall with each creation, so
    // ascending order puts the newer derived first.
    EXPECT_EQ(Object::FindAllDerivedObjects(TestThing::kClassID, &ids, true), 2);
    EXPECT_THAT(ids, ::testing::ElementsAre(derived->GetInstanceID(), thing->GetInstanceID()));
    EXPECT_EQ(Object::FindAllDerivedObjects(TestAbstractThing::kClassID, nullptr, false), 3);

    // Class 0, sorted: every live object, IDs ascending.
    std::vector<int32_t> all;
    const int count = Object::FindAllDerivedObjects(Object::kClassID, &all, true);
    EXPECT_EQ((size_t)count, all.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_THAT(all, ::testing::IsSupersetOf(
                         {thing->GetInstanceID(), derived->GetInstanceID(), other->GetInstanceID()}));

    std::vector<Object*> pointers;
    EXPECT_EQ(Object::FindAllDerivedObjectPointers(TestAbstractThing::kClassID, &pointers, true), 3);
    // Pointers are ordered by instance ID as well, which here is the reverse of creation.
    EXPECT_THAT(pointers, ::testing::ElementsAre(other, derived, thing));

    DeleteObjectAndUnpersist(other);
    // The 77 shows that a search without a match leaves the caller's vector as it was, neither
    // clearing nor extending it.
    std::vector<int32_t> none = {77};
    EXPECT_EQ(Object::FindAllDerivedObjects(TestOtherThing::kClassID, &none, true), 0);
    EXPECT_THAT(none, ::testing::ElementsAre(77));

    DeleteObjectAndUnpersist(thing);
    DeleteObjectAndUnpersist(derived);
}

TEST(Object, ConcurrentCreationAndDeletionUnderTheMutex)
{
    // Threads create and delete objects at once; every ID is unique, every live object
    // resolves, and the map ends with none of them (growth and shrinking included).
    constexpr int kThreads = 4;
    constexpr int kPerThread = 20000;
    // Sized before the threads start, so each thread fills its own inner vector without a lock and
    // the outer one never reallocates.
    std::vector<std::vector<int32_t>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The index t is captured by value because the loop goes on changing it while the thread
        // runs. The vector kept is shared by reference and outlives the threads, which are joined
        // below.
        threads.emplace_back(
            [t, &kept]
            {
                // Each worker attaches itself before it creates its first object and detaches
                // after its last use of one.
                AttachCurrentThreadToMemoryManager();
                std::vector<Object*> mine;
                for (int i = 0; i < kPerThread; ++i)
                {
                    mine.push_back(
                        ProduceObject(TestThing::kClassID, 0, MemoryLabel::BaseObject, kCreateObjectDefault));
                    // Drops the oldest object on every third pass, so the table grows while
                    // entries are being removed. Of 20000 objects a thread deletes 6666 and keeps
                    // 13334, which leaves 53336 live for the checks after the join.
                    if (i % 3 == 2)
                    {
                        DeleteObjectAndUnpersist(mine.front());
                        mine.erase(mine.begin());
                    }
                }
                for (Object* object : mine)
                    kept[t].push_back(object->GetInstanceID());
                DetachCurrentThreadFromMemoryManager();
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::set<int32_t> unique;
    for (const auto& ids : kept)
        for (int32_t id : ids)
        {
            EXPECT_TRUE(unique.insert(id).second) << "duplicate ID " << id;
            Object* object = Object::IDToPointer(id);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->GetInstanceID(), id);
        }
    // Deletion is a separate pass after all lookups, and the null check is another, so an ID that
    // came back during a later deletion would be noticed.
    for (int32_t id : unique)
        DeleteObjectAndUnpersist(Object::IDToPointer(id));
    for (int32_t id : unique)
        ASSERT_EQ(Object::IDToPointer(id), nullptr);
}

namespace
{
// One callback as it was received. The sender may be deleted by the time a test reads this, so
// only its address is good for use then.
struct ListenerCall
{
    void* userData;
    Object* sender;
    int kind;
    bool senderDestroyed;
};
std::vector<ListenerCall> s_Calls;

// Finds out whether the sender's destructor has run by looking for its address in s_Destroyed. An
// address can be reused by a later object, so a test that relies on this flag must clear that
// vector first.
void RecordF(void* userData, Object* sender, int kind)
{
    const bool destroyed =
        std::count(TestThing::s_Destroyed.begin(), TestThing::s_Destroyed.end(), sender) != 0;
    s_Calls.push_back({userData, sender, kind, destroyed});
}
// Same effect as RecordF under another function pointer, so tests can tell whether listeners are
// matched on callback and userData together.
void RecordG(void* userData, Object* sender, int kind)
{
    RecordF(userData, sender, kind);
}
void RemoveSelf(void* userData, Object* sender, int kind)
{
    RecordF(userData, sender, kind);
    // Changes the sender's listener list while NotifyEventListeners is still walking it.
    sender->RemoveEventListener(&RemoveSelf, userData);
}

// Only the addresses matter, as two distinct userData values; the integers are never read.
int a, b;
} // namespace

TEST(ObjectEventListeners, AddRemoveNotifyOrder)
{
    s_Calls.clear();
    TestThing* thing = NewThing();
    thing->NotifyEventListeners(kObjectEventBecameVisible);
    EXPECT_TRUE(s_Calls.empty());

    thing->AddEventListener(&RecordF, &a);
    thing->AddEventListener(&RecordG, &b);
    // The same pair is added a second time on purpose: duplicates are kept, and each one gets its
    // own call.
    thing->AddEventListener(&RecordF, &a);
    EXPECT_TRUE(thing->HasEventListener(&RecordF, &a));
    EXPECT_FALSE(thing->HasEventListener(&RecordF, &b));

    // Newest first: f(a), g(b), f(a).
    thing->NotifyEventListeners(kObjectEventBecameInvisible);
    ASSERT_EQ(s_Calls.size(), 3u);
    EXPECT_EQ(s_Calls[0].userData, &a);
    EXPECT_EQ(s_Calls[1].userData, &b);
    EXPECT_EQ(s_Calls[2].userData, &a);
    for (const ListenerCall& call : s_Calls)
    {
        EXPECT_EQ(call.sender, thing);
        EXPECT_EQ(call.kind, kObjectEventBecameInvisible);
    }

    // Removing (f, a) once takes the newest; the earlier one stays, behind g.
    thing->RemoveEventListener(&RecordF, &a);
    thing->RemoveEventListener(&RecordG, &a); // not in the list: nothing
    s_Calls.clear();
    thing->NotifyEventListeners(kObjectEventBecameVisible);
    ASSERT_EQ(s_Calls.size(), 2u);
    EXPECT_EQ(s_Calls[0].userData, &b);
    EXPECT_EQ(s_Calls[1].userData, &a);
    EXPECT_TRUE(thing->HasEventListener(&RecordF, &a));

    thing->RemoveEventListener(&RecordF, &a);
    thing->RemoveEventListener(&RecordG, &b);
    EXPECT_FALSE(thing->HasEventListener(&RecordF, &a));
    DeleteObjectAndUnpersist(thing);
}

TEST(ObjectEventListeners, CallbackRemovingItselfDoesNotStopTheOthers)
{
    s_Calls.clear();
    TestThing* thing = NewThing();
    thing->AddEventListener(&RecordF, &a);
    // Placed in the middle so that, newest first, RecordG has run and RecordF is still to come
    // when this entry removes itself. Three calls in the first round show that the walk survived,
    // and two in the next that the removal lasted.
    thing->AddEventListener(&RemoveSelf, &b);
    thing->AddEventListener(&RecordG, &b);
    thing->NotifyEventListeners(kObjectEventBecameVisible);
    EXPECT_EQ(s_Calls.size(), 3u);
    EXPECT_FALSE(thing->HasEventListener(&RemoveSelf, &b));
    s_Calls.clear();
    thing->NotifyEventListeners(kObjectEventBecameVisible);
    EXPECT_EQ(s_Calls.size(), 2u);
    DeleteObjectAndUnpersist(thing);
}

TEST(ObjectEventListeners, DeletionNotifiesEachListenerBeforeTheDestructor)
{
    s_Calls.clear();
    TestThing::s_Destroyed.clear();
    TestThing* thing = NewThing();
    const int32_t id = thing->GetInstanceID();
    thing->AddEventListener(&RecordF, &a);
    thing->AddEventListener(&RecordG, &b);
    DeleteObjectAndUnpersist(thing);

    ASSERT_EQ(s_Calls.size(), 2u);
    for (const ListenerCall& call : s_Calls)
    {
        EXPECT_EQ(call.kind, kObjectEventDeleted);
        EXPECT_EQ(call.sender, thing);
        // Listeners are told while the object is still whole, so a callback may use its sender, as
        // RemoveSelf does.
        EXPECT_FALSE(call.senderDestroyed);
    }
    EXPECT_THAT(TestThing::s_Destroyed, ::testing::ElementsAre(thing));
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

namespace
{
// Stands in for VornaEngine.Object: the fields native code writes.
struct FakeWrapper
{
    int32_t instanceID;
    Object* native;
};

// Scripting host that numbers handles from 101 and logs those freed. Like RecordingStore it swaps
// itself in and restores the previous host when destroyed, so it must outlive the bound objects of
// its test.
class FakeScriptingHost : public IScriptingObjectHost
{
  public:
    FakeScriptingHost() { m_Previous = SetScriptingObjectHost(this); }
    ~FakeScriptingHost() override { SetScriptingObjectHost(m_Previous); }

    uint32_t NewGCHandle(ScriptingObjectPtr) override { return ++lastHandle; }
    void FreeGCHandle(uint32_t handle) override { freed.push_back(handle); }
    void SetWrapperNativePointer(ScriptingObjectPtr wrapper, Object* object) override
    {
        // The wrapper pointer is opaque to the object code; here it is the address of a
        // FakeWrapper, which must stay alive until the object has let go of it.
        reinterpret_cast<FakeWrapper*>(wrapper)->native = object;
    }
    std::string GetScriptClassName(const Object&) override { return "Mover"; }
    std::string GetScriptFullClassName(const Object&) override { return "Game.Mover"; }

    uint32_t lastHandle = 100;
    std::vector<uint32_t> freed;

  private:
    IScriptingObjectHost* m_Previous;
};
} // namespace

TEST(Object, ManagedWrapperOutlivesItsObject)
{
    FakeScriptingHost host;
    TestThing* thing = NewThing();
    FakeWrapper wrapper{thing->GetInstanceID(), thing};
    ScriptingObjectPtr managed = reinterpret_cast<ScriptingObjectPtr>(&wrapper);

    thing->BindManagedWrapper(managed);
    EXPECT_EQ(thing->GetManagedWrapper(), managed);
    EXPECT_EQ(thing->GetGCHandle(), 101u);

    const int32_t id = thing->GetInstanceID();
    DeleteObjectAndUnpersist(thing);
    // Deletion clears the native pointer, so the wrapper cannot reach freed memory, but leaves the
    // ID, by which managed code can still name the lost object.
    EXPECT_EQ(wrapper.native, nullptr);
    EXPECT_EQ(wrapper.instanceID, id);
    EXPECT_THAT(host.freed, ::testing::ElementsAre(101u));
}

TEST(Object, UnbindingWithNullReleasesTheHandleOnce)
{
    FakeScriptingHost host;
    TestThing* thing = NewThing();
    FakeWrapper wrapper{thing->GetInstanceID(), thing};
    thing->BindManagedWrapper(reinterpret_cast<ScriptingObjectPtr>(&wrapper));
    thing->BindManagedWrapper(nullptr);
    EXPECT_EQ(thing->GetManagedWrapper(), nullptr);
    EXPECT_EQ(thing->GetGCHandle(), 0u);
    EXPECT_EQ(wrapper.native, nullptr);
    thing->BindManagedWrapper(nullptr); // nothing bound: nothing happens
    DeleteObjectAndUnpersist(thing);
    // Exactly one entry: neither the second null bind nor the deletion may free handle 101 again.
    EXPECT_THAT(host.freed, ::testing::ElementsAre(101u));
}
