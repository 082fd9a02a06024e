/*
 * Sends a Kinara record through BlobTransfer with three serializers in turn: one writes it to
 * bytes, one reads bytes back, one lists its type tree. Tests write a record, compare or damage
 * the bytes, then read them into a second record. What a read record points to comes from the
 * caller's allocator, which therefore has to outlive that record.
 */
#pragma once
// Kinara records through the engine's serializers without an asset around them: a record
// written to bytes, bytes read into a record (from a chained allocator), and its type tree.

#include "Runtime/Animator/Kinara/BlobTransfer.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

#include <cstring>
#include <string>
#include <vector>

// The record is not const because writing can fill it in: a null clip pointer, for example, points
// to an empty Clip afterwards.
template <class T> std::vector<uint8_t> WriteBlob(T& record, kinara::memory::Allocator& allocator)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    {
        MemoryCacheWriter writer(bytes);
        BinaryWriteSerializer serializer(0);
        serializer.GetStream().Init(writer);
        kinara::BlobTransfer<BinaryWriteSerializer> blob(serializer, allocator);
        blob.Transfer(record, "record");
        // Completes the stream while the writer still exists; the bytes are copied out after this
        // scope has closed.
        serializer.GetStream().CompleteWriting();
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct BlobReadResult
{
    // False when the reader went out of range, as with an array count larger than the bytes that
    // are left.
    bool streamIntact;
    size_t consumed;
    const char* refusal;
};

template <class T>
BlobReadResult ReadBlob(const std::vector<uint8_t>& bytes, T& record, kinara::memory::Allocator& allocator)
{
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    buffer.assign(bytes.begin(), bytes.end());
    MemoryCacheReader reader(buffer);
    BinaryReadSerializer serializer(0);
    serializer.GetStream().InitRead(reader, 0, buffer.size());
    kinara::BlobTransfer<BinaryReadSerializer> blob(serializer, allocator);
    blob.Transfer(record, "record");
    const bool intact = !serializer.GetStream().IsOutOfRange();
    const size_t consumed = serializer.GetStream().End();
    return {intact, consumed, blob.GetRefusal()};
}

template <class T> TypeTree BlobTypeTree(kinara::memory::Allocator& allocator)
{
    TypeTree tree;
    TypeTreeGenerator generator(tree, 0);
    T record;
    kinara::BlobTransfer<TypeTreeGenerator> blob(generator, allocator);
    blob.Transfer(record, "Base");
    return tree;
}

// Little-endian words of a stream, for building damaged ones.
inline void AppendWord(std::vector<uint8_t>& bytes, uint32_t word)
{
    // Lowest byte first whatever the host's order: 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
}
inline void AppendFloat(std::vector<uint8_t>& bytes, float value)
{
    uint32_t word;
    std::memcpy(&word, &value, 4);
    AppendWord(bytes, word);
}
inline uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // Needs offset + 4 <= bytes.size(). Copying allows an unaligned offset and takes the word in
    // the host's byte order.
    uint32_t word;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}
