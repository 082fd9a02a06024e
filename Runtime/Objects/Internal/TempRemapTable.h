#pragma once

// Pairs (source instance ID, clone instance ID) of one clone operation, sorted by source ID,
// and the remapping functor that turns references to sources into references to their clones.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"

#include <algorithm>
#include <cstdint>
#include <utility>

class TempRemapTable
{
  public:
    typedef std::pair<int32_t, int32_t> Pair;

    TempRemapTable() : m_Pairs(MemoryLabel::TempAlloc) {}

    void Reserve(size_t count) { m_Pairs.reserve(count); }
    // A source already present keeps its first clone.
    void Insert(int32_t sourceID, int32_t cloneID)
    {
        Pair* position = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID,
                                          [](const Pair& pair, int32_t id) { return pair.first < id; });
        if (position != m_Pairs.end() && position->first == sourceID)
            return;
        const size_t index = (size_t)(position - m_Pairs.begin());
        m_Pairs.push_back(Pair());
        std::move_backward(m_Pairs.begin() + index, m_Pairs.end() - 1, m_Pairs.end());
        m_Pairs[index] = Pair(sourceID, cloneID);
    }
    void Sort()
    {
        std::sort(m_Pairs.begin(), m_Pairs.end(),
                  [](const Pair& a, const Pair& b) { return a.first < b.first; });
    }
    // The clone of the source, or 0.
    int32_t Find(int32_t sourceID) const
    {
        const Pair* position = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID,
                                                [](const Pair& pair, int32_t id) { return pair.first < id; });
        return position != m_Pairs.end() && position->first == sourceID ? position->second : 0;
    }

    const Pair* begin() const { return m_Pairs.begin(); }
    const Pair* end() const { return m_Pairs.end(); }
    size_t size() const { return m_Pairs.size(); }

  private:
    dynamic_array<Pair> m_Pairs;
};

// IDs in the table become their clones' IDs; every other ID stays as it is.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
  public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override
    {
        const int32_t clone = m_Table.Find(oldInstanceID);
        return clone != 0 ? clone : oldInstanceID;
    }

  private:
    const TempRemapTable& m_Table;
};
