#include "Runtime/Serialize/TypeTreeGenerator.h"

#include "Runtime/Core/Log/LogAssert.h"

TypeTreeGenerator::TypeTreeGenerator(TypeTree& root, uint32_t options, const void* objectAddress,
                                     size_t objectSize)
    : m_Options(options), m_Root(root), m_ObjectAddress(static_cast<const uint8_t*>(objectAddress)),
      m_ObjectSize(objectSize)
{
}

void TypeTreeGenerator::BeginNode(const char* name, const char* typeName, const void* address,
                                  uint32_t metaFlags)
{
    TypeTree* node;
    if (m_Active == nullptr)
    {
        node = &m_Root;
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    else
    {
        node = &m_Active->AddChild();
        node->m_MetaFlag =
            (metaFlags | m_Active->m_MetaFlag) & ~static_cast<uint32_t>(kAnyChildAlignsMetaFlag);
    }
    node->m_Type = typeName;
    node->m_Name = name;
    node->m_ByteSize = 0;
    if ((node->m_MetaFlag & kNoIndexMetaFlag) != 0 && (m_Options & kTypeTreeSkipIndexOption) != 0)
        node->m_Index = -1;
    else
        node->m_Index = m_NodeCounter++;
    const uint8_t* field = static_cast<const uint8_t*>(address);
    node->m_DirectPtr = m_TemplateDepth == 0 ? const_cast<uint8_t*>(field) : nullptr;
    node->m_ByteOffset = -1;
    if (m_TemplateDepth == 0 && field != nullptr && m_ObjectAddress != nullptr && field >= m_ObjectAddress &&
        static_cast<size_t>(field - m_ObjectAddress) < m_ObjectSize)
        node->m_ByteOffset = static_cast<int32_t>(field - m_ObjectAddress);
    m_Active = node;
}

void TypeTreeGenerator::EndNode()
{
    Assert(m_Active != nullptr);
    TypeTree* node = m_Active;
    TypeTree* father = node->m_Father;
    m_Active = father;
    if (father == nullptr)
        return;
    if (father->m_ByteSize == -1 || node->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += node->m_ByteSize;
    if ((node->m_MetaFlag & kAnyChildAlignsMetaFlag) != 0)
        father->m_MetaFlag |= kAnyChildAlignsMetaFlag;
}

void TypeTreeGenerator::BeginArray(const char* name, const char* typeName, const void* address,
                                   uint32_t metaFlags)
{
    BeginNode(name, typeName, address, metaFlags);
    m_Active->m_IsArray = 1;
    BeginNode("size", "int", nullptr, kNoTransferMetaFlags);
    SetActiveByteSize(4);
    EndNode();
}

void TypeTreeGenerator::EndArray()
{
    m_Active->m_ByteSize = -1;
    EndNode();
}

void TypeTreeGenerator::SetVersion(int version)
{
    m_Active->m_Version = version;
}

void TypeTreeGenerator::Align()
{
    if (m_Active == nullptr || m_Active->m_Children.empty())
        return;
    m_Active->m_Children.back().m_MetaFlag |= kAlignBytesMetaFlag;
    m_Active->m_MetaFlag |= kAnyChildAlignsMetaFlag;
}

void TypeTreeGenerator::AddTypelessDataNode(const char* name, uint32_t metaFlags)
{
    BeginArray(name, "TypelessData", nullptr, metaFlags);
    BeginNode("data", "UInt8", nullptr, kNoTransferMetaFlags);
    SetActiveByteSize(1);
    EndNode();
    m_InTypelessData = true;
    EndArray();
    Align();
}

void TypeTreeGenerator::EndTypelessData()
{
    m_InTypelessData = false;
}

void TypeTreeGenerator::TransferReferenceNode(const void* address, const char* typeString, const char* name,
                                              uint32_t metaFlags)
{
    BeginNode(name, typeString, address, metaFlags);
    // The two IDs exist only in the stream, not in the object.
    int32_t fileID = 0;
    int32_t pathID = 0;
    ++m_TemplateDepth;
    Transfer(fileID, "m_FileID");
    Transfer(pathID, "m_PathID");
    --m_TemplateDepth;
    EndNode();
}
