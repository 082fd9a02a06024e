#pragma once

#include <cstdint>

// A 32-bit mask (layers, mostly) that serializes as a node of its own: "BitField", version 2,
// with one "unsigned int" m_Bits (flagged as a script's layer mask field is).
struct BitField
{
    uint32_t m_Bits = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", 0x400001);
    }
};
