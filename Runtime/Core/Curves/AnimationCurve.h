#pragma once

#include <concepts>
#include <utility>

#include "Runtime/Core/Curves/Keyframe.h"
#include "Runtime/Core/Memory/DynamicArray.h"

// Piecewise cubic Hermite curve over time, keys sorted by strictly increasing time.
// Evaluation caches the cubic of the last segment it used, so sampling at steadily increasing
// times costs one or two comparisons most of the time. Evaluation writes the caches: one curve
// must not be evaluated from two threads at once.
//
// Stored wrap modes (m_PreInfinity, m_PostInfinity): 0 ping-pong, 1 repeat, 2 clamp; any other
// stored value acts as clamp. The setters and getters speak the scripting numbers 2 (loop),
// 4 (ping-pong) and 8 (clamp).
template <class T> class AnimationCurveTpl
{
  public:
    typedef KeyframeTpl<T> KeyType;

    // One cached segment: value(t) = c0 + x * (c1 + x * (c2 + x * c3)), x = t - start, for
    // start <= t < end.
    struct Cache
    {
        int index;
        float start;
        float end;
        T coeff[4]; // c3, c2, c1, c0
    };

    enum StoredWrapMode
    {
        kPingPong = 0,
        kRepeat = 1,
        kClamp = 2,
    };

    AnimationCurveTpl();

    void InvalidateCache();

    int GetKeyCount() const { return int(m_Curve.size()); }
    const KeyType& GetKey(int index) const { return m_Curve[index]; }
    const dynamic_array<KeyType>& GetKeys() const { return m_Curve; }

    // (first key time, last key time); (+inf, -inf) with no keys.
    std::pair<float, float> GetRange() const;

    // Inserts in time order and returns the index; -1 (and no change) when a key with that time
    // exists or the time is not a number.
    int AddKey(const KeyType& key);

    // -1 when time is at or outside the first and last key times; else the index of the last
    // key before time.
    int FindIndex(float time) const;
    // The same answer, trying the neighbours of hint first.
    int FindIndexNear(int hint, float time) const;

    void SetPreInfinity(int mode)
    {
        m_PreInfinity = ToStored(mode);
        InvalidateCache();
    }
    void SetPostInfinity(int mode)
    {
        m_PostInfinity = ToStored(mode);
        InvalidateCache();
    }

    // Before the first key the first value, after the last the last value. Uses its own cache.
    // A curve without keys gives zero.
    T EvaluateClamp(float time) const;

    // Only for float curves.
    float Evaluate(float time) const requires std::same_as<T, float>;
    int GetPreInfinity() const requires std::same_as<T, float> { return FromStored(m_PreInfinity); }
    int GetPostInfinity() const requires std::same_as<T, float> { return FromStored(m_PostInfinity); }
    // Erases keys [first, last); out-of-range bounds are clipped to the keys.
    void RemoveKeys(int first, int last) requires std::same_as<T, float>;
    // Times multiplied by factor, slopes divided by it.
    void ScaleTime(float factor) requires std::same_as<T, float>;
    // Where time lands after the wrap mode of its side; times within the keys are unchanged.
    float WrapTime(float time) const requires std::same_as<T, float>;

    // Evaluation steps, exposed for the animation code.
    // The keys around time, which must lie within the key range.
    std::pair<int, int> FindSegment(const Cache& cache, float time) const;
    void ComputeSegment(Cache& cache, int lhs, int rhs, float timeOffset) const;

    // Layout version 2: the keys, then the two stored wrap modes. Reading invalidates the caches.
    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve", 1);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", 1);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", 1);
        if constexpr (TransferFunction::kIsReading)
            InvalidateCache();
    }

  private:
    static int ToStored(int mode) { return mode == 2 ? kRepeat : (mode == 4 ? kPingPong : kClamp); }
    static int FromStored(int stored) { return stored == kRepeat ? 2 : (stored == kPingPong ? 4 : 8); }
    static T EvaluateCache(const Cache& cache, float time);
    static void SetConstant(Cache& cache, float start, float end, const T& value);

    mutable Cache m_Cache;
    mutable Cache m_ClampCache;

  public:
    // Whoever changes these directly calls InvalidateCache afterwards.
    dynamic_array<KeyType> m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> AnimationCurveVec3;
typedef AnimationCurveTpl<Quaternionf> AnimationCurveQuat;

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;
