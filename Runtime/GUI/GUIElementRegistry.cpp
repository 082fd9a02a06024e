#include "Runtime/GUI/GUIElementRegistry.h"

#include <algorithm>
#include <utility>

namespace
{
GUIElementRegistry s_Registry;
} // namespace

GUIElementRegistry& GetGUIElementRegistry()
{
    return s_Registry;
}

bool GUIElementRegistry::IsRegistered(int32_t instanceID) const
{
    return std::binary_search(m_Registered.begin(), m_Registered.end(), instanceID);
}

void GUIElementRegistry::QueueChange(bool add, int32_t instanceID)
{
    m_Pending.push_back(Change{(uint8_t)(add ? 1 : 0), instanceID});
    if (m_Pending.size() > m_CompactAbove)
        CompactPending();
}

void GUIElementRegistry::CompactPending()
{
    // The last request per ID, where it would change the set; the survivors keep their order.
    dynamic_array<uint32_t> order(m_Pending.size(), MemoryLabel::TempAlloc);
    for (uint32_t i = 0; i < (uint32_t)order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b)
                     { return m_Pending[a].instanceID < m_Pending[b].instanceID; });
    dynamic_array<uint32_t> kept(MemoryLabel::TempAlloc);
    for (size_t i = 0; i < order.size(); ++i)
    {
        const bool lastOfID =
            i + 1 == order.size() || m_Pending[order[i + 1]].instanceID != m_Pending[order[i]].instanceID;
        if (!lastOfID)
            continue;
        const Change& change = m_Pending[order[i]];
        if ((change.add != 0) != IsRegistered(change.instanceID))
            kept.push_back(order[i]);
    }
    std::sort(kept.begin(), kept.end());
    dynamic_array<Change> compacted(MemoryLabel::Manager);
    compacted.reserve(kept.size());
    for (uint32_t index : kept)
        compacted.push_back(m_Pending[index]);
    m_Pending = std::move(compacted);
    // Amortised: the queue may double again before the next pass.
    m_CompactAbove = std::max({kMinimumCompaction, 2 * m_Pending.size(), 2 * m_Registered.size()});
}

void GUIElementRegistry::ApplyPendingChanges()
{
    for (const Change& change : m_Pending)
    {
        auto place = std::lower_bound(m_Registered.begin(), m_Registered.end(), change.instanceID);
        const bool present = place != m_Registered.end() && *place == change.instanceID;
        if (change.add != 0 && !present)
            m_Registered.insert(place, change.instanceID);
        else if (change.add == 0 && present)
            m_Registered.erase(place);
    }
    m_Pending.clear();
    m_CompactAbove = std::max(kMinimumCompaction, 2 * m_Registered.size());
}

void GUIElementRegistry::Clear()
{
    m_Registered.clear_dealloc();
    m_Pending.clear_dealloc();
    m_CompactAbove = kMinimumCompaction;
}
