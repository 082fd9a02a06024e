/*
 * Collects pairs of start-up and shutdown functions in one process-wide table of fixed size, sorts
 * them when the initialisers run, and walks the same array backwards for the cleanups.
 */
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"

#include <algorithm>
#include <cstdio>

namespace
{
constinit StaticInitCleanupTable s_Table;
}

bool StaticInitCleanupTable::Register(Function initialize, Function cleanup, int32_t order)
{
    if (m_Count >= kMaxEntries)
    {
        // Before main the log may not be up yet.
        fputs("RegisterInitAndCleanup: the table of static initialisers is full\n", stderr);
        return false;
    }
    m_Entries[m_Count++] = Entry{order, initialize, cleanup};
    return true;
}

void StaticInitCleanupTable::RunInitializers()
{
    if (m_Count > 0)
        std::sort(m_Entries, m_Entries + m_Count,
                  [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // m_Count is read again on each pass, so an entry appended by a running initialiser is reached
    // by this same loop.
    for (int i = 0; i < m_Count; ++i)
        if (m_Entries[i].initialize)
            m_Entries[i].initialize();
}

void StaticInitCleanupTable::RunCleanups()
{
    // Relies on the order RunInitializers left: orders 5, -1, 3 start as -1, 3, 5 and clean up as
    // 5, 3, -1.
    for (int i = m_Count - 1; i >= 0; --i)
        if (m_Entries[i].cleanup)
            m_Entries[i].cleanup();
}

void RegisterInitAndCleanup(StaticInitCleanupTable::Function initialize,
                            StaticInitCleanupTable::Function cleanup, int32_t order)
{
    s_Table.Register(initialize, cleanup, order);
}

void RunRegisteredInitializers()
{
    s_Table.RunInitializers();
}

void RunRegisteredCleanups()
{
    s_Table.RunCleanups();
}
