#pragma once

// The values procedural materials and the procedural-texture system pass around: input values
// and descriptions (serialized with the material), the images the engine renders, and the linked
// graph shared by the materials of one linking pass.

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct SubstanceValue
{
    float scalar[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(scalar[0], "scalar[0]");
        transfer.Transfer(scalar[1], "scalar[1]");
        transfer.Transfer(scalar[2], "scalar[2]");
        transfer.Transfer(scalar[3], "scalar[3]");
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    std::string text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
    }
};

// The engine's input kinds.
enum SubstanceInputKind : int32_t
{
    kSubstanceInputFloat = 0,
    kSubstanceInputFloat2 = 1,
    kSubstanceInputFloat3 = 2,
    kSubstanceInputFloat4 = 3,
    kSubstanceInputInteger = 4,
    kSubstanceInputImage = 5,
    kSubstanceInputString = 6,
    kSubstanceInputFont = 7,
    kSubstanceInputInteger2 = 8,
    kSubstanceInputInteger3 = 9,
    kSubstanceInputInteger4 = 10,
};

// The floats of a SubstanceValue that carry a value of the kind (0 for images, strings, fonts
// and unknown kinds).
int GetSubstanceComponentCount(int internalType);
bool IsSubstanceIntegerKind(int internalType);

struct SubstanceInput
{
    enum : uint32_t
    {
        kFlagValueSet = 0x2,
        kFlagReadCleared = 0x4,
        kFlagRefresh = 0x8,
        kFlagClamp = 0x10,
    };
    static constexpr int kTypeEnum = 7;
    static constexpr int kTypeTexture = 8;

    std::string name, label, group;
    int32_t type = 0;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    uint32_t linkedIdentifier = 0; // after linking; not saved
    std::vector<std::string> componentLabels;
    float minimum = -3.4028235e38f, maximum = 3.4028235e38f, step = 0.0f;
    std::vector<SubstanceEnumItem> enumValues;
    uint32_t flags = 0;
    std::set<uint32_t> alteredTexturesUID;

    static const char* GetTypeString() { return "SubstanceInput"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(label, "label");
        transfer.Transfer(group, "group");
        transfer.Transfer(type, "type");
        transfer.Transfer(value, "value");
        transfer.Transfer(internalType, "internalType");
        transfer.Transfer(internalIndex, "internalIndex");
        transfer.Transfer(internalIdentifier, "internalIdentifier");
        transfer.Transfer(componentLabels, "componentLabels");
        transfer.Transfer(minimum, "minimum");
        transfer.Transfer(maximum, "maximum");
        transfer.Transfer(step, "step");
        transfer.Transfer(flags, "flags");
        transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
        transfer.Transfer(enumValues, "enumValues");
    }
};

// One rendered output: the whole mip chain, level 0 first, allocated with the
// ProceduralTexture label; whoever holds the image last frees the buffer with that label.
struct SubstanceOutputImage
{
    uint8_t* buffer = nullptr;
    uint16_t width = 0, height = 0;
    uint8_t pixelFormat = 0;
    uint8_t channelOrder = 0;
    uint8_t mipCount = 0; // 0: a full chain
};

void FreeSubstanceOutputImage(SubstanceOutputImage& image);

// A linked graph and the engine's generation handle made from it, shared by every material of
// one linking pass and freed when the last of them lets go.
struct SubstanceHandleRecord
{
    uint8_t* data = nullptr;
    size_t byteCount = 0;
    void* handle = nullptr;
    int32_t references = 0;
};

// 16 bytes saved with a material ("Hash128").
struct SubstanceHash128
{
    uint8_t bytes[16] = {};

    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",
                                               "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
                                               "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kNames[i]);
    }
};
