#pragma once

#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>

// One character of a font: where its glyph lies in the font's texture (uv, 0-1) and where its
// quad goes relative to the pen (vert, pixels; height negative: downward), its advance, and the
// size and style it was made for (0: the font's own). Stored as 44 bytes: index, uv, vert,
// width, flipped, alignment; size, style and the last-used frame are not stored.
struct CharacterInfo
{
    int index = -1; // character code minus the font's ASCII start offset; -1 in an empty slot
    Rectf uv;
    Rectf vert;
    float width = 0.0f;
    int size = 0;
    int style = 0;
    int lastUsedFrame = 0;
    // The glyph's pixels are stored transposed; the quad swaps two corners' uvs.
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t storedIndex = (uint32_t)index;
        transfer.Transfer(storedIndex, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
        if constexpr (TransferFunction::kIsReading)
            index = (int)storedIndex;
    }
};
