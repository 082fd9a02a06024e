#pragma once
// The names of an object's serialized fields, top level, in order.

#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"

#include <string>
#include <vector>

inline std::vector<std::string> PhysicsSerializedFieldNames(Object& object, int* version = nullptr)
{
    TypeTree tree;
    BuildObjectTypeTree(object, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    if (version != nullptr)
        *version = tree.m_Version;
    return names;
}
