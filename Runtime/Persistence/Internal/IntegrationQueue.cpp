#include "Runtime/Persistence/Internal/IntegrationQueue.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryArena.h"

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

uint64_t IntegrationQueue::Append(const Record* records, size_t count)
{
    const uint64_t begin = GetEndPosition();
    if (count == 0)
        return begin;
    // What the queue grows by is its own, not the arena's of an object being read.
    MemoryArenaScope bookkeeping(nullptr);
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
    m_Live += count;
    if (inRun)
    {
        m_TailEnd = 0;
        return begin;
    }
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t id = records[i].instanceID;
        const bool inserted = m_Map.emplace(id, begin + i).second;
        AssertMsg(inserted, "an instance ID waits for integration twice");
        (void)inserted;
        if (m_TailEnd != begin + i || id <= m_TailLastID)
            m_TailBegin = begin + i;
        m_TailEnd = begin + i + 1;
        m_TailLastID = id;
    }
    PromoteTail();
    return begin;
}

void IntegrationQueue::PromoteTail()
{
    // Records added one by one (a file read in local-ID order) reach the map first; once enough
    // of them ascend at the end they become a run, which later ones continue.
    if (m_TailEnd != GetEndPosition() || m_TailEnd - m_TailBegin < kMinRunLength || m_Runs.size() >= kMaxRuns)
        return;
    const uint64_t begin = std::max(m_TailBegin, m_Base + m_Head);
    for (uint64_t position = begin; position < m_TailEnd; ++position)
    {
        Record& record = m_Records[static_cast<size_t>(position - m_Base)];
        if (record.state == kInMap)
        {
            m_Map.erase(record.instanceID);
            record.state = kInRun;
        }
    }
    m_Runs.push_back(
        Run{begin, m_TailEnd, m_Records[static_cast<size_t>(begin - m_Base)].instanceID, m_TailLastID});
    m_TailEnd = 0;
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

IntegrationQueue::Record* IntegrationQueue::FindAt(uint64_t position, int32_t instanceID)
{
    if (position < m_Base + m_Head || position >= GetEndPosition())
        return nullptr;
    Record& record = m_Records[static_cast<size_t>(position - m_Base)];
    return record.instanceID == instanceID && record.state != kTaken ? &record : nullptr;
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
    m_TailEnd = 0;
}

void IntegrationQueue::ReleaseMemory()
{
    if (m_Live != 0)
        return;
    Clear();
    m_Records.clear_dealloc();
    m_Runs.clear_dealloc();
}
