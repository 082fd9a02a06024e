#pragma once

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Memory/MemoryLabel.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// Instance IDs of objects stored in files, and the (file index, local ID) each stands for.
// IDs are positive and even, handed out in ascending order. A preallocated range maps a block
// of IDs to one file arithmetically (first + 2 x local ID) while a level loads.
class Remapper
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::Serialization)

    struct FileAndLocalID
    {
        int fileIndex;
        int32_t localID;
    };

    // (-1, 0) when the ID stands for nothing.
    FileAndLocalID InstanceIDToFileAndLocalID(int32_t instanceID) const;
    // 0 for file index -1.
    int32_t GetOrCreateInstanceID(int fileIndex, int32_t localID);
    void Remove(int32_t instanceID);
    bool IsMapped(int32_t instanceID) const;

    int32_t GetHighestID() const { return m_HighestID; }
    void RaiseHighestID(int32_t atLeast);

    // Reserves first..first + 2 x largest local ID for a file; false (nothing reserved) when
    // the range would overflow.
    bool PreallocateRange(int fileIndex, int32_t largestLocalID, int32_t& first);
    void ClearPreallocatedRange();
    bool IsInPreallocatedRange(int32_t instanceID) const;

  private:
    template <class K, class V, class Less = std::less<K>>
    using LabelledMap =
        std::map<K, V, Less, StlLabelledAllocator<std::pair<const K, V>, MemoryLabel::Serialization>>;

    LabelledMap<std::pair<int, int32_t>, int32_t> m_IdentifierMap;
    LabelledMap<int32_t, std::pair<int, int32_t>> m_InstanceMap;
    int32_t m_HighestID = 0;
    int32_t m_PreallocatedFirst = 0;
    int32_t m_PreallocatedLast = 0;
    int m_PreallocatedFile = -1;
};
