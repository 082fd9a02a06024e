#include "Runtime/Persistence/Internal/IntegrationQueue.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>

namespace
{
// Compacting moves the waiting records down once this many spent ones lie in front of them
// and they are at least half the array.
constexpr size_t kCompactAfter = 4096;

bool IDsAscend(const IntegrationQueue::Record* records, size_t count)
{
    for (size_t i = 1; i < count; ++i)
        if (records[i].instanceID <= records[i - 1].instanceID)
            return false;
    return true;
}
} // namespace

IntegrationQueue::IntegrationQueue(FixedBlockPool& mapPool)
    : m_Records(MemoryLabel::Serialization), m_Runs(MemoryLabel::Serialization),
      m_Map(PoolNodeAllocator<std::pair<const int32_t, uint64_t>>(&mapPool))
{
}

IntegrationQueue::~IntegrationQueue() = default;

void IntegrationQueue::Reserve(size_t count)
{
    m_Records.reserve(m_Records.size() + count);
}

void IntegrationQueue::Append(const Record* records, size_t count)
{
    if (count == 0)
        return;
    const uint64_t begin = GetEndPosition();
    // Where records go by ID: continuing the last run, a run of their own, or the map.
    bool inRun = false;
    if (IDsAscend(records, count))
    {
        Run* last = m_Runs.empty() ? nullptr : &m_Runs.back();
        if (last != nullptr && last->end == begin && last->lastID < records[0].instanceID)
        {
            last->end = begin + count;
            last->lastID = records[count - 1].instanceID;
            inRun = true;
        }
        else if (count >= kMinRunLength && m_Runs.size() < kMaxRuns)
        {
            m_Runs.push_back(Run{begin, begin + count, records[0].instanceID, records[count - 1].instanceID});
            inRun = true;
        }
    }
    const size_t first = m_Records.size();
    m_Records.resize_uninitialized(first + count);
    Record* out = m_Records.data() + first;
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = records[i];
        out[i].state = inRun ? kInRun : kInMap;
    }
    if (!inRun)
        for (size_t i = 0; i < count; ++i)
        {
            const bool inserted = m_Map.emplace(records[i].instanceID, begin + i).second;
            AssertMsg(inserted, "an instance ID waits for integration twice");
            (void)inserted;
        }
    m_Live += count;
}

IntegrationQueue::Record* IntegrationQueue::FindInRun(const Run& run, int32_t instanceID)
{
    if (instanceID < run.firstID || instanceID > run.lastID)
        return nullptr;
    const uint64_t head = m_Base + m_Head;
    Record* first = m_Records.data() + (std::max(run.begin, head) - m_Base);
    Record* last = m_Records.data() + (run.end - m_Base);
    Record* found = std::lower_bound(first, last, instanceID,
                                     [](const Record& record, int32_t id) { return record.instanceID < id; });
    if (found == last || found->instanceID != instanceID || found->state == kTaken)
        return nullptr;
    return found;
}

IntegrationQueue::Record* IntegrationQueue::Find(int32_t instanceID)
{
    if (m_Live == 0)
        return nullptr;
    for (const Run& run : m_Runs)
        if (Record* record = FindInRun(run, instanceID))
            return record;
    auto it = m_Map.find(instanceID);
    if (it == m_Map.end())
        return nullptr;
    return &m_Records[static_cast<size_t>(it->second - m_Base)];
}

void IntegrationQueue::PopFront()
{
    Assert(m_Live != 0);
    Take(m_Records[m_Head]);
}

void IntegrationQueue::Take(Record& record)
{
    if (record.state == kInMap)
        m_Map.erase(record.instanceID);
    record.state = kTaken;
    --m_Live;
    Settle();
}

void IntegrationQueue::Settle()
{
    if (m_Live == 0)
    {
        Clear();
        return;
    }
    while (m_Records[m_Head].state == kTaken)
        ++m_Head;
    const uint64_t head = m_Base + m_Head;
    size_t spent = 0;
    while (spent < m_Runs.size() && m_Runs[spent].end <= head)
        ++spent;
    if (spent != 0)
        m_Runs.erase(m_Runs.begin(), m_Runs.begin() + spent);
    if (m_Head >= kCompactAfter && m_Head * 2 >= m_Records.size())
    {
        m_Records.erase(m_Records.begin(), m_Records.begin() + m_Head);
        m_Base += m_Head;
        m_Head = 0;
    }
}

void IntegrationQueue::Clear()
{
    // Positions keep counting, so none is ever reused. The arrays keep their capacity: the next
    // load of as many objects fills them without faulting fresh pages in.
    m_Base += m_Records.size();
    m_Records.clear();
    m_Head = 0;
    m_Live = 0;
    m_Runs.clear();
    m_Map.clear();
}

void IntegrationQueue::ReleaseMemory()
{
    if (m_Live != 0)
        return;
    Clear();
    m_Records.clear_dealloc();
    m_Runs.clear_dealloc();
}
