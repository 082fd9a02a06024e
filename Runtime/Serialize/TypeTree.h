#pragma once

#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

// The serialized layout of one object: a tree whose nodes name each field, its type, its byte
// size in the stream and its place in the object. Built by TypeTreeGenerator; compared before
// copying data between objects whose layout depends on the instance; searched by dotted path.
// A node owns its children; children keep a pointer to their father, so nodes are not moved.
class TypeTree
{
  public:
    typedef std::list<TypeTree, StlLabelledAllocator<TypeTree, MemoryLabel::TypeTree>> TypeTreeList;

    TypeTree() = default;
    TypeTree(const TypeTree& other) { *this = other; }
    // Copies type, name, byte size, index, is-array, version, meta flags and the children;
    // not the byte offset and direct pointer. Children are reused where counts allow.
    TypeTree& operator=(const TypeTree& other);

    void DeleteChildren() { m_Children.clear(); }

    // Equal byte size, type, name, version, the kAlignBytesMetaFlag bit and children.
    static bool Equals(const TypeTree& a, const TypeTree& b);
    // Field names separated by "."; null when a name is not found.
    static const TypeTree* FindChildByPath(const TypeTree& tree, std::string_view path);

    TypeTree& AddChild();

    TypeTreeList m_Children;
    TypeTree* m_Father = nullptr;
    std::string m_Type;
    std::string m_Name;
    int32_t m_ByteSize = -1;
    int32_t m_Index = -1;
    int32_t m_IsArray = 0;
    int32_t m_Version = 1;
    uint32_t m_MetaFlag = 0;
    int32_t m_ByteOffset = -1;
    void* m_DirectPtr = nullptr;
};
