#pragma once

// A rotation curve of an animation clip in compressed form: key times in hundredths of a
// second (as differences), values as 32-bit packed unit quaternions, slopes as 6-bit floats
// over one range (the in-slopes of all keys, then the out-slopes when any differs).

#include "Runtime/Meshes/PackedBitVector.h"

#include <string>

struct QuaternionCurve;

class CompressedAnimationCurve
{
  public:
    std::string m_Path;
    PackedBitVectorInt m_Times;
    PackedBitVectorQuat m_Values;
    PackedBitVectorFloat m_Slopes;
    int m_PreInfinity = 0;
    int m_PostInfinity = 0;

    void CompressQuatCurve(const QuaternionCurve& curve);
    // False (and an empty curve with the record's wrap modes and path) for a record whose
    // arrays cannot be unpacked; values and slopes missing for some keys come back identity and
    // zero.
    bool DecompressQuatCurve(QuaternionCurve& curve) const;

    void CompressTimes(const QuaternionCurve& curve);
    // The key count taken from m_Times; the keys' times set.
    void DecompressTimes(QuaternionCurve& curve) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};
