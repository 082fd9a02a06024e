#pragma once

#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"

// A colour gradient over [0, 1] with up to 8 colour keys and up to 8 alpha keys, held in
// 66 bytes of plain data. Colour key i uses the r, g, b bytes of m_Keys[i] and alpha key i its
// a byte; the two lists are independent. Times are 16-bit: 0 is 0.0, 65535 is 1.0. Each list is
// sorted by time and, in a valid gradient, holds 2 to 8 keys.
class GradientNEW
{
  public:
    static constexpr int kMaxKeys = 8;

    // The scripting layer's key records.
    struct ColorKey
    {
        float r, g, b, a; // a is ignored
        float time;
    };
    struct AlphaKey
    {
        float alpha;
        float time;
    };

    // Two white, opaque keys at 0 and 1 in both lists.
    GradientNEW();

    // Only the first 8 keys are used; fewer than 2 are completed to a constant gradient.
    void SetKeys(const ColorKey* colorKeys, int colorCount, const AlphaKey* alphaKeys, int alphaCount);
    void SetColorKeys(const ColorKey* keys, int count);
    void SetAlphaKeys(const AlphaKey* keys, int count);

    // The colour at t (clamped to [0, 1]), interpolated in 8-bit steps.
    ColorRGBA32 Evaluate(float t) const;

    // Brings counts read from a file into 2..8: more than 8 are cut to 8 (the tables hold 8);
    // fewer than 2 become a constant list spanning [0, 1].
    void RepairKeyCounts();

    // key0..key7 ("ColorRGBA"), ctime0..ctime7 and atime0..atime7 ("UInt16"), the two counts
    // ("UInt8"), then alignment. Reading repairs the counts (RepairKeyCounts).
    static const char* GetTypeString() { return "GradientNEW"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        static const char* const kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3",
                                                        "key4", "key5", "key6", "key7"};
        static const char* const kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                              "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                              "atime4", "atime5", "atime6", "atime7"};
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_Keys[i], kKeyNames[i]);
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i]);
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i]);
        transfer.Transfer(m_NumColorKeys, "m_NumColorKeys");
        transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys");
        transfer.Align();
        if constexpr (TransferFunction::kIsReading)
            RepairKeyCounts();
    }

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};

static_assert(sizeof(GradientNEW) == 66);
