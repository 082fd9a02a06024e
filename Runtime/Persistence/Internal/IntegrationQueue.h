#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "Runtime/Core/Memory/PoolNodeAllocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

class Object;

// The objects read on the loading thread that wait for the main thread, in the order their reads
// began (a record is added as its read starts and completed once the object is read).
// Records sit in one flat array; integration takes them from the front, and a record wanted
// earlier (a reference followed on the main thread) is taken out of order and skipped later.
//
// A record is found by instance ID in one of two ways: records appended with ascending IDs (a
// file read in local-ID order) form a run, searched by bisection, which costs nothing per record;
// any other record is entered in a map, and the map's last records become a run once
// kMinRunLength of them ascend. Instance IDs are unique in the queue.
//
// Not thread-safe: the persistent manager guards it with its integration mutex.
class IntegrationQueue
{
  public:
    struct Record
    {
        int32_t instanceID;
        // The object's class (GetClassIDVirtual), so the main thread can sort objects into its
        // post-load queues without touching them; 0 without an object.
        int16_t classID;
        // Set once the object was read and its ThreadAwake ran.
        bool completed;
        // Internal to the queue.
        uint8_t state;
        // Null when the object could not be produced.
        Object* object;
    };
    static_assert(sizeof(Record) == 16 || sizeof(void*) != 8, "one record per 16 bytes");

    // Appended records this many or more with ascending IDs (at once or one by one) start a run
    // of their own.
    static constexpr size_t kMinRunLength = 16;
    // Beyond this many runs new records go to the map, so a lookup stays short.
    static constexpr size_t kMaxRuns = 64;

    // The map's nodes come from pool, which must outlive the queue.
    explicit IntegrationQueue(FixedBlockPool& mapPool);
    ~IntegrationQueue();
    IntegrationQueue(const IntegrationQueue&) = delete;
    IntegrationQueue& operator=(const IntegrationQueue&) = delete;

    // Room for count more records without growing the array on the way.
    void Reserve(size_t count);
    // Appends records in order; none of their IDs may be in the queue already. Returns the
    // first one's position, for FindAt.
    uint64_t Append(const Record* records, size_t count);
    // The same for one record; inline for the usual case while a file is read, a record that
    // continues the last run in room the array has.
    uint64_t AppendOne(const Record& record)
    {
        const uint64_t position = GetEndPosition();
        if (m_Runs.empty() || m_Runs.back().end != position || m_Runs.back().lastID >= record.instanceID ||
            m_Records.size() == m_Records.capacity())
            return Append(&record, 1);
        Record& added = m_Records.push_back_uninitialized();
        added = record;
        added.state = kInRun;
        m_Runs.back().end = position + 1;
        m_Runs.back().lastID = record.instanceID;
        ++m_Live;
        m_TailEnd = 0;
        return position;
    }

    bool IsEmpty() const { return m_Live == 0; }
    // Records still waiting.
    size_t GetCount() const { return m_Live; }
    // The first waiting record; the queue must not be empty.
    const Record& Front() const { return m_Records[m_Head]; }
    void PopFront();
    // The waiting record of the ID, or null. Valid until the queue changes.
    Record* Find(int32_t instanceID);
    bool Contains(int32_t instanceID) { return Find(instanceID) != nullptr; }
    // The same for a record appended at position: no search. Null when it was taken.
    Record* FindAt(uint64_t position, int32_t instanceID);
    // Removes a record returned by Find.
    void Take(Record& record);
    // Calls function for every waiting record in order.
    template <class Function> void ForEach(Function&& function) const
    {
        for (size_t i = m_Head; i < m_Records.size(); ++i)
            if (m_Records[i].state != kTaken)
                function(m_Records[i]);
    }
    // The same, then empties the queue.
    template <class Function> void ExtractAll(Function&& function)
    {
        ForEach(function);
        Clear();
    }
    // Empties the queue; the record array keeps its capacity for the next load.
    void Clear();
    // Gives the kept capacity back; does nothing while records wait.
    void ReleaseMemory();
    size_t GetCapacity() const { return m_Records.capacity(); }

    // For tests: how the records are indexed.
    size_t GetRunCount() const { return m_Runs.size(); }
    size_t GetMapCount() const { return m_Map.size(); }

  private:
    enum : uint8_t
    {
        kInRun = 0,
        kInMap = 1,
        kTaken = 2,
    };
    // A run covers the records at positions [begin, end) (absolute: array index + m_Base); their
    // IDs ascend from firstID to lastID.
    struct Run
    {
        uint64_t begin;
        uint64_t end;
        int32_t firstID;
        int32_t lastID;
    };
    typedef std::map<int32_t, uint64_t, std::less<int32_t>,
                     PoolNodeAllocator<std::pair<const int32_t, uint64_t>>>
        PositionMap;

    uint64_t GetEndPosition() const { return m_Base + m_Records.size(); }
    Record* FindInRun(const Run& run, int32_t instanceID);
    // Drops taken records and spent runs at the front; empties everything once nothing waits.
    void Settle();
    // Turns the ascending records at the end of the map into a run when there are enough.
    void PromoteTail();

    dynamic_array<Record> m_Records;
    size_t m_Head = 0;
    // Absolute position of m_Records[0].
    uint64_t m_Base = 0;
    size_t m_Live = 0;
    dynamic_array<Run> m_Runs;
    PositionMap m_Map;
    // The last records entered in the map whose IDs ascend: positions [m_TailBegin, m_TailEnd),
    // the last ID m_TailLastID; none while m_TailEnd is not the end of the array.
    uint64_t m_TailBegin = 0;
    uint64_t m_TailEnd = 0;
    int32_t m_TailLastID = 0;
};
