/*
 * Tells how many floats a value of each engine input kind fills, picks out the integer kinds, and
 * frees a rendered image's buffer.
 */
#include "Runtime/Textures/Procedural/SubstanceTypes.h"

#include "Runtime/Core/Memory/MemoryManager.h"

int GetSubstanceComponentCount(int internalType)
{
    static const int kSubstanceComponentCounts[11] = {1, 2, 3, 4, 1, 0, 0, 0, 2, 3, 4};
    return internalType >= 0 && internalType <= 10 ? kSubstanceComponentCounts[internalType] : 0;
}

bool IsSubstanceIntegerKind(int internalType)
{
    return internalType == kSubstanceInputInteger || internalType == kSubstanceInputInteger2 ||
           internalType == kSubstanceInputInteger3 || internalType == kSubstanceInputInteger4;
}

void FreeSubstanceOutputImage(SubstanceOutputImage& image)
{
    if (image.buffer)
        FreeWithLabel(image.buffer, MemoryLabel::ProceduralTexture);
    // Nulling the pointer turns a second call on the same image into a no-op.
    image.buffer = nullptr;
}
