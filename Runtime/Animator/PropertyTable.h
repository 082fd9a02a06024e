#pragma once
// The animatable fields of one object layout: float fields and bools or flag bytes, by the hash
// of their property path ("m_Color.r", fields joined by "."), sorted for a binary search. Built
// from a type tree; the bound field's address is the object's (or the script instance's) base
// plus the entry's offset.
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Objects/ScriptComponentHost.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TypeTree;

struct PropertyTableEntry
{
    uint32_t hash = 0;
    uint32_t offset = 0;
    // 5 a float, 6 a bool or flag byte.
    int32_t kind = 0;
};

class PropertyTable
{
  public:
    // Fields marked with this meta flag are never animated.
    static constexpr uint32_t kNotAnimatableMetaFlag = 0x800000;
    // A UInt8 with this flag is a bool stored as a byte (a behaviour's m_Enabled).
    static constexpr uint32_t kBoolAsByteMetaFlag = 0x100;

    // Native layout: every field below the root whose byte offset the tree recorded.
    void BuildFromObjectTree(const TypeTree& root);
    // Script layout: offsets are the fields' data addresses less the instance's; a field that
    // would reach past instanceSize is left out.
    void BuildFromScriptTree(const TypeTree& root, const uint8_t* instance, size_t instanceSize);

    // The entry with exactly that hash, or null.
    const PropertyTableEntry* Find(uint32_t hash) const;
    size_t GetEntryCount() const { return m_Entries.size(); }

    ScriptingClassPtr m_ScriptClass = nullptr;
    int m_ClassID = 0;
    bool m_Built = false;

  private:
    void Build(const TypeTree& root, const uint8_t* instance, size_t instanceSize);
    void Walk(const TypeTree& node, uint32_t parentRegister, bool atRoot, const uint8_t* instance,
              size_t instanceSize);

    std::vector<PropertyTableEntry, StlLabelledAllocator<PropertyTableEntry, MemoryLabel::Animation>>
        m_Entries;
};
