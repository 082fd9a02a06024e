/*
 * Finds the pair of keys around a time, turns them into a cubic in powers of the time since the
 * segment's start, and evaluates that. Evaluate and EvaluateClamp each have a cache holding the
 * last cubic with the half-open time range it is good for; a time in that range skips the search,
 * and otherwise the cached index is the hint for the next one. Because the cache is consulted
 * before the keys or wrap modes, each change to those has to invalidate it.
 */
#include "Runtime/Core/Curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

// Only the two slopes that face the segment count: the left key's outgoing and the right key's
// incoming one. Either being stepped is enough.
template <class T> bool IsSegmentStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, int component)
{
    return IsSteppedSlope(CurveValue<T>::Get(lhs.outSlope, component)) ||
           IsSteppedSlope(CurveValue<T>::Get(rhs.inSlope, component));
}

template <class T> bool IsAnyComponentStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs)
{
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
        if (IsSegmentStepped(lhs, rhs, i))
            return true;
    return false;
}
} // namespace

template <class T> AnimationCurveTpl<T>::AnimationCurveTpl() : m_PreInfinity(kClamp), m_PostInfinity(kClamp)
{
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::InvalidateCache()
{
    // With start and end both at +infinity no time satisfies start <= time < end, so the next
    // evaluation must rebuild the segment. Index 0 stays usable as a search hint because
    // FindSegment checks it against the key count.
    for (Cache* cache : {&m_Cache, &m_ClampCache})
    {
        cache->index = 0;
        cache->start = kInfinity;
        cache->end = kInfinity;
        for (T& c : cache->coeff)
            c = CurveValue<T>::Zero();
    }
}

template <class T> std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template <class T> int AnimationCurveTpl<T>::AddKey(const KeyType& key)
{
    InvalidateCache();
    // A NaN time compares false with everything and would break the sorted order that the binary
    // searches rely on.
    if (std::isnan(key.time))
        return -1;
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), key,
                               [](const KeyType& a, const KeyType& b) { return a.time < b.time; });
    // The search stops at the first key not earlier than the new one; if that key is not later
    // either, the times are equal and the new key is refused.
    if (it != m_Curve.end() && !(it->time > key.time))
        return -1;
    // The position is kept as an index because reserve may move the keys and leave the iterator
    // dangling.
    const size_t index = size_t(it - m_Curve.begin());
    if (m_Curve.size() == m_Curve.capacity())
        m_Curve.reserve(m_Curve.size() + 1);
    m_Curve.insert(m_Curve.begin() + index, key);
    return int(index);
}

template <class T> int AnimationCurveTpl<T>::FindIndex(float time) const
{
    const int count = GetKeyCount();
    // Written as negated comparisons so that a NaN time also gives -1. A single key cannot be both
    // before and after time, so at least two keys exist past this point.
    if (count == 0 || !(time > m_Curve.front().time) || !(time < m_Curve.back().time))
        return -1;
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), time,
                               [](const KeyType& a, float t) { return a.time < t; });
    // The search yields the first key at or after time, and the one before it starts the segment.
    // With keys at 0, 1 and 2, time 1.5 finds key 2 and returns 1; time 1 finds key 1 and returns
    // 0.
    const int index = int(it - m_Curve.begin()) - 1;
    return std::clamp(index, 0, count - 2);
}

// Needs two keys for an answer. Without a usable hint it searches all keys, and the clamp then
// puts times outside them on the first or last segment rather than returning -1.
template <class T> int AnimationCurveTpl<T>::FindIndexNear(int hint, float time) const
{
    const int count = GetKeyCount();
    if (count < 2)
        return -1;
    if (hint >= 0 && hint < count)
    {
        // The furthest key probed is hint + 3, so this branch is taken only when that key exists;
        // the backward branch guards hint - 3 in the same way.
        if (time > m_Curve[hint].time && hint + 3 < count)
        {
            for (int j = 0; j < 3; ++j)
                if (time < m_Curve[hint + 1 + j].time)
                    return hint + j;
        }
        else if (time <= m_Curve[hint].time && hint - 3 >= 0)
        {
            for (int j = 1; j <= 3; ++j)
                if (time > m_Curve[hint - j].time)
                    return hint - j;
        }
    }
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), time,
                               [](const KeyType& a, float t) { return a.time < t; });
    return std::clamp(int(it - m_Curve.begin()) - 1, 0, count - 2);
}

// Returns the left and right key of the half-open segment holding time, so a time exactly on a key
// belongs to the segment that starts there, matching the cache's range test. At the last key both
// indices are the last one. Up to three segments on the side of the hint are tried before the
// binary search.
template <class T> std::pair<int, int> AnimationCurveTpl<T>::FindSegment(const Cache& cache, float time) const
{
    const int count = GetKeyCount();
    const int last = count - 1;
    int hint = cache.index;
    // The hint can outlive the keys it was taken from, for example after a removal, so it is
    // checked before use.
    if (hint >= 0 && hint < count)
    {
        if (time > m_Curve[hint].time)
        {
            for (int k = 0; k < 3; ++k)
            {
                const int c = hint + k + 1;
                if (c < count && time < m_Curve[c].time)
                    return {hint + k, std::min(last, c)};
            }
        }
        else
        {
            // The first round can only succeed when time equals the hinted key's time; later
            // rounds step back one key each.
            for (int k = 0; k < 3; ++k, --hint)
            {
                if (hint >= 0 && time >= m_Curve[hint].time)
                    return {hint, std::min(last, hint + 1)};
            }
        }
    }
    auto it = std::upper_bound(m_Curve.begin(), m_Curve.end(), time,
                               [](float t, const KeyType& a) { return t < a.time; });
    const int i = int(it - m_Curve.begin());
    // Callers stay within the key range; the clamp keeps a stray time from indexing key -1.
    return {std::max(i - 1, 0), std::min(i, last)};
}

// Fills the cache with the cubic between two keys. timeOffset moves only the range in which the
// cubic is valid, not its coefficients, since these are relative to the segment's start; that lets
// a repeated copy of a segment be cached at its own place in time.
template <class T>
void AnimationCurveTpl<T>::ComputeSegment(Cache& cache, int lhsIndex, int rhsIndex, float timeOffset) const
{
    const KeyType& lhs = m_Curve[lhsIndex];
    const KeyType& rhs = m_Curve[rhsIndex];
    cache.index = lhsIndex;
    cache.start = lhs.time + timeOffset;
    cache.end = rhs.time + timeOffset;

    // The lower bound keeps the divisions below finite when both indices name the same key, as
    // happens at the last key.
    const float dx = std::max(rhs.time - lhs.time, 0.0001f);
    const float dx2 = dx * dx;
    // For value types that step as a whole, one stepped component freezes all of them; for the
    // others each component is decided separately.
    const bool steppedWhole = CurveValue<T>::kStepsAsWhole && IsAnyComponentStepped(lhs, rhs);
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
    {
        float& c3 = CurveValue<T>::Get(cache.coeff[0], i);
        float& c2 = CurveValue<T>::Get(cache.coeff[1], i);
        float& c1 = CurveValue<T>::Get(cache.coeff[2], i);
        float& c0 = CurveValue<T>::Get(cache.coeff[3], i);
        const float v0 = CurveValue<T>::Get(lhs.value, i);
        if (steppedWhole || IsSegmentStepped(lhs, rhs, i))
        {
            // A constant cubic: the left key's value holds until the next key is reached.
            c3 = c2 = c1 = 0.0f;
            c0 = v0;
            continue;
        }
        const float m0 = CurveValue<T>::Get(lhs.outSlope, i);
        const float m1 = CurveValue<T>::Get(rhs.inSlope, i);
        const float dy = CurveValue<T>::Get(rhs.value, i) - v0;
        const float s0 = dx * m0;
        const float s1 = dx * m1;
        // Hermite form rewritten as powers of x. For dx = 2, values 0 and 4 and flat slopes, dy =
        // 4, c3 = (-8 / 4) / 2 = -1 and c2 = 12 / 4 = 3; x = 1 then gives 3 - 1 = 2 and x = 2
        // gives 12 - 8 = 4.
        c3 = ((s0 + s1 - dy - dy) / dx2) / dx;
        c2 = (3.0f * dy - 2.0f * s0 - s1) / dx2;
        c1 = m0;
        c0 = v0;
    }
}

// Does not check that time lies in the cached range; callers make sure of it. Components are
// evaluated independently, so a quaternion result is not normalised here.
template <class T> T AnimationCurveTpl<T>::EvaluateCache(const Cache& cache, float time)
{
    const float x = time - cache.start;
    T result;
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
    {
        const float c3 = CurveValue<T>::Get(cache.coeff[0], i);
        const float c2 = CurveValue<T>::Get(cache.coeff[1], i);
        const float c1 = CurveValue<T>::Get(cache.coeff[2], i);
        const float c0 = CurveValue<T>::Get(cache.coeff[3], i);
        CurveValue<T>::Get(result, i) = c0 + x * (c1 + x * (c2 + x * c3));
    }
    return result;
}

template <class T>
void AnimationCurveTpl<T>::SetConstant(Cache& cache, float start, float end, const T& value)
{
    // The index is left alone, so the last real segment remains the hint when time comes back
    // inside the keys.
    cache.start = start;
    cache.end = end;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = CurveValue<T>::Zero();
    cache.coeff[3] = value;
}

template <class T> T AnimationCurveTpl<T>::EvaluateClamp(float time) const
{
    if (m_ClampCache.start <= time && time < m_ClampCache.end)
        return EvaluateCache(m_ClampCache, time);
    if (m_Curve.empty())
        return CurveValue<T>::Zero();

    const KeyType& first = m_Curve.front();
    const KeyType& last = m_Curve.back();
    // Past the end the constant holds for all later times. Before the start it covers 1000 time
    // units back from the one asked for: with the first key at 0, time -5 caches [-1005, 0), so
    // moving further back seldom needs a rebuild.
    if (time > last.time)
        SetConstant(m_ClampCache, last.time, kInfinity, last.value);
    else if (time < first.time)
        SetConstant(m_ClampCache, time - 1000.0f, first.time, first.value);
    else
    {
        // A time equal to the last key's gives that key twice. The cached range is then empty, so
        // it serves this call only, and x = 0 yields the key's value.
        const std::pair<int, int> segment = FindSegment(m_ClampCache, time);
        ComputeSegment(m_ClampCache, segment.first, segment.second, 0.0f);
    }
    return EvaluateCache(m_ClampCache, time);
}

template <class T> float AnimationCurveTpl<T>::WrapTime(float time) const requires std::same_as<T, float>
{
    if (m_Curve.empty())
        return time;
    const float begin = m_Curve.front().time;
    const float end = m_Curve.back().time;
    int mode;
    if (time < begin)
        mode = m_PreInfinity;
    else if (time > end)
        mode = m_PostInfinity;
    else
        return time;

    // Both formulas work on the time since the first key. floor rounds towards minus infinity,
    // which makes them hold before the first key as well.
    const float length = end - begin;
    const float t = time - begin;
    switch (mode)
    {
    case kRepeat:
        // With keys from 1 to 3, time 6 gives t = 5 and 5 - 2 * 2 = 1, so 2; time 0 gives t = -1
        // and -1 + 2 = 1, also 2.
        return begin + (t - length * std::floor(t / length));
    case kPingPong:
        // Odd passes run backwards. With keys from 1 to 3, time 4.5 gives t = 3.5, |3.5 - 0 - 2| =
        // 1.5 and 2 - 1.5 = 0.5, so the result is 1.5.
        return begin + (length - std::fabs(t - 2.0f * length * std::floor(t / (2.0f * length)) - length));
    default:
        return time < begin ? begin : end;
    }
}

template <class T> float AnimationCurveTpl<T>::Evaluate(float time) const requires std::same_as<T, float>
{
    if (m_Cache.start <= time && time < m_Cache.end)
        return EvaluateCache(m_Cache, time);

    const int count = GetKeyCount();
    // Wrap modes have no effect on fewer than two keys, and the cache is not filled.
    if (count < 2)
        return count == 1 ? m_Curve[0].value : 0.0f;

    const float begin = m_Curve.front().time;
    const float end = m_Curve.back().time;
    // The end time is left to the post mode, so a repeating curve gives its first value there. The
    // negated tests let a NaN time in, which evaluates to NaN.
    if (!(time >= end) && !(time < begin))
    {
        const std::pair<int, int> segment = FindSegment(m_Cache, time);
        ComputeSegment(m_Cache, segment.first, segment.second, 0.0f);
        return EvaluateCache(m_Cache, time);
    }

    const int mode = time >= end ? m_PostInfinity : m_PreInfinity;
    if (mode == kRepeat)
    {
        const float length = end - begin;
        const float wrapped = begin + ((time - begin) - length * std::floor((time - begin) / length));
        const std::pair<int, int> segment = FindSegment(m_Cache, wrapped);
        // Cached at its unwrapped place: with keys at 1, 2 and 3, time 6 wraps to 2, the offset is
        // 4, and the segment from 2 to 3 is valid for [6, 7).
        ComputeSegment(m_Cache, segment.first, segment.second, time - wrapped);
        return EvaluateCache(m_Cache, time);
    }
    if (mode == kPingPong)
    {
        // Mirrored copies cannot share one cubic, so this path leaves the cache alone.
        const float wrapped = WrapTime(time);
        const std::pair<int, int> segment = FindSegment(m_Cache, wrapped);
        const KeyType& lhs = m_Curve[segment.first];
        const KeyType& rhs = m_Curve[segment.second];
        const float dx = rhs.time - lhs.time;
        // dx is zero when the wrapped time falls on the last key, because FindSegment then returns
        // that key twice.
        if (dx == 0.0f || IsSegmentStepped(lhs, rhs, 0))
            return lhs.value;
        const float u = (wrapped - lhs.time) / dx;
        const float u2 = u * u;
        const float u3 = u2 * u;
        // Slopes are per unit of time while u runs from 0 to 1 over the segment, hence the scaling
        // by dx.
        const float m0 = lhs.outSlope * dx;
        const float m1 = rhs.inSlope * dx;
        return (2.0f * u3 - 3.0f * u2 + 1.0f) * lhs.value + (u3 - 2.0f * u2 + u) * m0 + (u3 - u2) * m1 +
               (3.0f * u2 - 2.0f * u3) * rhs.value;
    }
    // Clamp, also for stored values that name no mode.
    if (time >= end)
        SetConstant(m_Cache, end, kInfinity, m_Curve.back().value);
    else
        SetConstant(m_Cache, time - 1000.0f, begin, m_Curve.front().value);
    return EvaluateCache(m_Cache, time);
}

template <class T> void AnimationCurveTpl<T>::RemoveKeys(int first, int last) requires std::same_as<T, float>
{
    InvalidateCache();
    const int count = GetKeyCount();
    first = std::clamp(first, 0, count);
    // Bounding last by the already clipped first turns a reversed range into an empty one: with
    // five keys, (3, 1) becomes (3, 3) and erases nothing.
    last = std::clamp(last, first, count);
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
}

template <class T> void AnimationCurveTpl<T>::ScaleTime(float factor) requires std::same_as<T, float>
{
    // Stretching time by 2 halves a slope of 4 to 2, which keeps the curve's shape. The factor
    // must be positive: a negative one would reverse the key order and zero would put all keys at
    // one time.
    for (KeyType& key : m_Curve)
    {
        key.time *= factor;
        key.inSlope /= factor;
        key.outSlope /= factor;
    }
    InvalidateCache();
}

template class AnimationCurveTpl<float>;

// Member by member: some compilers instantiate float-only members in a whole-class
// instantiation even though their constraints exclude the type. The inline members too: the
// extern declaration in the header lets a caller that does not inline them expect them here.
#define INSTANTIATE_CURVE_MEMBERS(T)                                                                         \
    template AnimationCurveTpl<T>::AnimationCurveTpl();                                                      \
    template int AnimationCurveTpl<T>::GetKeyCount() const;                                                  \
    template const KeyframeTpl<T>& AnimationCurveTpl<T>::GetKey(int index) const;                            \
    template const dynamic_array<KeyframeTpl<T>>& AnimationCurveTpl<T>::GetKeys() const;                     \
    template void AnimationCurveTpl<T>::SetPreInfinity(int mode);                                            \
    template void AnimationCurveTpl<T>::SetPostInfinity(int mode);                                           \
    template const char* AnimationCurveTpl<T>::GetTypeString();                                              \
    template int AnimationCurveTpl<T>::ToStored(int mode);                                                   \
    template int AnimationCurveTpl<T>::FromStored(int stored);                                               \
    template void AnimationCurveTpl<T>::InvalidateCache();                                                   \
    template std::pair<float, float> AnimationCurveTpl<T>::GetRange() const;                                 \
    template int AnimationCurveTpl<T>::AddKey(const KeyType& key);                                           \
    template int AnimationCurveTpl<T>::FindIndex(float time) const;                                          \
    template int AnimationCurveTpl<T>::FindIndexNear(int hint, float time) const;                            \
    template std::pair<int, int> AnimationCurveTpl<T>::FindSegment(const Cache& cache, float time) const;    \
    template void AnimationCurveTpl<T>::ComputeSegment(Cache& cache, int lhs, int rhs, float timeOffset)     \
        const;                                                                                               \
    template T AnimationCurveTpl<T>::EvaluateClamp(float time) const;                                        \
    template T AnimationCurveTpl<T>::EvaluateCache(const Cache& cache, float time);                          \
    template void AnimationCurveTpl<T>::SetConstant(Cache& cache, float start, float end, const T& value);
// A new unconstrained, non-template member of the class needs an entry in the list above, since
// the header's extern declarations keep callers from instantiating it themselves.
INSTANTIATE_CURVE_MEMBERS(Vector3f)
INSTANTIATE_CURVE_MEMBERS(Quaternionf)
#undef INSTANTIATE_CURVE_MEMBERS
