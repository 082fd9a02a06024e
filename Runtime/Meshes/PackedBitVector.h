#pragma once

// Bit-packed arrays, in three forms, for compressed meshes and compressed rotation curves.
// m_Data is one bit stream: stream bit k is bit (k mod 8) of byte (k div 8); value i of width
// w takes stream bits i w .. i w + w - 1, least significant first; the last byte's unused high
// bits are 0; (count x w + 7) div 8 bytes. Items of several components are stored component
// after component: x0, y0, z0, x1, ...
//
// Quantisation truncates toward zero. Records read from files are checked with IsConsistent
// (the bytes cover the count; a count of width-0 values stays within 4 x 65536) before they are
// unpacked; the unpackers never read past m_Data or m_NumItems either way.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

// Floats sharing one range: q = (v - start) / range x (2^w - 1), truncated.
class PackedBitVectorFloat
{
  public:
    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data{MemoryLabel::VertexData};

    // count items of `components` consecutive floats, stride bytes apart. With adjust, the width
    // counts bits per unit of range (ceil(log2(range)) is added to it); the width stays within
    // 1 to 32 for a positive range.
    void PackFloats(const float* data, int components, int stride, int count, int bitSize, bool adjust);
    // count items (-1: all) of `components` floats, stride bytes apart, from stored value
    // firstValue on; stops at the last stored value.
    void UnpackFloats(float* out, int components, int stride, int firstValue, int count) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Unsigned integers of the width of the largest value.
class PackedBitVectorInt
{
  public:
    uint32_t m_NumItems = 0;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data{MemoryLabel::VertexData};

    void PackInts(const uint32_t* values, int count);
    void PackInts(const uint16_t* values, int count);
    // m_NumItems values (16-bit outputs keep the low bits).
    void UnpackInts(uint32_t* out) const;
    void UnpackInts(uint16_t* out) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Unit quaternions in 32 bits each: a 3-bit header (dropped component in bits 0-1, bit 2 when it
// is negative), then the other three components in index order, the one after the dropped
// component in 9 bits and the two others in 10.
class PackedBitVectorQuat
{
  public:
    uint32_t m_NumItems = 0;
    dynamic_array<uint8_t> m_Data{MemoryLabel::Animation};

    void PackQuats(const Quaternionf* quaternions, int count);
    void UnpackQuats(Quaternionf* out) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }
};
