/*
 * Turns an object into bytes, fills an object from bytes, and builds expected bytes by hand for
 * comparison. Reading does not finish the load: the caller runs FinishLoading afterwards.
 */
#pragma once
// Binary write and read of one object through its serialization slots, for the tests.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <vector>

inline std::vector<uint8_t> WriteObjectBytes(Object& object)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter writer(bytes);
    BinaryWriteSerializer serializer(0);
    serializer.GetStream().Init(writer);
    object.SerializeWrite(serializer);
    // Must come before the copy below, since the output need not be complete until then.
    serializer.GetStream().CompleteWriting();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline void ReadObjectBytes(Object& object, const std::vector<uint8_t>& data)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    for (uint8_t byte : data)
        bytes.push_back(byte);
    MemoryCacheReader reader(bytes);
    BinaryReadSerializer serializer(0);
    serializer.GetStream().InitRead(reader, 0, bytes.size());
    object.SerializeRead(serializer);
}

inline void DeleteTestObject(Object* object)
{
    // DeleteObjectNoLock leaves the locking to its caller.
    LockObjectCreation();
    DeleteObjectNoLock(object);
    UnlockObjectCreation();
}

// Little-endian words and strings as the binary serializer writes them.
inline void AppendInt32(std::vector<uint8_t>& out, int32_t value)
{
    // Lowest byte first: -5 becomes FB FF FF FF.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

inline void AppendAlignedString(std::vector<uint8_t>& out, const std::string& text)
{
    AppendInt32(out, static_cast<int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    // Padding is counted from the start of the buffer, not of the string, so the buffer must hold
    // the whole stream so far. Ten characters at offset 0 end at 14 and get two zeros.
    while (out.size() % 4 != 0)
        out.push_back(0);
}
