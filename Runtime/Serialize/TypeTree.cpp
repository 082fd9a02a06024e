#include "Runtime/Serialize/TypeTree.h"

#include "Runtime/Serialize/TransferFlags.h"

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this == &other)
        return *this;
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    while (m_Children.size() > other.m_Children.size())
        m_Children.pop_back();
    while (m_Children.size() < other.m_Children.size())
        m_Children.emplace_back();
    auto source = other.m_Children.begin();
    for (TypeTree& child : m_Children)
    {
        child = *source++;
        child.m_Father = this;
    }
    return *this;
}

TypeTree& TypeTree::AddChild()
{
    TypeTree& child = m_Children.emplace_back();
    child.m_Father = this;
    return child;
}

bool TypeTree::Equals(const TypeTree& a, const TypeTree& b)
{
    if (a.m_ByteSize != b.m_ByteSize || a.m_Type != b.m_Type || a.m_Name != b.m_Name ||
        a.m_Version != b.m_Version || ((a.m_MetaFlag ^ b.m_MetaFlag) & kAlignBytesMetaFlag) != 0 ||
        a.m_Children.size() != b.m_Children.size())
        return false;
    auto other = b.m_Children.begin();
    for (const TypeTree& child : a.m_Children)
        if (!Equals(child, *other++))
            return false;
    return true;
}

const TypeTree* TypeTree::FindChildByPath(const TypeTree& tree, std::string_view path)
{
    const TypeTree* node = &tree;
    size_t start = 0;
    while (true)
    {
        const size_t dot = path.find('.', start);
        const std::string_view name =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        const TypeTree* found = nullptr;
        for (const TypeTree& child : node->m_Children)
        {
            if (child.m_Name == name)
            {
                found = &child;
                break;
            }
        }
        if (found == nullptr)
            return nullptr;
        node = found;
        if (dot == std::string_view::npos)
            return node;
        start = dot + 1;
    }
}
