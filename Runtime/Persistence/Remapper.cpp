/*
 * Translates both ways between instance IDs and (file index, local ID) pairs, by arithmetic inside
 * the preallocated range and through two mirrored maps outside it. Both directions test the range
 * before the maps, and pairs resolved by the range get no map entry. New map entries and new
 * ranges advance the same m_HighestID, so neither reuses an ID the other has handed out.
 */
#include "Runtime/Persistence/Remapper.h"

#include "Runtime/Core/Log/LogAssert.h"

Remapper::FileAndLocalID Remapper::InstanceIDToFileAndLocalID(int32_t instanceID) const
{
    if (IsInPreallocatedRange(instanceID))
        return {m_PreallocatedFile, (instanceID - m_PreallocatedFirst) / 2};
    auto it = m_InstanceMap.find(instanceID);
    if (it == m_InstanceMap.end())
        return {-1, 0};
    return {it->second.first, it->second.second};
}

bool Remapper::IsInPreallocatedRange(int32_t instanceID) const
{
    return m_PreallocatedFile != -1 && instanceID >= m_PreallocatedFirst && instanceID <= m_PreallocatedLast;
}

bool Remapper::IsMapped(int32_t instanceID) const
{
    return InstanceIDToFileAndLocalID(instanceID).fileIndex != -1;
}

int32_t Remapper::GetOrCreateInstanceID(int fileIndex, int32_t localID)
{
    if (fileIndex == -1)
        return 0;
    // With first = 102 and last = 110, local ID 3 gives 108, while local ID 5 would give 112 and
    // falls through to the maps. The sum is formed in 64 bits because a large local ID would
    // overflow 32.
    if (fileIndex == m_PreallocatedFile && localID >= 0 &&
        int64_t(m_PreallocatedFirst) + 2 * int64_t(localID) <= m_PreallocatedLast)
        return m_PreallocatedFirst + 2 * localID;
    auto it = m_IdentifierMap.find({fileIndex, localID});
    if (it != m_IdentifierMap.end())
        return it->second;
    Assert(m_HighestID <= INT32_MAX - 2);
    m_HighestID += 2;
    m_IdentifierMap.emplace(std::make_pair(fileIndex, localID), m_HighestID);
    m_InstanceMap.emplace(m_HighestID, std::make_pair(fileIndex, localID));
    return m_HighestID;
}

void Remapper::Remove(int32_t instanceID)
{
    auto it = m_InstanceMap.find(instanceID);
    if (it == m_InstanceMap.end())
        return;
    // The key for this map is read through the iterator, so the iterator's own entry must be
    // erased last.
    m_IdentifierMap.erase(it->second);
    m_InstanceMap.erase(it);
}

void Remapper::RaiseHighestID(int32_t atLeast)
{
    if (m_HighestID < atLeast)
        m_HighestID = atLeast;
}

bool Remapper::PreallocateRange(int fileIndex, int32_t largestLocalID, int32_t& first)
{
    const int64_t start = int64_t(m_HighestID) + 2;
    const int64_t last = start + 2 * int64_t(largestLocalID < 0 ? 0 : largestLocalID);
    if (last > INT32_MAX - 2)
        return false;
    m_PreallocatedFirst = static_cast<int32_t>(start);
    m_PreallocatedLast = static_cast<int32_t>(last);
    m_PreallocatedFile = fileIndex;
    m_HighestID = m_PreallocatedLast;
    first = m_PreallocatedFirst;
    return true;
}

void Remapper::ClearPreallocatedRange()
{
    // m_HighestID stays raised, so the range's IDs are not handed out again.
    m_PreallocatedFirst = 0;
    m_PreallocatedLast = 0;
    m_PreallocatedFile = -1;
}
