/*
 * Tests the queue of loaded objects that wait to be integrated, which must keep arrival order and
 * also find a record by instance ID. The first test pins how records are indexed: ascending
 * stretches are kept as runs that cost no map entries, and only stray records go into the map. The
 * second drives the queue and a plain list with the same random operations and compares them after
 * nearly every step, so that mixes of runs, map entries and removals are covered without being
 * listed by hand.
 */
#include "Runtime/Persistence/Internal/IntegrationQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <vector>

namespace
{
typedef IntegrationQueue::Record Record;

// Stand-ins: the queue never dereferences its object pointers.
Object* FakeObject(int32_t id)
{
    // Multiplying by 16 gives each positive ID its own non-null, aligned address, so comparing
    // pointers shows whether the right record was found.
    return reinterpret_cast<Object*>(static_cast<uintptr_t>(id) * 16);
}

Record MakeRecord(int32_t id)
{
    // The class ID is derived from the instance ID, so a lookup that returns a neighbouring record
    // usually shows in this field too; the remainder keeps it within int16_t.
    return Record{id, static_cast<int16_t>(id % 200), true, 0, FakeObject(id)};
}

std::vector<Record> Records(const std::vector<int32_t>& ids)
{
    std::vector<Record> records;
    for (int32_t id : ids)
        records.push_back(MakeRecord(id));
    return records;
}

class IntegrationQueueTest : public ::testing::Test
{
  protected:
    // Declared before the queue, which takes it in its constructor: members are built in this
    // order and destroyed in reverse, so the pool outlives its user.
    FixedBlockPool m_Pool{"RemapperMap pool", 64, 16384, MemoryLabel::PoolAlloc};
    IntegrationQueue m_Queue{m_Pool};
};
} // namespace

TEST_F(IntegrationQueueTest, AscendingRecordsNeedNoMapEntries)
{
    // A whole file read in local-ID order, published in batches: one run, nothing per record.
    std::vector<int32_t> ids;
    // Steps of 2 leave the odd IDs out, so that 10003 below falls inside the run's range and must
    // still not be found.
    for (int32_t id = 10002; id < 10002 + 2 * 5000; id += 2)
        ids.push_back(id);
    const std::vector<Record> records = Records(ids);
    // 5000 records make four batches of 1024 and one of 904. Each batch starts above the last ID
    // of the one before, so it extends the run instead of opening another.
    for (size_t first = 0; first < records.size(); first += 1024)
        m_Queue.Append(records.data() + first, std::min<size_t>(1024, records.size() - first));
    EXPECT_EQ(m_Queue.GetCount(), ids.size());
    EXPECT_EQ(m_Queue.GetRunCount(), 1u);
    EXPECT_EQ(m_Queue.GetMapCount(), 0u);
    ASSERT_NE(m_Queue.Find(10002 + 2 * 4321), nullptr);
    EXPECT_EQ(m_Queue.Find(10002 + 2 * 4321)->object, FakeObject(10002 + 2 * 4321));
    EXPECT_EQ(m_Queue.Find(10003), nullptr);
    // The last ID is 20000, so 20002 is the first one past the end of the run.
    EXPECT_EQ(m_Queue.Find(10002 + 2 * 5000), nullptr);

    // Records added one by one as their reads begin: the map holds the first few, then they
    // become a run, which the rest continue.
    IntegrationQueue single(m_Pool);
    for (const Record& record : records)
        single.AppendOne(record);
    EXPECT_EQ(single.GetRunCount(), 1u);
    EXPECT_EQ(single.GetMapCount(), 0u);
    // The two ends, and the record that completes the shortest possible run, where the change from
    // map to run takes place.
    for (const int32_t id : {ids.front(), ids[IntegrationQueue::kMinRunLength - 1], ids.back()})
    {
        ASSERT_NE(single.Find(id), nullptr) << id;
        EXPECT_EQ(single.Find(id)->object, FakeObject(id));
    }
    EXPECT_EQ(single.Front().instanceID, ids.front());

    // A few records out of order, and a short batch: found through the map.
    const std::vector<Record> scattered = Records({50, 30, 40});
    m_Queue.Append(scattered.data(), scattered.size());
    EXPECT_EQ(m_Queue.GetMapCount(), 3u);
    ASSERT_NE(m_Queue.Find(30), nullptr);
    EXPECT_EQ(m_Queue.Find(30)->object, FakeObject(30));
}

TEST_F(IntegrationQueueTest, RandomWorkloadMatchesAListModel)
{
    // The model: records in order, each found by a linear search.
    std::deque<Record> model;
    std::set<int32_t> used;
    // The fixed seed makes each run repeat the same steps, so a step number reported by
    // SCOPED_TRACE can be reproduced.
    std::mt19937 random(20240611);
    auto freshID = [&]
    {
        // IDs are even numbers from 2 to 400000 and are never reused, even after their record has
        // left the queue. About 73000 of the 200000 are drawn in the whole test, so the retry loop
        // ends quickly.
        for (;;)
        {
            const int32_t id = 2 * static_cast<int32_t>(random() % 200000 + 1);
            if (used.insert(id).second)
                return id;
        }
    };
    auto modelFind = [&](int32_t id) -> const Record*
    {
        for (const Record& record : model)
            if (record.instanceID == id)
                return &record;
        return nullptr;
    };

    for (int step = 0; step < 20000; ++step)
    {
        SCOPED_TRACE(step);
        // Appends are 12 in 100 steps but add about 30 records each, far more than the pops and
        // takes remove. The queue therefore grows until the rare ExtractAll, about one step in
        // 100, empties it.
        const unsigned action = random() % 100;
        if (action < 12)
        {
            // A batch of fresh IDs: ascending (long or short), or in any order; appended at once
            // or one by one.
            const size_t count = 1 + random() % 60;
            std::vector<int32_t> ids;
            for (size_t i = 0; i < count; ++i)
                ids.push_back(freshID());
            if (random() % 3 != 0)
                std::sort(ids.begin(), ids.end());
            const std::vector<Record> records = Records(ids);
            if (random() % 2 == 0)
                m_Queue.Append(records.data(), records.size());
            else
                for (const Record& record : records)
                    m_Queue.AppendOne(record);
            model.insert(model.end(), records.begin(), records.end());
        }
        else if (action < 45)
        {
            if (model.empty())
                continue;
            ASSERT_FALSE(m_Queue.IsEmpty());
            // Also shows that records taken from the middle earlier are skipped when the front
            // moves on.
            EXPECT_EQ(m_Queue.Front().instanceID, model.front().instanceID);
            m_Queue.PopFront();
            model.pop_front();
        }
        else if (action < 60)
        {
            // Out of order, as a main-thread dereference takes a waiting object.
            if (model.empty())
                continue;
            const size_t index = random() % model.size();
            const int32_t id = model[index].instanceID;
            Record* found = m_Queue.Find(id);
            ASSERT_NE(found, nullptr);
            m_Queue.Take(*found);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
            EXPECT_EQ(m_Queue.Find(id), nullptr);
        }
        else if (action < 99)
        {
            // IDs waiting, spent or never seen.
            const int32_t id = random() % 2 == 0 && !model.empty()
                                   ? model[random() % model.size()].instanceID
                                   : 2 * static_cast<int32_t>(random() % 200000 + 1);
            const Record* expected = modelFind(id);
            const Record* found = m_Queue.Find(id);
            // An ASSERT, so that expected is known to be non-null wherever found is.
            ASSERT_EQ(found != nullptr, expected != nullptr) << id;
            if (found != nullptr)
            {
                EXPECT_EQ(found->object, expected->object);
                EXPECT_EQ(found->classID, expected->classID);
            }
        }
        else
        {
            std::vector<int32_t> extracted;
            // Must visit the records in queue order, without those already taken, and leave the
            // queue empty; the count check below compares it with the cleared model.
            m_Queue.ExtractAll([&](const Record& record) { extracted.push_back(record.instanceID); });
            std::vector<int32_t> expected;
            for (const Record& record : model)
                expected.push_back(record.instanceID);
            EXPECT_EQ(extracted, expected);
            model.clear();
        }
        ASSERT_EQ(m_Queue.GetCount(), model.size());
        // However many ascending batches arrive, the number of runs stays bounded.
        ASSERT_LE(m_Queue.GetRunCount(), IntegrationQueue::kMaxRuns);
    }
}
