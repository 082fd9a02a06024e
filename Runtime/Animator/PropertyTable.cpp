/*
 * Flattens a type tree into a list of hash, offset and kind, and searches it. Build walks the tree
 * depth first, passing an unfinished CRC down so that each field's path is hashed without building
 * a string, then sorts the entries, which Find relies on.
 */
#include "Runtime/Animator/PropertyTable.h"

#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Services/Web/CRC32.h"

#include <algorithm>

namespace property_table
{
// The running CRC-32 state of a property path extended by one field name ("." between names).
uint32_t AppendField(uint32_t pathRegister, bool atRoot, const std::string& name)
{
    // CRC-32 can be fed in pieces: "m_Color", "." and "r" in turn give the same hash as
    // "m_Color.r".
    uint32_t state = pathRegister;
    if (!atRoot)
        state = CRC32Update(state, ".", 1);
    return CRC32Update(state, name.data(), name.size());
}
} // namespace property_table

void PropertyTable::BuildFromObjectTree(const TypeTree& root)
{
    Build(root, nullptr, 0);
}

void PropertyTable::BuildFromScriptTree(const TypeTree& root, const uint8_t* instance, size_t instanceSize)
{
    Build(root, instance, instanceSize);
}

void PropertyTable::Build(const TypeTree& root, const uint8_t* instance, size_t instanceSize)
{
    m_Entries.clear();
    // The root's own name is not part of any path; its children start a fresh CRC.
    for (const TypeTree& child : root.m_Children)
        Walk(child, CRC32Begin(), true, instance, instanceSize);
    std::sort(m_Entries.begin(), m_Entries.end(),
              [](const PropertyTableEntry& a, const PropertyTableEntry& b) { return a.hash < b.hash; });
    m_Built = true;
}

void PropertyTable::Walk(const TypeTree& node, uint32_t parentRegister, bool atRoot, const uint8_t* instance,
                         size_t instanceSize)
{
    const uint32_t pathRegister = property_table::AppendField(parentRegister, atRoot, node.m_Name);
    // The flag bars only this node's own entry; its children are still walked below.
    if ((node.m_MetaFlag & kNotAnimatableMetaFlag) == 0)
    {
        // The numbers match BoundPropertyKind, because Lookup copies the kind into the record
        // untranslated. Nodes of other types keep 0 and add only their name to the path.
        int kind = 0;
        size_t size = 0;
        if (node.m_Type == "float")
        {
            kind = 5;
            size = sizeof(float);
        }
        else if (node.m_Type == "bool" ||
                 (node.m_Type == "UInt8" && (node.m_MetaFlag & kBoolAsByteMetaFlag) != 0))
        {
            kind = 6;
            size = 1;
        }
        if (kind != 0)
        {
            int64_t offset = -1;
            if (instance == nullptr)
                offset = node.m_ByteOffset;
            else if (node.m_DirectPtr != nullptr)
            {
                const uint8_t* at = static_cast<const uint8_t*>(node.m_DirectPtr);
                // The whole value must lie inside the instance, not only its first byte.
                if (at >= instance && size_t(at - instance) + size <= instanceSize)
                    offset = at - instance;
            }
            // Only the entry gets the finished hash; children continue from the unfinished
            // register.
            if (offset >= 0)
                m_Entries.push_back({CRC32End(pathRegister), uint32_t(offset), kind});
        }
    }
    for (const TypeTree& child : node.m_Children)
        Walk(child, pathRegister, false, instance, instanceSize);
}

const PropertyTableEntry* PropertyTable::Find(uint32_t hash) const
{
    auto it =
        std::lower_bound(m_Entries.begin(), m_Entries.end(), hash,
                         [](const PropertyTableEntry& entry, uint32_t value) { return entry.hash < value; });
    return it != m_Entries.end() && it->hash == hash ? &*it : nullptr;
}
