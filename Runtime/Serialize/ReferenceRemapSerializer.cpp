/*
 * Keeps the stack of inherited meta flags and passes instance IDs through the functor under the
 * merged flags.
 */
#include "Runtime/Serialize/ReferenceRemapSerializer.h"

#include "Runtime/Core/Log/LogAssert.h"

ReferenceRemapSerializer::ReferenceRemapSerializer(GenerateIDFunctor& functor, uint32_t options,
                                                   bool writeBack)
    : m_Options(options), m_Functor(functor), m_WriteBack(writeBack)
{
    m_MetaFlagStack.reserve(4);
    // The base entry lets PushFieldFlags read back() when no field is open.
    m_MetaFlagStack.push_back(0);
}

void ReferenceRemapSerializer::PushFieldFlags(uint32_t flags)
{
    // The top entry already holds the flags of all enclosing fields, so one OR is enough: 0x1
    // inside 0x4 gives 0x5, and popping restores 0x4.
    m_CurrentMetaFlags = flags | m_MetaFlagStack.back();
    m_MetaFlagStack.push_back(m_CurrentMetaFlags);
}

void ReferenceRemapSerializer::PopFieldFlags()
{
    Assert(m_MetaFlagStack.size() > 1);
    m_MetaFlagStack.pop_back();
    m_CurrentMetaFlags = m_MetaFlagStack.back();
}

int32_t ReferenceRemapSerializer::RemapInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    PushFieldFlags(metaFlags);
    const int32_t result = m_Functor.GenerateInstanceID(instanceID, m_CurrentMetaFlags);
    PopFieldFlags();
    return result;
}

void ReferenceRemapSerializer::TransferInstanceID(int32_t& instanceID, const char*, const char*,
                                                  uint32_t metaFlags)
{
    const int32_t result = RemapInstanceID(instanceID, metaFlags);
    // The functor runs even without write-back, so a pass can merely observe references.
    if (m_WriteBack)
        instanceID = result;
}
