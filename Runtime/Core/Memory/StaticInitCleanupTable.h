#pragma once

#include <cstdint>

// Start-up and shutdown work registered by translation units from their static constructors:
// initialisers run once at runtime initialisation, sorted by order (entries of equal order in
// no particular order), cleanups in exactly the reverse order at exit.
class StaticInitCleanupTable
{
  public:
    typedef void (*Function)();
    static constexpr int kMaxEntries = 40;

    struct Entry
    {
        int32_t order;
        Function initialize;
        Function cleanup;
    };

    // Constant-initialised, so registering works before any dynamic initialisation.
    constexpr StaticInitCleanupTable() = default;

    // Either function may be null. False (nothing stored) when the table is full.
    bool Register(Function initialize, Function cleanup, int32_t order);
    // An initialiser may register further entries; they run after the sorted ones.
    void RunInitializers();
    void RunCleanups();
    int GetCount() const { return m_Count; }

  private:
    Entry m_Entries[kMaxEntries] = {};
    int m_Count = 0;
};

void RegisterInitAndCleanup(StaticInitCleanupTable::Function initialize,
                            StaticInitCleanupTable::Function cleanup, int32_t order);
void RunRegisteredInitializers();
void RunRegisteredCleanups();
