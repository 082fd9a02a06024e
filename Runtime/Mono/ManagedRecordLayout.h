#pragma once

// Value-type records that native code reads or writes in place (array elements, records passed
// by reference) must lie as their native mirrors do. The managed layout comes from the runtime,
// not from a fixed table, so that the 64-bit object and reference sizes are those of the running
// runtime. A record is checked once per class (at start-up, when the engine assembly's classes are
// known, or at its first use); a mismatch is logged with the field that differs, and the calls
// that use the record refuse it rather than write past it. Main thread.

#include "Runtime/Mono/ScriptingTypes.h"

#include <cstddef>
#include <initializer_list>

struct ManagedRecordField
{
    const char* name;
    size_t nativeOffset;
};

class ManagedRecordLayout
{
  public:
    ManagedRecordLayout(const char* className, size_t nativeSize,
                        std::initializer_list<ManagedRecordField> fields);

    // The engine assembly's class of the record (null while there is none or it lacks the class).
    ScriptingClassPtr GetClass() const;
    // Whether the class (the engine's, by default) matches; the first check of a class logs its
    // differences.
    bool Matches(ScriptingClassPtr klass = nullptr) const;
    const char* GetClassName() const { return m_ClassName; }
    size_t GetNativeSize() const { return m_NativeSize; }

  private:
    bool Check(ScriptingClassPtr klass) const;

    static constexpr size_t kMaxFields = 12;

    const char* m_ClassName;
    size_t m_NativeSize;
    ManagedRecordField m_Fields[kMaxFields] = {};
    size_t m_FieldCount = 0;
    mutable ScriptingClassPtr m_CheckedClass = nullptr;
    mutable bool m_Matches = false;
    ManagedRecordLayout* m_Next = nullptr;
    friend int CheckManagedRecordLayouts();
};

// Checks every record declared so far against the engine assembly (start-up, after the engine's
// classes are loaded). Returns the number of mismatches.
int CheckManagedRecordLayouts();
