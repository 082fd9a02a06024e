#include "tests/Persistence/PersistentManagerFixture.h"

#include "Runtime/Core/Memory/MemoryArena.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Persistence/LoadProgress.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace
{
// Runs work on an engine thread, as the background loader does.
class LoadingThread
{
  public:
    explicit LoadingThread(std::function<void()> work) : m_Work(std::move(work))
    {
        m_Thread.SetName("VornaPreload");
        m_Thread.Start(&Entry, this, 512 * 1024);
    }
    ~LoadingThread() { Join(); }
    bool IsRunning() const { return m_Thread.IsRunning(); }
    void Join()
    {
        if (!m_Joined)
            m_Thread.Join(false);
        m_Joined = true;
    }

  private:
    static int Entry(void* self)
    {
        static_cast<LoadingThread*>(self)->m_Work();
        return 0;
    }
    std::function<void()> m_Work;
    Thread m_Thread;
    bool m_Joined = false;
};

struct Snapshot
{
    std::string name;
    int32_t value;
    int32_t target;
    std::vector<float> samples;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const SerializeTestAsset& asset)
{
    return Snapshot{asset.m_Name, asset.m_Value, asset.m_Target.GetInstanceID(),
                    std::vector<float>(asset.m_Samples.begin(), asset.m_Samples.end())};
}
} // namespace

class ThreadedLoadingTest : public PersistentManagerTest
{
  protected:
    static constexpr int kObjectCount = 40;

    // Object i refers to object target(i) (0: to none). Returns the file's bytes.
    std::vector<uint8_t> WriteLevel(int count = kObjectCount, const std::function<int(int)>& target = {})
    {
        std::vector<ObjectToWrite> objects;
        for (int i = 1; i <= count; ++i)
        {
            SerializeTestAsset* asset = NewAsset("object " + std::to_string(i), i * 3);
            const int targetLocal = target ? target(i) : i % count + 1;
            asset->m_Target.SetInstanceID(targetLocal != 0 ? IDOf("level.assets", targetLocal) : 0);
            const int samples = std::min(i, kObjectCount);
            asset->m_Samples = dynamic_array<float>(static_cast<size_t>(samples), MemoryLabel::BaseObject);
            for (int k = 0; k < samples; ++k)
                asset->m_Samples[static_cast<size_t>(k)] = static_cast<float>(i * 100 + k);
            objects.push_back({i, asset});
        }
        std::vector<uint8_t> bytes = WriteFile("level.assets", objects);
        // The objects written from are run-time objects; only the file's ones matter now.
        for (const ObjectToWrite& entry : objects)
            UnloadObject(entry.object);
        return bytes;
    }

    // The queue's test assets by the number their name ends in ("object 12": 12); index 0 and
    // numbers not in the queue hold none.
    static std::vector<SerializeTestAsset*> ByLocalNumber(const PostLoadQueue& queue, int count)
    {
        std::vector<SerializeTestAsset*> byLocal(static_cast<size_t>(count) + 1, nullptr);
        for (const PostLoadQueue::Item& item :
             queue.GetQueue(PostLoadQueue::QueueOfClass(SerializeTestAsset::kClassID)))
        {
            auto* asset = static_cast<SerializeTestAsset*>(item.object);
            byLocal[static_cast<size_t>(std::stoi(asset->m_Name.substr(7)))] = asset;
        }
        return byLocal;
    }

    // The file at path becomes these bytes held in memory, in blocks as a download keeps them
    // (its objects then read from resident blocks). The bytes outlive the manager, which goes
    // at tear-down.
    void HoldInMemory(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::vector<uint8_t>& held = m_Held.emplace_back(bytes);
        std::vector<uint8_t*>& blocks = m_HeldBlocks.emplace_back();
        for (size_t offset = 0; offset < held.size(); offset += kMemoryFileBlockSize)
            blocks.push_back(held.data() + offset);
        ASSERT_TRUE(Manager().LoadFileFromMemory(path, blocks.data(), 0, held.size()));
    }

    std::deque<std::vector<uint8_t>> m_Held;
    std::deque<std::vector<uint8_t*>> m_HeldBlocks;
};

TEST_F(ThreadedLoadingTest, ThreadedLoadingGivesTheSameObjectsAsSynchronousLoading)
{
    WriteLevel();
    std::vector<Snapshot> synchronous;
    for (int i = 1; i <= kObjectCount; ++i)
    {
        SerializeTestAsset* asset = Load<SerializeTestAsset>(IDOf("level.assets", i));
        ASSERT_NE(asset, nullptr);
        synchronous.push_back(Take(*asset));
        UnloadObject(asset);
    }

    LoadProgress progress;
    LoadingThread loader(
        [&]
        {
            Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, false, &progress);
            Manager().AllowIntegrationAndWait();
        });
    // Step by step within the normal budget, as the player loop does each frame.
    while (loader.IsRunning() || Manager().HasObjectsToIntegrate())
        Manager().IntegrateThreadedObjects(GetIntegrationTimeBudget(kNormalPriority));
    loader.Join();

    EXPECT_EQ(progress.GetTotal(), kObjectCount);
    EXPECT_EQ(progress.GetProcessed(), kObjectCount);
    for (int i = 1; i <= kObjectCount; ++i)
    {
        SCOPED_TRACE(i);
        auto* asset = static_cast<SerializeTestAsset*>(Object::IDToPointer(IDOf("level.assets", i)));
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(Take(*asset), synchronous[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(asset->m_ThreadAwakeCalls, 1);
        EXPECT_EQ(asset->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
        EXPECT_TRUE(asset->IsPersistent());
        EXPECT_EQ(asset->GetClassID(), SerializeTestAsset::kClassID);
    }
}

TEST_F(ThreadedLoadingTest, PreallocatedLevelIDsAreFirstPlusTwiceTheLocalID)
{
    WriteLevel();
    const int32_t highest = IDOf("elsewhere.assets", 1);
    std::vector<int32_t> ids(kObjectCount, 0);
    LoadingThread loader(
        [&]
        {
            Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, true, nullptr);
            std::vector<int32_t> locals;
            for (int i = 1; i <= kObjectCount; ++i)
                locals.push_back(i);
        });
    loader.Join();
    // Not allowed yet: stepwise integration does nothing.
    Manager().IntegrateThreadedObjects(1.0);
    EXPECT_TRUE(Manager().HasObjectsToIntegrate());
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    Manager().ExtractAwakeQueue(queue);
    EXPECT_FALSE(Manager().HasObjectsToIntegrate());
    ASSERT_EQ(queue.GetTotalCount(), static_cast<size_t>(kObjectCount));
    const int32_t first = highest + 2;
    for (const PostLoadQueue::Item& item :
         queue.GetQueue(PostLoadQueue::QueueOfClass(SerializeTestAsset::kClassID)))
    {
        auto* asset = static_cast<SerializeTestAsset*>(item.object);
        const int local = std::stoi(asset->m_Name.substr(7));
        EXPECT_EQ(item.instanceID, first + 2 * local);
        EXPECT_FALSE(asset->IsPersistent());
    }
    // After the load the range no longer leads back to the file.
    EXPECT_EQ(Manager().InstanceIDToFileIndexAndLocalID(first + 2).fileIndex, -1);
    queue.RegisterObjectInstanceIDs();
    queue.FinishSortedByInstanceID(kFinishLoadingFromLoadingThread);
    EXPECT_NE(Object::IDToPointer(first + 2), nullptr);
}

TEST_F(ThreadedLoadingTest, ZeroTimeLimitIntegratesOneObjectPerCall)
{
    WriteLevel();
    LoadingThread loader(
        [&]
        {
            Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, false, nullptr);
            Manager().AllowIntegrationAndWait();
        });
    int integrated = 0;
    while (loader.IsRunning() || Manager().HasObjectsToIntegrate())
    {
        std::vector<Object*> before;
        Object::FindAllDerivedObjectPointers(SerializeTestAsset::kClassID, &before, false);
        Manager().IntegrateThreadedObjects(0.0);
        std::vector<Object*> after;
        Object::FindAllDerivedObjectPointers(SerializeTestAsset::kClassID, &after, false);
        ASSERT_LE(after.size(), before.size() + 1);
        integrated = static_cast<int>(after.size());
    }
    EXPECT_EQ(integrated, kObjectCount);
}

// Each record joins the integration list as its object's read begins, so the main thread sees
// it waiting at once (incomplete until its ThreadAwake ran), whichever load reads it.
TEST_F(ThreadedLoadingTest, EachObjectWaitsForIntegrationFromTheStartOfItsRead)
{
    WriteLevel();
    std::vector<int32_t> awaiting;
    SerializeTestAsset::s_OnThreadAwake = [&](SerializeTestAsset& asset)
    {
        if (Manager().HasObjectsToIntegrate() && Manager().IsObjectAwaitingIntegration(asset.GetInstanceID()))
            awaiting.push_back(asset.GetInstanceID());
    };
    const int32_t single = IDOf("level.assets", 7);
    LoadingThread loader(
        [&]
        {
            Manager().LoadObjectsThreaded(&single, 1, nullptr);
            Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, false, nullptr);
        });
    loader.Join();
    SerializeTestAsset::s_OnThreadAwake = nullptr;
    std::vector<int32_t> expected = {single};
    for (int i = 1; i <= kObjectCount; ++i)
        if (i != 7)
            expected.push_back(IDOf("level.assets", i));
    EXPECT_EQ(awaiting, expected);
    Manager().IntegrateAllThreadedObjects();
    EXPECT_FALSE(Manager().HasObjectsToIntegrate());
}

// Many objects: they integrate one per step in the order they were read, and one dereferenced on the main
// thread meanwhile is integrated at once and not again.
TEST_F(ThreadedLoadingTest, ManyObjectsIntegrateInReadOrderAroundAMainThreadDereference)
{
    constexpr int kCount = 3000;
    constexpr int kDereferenced = 2500;
    WriteLevel(kCount);
    std::vector<int32_t> ids(kCount + 1, 0);
    for (int i = 1; i <= kCount; ++i)
        ids[static_cast<size_t>(i)] = IDOf("level.assets", i);
    LoadingThread loader(
        [&]
        {
            Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, false, nullptr);
            Manager().AllowIntegrationAndWait();
        });
    int next = 1; // the first local ID not integrated yet
    bool dereferenced = false;
    while (loader.IsRunning() || Manager().HasObjectsToIntegrate())
    {
        Manager().IntegrateThreadedObjects(0.0);
        while (next <= kCount &&
               (next == kDereferenced || Object::IDToPointer(ids[static_cast<size_t>(next)]) != nullptr))
            ++next;
        // Nothing beyond the next one in read order has been integrated.
        if (next < kCount && next + 1 != kDereferenced)
        {
            ASSERT_EQ(Object::IDToPointer(ids[static_cast<size_t>(next + 1)]), nullptr) << next;
        }
        if (next > kCount / 2 && !dereferenced)
        {
            auto* taken = static_cast<SerializeTestAsset*>(Manager().LoadObjectFromFile(ids[kDereferenced]));
            ASSERT_NE(taken, nullptr);
            EXPECT_EQ(taken->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
            dereferenced = true;
        }
    }
    loader.Join();
    EXPECT_TRUE(dereferenced);
    EXPECT_EQ(next, kCount + 1);
    for (int i = 1; i <= kCount; ++i)
    {
        SCOPED_TRACE(i);
        auto* asset = static_cast<SerializeTestAsset*>(Object::IDToPointer(ids[static_cast<size_t>(i)]));
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->m_ThreadAwakeCalls, 1);
        EXPECT_EQ(asset->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
    }
}

// References followed from ThreadAwake read their objects on the spot; the batch then skips
// them, and references to objects read earlier find those, also in a long batch.
TEST_F(ThreadedLoadingTest, ReferencesFollowedInThreadAwakeAreReadOnce)
{
    constexpr int kCount = 3000;
    // Odd objects refer to the next one (not read yet), even ones to one read three before.
    auto target = [](int i) { return i % 2 == 1 ? (i < kCount ? i + 1 : 0) : (i > 3 ? i - 3 : 0); };
    WriteLevel(kCount, target);
    SerializeTestAsset::s_FollowTargetInThreadAwake = true;
    LoadingThread loader(
        [&] { Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, true, nullptr); });
    loader.Join();
    SerializeTestAsset::s_FollowTargetInThreadAwake = false;
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    Manager().ExtractAwakeQueue(queue);
    ASSERT_EQ(queue.GetTotalCount(), static_cast<size_t>(kCount));
    const std::vector<SerializeTestAsset*> byLocal = ByLocalNumber(queue, kCount);
    for (int i = 1; i <= kCount; ++i)
    {
        SCOPED_TRACE(i);
        SerializeTestAsset* asset = byLocal[static_cast<size_t>(i)];
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->m_ThreadAwakeCalls, 1);
        const int targetLocal = target(i);
        EXPECT_EQ(asset->m_TargetInThreadAwake,
                  targetLocal != 0 ? byLocal[static_cast<size_t>(targetLocal)] : nullptr);
    }
    queue.RegisterObjectInstanceIDs();
    queue.FinishSortedByInstanceID(kFinishLoadingFromLoadingThread);
    EXPECT_FALSE(Manager().HasObjectsToIntegrate());
}

// A reference followed in the middle of an object's fields into the same file reads the
// object it names there and then, and the first object's remaining fields still come right.
TEST_F(ThreadedLoadingTest, ReferencesFollowedMidReadAreReadThereAndOnce)
{
    constexpr int kCount = 3000;
    // Odd objects refer to the next one (not read yet), even ones to one read three before,
    // every tenth to itself.
    auto target = [](int i) {
        return i % 10 == 0 ? i : i % 2 == 1 ? (i < kCount ? i + 1 : 0) : (i > 3 ? i - 3 : 0);
    };
    // The order the objects finish reading in (ThreadAwake), each read once: its record exists
    // before its fields are read, so a reference back to it finds it.
    std::vector<int> expectedOrder;
    std::vector<bool> started(kCount + 1, false);
    std::function<void(int)> read = [&](int i)
    {
        if (i == 0 || started[static_cast<size_t>(i)])
            return;
        started[static_cast<size_t>(i)] = true;
        read(target(i));
        expectedOrder.push_back(i);
    };
    for (int i = 1; i <= kCount; ++i)
        read(i);

    for (const bool inMemory : {false, true})
    {
        SCOPED_TRACE(inMemory ? "held in memory" : "on disk");
        const std::vector<uint8_t> bytes = WriteLevel(kCount, target);
        if (inMemory)
            HoldInMemory("level.assets", bytes);
        SerializeTestAsset::s_ThreadAwakeCount = 0;
        SerializeTestAsset::s_FollowTargetWhileReading = true;
        LogCapture log;
        LoadingThread loader(
            [&]
            { Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, true, nullptr); });
        loader.Join();
        SerializeTestAsset::s_FollowTargetWhileReading = false;
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
        PostLoadQueue queue(MemoryLabel::TempAlloc);
        Manager().ExtractAwakeQueue(queue);
        ASSERT_EQ(queue.GetTotalCount(), static_cast<size_t>(kCount));
        const std::vector<SerializeTestAsset*> byLocal = ByLocalNumber(queue, kCount);
        for (size_t n = 0; n < expectedOrder.size(); ++n)
        {
            const int i = expectedOrder[n];
            SCOPED_TRACE(i);
            SerializeTestAsset* asset = byLocal[static_cast<size_t>(i)];
            ASSERT_NE(asset, nullptr);
            EXPECT_EQ(asset->m_ThreadAwakeCalls, 1);
            EXPECT_EQ(asset->m_ThreadAwakeOrder, static_cast<int>(n) + 1);
            EXPECT_EQ(asset->m_Value, i * 3);
            const int targetLocal = target(i);
            EXPECT_EQ(asset->m_TargetWhileReading,
                      targetLocal != 0 ? byLocal[static_cast<size_t>(targetLocal)] : nullptr);
            // The fields after the reference, read once the nested read is done.
            const size_t samples = static_cast<size_t>(std::min(i, kObjectCount));
            ASSERT_EQ(asset->m_Samples.size(), samples);
            for (size_t k = 0; k < samples; ++k)
                EXPECT_EQ(asset->m_Samples[k], static_cast<float>(i * 100 + static_cast<int>(k)));
        }
        queue.RegisterObjectInstanceIDs();
        queue.FinishSortedByInstanceID(kFinishLoadingFromLoadingThread);
        EXPECT_FALSE(Manager().HasObjectsToIntegrate());

        // On the main thread a reference followed mid-read loads its object at once: 5 names
        // 6, which names 3, then 4, 1 and 2.
        for (SerializeTestAsset* loaded : byLocal)
            if (loaded != nullptr)
                UnloadObject(loaded);
        SerializeTestAsset::s_FollowTargetWhileReading = true;
        auto* fifth = Load<SerializeTestAsset>(IDOf("level.assets", 5));
        SerializeTestAsset::s_FollowTargetWhileReading = false;
        ASSERT_NE(fifth, nullptr);
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
        SerializeTestAsset* asset = fifth;
        for (const int local : {5, 6, 3, 4, 1, 2})
        {
            SCOPED_TRACE(local);
            ASSERT_NE(asset, nullptr);
            EXPECT_EQ(asset, Object::IDToPointer(IDOf("level.assets", local)));
            EXPECT_EQ(asset->m_Name, "object " + std::to_string(local));
            EXPECT_EQ(asset->m_Samples.size(), static_cast<size_t>(local));
            EXPECT_EQ(asset->m_FinishModes, std::vector<int>{kFinishLoadingFromFile});
            asset = static_cast<SerializeTestAsset*>(asset->m_TargetWhileReading);
        }
        EXPECT_EQ(asset, nullptr);
        for (int i = 1; i <= kCount; ++i)
            if (Object* object = Object::IDToPointer(IDOf("level.assets", i)))
                UnloadObject(object);
        Manager().UnloadFile("level.assets");
    }
}

TEST_F(ThreadedLoadingTest, ObjectsInMemoryOrDereferencedDuringABatchAreReadOnce)
{
    WriteLevel();
    const int32_t inMemory = IDOf("level.assets", 1);
    const int32_t dereferenced = IDOf("level.assets", 2);
    ASSERT_NE(Load<SerializeTestAsset>(inMemory), nullptr);
    std::vector<int32_t> ids = {inMemory, dereferenced, IDOf("level.assets", 3), 0};
    LoadProgress progress;
    LoadingThread loader(
        [&]
        {
            Manager().Lock();
            // A reference followed on the loading thread in the middle of a batch.
            EXPECT_NE(Manager().LoadObjectForIntegration(dereferenced), nullptr);
            EXPECT_TRUE(Manager().IsObjectAwaitingIntegration(dereferenced));
            Manager().LoadObjectsThreaded(ids.data(), static_cast<int>(ids.size()), &progress);
            Manager().Unlock();
        });
    loader.Join();
    EXPECT_EQ(progress.GetProcessed(), 4);
    EXPECT_TRUE(Manager().IsObjectAvailable(dereferenced));
    Manager().IntegrateAllThreadedObjects();
    auto* second = static_cast<SerializeTestAsset*>(Object::IDToPointer(dereferenced));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_ThreadAwakeCalls, 1);
    EXPECT_EQ(second->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
    auto* first = static_cast<SerializeTestAsset*>(Object::IDToPointer(inMemory));
    EXPECT_EQ(first->m_ThreadAwakeCalls, 0);
    EXPECT_NE(Object::IDToPointer(IDOf("level.assets", 3)), nullptr);
    EXPECT_FALSE(Manager().HasObjectsToIntegrate());
}

TEST_F(ThreadedLoadingTest, AnIDListedTwiceIsReadOnce)
{
    WriteLevel();
    const int32_t twice = IDOf("level.assets", 4);
    const std::vector<int32_t> ids = {twice, IDOf("level.assets", 5), twice};
    LoadProgress progress;
    LoadingThread loader(
        [&] { Manager().LoadObjectsThreaded(ids.data(), static_cast<int>(ids.size()), &progress); });
    loader.Join();
    EXPECT_EQ(progress.GetProcessed(), 3);
    Manager().IntegrateAllThreadedObjects();
    auto* asset = static_cast<SerializeTestAsset*>(Object::IDToPointer(twice));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_ThreadAwakeCalls, 1);
    EXPECT_EQ(asset->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
    std::vector<Object*> loaded;
    Object::FindAllDerivedObjectPointers(SerializeTestAsset::kClassID, &loaded, false);
    EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(ThreadedLoadingTest, DereferencingOnTheMainThreadIntegratesAWaitingObject)
{
    WriteLevel();
    const int32_t id = IDOf("level.assets", 5);
    LoadingThread loader([&] { Manager().LoadObjectsThreaded(&id, 1, nullptr); });
    loader.Join();
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    auto* asset = static_cast<SerializeTestAsset*>(Manager().LoadObjectFromFile(id));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(Object::IDToPointer(id), asset);
    EXPECT_EQ(asset->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
    EXPECT_FALSE(Manager().HasObjectsToIntegrate());
}

// A whole file read on the loading thread takes its objects and their small arrays from one
// arena; the synchronous path does not. Unloading the objects gives the arena's memory back.
// A whole file read and integrated at once, as a level loads: each object enters the map once
// under its ID and finishes once, whatever the file's length. One in memory already stays as it
// is; one that reads short in the middle is reported and kept, and those after it still load.
TEST_F(ThreadedLoadingTest, WholeFileLoadsEnterEveryObjectOnce)
{
    struct Case
    {
        const char* name;
        int count;
        int loadedBefore;
        int shortRead;
    };
    const Case cases[] = {
        {"one object", 1, 0, 0},
        {"one object, in memory already", 1, 1, 0},
        {"many objects, one in memory already", kObjectCount, 20, 0},
        {"many objects, one reading short in the middle", kObjectCount, 0, 20},
        {"objects over several blocks, one reading short in the middle", 6000, 0, 3000},
    };
    int fileNumber = 0;
    for (const bool inMemory : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(inMemory ? "held in memory" : "on disk");
            const std::string path = "whole" + std::to_string(++fileNumber) + ".assets";
            std::vector<ObjectToWrite> objects;
            for (int i = 1; i <= c.count; ++i)
            {
                Object* object = i == c.shortRead
                                     ? static_cast<Object*>(CreateObjectFromCode<SerializeTestShortRead>())
                                     : NewAsset("object " + std::to_string(i), i * 3);
                objects.push_back({i, object});
            }
            const std::vector<uint8_t> bytes = WriteFile(path, objects);
            for (const ObjectToWrite& entry : objects)
                UnloadObject(entry.object);
            if (inMemory)
                HoldInMemory(path, bytes);
            Object* before = c.loadedBefore != 0 ? Load<Object>(IDOf(path, c.loadedBefore)) : nullptr;

            LogCapture log;
            Manager().LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr);
            Manager().IntegrateAllThreadedObjects();
            EXPECT_FALSE(Manager().HasObjectsToIntegrate());
            EXPECT_EQ(log.Contains("Mismatched serialization in the builtin class 'SerializeTestShortRead'"),
                      c.shortRead != 0);
            for (int i = 1; i <= c.count; ++i)
            {
                SCOPED_TRACE(i);
                Object* object = Object::IDToPointer(IDOf(path, i));
                ASSERT_NE(object, nullptr);
                EXPECT_EQ(object->GetInstanceID(), IDOf(path, i));
                if (i == c.loadedBefore)
                {
                    EXPECT_EQ(object, before);
                    EXPECT_EQ(static_cast<SerializeTestAsset*>(object)->m_ThreadAwakeCalls, 0);
                    EXPECT_EQ(static_cast<SerializeTestAsset*>(object)->m_FinishModes,
                              std::vector<int>{kFinishLoadingFromFile});
                }
                else if (i == c.shortRead)
                    EXPECT_EQ(object->GetClassID(), SerializeTestShortRead::kClassID);
                else
                {
                    ASSERT_EQ(object->GetClassID(), SerializeTestAsset::kClassID);
                    auto* asset = static_cast<SerializeTestAsset*>(object);
                    EXPECT_EQ(asset->m_Name, "object " + std::to_string(i));
                    EXPECT_EQ(asset->m_Value, i * 3);
                    EXPECT_EQ(asset->m_ThreadAwakeCalls, 1);
                    EXPECT_EQ(asset->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
                }
            }
            for (int i = 1; i <= c.count; ++i)
                UnloadObject(Object::IDToPointer(IDOf(path, i)));
        }
}

TEST_F(ThreadedLoadingTest, ObjectsOfAWholeFileComeFromAnArenaThatEmptiesWithThem)
{
    WriteLevel();
    const size_t inUseBefore = MemoryArena::GetChunkBytesInUse();
    auto* synchronous = Load<SerializeTestAsset>(IDOf("level.assets", 1));
    ASSERT_NE(synchronous, nullptr);
    EXPECT_FALSE(MemoryArena::Owns(synchronous));
    LoadingThread loader(
        [&] { Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, true, nullptr); });
    loader.Join();
    Manager().IntegrateAllThreadedObjects();
    std::vector<Object*> loaded;
    Object::FindAllDerivedObjectPointers(SerializeTestAsset::kClassID, &loaded, false);
    ASSERT_EQ(loaded.size(), static_cast<size_t>(kObjectCount) + 1);
    for (Object* object : loaded)
    {
        if (object == synchronous)
            continue;
        auto* asset = static_cast<SerializeTestAsset*>(object);
        SCOPED_TRACE(asset->m_Name);
        EXPECT_TRUE(MemoryArena::Owns(asset));
        EXPECT_TRUE(MemoryArena::Owns(asset->m_Samples.data()));
        EXPECT_EQ(asset->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
    }
    EXPECT_GT(MemoryArena::GetChunkBytesInUse(), inUseBefore);
    for (Object* object : loaded)
        UnloadObject(object);
    EXPECT_EQ(MemoryArena::GetChunkBytesInUse(), inUseBefore);
}

// A whole-file load keeps its post-load queue and integration records for the next load of as
// many objects, which then grows nothing; unloading unused files gives them back.
TEST_F(ThreadedLoadingTest, LoadsKeepTheirQueuesForTheNextUntilUnusedFilesAreUnloaded)
{
    WriteLevel();
    Manager().UnloadUnusedSerializedFiles();
    EXPECT_EQ(Manager().GetKeptLoadCapacity(), 0u);
    size_t keptAfterFirst = 0;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        LoadingThread loader(
            [&]
            { Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, true, nullptr); });
        loader.Join();
        Manager().IntegrateAllThreadedObjects();
        EXPECT_FALSE(Manager().HasObjectsToIntegrate());
        std::vector<Object*> loaded;
        Object::FindAllDerivedObjectPointers(SerializeTestAsset::kClassID, &loaded, false);
        ASSERT_EQ(loaded.size(), static_cast<size_t>(kObjectCount));
        for (Object* object : loaded)
        {
            auto* asset = static_cast<SerializeTestAsset*>(object);
            EXPECT_EQ(asset->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
            EXPECT_EQ(asset->m_Samples.size(), static_cast<size_t>(asset->m_Value / 3));
        }
        const size_t kept = Manager().GetKeptLoadCapacity();
        // Room for every object in the post-load queue and in the integration records.
        EXPECT_GE(kept, 2u * kObjectCount);
        if (round == 0)
            keptAfterFirst = kept;
        else
            EXPECT_EQ(kept, keptAfterFirst);
        for (Object* object : loaded)
            UnloadObject(object);
    }
    Manager().UnloadUnusedSerializedFiles();
    EXPECT_EQ(Manager().GetKeptLoadCapacity(), 0u);
}

TEST(PostLoadQueue, ClassesGoToTheirQueues)
{
    struct Row
    {
        int classID;
        int queue;
    };
    const Row rows[] = {{95, 5}, {114, 7}, {156, 6}, {50, 2},  {54, 2},  {1, 4},  {223, 3},
                        {4, 4},  {2, 4},   {9, 0},   {129, 0}, {220, 1}, {216, 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.classID);
        EXPECT_EQ(PostLoadQueue::QueueOfClass(row.classID), row.queue);
    }
}

TEST_F(PersistentManagerTest, PostLoadQueueFinishesByInstanceIDAndSkipsDestroyedObjects)
{
    SerializeTestAsset* a = NewAsset("a");
    SerializeTestAsset* b = NewAsset("b");
    SerializeTestAsset* gone = NewAsset("gone");
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    queue.Add(*a);
    queue.Add(*gone);
    queue.Add(*b);
    const int32_t goneID = gone->GetInstanceID();
    UnloadObject(gone);
    queue.FinishSortedByInstanceID(kFinishLoadingFromCode);
    EXPECT_EQ(a->m_FinishModes, std::vector<int>{kFinishLoadingFromCode});
    EXPECT_EQ(b->m_FinishModes, std::vector<int>{kFinishLoadingFromCode});
    // Sorted ascending: run-time IDs descend in creation order (a, b, gone).
    const auto& items = queue.GetQueue(1);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].instanceID, goneID);
    EXPECT_EQ(items[1].object, b);
    EXPECT_EQ(items[2].object, a);
    queue.ClearAll();
    EXPECT_EQ(queue.GetTotalCount(), 0u);
}

// Registered queues finish their objects without looking each one up, as long as nothing left
// the map; an object destroyed by an earlier FinishLoading is skipped all the same, and an item
// whose ID another object held already finishes that object.
TEST_F(PersistentManagerTest, RegisteredQueueFinishesWhatTheMapHolds)
{
    auto produce = [](int32_t id)
    {
        return static_cast<SerializeTestAsset*>(ProduceObject(
            SerializeTestAsset::kClassID, id, MemoryLabel::BaseObject, kCreateObjectFromNonMainThread));
    };
    SerializeTestAsset* first = produce(900002);
    SerializeTestAsset* second = produce(900004);
    SerializeTestAsset* doomed = produce(900006);
    SerializeTestAsset* twin = produce(900004);
    ASSERT_TRUE(first && second && doomed && twin);
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    for (SerializeTestAsset* asset : {first, second, doomed})
        queue.Add(*asset);
    queue.RegisterObjectInstanceIDs();
    SerializeTestAsset::s_UnloadOnFinishLoading = doomed;
    queue.FinishSortedByInstanceID(kFinishLoadingFromLoadingThread);
    EXPECT_EQ(first->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
    EXPECT_EQ(second->m_FinishModes, std::vector<int>{kFinishLoadingFromLoadingThread});
    EXPECT_EQ(Object::IDToPointer(900006), nullptr);

    PostLoadQueue again(MemoryLabel::TempAlloc);
    again.Add(*twin);
    again.RegisterObjectInstanceIDs();
    again.FinishSortedByInstanceID(kFinishLoadingFromCode);
    EXPECT_EQ(second->m_FinishModes,
              (std::vector<int>{kFinishLoadingFromLoadingThread, kFinishLoadingFromCode}));
    EXPECT_TRUE(twin->m_FinishModes.empty());
    UnloadObject(twin);
}

TEST_F(ThreadedLoadingTest, ObjectsNeverIntegratedAreFreedWithTheManager)
{
    WriteLevel();
    LoadingThread loader(
        [&] { Manager().LoadFileCompletelyThreaded("level.assets", nullptr, nullptr, -1, false, nullptr); });
    loader.Join();
    EXPECT_TRUE(Manager().HasObjectsToIntegrate());
    // Under the leak checker of the sanitizer build, anything left behind here is reported.
    m_Manager.reset();
    m_Manager = std::make_unique<PathNamePersistentManager>(2);
    EXPECT_FALSE(Manager().HasObjectsToIntegrate());
}
