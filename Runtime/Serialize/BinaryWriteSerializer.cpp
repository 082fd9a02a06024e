/*
 * Writes references and raw byte blocks. A reference takes eight bytes in both modes: without the
 * conversion flag the instance ID goes out first and a zero follows.
 */
#include "Runtime/Serialize/BinaryWriteSerializer.h"

#include "Runtime/Serialize/InstanceIDConversion.h"

void BinaryWriteSerializer::TransferInstanceID(int32_t& instanceID, const char*, const char*, uint32_t)
{
    int32_t fileID = instanceID;
    int32_t pathID = 0;
    if ((m_Flags & kTransferConvertReferences) != 0)
        GetInstanceIDConversion().InstanceIDToFileAndPathID(instanceID, fileID, pathID);
    WriteValue(fileID);
    WriteValue(pathID);
}

void BinaryWriteSerializer::WriteTypelessDataBytes(const void* data, size_t size)
{
    m_Stream.Write(data, size);
    Align();
}
