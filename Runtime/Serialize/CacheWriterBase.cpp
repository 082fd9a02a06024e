/*
 * The default for writers without contiguous memory: logs an error and returns null.
 */
#include "Runtime/Serialize/CacheWriterBase.h"

#include "Runtime/Core/Log/LogAssert.h"

uint8_t* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
